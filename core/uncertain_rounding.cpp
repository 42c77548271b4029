#include "core/uncertain_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/number_text.h"
#include "core/typed_number.h"

namespace {

// |x| to 15 significant digits: |x| = 0.d₁d₂…d₁₅ × 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};
Decimal FifteenDigits(double x)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(x));
    return {std::string(1, buffer[0]) + std::string(buffer + 2, 14), std::atoi(buffer + 17) + 1};
}

// |x| in units of 10^place, rounded half away from zero on its 15 significant digits: the
// digits of that whole number ("0" for nothing).
std::string RoundAtPlace(double x, int place)
{
    if (x == 0)
        return "0";
    const Decimal d = FifteenDigits(x);
    const long long kept = static_cast<long long>(d.exponent) - place;
    if (kept < 0)
        return "0";
    if (kept >= static_cast<long long>(d.digits.size()))
        return d.digits + std::string(kept - d.digits.size(), '0');
    std::string out = d.digits.substr(0, kept);
    if (d.digits[kept] >= '5') {
        long long k = kept - 1;
        while (k >= 0 && out[k] == '9')
            out[k--] = '0';
        if (k < 0)
            out.insert(out.begin(), '1');
        else
            ++out[k];
    }
    const auto first = out.find_first_not_of('0');
    return first == std::string::npos ? "0" : out.substr(first);
}

// The place of the first significant digit of |x| (x finite, not zero).
int LeadingPlace(double x)
{
    return FifteenDigits(x).exponent - 1;
}

// A whole number of units of 10^place, written with `separator`; a minus only before a number
// that is not zero.
std::string Placed(std::string digits, int place, bool negative, char32_t separator)
{
    std::string out = negative && digits != "0" ? "-" : "";
    if (place >= 0) {
        if (digits != "0")
            digits += std::string(place, '0');
        return out + digits;
    }
    const std::size_t decimals = static_cast<std::size_t>(-place);
    if (digits.size() <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    return out + digits.substr(0, digits.size() - decimals) + SeparatorText(separator) +
           digits.substr(digits.size() - decimals);
}

}  // namespace

RoundedUncertain RoundUncertain(double value, double delta, char32_t separator)
{
    if (!std::isfinite(value) || !std::isfinite(delta) || !(delta > 0))
        return {FullNumberText(value, separator), ""};
    const int lead = LeadingPlace(delta);
    int place = lead - 1;
    std::string digits = RoundAtPlace(delta, place);
    if (digits.size() > 2) {
        // 0,0996 → 0,100: two significant digits of that are "10", one place up.
        place = lead;
        digits = "10";
    } else if (digits[0] != '1' && digits[0] != '2') {
        place = lead;
        digits = RoundAtPlace(delta, place);
    }
    return {Placed(RoundAtPlace(value, place), place, value < 0, separator),
            Placed(digits, place, false, separator)};
}

std::string TwoSignificantText(double x, bool negative, char32_t separator)
{
    if (x == 0)
        return "0";
    const int lead = LeadingPlace(x);
    int place = std::min(lead - 1, 0);
    std::string digits = RoundAtPlace(x, place);
    if (place < 0 && static_cast<int>(digits.size()) > lead - place + 1)
        digits = RoundAtPlace(x, ++place);  // 9,96 → 10, not 10,0
    return Placed(digits, place, negative, separator);
}

std::string RelativePercentText(double value, double delta, char32_t separator)
{
    if (value == 0 || !std::isfinite(value) || !std::isfinite(delta))
        return {};
    const double percent = std::fabs(delta / value) * 100;
    if (!std::isfinite(percent))
        return {};
    return TwoSignificantText(percent, false, separator);
}
