#pragma once
// The journal's words and numbers for the instruments: the measured columns of its table and what
// their cells say, the table "Прилади", the comparison of a row, and the measured points of the
// charts. Built on the uncertainty arithmetic (uncertainty.h). No Qt.

#include <optional>
#include <string>
#include <vector>

#include "core/typed_number.h"
#include "lab/measurement/uncertainty_texts.h"

// The headings of the measured columns: "I вим., А", "Iк вим., А", "Iс вим., А", "P вим., Вт",
// and what their tooltips say.
std::string MeasuredHeading(MeasuredQuantity quantity);
// An angle's text with the degree sign against its number, as the journal writes angles:
// "φ = (30 ± 2)°" for "φ = (30 ± 2) °".
std::string DegreesAttached(std::string text);
std::string MeasuredHeadingNote(MeasuredQuantity quantity);

// How a measured cell is marked: a text the journal cannot take as a value, or a value further
// from the calculation than both uncertainties allow.
enum class MeasuredCell { Plain, Refused, Beyond };
MeasuredCell MeasuredCellState(const RowCheck &check, MeasuredQuantity quantity);
// What the cell's tooltip and its description for screen readers say: why a text is refused,
// or the value with its uncertainty against the calculation, the deviation and the mark.
// Empty for a cell with nothing measured. `typed` are the row's measured values as typed: a value
// whose meter has no range set is written as typed.
std::string MeasuredCellNote(const RowCheck &check, MeasuredQuantity quantity,
                             const MeasuredValues &typed, char32_t separator);

// The lines of the row's comparison under the table: each measured current against the
// calculation, the measured cos φ and φ, and Kirchhoff's first law; empty when nothing is
// measured.
std::vector<std::string> RowComparisonLines(const RowCheck &check, const MeasuredValues &typed,
                                            char32_t separator);

// The coil test's nine parameters and C₀ with their uncertainties (CoilTestUncertainties), one
// line each (UncertainText).
std::vector<std::string> CoilUncertaintyLines(const CoilUncertainties &u, char32_t separator);

// The same for the journal's coil box, where every line must stay short: the parameters
// without an uncertainty as their captions write them, and one sentence for the missing ranges
// (empty when none is missing), from the coil test's uncertainties as the journal's checks hold
// them (JournalChecks::coilTest). No lines when they cannot be worked out or before any of the
// coil test's meters has its range.
struct CompactCoilUncertainty {
    std::vector<std::string> lines;
    std::string missing;
};
CompactCoilUncertainty CompactCoilUncertaintyOf(const std::optional<CoilUncertainties> &u,
                                                const Instruments &instruments, char32_t separator);

// The table "Прилади": what it is for, a meter's Δ ("Δ = 2,25 В", or that its range is not
// set), an accuracy class as the series writes it ("0,05", "1,0", "4,0").
std::string InstrumentsIntroText();
std::string MeterDeltaText(const Instruments &instruments, MeterRole role);
std::string AccuracyClassText(double accuracyClass);
