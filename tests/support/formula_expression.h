#pragma once
// The right-hand side of a formula in the lab's notation, evaluated in plain double as a teacher
// reads it: + and − (U+2212), · and /, implicit multiplication ("2π·f"), superscript powers
// ("ω²", "10⁻⁶"), √, |…|, arctg, arccos, max(a; b), numbers with a decimal comma, and symbols:
// a run of letters and marks ("Iк", "U~"), or a longer known one that matches ("cos φк"); a run
// that is not known is a symbol not known yet. Anything else (an ASCII '-' or '*', "sqrt",
// "^") is not notation: reading it throws std::runtime_error. A symbol not yet known gives no
// value, so a caller can tell an order of formulas from a typo.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

using FormulaSymbols = std::map<std::u32string, double>;

class FormulaExpression {
public:
    FormulaExpression(std::u32string text, const FormulaSymbols &symbols)
        : text_(std::move(text)), symbols_(symbols)
    {}

    std::optional<double> value()
    {
        const double value = sum();
        skip();
        if (pos_ != text_.size())
            throw std::runtime_error("unread text at " + std::to_string(pos_));
        if (unknown_)
            return std::nullopt;
        return value;
    }

private:
    static bool isLetter(char32_t c)
    {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0x370 && c <= 0x3FF) ||
               (c >= 0x400 && c <= 0x4FF);
    }
    // The marks a symbol may end in: the kind of current and the index of C₀.
    static bool isMark(char32_t c) { return c == U'~' || c == U'₌' || c == U'₀'; }
    static int superscriptDigit(char32_t c)
    {
        static const std::u32string digits = U"⁰¹²³⁴⁵⁶⁷⁸⁹";
        const auto at = digits.find(c);
        return at == std::u32string::npos ? -1 : int(at);
    }

    void skip()
    {
        while (pos_ < text_.size() && text_[pos_] == U' ')
            ++pos_;
    }
    char32_t peek()
    {
        skip();
        return pos_ < text_.size() ? text_[pos_] : 0;
    }
    void expect(char32_t c)
    {
        if (peek() != c)
            throw std::runtime_error("expected another sign at " + std::to_string(pos_));
        ++pos_;
    }
    bool function(const char32_t *name)
    {
        const std::u32string n(name);
        if (text_.compare(pos_, n.size(), n) != 0)
            return false;
        pos_ += n.size();
        return true;
    }

    double sum()
    {
        double value = product();
        for (char32_t c; (c = peek()) == U'+' || c == U'−';) {
            ++pos_;
            value = c == U'+' ? value + product() : value - product();
        }
        return value;
    }

    double product()
    {
        double value = power();
        for (;;) {
            const char32_t c = peek();
            if (c == U'·') {
                ++pos_;
                value *= power();
            } else if (c == U'/') {
                ++pos_;
                value /= power();
            } else if (c == U'(' || c == U'√' || isLetter(c) || (c >= U'0' && c <= U'9')) {
                value *= power();  // "2π"
            } else {
                return value;
            }
        }
    }

    double power()
    {
        const double base = primary();
        if (pos_ >= text_.size() || (text_[pos_] != U'⁻' && superscriptDigit(text_[pos_]) < 0))
            return base;
        const bool negative = text_[pos_] == U'⁻';
        if (negative)
            ++pos_;
        int exponent = 0, digits = 0;
        for (; pos_ < text_.size() && superscriptDigit(text_[pos_]) >= 0; ++pos_, ++digits)
            exponent = exponent * 10 + superscriptDigit(text_[pos_]);
        if (digits == 0)
            throw std::runtime_error("a superscript minus without digits");
        return std::pow(base, negative ? -exponent : exponent);
    }

    double primary()
    {
        const char32_t c = peek();
        if (c == U'(' || c == U'|') {
            ++pos_;
            const double value = sum();
            expect(c == U'(' ? U')' : U'|');
            return c == U'(' ? value : std::fabs(value);
        }
        if (c == U'√') {
            ++pos_;
            return std::sqrt(power());
        }
        if (c >= U'0' && c <= U'9') {
            std::string number;
            for (; pos_ < text_.size() &&
                   ((text_[pos_] >= U'0' && text_[pos_] <= U'9') || text_[pos_] == U',');
                 ++pos_)
                number += text_[pos_] == U',' ? '.' : char(text_[pos_]);
            return std::stod(number);
        }
        if (function(U"max(")) {
            const double first = sum();
            expect(U';');
            const double second = sum();
            expect(U')');
            return std::max(first, second);
        }
        for (const auto &[name, apply] :
             {std::pair{U"arccos(", &acos}, std::pair{U"arctg(", &atan}})
            if (function(name)) {
                const double value = apply(sum());
                expect(U')');
                return value;
            }
        // A run of letters and marks is one symbol ("Iк", "ωLк" too), unless a known symbol at
        // least as long matches here ("cos φк").
        std::size_t run = pos_;
        while (run < text_.size() && isLetter(text_[run]))
            ++run;
        while (run < text_.size() && isMark(text_[run]))
            ++run;
        std::size_t longest = 0;
        double value = 0;
        for (const auto &[name, known] : symbols_)
            if (name.size() > longest && text_.compare(pos_, name.size(), name) == 0)
                longest = name.size(), value = known;
        if (longest > 0 && pos_ + longest >= run) {
            pos_ += longest;
            return value;
        }
        if (run == pos_)
            throw std::runtime_error("not notation at " + std::to_string(pos_));
        pos_ = run;
        unknown_ = true;
        return 0;
    }

    static double acos(double x) { return std::acos(x); }
    static double atan(double x) { return std::atan(x); }

    std::u32string text_;
    const FormulaSymbols &symbols_;
    std::size_t pos_ = 0;
    bool unknown_ = false;
};
