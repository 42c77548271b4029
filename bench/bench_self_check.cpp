// The self-check's cost in a long journal: every value the student typed judged again, as after
// any change of the journal (the coil test's ten values and their uncertainties, each row's
// seventeen, one wrong Zк carried into all of them), against a 60 Hz frame (16.7 ms).
//
//   bench_self_check [ROWS]     (default 50; medians of 200 rounds)

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "lab/journal/journal_checks.h"
#include "long_journal.h"
#include "lab/self_check/self_check.h"

int main(int argc, char **argv)
{
    SetDecimalSeparator(U',');
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    JournalModel journal = MeasuredJournal(rows);
    const CoilTestRecord &coil = journal.coilTests().front();
    std::vector<RowAnswers> answers;
    for (const JournalEntry &entry : journal.rows()) {
        const ExperimentRecord &e = entry.experiment;
        // Every value typed, each a little off in turn, so every step of the judging runs.
        RowAnswers row;
        for (int q = 0; q < kExperimentQuantityCount; ++q)
            row.values[q] = RoundedNumberText(e.values[q] * (q % 3 == 0 ? 1.003 : 1.2), 4);
        row.values[kRowAnswerMeasuredCosPhi] = "0,9";
        row.values[kRowAnswerPhasorSum] = "1,1";
        answers.push_back(row);
    }
    // A wrong Zк, the rest worked out right: the later steps are judged against both.
    CoilAnswers coilAnswers;
    const CoilParameters &p = coil.parameters;
    const double coilValues[kCoilAnswerCount] = {p.Zk * 1.05, p.Rk, p.Xk,      p.Yk,   p.gk,
                                                 p.bk,        p.Lk, p.cosPhik, p.Cres, 12.73};
    for (int i = 0; i < kCoilAnswerCount; ++i) {
        coilAnswers.values[i] = RoundedNumberText(coilValues[i], 4);
        coilAnswers.deltas[i] = "0,5";
    }
    JournalChecks checks;
    checks.update(journal);

    std::vector<double> total;
    std::size_t characters = 0;
    for (int round = 0; round < 200; ++round) {
        QElapsedTimer timer;
        timer.start();
        const CoilSelfCheck coilCheck =
            CheckCoilAnswers(coil, coilAnswers, checks.coilTest(1), 1, U',');
        characters += coilCheck.values[0].text.size();
        for (int i = 0; i < rows; ++i) {
            const JournalEntry &entry = journal.rows()[i];
            const RowSelfCheck row = CheckRowAnswers(coil, coilAnswers, entry.experiment,
                                                     checks.rowAt(i), answers[i], 1, U',');
            characters += row.values[0].text.size();
        }
        total.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("self-check of %d rows and a coil test (%d values): median %.3f ms, worst %.3f ms "
                "(frame 16.7 ms); %zu characters of verdicts\n",
                rows, rows * kRowAnswerCount + 2 * kCoilAnswerCount, Median(total),
                *std::max_element(total.begin(), total.end()), characters);
    return 0;
}
