#include "lab/journal/exploring_point.h"
#include "lab/resonance/quantities.h"

#include <cmath>

#include "core/failure.h"
#include "core/number_text.h"
#include "lab/constants.h"
#include "lab/journal/journal_recompute.h"
#include "lab/journal/journal_table.h"

namespace {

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

// The bound is strict and takes either sign: −0,49° counts as resonance, 0,5° does not. A circuit
// without voltage has no current to be in phase, hence U > 0.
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
    // Read as the experiment reads them, with the current separator only.
    const std::optional<double> U = TryReadNumberText(voltage);
    if (!U) {
        point.why = "Напруга «" + voltage + "» не є числом: величини не обчислено.";
        return point;
    }
    const std::optional<double> C = TryReadNumberText(capacitance);
    if (!C) {
        point.why = "Ємність «" + capacitance + "» не є числом: величини не обчислено.";
        return point;
    }
    const double u = *U, c = *C;
    const CoilParameters &p = coil->parameters;
    point.input = {u, p.gk, p.bk,
                   static_cast<double>(kAngularFactor) * coil->f * c *
                       static_cast<double>(kMicrofaradsToFarads)};
    try {
        point.record = RecomputeExperiment(*coil, voltage, capacitance, FullNumberText(coil->f));
        point.input.bc = point.record->values[qBc];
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
    point.resonance = point.record && IsResonance(point.input.U, point.record->values[qPhi]);
    return point;
}

// Goes through the text form, so a slider step is computed exactly as the same capacitance would
// be from its written text.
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
    return NumberWithUnit(WithoutExponent(QuantityText(record, quantity)),
                          kExperimentQuantities[quantity].unit);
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

ExploringPoint PointOfRow(const JournalEntry &entry)
{
    ExploringPoint point;
    point.record = entry.experiment;
    const double U = TryReadNumberText(entry.experiment.U).value_or(0);
    point.input = {U, 0, 0, entry.experiment.values[qBc]};
    point.resonance = IsResonance(U, entry.experiment.values[qPhi]);
    return point;
}

std::string RowPointText(const JournalEntry &entry, bool selected)
{
    return "Дослід № " + std::to_string(entry.number) +
           (selected ? " (вибраний рядок)" : " (останній)") + ": U = " + entry.experiment.U +
           " В, C = " + entry.experiment.C + " мкФ";
}

std::string SliderPointText(const std::string &voltage, int hundredths)
{
    return "Точка повзунка: U = " + voltage + " В, C = " + HundredthsText(hundredths) + " мкФ";
}

// Expects a value of 0 or more. The two digits are written one by one to keep the leading zero:
// 1205 gives 12 and "05", not "5".
std::string FieldHundredthsText(int hundredths)
{
    const int whole = hundredths / 100, part = hundredths % 100;
    return std::to_string(whole) + DecimalSeparatorText() + char('0' + part / 10) +
           char('0' + part % 10);
}

// Works on digits and integers throughout, so no binary fraction can shift a hundredth. "12,5"
// leaves whole = 12 and fraction = 50, which makes 1250. A refusal leaves hundredths at 0, so the
// caller has to look at `refusal` first.
CapacitanceReading ReadExploringCapacitance(const std::string &typed, int maximumHundredths)
{
    CapacitanceReading reading;
    const auto refuse = [&](std::string why) {
        reading.refusal = std::move(why);
        return reading;
    };
    std::size_t begin = typed.find_first_not_of(' ');
    std::size_t end = typed.find_last_not_of(' ');
    if (begin == std::string::npos)
        return refuse("Введіть ємність у мікрофарадах, наприклад 12,5.");
    const std::string text = typed.substr(begin, end - begin + 1);
    const std::string example = " Введіть ємність у мікрофарадах: цифри, кома або крапка, "
                                "наприклад 12,5 чи 12.5.";
    // A lone "-" is not treated as negative; it falls through to the loop and is refused as no
    // number.
    if (text[0] == '-' && text.size() > 1)
        return refuse("Ємність не буває від'ємною." + example);
    std::size_t separator = std::string::npos;
    long long whole = 0;
    int digits = 0, wholeDigits = 0, decimals = 0, fraction = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' || c == '.') {
            if (separator != std::string::npos)
                return refuse("«" + text + "» — не число: у ньому два роздільники." + example);
            separator = i;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            if (separator == std::string::npos) {
                // Beyond 10¹² µF nothing is in range anyway; the digits only have to be counted.
                if (wholeDigits < 13)
                    whole = whole * 10 + (c - '0');
                // Leading zeros are not counted, so "007" has one whole digit. The count and the
                // cap above keep `whole` to 13 digits at most, and multiplying it by 100 cannot
                // overflow.
                if (whole > 0 || c != '0')
                    ++wholeDigits;
            } else if (c != '0' || decimals < 2) {
                // Zeros past the second decimal are counted too, in the branch below. That is how
                // "0,2905" is refused: its third decimal passes as a zero, but the 5 then brings
                // the count to 4.
                ++decimals;
                if (decimals > 2)
                    return refuse("Крок ємності — 0" + DecimalSeparatorText() +
                                  "01 мкФ: після коми не більше двох цифр.");
                // The first decimal weighs ten hundredths and the second one: "0,29" adds 20 and
                // then 9.
                fraction += (c - '0') * (decimals == 1 ? 10 : 1);
            } else {
                ++decimals;  // a trailing zero beyond the hundredths, checked below
            }
        } else {
            return refuse("«" + text + "» — не число." + example);
        }
    }
    // Catches a separator on its own. With a digit on either side it is accepted: ",5" is 50 and
    // "5," is 500.
    if (digits == 0)
        return refuse("«" + text + "» — не число." + example);
    // Zeros beyond the hundredths change nothing ("12,500"); any other digit there was refused.
    const long long hundredths = wholeDigits > 12 ? -1 : whole * 100 + fraction;
    // The −1 above marks a number too long to hold, so it gets the same sentence as one just over
    // the maximum. Passing this check also means that the value fits an int.
    if (hundredths < 0 || hundredths > maximumHundredths)
        return refuse("Найбільша ємність тут — " + HundredthsText(maximumHundredths) + " мкФ.");
    reading.hundredths = int(hundredths);
    return reading;
}
