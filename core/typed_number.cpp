#include "core/typed_number.h"

#include <cmath>

#include "core/failure.h"
#include "core/number_text.h"

namespace {

// The text without the spaces and tabs around it.
std::string Trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool Reads(const std::string &text)
{
    try {
        ReadNumberText(text);
        return true;
    } catch (const Failure &) {
        return false;
    }
}

}  // namespace

std::optional<double> ReadTypedNumber(const std::string &text)
{
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty())
        return std::nullopt;
    const std::string separator = DecimalSeparatorText();
    std::string converted;
    for (const char c : trimmed) {
        if (c == '.' || c == ',')
            converted += separator;
        else
            converted += c;
    }
    try {
        const double value = ReadNumberText(converted);
        if (!std::isfinite(value))
            return std::nullopt;
        return value;
    } catch (const Failure &) {
        return std::nullopt;
    }
}

std::string TypedNumberWithSeparator(const std::string &text, char32_t separator)
{
    const std::string trimmed = Trimmed(text);
    const std::string wanted = SeparatorText(separator);
    for (const char32_t typed : {U',', U'.'}) {
        if (typed == separator)
            continue;
        const std::string other = SeparatorText(typed);
        if (trimmed.find(other) == std::string::npos || trimmed.find(wanted) != std::string::npos)
            continue;
        const std::string converted = WithSeparator(trimmed, typed, separator);
        // Read as a number written with `separator`, whichever the current one is.
        if (Reads(WithSeparator(converted, separator, DecimalSeparator())))
            return converted;
    }
    return trimmed;
}

std::string WithSeparator(const std::string &text, char32_t from, char32_t to)
{
    if (from == to)
        return text;
    const std::string old = SeparatorText(from), now = SeparatorText(to);
    std::string out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(old, start)) != std::string::npos;) {
        out.append(text, start, at - start);
        out += now;
        start = at + old.size();
    }
    out.append(text, start);
    return out;
}

std::string FullNumberText(double value, char32_t separator)
{
    return WithSeparator(FullNumberText(value), DecimalSeparator(), separator);
}

std::string RoundedNumberText(double value, int precision, char32_t separator)
{
    return WithSeparator(RoundedNumberText(value, precision), DecimalSeparator(), separator);
}
