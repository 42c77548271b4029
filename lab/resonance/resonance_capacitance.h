#pragma once
// The capacitance of current resonance of a coil, C₀ = bк / ω: its value and how the journal,
// the charts' resonance line, the instruments and the protocol write it. No Qt.

#include <optional>
#include <string>

#include "lab/records.h"

// C₀ in microfarads of a coil test; none when the coil has no positive susceptance or its
// frequency none.
std::optional<double> ResonanceMicrofarads(const CoilTestRecord &coil);

// C₀ is written with four significant digits, as RoundedNumberText takes them.
inline constexpr int kResonancePrecision = 4;

// The number alone: "12,73" (with `separator`).
std::string ResonanceCapacitanceText(double microfarads, char32_t separator);

// The label of the resonance line on the charts: "C₀ = 12,73 мкФ".
std::string ResonanceLabel(double microfarads, char32_t separator);

// The capacitances the experiment page takes, in microfarads (its capacitance field's limits).
inline constexpr int kExperimentLeastMicrofarads = 1;
inline constexpr int kExperimentMostMicrofarads = 30;

// Where C₀ lies outside the experiment page's capacitances, the sentence that says so and where
// resonance can be explored instead; empty where the page reaches it.
std::string ResonanceRangeNote(double microfarads, char32_t separator);

// Why the coil test's Cрез and the circuit's C₀ are two capacitances, for everything that shows
// them side by side: the journal, the protocol, the help.
std::string ResonanceCapacitanceNote();
