#pragma once
// The chart of a graph page (1, 2 or 3) as the page shows it before any sweep: Chart1 with
// Series1 to Series3, Chart2 with Series4, Chart3 with Series5, their axes, titles and the
// legends laid on them (Panel13 … Panel17, Label27 … Label31), made in `page` and filling it.
// Without a page the chart stands alone, for pictures of a sweep drawn in another run: the
// caller gives it the size of the page's chart.

#include <QColor>

#include "lab/graphs/sweep.h"

class ChartView;
class QWidget;

ChartView *MakeGraphChart(int graph, QWidget *page);

// The colour of a curve's points.
QColor CurveQColour(CurveColour colour);
