#pragma once
// The values measured with the instruments onto the three charts of the graph pages, over the
// curves the sweeps draw: the currents I, Iк and Iс over graph 1 in the colours and mark shapes of
// their curves, cos φ over graph 2 and φ over graph 3, each as marks with error bars.

#include <QList>

#include "lab/graphs/measured_points.h"

class ChartView;

// `charts` are the charts of graphs 1, 2 and 3 in this order (the main window's Chart1, Chart2,
// Chart3); a missing one is left out. Each chart takes the points of its quantities and lets go
// of the ones it had; empty points leave every chart exactly as it is without measured values.
// A point that is not a number is kept but not drawn.
void ShowMeasuredPoints(const QList<ChartView *> &charts, const MeasuredChartPoints &points);
