#pragma once
// What leaves a chart: its image for the clipboard, the protocol and picture files (PNG, SVG,
// PDF), and its points as a table for a CSV file; and the saves that the chart's menu offers.
// The image is painted by the chart painter, without the screen's cached layer, with what the
// pages lay on the chart (the hand-made legends) over it: a copy of the currents without the key
// to their colours is no use in a report.

#include <QByteArray>
#include <QImage>

#include "core/csv_table.h"

class ChartView;
class QPainter;
class QRectF;
struct ChartModel;

enum class ChartImageFormat { Png, Svg, Pdf };

// The chart as it looks now, at its present size, with the widgets laid on it, into the
// rectangle of that size at the painter's origin.
void PaintChartImage(const ChartView &chart, QPainter &painter);
// The same scaled into `target` of any painter.
void PaintChartImage(const ChartView &chart, QPainter &painter, const QRectF &target);
// The same onto white in a new image; at a device pixel ratio of 2 it has twice the pixels each
// way, drawn as sharply as the screen of that ratio would show it.
QImage ChartImage(const ChartView &chart, qreal devicePixelRatio = 1);
// The image as the bytes of a file: a PNG at twice the chart's pixels each way, so that it stays
// sharp in a printed report; an SVG or a one-page PDF of the chart's size on a 96-dpi screen.
QByteArray ChartImageFile(const ChartView &chart, ChartImageFormat format);

// Every series' points: a column of x and one of y for each series, headed by the axes'
// titles (a series' own title, where it has one, heads its y). Where every series has its
// points at the same x, as a sweep adds them, the series share one x column; otherwise each
// has its own x column before its y, and a shorter series' rows end in empty cells.
// Every measured series follows with columns of its own: its x, its y (headed by its title), and
// the half lengths of its bars headed "± " and the axis's or its own title, each only where one of
// its points has such a bar; a point without one, or not a number, leaves its cell empty.
CsvTable ChartPointsTable(const ChartModel &model);

// The image onto the clipboard, replacing what it held. Fails with "Cannot open clipboard" where
// the clipboard does not hold the very image it was just given.
void CopyChartImage(const ChartView &chart);

// Ask where (ChooseSavePath), write the file whole or not at all, and say a failure in a warning
// box of the chart's window. The image's format follows the file's extension, or the chosen
// filter where the name has no known one.
void SaveChartImage(ChartView &chart);
void SaveChartPoints(ChartView &chart);
