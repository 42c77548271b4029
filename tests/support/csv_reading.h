#pragma once
// Reading back what core/csv_table.h writes, for the tests that check a saved table cell by cell.
// The program itself never reads a CSV file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads a text in the form CsvText writes, with the current separators: its records, each the
// list of its fields with the quotes taken off. The byte-order mark is skipped; a line may end
// in CRLF or in LF alone, and the last line need not end.
std::vector<std::vector<std::string>> ReadCsvText(std::string_view text);

// The number a field holds in the form CsvNumberText writes; none for any other field (a text,
// an empty cell, a number with the other decimal separator).
std::optional<double> CsvNumberValue(std::string_view field);
