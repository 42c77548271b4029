#include "lab/measurement/measurement_texts.h"

#include "core/failure.h"
#include "core/number_text.h"
#include "core/typed_number.h"
#include "lab/coil/coil_quantities.h"
#include "lab/resonance/resonance_capacitance.h"

namespace {

// The degree sign follows its number with no space: "(−13 ± 13)°", "12°".
const MeasuredReading &ReadingOf(const RowCheck &check, MeasuredQuantity quantity)
{
    return quantity == MeasuredQuantity::P ? check.power : check.currents[int(quantity)].measured;
}

bool Refused(const MeasuredReading &reading)
{
    return reading.problem != MeasuredProblem::None &&
           reading.problem != MeasuredProblem::NotMeasured;
}

}  // namespace

std::string DegreesAttached(std::string text)
{
    for (std::size_t at; (at = text.find(" °")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

std::string MeasuredHeading(MeasuredQuantity quantity)
{
    constexpr const char *headings[] = {"I вим., А", "Iк вим., А", "Iс вим., А", "P вим., Вт"};
    return headings[int(quantity)];
}

std::string MeasuredHeadingNote(MeasuredQuantity quantity)
{
    constexpr const char *notes[] = {
        "Струм I, виміряний амперметром на стенді, А (введіть показ; кому й крапку прийнято)",
        "Струм котушки Iк, виміряний амперметром на стенді, А (введіть показ)",
        "Струм конденсатора Iс, виміряний амперметром на стенді, А (введіть показ)",
        "Потужність P, виміряна ватметром на стенді, Вт (введіть показ)",
    };
    return notes[int(quantity)];
}

MeasuredCell MeasuredCellState(const RowCheck &check, MeasuredQuantity quantity)
{
    if (Refused(ReadingOf(check, quantity)))
        return MeasuredCell::Refused;
    if (quantity != MeasuredQuantity::P && check.currents[int(quantity)].beyond)
        return MeasuredCell::Beyond;
    return MeasuredCell::Plain;
}

std::string MeasuredCellNote(const RowCheck &check, MeasuredQuantity quantity,
                             const MeasuredValues &typed, char32_t separator)
{
    const MeasuredReading &reading = ReadingOf(check, quantity);
    if (reading.problem == MeasuredProblem::NotMeasured)
        return {};
    if (Refused(reading))
        return "Не прийнято: " + reading.problemText;
    if (quantity == MeasuredQuantity::P) {
        std::string note = UncertainText(
            "P",
            {*reading.value, reading.delta,
             reading.delta ? std::vector<MeterRole>{} : std::vector{MeterRole::Power}, 4},
            "Вт", {}, separator);
        if (check.cosPhi)
            note +=
                "; cos φ = P / (U·I): " + UncertainText("cos φ", *check.cosPhi, "", {}, separator);
        else
            note += "; для cos φ потрібен ще виміряний струм I";
        return note;
    }
    const std::vector<std::string> cells = ComparisonCells(check, int(quantity), typed, separator);
    std::string note = "Виміряно " + cells[1] + " А, розраховано " + cells[2] + " А";
    if (!cells[3].empty())
        note += ", відхилення ε = " + cells[3] + " %";
    if (check.currents[int(quantity)].beyond)
        note += std::string("; ") + kBeyondMark;
    else if (!reading.delta || !check.currents[int(quantity)].calculatedDelta)
        note += "; похибку не визначено: " +
                MissingRangesText(reading.delta ? check.currents[int(quantity)].calculatedMissing
                                                : std::vector{MeterOf(quantity)});
    return note;
}

std::vector<std::string> RowComparisonLines(const RowCheck &check, const MeasuredValues &typed,
                                            char32_t separator)
{
    std::vector<std::string> lines;
    for (int current = 0; current < 3; ++current) {
        if (check.currents[current].measured.problem == MeasuredProblem::NotMeasured)
            continue;
        const std::vector<std::string> cells = ComparisonCells(check, current, typed, separator);
        std::string line = cells[0] + ": виміряно " + cells[1] + ", розраховано " + cells[2];
        if (!cells[3].empty())
            line += ", відхилення ε = " + cells[3] + " %";
        if (!cells[4].empty())
            line += " — " + cells[4];
        lines.push_back(line);
    }
    if (check.power.problem != MeasuredProblem::NotMeasured) {
        if (Refused(check.power))
            lines.push_back("P: " + MeasuredText(typed, MeasuredQuantity::P) + " — " +
                            check.power.problemText);
        else if (check.cosPhi) {
            lines.push_back("Виміряний " +
                            UncertainText("cos φ", *check.cosPhi, "", {}, separator));
            if (check.phiDegrees)
                lines.push_back(
                    "Виміряний " +
                    DegreesAttached(UncertainText(
                        "φ",
                        {*check.phiDegrees, check.phiDelta,
                         check.phiDelta ? std::vector<MeterRole>{} : check.cosPhi->missing, 4},
                        "°", {}, separator)));
            else if (check.cosPhiBeyondOne)
                lines.push_back(std::string("Виміряного φ ") + PhiBeyondOneText() +
                                " — покази P, U та I суперечать один одному, перевірте їх");
        }
    }
    if (check.kirchhoff)
        lines.push_back(KirchhoffText(*check.kirchhoff, separator));
    return lines;
}

std::vector<std::string> CoilUncertaintyLines(const CoilUncertainties &u, char32_t separator)
{
    std::vector<std::string> lines;
    for (int i = 0; i < kCoilQuantityCount; ++i)
        lines.push_back(UncertainText(kCoilQuantities[i].name, u.parameters[i],
                                      kCoilQuantities[i].unit, u.missing, separator));
    lines.push_back(UncertainText("C₀", u.C0, "мкФ", u.missing, separator));
    return lines;
}

CompactCoilUncertainty CompactCoilUncertaintyOf(const std::optional<CoilUncertainties> &u,
                                                const Instruments &instruments, char32_t separator)
{
    CompactCoilUncertainty compact;
    // Before any of the coil test's meters is set there is nothing to add to the captions.
    const auto ranged = [&](MeterRole role) { return instruments.meter(role).range.has_value(); };
    if (!u || !(ranged(MeterRole::CoilAcVoltage) || ranged(MeterRole::CoilAcCurrent) ||
                ranged(MeterRole::CoilDcVoltage) || ranged(MeterRole::CoilDcCurrent)))
        return compact;
    const auto line = [&](const std::string &name, const Uncertain &value,
                          const std::string &unit) {
        if (value.delta)
            return UncertainText(name, value, unit, {}, separator);
        return name + " = " + RoundedNumberText(value.value, value.precision, separator) +
               (unit.empty() ? "" : " " + unit);
    };
    for (int i = 0; i < kCoilQuantityCount; ++i)
        compact.lines.push_back(
            line(kCoilQuantities[i].name, u->parameters[i], kCoilQuantities[i].unit));
    compact.lines.push_back(line("C₀", u->C0, "мкФ"));
    if (!u->missing.empty())
        compact.missing =
            "Похибку не визначено там, де її немає: " + MissingRangesText(u->missing) +
            " (вкладка «Прилади»).";
    return compact;
}

std::string InstrumentsIntroText()
{
    return "Прилади стенда, на яких знято покази. Похибка показу Δ = K·Xн / 100, де K — клас "
           "точності приладу, Xн — межа вимірювання (верхня межа шкали, на якій знято показ). "
           "Прилад без заданої межі похибки не дає. Таблицю збережено для наступних запусків і "
           "в журналі.";
}

std::string MeterDeltaText(const Instruments &instruments, MeterRole role)
{
    const std::optional<double> delta = MeterDelta(instruments.meter(role));
    if (!delta)
        return "межу не задано";
    return "Δ = " + FullNumberText(*delta) + " " + MeterUnit(role);
}

std::string AccuracyClassText(double accuracyClass)
{
    // The series writes whole classes with one decimal: "1,0", "4,0".
    std::string text = FullNumberText(accuracyClass);
    if (text.find(DecimalSeparatorText()) == std::string::npos &&
        text.find('E') == std::string::npos)
        text += DecimalSeparatorText() + "0";
    return text;
}
