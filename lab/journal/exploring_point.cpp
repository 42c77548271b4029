#include "lab/journal/exploring_point.h"
#include "lab/resonance/quantities.h"

#include <cmath>

#include "core/failure.h"
#include "core/number_text.h"
#include "lab/constants.h"
#include "lab/journal/journal_recompute.h"
#include "lab/journal/journal_table.h"

namespace {

// Among the fifteen quantities: the capacitor's susceptance and the phase angle.
constexpr int kBc = 9, kPhi = 13;

// Why the circuit's quantities are not computed, in words a student understands.
std::string FailureReason(const Failure &failure)
{
    // No text here fails to read: the voltage and the capacitance are read before, and the
    // store's texts are full number texts of the coil test's own values.
    switch (failure.kind()) {
    case Failure::Kind::DivisionByZero: return "ділення на нуль.";
    case Failure::Kind::Overflow: return "числа завеликі (переповнення).";
    case Failure::Kind::Conversion:
    case Failure::Kind::InvalidOperation:
    case Failure::Kind::Other: break;
    }
    return "величина не визначена.";
}

}  // namespace

bool IsResonance(double U, double phiDegrees)
{
    return U > 0 && std::abs(phiDegrees) < kResonanceDegrees;
}

const std::string &ResonanceText()
{
    static const std::string text = "Резонанс струмів: струм I збігається за фазою з напругою U.";
    return text;
}

const std::string &NoCoilText()
{
    static const std::string text =
        "Котушку ще не випробувано: виконайте випробування на сторінці «Випробування котушки», "
        "і тут з'являться її параметри та діаграми.";
    return text;
}

ExploringPoint Explore(const CoilTestRecord *coil, const std::string &voltage,
                       const std::string &capacitance)
{
    ExploringPoint point;
    if (!coil) {
        point.why = NoCoilText();
        return point;
    }
    double u = 0, c = 0;
    try {
        u = ReadNumberText(voltage);
    } catch (const Failure &) {
        point.why = "Напруга «" + voltage + "» не є числом: величини не обчислено.";
        return point;
    }
    try {
        c = ReadNumberText(capacitance);
    } catch (const Failure &) {
        point.why = "Ємність «" + capacitance + "» не є числом: величини не обчислено.";
        return point;
    }
    const CoilParameters &p = coil->parameters;
    point.input = {u, p.gk, p.bk,
                   static_cast<double>(kAngularFactor) * coil->f * c *
                       static_cast<double>(kMicrofaradsToFarads)};
    try {
        point.record = RecomputeExperiment(*coil, voltage, capacitance, FullNumberText(coil->f));
        point.input.bc = point.record->values[kBc];
    } catch (const Failure &failure) {
        if (c == 0)
            point.why = "При C = 0 конденсатора в колі немає: його опір Xc нескінченний, тож "
                        "величин кола не обчислено. Діаграма показує самий струм котушки.";
        else if (u == 0)
            point.why = "При U = 0 В струмів і потужностей немає, тож cos(ф) і кут(ф) не "
                        "визначені.";
        else
            point.why = "Величини кола для цих U і C не обчислюються: " + FailureReason(failure);
    }
    if (!std::isfinite(point.input.U) || !std::isfinite(point.input.bc))
        point.input = {};
    point.resonance = point.record && IsResonance(point.input.U, point.record->values[kPhi]);
    return point;
}

ExploringPoint Explore(const CoilTestRecord *coil, const std::string &voltage, int hundredths)
{
    return Explore(coil, voltage, HundredthsText(hundredths));
}

std::string ExploringNote(const ExploringPoint &point)
{
    if (!point.why.empty())
        return point.why;
    return point.resonance ? ResonanceText() : std::string();
}

std::string QuantityWithUnit(const ExperimentRecord &record, int quantity)
{
    return NumberWithUnit(QuantityText(record, quantity), kExperimentQuantities[quantity].unit);
}

std::string ExploringQuantityText(const ExploringPoint &point, int quantity)
{
    return std::string(kExperimentQuantities[quantity].name) + " = " +
           (point.record ? QuantityWithUnit(*point.record, quantity) : std::string("—"));
}

std::string ExploringRangeText(int maximumHundredths, bool fromResonance,
                               const std::string &voltage)
{
    return "0 … " + HundredthsText(maximumHundredths) + (fromResonance ? " мкФ (2·C₀)" : " мкФ") +
           ", крок " + HundredthsText(1) + " мкФ; U = " + voltage + " В";
}

std::string ExploringCaption(const std::string &voltage, int hundredths)
{
    return "Дослідження: U = " + voltage + " В, C = " + HundredthsText(hundredths) + " мкФ";
}
