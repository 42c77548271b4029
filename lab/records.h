#pragma once
// What the window tells the journal, as plain records: the journal learns of a coil test and of
// an experiment from these, never by reading the window's controls.

#include <array>
#include <string>

#include "lab/coil/coil_quantities.h"
#include "lab/resonance/circuit.h"
#include "lab/resonance/quantities.h"

// A coil test that has written the coil parameter store: the five readings as typed (U~, I~, f,
// U=, I=, UTF-8), the frequency as read, the nine parameters it computed, and the nine texts its
// captions were given (in the captions' order: Zк, Rк, Xк, Yк, gк, bк, Lк, cos(ф)к, Cрез).
struct CoilTestRecord {
    using Readings = std::array<std::string, 5>;
    static constexpr int kParameters = kCoilQuantityCount;
    Readings readings;
    CoilParameters parameters;
    double f = 0;
    std::array<std::string, kParameters> shownTexts;

    bool operator==(const CoilTestRecord &) const = default;
};

// An experiment whose fifteen captions all show its values: the voltage and capacitance as
// typed, the frequency as the experiment read it (the student may change it after the coil
// test), and each quantity in the order of the captions with the precision its caption rounds
// it to, so the journal writes each number exactly as the caption does.
struct ExperimentRecord {
    static constexpr int kQuantities = kExperimentQuantityCount;
    std::string U, C;
    std::array<double, kQuantities> values{};
    std::array<int, kQuantities> precisions{};
    std::string f;  // empty in a record not made by the experiment page

    bool operator==(const ExperimentRecord &) const = default;
};

// The record of an experiment at these inputs whose captions show these results, each quantity
// with its caption's precision. The experiment page and the journal's exploring point both make
// their records here.
inline ExperimentRecord RecordOfResults(const std::string &U, const std::string &C,
                                        const CircuitResults &shown)
{
    ExperimentRecord record;
    record.U = U;
    record.C = C;
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i) {
        record.values[i] = shown.*kExperimentQuantities[i].result;
        record.precisions[i] = kExperimentQuantities[i].precision;
    }
    return record;
}
