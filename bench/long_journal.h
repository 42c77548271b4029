#pragma once
// What two benchmarks measure on: a long journal of the worked coil (U~ 100 В, I~ 0,5 А, f 50 Гц,
// U= 120 В, I= 1 А), `rows` experiments at 200 В from 2 to 21 мкФ, each with its four values
// measured a little off the calculation, every meter of class 1,0 on its 250 range and the
// capacitors' tolerance 2 %. Written with the comma.

#include <algorithm>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "lab/journal/journal_model.h"
#include "lab/journal/journal_recompute.h"
#include "timing_figures.h"

inline JournalModel MeasuredJournal(int rows)
{
    const CoilTestRecord coil = RecomputeCoilTest({"100", "0,5", "50", "120", "1"});
    JournalModel journal;
    journal.addCoilTest(coil);
    Instruments instruments;
    for (Meter &meter : instruments.meters)
        meter = {1.0, 250};
    instruments.capacitorTolerance = 2;
    journal.setInstruments(instruments);
    for (int i = 0; i < rows; ++i) {
        const std::string C = std::to_string(2 + i * 20 / rows);
        const int number = journal.addExperiment(RecomputeExperiment(coil, "200", C, "50"));
        const ExperimentRecord &e = journal.row(number)->experiment;
        journal.setMeasured(number, MeasuredQuantity::I, FullNumberText(e.values[0] * 1.01));
        journal.setMeasured(number, MeasuredQuantity::Ik, FullNumberText(e.values[1] * 0.99));
        journal.setMeasured(number, MeasuredQuantity::Ic, FullNumberText(e.values[2] * 1.02));
        journal.setMeasured(number, MeasuredQuantity::P, FullNumberText(e.values[4]));
    }
    return journal;
}
