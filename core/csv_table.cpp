/*
 * Builds the CSV text of a table in memory. CsvText picks the field separator once from the
 * current decimal separator, then AppendLine writes the headings and the rows, turning cells to
 * text with the function it is handed. The decimal separator is looked up again for each number
 * with a fraction, so it must stay the same until CsvText returns.
 */
#include "core/csv_table.h"

#include <charconv>
#include <cmath>

#include "core/number_text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// Magnitudes written without an exponent: from a millionth to below 10^21. Within them the
// plain form is at most 28 characters, and a spreadsheet shows it as the student reads it.
constexpr double kSmallestPlain = 1e-6;
constexpr double kLargestPlain = 1e21;

std::string QuotedIfNeeded(const std::string &text, char separator)
{
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return text;
    // With a quote inside, a"b becomes "a""b".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string CellText(const CsvCell &cell, char separator)
{
    if (const double *value = std::get_if<double>(&cell))
        return CsvNumberText(*value);
    // Only texts go through quoting; a number's decimal comma cannot split its cell, because the
    // field separator is then ";".
    return QuotedIfNeeded(std::get<std::string>(cell), separator);
}

template <class Cells, class TextOf>
void AppendLine(std::string &out, const Cells &cells, char separator, TextOf textOf)
{
    // A flag, not a test for empty output, so an empty first cell still gets its separator: an
    // empty text and 2 give ",2".
    bool first = true;
    for (const auto &cell : cells) {
        if (!first)
            out += separator;
        first = false;
        out += textOf(cell);
    }
    out += kLineEnd;
}

}  // namespace

char CsvFieldSeparator()
{
    return DecimalSeparator() == U',' ? ';' : ',';
}

std::string CsvNumberText(double value)
{
    if (!std::isfinite(value))
        return {};
    const double magnitude = std::fabs(value);
    // Zero is named apart because it lies below kSmallestPlain and would otherwise come out as
    // "0e+00".
    const std::chars_format format =
        magnitude == 0 || (magnitude >= kSmallestPlain && magnitude < kLargestPlain)
            ? std::chars_format::fixed
            : std::chars_format::scientific;
    // Without a precision, to_chars writes the shortest text in the format that reads back to
    // the same double.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    // to_chars writes no terminating NUL, so result.ptr marks the end.
    const std::string_view text(buffer, result.ptr);
    // to_chars writes a point whatever the locale; with a decimal comma 1.5 becomes "1,5".
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(0, point)) + DecimalSeparatorText() +
           std::string(text.substr(point + 1));
}

std::string CsvText(const CsvTable &table)
{
    const char separator = CsvFieldSeparator();
    std::string out(kByteOrderMark);
    if (!table.headings.empty())
        AppendLine(out, table.headings, separator,
                   [separator](const std::string &h) { return QuotedIfNeeded(h, separator); });
    for (const auto &row : table.rows)
        AppendLine(out, row, separator,
                   [separator](const CsvCell &cell) { return CellText(cell, separator); });
    return out;
}
