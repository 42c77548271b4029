#pragma once
// Tables as spreadsheets open them (CSV), with the current regional settings: the numbers keep
// every digit of their value in the regional form, and the field separator is the one a
// spreadsheet of that region expects.
//
// The file is UTF-8 with a byte-order mark (so a spreadsheet takes it for UTF-8 and shows the
// Cyrillic headings), the headings in its first line, and CRLF after every line. Fields are
// separated by ";" where the decimal separator is "," and by "," otherwise. A text is quoted,
// its quotes doubled, where it holds the field separator, a quote, CR or LF.

#include <string>
#include <variant>
#include <vector>

// A cell: a text, or a number.
using CsvCell = std::variant<std::string, double>;

struct CsvTable {
    std::vector<std::string> headings;  // with units: "U, В"; none: no headings line
    std::vector<std::vector<CsvCell>> rows;
};

// ";" beside a decimal comma, "," beside any other decimal separator.
char CsvFieldSeparator();

// A number as its cell holds it: the shortest text that reads back to the very same double,
// with the current decimal separator. Written without an exponent from 1e-6 up to below 1e21
// in magnitude ("0,30000000000000004", "123456789012345680"), as a mantissa and a power of ten
// beyond ("1e-300"). A value that is not finite is an empty cell.
std::string CsvNumberText(double value);

// The whole file.
std::string CsvText(const CsvTable &table);
