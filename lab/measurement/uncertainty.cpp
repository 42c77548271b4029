#include "lab/measurement/uncertainty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/failure.h"
#include "core/number_text.h"
#include "lab/constants.h"
#include "core/typed_number.h"
#include "lab/coil/coil_quantities.h"
#include "lab/resonance/resonance_capacitance.h"
#include "lab/resonance/quantities.h"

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

// ---- Numbers and their texts -------------------------------------------------------------

bool Blank(const std::string &text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

// |x| to 15 significant digits: |x| = 0.d₁d₂…d₁₅ × 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};
Decimal FifteenDigits(double x)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(x));
    return {std::string(1, buffer[0]) + std::string(buffer + 2, 14), std::atoi(buffer + 17) + 1};
}

// |x| in units of 10^place, rounded half away from zero on its 15 significant digits: the
// digits of that whole number ("0" for nothing).
std::string RoundAtPlace(double x, int place)
{
    if (x == 0)
        return "0";
    const Decimal d = FifteenDigits(x);
    const long long kept = static_cast<long long>(d.exponent) - place;
    if (kept < 0)
        return "0";
    if (kept >= static_cast<long long>(d.digits.size()))
        return d.digits + std::string(kept - d.digits.size(), '0');
    std::string out = d.digits.substr(0, kept);
    if (d.digits[kept] >= '5') {
        long long k = kept - 1;
        while (k >= 0 && out[k] == '9')
            out[k--] = '0';
        if (k < 0)
            out.insert(out.begin(), '1');
        else
            ++out[k];
    }
    const auto first = out.find_first_not_of('0');
    return first == std::string::npos ? "0" : out.substr(first);
}

// The place of the first significant digit of |x| (x finite, not zero).
int LeadingPlace(double x)
{
    return FifteenDigits(x).exponent - 1;
}

