#pragma once
// The rounding of an uncertainty and of the value it belongs to, and the few significant digits
// of a relative uncertainty or a deviation: decimal rounding done on the digits, with the
// separator the text is written with.

#include <string>

// The rounding of a value and its uncertainty, for table cells: {"50,0", "1,8"}. The
// uncertainty gets two significant digits when, rounded to two, it begins with 1 or 2, and one
// otherwise (0,0996 → "0,10"; 0,349 → "0,3"); the value is rounded at the same decimal place.
// Both round half away from zero after a first rounding to 15 significant digits, so that a
// decimal half such as 0,0125 worked out as 0,012499999999999999 still rounds up as it does by
// hand. Fixed notation, never an exponent; no "-0". An uncertainty that is not positive and
// finite gives the value as FullNumberText writes it and an empty uncertainty.
struct RoundedUncertain {
    std::string value, delta;
};
RoundedUncertain RoundUncertain(double value, double delta, char32_t separator);

// The relative uncertainty |delta / value| · 100 in per cent with two significant digits
// (no fewer integer digits: "350"), "3,5"; empty for a zero value or a delta that is not finite.
std::string RelativePercentText(double value, double delta, char32_t separator);

// |x| with two significant digits and no fewer integer digits, a minus before it where
// `negative` and the text is not zero: "3,5", "350", "0,012", "-21".
std::string TwoSignificantText(double x, bool negative, char32_t separator);
