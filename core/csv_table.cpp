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
    return QuotedIfNeeded(std::get<std::string>(cell), separator);
}

template <class Cells, class TextOf>
void AppendLine(std::string &out, const Cells &cells, char separator, TextOf textOf)
{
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
    const std::chars_format format =
        magnitude == 0 || (magnitude >= kSmallestPlain && magnitude < kLargestPlain)
            ? std::chars_format::fixed
            : std::chars_format::scientific;
    // Without a precision, to_chars writes the shortest text in the format that reads back to
    // the same double.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    const std::string_view text(buffer, result.ptr);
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

std::vector<std::vector<std::string>> ReadCsvText(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const char separator = CsvFieldSeparator();
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    const auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
    };
    const auto endRecord = [&] {
        endField();
        records.push_back(std::move(record));
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            i += c == '\r';
            endRecord();
        } else {
            field += c;
        }
    }
    // A last line without its line end.
    if (!field.empty() || !record.empty() || quoted)
        endRecord();
    return records;
}

std::optional<double> CsvNumberValue(std::string_view field)
{
    const std::string &separator = DecimalSeparatorText();
    if (separator != "." && field.find('.') != std::string_view::npos)
        return std::nullopt;
    const std::size_t at = field.find(separator);
    const std::string text = at == std::string_view::npos
                                 ? std::string(field)
                                 : std::string(field.substr(0, at)) + '.' +
                                       std::string(field.substr(at + separator.size()));
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}
