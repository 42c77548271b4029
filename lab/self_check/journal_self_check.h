#pragma once
// The self-check of the journal's coil tests and rows, from the student's values the journal
// holds, its tolerance and its checks against the instruments: worked out whenever asked (a
// whole 50-row journal takes about two milliseconds), never kept in a file. No Qt.

#include <map>

#include "lab/journal/journal_checks.h"
#include "lab/journal/journal_model.h"
#include "lab/self_check/self_check.h"

// Coil test № `number`; none for a number the journal has not.
std::optional<CoilSelfCheck> SelfCheckOfCoilTest(const JournalModel &journal,
                                                 const JournalChecks &checks, int number);
// Row № `number`, against its coil test and the student's values of it; none for a number the
// journal has not or a row made without a coil test.
std::optional<RowSelfCheck> SelfCheckOfRow(const JournalModel &journal, const JournalChecks &checks,
                                           int number);

// Every coil test and row the student typed something for, by number.
struct JournalSelfCheck {
    std::map<int, CoilSelfCheck> coilTests;
    std::map<int, RowSelfCheck> rows;

    bool empty() const { return coilTests.empty() && rows.empty(); }
};
JournalSelfCheck SelfCheckOfJournal(const JournalModel &journal, const JournalChecks &checks);
