#pragma once
// The charts of a journal that no sweep of its own drew (one saved before the sweeps were kept):
// worked out from the journal itself, the coil of its rows at their voltage over capacitances
// that take in every row and C₀. No Qt.

#include <optional>
#include <string>

#include "lab/graphs/sweep.h"

class JournalModel;

struct WorkedOutSweep {
    int coilTest = 0;    // the number of the coil test it uses
    SweepInputs inputs;  // the first tick: C at the start
};

// The sweep of the coil test of the latest row, at that row's voltage and frequency as the
// store and the frequency field held them, from below the smallest to beyond the largest of the
// rows' capacitances and C₀ in a step of the graph settings' kind (at most about 200 points);
// none without a row, or where the row's texts are not numbers.
std::optional<WorkedOutSweep> WorkedOutSweepOf(const JournalModel &journal);

// The line under such charts: where they come from, with the range and the step.
std::string WorkedOutChartsNote(const WorkedOutSweep &sweep, char32_t separator);
