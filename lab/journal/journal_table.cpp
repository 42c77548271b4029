#include "lab/journal/journal_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/number_text.h"

std::vector<std::string> JournalHeadings()
{
    // The same order as in JournalCells: four fixed columns, then the quantities.
    std::vector<std::string> headings = {"№", "Котушка №", "U, В", "C, мкФ"};
    for (const ExperimentQuantity &quantity : kExperimentQuantities)
        headings.push_back(QuantityHeading(quantity));
    return headings;
}

std::string QuantityText(const ExperimentRecord &experiment, int quantity)
{
    const double value = experiment.values[quantity];
    const int precision = experiment.precisions[quantity];
    switch (quantity) {
    // Q takes the larger number of decimals of its two neighbours: beside "0,123" and "12,34" it
    // gets three. The recursion ends at once, since both neighbours take the default branch.
    case qQ: {
        const int decimals = std::max(DecimalsOf(QuantityText(experiment, qQk)),
                                      DecimalsOf(QuantityText(experiment, qQc)));
        return NumberBeside(value, precision, decimals);
    }
    // A precision of 5 gives 4 decimals, one digit being left for the whole part.
    case qPhi: return NumberBeside(value, precision, std::max(0, precision - 1));
    default: return RoundedNumberText(value, precision);
    }
}

int DecimalsOf(const std::string &text)
{
    if (text.find_first_of("Ee") != std::string::npos)
        return 0;
    const std::size_t at = text.find(DecimalSeparatorText());
    if (at == std::string::npos)
        return 0;
    // Sizes are in bytes, so the separator's own length is taken off: "0,740" gives 5 - 1 - 1 = 3.
    return int(text.size() - at - DecimalSeparatorText().size());
}

std::string NumberBeside(double value, int precision, int decimals)
{
    std::string text = RoundedNumberText(value, precision);
    // With 3 decimals the limit is 0.0005: -1.3E-7 becomes "0,000" without its sign, while a
    // larger value keeps its text even in exponent form.
    if (text.find_first_of("Ee") == std::string::npos || !std::isfinite(value) ||
        !(std::abs(value) < 0.5 * std::pow(10.0, -decimals)))
        return text;
    text = "0";
    if (decimals > 0)
        text += DecimalSeparatorText() + std::string(std::size_t(decimals), '0');
    return text;
}

std::string ExperimentsCountText(int count)
{
    const int lastTwo = count % 100, last = count % 10;
    const char *word = "дослідів";
    // 11 to 14 keep the default word whatever their last digit: 12 and 112 take "дослідів", 22
    // takes "досліди".
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = "дослід";
        else if (last >= 2 && last <= 4)
            word = "досліди";
    }
    return std::to_string(count) + " " + word;
}

std::vector<std::string> JournalCells(int number, const JournalRow &row)
{
    std::vector<std::string> cells = {std::to_string(number),
                                      row.coilTest > 0 ? std::to_string(row.coilTest) : "—",
                                      row.experiment.U, row.experiment.C};
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i)
        cells.push_back(ColumnText(row.experiment, i));
    return cells;
}

std::string ColumnText(const ExperimentRecord &experiment, int quantity)
{
    // Written out as the diagram's labels are (the file keeps the caption's own texts), with the
    // digits RoundedNumberText rounds to.
    const int digits = std::clamp(experiment.precisions[quantity], 2, 18);
    return WithSignificantDigits(WithoutExponent(QuantityText(experiment, quantity)), digits);
}

std::string CoilReadingsText(const CoilTestRecord &coil)
{
    const auto &r = coil.readings;
    return "Змінний струм: Uк = " + r[0] + " В, Ік = " + r[1] + " А, f = " + r[2] +
           " Гц.   Постійний струм: Uк = " + r[3] + " В, Ік = " + r[4] + " А.";
}

std::string HundredthsText(int hundredths)
{
    // Fifteen significant digits hold every hundredth up to 10⁶ exactly, and the general form
    // drops the trailing zeros.
    return FullNumberText(hundredths / 100.0);
}

int ExploringMaximum(std::optional<double> resonanceMicrofarads)
{
    constexpr double kMostHundredths = 1e8;  // 10⁶ µF
    // The factor 200 is twice C₀ in hundredths: 12.73 µF gives 2546. Below 0.005 µF the range
    // would not reach one hundredth, so the fixed 100 µF is used.
    if (!resonanceMicrofarads || !(*resonanceMicrofarads * 200 >= 1))
        return 100 * 100;
    // The limit is applied before the cast, since a double too large for int must not be
    // converted.
    return static_cast<int>(std::min(std::round(*resonanceMicrofarads * 200), kMostHundredths));
}

std::vector<int> DefaultDiagramRows(const std::vector<JournalRow> &rows,
                                    std::optional<double> resonanceMicrofarads)
{
    std::vector<int> chosen;
    if (!resonanceMicrofarads) {
        for (int i = std::max(0, int(rows.size()) - 3); i < int(rows.size()); ++i)
            chosen.push_back(i);
        return chosen;
    }
    // The rows by C, one for each C (the latest), unreadable ones left out.
    std::vector<std::pair<double, int>> byC;
    for (int i = 0; i < int(rows.size()); ++i) {
        const std::optional<double> C = TryReadNumberText(rows[i].experiment.C);
        if (!C || !std::isfinite(*C))
            continue;
        const auto same = std::find_if(byC.begin(), byC.end(),
                                       [&](const auto &entry) { return entry.first == *C; });
        if (same != byC.end())
            same->second = i;
        else
            byC.emplace_back(*C, i);
    }
    if (byC.empty())
        return chosen;
    std::sort(byC.begin(), byC.end());
    const double c0 = *resonanceMicrofarads;
    std::size_t at = 0;
    for (std::size_t i = 1; i < byC.size(); ++i)
        if (std::abs(byC[i].first - c0) < std::abs(byC[at].first - c0))
            at = i;
    if (at > 0)
        chosen.push_back(byC[at - 1].second);
    chosen.push_back(byC[at].second);
    if (at + 1 < byC.size())
        chosen.push_back(byC[at + 1].second);
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}
