#pragma once
// The uncertainties of the instruments' numbers: the coil's parameters and the calculated currents
// from the instruments' accuracy classes, the measured values read from their texts, and the
// checks of a row (measured against calculated, the measured power factor, Kirchhoff's first
// law on the measured currents). Every derived uncertainty is propagated from the readings
// themselves, with each reading's partial derivative (U~, I~, f, U=, I= of the coil test; U, C
// and f of the experiment), never from the uncertainties of intermediate results, which would
// count one reading twice. The limiting sum Σ |∂y/∂xᵢ|·Δxᵢ by default, the root of the sum of
// squares when the instruments say so (lab/measurement/sensitivities.h); their texts are in
// lab/measurement/uncertainty_texts.h. No Qt.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lab/measurement/instruments.h"
#include "lab/measurement/sensitivities.h"
#include "lab/records.h"

// A value and its absolute uncertainty.
struct Uncertain {
    double value = 0;
    // None when a range the value depends on is missing (see `missing`).
    std::optional<double> delta;
    // The meters without a range that the value depends on, in the order of the table
    // "Прилади"; a reading whose partial derivative is zero needs no range (Zк does not depend
    // on the direct-current meters).
    std::vector<MeterRole> missing;
    // How the value is written without an uncertainty: its caption's rounding, as
    // RoundedNumberText takes it.
    int precision = 4;
};

// ---- The coil test ----

struct CoilUncertainties {
    // In the coil captions' order: Zк, Rк, Xк, Yк, gк, bк, Lк, cos φк, Cрез (Cрез in мкФ, as its
    // caption); the values are the coil test's own.
    std::array<Uncertain, kCoilQuantityCount> parameters;
    // C₀ = bк / ω in мкФ (the journal's resonance capacitance), written with kResonancePrecision
    // significant digits without an uncertainty, as the chart's label writes it.
    Uncertain C0;
    // The coil test's meters without a range (the deltas that depend on one are none).
    std::vector<MeterRole> missing;
};

// None when the readings cannot be read as numbers (they always can for a coil test in the
// journal), when the coil has no C₀ (no positive bк or f), or when a partial derivative is not
// finite in double (readings beyond about 10¹⁵⁰, which the coil test's extended precision
// still takes).
std::optional<CoilUncertainties> CoilTestUncertainties(const CoilTestRecord &coil,
                                                       const Instruments &instruments);

// What can be wrong with a measured value as typed.
enum class MeasuredProblem { None, NotMeasured, NotNumber, Negative, Zero, AboveRange };

struct MeasuredReading {
    std::optional<double> value;  // none unless problem is None
    std::optional<double> delta;  // the meter's Δ; none without its range (or without a value)
    MeasuredProblem problem = MeasuredProblem::NotMeasured;
    // The Ukrainian tooltip of the cell, e.g. "понад межу приладу (2,5 А)"; empty for None and
    // NotMeasured.
    std::string problemText;
};

// Reads a measured value as typed: blank is not measured; the point and the comma are both
// taken as the decimal separator (so is the current one); an exponent is taken as the program
// takes one anywhere. Refused: a text that is no number, a negative value, a value above its
// meter's range (when the range is set), and zero where the value divides: I (cos φ = P / (U·I))
// and P (a wattmeter showing nothing gives no power factor: its relative uncertainty is
// infinite). A zero Iк or Iс is taken: nothing divides by it.
MeasuredReading ReadMeasured(const std::string &text, MeasuredQuantity quantity,
                             const Instruments &instruments);

// Why a typed value is refused, in the few words a table's cell has room for: the reason without
// the explanation that follows it in brackets or after a semicolon ("не число: «б» — не цифра"
// of the tooltip's whole sentence).
std::string BriefProblemText(const std::string &problemText);

struct CurrentCheck {
    // The experiment's value as its caption shows it, and its uncertainty propagated from the
    // coil test's readings, U's voltmeter, C's tolerance and Δf.
    double calculated = 0;
    std::optional<double> calculatedDelta;
    std::vector<MeterRole> calculatedMissing;  // the ranges calculatedDelta lacks
    MeasuredReading measured;
    std::optional<double> deviationPercent;  // (measured − calculated) / calculated · 100
    // |measured − calculated| > Δmeasured + Δcalculated (the plain sum under either way of
    // summing, as the check is stated); false while either uncertainty is unknown.
    bool beyond = false;
};

struct KirchhoffCheck {
    // √((Iк·cos φк)² + (Iк·sin φк − Iс)²) from the measured Iк, Iс and the coil's φк; its
    // uncertainty from ΔIк, ΔIс and the coil test's readings (through φк).
    Uncertain phasorSum;
    Uncertain measuredI;
    double arithmeticSum = 0;  // Iк + Iс
    // |phasorSum − measuredI| ≤ ΔphasorSum + ΔmeasuredI; false while an uncertainty is unknown
    // (decided tells the two apart).
    bool holds = false;
    bool decided = false;
};

struct RowCheck {
    std::array<CurrentCheck, 3> currents;  // I, Iк, Iс
    MeasuredReading power;
    // The measured P / (U·I) and its uncertainty (from ΔP, ΔU, ΔI); none without P and I. It may
    // come out a little above 1 from the readings' errors and is kept so.
    std::optional<Uncertain> cosPhi;
    // The measured φ in degrees: arccos of cosPhi (taken as 1 above 1), positive where the
    // circuit is inductive (Iк·sin φк > Iс on the measured currents, or bк > bc where Iк or Iс
    // is not measured), as the experiment's φ.
    std::optional<double> phiDegrees;
    // Its uncertainty in degrees: the larger distance from φ to the angles of cos φ ± Δcos φ
    // (taken within −1…1), the limiting interval of φ made symmetric. It stays finite at
    // cos φ = 1, where Δcos φ / sin φ would not. None with cosPhi's delta none.
    std::optional<double> phiDelta;
    // The measured cos φ lies beyond 1 (or −1) by more than its uncertainty: P and U·I contradict
    // each other, and φ is left undetermined (none) rather than given as 0 ± 0.
    bool cosPhiBeyondOne = false;
    // The capacitance's uncertainty C·tolerance / 100 in мкФ, for the charts' horizontal error
    // bars; 0 without a tolerance (or with a C that cannot be read).
    double capacitanceDelta = 0;
    std::optional<KirchhoffCheck> kirchhoff;  // with I, Iк and Iс measured
    bool anyBeyond = false;                   // a current's mark
    bool anyProblem = false;                  // a measured text refused
};

// The row's U, C and f as typed in `experiment` (the coil test's f where the record has none),
// its coil test, the measured values. Texts that cannot be read (never in a journal) leave the
// calculated uncertainties none.
RowCheck CheckRow(const CoilTestRecord &coil, const ExperimentRecord &experiment,
                  const MeasuredValues &measured, const Instruments &instruments);
