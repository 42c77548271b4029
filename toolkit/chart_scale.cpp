#include "toolkit/chart_scale.h"

#include <cmath>

#include "core/segment_clip.h"

namespace {

// Marks beyond this count are never drawn: a range thousands of steps wide is a fault upstream
// (a step too fine for the range), and painting it would only freeze the window.
constexpr double kMostMarks = 10000;

// A millionth of a step: how far a value may miss a multiple of the step and still count as one.
constexpr double kStepTolerance = 1e-6;

// The most decimals a mark is rounded to; finer steps are written as they come.
constexpr int kMostDecimals = 15;

double Decade(double value)
{
    return std::pow(10.0, std::floor(std::log10(value)));
}

double RoundToDecimals(double value, int decimals)
{
    if (decimals > kMostDecimals)
        return value;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0 ? 0.0 : rounded;  // never "-0"
}

}  // namespace

double NiceStepAtLeast(double least)
{
    if (!(least > 0) || !std::isfinite(least))
        return 0;
    const double decade = Decade(least);
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * decade >= least * (1 - 1e-12))
            return factor * decade;
    }
    return 20 * decade;  // log10 rounded the decade down by one
}

double NextNiceStep(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return 0;
    const double decade = Decade(step * (1 + 1e-9));
    const double factor = std::round(step / decade);
    if (factor < 2)
        return 2 * decade;
    if (factor < 5)
        return 5 * decade;
    return 10 * decade;
}

double MajorStep(const AxisRange &range, double pixels, double minimumSpacing)
{
    const double span = range.span();
    if (!(span > 0) || !std::isfinite(span) || !(pixels > 0))
        return 0;
    return NiceStepAtLeast(span * minimumSpacing / pixels);
}

QList<double> MajorMarks(const AxisRange &range, double step)
{
    QList<double> marks;
    if (!(step > 0) || !std::isfinite(range.minimum) || !std::isfinite(range.maximum))
        return marks;
    const double first = std::ceil(range.minimum / step - kStepTolerance);
    const double last = std::floor(range.maximum / step + kStepTolerance);
    if (!(last - first < kMostMarks))
        return marks;
    const int decimals = StepDecimals(step);
    for (double k = first; k <= last; ++k)
        marks.append(RoundToDecimals(k * step, decimals));
    return marks;
}

QList<double> MinorMarks(const AxisRange &range, double step, int count)
{
    QList<double> marks;
    if (!(step > 0) || count <= 0 || !std::isfinite(range.minimum) || !std::isfinite(range.maximum))
        return marks;
    const double first = std::floor(range.minimum / step);
    const double last = std::ceil(range.maximum / step);
    if (!((last - first) * count < kMostMarks))
        return marks;
    const double minor = step / (count + 1);
    const double tolerance = minor * kStepTolerance;
    for (double k = first; k < last; ++k) {
        for (int j = 1; j <= count; ++j) {
            const double value = k * step + j * minor;
            if (value >= range.minimum - tolerance && value <= range.maximum + tolerance)
                marks.append(value);
        }
    }
    return marks;
}

int StepDecimals(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return 0;
    int decimals = 0;
    double scaled = step;
    while (decimals < kMostDecimals + 5 && std::abs(scaled - std::round(scaled)) > 1e-9 * scaled) {
        ++decimals;
        scaled *= 10;
    }
    return decimals;
}

QString MarkText(double value, double step, const QString &separator)
{
    const int decimals = StepDecimals(step);
    QString text = QString::number(RoundToDecimals(value, decimals), 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    text.replace(QStringLiteral("."), separator);
    return text;
}

double AxisMap::toPixel(double value) const
{
    const double span = range.span();
    if (!(span > 0))
        return pixelAtMinimum;
    return pixelAtMinimum + (value - range.minimum) / span * (pixelAtMaximum - pixelAtMinimum);
}

double AxisMap::toValue(double pixel) const
{
    const double span = range.span();
    const double pixels = pixelAtMaximum - pixelAtMinimum;
    if (!(span > 0) || pixels == 0)
        return range.minimum;
    return range.minimum + (pixel - pixelAtMinimum) / pixels * span;
}

std::optional<std::pair<QPointF, QPointF>> ClipSegment(QPointF a, QPointF b, const QRectF &rect)
{
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
        !std::isfinite(b.y()))
        return std::nullopt;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const auto range = ClipSegmentRange(a.x(), a.y(), dx, dy, rect.left(), rect.top(), rect.right(),
                                        rect.bottom());
    if (!range)
        return std::nullopt;
    const auto [t0, t1] = *range;
    return std::pair{QPointF(a.x() + t0 * dx, a.y() + t0 * dy),
                     QPointF(a.x() + t1 * dx, a.y() + t1 * dy)};
}

AxisRange Interpolate(const AxisRange &from, const AxisRange &to, double t)
{
    return {from.minimum + (to.minimum - from.minimum) * t,
            from.maximum + (to.maximum - from.maximum) * t};
}
