#include "lab/measurement/uncertainty_texts.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/typed_number.h"
#include "lab/resonance/quantities.h"

namespace {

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
    const std::string body =
        rounded.delta.empty() ? RoundedNumberText(value.value, value.precision, separator) + " ± 0"
                              : rounded.value + " ± " + rounded.delta;
    return unit.empty() ? body : "(" + body + ") " + unit;
}

// The uncertainty is as large as the value, or written so ("0,8 ± 0,8" of 0,80 ± 0,79).
bool AsLargeAsItsValue(const Uncertain &value, char32_t separator)
{
    if (*value.delta >= std::fabs(value.value))
        return true;
    const RoundedUncertain rounded = RoundUncertain(value.value, *value.delta, separator);
    const std::optional<double> shown = ReadTypedNumber(rounded.value);
    const std::optional<double> delta = ReadTypedNumber(rounded.delta);
    return shown && delta && *delta >= std::fabs(*shown);
}

std::string NotDetermined(const std::vector<MeterRole> &missing)
{
    const std::string why = MissingRangesText(missing);
    return why.empty() ? "похибку не визначено" : "похибку не визначено: " + why;
}

}  // namespace

std::string DeviationText(std::optional<double> percent, char32_t separator)
{
    if (!percent || !std::isfinite(*percent))
        return {};
    return TwoSignificantText(*percent, *percent < 0, separator);
}

const char *UncertaintySumName(UncertaintySum sum)
{
    return sum == UncertaintySum::Limiting ? "граничні" : "середньоквадратичні";
}

const char *PhiBeyondOneText()
{
    return "не визначити: |cos φ| > 1 понад похибку";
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
        return name + " = " +
               WithUnit(RoundedNumberText(value.value, value.precision, separator), unit) + " (" +
               NotDetermined(missing) + ")";
    std::string text = name + " = " + ValueWithDelta(value, *value.delta, unit, separator);
    // An uncertainty as large as the value leaves not even its size known: said in words, not
    // as a percentage above 100 beside a value and uncertainty that round alike.
    if (value.value != 0 && std::isfinite(value.value) && AsLargeAsItsValue(value, separator))
        return text + " — похибка не менша за саме значення";
    const std::string relative = RelativePercentText(value.value, *value.delta, separator);
    if (!relative.empty())
        text += ", δ = " + relative + " %";
    return text;
}

KirchhoffCells KirchhoffCellsOf(const KirchhoffCheck &check, char32_t separator)
{
    const auto shown = [separator](const Uncertain &u) {
        return u.delta ? ValueWithDelta(u, *u.delta, "А", separator)
                       : WithUnit(RoundedNumberText(u.value, u.precision, separator), "А");
    };
    KirchhoffCells cells;
    cells.phasorSum = shown(check.phasorSum);
    cells.measuredI = shown(check.measuredI);
    if (check.decided) {
        cells.verdict = check.holds ? "виконується в межах похибки"
                                    : "не виконується в межах похибки: розбіжність більша за суму "
                                      "похибок";
    } else {
        std::vector<MeterRole> missing = check.phasorSum.missing;
        for (const MeterRole role : check.measuredI.missing)
            if (std::find(missing.begin(), missing.end(), role) == missing.end())
                missing.push_back(role);
        std::sort(missing.begin(), missing.end());
        cells.verdict = "чи виконується він у межах похибки, не визначити: " +
                        (missing.empty() ? std::string("похибку векторної суми не визначено")
                                         : MissingRangesText(missing));
    }
    cells.arithmeticSum = WithUnit(RoundedNumberText(check.arithmeticSum, 4, separator), "А");
    return cells;
}

std::string KirchhoffText(const KirchhoffCheck &check, char32_t separator)
{
    const KirchhoffCells cells = KirchhoffCellsOf(check, separator);
    return "Перший закон Кірхгофа: векторна сума струмів віток "
           "√((Iк·cos φк)² + (Iк·sin φк − Iс)²) = " +
           cells.phasorSum + ", виміряний струм I = " + cells.measuredI + " — " + cells.verdict +
           ". Арифметична сума Iк + Iс = " + cells.arithmeticSum +
           ": струми віток додаються як вектори, а не як числа.";
}

std::vector<std::string> ComparisonHeadings()
{
    return {"Величина", "Виміряно", "Розраховано", "Відхилення ε, %", "Примітка"};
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
        // Without the text typed (a cell's note) a value is written as the number it is.
        if (measuredText.empty() && measured.value)
            measuredText = FullNumberText(*measured.value, separator);
    }
    std::string calculatedText = RoundedNumberText(check.calculated, 4, separator);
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