// A whole number of units of 10^place, written with `separator`; a minus only before a number
// that is not zero.
std::string Placed(std::string digits, int place, bool negative, char32_t separator)
{
    std::string out = negative && digits != "0" ? "-" : "";
    if (place >= 0) {
        if (digits != "0")
            digits += std::string(place, '0');
        return out + digits;
    }
    const std::size_t decimals = static_cast<std::size_t>(-place);
    if (digits.size() <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    return out + digits.substr(0, digits.size() - decimals) + SeparatorText(separator) +
           digits.substr(digits.size() - decimals);
}

// A text of RoundedNumberText (the current separator) with `separator`.
std::string Rounded(double value, int precision, char32_t separator)
{
    return WithSeparator(RoundedNumberText(value, precision), DecimalSeparator(), separator);
}

std::string WithUnit(const std::string &number, const std::string &unit)
{
    return unit.empty() ? number : number + " " + unit;
}

// "(50,0 ± 1,8) Ом", "0,200 ± 0,013" without a unit; a zero uncertainty gives the value as its
// caption writes it.
std::string ValueWithDelta(const Uncertain &value, double delta, const std::string &unit,
                           char32_t separator)
{
    const RoundedUncertain rounded = RoundUncertain(value.value, delta, separator);
    const std::string body = rounded.delta.empty()
                                 ? Rounded(value.value, value.precision, separator) + " ± 0"
                                 : rounded.value + " ± " + rounded.delta;
    return unit.empty() ? body : "(" + body + ") " + unit;
}

std::string NotDetermined(const std::vector<MeterRole> &missing)
{
    const std::string why = MissingRangesText(missing);
    return why.empty() ? "похибку не визначено" : "похибку не визначено: " + why;
}

// ---- The readings of a record and the instruments' uncertainties ------------------------

// Whose Δ each input takes; none for the inputs that come with one of their own (f, C).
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

InputDeltas DeltasOf(const InputValues &x, const Instruments &instruments)
{
    InputDeltas deltas{};
    for (int i = 0; i < kInputCount; ++i) {
        const Input input = static_cast<Input>(i);
        if (const auto role = MeterOfInput(input))
            deltas[i] = MeterDelta(instruments.meter(*role));
    }
    deltas[static_cast<int>(Input::CoilFrequency)] = instruments.frequencyDelta;
    deltas[static_cast<int>(Input::Frequency)] = instruments.frequencyDelta;
    deltas[static_cast<int>(Input::Capacitance)] =
        std::fabs(At(x, Input::Capacitance)) * instruments.capacitorTolerance / 100;
    return deltas;
}

// The coil test's five readings, as magnitudes (a meter reads no sign, and every parameter but
// Zк and Rк themselves depends on the readings' magnitudes alone); none where one is no number.
std::optional<InputValues> CoilInputs(const CoilTestRecord &coil)
{
    constexpr Input order[] = {Input::CoilAcVoltage, Input::CoilAcCurrent, Input::CoilFrequency,
                               Input::CoilDcVoltage, Input::CoilDcCurrent};
    InputValues x{};
    for (int i = 0; i < 5; ++i) {
        const std::optional<double> value = ReadTypedNumber(coil.readings[i]);
        if (!value)
            return std::nullopt;
        x[static_cast<int>(order[i])] = std::fabs(*value);
    }
    return x;
}

// A value of the program with the uncertainty of a sensitivity, or none where a partial is not
// finite.
std::optional<Uncertain> WithUncertainty(double value, const Sensitivity &s,
                                         const InputDeltas &deltas, UncertaintySum sum,
                                         int precision)
{
    Uncertain u;
    u.value = value;
    u.precision = precision;
    if (!std::isfinite(s.value))
        return std::nullopt;
    for (double p : s.partials)
        if (!std::isfinite(p))
            return std::nullopt;
    const CombinedDelta combined = Combine(s.partials, deltas, sum);
    u.delta = combined.delta;
    u.missing = combined.missing;
    return u;
}

// The measured reading's value as an uncertain value.
Uncertain Measured(const MeasuredReading &reading)
{
    Uncertain u;
    u.value = reading.value.value_or(0);
    u.delta = reading.delta;
    return u;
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

// ---- The coil test -----------------------------------------------------------------------

std::optional<CoilUncertainties> CoilTestUncertainties(const CoilTestRecord &coil,
                                                       const Instruments &instruments)
{
    const std::optional<InputValues> x = CoilInputs(coil);
    const std::optional<double> c0 = ResonanceMicrofarads(coil);
    if (!x || !c0)
        return std::nullopt;
    const InputDeltas deltas = DeltasOf(*x, instruments);

    // In the captions' order, each with its caption's value and rounding.
    constexpr DerivedQuantity order[kCoilQuantityCount] = {
        DerivedQuantity::Zk, DerivedQuantity::Rk,      DerivedQuantity::Xk,
        DerivedQuantity::Yk, DerivedQuantity::gk,      DerivedQuantity::bk,
        DerivedQuantity::Lk, DerivedQuantity::cosPhik, DerivedQuantity::Cres};
    CoilUncertainties out;
    for (int i = 0; i < kCoilQuantityCount; ++i) {
        const CoilQuantity &q = kCoilQuantities[i];
        const std::optional<Uncertain> u =
            WithUncertainty(coil.parameters.*q.member, Differentiate(order[i], *x), deltas,
                            instruments.sum, q.precision);
        if (!u)
            return std::nullopt;
        out.parameters[i] = *u;
    }
    const std::optional<Uncertain> C0 = WithUncertainty(
        *c0, Differentiate(DerivedQuantity::C0, *x), deltas, instruments.sum, kResonancePrecision);
    if (!C0)
        return std::nullopt;
    out.C0 = *C0;

    for (int i = 0; i <= static_cast<int>(MeterRole::CoilDcCurrent); ++i) {
        const MeterRole role = static_cast<MeterRole>(i);
        if (!instruments.meter(role).range)
            out.missing.push_back(role);
    }
    return out;
}

// ---- Rounding and texts ------------------------------------------------------------------

RoundedUncertain RoundUncertain(double value, double delta, char32_t separator)
{
    if (!std::isfinite(value) || !std::isfinite(delta) || !(delta > 0))
        return {WithSeparator(FullNumberText(value), DecimalSeparator(), separator), ""};
    const int lead = LeadingPlace(delta);
    int place = lead - 1;
    std::string digits = RoundAtPlace(delta, place);
    if (digits.size() > 2) {
        // 0,0996 → 0,100: two significant digits of that are "10", one place up.
        place = lead;
        digits = "10";
    } else if (digits[0] != '1' && digits[0] != '2') {
        place = lead;
        digits = RoundAtPlace(delta, place);
    }
    return {Placed(RoundAtPlace(value, place), place, value < 0, separator),
            Placed(digits, place, false, separator)};
}

// |x| with two significant digits and no fewer integer digits: "3,5", "350", "0,012".
std::string TwoSignificant(double x, bool negative, char32_t separator)
{
    if (x == 0)
        return "0";
    const int lead = LeadingPlace(x);
    int place = std::min(lead - 1, 0);
    std::string digits = RoundAtPlace(x, place);
    if (place < 0 && static_cast<int>(digits.size()) > lead - place + 1)
        digits = RoundAtPlace(x, ++place);  // 9,96 → 10, not 10,0
    return Placed(digits, place, negative, separator);
}

std::string RelativePercentText(double value, double delta, char32_t separator)
{
    if (value == 0 || !std::isfinite(value) || !std::isfinite(delta))
        return {};
    const double percent = std::fabs(delta / value) * 100;
    if (!std::isfinite(percent))
        return {};
    return TwoSignificant(percent, false, separator);
}

std::string DeviationText(std::optional<double> percent, char32_t separator)
{
    if (!percent || !std::isfinite(*percent))
        return {};
    return TwoSignificant(*percent, *percent < 0, separator);
}

const char *UncertaintySumName(UncertaintySum sum)
{
    return sum == UncertaintySum::Limiting ? "граничні" : "середньоквадратичні";
}

std::string MissingRangesText(const std::vector<MeterRole> &missing)
{
    if (missing.empty())
        return {};
    std::string names;
    for (const MeterRole role : missing)
        names += std::string(names.empty() ? "" : ", ") + "«" + MeterName(role) + "»";
    return missing.size() == 1 ? "не задано межу вимірювання приладу " + names
                               : "не задано межі вимірювання приладів " + names;
}

std::string UncertainText(const std::string &name, const Uncertain &value, const std::string &unit,
                          const std::vector<MeterRole> &missing, char32_t separator)
{
    if (!value.delta)
        return name + " = " + WithUnit(Rounded(value.value, value.precision, separator), unit) +
               " (" + NotDetermined(missing) + ")";
    std::string text = name + " = " + ValueWithDelta(value, *value.delta, unit, separator);
    const std::string relative = RelativePercentText(value.value, *value.delta, separator);
    if (!relative.empty())
        text += ", δ = " + relative + " %";
    return text;
}

// ---- Measured values ---------------------------------------------------------------------

MeasuredReading ReadMeasured(const std::string &text, MeasuredQuantity quantity,
                             const Instruments &instruments)
{
    MeasuredReading reading;
    if (Blank(text))
        return reading;
    const std::optional<double> value = ReadTypedNumber(text);
    const Meter &meter = instruments.meter(MeterOf(quantity));
    if (!value) {
        reading.problem = MeasuredProblem::NotNumber;
        reading.problemText = "не число";
    } else if (*value < 0) {
        reading.problem = MeasuredProblem::Negative;
        reading.problemText = "від’ємне значення: прилад показує величину без знака";
    } else if (*value == 0 && quantity == MeasuredQuantity::I) {
        reading.problem = MeasuredProblem::Zero;
        reading.problemText = "нуль: на струм I ділиться cos φ = P / (U·I)";
    } else if (*value == 0 && quantity == MeasuredQuantity::P) {
        reading.problem = MeasuredProblem::Zero;
        reading.problemText = "нуль: за нульовою потужністю cos φ не визначити";
    } else if (meter.range && *value > *meter.range) {
        reading.problem = MeasuredProblem::AboveRange;
        reading.problemText =
            "понад межу приладу (" +
            NumberWithUnit(FullNumberText(*meter.range), MeterUnit(MeterOf(quantity))) + ")";
    } else {
        reading.problem = MeasuredProblem::None;
        reading.value = *value + 0.0;  // no -0
        reading.delta = MeterDelta(meter);
    }
    return reading;
}

// ---- A row's checks ----------------------------------------------------------------------

RowCheck CheckRow(const CoilTestRecord &coil, const ExperimentRecord &experiment,
                  const MeasuredValues &measured, const Instruments &instruments)
{
    RowCheck row;
    std::array<MeasuredReading, kMeasuredCount> readings;
    for (int i = 0; i < kMeasuredCount; ++i) {
        const MeasuredQuantity quantity = static_cast<MeasuredQuantity>(i);
        readings[i] = ReadMeasured(MeasuredText(measured, quantity), quantity, instruments);
        if (readings[i].problem != MeasuredProblem::None &&
            readings[i].problem != MeasuredProblem::NotMeasured)
            row.anyProblem = true;
    }
    const MeasuredReading &I = readings[static_cast<int>(MeasuredQuantity::I)];
    const MeasuredReading &Ik = readings[static_cast<int>(MeasuredQuantity::Ik)];
    const MeasuredReading &Ic = readings[static_cast<int>(MeasuredQuantity::Ic)];
    row.power = readings[static_cast<int>(MeasuredQuantity::P)];

    // The inputs: the coil's readings, the row's U, C and f, the measured values.
    std::optional<InputValues> x = CoilInputs(coil);
    const std::optional<double> U = ReadTypedNumber(experiment.U);
    const std::optional<double> C = ReadTypedNumber(experiment.C);
    const std::optional<double> f =
        ReadTypedNumber(experiment.f.empty() ? coil.readings[2] : experiment.f);
    if (x && U && C && f) {
        (*x)[static_cast<int>(Input::Voltage)] = std::fabs(*U);
        (*x)[static_cast<int>(Input::Capacitance)] = std::fabs(*C);
        (*x)[static_cast<int>(Input::Frequency)] = std::fabs(*f);
    } else {
        x.reset();
    }
    for (int i = 0; i < kMeasuredCount; ++i) {
        constexpr Input inputs[] = {Input::Current, Input::CoilCurrent, Input::CapacitorCurrent,
                                    Input::Power};
        if (x)
            (*x)[static_cast<int>(inputs[i])] = readings[i].value.value_or(0);
    }
    const InputDeltas deltas = x ? DeltasOf(*x, instruments) : InputDeltas{};
    if (x)
        row.capacitanceDelta = *deltas[static_cast<int>(Input::Capacitance)];

    // The three currents, measured against calculated.
    constexpr int positions[] = {qI, qIk, qIc};
    constexpr DerivedQuantity derived[] = {DerivedQuantity::I, DerivedQuantity::Ik,
                                           DerivedQuantity::Ic};
    const MeasuredReading *measuredCurrents[] = {&I, &Ik, &Ic};
    for (int i = 0; i < 3; ++i) {
        CurrentCheck &check = row.currents[i];
        check.calculated = experiment.values[positions[i]];
        if (x) {
            if (const auto u = WithUncertainty(check.calculated, Differentiate(derived[i], *x),
                                               deltas, instruments.sum, 4)) {
                check.calculatedDelta = u->delta;
                check.calculatedMissing = u->missing;
            }
        }
        check.measured = *measuredCurrents[i];
        if (!check.measured.value)
            continue;
        const double difference = *check.measured.value - check.calculated;
        if (check.calculated != 0)
            check.deviationPercent = difference / check.calculated * 100;
        if (check.measured.delta && check.calculatedDelta)
            check.beyond = std::fabs(difference) > *check.measured.delta + *check.calculatedDelta;
        row.anyBeyond = row.anyBeyond || check.beyond;
    }

    // The measured power factor and φ.
    if (x && row.power.value && I.value && *U != 0) {
        const Sensitivity s = Differentiate(DerivedQuantity::MeasuredCosPhi, *x);
        if (const auto u = WithUncertainty(s.value, s, deltas, instruments.sum, 3)) {
            row.cosPhi = *u;
            bool inductive = experiment.values[qPhi] >= 0;
            if (Ik.value && Ic.value) {
                const double sinPhik = coil.parameters.bk / coil.parameters.Yk;
                inductive = *Ik.value * sinPhik >= *Ic.value;
            }
            const double degrees = static_cast<double>(kDegreesPerRadian);
            const auto angle = [](double cosine) {
                return std::acos(std::clamp(cosine, -1.0, 1.0));
            };
            const double phi = angle(s.value);
            row.phiDegrees = (inductive ? phi : -phi) * degrees;
            if (u->delta)
                row.phiDelta =
                    std::max(angle(s.value - *u->delta) - phi, phi - angle(s.value + *u->delta)) *
                    degrees;
        }
    }

    // Kirchhoff's first law on the measured currents.
    if (x && I.value && Ik.value && Ic.value) {
        KirchhoffCheck k;
        const double sinPhik = coil.parameters.bk / coil.parameters.Yk;
        const double active = *Ik.value * coil.parameters.cosPhik;
        const double reactive = *Ik.value * sinPhik - *Ic.value;
        k.phasorSum.value = std::hypot(active, reactive);
        if (const auto u =
                WithUncertainty(k.phasorSum.value, Differentiate(DerivedQuantity::PhasorSum, *x),
                                deltas, instruments.sum, 4))
            k.phasorSum = *u;
        k.measuredI = Measured(I);
        if (!I.delta)
            k.measuredI.missing = {MeterRole::Current};
        k.arithmeticSum = *Ik.value + *Ic.value;
        if (k.phasorSum.delta && k.measuredI.delta) {
            k.decided = true;
            k.holds = std::fabs(k.phasorSum.value - k.measuredI.value) <=
                      *k.phasorSum.delta + *k.measuredI.delta;
        }
        row.kirchhoff = k;
    }
    return row;
}

std::string KirchhoffText(const KirchhoffCheck &check, char32_t separator)
{
    const auto shown = [separator](const Uncertain &u) {
        return u.delta ? ValueWithDelta(u, *u.delta, "А", separator)
                       : WithUnit(Rounded(u.value, u.precision, separator), "А");
    };
    std::string text = "Перший закон Кірхгофа: векторна сума струмів віток "
                       "√((Iк·cos φк)² + (Iк·sin φк − Iс)²) = " +
                       shown(check.phasorSum) + ", виміряний струм I = " + shown(check.measuredI) +
                       " — ";
    if (check.decided) {
        text += check.holds ? "виконується в межах похибки"
                            : "не виконується в межах похибки: розбіжність більша за суму "
                              "похибок";
    } else {
        std::vector<MeterRole> missing = check.phasorSum.missing;
        for (const MeterRole role : check.measuredI.missing)
            if (std::find(missing.begin(), missing.end(), role) == missing.end())
                missing.push_back(role);
        std::sort(missing.begin(), missing.end());
        text += "чи виконується він у межах похибки, не визначити: " +
                (missing.empty() ? std::string("похибку векторної суми не визначено")
                                 : MissingRangesText(missing));
    }
    text += ". Арифметична сума Iк + Iс = " +
            WithUnit(Rounded(check.arithmeticSum, 4, separator), "А") +
            ": струми віток додаються як вектори, а не як числа.";
    return text;
}

std::vector<std::string> ComparisonHeadings()
{
    return {"Величина", "Виміряно", "Розраховано", "Відхилення δ, %", "Примітка"};
}

std::vector<std::string> ComparisonCells(const RowCheck &row, int current,
                                         const MeasuredValues &typed, char32_t separator)
{
    constexpr int positions[] = {qI, qIk, qIc};
    const CurrentCheck &check = row.currents[current];
    const MeasuredReading &measured = check.measured;
    std::string measuredText;
    if (measured.value && measured.delta) {
        const RoundedUncertain r = RoundUncertain(*measured.value, *measured.delta, separator);
        measuredText = r.delta.empty() ? r.value : r.value + " ± " + r.delta;
    } else if (measured.problem != MeasuredProblem::NotMeasured) {
        // As typed, with the journal's separator where it is a number.
        const std::string sep = SeparatorText(separator);
        for (char c : MeasuredText(typed, static_cast<MeasuredQuantity>(current)))
            measuredText += (measured.value && (c == '.' || c == ',')) ? sep : std::string(1, c);
    }
    std::string calculatedText = Rounded(check.calculated, 4, separator);
    if (check.calculatedDelta) {
        const RoundedUncertain r =
            RoundUncertain(check.calculated, *check.calculatedDelta, separator);
        if (!r.delta.empty())
            calculatedText = r.value + " ± " + r.delta;
    }
    return {QuantityHeading(kExperimentQuantities[positions[current]]), measuredText,
            calculatedText, DeviationText(check.deviationPercent, separator),
            check.beyond ? kBeyondMark : measured.problemText};
}

// ---- The formulas ------------------------------------------------------------------------

std::vector<FormulaGroup> UncertaintyFormulas()
{
    std::vector<FormulaGroup> groups;
    groups.push_back(
        {"Похибки приладів",
         "K — клас точності приладу, %; Xном — межа вимірювання (верхня межа шкали), в одиницях "
         "приладу; δC — допуск ємності батареї конденсаторів, %; частота відома з похибкою Δf. "
         "Прилад без заданої межі похибки не дає, і величини, що від нього залежать, "
         "залишаються без похибки.",
         {
             {"Δ", "Δ = K·Xном / 100", ""},
             {"ΔC", "ΔC = C·δC / 100", "мкФ"},
         }});

    // δZк takes only U~ and I~, δRк only U₌ and I₌, so every formula below is the sum of
    // |∂y/∂xᵢ|·Δxᵢ / y over the readings, each reading counted once.
    const std::string sums =
        "Відносна похибка δy = Δy / y; кожна формула — це сума |∂y/∂xᵢ|·Δxᵢ / y за "
        "показами приладів xᵢ (граничні похибки), у якій кожен показ враховано один раз: δZк "
        "залежить лише від Uк~ та Iк~, δRк — лише від Uк₌ та Iк₌. Для середньоквадратичних "
        "похибок кожну суму доданків a + b + … замінює √(a² + b² + …), і в δZк та δRк теж.";
    groups.push_back({"Відносні похибки параметрів котушки",
                      "Uк~, Iк~, Uк₌, Iк₌ — покази приладів випробування котушки, ΔUк~ … — їх "
                      "похибки, f — частота, Δf — її похибка. " +
                          sums,
                      {
                          {"δZк", "δZк = ΔUк~ / Uк~ + ΔIк~ / Iк~", ""},
                          {"δRк", "δRк = ΔUк₌ / Uк₌ + ΔIк₌ / Iк₌", ""},
                          {"δXк", "δXк = (Zк²·δZк + Rк²·δRк) / Xк²", ""},
                          {"δYк", "δYк = δZк", ""},
                          {"δgк", "δgк = 2·δZк + δRк", ""},
                          {"δbк", "δbк = (|Zк² − 2·Rк²|·δZк + Rк²·δRк) / Xк²", ""},
                          {"δLк", "δLк = δXк + Δf / f", ""},
                          {"δcos φк", "δcos φк = δZк + δRк", ""},
                          {"δCрез", "δCрез = δXк + Δf / f", ""},
                          {"δC₀", "δC₀ = δbк + Δf / f", ""},
                      }});

    groups.push_back(
        {"Похибки розрахованих струмів",
         "U, C, f — напруга, ємність і частота досліду, ΔU — похибка вольтметра U, ΔC — з "
         "допуску ємності, Δf — похибка частоти; gк, bк, bc, Y — провідності досліду. "
         "Розбіжність виміряного струму з розрахованим позначено «розбіжність більша за "
         "похибку», коли |Iвим − Iрозр| > ΔIвим + ΔIрозр.",
         {
             {"δIк", "δIк = ΔU / U + δZк", ""},
             {"δIс", "δIс = ΔU / U + ΔC / C + Δf / f", ""},
             {"δI",
              "δI = ΔU / U + (|2·gк² + (bк − bc)·bк·(Zк² − 2·Rк²) / Xк²|·δZк + "
              "|gк² − (bк − bc)·bк·Rк² / Xк²|·δRк + |bк − bc|·bc·(ΔC / C + Δf / f)) / Y²",
              ""},
             {"δ", "δ = (Iвим − Iрозр) / Iрозр · 100", "%"},
         }});

    groups.push_back(
        {"Виміряний коефіцієнт потужності",
         "P — показ ватметра, U — вольтметра, I — амперметра I; знак φ — за реактивними "
         "струмами: φ > 0, коли Iк·sin φк > Iс (де Iк чи Iс не виміряно — коли bк > bc); "
         "cos φ ± Δcos φ береться в межах від −1 до 1.",
         {
             {"cos φ", "cos φ = P / (U·I)", ""},
             {"δcos φ", "δcos φ = ΔP / P + ΔU / U + ΔI / I", ""},
             {"φ", "φ = arccos(cos φ) · 180 / π", "°"},
             {"Δcos φ", "Δcos φ = cos φ·δcos φ", ""},
             {"Δφ",
              "Δφ = max(arccos(cos φ − Δcos φ) − arccos(cos φ); "
              "arccos(cos φ) − arccos(cos φ + Δcos φ)) · 180 / π",
              "°"},
         }});

    groups.push_back(
        {"Перевірка першого закону Кірхгофа",
         "Iк, Iс, I — виміряні струми, φк — кут котушки з її випробування; закон виконується в "
         "межах похибки, коли |Iвект − I| ≤ ΔIвект + ΔI; арифметична сума Iк + Iс для "
         "порівняння.",
         {
             {"Iвект", "Iвект = √((Iк·cos φк)² + (Iк·sin φк − Iс)²)", "А"},
             {"δsin φк", "δsin φк = Rк²·(δZк + δRк) / Xк²", ""},
             {"ΔIвект",
              "ΔIвект = (|Iк − Iс·sin φк|·ΔIк + |Iс − Iк·sin φк|·ΔIс + Iк·Iс·sin φк·δsin φк) / "
              "Iвект",
              "А"},
         }});
    return groups;
}
