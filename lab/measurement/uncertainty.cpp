#include "lab/measurement/uncertainty.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/number_text.h"
#include "core/typed_number.h"
#include "lab/constants.h"
#include "lab/coil/coil_quantities.h"
#include "lab/resonance/quantities.h"
#include "lab/resonance/resonance_capacitance.h"

namespace {

bool Blank(const std::string &text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

// Why a typed text is no number, said so that the student sees what to change: the first
// character that has no place in a number, or the second separator, and the separators taken.
std::string NotNumberText(const std::string &text)
{
    const std::string taken =
        "десятковий роздільник — кома або крапка, наприклад 0" + DecimalSeparatorText() + "81";
    int separators = 0;
    bool space = false;
    const std::size_t begin = text.find_first_not_of(" \t");
    const std::size_t end = text.find_last_not_of(" \t") + 1;
    for (std::size_t at = begin; at < end;) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string character = text.substr(at, length);
        at += length;
        if (character == "," || character == ".") {
            ++separators;
            continue;
        }
        if (character == " " || character == "\t") {
            space = true;  // a letter after it says more ("1,2 А")
            continue;
        }
        if (length == 1 && (std::isdigit(lead) || std::strchr("+-Ee", lead)))
            continue;
        std::string why = "не число: «" + character + "» — не цифра";
        // The Ukrainian layout has these letters where the English one has the comma and the
        // point.
        if (character == "б" || character == "Б")
            why += " (у цій розкладці на клавіші «б» англійська розкладка має кому)";
        else if (character == "ю" || character == "Ю")
            why += " (у цій розкладці на клавіші «ю» англійська розкладка має крапку)";
        return why + "; " + taken;
    }
    if (separators > 1)
        return "не число: у ньому два роздільники; " + taken;
    if (space)
        return "не число: у ньому пропуск; " + taken;
    return "не число; " + taken;
}

// ---- The readings of a record and the instruments' uncertainties ------------------------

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
        std::fabs(x[static_cast<int>(Input::Capacitance)]) * instruments.capacitorTolerance / 100;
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

// ---- Measured values ---------------------------------------------------------------------

std::string BriefProblemText(const std::string &problemText)
{
    return problemText.substr(0, std::min(problemText.find(" ("), problemText.find("; ")));
}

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
        reading.problemText = NotNumberText(text);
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
            row.cosPhiBeyondOne = u->delta && (s.value - *u->delta > 1 || s.value + *u->delta < -1);
            if (!row.cosPhiBeyondOne)
                row.phiDegrees = (inductive ? phi : -phi) * degrees;
            if (u->delta && !row.cosPhiBeyondOne)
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
