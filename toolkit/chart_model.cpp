#include "toolkit/chart_model.h"

#include <algorithm>
#include <cmath>

namespace {

// A range as an axis shows it: a maximum below the minimum shows as an empty range.
AxisRange Shown(double minimum, double maximum)
{
    return {minimum, std::max(minimum, maximum)};
}

// The largest finite value of `of` over every point of every series, 0 where there is none.
template <class Of>
double Largest(const QList<ChartSeries> &series, Of of)
{
    std::optional<double> result;
    for (const ChartSeries &s : series) {
        for (const ChartPoint &p : s.points) {
            const double v = of(p);
            if (std::isfinite(v) && (!result || v > *result))
                result = v;
        }
    }
    return result.value_or(0.0);
}

}  // namespace

void ChartSeries::add(const ChartPoint &point)
{
    points.insert(InsertionIndex(points, point.x, [](const ChartPoint &p) { return p.x; }), point);
}

ChartRanges Interpolate(const ChartRanges &from, const ChartRanges &to, double t)
{
    return {Interpolate(from.bottom, to.bottom, t), Interpolate(from.left, to.left, t)};
}

ChartRanges ChartModel::ownRanges() const
{
    const ChartAxisSettings &bottom = settings.bottomAxis;
    const ChartAxisSettings &left = settings.leftAxis;
    const double bottomMax = bottom.automaticMaximum
                                 ? Largest(series, [](const ChartPoint &p) { return p.x; })
                                 : bottom.maximum;
    const double leftMax = left.automaticMaximum
                               ? Largest(series, [](const ChartPoint &p) { return p.y; })
                               : left.maximum;
    return {Shown(bottom.minimum, bottomMax), Shown(left.minimum, leftMax)};
}
