#include "lab/self_check/journal_self_check.h"

std::optional<CoilSelfCheck> SelfCheckOfCoilTest(const JournalModel &journal,
                                                 const JournalChecks &checks, int number)
{
    const CoilTestRecord *coil = journal.coilTest(number);
    if (!coil)
        return std::nullopt;
    return CheckCoilAnswers(*coil, journal.coilAnswers(number), checks.coilTest(number),
                            journal.selfCheckTolerance(), journal.separator());
}

std::optional<RowSelfCheck> SelfCheckOfRow(const JournalModel &journal, const JournalChecks &checks,
                                           int number)
{
    const JournalEntry *entry = journal.row(number);
    const CoilTestRecord *coil = entry ? journal.coilTest(entry->coilTest) : nullptr;
    if (!coil)
        return std::nullopt;
    return CheckRowAnswers(*coil, journal.coilAnswers(entry->coilTest), entry->experiment,
                           checks.row(number), entry->answers, journal.selfCheckTolerance(),
                           journal.separator());
}

JournalSelfCheck SelfCheckOfJournal(const JournalModel &journal, const JournalChecks &checks)
{
    JournalSelfCheck all;
    for (const auto &[number, answers] : journal.content().coilAnswers)
        if (std::optional<CoilSelfCheck> check = SelfCheckOfCoilTest(journal, checks, number))
            all.coilTests.emplace(number, std::move(*check));
    for (const JournalEntry &entry : journal.rows()) {
        if (entry.answers.empty())
            continue;
        if (std::optional<RowSelfCheck> check = SelfCheckOfRow(journal, checks, entry.number))
            all.rows.emplace(entry.number, std::move(*check));
    }
    return all;
}
