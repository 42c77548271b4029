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
#include "lab/journal/journal_recompute.h"
#include "lab/self_check/self_check.h"

namespace {

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    SetDecimalSeparator(U',');
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    const CoilTestRecord coil = RecomputeCoilTest({"100", "0,5", "50", "120", "1"});
    JournalModel journal;
    journal.addCoilTest(coil);
    Instruments instruments;
    for (Meter &meter : instruments.meters)
        meter = {1.0, 250};
    instruments.capacitorTolerance = 2;
    journal.setInstruments(instruments);
    std::vector<RowAnswers> answers;
    for (int i = 0; i < rows; ++i) {
        const std::string C = std::to_string(2 + i * 20 / rows);
        const int number = journal.addExperiment(RecomputeExperiment(coil, "200", C, "50"));
        const ExperimentRecord &e = journal.row(number)->experiment;
        journal.setMeasured(number, MeasuredQuantity::I, FullNumberText(e.values[0] * 1.01));
        journal.setMeasured(number, MeasuredQuantity::Ik, FullNumberText(e.values[1] * 0.99));
        journal.setMeasured(number, MeasuredQuantity::Ic, FullNumberText(e.values[2] * 1.02));
        journal.setMeasured(number, MeasuredQuantity::P, FullNumberText(e.values[4]));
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
