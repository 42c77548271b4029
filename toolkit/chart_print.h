#pragma once
// A chart drawn for paper: what a teacher reads off a black-and-white printout. The screen's
// looks do not reach it: the background is white, the chart flat, with no gradient and no walls,
// and the title and every text black. Each series is told apart by the style of its line and by
// the marks on it as well as by its colour, so that curves printed as greys of one shade still
// read apart:
//   the 1st series solid with circles, the 2nd dashed with squares, the 3rd dash-dot with
//   triangles, the 4th dotted with diamonds, the 5th dash-dot-dot with triangles upside down
//   (and so round again).
//   A curve has its series' colour all along (its points' own colours are the screen's).
// - Marks stand at about every 48 pixels of the curve's width, evenly over its points and always
//   at both ends of what the plot shows of it; the marks of the later series are shifted by a
//   share of that spacing, so that curves that meet do not hide each other's marks.
// - A legend below the plot, from the left, shows a piece of each series' line with its mark and
//   the series' title (the left axis's title for a series without one), in the axis titles' font;
//   it takes as many rows as it needs, and the plot gives up their height.
// - The vertical marker and its label are drawn as on the screen, and so are the measured points
//   (marks filled with their colour, in the shape of their curve's marks, with error bars), each
//   measured series that has a point keyed in the legend after the curves by its mark and title.
// - The minor grid is faint solid lines, as on graph paper (the screen's dots would print as
//   grey hatching).
// - The title is the one given, or the chart's own; a title wider than the chart is wrapped.
// Everything is drawn as lines, shapes and text, so a PDF or a printer keeps it vector.

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "toolkit/chart_model.h"
#include "toolkit/chart_painter.h"

class QPainter;
class QRectF;

// The chart laid out for paper at one size: the title's lines, the plot and the legend's rows.
class PrintReadyChart {
public:
    // The chart of `model`, its axes showing `ranges`, in a rectangle of `size` pixels of a
    // 96-dpi screen; an empty `title` takes the chart's own. The model is copied.
    PrintReadyChart(const ChartModel &model, const ChartRanges &ranges, const QString &title,
                    const QSizeF &size);
    PrintReadyChart(const PrintReadyChart &) = delete;
    PrintReadyChart &operator=(const PrintReadyChart &) = delete;

    // Into the rectangle of its size at the painter's origin.
    void paint(QPainter &painter) const;
    // Where a data point lands in that rectangle.
    QPointF pixelOf(double x, double y) const;

private:
    struct LegendEntry {
        QPointF at;  // its top left within the rectangle
        QString text;
        qsizetype series = 0;   // in the model's series, or in its measured series
        bool measured = false;  // a measured series: its mark with a bar, no line
    };
    void paintSeries(QPainter &painter) const;
    void paintLegend(QPainter &painter) const;

    ChartModel paper_;  // the model with the screen's looks taken off
    QString title_;
    QSizeF size_;
    QRectF titleRect_;
    double titleExtra_ = 0;  // the title's lines beyond the one the chart's layout keeps
    QList<LegendEntry> legend_;
    double legendRowHeight_ = 0;
    std::optional<ChartPainter>
        body_;  // the chart below the title's further lines and above the legend
};

// The chart of `model`, its axes showing `ranges`, laid out as on a chart `layoutWidth` pixels
// of a 96-dpi screen wide and as high as the proportions of `target` make it, and scaled into
// `target`: texts and lines keep the sizes they have against the chart on the screen. An empty
// `title` takes the chart's own. Nothing is drawn into an empty target or at no width.
void PaintPrintReadyChart(QPainter &painter, const QRectF &target, const ChartModel &model,
                          const ChartRanges &ranges, const QString &title, double layoutWidth);
