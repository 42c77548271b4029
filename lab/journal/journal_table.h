#pragma once
// The journal's measurement table and the texts it writes: one row per experiment whose
// captions all showed their values, in the order the experiments were made. Every number is
// written as its caption writes it (the caption's rounding) with the current decimal separator.

#include <optional>
#include <string>
#include <vector>

#include "lab/records.h"
#include "lab/resonance/resonance_capacitance.h"

// One experiment of the journal and the number of the coil test it was made with (1, 2, …;
// 0 when the program had no coil test of its own yet).
struct JournalRow {
    int coilTest = 0;
    ExperimentRecord experiment;
};

// Column headings, UTF-8: "№", "Котушка №", "U, В", "C, мкФ", then one for each of the fifteen
// quantities ("I, А" …).
std::vector<std::string> JournalHeadings();
inline constexpr int kJournalColumns = 4 + ExperimentRecord::kQuantities;

// The cells of the row at 1-based position `number`: the number, the coil test's number ("—"
// for none), U and C as typed, and each quantity as its column writes it (ColumnText).
std::vector<std::string> JournalCells(int number, const JournalRow &row);

// A quantity's value as the tables write it, one rule for a whole column: the caption's number
// (QuantityText) with its trailing zeros kept, so that every value of a column shows the
// caption's significant digits ("2,780", "0,5811", "0,1440" under I; "-36,870" and "-0,98528"
// under the angle), written out without an exponent ("0,000012", not "1,2E-5"). It is the
// caption's number, never less precise; a rounding-noise 0 stays as QuantityText writes it.
std::string ColumnText(const ExperimentRecord &experiment, int quantity);

// A quantity's value as its caption writes the number (no prefix, no unit), except that a value
// that is only rounding noise around 0 is written 0 (NumberBeside): the reactive power Q beside
// Qк and Qс, the angle with the four decimals its caption gives an angle under 10°.
std::string QuantityText(const ExperimentRecord &experiment, int quantity);

// How many digits follow the decimal separator in a number text; 0 for a text without one or
// with an exponent.
int DecimalsOf(const std::string &text);

// `value` rounded to `precision` as RoundedNumberText writes it, except where that would take
// the exponent form for a value that rounds to 0 at `decimals` decimals (what is around it is
// written with that many): then 0 with that many decimals ("0,000"), never "-1,3E-7" for what
// is only rounding noise of a difference such as bк − bc at resonance.
std::string NumberBeside(double value, int precision, int decimals);

// "1 дослід", "2 досліди", "5 дослідів", "11 дослідів", "21 дослід", "1000 дослідів".
std::string ExperimentsCountText(int count);

// The coil test's five readings as typed, with their names and units, in one line.
std::string CoilReadingsText(const CoilTestRecord &coil);

// The exploring capacitance in hundredths of a microfarad, as a number text the experiment's
// reading accepts: exact, without trailing zeros ("12,73", "12,7", "12", "0").
std::string HundredthsText(int hundredths);

// The top of the exploring range in hundredths of a microfarad: twice C₀, or 100 µF while no
// coil test gives a C₀ (or C₀ is under a hundredth); never beyond 10⁶ µF.
int ExploringMaximum(std::optional<double> resonanceMicrofarads);

// The rows whose diagrams the protocol shows unless the student ticks others: of the rows with
// a readable C, the one nearest C₀ and the nearest below and above it by C (rows of an equal C
// count once, the latest of them); without a C₀, the latest three. Ascending positions.
std::vector<int> DefaultDiagramRows(const std::vector<JournalRow> &rows,
                                    std::optional<double> resonanceMicrofarads);
