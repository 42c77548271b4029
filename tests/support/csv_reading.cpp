/*
 * Splits CSV text into records of unquoted fields and turns single fields into doubles.
 * ReadCsvText makes one pass, its quoted flag deciding whether separators and line ends are data
 * or structure; CsvNumberValue then takes one field at a time. Both fetch the current separators
 * on each call, so the settings must still be those the text was written with.
 */
#include "support/csv_reading.h"

#include <charconv>
#include <cmath>

#include "core/csv_table.h"
#include "core/number_text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::vector<std::vector<std::string>> ReadCsvText(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const char separator = CsvFieldSeparator();
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    // A moved-from string has an unspecified value, hence the clear.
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
            // For CRLF this steps onto the LF; a CR without an LF stays in the field as data.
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
    // Only the first separator becomes a point: with a comma, "1,5" gives 1.5, but "1,2,3" becomes
    // "1.2,3", where from_chars stops early and the field is refused.
    const std::size_t at = field.find(separator);
    const std::string text = at == std::string_view::npos
                                 ? std::string(field)
                                 : std::string(field.substr(0, at)) + '.' +
                                       std::string(field.substr(at + separator.size()));
    double value = 0;
    // from_chars ignores the locale but accepts "inf" and "nan", hence the finite check.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}
