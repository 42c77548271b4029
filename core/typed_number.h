#pragma once
// Numbers as a student types them: either decimal separator taken, and number texts moved from
// one separator to another. All texts are UTF-8.

#include <optional>
#include <string>

// A number typed with either decimal separator: the point and the comma are both taken as the
// decimal separator (so is the current one), spaces around it are no part of it, and an
// exponent is taken as the program takes one anywhere ("1,5E-3"). None for a blank text and for
// any text that is no number the program would read.
std::optional<double> ReadTypedNumber(const std::string &text);

// A typed text as the journal keeps it with its `separator`: the spaces around it dropped, and
// the other of the point and the comma written as `separator` where the text holds no
// `separator` and then reads as a number ("0.81" → "0,81"); any other text as typed (without
// the spaces around it), so that nothing the student typed is lost. Empty for a blank text.
std::string TypedNumberWithSeparator(const std::string &text, char32_t separator);

// A number text written with the separator `from`, written with `to` instead.
std::string WithSeparator(const std::string &text, char32_t from, char32_t to);

// FullNumberText and RoundedNumberText (number_text.h) written with `separator`, whatever the
// program's own is.
std::string FullNumberText(double value, char32_t separator);
std::string RoundedNumberText(double value, int precision, char32_t separator);
