#include "lab/journal/qt/kept_charts.h"

#include "lab/graphs/qt/chart_measured_points.h"
#include "lab/graphs/qt/graph_chart.h"
#include "lab/journal/journal_charts.h"
#include "lab/journal/journal_model.h"
#include "toolkit/chart_view.h"

namespace {

// The size of a graph page's chart, where there is no page to take it from.
const QSize kChartPageSize(780, 500);

}  // namespace

KeptCharts::KeptCharts()
{
    for (int graph = 0; graph < int(charts_.size()); ++graph) {
        charts_[std::size_t(graph)] = MakeGraphChart(graph + 1, nullptr);
        charts_[std::size_t(graph)]->setAttribute(Qt::WA_DontShowOnScreen);
        charts_[std::size_t(graph)]->resize(kChartPageSize);
    }
}

KeptCharts::~KeptCharts()
{
    // Later, not at once: whoever is closing the windows of the application one by one from a
    // list of them may still hold these in it.
    for (const QPointer<ChartView> &chart : charts_)
        if (chart)
            chart->deleteLater();
}

ChartView *KeptCharts::drawn(int graph, const SweepInputs &inputs, const ChartView *page)
{
    ChartView *chart = charts_[std::size_t(graph)];
    // As the page's chart would show it: its size and the looks chosen in this run.
    const QSize size = page && !page->size().isEmpty() ? page->size() : kChartPageSize;
    if (chart->size() != size)
        chart->resize(size);
    if (page) {
        chart->setView3D(page->view3D());
        chart->setGradientVisible(page->gradientVisible());
        chart->setBackgroundColour(page->backgroundColour());
    }
    if (drawnFrom_[std::size_t(graph)] != inputs) {
        const QList<LineSeries *> series = chart->series();
        for (LineSeries *s : series)
            s->clear();
        const std::vector<SweepPoint> points = SweepCurves(graph + 1, inputs);
        // Each tick's points in series order: three currents on graph 1, one curve on the others.
        for (std::size_t i = 0; i < points.size(); ++i)
            series[qsizetype(i % std::size_t(series.size()))]->addXY(
                points[i].x, points[i].y, CurveQColour(points[i].colour));
        drawnFrom_[std::size_t(graph)] = inputs;
    }
    return chart;
}

ProtocolCharts KeptCharts::charts(const JournalModel &journal,
                                  const QList<const ChartView *> &pages)
{
    bool drawnInThisRun = false;
    for (const ChartView *chart : pages)
        drawnInThisRun = drawnInThisRun || (chart && chart->hasPoints());
    std::optional<WorkedOutSweep> worked;
    if (!drawnInThisRun && !journal.hasSweeps())
        worked = WorkedOutSweepOf(journal);

    ProtocolCharts shown;
    shown.workedOut = worked.has_value();
    for (int i = 0; i < int(charts_.size()); ++i) {
        const ChartView *page = i < pages.size() ? pages[i] : nullptr;
        if ((page && page->hasPoints())) {
            shown.charts.append(page);
        } else if (!charts_[std::size_t(i)]) {
            continue;  // the application is ending
        } else if (const std::optional<SweepInputs> kept = journal.sweep(i + 1)) {
            shown.charts.append(drawn(i, *kept, page));
        } else if (worked) {
            SweepInputs inputs = worked->inputs;
            if (i == 2)
                inputs.U = 0;  // as the phase graph's ticks read it
            shown.charts.append(drawn(i, inputs, page));
        }
        if (page)
            shown.followed.append(page);
        shown.followed.append(charts_[std::size_t(i)]);
    }
    return shown;
}

void KeptCharts::setMarker(std::optional<double> microfarads, const QString &label)
{
    for (const QPointer<ChartView> &chart : charts_)
        if (chart)
            chart->setVerticalMarker(microfarads, label);
}

void KeptCharts::setMeasured(const MeasuredChartPoints &points)
{
    ShowMeasuredPoints({charts_[0], charts_[1], charts_[2]}, points);
}
