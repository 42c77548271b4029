#include "number_text_properties.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/number_text.h"

// An input is:
//   byte 0   bits 0-1: the decimal separator, one of kSeparators;
//            bit 2: 0 when the rest is a text to read, 1 when it is the 8 bytes of a double to
//            write (missing bytes are zero), so NaNs, infinities and denormals are reached;
//   byte 1   the precision asked of RoundedNumberText, as a signed byte, so that requests
//            outside 2...18 are made too;
//   the rest the text or the double.
// A text that reads is written back as well, so the writers also see the values of real texts.

namespace {

struct Separator {
    char32_t code;
    std::string_view utf8;
};
// Point and comma as the regional settings give them, and separators of two and three bytes,
// which a reader must match whole.
constexpr Separator kSeparators[] = {
    {U'.', "."}, {U',', ","}, {U'\u066B', "\xD9\xAB"}, {U'\u2396', "\xE2\x8E\x96"}};

constexpr std::string_view kConversionSuffix = "' is not a valid floating point value";

// The text with every byte outside printable ASCII as \xNN, for a readable report.
std::string Shown(std::string_view text)
{
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

[[noreturn]] void Violated(const std::string &what, std::string_view text)
{
    throw PropertyViolation(what + " -- text " + Shown(text));
}

std::string Exact(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// The read value, or the message and kind of the failure that reading raised.
struct Reading {
    bool read = false;
    Extended value = 0;
    Failure::Kind kind = Failure::Kind::Other;
    std::string message;
};

Reading Read(std::string_view text)
{
    Reading r;
    try {
        r.value = ParseNumberText(text);
        r.read = true;
    } catch (const Failure &failure) {
        r.kind = failure.kind();
        r.message = failure.message();
    }
    return r;
}

// A rejected text fails with the conversion failure, whose message holds the whole text byte for
// byte (NULs and bytes that are not UTF-8 included).
void CheckRejection(const Reading &r, std::string_view text)
{
    if (r.kind != Failure::Kind::Conversion)
        Violated("rejected with a failure other than conversion: " + r.message, text);
    const std::string expected = "'" + std::string(text) + std::string(kConversionSuffix);
    if (r.message != expected)
        Violated("conversion message " + Shown(r.message) + " does not hold the whole text", text);
}

// The double a read value stores as; nullopt where storing it overflows, the one failure that
// storing a read value may raise.
std::optional<double> Store(Extended value, std::string_view text)
{
    try {
        return StoreDouble(value);
    } catch (const Failure &failure) {
        if (failure.kind() != Failure::Kind::Overflow)
            Violated("storing a read value failed with " + failure.message(), text);
    }
    return std::nullopt;
}

// The double that a decimal C text gives when it is rounded once to extended precision and
// that extended value is stored as a double: the reading's arithmetic, worked out with the C
// library instead of the reader where long double is the x87 format. Elsewhere the software
// type's own reading stands in for the C library's (tst_extended checks it against the x87
// unit's). Beyond the double range it is an infinity.
double TwiceRounded(const std::string &cText)
{
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
    return static_cast<double>(std::strtold(cText.c_str(), nullptr));
#else
    return static_cast<double>(ExtendedFromDecimal(cText));
#endif
}

// Whether a decimal C text lies beyond the extended range, found the same way.
bool BeyondExtended(const std::string &cText)
{
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
    return std::isinf(std::strtold(cText.c_str(), nullptr));
#else
    return IsInfinite(ExtendedFromDecimal(cText));
#endif
}

// What the reading rules make of a text, worked out apart from the reader. For a text of the
// form of a number: the same number as a C text "[-]0digits.digitse[-]exponent" for strtod and
// strtold, the integer of all its digits, and the power of ten that scales that integer.
struct NumberForm {
    std::string cText;
    std::string integer;
    long long scale = 0;
    bool allZero = true;
};

std::optional<NumberForm> FormOf(std::string_view text, std::string_view separator)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    std::string_view s = text.substr(first, text.find_last_not_of(' ') - first + 1);

    const auto digitRun = [&s] {
        std::size_t k = 0;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9')
            ++k;
        const std::string_view run = s.substr(0, k);
        s.remove_prefix(k);
        return run;
    };

    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    const std::string_view whole = digitRun();
    const bool hasSeparator = s.starts_with(separator);
    if (hasSeparator)
        s.remove_prefix(separator.size());
    const std::string_view fraction = hasSeparator ? digitRun() : std::string_view();
    if (whole.empty() && !hasSeparator)
        return std::nullopt;

    int exponent = 0;
    if (!s.empty() && (s[0] == 'E' || s[0] == 'e')) {
        s.remove_prefix(1);
        bool negativeExponent = false;
        if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
            negativeExponent = s[0] == '-';
            s.remove_prefix(1);
        }
        // Exponent digits are taken only while the exponent so far is below 500: a digit
        // after one that reached 500 is left over.
        for (const char digit : digitRun()) {
            if (exponent >= 500)
                return std::nullopt;
            exponent = exponent * 10 + (digit - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (!s.empty())
        return std::nullopt;

    NumberForm form;
    form.integer = "0" + std::string(whole) + std::string(fraction);
    form.allZero = form.integer.find_first_not_of('0') == std::string::npos;
    form.scale = exponent - static_cast<long long>(fraction.size());
    form.cText = (negative ? "-0" : "0") + std::string(whole) + "." + std::string(fraction) + "e" +
                 std::to_string(exponent);
    return form;
}

// A decimal 0.d1d2...dn × 10^exponent with d1 and dn not zero; no digits for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool operator==(const Decimal &) const = default;
};

std::string Shown(const Decimal &d)
{
    return "0." + d.digits + "E" + std::to_string(d.exponent);
}

// A magnitude rounded to p significant digits as the writers round: correctly rounded, except
// that a tie on the 18-digit decimal of the value rounds away from zero.
Decimal RoundedDecimal(double magnitude, int p)
{
    if (magnitude == 0)
        return {};
    char r18[40];
    std::snprintf(r18, sizeof r18, "%.17e", magnitude);  // d.ddddddddddddddddde±x
    const std::string all = r18[0] + std::string(r18 + 2, 17);
    Decimal d;
    if (p < 18 && all.substr(p) == "5" + std::string(17 - p, '0')) {
        d.digits = all.substr(0, p);
        d.exponent = std::atoi(r18 + 20) + 1;
        int k = p - 1;
        while (k >= 0 && d.digits[k] == '9')
            d.digits[k--] = '0';
        if (k < 0) {
            d.digits.insert(0, "1");
            ++d.exponent;
        } else {
            ++d.digits[k];
        }
    } else {
        char rp[40];
        std::snprintf(rp, sizeof rp, "%.*e", p - 1, magnitude);
        d.digits = rp[0] + (p > 1 ? std::string(rp + 2, p - 1) : std::string());
        d.exponent = std::atoi(std::strchr(rp, 'e') + 1) + 1;
    }
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

bool AllDigits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimal a written text stands for, checking the form on the way: "0" for zero; otherwise
// "-" only for a negative value and never "+"; the fixed form exactly while -3 <= exponent <= p,
// "0" and the separator before the first digit below 1; no zero at the end of the fraction
// digits; in the scientific form one digit before the separator and an exponent without
// leading zeros. nullopt where the form is broken.
std::optional<Decimal> WrittenDecimal(std::string_view text, std::string_view separator, int p)
{
    if (text == "0")
        return Decimal{};
    std::string_view s = text;
    if (s.starts_with('-'))
        s.remove_prefix(1);

    std::string_view mantissa = s.substr(0, s.find('E'));
    const bool scientific = mantissa.size() < s.size();
    std::string_view whole = mantissa.substr(0, mantissa.find(separator));
    std::string_view fraction;
    if (whole.size() < mantissa.size()) {
        fraction = mantissa.substr(whole.size() + separator.size());
        if (fraction.empty() || fraction.back() == '0')
            return std::nullopt;
    }
    if (whole.empty() || !AllDigits(whole) || !AllDigits(fraction))
        return std::nullopt;

    Decimal d;
    if (scientific) {
        std::string_view power = s.substr(mantissa.size() + 1);
        const bool negativePower = power.starts_with('-');
        if (negativePower)
            power.remove_prefix(1);
        if (whole.size() != 1 || whole == "0" || power.empty() || power.size() > 3 ||
            power[0] == '0' || !AllDigits(power))
            return std::nullopt;
        d.digits = std::string(whole) + std::string(fraction);
        d.exponent = 1 + (negativePower ? -1 : 1) * std::stoi(std::string(power));
        if (d.exponent <= p && d.exponent >= -3)
            return std::nullopt;
    } else if (whole == "0") {
        const std::size_t zeros = fraction.find_first_not_of('0');
        if (zeros == std::string_view::npos || zeros > 3)
            return std::nullopt;
        d.digits = std::string(fraction.substr(zeros));
        d.exponent = -static_cast<int>(zeros);
    } else {
        if (whole[0] == '0' || static_cast<int>(whole.size()) > p)
            return std::nullopt;
        d.digits = std::string(whole) + std::string(fraction);
        d.digits.erase(d.digits.find_last_not_of('0') + 1);
        d.exponent = static_cast<int>(whole.size());
    }
    return d;
}

// Writing a value with precision p (FullNumberText when full): the text has the value's digits
// rounded to p, in the promised form; it reads back, to those digits rounded to extended and
// then to double; and,
// up to 15 digits, writing what was read gives the same text again. Below 15 digits a denormal
// is left out of that last check: with its few significant bits the double read back may lie
// below a power of ten that the text reached by rounding up (RoundedNumberText(21 × 2^-1074, 2)
// is 1E-322, which reads as 9.88E-323 and writes as 9.9E-323). At 15 digits no double does
// that, denormal or not.
void CheckWriting(double value, int precision, bool full, std::string_view separator)
{
    const std::string text = full ? FullNumberText(value) : RoundedNumberText(value, precision);
    const std::string what = (full ? std::string("FullNumberText(") : "RoundedNumberText(") +
                             Exact(value) + (full ? "" : ", " + std::to_string(precision)) + ")";
    const int p = full ? 15 : std::clamp(precision, 2, 18);

    if (!std::isfinite(value)) {
        const char *expected = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
        if (text != expected)
            Violated(what + " is not " + expected, text);
        CheckRejection(Read(text), text);
        return;
    }

    const std::optional<Decimal> written = WrittenDecimal(text, separator, p);
    if (!written || (text.starts_with('-') != (value < 0 && value != 0)))
        Violated(what + " is not in the general form", text);
    const Decimal expected = RoundedDecimal(std::fabs(value), p);
    if (*written != expected)
        Violated(what + " has the digits " + Shown(*written) + ", not " + Shown(expected), text);

    const Reading back = Read(text);
    if (!back.read)
        Violated(what + " does not read back: " + back.message, text);
    const std::optional<double> stored = Store(back.value, text);
    const std::string nearestText =
        (value < 0 ? "-0." : "0.") + expected.digits + "e" + std::to_string(expected.exponent);
    const double expectedBack = TwiceRounded(nearestText);
    if (std::isinf(expectedBack) != !stored || (stored && *stored != expectedBack))
        Violated(what + " reads back as " + (stored ? Exact(*stored) : "an overflow") +
                     ", not as " + Exact(expectedBack),
                 text);

    if (stored && (p == 15 || (p < 15 && (*stored == 0 || std::fabs(*stored) >= DBL_MIN)))) {
        const std::string again = full ? FullNumberText(*stored) : RoundedNumberText(*stored, p);
        if (again != text)
            Violated(what + " read back and written again gives " + Shown(again), text);
    }
}

void CheckWriters(double value, int precision, std::string_view separator)
{
    CheckWriting(value, precision, true, separator);
    CheckWriting(value, precision, false, separator);
    if (FullNumberText(value) != RoundedNumberText(value, 15))
        Violated("FullNumberText(" + Exact(value) + ") differs from precision 15",
                 FullNumberText(value));
}

// Reading a text: it reads exactly when it has the form of a number and its value is within the
// extended range, to its decimal value rounded to extended and then to double (or to an
// overflow when stored, for
// a value beyond the double range); otherwise it fails with the conversion message.
void CheckReading(std::string_view text, int precision, std::string_view separator)
{
    const Reading r = Read(text);
    const std::optional<NumberForm> form = FormOf(text, separator);

    bool inRange = false;
    if (form) {
        const bool integerFits = !BeyondExtended(form->integer);
        inRange = integerFits &&
                  (form->allZero ? form->scale <= std::numeric_limits<Extended>::max_exponent10
                                 : !BeyondExtended(form->cText));
    }
    if (!r.read) {
        if (inRange)
            Violated("a number in range is rejected", text);
        CheckRejection(r, text);
        return;
    }
    if (!form)
        Violated("a text that is not of the form of a number reads", text);
    if (!inRange)
        Violated("a number beyond the extended range reads", text);

    const std::optional<double> stored = Store(r.value, text);
    const double expected = TwiceRounded(form->cText);
    if (std::isinf(expected)) {
        if (stored)
            Violated("a number beyond the double range stores as " + Exact(*stored), text);
        return;
    }
    if (!stored || std::bit_cast<std::uint64_t>(*stored) != std::bit_cast<std::uint64_t>(expected))
        Violated("reads as " + (stored ? Exact(*stored) : std::string("an overflow")) +
                     ", not as the decimal rounded to extended and then to double " +
                     Exact(expected),
                 text);
    CheckWriters(*stored, precision, separator);
}

}  // namespace

void CheckNumberTextProperties(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return;
    const Separator &separator = kSeparators[data[0] & 3];
    SetDecimalSeparator(separator.code);
    const int precision = static_cast<std::int8_t>(data[1]);

    if (data[0] & 4) {
        std::uint8_t bytes[8] = {};
        std::memcpy(bytes, data + 2, std::min<std::size_t>(size - 2, 8));
        CheckWriters(std::bit_cast<double>(bytes), precision, separator.utf8);
    } else {
        CheckReading(std::string_view(reinterpret_cast<const char *>(data + 2), size - 2),
                     precision, separator.utf8);
    }
}
