#pragma once
// The partial derivatives from which every uncertainty of the instruments' numbers is summed:
// each derived value worked out from the readings themselves by its closed formula, and how the
// readings' uncertainties combine. No Qt.

#include <array>
#include <optional>
#include <vector>

#include "lab/measurement/instruments.h"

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

// Whose Δ each input takes; none for the inputs that come with one of their own (f, C).
std::optional<MeterRole> MeterOfInput(Input input);

// The uncertainty Σ |∂y/∂xᵢ|·Δxᵢ (or √Σ(∂y/∂xᵢ·Δxᵢ)²) over the inputs with a non-zero partial;
// none with the meters that lack a range (in the order of the table "Прилади"), or where the sum
// is not finite.
struct CombinedDelta {
    std::optional<double> delta;
    std::vector<MeterRole> missing;
};
CombinedDelta Combine(const Gradient &partials, const InputDeltas &deltas, UncertaintySum sum);
