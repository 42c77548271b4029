#include "toolkit/chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "toolkit/colours.h"

// The measured points of a chart: the marks in the shapes of their curves, the error bars, and
// the key that says what they are.

namespace {

// Measured points: the mark's radius and outline, the bars' width, the caps' half length, px.
// A bar is drawn where it reaches beyond the mark by at least kLeastBarBeyond.
constexpr double kMeasuredRadius = 4;
constexpr double kOutlineWidth = 1;
constexpr double kBarWidth = 1;
constexpr double kCapHalf = 3;
constexpr double kLeastBarBeyond = 1;
// The key: half its sample's bar, the gap between samples and before the text, px.
constexpr double kSampleBarHalf = 7;
constexpr double kKeyGap = 4;
constexpr double kKeyTextGap = 6;
// The mark's outline, dark against any curve or background; the bars a darker shade of the
// mark's colour, so that a bar reads over its own curve and over a 3D ribbon of that colour.
const QColor kMeasuredOutline = clBlack;
constexpr int kBarDarker = 160;

QString MeasuredKeyText()
{
    return QStringLiteral("виміряні значення з похибками");
}

// A bar from `from` to `to` with a cap across each end that lies within `plot`, cut at the
// plot's edges; vertical bars have horizontal caps and horizontal bars vertical ones. The
// painter draws aliased, a pixel-wide pen on the middle of the pixels.
void PaintBar(QPainter &painter, QPointF from, QPointF to, const QRectF &plot)
{
    const auto piece = ClipSegment(from, to, plot);
    if (!piece)
        return;
    const bool vertical = from.x() == to.x();
    const auto snap = [](QPointF p) {
        return QPointF(std::floor(p.x()) + 0.5, std::floor(p.y()) + 0.5);
    };
    painter.drawLine(snap(piece->first), snap(piece->second));
    for (const QPointF &end : {from, to}) {
        if (!plot.contains(end))
            continue;
        const QPointF c = snap(end);
        const QPointF across = vertical ? QPointF(kCapHalf, 0) : QPointF(0, kCapHalf);
        painter.drawLine(c - across, c + across);
    }
}

}  // namespace

ChartMarkShape ChartMarkShapeOf(qsizetype index)
{
    static const ChartMarkShape shapes[] = {ChartMarkShape::Circle, ChartMarkShape::Square,
                                            ChartMarkShape::Triangle, ChartMarkShape::Diamond,
                                            ChartMarkShape::InvertedTriangle};
    const qsizetype n = qsizetype(std::size(shapes));
    return shapes[((index % n) + n) % n];
}

void PaintChartMark(QPainter &painter, ChartMarkShape shape, QPointF at, double r)
{
    switch (shape) {
    case ChartMarkShape::Circle: painter.drawEllipse(at, r, r); break;
    case ChartMarkShape::Square: {
        // As much ink as the circle: a side of 0.9 of its diameter.
        const double half = 0.9 * r;
        painter.drawRect(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half));
        break;
    }
    case ChartMarkShape::Diamond: {
        const double half = 1.2 * r;
        painter.drawPolygon(QPolygonF({at + QPointF(0, -half), at + QPointF(half, 0),
                                       at + QPointF(0, half), at + QPointF(-half, 0)}));
        break;
    }
    case ChartMarkShape::Triangle:
    case ChartMarkShape::InvertedTriangle: {
        // Equilateral about its centre, which lies on the point.
        const double outer = 1.3 * r;
        const double sign = shape == ChartMarkShape::Triangle ? 1 : -1;
        const double halfBase = outer * std::sqrt(3.0) / 2;
        painter.drawPolygon(
            QPolygonF({at + QPointF(0, -sign * outer), at + QPointF(halfBase, sign * outer / 2),
                       at + QPointF(-halfBase, sign * outer / 2)}));
        break;
    }
    }
}

namespace {

void SetBarPen(QPainter &painter, const QColor &colour)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour.darker(kBarDarker), kBarWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
}

void SetMeasuredMarkLook(QPainter &painter, const QColor &colour)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(
        QPen(kMeasuredOutline, kOutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(colour);
}

}  // namespace

void PaintMeasuredSample(QPainter &painter, ChartMarkShape shape, const QColor &colour, QPointF at)
{
    painter.save();
    SetBarPen(painter, colour);
    const QPointF half(0, kSampleBarHalf);
    PaintBar(painter, at - half, at + half, QRectF(at - QPointF(100, 100), QSizeF(200, 200)));
    SetMeasuredMarkLook(painter, colour);
    PaintChartMark(painter, shape, at, kMeasuredRadius);
    painter.restore();
}

