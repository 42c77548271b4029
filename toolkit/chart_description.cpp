#include "toolkit/chart_description.h"

#include <QStringList>
#include <algorithm>

#include "core/number_text.h"
#include "toolkit/chart_model.h"

namespace {

// Significant digits of a point in the description.
constexpr int kDescriptionDigits = 4;

}  // namespace

QString ChartDescription(const ChartModel &model)
{
    qsizetype points = 0;
    for (const ChartSeries &s : model.series)
        points = std::max(points, s.points.size());
    const QString text = model.settings.title + QStringLiteral(". ");
    if (points == 0)
        return text + QStringLiteral("Точок немає.");
    const auto number = [](double v) {
        return QString::fromStdString(RoundedNumberText(v, kDescriptionDigits));
    };
    QStringList last;
    double x = 0;
    for (const ChartSeries &s : model.series) {
        if (s.points.isEmpty())
            continue;
        x = s.points.last().x;
        last.append(number(s.points.last().y));
    }
    return text + QStringLiteral("Точок: %1. Остання точка: %2 %3; %4 %5.")
                      .arg(points)
                      .arg(model.settings.bottomAxis.title, number(x),
                           model.settings.leftAxis.title, last.join(QStringLiteral("; ")));
}
