#include "lab/graphs/qt/chart_measured_points.h"

#include <QHash>

#include "toolkit/chart_view.h"

namespace {

// What names the experiment a point was read in: "дослід № 7"; made once for the points of all
// the quantities of that experiment.
class ExperimentNames {
public:
    const QString &operator()(int experiment)
    {
        static const QString none;
        if (experiment <= 0)
            return none;
        const auto found = names_.constFind(experiment);
        if (found != names_.cend())
            return *found;
        return *names_.insert(experiment, QStringLiteral("дослід № %1").arg(experiment));
    }

private:
    QHash<int, QString> names_;
};

// One quantity's measured values, set against the curve at `curve` on its chart; a point beyond
// the chart's axes is named by its experiment beside its value.
ChartMeasuredSeries Measured(qsizetype curve, const char *title,
                             const std::vector<MeasuredPoint> &points, ExperimentNames &names)
{
    ChartMeasuredSeries series;
    series.curve = curve;
    series.title = QString::fromUtf8(title);
    series.points.reserve(qsizetype(points.size()));
    for (const MeasuredPoint &p : points)
        series.points.append(ChartMeasuredPoint{p.x, p.y, p.dx, p.dy, names(p.experiment)});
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
    ExperimentNames names;
    const QList<ChartMeasuredSeries> perChart[] = {
        Shown({Measured(0, "I виміряний (А)", points.I, names),
               Measured(1, "Iк виміряний (А)", points.Ik, names),
               Measured(2, "Iс виміряний (А)", points.Ic, names)}),
        Shown({Measured(0, "cos φ виміряний", points.cosPhi, names)}),
        Shown({Measured(0, "кут φ виміряний (°)", points.phi, names)}),
    };
    for (qsizetype i = 0; i < charts.size() && i < qsizetype(std::size(perChart)); ++i)
        if (charts[i])
            charts[i]->setMeasuredPoints(perChart[i]);
}
