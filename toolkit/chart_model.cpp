#include "toolkit/chart_model.h"

#include <algorithm>
#include <cmath>

namespace {

// A range as an axis shows it: a maximum below the minimum shows as an empty range.
AxisRange Shown(double minimum, double maximum)
{
    return {minimum, std::max(minimum, maximum)};
}

// The largest finite value of `of` over every point of every series and of `far` over every
// drawable measured point, 0 where there is none.
template <class Of, class Far>
double Largest(const ChartModel &model, Of of, Far far)
{
    std::optional<double> result;
    const auto take = [&](double v) {
        if (std::isfinite(v) && (!result || v > *result))
            result = v;
    };
    for (const ChartSeries &s : model.series)
        for (const ChartPoint &p : s.points)
            take(of(p));
    for (const ChartMeasuredSeries &s : model.measured)
        for (const ChartMeasuredPoint &p : s.points)
            if (p.drawable())
                take(far(p));
    return result.value_or(0.0);
}

// The far end of a bar: the value and the bar's half length, or the value alone.
double FarEnd(double value, const std::optional<double> &half)
{
    return half ? value + std::abs(*half) : value;
}

bool FiniteOrNone(const std::optional<double> &v)
{
    return !v || std::isfinite(*v);
}

}  // namespace

bool ChartMeasuredPoint::drawable() const
{
    return std::isfinite(x) && std::isfinite(y) && FiniteOrNone(dx) && FiniteOrNone(dy);
}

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
    const double bottomMax =
        bottom.automaticMaximum ? Largest(
                                      *this, [](const ChartPoint &p) { return p.x; },
                                      [](const ChartMeasuredPoint &p) { return FarEnd(p.x, p.dx); })
                                : bottom.maximum;
    const double leftMax = left.automaticMaximum
                               ? Largest(
                                     *this, [](const ChartPoint &p) { return p.y; },
                                     [](const ChartMeasuredPoint &p) { return FarEnd(p.y, p.dy); })
                               : left.maximum;
    return {Shown(bottom.minimum, bottomMax), Shown(left.minimum, leftMax)};
}

QColor ChartModel::measuredColour(const ChartMeasuredSeries &measured) const
{
    if (measured.colour.isValid())
        return measured.colour;
    if (measured.curve >= 0 && measured.curve < series.size())
        return series[measured.curve].colour;
    return Qt::black;
}
