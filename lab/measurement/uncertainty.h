#pragma once
// The uncertainties of the instruments' numbers: the coil's parameters and the calculated currents
// from the instruments' accuracy classes, the measured values read from their texts, and the
// checks of a row (measured against calculated, the measured power factor, Kirchhoff's first
// law on the measured currents). Every derived uncertainty is propagated from the readings
// themselves, with each reading's partial derivative (U~, I~, f, U=, I= of the coil test; U, C
// and f of the experiment), never from the uncertainties of intermediate results, which would
// count one reading twice. The limiting sum Σ |∂y/∂xᵢ|·Δxᵢ by default, the root of the sum of
// squares when the instruments say so. Every Ukrainian text of the uncertainties is here, so the
// journal, the protocol and the CSV write the same words. No Qt.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lab/measurement/instruments.h"
#include "lab/protocol/protocol_formulas.h"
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

// ---- The partial derivatives, from which every uncertainty below is summed ----

// The numbers a derived value may depend on: the coil test's five readings, the experiment's
// U, C (мкФ) and f, and the four measured values.
enum class Input {
    CoilAcVoltage,     // U~
    CoilAcCurrent,     // I~
    CoilFrequency,     // f of the coil test
    CoilDcVoltage,     // U=
    CoilDcCurrent,     // I=
    Voltage,           // U
    Capacitance,       // C, мкФ
    Frequency,         // f of the experiment
    Current,           // measured I
    CoilCurrent,       // measured Iк
    CapacitorCurrent,  // measured Iс
    Power,             // measured P
};
inline constexpr int kInputCount = 12;
static_assert(static_cast<int>(Input::Power) + 1 == kInputCount);
using InputValues = std::array<double, kInputCount>;
using Gradient = std::array<double, kInputCount>;  // ∂y/∂xᵢ in the order of Input
// Each input's absolute uncertainty; none for a meter without a range. Δf for both
// frequencies, C·tolerance / 100 for C.
using InputDeltas = std::array<std::optional<double>, kInputCount>;

// The values whose uncertainties the instruments show.
// clang-format off
enum class DerivedQuantity {
    Zk, Rk, Xk, Yk, gk, bk, Lk, cosPhik, Cres, C0,  // of the coil test (Cres, C0 in мкФ)
    I, Ik, Ic,                                       // the calculated currents
    MeasuredCosPhi,                                  // P / (U·I) of the measured values
    PhasorSum,  // √((Iк·cos φк)² + (Iк·sin φк − Iс)²) of the measured Iк, Iс
};
// clang-format on
inline constexpr int kDerivedCount = 15;
static_assert(static_cast<int>(DerivedQuantity::PhasorSum) + 1 == kDerivedCount);

// A value worked out in plain double from the inputs by its closed formula (the program's
// formulas with Rк² + Xк² = Zк² and bc = ω·C·10⁻⁶, the lab's π) and its analytic partial
// derivatives. The inputs are taken as magnitudes (positive), as meters read them.
struct Sensitivity {
    double value = 0;
    Gradient partials{};
};
Sensitivity Differentiate(DerivedQuantity quantity, const InputValues &inputs);

// The uncertainty Σ |∂y/∂xᵢ|·Δxᵢ (or √Σ(∂y/∂xᵢ·Δxᵢ)²) over the inputs with a non-zero partial;
// none with the meters that lack a range (in the order of the table "Прилади"), or where the sum
// is not finite.
struct CombinedDelta {
    std::optional<double> delta;
    std::vector<MeterRole> missing;
};
CombinedDelta Combine(const Gradient &partials, const InputDeltas &deltas, UncertaintySum sum);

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

// The rounding of a value and its uncertainty, for table cells: {"50,0", "1,8"}. The
// uncertainty gets two significant digits when, rounded to two, it begins with 1 or 2, and one
// otherwise (0,0996 → "0,10"; 0,349 → "0,3"); the value is rounded at the same decimal place.
// Both round half away from zero after a first rounding to 15 significant digits, so that a
// decimal half such as 0,0125 worked out as 0,012499999999999999 still rounds up as it does by
// hand. Fixed notation, never an exponent; no "-0". An uncertainty that is not positive and
// finite gives the value as FullNumberText writes it and an empty uncertainty.
struct RoundedUncertain {
    std::string value, delta;
};
RoundedUncertain RoundUncertain(double value, double delta, char32_t separator);

// The relative uncertainty |delta / value| · 100 in per cent with two significant digits
// (no fewer integer digits: "350"), "3,5"; empty for a zero value or a delta that is not finite.
std::string RelativePercentText(double value, double delta, char32_t separator);

// "Zк = (50,0 ± 1,8) Ом, δ = 3,5 %": the value and its uncertainty as RoundUncertain rounds
// them, δ the relative uncertainty in per cent with two significant digits (left out for a
// zero value). Without a unit the parentheses are left out: "cos φк = 0,200 ± 0,013, δ = 6,5 %".
// Without a delta the value as its caption writes it (value.precision) and, where the
// uncertainty would stand, which ranges are missing: "Zк = 50 Ом (похибку не визначено: не
// задано межу вимірювання приладу «Вольтметр змінного струму (котушка)»)". `separator` is the
// journal's decimal separator (U',' or U'.').
std::string UncertainText(const std::string &name, const Uncertain &value, const std::string &unit,
                          const std::vector<MeterRole> &missing, char32_t separator);

// "не задано межу вимірювання приладу «Амперметр I»", "не задано межі вимірювання приладів
// «…», «…»": why an uncertainty is not known; empty for no missing meter.
std::string MissingRangesText(const std::vector<MeterRole> &missing);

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

// The mark of a current whose deviation exceeds the uncertainties.
inline constexpr const char *kBeyondMark = "розбіжність більша за похибку";

// "Перший закон Кірхгофа: векторна сума √((Iк·cos φк)² + (Iк·sin φк − Iс)²) = (1,20 ± 0,05) А,
// виміряний струм I = (1,18 ± 0,04) А — виконується в межах похибки. Арифметична сума
// Iк + Iс = 2,35 А: струми віток додаються як вектори, а не як числа."
std::string KirchhoffText(const KirchhoffCheck &check, char32_t separator);

// The deviation (measured − calculated) / calculated in per cent with two significant digits
// (no fewer integer digits), its sign as the program writes a negative number: "2,5", "-21",
// "0"; empty for none.
std::string DeviationText(std::optional<double> percent, char32_t separator);

// The names of the two ways of summing, for the table "Прилади" and the protocol:
// "граничні", "середньоквадратичні".
const char *UncertaintySumName(UncertaintySum sum);

// The table of measured against calculated currents, shared by the window, the protocol and
// the CSV: its headings, and a row's cells for the current at position `current` (0 I, 1 Iк,
// 2 Iс): the name with its unit, the measured value ± Δ ("0,81 ± 0,01"; the text as typed
// where it is refused, empty where not measured; the value alone without a range), the
// calculated value ± Δ, the deviation in per cent and a note: kBeyondMark, or why a typed
// value is refused (its problemText), or nothing.
std::vector<std::string> ComparisonHeadings();
std::vector<std::string> ComparisonCells(const RowCheck &row, int current,
                                         const MeasuredValues &typed, char32_t separator);

// The protocol's section "Оцінка похибок": the formulas the code computes, in the lab's
// notation: the meters' Δ, the relative uncertainties of the coil's parameters and C₀, of the
// calculated currents, the deviation, the measured cos φ and the Kirchhoff check.
std::vector<FormulaGroup> UncertaintyFormulas();
