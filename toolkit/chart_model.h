#pragma once
// What a chart shows, apart from any widget or painting: its title and fonts, its axes, its line
// series with their points, its looks (flat or 3D, plain background or gradient) and its vertical
// marker. The chart widget keeps one; the chart painter draws one; the export writes one out.
//
// - A series keeps its points in ascending x: a new point goes after every point whose x is not
//   greater. The line between two points takes the colour of the later point.
// - An automatic axis maximum is the largest value among the chart's points on that axis (points
//   that are not numbers stretch nothing), 0 while there are none. Measured points count with
//   the far ends of their error bars, so that a point above the curve and its bar are seen.
// - Measured points are drawn as marks with error bars, not joined; a measured point that is not
//   a number, or whose bar is not, is not drawn and stretches nothing.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

#include "toolkit/chart_scale.h"

struct ChartPoint {
    double x = 0;
    double y = 0;
    QColor colour;
};

// One axis of the chart: a title, a fixed minimum, and a maximum that is fixed or automatic.
struct ChartAxisSettings {
    QString title;
    double minimum = 0;
    double maximum = 0;
    bool automaticMaximum = true;
    int minorGridCount = 0;  // dotted lines between two major marks, 0 for none
    QColor minorGridColour;
    Qt::PenStyle minorGridStyle = Qt::DotLine;  // solid on paper, where dots print as hatching

    bool operator==(const ChartAxisSettings &) const = default;
};

// The points of one line series.
struct ChartSeries {
    QColor colour;  // where a point has no valid colour of its own
    QString title;  // what its values are called in saved points; none: the left axis's title
    QList<ChartPoint> points;

    // Puts the point after every point whose x is not greater.
    void add(const ChartPoint &point);
};

// A value measured with the instruments: a point with its error bars, x ± dx and y ± dy.
struct ChartMeasuredPoint {
    double x = 0;
    double y = 0;
    std::optional<double> dx;  // half the horizontal bar; none: no bar
    std::optional<double> dy;  // half the vertical bar; none: no bar
    // What names it beside its value where it lies beyond the axes ("дослід № 7"); may be empty.
    QString name{};

    bool operator==(const ChartMeasuredPoint &) const = default;
    // Whether it can be drawn: its values, and its bars where it has them, are finite numbers.
    bool drawable() const;
};

// The measured values of one quantity, set against the line series of its calculated curve.
struct ChartMeasuredSeries {
    qsizetype curve = 0;  // the index of that series in the chart: its colour and its mark's shape
    QColor colour;        // the marks' fill; none: the curve's colour
    QString title;        // what its values are called in saved points and legends
    QList<ChartMeasuredPoint> points;

    bool operator==(const ChartMeasuredSeries &) const = default;
};

// Everything a chart shows but its points and its marker: the part that stays the same while a
// sweep adds points.
struct ChartSettings {
    QString title;
    QFont titleFont;
    QColor titleColour;
    QFont axisTitleFont;
    QFont markFont;
    ChartAxisSettings bottomAxis;
    ChartAxisSettings leftAxis;
    bool view3D = false;
    bool gradientVisible = false;
    QColor gradientTop;
    QColor gradientBottom;
    QColor background;

    bool operator==(const ChartSettings &) const = default;
};

// The ranges the two axes show.
struct ChartRanges {
    AxisRange bottom;
    AxisRange left;

    bool operator==(const ChartRanges &) const = default;
};

// The ranges between two, `t` of the way from `from` to `to`.
ChartRanges Interpolate(const ChartRanges &from, const ChartRanges &to, double t);

struct ChartModel {
    ChartSettings settings;
    QList<ChartSeries> series;  // painted in this order; in 3D the first in front
    // Drawn over the series in the front plane, marks with error bars; none: the chart is
    // exactly as it is without them.
    QList<ChartMeasuredSeries> measured;
    // A dashed vertical line at this value of the bottom axis, with its label beside its top.
    std::optional<double> marker;
    QString markerLabel;

    // The ranges the axes show of themselves: their settings with the automatic maxima of the
    // present points. A maximum below the minimum shows as an empty range at the minimum.
    ChartRanges ownRanges() const;
    // The colour of a measured series' marks: its own, or its curve's.
    QColor measuredColour(const ChartMeasuredSeries &measured) const;
};