QList<const ChartMeasuredSeries *> ChartPainter::shownMeasured() const
{
    QList<const ChartMeasuredSeries *> shown;
    for (const ChartMeasuredSeries &s : model_.measured) {
        for (const ChartMeasuredPoint &p : s.points) {
            if (p.drawable() && layout_.front.contains(layout_.toPixel(p.x, p.y))) {
                shown.append(&s);
                break;
            }
        }
    }
    return shown;
}

void ChartPainter::paintMeasured(QPainter &painter) const
{
    const ChartLayout &l = layout_;
    if (model_.measured.isEmpty() || l.front.isEmpty())
        return;
    painter.save();
    // In 3D each series stands at the front edge of its curve's ribbon, where the curve's line
    // is drawn, and is cut at the plot as that ribbon is.
    const auto place = [&](const ChartMeasuredSeries &s) {
        const double depth = seriesDepth(s.curve);
        return std::pair{
            [&l, depth](double x, double y) { return ChartLayout::back(l.toPixel(x, y), depth); },
            l.front.translated(depth, -depth)};
    };
    // The bars of every series first, then every mark, so that no bar crosses a mark.
    for (const ChartMeasuredSeries &s : model_.measured) {
        SetBarPen(painter, model_.measuredColour(s));
        const auto [toPixel, plot] = place(s);
        for (const ChartMeasuredPoint &p : s.points) {
            if (!p.drawable())
                continue;
            const QPointF at = toPixel(p.x, p.y);
            if (p.dy) {
                const QPointF low = toPixel(p.x, p.y - std::abs(*p.dy));
                const QPointF high = toPixel(p.x, p.y + std::abs(*p.dy));
                if (at.y() - high.y() >= kMeasuredRadius + kLeastBarBeyond)
                    PaintBar(painter, high, low, plot);
            }
            if (p.dx) {
                const QPointF low = toPixel(p.x - std::abs(*p.dx), p.y);
                const QPointF high = toPixel(p.x + std::abs(*p.dx), p.y);
                if (high.x() - at.x() >= kMeasuredRadius + kLeastBarBeyond)
                    PaintBar(painter, low, high, plot);
            }
        }
    }
    for (const ChartMeasuredSeries &s : model_.measured) {
        SetMeasuredMarkLook(painter, model_.measuredColour(s));
        const ChartMarkShape shape = ChartMarkShapeOf(s.curve);
        const auto [toPixel, plot] = place(s);
        for (const ChartMeasuredPoint &p : s.points) {
            const QPointF at = toPixel(p.x, p.y);
            // On the middle of its pixel, as the bars through it are.
            if (p.drawable() && plot.contains(at))
                PaintChartMark(painter, shape,
                               QPointF(std::floor(at.x()) + 0.5, std::floor(at.y()) + 0.5),
                               kMeasuredRadius);
        }
    }
    painter.restore();
}

void ChartPainter::paintMeasuredKey(QPainter &painter) const
{
    const QList<const ChartMeasuredSeries *> shown = shownMeasured();
    if (shown.isEmpty())
        return;
    const ChartLayout &l = layout_;
    const ChartSettings &s = model_.settings;
    const QFontMetricsF metrics(s.axisTitleFont);
    const QString text = MeasuredKeyText();
    const double sample = 2 * kMeasuredRadius * 1.3;  // the widest shape, the triangle's
    const double textWidth = metrics.horizontalAdvance(text) + 4;
    const double width = double(shown.size()) * (sample + kKeyGap) + kKeyTextGap + textWidth;
    // On the bottom axis's title's line, ending where the plot ends, clear of the title.
    const double right = l.front.right();
    const double left = right - width;
    const double titleWidth =
        s.bottomAxis.title.isEmpty() ? 0 : metrics.horizontalAdvance(s.bottomAxis.title) + 4;
    const double titleRight = l.front.center().x() + titleWidth / 2;
    if (left < std::max(titleRight + 2 * kKeyTextGap, kChartTextMargin))
        return;
    const double middle = l.bottomTitleTop + metrics.height() / 2;
    painter.save();
    double x = left + sample / 2;
    for (const ChartMeasuredSeries *m : shown) {
        PaintMeasuredSample(painter, ChartMarkShapeOf(m->curve), model_.measuredColour(*m),
                            QPointF(std::floor(x) + 0.5, std::floor(middle) + 0.5));
        x += sample + kKeyGap;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(s.axisTitleFont);
    painter.setPen(clBlack);
    painter.drawText(QRectF(right - textWidth, l.bottomTitleTop, textWidth, metrics.height()),
                     Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}
