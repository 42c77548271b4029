#include "toolkit/chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "core/number_text.h"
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

// A point beyond the axes: the arrow's length from the plot's edge inwards and its half width,
// and the gap between it and its text, px.
constexpr double kOutsideArrowLength = 10;
constexpr double kOutsideArrowHalf = 5;
constexpr double kOutsideTextGap = 3;
// What a label keeps clear of: a mark's centre by the largest mark's half size and a little
// room, a bar's or a cap's line, an arrow, px.
constexpr double kMarkRoom = 7;
constexpr double kLineRoom = 2;

QString MeasuredKeyText()
{
    return QStringLiteral("виміряні значення з похибками");
}

QPointF Snapped(QPointF p)
{
    return {std::floor(p.x()) + 0.5, std::floor(p.y()) + 0.5};
}

// A bar as it is drawn: its piece within the plot and a cap across each end that lies within
// it, on the middle of the pixels; vertical bars have horizontal caps and horizontal bars
// vertical ones.
struct BarLines {
    QLineF line;
    QVarLengthArray<QLineF, 2> caps;
};

std::optional<BarLines> LayOutBar(QPointF from, QPointF to, const QRectF &plot)
{
    const auto piece = ClipSegment(from, to, plot);
    if (!piece)
        return std::nullopt;
    const bool vertical = from.x() == to.x();
    BarLines bar{QLineF(Snapped(piece->first), Snapped(piece->second)), {}};
    for (const QPointF &end : {from, to}) {
        if (!plot.contains(end))
            continue;
        const QPointF c = Snapped(end);
        const QPointF across = vertical ? QPointF(kCapHalf, 0) : QPointF(0, kCapHalf);
        bar.caps.append(QLineF(c - across, c + across));
    }
    return bar;
}

// The painter draws aliased, a pixel-wide pen.
void PaintBar(QPainter &painter, const BarLines &bar)
{
    painter.drawLine(bar.line);
    for (const QLineF &cap : bar.caps)
        painter.drawLine(cap);
}

void PaintBar(QPainter &painter, QPointF from, QPointF to, const QRectF &plot)
{
    if (const auto bar = LayOutBar(from, to, plot))
        PaintBar(painter, *bar);
}

// A point beyond the axes: the arrow at the plot's edge, and its value in a box beside it.
struct OutsideMark {
    QPolygonF arrow;
    QRectF box;
    QString text;
};

// One measured point as it is drawn.
struct MeasuredFigure {
    const ChartMeasuredSeries *series = nullptr;
    QVarLengthArray<BarLines, 2> bars;
    std::optional<QPointF> mark;  // its centre, where the point lies within the plot
    std::optional<OutsideMark> outside;
};

QString SeparatorText()
{
    const char32_t separator = DecimalSeparator();
    return QString::fromUcs4(&separator, 1);
}

// A value beyond an axis with a tenth of that axis's step of decimals ("1,18" on a scale of 0,1).
QString OutsideValue(double value, double step)
{
    return MarkText(value, step > 0 ? step / 10 : 0.01, SeparatorText());
}

double Sign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The arrow pointing from `plot` towards `at` outside it, its tip on the edge, and the text's
// box beside it within the plot, moved further in while it would cover one of `taken`.
OutsideMark LayOutOutside(QPointF at, const QRectF &plot, const QString &text, const QFont &font,
                          const QList<QRectF> &taken)
{
    const QPointF tip(std::clamp(at.x(), plot.left(), plot.right()),
                      std::clamp(at.y(), plot.top(), plot.bottom()));
    QPointF d(Sign(at.x() - tip.x()), Sign(at.y() - tip.y()));
    d /= std::hypot(d.x(), d.y());
    const QPointF base = tip - d * kOutsideArrowLength, across(-d.y(), d.x());
    OutsideMark out;
    out.arrow =
        QPolygonF({tip, base + across * kOutsideArrowHalf, base - across * kOutsideArrowHalf});
    out.text = text;
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text) + 6, height = metrics.height() + 2;
    // Beside an arrow up or down, on the side where it fits, its edge at the plot's; before an
    // arrow to the left or the right, level with it.
    QRectF box;
    if (d.y() != 0) {
        const double right = tip.x() + kOutsideArrowHalf + kOutsideTextGap;
        const double left = right + width <= plot.right()
                                ? right
                                : tip.x() - kOutsideArrowHalf - kOutsideTextGap - width;
        box = QRectF(left, d.y() < 0 ? plot.top() + 1 : plot.bottom() - 1 - height, width, height);
    } else {
        const double left =
            d.x() > 0 ? base.x() - kOutsideTextGap - width : base.x() + kOutsideTextGap;
        box = QRectF(left, tip.y() - height / 2, width, height);
    }
    const auto inside = [&plot](QRectF b) {
        b.moveLeft(std::clamp(b.left(), plot.left() + 1,
                              std::max(plot.left() + 1, plot.right() - 1 - b.width())));
        b.moveTop(std::clamp(b.top(), plot.top() + 1,
                             std::max(plot.top() + 1, plot.bottom() - 1 - b.height())));
        return b;
    };
    box = inside(box);
    // Several beyond the same edge: each box further in than those before it.
    const double inwards = d.y() > 0 ? -1 : 1;
    for (qsizetype turn = 0; turn <= taken.size(); ++turn) {
        const auto covers = [&box](const QRectF &t) { return t.intersects(box); };
        if (std::none_of(taken.begin(), taken.end(), covers))
            break;
        box = inside(box.translated(0, inwards * std::ceil(height)));
    }
    out.box = box;
    return out;
}

