#include "toolkit/chart_description.h"

#include <QStringList>
#include <algorithm>

#include "core/number_text.h"
#include "toolkit/chart_model.h"

namespace {

// Significant digits of a point in the description.
constexpr int kDescriptionDigits = 4;

QString Number(double v)
{
    return QString::fromStdString(RoundedNumberText(v, kDescriptionDigits));
}

// "I (А)" is the name "I" and the unit "А"; a title without a unit in brackets is all name.
struct NameAndUnit {
    QString name;
    QString unit;
};

NameAndUnit SplitTitle(const QString &title)
{
    const QString t = title.trimmed();
    const qsizetype open = t.lastIndexOf(u'(');
    if (!t.endsWith(u')') || open <= 0)
        return {t, {}};
    return {t.left(open).trimmed(), t.mid(open + 1, t.size() - open - 2).trimmed()};
}

QString WithUnit(double v, const QString &unit)
{
    return unit.isEmpty() ? Number(v) : Number(v) + u' ' + unit;
}

// "I від 0,6 до 4 А, найменший, 0,6 А, при С = 12,7 мкФ": the extreme only where the curve
// turns, lower (or higher) inside the sweep than at both of its ends.
QString SeriesText(const ChartSeries &s, const QString &leftTitle, const QString &x)
{
    const NameAndUnit y = SplitTitle(s.title.isEmpty() ? leftTitle : s.title);
    const NameAndUnit bottom = SplitTitle(x);
    // The quantity's symbol is the last word of the bottom axis's name ("Ємність конденсатора С").
    const QString xName = bottom.name.section(u' ', -1);
    const auto byY = [](const ChartPoint &a, const ChartPoint &b) { return a.y < b.y; };
    const auto lowest = std::min_element(s.points.begin(), s.points.end(), byY);
    const auto highest = std::max_element(s.points.begin(), s.points.end(), byY);
    QString text = QStringLiteral("%1 від %2 до %3")
                       .arg(y.name, Number(lowest->y), WithUnit(highest->y, y.unit));
    const double first = s.points.first().y, last = s.points.last().y;
    const auto extreme = [&](const ChartPoint &p, const char *word) {
        return QStringLiteral(", %1, %2, при %3 = %4")
            .arg(QString::fromUtf8(word), WithUnit(p.y, y.unit), xName, WithUnit(p.x, bottom.unit));
    };
    if (lowest->y < first && lowest->y < last)
        text += extreme(*lowest, "найменший");
    else if (highest->y > first && highest->y > last)
        text += extreme(*highest, "найбільший");
    return text;
}

// The values measured with the instruments, where there are any: " Виміряні точки: I виміряний (А)
// — 9; …"
QString MeasuredDescription(const ChartModel &model)
{
    QStringList counts;
    for (const ChartMeasuredSeries &s : model.measured)
        if (!s.points.isEmpty())
            counts.append(QStringLiteral("%1 — %2").arg(s.title).arg(s.points.size()));
    if (counts.isEmpty())
        return {};
    QString text = QStringLiteral(" Виміряні точки: %1.").arg(counts.join(QStringLiteral("; ")));
    // Those the axes do not reach, which the chart shows only as arrows at its edges.
    const ChartRanges ranges = model.ownRanges();
    const auto beyond = [](double v, const AxisRange &r) { return v < r.minimum || v > r.maximum; };
    QStringList outside;
    for (const ChartMeasuredSeries &s : model.measured) {
        const NameAndUnit y = SplitTitle(s.title);
        for (const ChartMeasuredPoint &p : s.points) {
            if (!p.drawable() || !(beyond(p.x, ranges.bottom) || beyond(p.y, ranges.left)))
                continue;
            QString point = y.name + u' ' + WithUnit(p.y, y.unit);
            if (!p.name.isEmpty())
                point += QStringLiteral(" (") + p.name + u')';
            outside.append(point);
        }
    }
    if (!outside.isEmpty())
        text += QStringLiteral(" Поза межами графіка: %1.").arg(outside.join(QStringLiteral("; ")));
    return text;
}

QString CurvesDescription(const ChartModel &model)
{
    qsizetype points = 0;
    for (const ChartSeries &s : model.series)
        points = std::max(points, s.points.size());
    const QString text = model.settings.title + QStringLiteral(". ");
    if (points == 0)
        return text + QStringLiteral("Точок немає.");
    QStringList ranges;
    QStringList last;
    double x = 0;
    for (const ChartSeries &s : model.series) {
        if (s.points.isEmpty())
            continue;
        ranges.append(
            SeriesText(s, model.settings.leftAxis.title, model.settings.bottomAxis.title));
        x = s.points.last().x;
        last.append(Number(s.points.last().y));
    }
    return text + QStringLiteral("Точок: %1. %2. Остання точка: %3 %4; %5 %6.")
                      .arg(points)
                      .arg(ranges.join(QStringLiteral("; ")), model.settings.bottomAxis.title,
                           Number(x), model.settings.leftAxis.title,
                           last.join(QStringLiteral("; ")));
}

}  // namespace

QString ChartDescription(const ChartModel &model)
{
    return CurvesDescription(model) + MeasuredDescription(model);
}
