#include "lab/graphs/qt/chart_measured_points.h"

#include "toolkit/chart_view.h"

namespace {

// One quantity's measured values, set against the curve at `curve` on its chart.
ChartMeasuredSeries Measured(qsizetype curve, const char *title,
                             const std::vector<MeasuredPoint> &points)
{
    ChartMeasuredSeries series;
    series.curve = curve;
    series.title = QString::fromUtf8(title);
    // A point beyond the chart's axes is named by its experiment beside its value.
    for (const MeasuredPoint &p : points)
        series.points.append(ChartMeasuredPoint{
            p.x, p.y, p.dx, p.dy,
            p.experiment > 0 ? QStringLiteral("дослід № %1").arg(p.experiment) : QString()});
    return series;
}

// The series of the quantities that have values; none where none has.
QList<ChartMeasuredSeries> Shown(std::initializer_list<ChartMeasuredSeries> all)
{
    QList<ChartMeasuredSeries> shown;
    for (const ChartMeasuredSeries &s : all)
        if (!s.points.isEmpty())
            shown.append(s);
    return shown;
}

}  // namespace

void ShowMeasuredPoints(const QList<ChartView *> &charts, const MeasuredChartPoints &points)
{
    // The titles name the values in the saved points and in the legends on paper, as the
    // curves' "I (А)", "Iк (А)", "Iс (А)" do.
    const QList<ChartMeasuredSeries> perChart[] = {
        Shown({Measured(0, "I виміряний (А)", points.I), Measured(1, "Iк виміряний (А)", points.Ik),
               Measured(2, "Iс виміряний (А)", points.Ic)}),
        Shown({Measured(0, "cos φ виміряний", points.cosPhi)}),
        Shown({Measured(0, "кут φ виміряний (°)", points.phi)}),
    };
    for (qsizetype i = 0; i < charts.size() && i < qsizetype(std::size(perChart)); ++i)
        if (charts[i])
            charts[i]->setMeasuredPoints(perChart[i]);
}
