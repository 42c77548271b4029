#pragma once
// The self-check as the protocol hands it in: for each coil test and row the student typed
// values for, a table of each value, the program's and the verdict, and the count "правильно 8
// з 9, за вашими попередніми 1"; and the same as a table for the CSV file. No Qt.

#include <string>
#include <vector>

#include "core/csv_table.h"
#include "lab/self_check/journal_self_check.h"

struct SelfCheckProtocolPart {
    std::string heading;  // "Випробування котушки № 1", "Дослід № 3 (U = 200 В, C = 10 мкФ)"
    std::vector<std::string> headings;  // Величина, Ваше значення, За програмою, Перевірка
    std::vector<std::vector<std::string>> rows;  // only the values the student typed
    // Why, for each value whose verdict says more than its words: "Xк, Ом: правильно за
    // вашими попередніми значеннями: Xк = √(Zк² − Rк²) = …".
    std::vector<std::string> explanations;
    std::string tally;  // "правильно 8 з 9, за вашими попередніми 1"
};

// The parts in the journal's order (the coil tests, then the rows); none where nothing was
// typed. The tolerance the verdicts were judged by, for the sentence under the section's
// heading: "Допуск — 1 % від значення, обчисленого програмою, …".
std::vector<SelfCheckProtocolPart> SelfCheckProtocolParts(const JournalModel &journal,
                                                          const JournalChecks &checks);
std::string SelfCheckToleranceText(const JournalModel &journal);

// One line per value typed: the part, the value's name, the student's number (their text where
// it is none), the program's number in full, the verdict's words and its whole text.
CsvTable SelfCheckCsvTable(const JournalModel &journal, const JournalChecks &checks);
