#pragma once
// The arithmetic of a chart, apart from any painting: the range an axis shows, its major steps
// and marks, the text of a mark, the mapping between values and pixels, where a new point goes
// in a series, and the cutting of a line to the plot area.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

// The range an axis shows. A maximum below the minimum (an automatic maximum under a fixed
// minimum) shows as an empty range at the minimum.
struct AxisRange {
    double minimum = 0;
    double maximum = 0;

    double span() const { return maximum - minimum; }
    bool operator==(const AxisRange &) const = default;
};

// The smallest step of the 1-2-5 sequence (…, 0.1, 0.2, 0.5, 1, 2, 5, 10, …) that is at least
// `least`; 0 for a non-positive or non-finite `least`.
double NiceStepAtLeast(double least);
// The 1-2-5 step after `step`.
double NextNiceStep(double step);

// The major step of an axis of `pixels` length showing `range`: the smallest 1-2-5 step whose
// marks lie at least `minimumSpacing` pixels apart. 0 where the range is empty.
double MajorStep(const AxisRange &range, double pixels, double minimumSpacing);

// The multiples of `step` within the range (both ends included, with a tolerance of a
// millionth of a step so that 0.3 counts as a multiple of 0.1), each rounded to the step's
// decimals so that marks read 0.3 and not 0.30000000000000004. Empty for a step of 0.
QList<double> MajorMarks(const AxisRange &range, double step);

// The values of `count` minor marks between each two major marks, and as many as fit before
// the first and after the last major mark within the range.
QList<double> MinorMarks(const AxisRange &range, double step, int count);

// Decimals a mark needs with this step (0.25 needs 2, 5 needs 0).
int StepDecimals(double step);

// The text of a mark: the value with the step's decimals, trailing zeros after the separator
// dropped ("0,5", "1", "-90"), the given decimal separator, no thousands separator.
QString MarkText(double value, double step, const QString &separator);

// A linear mapping of an axis's range onto a pixel interval; `pixelAtMinimum` may be the larger
// end (the left axis runs upwards). An empty range maps everything onto its minimum's pixel.
struct AxisMap {
    AxisRange range;
    double pixelAtMinimum = 0;
    double pixelAtMaximum = 0;

    double toPixel(double value) const;
    double toValue(double pixel) const;
};

// Where a point of x goes among points sorted by x: after every point whose x is not greater.
// A point whose x is not a number goes last.
template <class Points, class XOf>
qsizetype InsertionIndex(const Points &points, double x, XOf xOf)
{
    auto it = std::upper_bound(points.begin(), points.end(), x,
                               [&](double value, const auto &p) { return value < xOf(p); });
    return it - points.begin();
}

// The part of the segment a-b that lies within `rect` (Liang-Barsky), or nothing.
std::optional<std::pair<QPointF, QPointF>> ClipSegment(QPointF a, QPointF b, const QRectF &rect);

// The range between two ranges, `t` of the way from `from` to `to`.
AxisRange Interpolate(const AxisRange &from, const AxisRange &to, double t);
