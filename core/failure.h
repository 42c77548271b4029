#pragma once
// The program's one failure type. Every failure that can end an event handler (a text that is
// not a number, a trapped floating-point operation, a refusal of the chart or the clipboard)
// is raised as a Failure at the exact step where it occurs and shown in the error box.

#include <stdexcept>
#include <string>

class Failure : public std::runtime_error {
public:
    enum class Kind {
        Conversion,        // "'%s' is not a valid floating point value"
        InvalidOperation,  // "Invalid floating point operation"
        DivisionByZero,    // "Floating point division by zero"
        Overflow,          // "Floating point overflow"
        Other              // any other message (chart, clipboard, sweep step)
    };

    Failure(Kind kind, const std::string &message)
        : std::runtime_error(message), kind_(kind), message_(message)
    {}

    Kind kind() const { return kind_; }
    // UTF-8, without the period that the error box adds. The whole text, even where a typed
    // text holds a NUL byte, at which what() would end.
    const std::string &message() const { return message_; }

    static Failure conversion(const std::string &text);  // text exactly as it stood
    static Failure invalidOperation();
    static Failure divisionByZero();
    static Failure overflow();

private:
    Kind kind_;
    std::string message_;
};
