#pragma once
// Conversions between number texts and values, with the one current decimal separator.
// All texts are UTF-8.

#include <optional>
#include <string>
#include <string_view>

#include "core/extended_type.h"

// The current decimal separator (one character, "." until set). Process-wide; the window sets
// it from the regional settings at start and whenever they change.
char32_t DecimalSeparator();
void SetDecimalSeparator(char32_t separator);
// The current decimal separator as UTF-8.
const std::string &DecimalSeparatorText();
// Any separator as UTF-8 (for texts written with another one than the current).
std::string SeparatorText(char32_t separator);

// Reads a number text. Returns the extended value; a text that breaks the reading rules raises
// the conversion failure with the whole text. Storing the result as a double is the caller's
// step (StoreDouble), where a value beyond the double range fails with overflow.
Extended ParseNumberText(std::string_view text);

// Rounds an extended value to double as a store into a named quantity does: overflow fails,
// a value too small becomes a denormal or zero. A NaN (an invalid result) fails as invalid.
double StoreDouble(Extended value);

// ParseNumberText followed by StoreDouble.
double ReadNumberText(std::string_view text);
// The same, none where it fails: a text the program does not read with the current separator,
// or a value beyond the double range.
std::optional<double> TryReadNumberText(std::string_view text);

// The general form with 15 significant digits.
std::string FullNumberText(double value);

// The general form with the precision clamped to 2...18.
std::string RoundedNumberText(double value, int precision);

// The text with every number written with an exponent ("-1,2E-5", current separator) written
// out in place with the same digits ("-0,000012"), for the texts a student reads beside a
// quantity's name; what has no exponent is left as it is.
std::string WithoutExponent(const std::string &text);

// A number text without an exponent given trailing zeros (and `separator` where it has none)
// until it has `digits` significant digits, so that numbers rounded alike read as equally
// precise: "2,78" → "2,780", "200" → "200,0" at 4. A text with as many or more, or with no digit
// but zeros ("0,000": rounding noise written as 0), or with an exponent, stays as it is.
std::string WithSignificantDigits(const std::string &text, int digits);
std::string WithSignificantDigits(const std::string &text, int digits, char32_t separator);
