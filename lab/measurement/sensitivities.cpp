#include "lab/measurement/sensitivities.h"

#include <cmath>

#include "lab/constants.h"

namespace {

// ---- The partial derivatives -------------------------------------------------------------

constexpr double kMicro = 1e-6;  // microfarads to farads
constexpr double kMega = 1e6;    // farads to microfarads

double Omega(double f)
{
    return static_cast<double>(kAngularFactor) * f;
}

// The coil's Zк, Rк and Xк with their partials, the steps every coil formula starts from.
struct CoilBase {
    double Z, R, X;
    Gradient dZ{}, dR{}, dX{};
};

Gradient operator+(Gradient a, const Gradient &b)
{
    for (int i = 0; i < kInputCount; ++i)
        a[i] += b[i];
    return a;
}
Gradient operator*(double k, Gradient a)
{
    for (double &x : a)
        x *= k;
    return a;
}
Gradient Unit(Input input)
{
    Gradient g{};
    g[static_cast<int>(input)] = 1;
    return g;
}
double At(const InputValues &x, Input input)
{
    return x[static_cast<int>(input)];
}

CoilBase Base(const InputValues &x)
{
    const double Uac = At(x, Input::CoilAcVoltage), Iac = At(x, Input::CoilAcCurrent);
    const double Udc = At(x, Input::CoilDcVoltage), Idc = At(x, Input::CoilDcCurrent);
    CoilBase b;
    b.Z = Uac / Iac;
    b.R = Udc / Idc;
    b.X = std::sqrt(b.Z * b.Z - b.R * b.R);
    b.dZ = (1 / Iac) * Unit(Input::CoilAcVoltage) + (-b.Z / Iac) * Unit(Input::CoilAcCurrent);
    b.dR = (1 / Idc) * Unit(Input::CoilDcVoltage) + (-b.R / Idc) * Unit(Input::CoilDcCurrent);
    b.dX = (b.Z / b.X) * b.dZ + (-b.R / b.X) * b.dR;
    return b;
}

// gк = Rк / Zк² and bк = Xк / Zк² (Rк² + Xк² = Zк²).
Sensitivity Conductance(const CoilBase &b)
{
    return {b.R / (b.Z * b.Z), (1 / (b.Z * b.Z)) * b.dR + (-2 * b.R / (b.Z * b.Z * b.Z)) * b.dZ};
}
Sensitivity Susceptance(const CoilBase &b)
{
    const double Z3 = b.Z * b.Z * b.Z;
    return {b.X / (b.Z * b.Z),
            ((2 * b.R * b.R - b.Z * b.Z) / (b.X * Z3)) * b.dZ + (-b.R / (b.X * b.Z * b.Z)) * b.dR};
}

// sin φк = Xк / Zк.
Sensitivity CoilSine(const CoilBase &b)
{
    return {b.X / b.Z, (b.R * b.R / (b.X * b.Z * b.Z)) * b.dZ + (-b.R / (b.X * b.Z)) * b.dR};
}

}  // namespace

// ---- The derived quantities --------------------------------------------------------------

