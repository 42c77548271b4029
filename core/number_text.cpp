#include "core/number_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/failure.h"

namespace {

char32_t separator = U'.';
std::string separatorUtf8 = ".";

std::string EncodeUtf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of the decimal digits × 10^scale, rounded once to extended precision. That value is
// what the caller rounds to double when it stores it; the two roundings are the program's own
// arithmetic, so a text whose decimal lands exactly half-way between two doubles in extended
// precision goes to the even one, as every reference result was worked out.
Extended DecimalValue(const std::string &digits, long long scale)
{
    return ExtendedFromDecimal(digits + "e" + std::to_string(scale));
}

}  // namespace

char32_t DecimalSeparator()
{
    return separator;
}

const std::string &DecimalSeparatorText()
{
    return separatorUtf8;
}

std::string SeparatorText(char32_t separator)
{
    return EncodeUtf8(separator);
}

void SetDecimalSeparator(char32_t c)
{
    // Settings that give no separator, or no valid character, leave the point.
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = U'.';
    separator = c;
    separatorUtf8 = EncodeUtf8(c);
}

Extended ParseNumberText(std::string_view text)
{
    const auto fail = [text] { return Failure::conversion(std::string(text)); };
    const std::size_t n = text.size();
    std::size_t i = 0;

    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // The digits of the mantissa, leading zeros dropped. The integer they form is also
    // accumulated in extended precision: digits beyond its range fail the reading.
    std::string digits;
    Extended accumulated = 0;
    long long fractionDigits = 0;
    bool tookAny = false;
    const auto takeDigits = [&](bool fraction) {
        for (; i < n && IsDigit(text[i]); ++i) {
            tookAny = true;
            if (fraction)
                ++fractionDigits;
            if (digits.empty() && text[i] == '0')
                continue;
            digits += text[i];
            accumulated = accumulated * 10 + (text[i] - '0');
        }
    };
    takeDigits(false);
    if (text.substr(i).starts_with(separatorUtf8)) {
        i += separatorUtf8.size();
        tookAny = true;
        takeDigits(true);
    }
    if (!tookAny)
        throw fail();

    // The exponent takes digits only while it is below 500, so it never exceeds 4999; a
    // digit after that is left over and fails the reading below.
    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        for (; i < n && IsDigit(text[i]) && exponent < 500; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }

    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        throw fail();

    if (IsInfinite(accumulated))
        throw fail();
    const long long scale = exponent - fractionDigits;
    Extended value;
    if (digits.empty()) {
        // Zero times a power of ten beyond the extended range is an invalid product.
        if (scale > std::numeric_limits<Extended>::max_exponent10)
            throw fail();
        value = 0;
    } else {
        value = DecimalValue(digits, scale);
        if (IsInfinite(value))
            throw fail();
    }
    return negative ? -value : value;
}

double StoreDouble(Extended value)
{
    if (IsNaN(value))
        throw Failure::invalidOperation();
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw Failure::overflow();
    return stored;
}

double ReadNumberText(std::string_view text)
{
    return StoreDouble(ParseNumberText(text));
}

std::optional<double> TryReadNumberText(std::string_view text)
{
    try {
        return ReadNumberText(text);
    } catch (const Failure &) {
        return std::nullopt;
    }
}

std::string RoundedNumberText(double value, int precision)
{
    const int p = std::clamp(precision, 2, 18);
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // 18 significant digits, correctly rounded: "d.ddddddddddddddddde±x".
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
    std::string all18 = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
    int e = std::atoi(buffer + 20) + 1;  // magnitude = 0.d1d2...d18 × 10^e

    // Half away from zero on the 18-digit decimal.
    std::string d = all18.substr(0, p);
    if (all18[p] >= '5') {
        int k = p - 1;
        while (k >= 0 && d[k] == '9')
            d[k--] = '0';
        if (k < 0) {
            d = "1";
            ++e;
        } else {
            ++d[k];
        }
    }
    d.erase(d.find_last_not_of('0') + 1);
    const int n = static_cast<int>(d.size());

    std::string out = value < 0 ? "-" : "";
    if (e > p || e < -3) {
        out += d[0];
        if (n > 1)
            out += separatorUtf8 + d.substr(1);
        out += 'E';
        out += std::to_string(e - 1);
    } else if (e >= 1) {
        if (n <= e) {
            out += d + std::string(e - n, '0');
        } else {
            out += d.substr(0, e) + separatorUtf8 + d.substr(e);
        }
    } else {
        out += "0" + separatorUtf8 + std::string(-e, '0') + d;
    }
    return out;
}

std::string WithoutExponent(const std::string &text)
{
    const std::string &separator = DecimalSeparatorText();
    const auto digit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (text[at] != 'E' || !digit(at - 1))
            continue;
        std::size_t end = at + 1;
        const bool negative = end < text.size() && (text[end] == '-' || text[end] == '+')
                                  ? text[end++] == '-'
                                  : false;
        if (!digit(end))
            continue;
        int exponent = 0;
        for (; digit(end) && exponent < 10000; ++end)
            exponent = exponent * 10 + (text[end] - '0');
        if (digit(end))
            continue;  // beyond any double: left as written
        if (negative)
            exponent = -exponent;
        // The mantissa: digits with at most one separator, back from the exponent.
        std::size_t begin = at;
        std::size_t point = std::string::npos;
        while (begin > copied) {
            if (digit(begin - 1)) {
                --begin;
            } else if (point == std::string::npos && begin >= copied + separator.size() &&
                       text.compare(begin - separator.size(), separator.size(), separator) == 0 &&
                       begin - separator.size() > copied && digit(begin - separator.size() - 1)) {
                begin -= separator.size();
                point = begin;
            } else {
                break;
            }
        }
        std::string digits;
        int whole = 0;  // digits before the separator
        for (std::size_t i = begin; i < at; ++i) {
            if (i == point) {
                i += separator.size() - 1;
                continue;
            }
            digits += text[i];
            if (point == std::string::npos || i < point)
                ++whole;
        }
        whole += exponent;
        const std::size_t leading = digits.find_first_not_of('0');
        std::string number;
        if (leading == std::string::npos) {
            number = "0";
        } else {
            whole -= int(leading);
            digits.erase(0, leading);
            digits.erase(digits.find_last_not_of('0') + 1);
            const int n = int(digits.size());
            if (whole <= 0)
                number = "0" + separator + std::string(std::size_t(-whole), '0') + digits;
            else if (whole >= n)
                number = digits + std::string(std::size_t(whole - n), '0');
            else
                number = digits.substr(0, std::size_t(whole)) + separator +
                         digits.substr(std::size_t(whole));
        }
        out.append(text, copied, begin - copied);
        out += number;
        copied = end;
        at = end - 1;
    }
    if (copied == 0)
        return text;
    out.append(text, copied);
    return out;
}

std::string FullNumberText(double value)
{
    return RoundedNumberText(value, 15);
}

std::string WithSignificantDigits(const std::string &text, int digits)
{
    return WithSignificantDigits(text, digits, DecimalSeparator());
}

std::string WithSignificantDigits(const std::string &text, int digits, char32_t separator)
{
    const std::size_t first = text.find_first_of("123456789");
    if (first == std::string::npos || text.find_first_of("Ee") != std::string::npos)
        return text;
    int has = 0;
    for (std::size_t at = first; at < text.size(); ++at)
        has += text[at] >= '0' && text[at] <= '9';
    if (has >= digits)
        return text;
    std::string out = text;
    const std::string written = SeparatorText(separator);
    if (out.find(written) == std::string::npos)
        out += written;
    return out + std::string(std::size_t(digits - has), '0');
}