// Every measured point of the chart that can be drawn, series by series.
QList<MeasuredFigure> MeasuredFigures(const ChartPainter &chart)
{
    QList<MeasuredFigure> figures;
    const ChartLayout &l = chart.layout();
    const ChartModel &model = chart.model();
    if (model.measured.isEmpty() || l.front.isEmpty())
        return figures;
    QList<QRectF> taken;
    qsizetype points = 0;
    for (const ChartMeasuredSeries &s : model.measured)
        points += s.points.size();
    figures.reserve(points);
    for (const ChartMeasuredSeries &s : model.measured) {
        // In 3D each series stands at the front edge of its curve's ribbon, where the curve's
        // line is drawn, and is cut at the plot as that ribbon is.
        const double depth = chart.seriesDepth(s.curve);
        const QRectF plot = l.front.translated(depth, -depth);
        const auto toPixel = [&l, depth](double x, double y) {
            return ChartLayout::back(l.toPixel(x, y), depth);
        };
        for (const ChartMeasuredPoint &p : s.points) {
            if (!p.drawable())
                continue;
            const QPointF at = toPixel(p.x, p.y);
            if (!std::isfinite(at.x()) || !std::isfinite(at.y()))
                continue;
            MeasuredFigure f;
            f.series = &s;
            if (p.dy) {
                const QPointF low = toPixel(p.x, p.y - std::abs(*p.dy));
                const QPointF high = toPixel(p.x, p.y + std::abs(*p.dy));
                if (at.y() - high.y() >= kMeasuredRadius + kLeastBarBeyond)
                    if (const auto bar = LayOutBar(high, low, plot))
                        f.bars.append(*bar);
            }
            if (p.dx) {
                const QPointF low = toPixel(p.x - std::abs(*p.dx), p.y);
                const QPointF high = toPixel(p.x + std::abs(*p.dx), p.y);
                if (high.x() - at.x() >= kMeasuredRadius + kLeastBarBeyond)
                    if (const auto bar = LayOutBar(low, high, plot))
                        f.bars.append(*bar);
            }
            if (plot.contains(at)) {
                // On the middle of its pixel, as the bars through it are.
                f.mark = Snapped(at);
            } else {
                QStringList values;
                if (at.x() < plot.left() || at.x() > plot.right())
                    values << OutsideValue(p.x, l.bottomStep);
                if (at.y() < plot.top() || at.y() > plot.bottom())
                    values << OutsideValue(p.y, l.leftStep);
                QString text = values.join(QStringLiteral("; "));
                if (!p.name.isEmpty())
                    text += QStringLiteral(" (") + p.name + u')';
                f.outside = LayOutOutside(at, plot, text, model.settings.markFont, taken);
                taken.append(f.outside->box);
            }
            figures.append(f);
        }
    }
    return figures;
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
    // Every point that can be drawn shows, as a mark within the plot or an arrow at its edge.
    QList<const ChartMeasuredSeries *> shown;
    if (layout_.front.isEmpty())
        return shown;
    for (const ChartMeasuredSeries &s : model_.measured)
        for (const ChartMeasuredPoint &p : s.points) {
            const QPointF at = layout_.toPixel(p.x, p.y);
            if (p.drawable() && std::isfinite(at.x()) && std::isfinite(at.y())) {
                shown.append(&s);
                break;
            }
        }
    return shown;
}

QList<QRectF> ChartPainter::measuredInk() const
{
    QList<QRectF> ink;
    const auto around = [&ink](const QRectF &r, double room) {
        ink.append(r.adjusted(-room, -room, room, room));
    };
    for (const MeasuredFigure &f : MeasuredFigures(*this)) {
        for (const BarLines &bar : f.bars) {
            around(QRectF(bar.line.p1(), bar.line.p2()).normalized(), kLineRoom);
            for (const QLineF &cap : bar.caps)
                around(QRectF(cap.p1(), cap.p2()).normalized(), kLineRoom);
        }
        if (f.mark)
            around(QRectF(*f.mark, QSizeF(0, 0)), kMarkRoom);
        if (f.outside) {
            around(f.outside->arrow.boundingRect(), kLineRoom);
            ink.append(f.outside->box);
        }
    }
    return ink;
}

void ChartPainter::paintMeasured(QPainter &painter) const
{
    const QList<MeasuredFigure> figures = MeasuredFigures(*this);
    if (figures.isEmpty())
        return;
    painter.save();
    // The bars of every series first, then every mark, so that no bar crosses a mark.
    for (const MeasuredFigure &f : figures) {
        SetBarPen(painter, model_.measuredColour(*f.series));
        for (const BarLines &bar : f.bars)
            PaintBar(painter, bar);
    }
    for (const MeasuredFigure &f : figures) {
        SetMeasuredMarkLook(painter, model_.measuredColour(*f.series));
        if (f.mark)
            PaintChartMark(painter, ChartMarkShapeOf(f.series->curve), *f.mark, kMeasuredRadius);
        if (f.outside)
            painter.drawPolygon(f.outside->arrow);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(model_.settings.markFont);
    for (const MeasuredFigure &f : figures)
        if (f.outside) {
            painter.fillRect(f.outside->box, clWhite);
            painter.setPen(clBlack);
            painter.drawText(f.outside->box, Qt::AlignCenter | Qt::TextSingleLine, f.outside->text);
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