Sensitivity Differentiate(DerivedQuantity quantity, const InputValues &x)
{
    const CoilBase b = Base(x);
    const double fCoil = At(x, Input::CoilFrequency), omegaCoil = Omega(fCoil);
    const Gradient dfCoil = Unit(Input::CoilFrequency);
    const double U = At(x, Input::Voltage), C = At(x, Input::Capacitance);
    const double f = At(x, Input::Frequency);
    const Gradient dU = Unit(Input::Voltage);
    // bc = ω·C·10⁻⁶: the reciprocal of the reciprocal, as the circuit forms it.
    const double bc = Omega(f) * C * kMicro;
    const Gradient dbc = (bc / C) * Unit(Input::Capacitance) + (bc / f) * Unit(Input::Frequency);

    switch (quantity) {
    case DerivedQuantity::Zk: return {b.Z, b.dZ};
    case DerivedQuantity::Rk: return {b.R, b.dR};
    case DerivedQuantity::Xk: return {b.X, b.dX};
    case DerivedQuantity::Yk:
        // √(gк² + bк²) = 1 / Zк.
        return {1 / b.Z, (-1 / (b.Z * b.Z)) * b.dZ};
    case DerivedQuantity::gk: return Conductance(b);
    case DerivedQuantity::bk: return Susceptance(b);
    case DerivedQuantity::Lk: {
        const double L = b.X / omegaCoil;
        return {L, (1 / omegaCoil) * b.dX + (-L / fCoil) * dfCoil};
    }
    case DerivedQuantity::cosPhik:
        // gк / Yк = Rк / Zк.
        return {b.R / b.Z, (1 / b.Z) * b.dR + (-b.R / (b.Z * b.Z)) * b.dZ};
    case DerivedQuantity::Cres: {
        // 1 / (ω²·Lк) = 1 / (ω·Xк).
        const double Cres = kMega / (omegaCoil * b.X);
        return {Cres, (-Cres / b.X) * b.dX + (-Cres / fCoil) * dfCoil};
    }
    case DerivedQuantity::C0: {
        const Sensitivity bk = Susceptance(b);
        const double C0 = bk.value / omegaCoil * kMega;
        return {C0, (kMega / omegaCoil) * bk.partials + (-C0 / fCoil) * dfCoil};
    }
    case DerivedQuantity::I: {
        const Sensitivity g = Conductance(b), bk = Susceptance(b);
        const double detuning = bk.value - bc;
        const double Y = std::sqrt(g.value * g.value + detuning * detuning);
        return {U * Y,
                Y * dU + (U / Y) * (g.value * g.partials + detuning * (bk.partials + (-1) * dbc))};
    }
    case DerivedQuantity::Ik:
        // U·Yк = U / Zк.
        return {U / b.Z, (1 / b.Z) * dU + (-U / (b.Z * b.Z)) * b.dZ};
    case DerivedQuantity::Ic: return {U * bc, bc * dU + U * dbc};
    case DerivedQuantity::MeasuredCosPhi: {
        const double P = At(x, Input::Power), I = At(x, Input::Current);
        const double cosPhi = P / (U * I);
        return {cosPhi, (1 / (U * I)) * Unit(Input::Power) + (-cosPhi / U) * dU +
                            (-cosPhi / I) * Unit(Input::Current)};
    }
    case DerivedQuantity::PhasorSum: {
        // |Iк·(cos φк − j·sin φк) + j·Iс|² = Iк² − 2·Iк·Iс·sin φк + Iс², since cos² + sin² = 1.
        const double Ik = At(x, Input::CoilCurrent), Ic = At(x, Input::CapacitorCurrent);
        const double cosPhik = b.R / b.Z;
        const Sensitivity sine = CoilSine(b);
        const double active = Ik * cosPhik, reactive = Ik * sine.value - Ic;
        const double S = std::hypot(active, reactive);
        return {S, ((Ik - Ic * sine.value) / S) * Unit(Input::CoilCurrent) +
                       ((Ic - Ik * sine.value) / S) * Unit(Input::CapacitorCurrent) +
                       (-Ik * Ic / S) * sine.partials};
    }
    }
    return {};
}

std::optional<MeterRole> MeterOfInput(Input input)
{
    switch (input) {
    case Input::CoilAcVoltage: return MeterRole::CoilAcVoltage;
    case Input::CoilAcCurrent: return MeterRole::CoilAcCurrent;
    case Input::CoilDcVoltage: return MeterRole::CoilDcVoltage;
    case Input::CoilDcCurrent: return MeterRole::CoilDcCurrent;
    case Input::Voltage: return MeterRole::Voltage;
    case Input::Current: return MeterRole::Current;
    case Input::CoilCurrent: return MeterRole::CoilCurrent;
    case Input::CapacitorCurrent: return MeterRole::CapacitorCurrent;
    case Input::Power: return MeterRole::Power;
    case Input::CoilFrequency:
    case Input::Capacitance:
    case Input::Frequency: break;
    }
    return std::nullopt;
}

CombinedDelta Combine(const Gradient &partials, const InputDeltas &deltas, UncertaintySum sum)
{
    CombinedDelta out;
    double total = 0;
    for (int i = 0; i < kInputCount; ++i) {
        if (partials[i] == 0)
            continue;
        if (!deltas[i]) {
            if (const auto role = MeterOfInput(static_cast<Input>(i)))
                out.missing.push_back(*role);
            continue;
        }
        if (*deltas[i] == 0)
            continue;
        const double term = std::fabs(partials[i]) * *deltas[i];
        total += sum == UncertaintySum::Limiting ? term : term * term;
    }
    if (!out.missing.empty())
        return out;
    const double delta = sum == UncertaintySum::Limiting ? total : std::sqrt(total);
    if (std::isfinite(delta))
        out.delta = delta;
    return out;
}
