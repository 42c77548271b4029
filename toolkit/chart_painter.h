#pragma once
// The one painting of a chart: lays a ChartModel out for a size and the ranges its axes show,
// and draws it onto any QPainter. The screen, the copy on the clipboard, the picture files and
// the protocol all go through here.
//
// What it draws:
// - The back wall is transparent: the background colour, or the gradient when it is shown, lies
//   behind the curves. No legend (the pages lay their own on the chart).
// - The 3D view gives walls and series a depth of 10 % of the plot area's height: the walls
//   recede up and to the right, and each series is a ribbon in a slice of that depth of its own,
//   the first series in front.
// - No marks at the points and no value labels; the line between two points is drawn in the
//   colour of the later point (or the series' colour where that has none).
// - The marker: a dashed vertical line across the plot with its label beside its top, drawn only
//   while its value lies within the bottom axis's range.
// - Measured points, over everything else, in 3D at the front edge of their curve's ribbon
//   (where its line is drawn; the first series' is the front plane): each a mark filled with its
//   colour, in the shape of its curve's marks on paper (chart_print.h), with a dark outline, not
//   joined; its error bars darker, with short caps at their ends. The bars are cut at the
//   plot's edges as the curves are; a mark is drawn where its point lies within the plot, and a
//   point beyond the axes as an arrow at the plot's edge pointing its way, in the mark's colour,
//   with its value (and its name) in a white box beside it. A point that is not a number is not
//   drawn at all. A key to them, the marks and "виміряні
//   значення з похибками", stands right of the bottom axis's title where it fits.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include "toolkit/chart_model.h"
#include "toolkit/chart_scale.h"

class QPainter;

// Round the chart's texts, px of a 96-dpi screen: the layout's margins and the key's.
inline constexpr double kChartTextMargin = 8;

// The shapes of the marks at points: a curve's marks on paper, and the marks of its measured
// values on the screen and on paper.
enum class ChartMarkShape { Circle, Square, Triangle, Diamond, InvertedTriangle };
// The shape of the series at `index`: a circle, a square, a triangle, a diamond, a triangle
// upside down, and round again.
ChartMarkShape ChartMarkShapeOf(qsizetype index);
// A mark of `shape` about `radius` (a circle's; the other shapes look as large) centred on `at`,
// with the painter's pen and brush.
void PaintChartMark(QPainter &painter, ChartMarkShape shape, QPointF at, double radius);
// A measured point's mark as the keys show it: the mark with a short error bar through it.
void PaintMeasuredSample(QPainter &painter, ChartMarkShape shape, const QColor &colour, QPointF at);

// Where everything of one drawing goes, worked out for one size and one pair of ranges.
struct ChartLayout {
    QRectF plot;       // the whole plotting box, depth included
    QRectF front;      // its front plane: the axes and the data mapping
    double depth = 0;  // 0 when flat
    AxisMap bottom;
    AxisMap left;
    double bottomStep = 0;
    double leftStep = 0;
    QList<double> bottomMarks;
    QList<double> leftMarks;
    QStringList bottomTexts;
    QStringList leftTexts;
    QRectF titleRect;
    double leftTitleCentreX = 0;
    double bottomTitleTop = 0;

    QPointF toPixel(double x, double y) const { return {bottom.toPixel(x), left.toPixel(y)}; }
    // A front-plane pixel moved `z` pixels into the depth: up and to the right.
    static QPointF back(QPointF p, double z) { return {p.x() + z, p.y() - z}; }
};

// Where everything goes in a rectangle of `size` at the origin, the axes showing `ranges`: it
// depends on the settings, the ranges, the size and the decimal separator of the marks alone.
ChartLayout LayOutChart(const ChartSettings &settings, const ChartRanges &ranges,
                        const QSizeF &size);

class ChartPainter {
public:
    // Lays the chart out for a rectangle of `size` at the origin, the axes showing `ranges`.
    // The model must outlive the painter.
    ChartPainter(const ChartModel &model, const ChartRanges &ranges, const QSizeF &size);
    // The same with the layout that LayOutChart() gave for them.
    ChartPainter(const ChartModel &model, const ChartRanges &ranges, const QSizeF &size,
                 ChartLayout layout);

    const ChartModel &model() const { return model_; }
    const ChartRanges &ranges() const { return ranges_; }
    QSizeF size() const { return size_; }
    const ChartLayout &layout() const { return layout_; }

    // The whole chart, every pixel of its rectangle: the backdrop, the scale, the series, the
    // marker and the measured points with their key, one over the other in this order.
    void paint(QPainter &painter) const;

    // The background (its colour, or the gradient), in 3D the walls, and the titles: what
    // stays while the axes' ranges change, as long as the plot stays where it is.
    void paintBackdrop(QPainter &painter) const;
    // The grid and the axes with their marks and the marks' texts: what follows the ranges.
    // The left axis's part and then the bottom axis's part.
    void paintScale(QPainter &painter) const;
    // The left axis's grid lines, marks and texts, which follow the left range alone (its
    // major lines go with the bottom axis's part where that axis has minor lines).
    void paintLeftScale(QPainter &painter) const;
    // The rest of the scale: the bottom axis's grid lines, the frame and the walls' edges,
    // the bottom axis's marks and texts.
    void paintBottomScale(QPainter &painter) const;
    // The curves: lines when flat, ribbons in 3D.
    void paintSeries(QPainter &painter) const;
    // The vertical marker and its label, over the curves.
    void paintMarker(QPainter &painter) const;
    // The measured points with their error bars, over the marker; in 3D at the front edge of
    // their curve's ribbon.
    void paintMeasured(QPainter &painter) const;
    // Their key, right of the bottom axis's title; nothing where no measured point is shown or
    // the key does not fit there.
    void paintMeasuredKey(QPainter &painter) const;

    // How far into the depth the front edge of the ribbon of the series at `index` lies; 0 when
    // flat or for no series of the chart.
    double seriesDepth(qsizetype index) const;

private:
    void paintBackground(QPainter &painter) const;
    void paintWalls(QPainter &painter) const;
    bool bottomMinorGrid() const;
    void leftGridLine(QPainter &painter, double y) const;
    void bottomGridLine(QPainter &painter, double x) const;
    void paintLeftMajorGrid(QPainter &painter) const;
    void paintTitles(QPainter &painter) const;
    void paintSeriesFlat(QPainter &painter) const;
    void paintSeriesRibbons(QPainter &painter) const;
    // The measured series that have a mark, or an arrow for a point beyond the axes, in the
    // plot.
    QList<const ChartMeasuredSeries *> shownMeasured() const;
    // What the measured points draw over the plot, the marks with their room around them, the
    // bars with their caps, the arrows and their texts: what the marker's label keeps clear of.
    QList<QRectF> measuredInk() const;

    const ChartModel &model_;
    ChartRanges ranges_;
    QSizeF size_;
    ChartLayout layout_;
};
