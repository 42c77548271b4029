#pragma once
// The charts of a journal's protocol that the main window of this run has not drawn: those of
// the sweeps the journal keeps, or, where it keeps none and this run drew nothing, those worked
// out from its coil test and rows (journal_charts.h). They are the graph pages' own charts,
// built off the screen and drawn as the pages would draw them, with the resonance line and the
// measured points the journal window lays on the pages' charts.

#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>

#include "lab/graphs/measured_points.h"
#include "lab/graphs/sweep.h"
#include "lab/protocol/qt/protocol_document.h"

class ChartView;
class JournalModel;

class KeptCharts {
public:
    KeptCharts();
    ~KeptCharts();

    // The protocol's charts, graph by graph: the chart of `pages` (the main window's Chart1,
    // Chart2 and Chart3; none in a journal window of its own) where it has points, else the
    // kept sweep's, else the worked-out one. The charts off the screen take the size of the
    // page's chart and the looks chosen on it.
    ProtocolCharts charts(const JournalModel &journal, const QList<const ChartView *> &pages);

    void setMarker(std::optional<double> microfarads, const QString &label);
    void setMeasured(const MeasuredChartPoints &points);

private:
    ChartView *drawn(int graph, const SweepInputs &inputs, const ChartView *page);

    // Windows of their own, never shown, deleted at the next turn of the event loop after the
    // journal window; followed, as the application may end first.
    std::array<QPointer<ChartView>, 3> charts_;
    std::array<std::optional<SweepInputs>, 3> drawnFrom_;
};
