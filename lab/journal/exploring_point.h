#pragma once
// The journal's exploring point: the circuit's fifteen quantities at the experiment's voltage
// and any capacitance, computed as the experiment page computes them with a coil test's
// parameters in the store, or why they are missing, in words a student understands; and the
// texts the exploring panel writes about them. No Qt.

#include <optional>
#include <string>

#include "lab/journal/journal_model.h"
#include "lab/phasors/phasor_geometry.h"
#include "lab/records.h"

struct ExploringPoint {
    std::optional<ExperimentRecord> record;  // the fifteen quantities, where they are computed
    PhasorInput input;                       // what the diagram draws; all 0 where it can't
    std::string why;         // why the quantities are missing; empty when they are there
    bool resonance = false;  // the current in phase with the voltage, as far as the captions tell
};

// The point at a voltage and a capacitance in microfarads as texts (the capacitance as the
// journal writes it, or as an experiment typed it), with `coil` in the store; none: no coil test.
ExploringPoint Explore(const CoilTestRecord *coil, const std::string &voltage,
                       const std::string &capacitance);
// The same at a capacitance in hundredths of a microfarad, the slider's steps.
ExploringPoint Explore(const CoilTestRecord *coil, const std::string &voltage, int hundredths);

// Below this angle, in degrees, the current is in phase with the voltage as far as the
// captions can tell.
inline constexpr double kResonanceDegrees = 0.5;
// Whether a circuit at this voltage and phase angle is at current resonance.
bool IsResonance(double U, double phiDegrees);
// "Резонанс струмів: струм I збігається за фазою з напругою U."
const std::string &ResonanceText();
// What the journal says while there is no coil test.
const std::string &NoCoilText();

// What the panel's note says: why the quantities are missing, else the resonance sentence at
// resonance, else nothing.
std::string ExploringNote(const ExploringPoint &point);

// A quantity's number with its unit as the pages write them: "0,8862 А", "36,87°", "0,6".
std::string QuantityWithUnit(const ExperimentRecord &record, int quantity);
// A quantity's line in the panel: "I = 0,8862 А", or "I = —" where the point has none.
std::string ExploringQuantityText(const ExploringPoint &point, int quantity);

// The line under the slider: "0 … 25,46 мкФ (2·C₀), крок 0,01 мкФ; U = 200 В" (without a coil
// test the range is not twice C₀ and says nothing of it).
std::string ExploringRangeText(int maximumHundredths, bool fromResonance,
                               const std::string &voltage);
// The diagram's caption at the exploring point: "Дослідження: U = 200 В, C = 12,73 мкФ".
std::string ExploringCaption(const std::string &voltage, int hundredths);

// The point of row № entry.number: its fifteen quantities as its cells show them, so that the
// panel beside the row's diagram says what the diagram says.
ExploringPoint PointOfRow(const JournalEntry &entry);

// What the panel shows, in a line above its quantities: "Дослід № 7 (вибраний рядок): U = 200 В,
// C = 12 мкФ" (or "(останній)" for the latest, shown while none is selected), or "Точка
// повзунка: U = 200 В, C = 12,73 мкФ".
std::string RowPointText(const JournalEntry &entry, bool selected);
std::string SliderPointText(const std::string &voltage, int hundredths);

// The capacitance field's text for the slider's point, always with two decimals: "12,70".
std::string FieldHundredthsText(int hundredths);

// What the capacitance field takes: a capacitance in microfarads typed with "," or "." whatever
// the regional settings (digits, at most one separator, at most two digits after it besides
// trailing zeros: the slider's step is a hundredth), from 0 to the top of the range. Read in
// whole hundredths, so "0,29" is 29 and never 28. Anything else is refused, in a sentence that
// says why and what would do.
struct CapacitanceReading {
    int hundredths = 0;
    std::string refusal;  // empty when taken
};
CapacitanceReading ReadExploringCapacitance(const std::string &typed, int maximumHundredths);
