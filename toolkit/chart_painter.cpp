#include "toolkit/chart_painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/number_text.h"
#include "toolkit/colours.h"

namespace {

// Pixels of a 96-dpi screen.
constexpr double kMargin = 8;        // round the chart's texts
constexpr double kTitleGap = 10;     // between the chart title and the plot
constexpr double kTickLength = 4;    // major marks, outside the plot
constexpr double kLabelGap = 3;      // between a mark and its text
constexpr double kAxisTitleGap = 6;  // between the mark texts and the axis title
constexpr double kRightMargin = 24;  // room for half the last bottom mark's text
constexpr double kLineWidth = 2;     // of a series' line
constexpr double kMarkerDash = 4;    // dash and gap of the vertical marker, px
// Major marks lie at least this far apart: the left axis's texts are one line high, the bottom
// axis's texts are as wide as their digits, so that axis takes the widest text and a gap.
constexpr double kLeftMarkSpacing = 30;
constexpr double kBottomMarkSpacing = 48;
constexpr double kBottomMarkGap = 16;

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

// The depth of the 3D view: a tenth of the plot area's height.
constexpr double kDepthShare = 0.10;

// The walls of the 3D view darken whatever lies behind them (colour or gradient) a little.
const QColor kWallShade{0, 0, 0, 22};
const QColor kMajorGridColour = clGray;

// The upper side of a 3D ribbon is its colour with this share of white, so that the ribbon's
// front edge, in the colour itself, stands out from it for dark colours and light ones alike.
constexpr double kUpperSideWhite = 0.35;

QString SeparatorText()
{
    const char32_t separator = DecimalSeparator();
    return QString::fromUcs4(&separator, 1);
}

QColor Blend(const QColor &a, const QColor &b, double share)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

QColor SegmentColour(const ChartPoint &later, const ChartSeries &series)
{
    return later.colour.isValid() ? later.colour : series.colour;
}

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

ChartLayout LayOutChart(const ChartSettings &settings, const ChartRanges &view, const QSizeF &size)
{
    ChartLayout l;
    const QFont &titleFont = settings.titleFont;
    const QFont &axisTitleFont = settings.axisTitleFont;
    const QFont &markFont = settings.markFont;
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF axisTitleMetrics(axisTitleFont);
    const QFontMetricsF markMetrics(markFont);
    const QString separator = SeparatorText();

    // Top to bottom: the title, the plot, the bottom marks' texts, the bottom axis's title.
    l.titleRect = QRectF(kMargin, kMargin - 2, size.width() - 2 * kMargin, titleMetrics.height());
    const double plotTop = std::round(l.titleRect.bottom() + kTitleGap);
    l.bottomTitleTop = size.height() - kMargin - axisTitleMetrics.height();
    const double markTextTop = l.bottomTitleTop - kAxisTitleGap - markMetrics.height();
    const double plotBottom = std::round(markTextTop - kLabelGap - kTickLength);
    const double plotHeight = std::max(0.0, plotBottom - plotTop);
    l.depth = settings.view3D ? std::round(plotHeight * kDepthShare) : 0;
    const double frontTop = plotTop + l.depth;
    const double frontHeight = plotBottom - frontTop;

    // The left axis's marks fix the width of their texts, and that the left edge of the plot.
    l.leftStep = MajorStep(view.left, frontHeight, kLeftMarkSpacing);
    l.leftMarks = MajorMarks(view.left, l.leftStep);
    if (l.leftMarks.isEmpty())
        l.leftMarks = {view.left.minimum};
    double widest = 0;
    for (double v : l.leftMarks) {
        l.leftTexts.append(MarkText(v, l.leftStep, separator));
        widest = std::max(widest, markMetrics.horizontalAdvance(l.leftTexts.last()));
    }
    l.leftTitleCentreX = kMargin + axisTitleMetrics.height() / 2;
    const double plotLeft = std::round(kMargin + axisTitleMetrics.height() + kAxisTitleGap +
                                       widest + kLabelGap + kTickLength);
    const double plotRight = std::round(size.width() - kRightMargin);
    l.plot = QRectF(plotLeft, plotTop, std::max(0.0, plotRight - plotLeft), plotHeight);
    l.front = QRectF(plotLeft, frontTop, std::max(0.0, l.plot.width() - l.depth),
                     std::max(0.0, frontHeight));

    l.left = AxisMap{view.left, l.front.bottom(), l.front.top()};
    l.bottom = AxisMap{view.bottom, l.front.left(), l.front.right()};

    // The bottom step grows until the widest mark text fits between two marks.
    double spacing = kBottomMarkSpacing;
    l.bottomStep = MajorStep(view.bottom, l.front.width(), spacing);
    for (int attempt = 0; attempt < 8 && l.bottomStep > 0; ++attempt) {
        l.bottomMarks = MajorMarks(view.bottom, l.bottomStep);
        l.bottomTexts.clear();
        double widestBottom = 0;
        for (double v : l.bottomMarks) {
            l.bottomTexts.append(MarkText(v, l.bottomStep, separator));
            widestBottom =
                std::max(widestBottom, markMetrics.horizontalAdvance(l.bottomTexts.last()));
        }
        const double stepPixels = l.bottomStep / view.bottom.span() * l.front.width();
        if (stepPixels >= widestBottom + kBottomMarkGap)
            break;
        l.bottomStep = NextNiceStep(l.bottomStep);
    }
    if (l.bottomStep == 0) {
        l.bottomMarks = {view.bottom.minimum};
        l.bottomTexts = {MarkText(view.bottom.minimum, 1, separator)};
    }
    return l;
}

ChartPainter::ChartPainter(const ChartModel &model, const ChartRanges &ranges, const QSizeF &size)
    : ChartPainter(model, ranges, size, LayOutChart(model.settings, ranges, size))
{}

ChartPainter::ChartPainter(const ChartModel &model, const ChartRanges &ranges, const QSizeF &size,
                           ChartLayout layout)
    : model_(model), ranges_(ranges), size_(size), layout_(std::move(layout))
{}

void ChartPainter::paint(QPainter &painter) const
{
    paintBackdrop(painter);
    paintScale(painter);
    paintSeries(painter);
    paintMarker(painter);
    paintMeasured(painter);
    paintMeasuredKey(painter);
}

void ChartPainter::paintBackdrop(QPainter &painter) const
{
    painter.save();
    paintBackground(painter);
    if (layout_.depth > 0)
        paintWalls(painter);
    paintTitles(painter);
    painter.restore();
}

void ChartPainter::paintScale(QPainter &painter) const
{
    paintLeftScale(painter);
    paintBottomScale(painter);
}

void ChartPainter::paintSeries(QPainter &painter) const
{
    painter.save();
    if (layout_.depth > 0)
        paintSeriesRibbons(painter);
    else
        paintSeriesFlat(painter);
    painter.restore();
}

double ChartPainter::seriesDepth(qsizetype index) const
{
    if (layout_.depth == 0 || index < 0 || index >= model_.series.size())
        return 0;
    return layout_.depth * double(index) / double(model_.series.size());
}

void ChartPainter::paintBackground(QPainter &painter) const
{
    const ChartSettings &s = model_.settings;
    const QRectF all(QPointF(0, 0), size_);
    if (s.gradientVisible) {
        // Pixel centres of the first and the last row take the two end colours exactly.
        QLinearGradient gradient(0, 0.5, 0, size_.height() - 0.5);
        gradient.setColorAt(0, s.gradientTop);
        gradient.setColorAt(1, s.gradientBottom);
        painter.fillRect(all, gradient);
    } else {
        painter.fillRect(all, s.background);
    }
}

void ChartPainter::paintWalls(QPainter &painter) const
{
    const ChartLayout &l = layout_;
    const QRectF &f = l.front;
    const double d = l.depth;
    const QPolygonF leftWall({f.topLeft(), f.bottomLeft(), ChartLayout::back(f.bottomLeft(), d),
                              ChartLayout::back(f.topLeft(), d)});
    const QPolygonF floor({f.bottomLeft(), f.bottomRight(), ChartLayout::back(f.bottomRight(), d),
                           ChartLayout::back(f.bottomLeft(), d)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWallShade);
    painter.drawPolygon(leftWall);
    painter.drawPolygon(floor);
    painter.setBrush(Qt::NoBrush);
}

bool ChartPainter::bottomMinorGrid() const
{
    return model_.settings.bottomAxis.minorGridCount > 0 && layout_.bottomStep > 0;
}

void ChartPainter::leftGridLine(QPainter &painter, double y) const
{
    // Across the back wall and, in 3D, across the left wall.
    const QRectF &f = layout_.front;
    const double d = layout_.depth;
    const QRectF backWall = f.translated(d, -d);
    y = std::round(y);
    painter.drawLine(QPointF(backWall.left(), y - d), QPointF(backWall.right(), y - d));
    if (d > 0)
        painter.drawLine(QPointF(f.left(), y), QPointF(f.left() + d, y - d));
}

void ChartPainter::bottomGridLine(QPainter &painter, double x) const
{
    // Up the back wall and, in 3D, back across the floor.
    const QRectF &f = layout_.front;
    const double d = layout_.depth;
    const QRectF backWall = f.translated(d, -d);
    x = std::round(x);
    painter.drawLine(QPointF(x + d, backWall.top()), QPointF(x + d, backWall.bottom()));
    if (d > 0)
        painter.drawLine(QPointF(x, f.bottom()), QPointF(x + d, f.bottom() - d));
}

void ChartPainter::paintLeftMajorGrid(QPainter &painter) const
{
    painter.setPen(QPen(kMajorGridColour, 1, Qt::DotLine));
    for (double v : layout_.leftMarks)
        leftGridLine(painter, layout_.left.toPixel(v));
}

void ChartPainter::paintLeftScale(QPainter &painter) const
{
    const ChartLayout &l = layout_;
    const ChartAxisSettings &axis = model_.settings.leftAxis;
    const QFont &markFont = model_.settings.markFont;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (axis.minorGridCount > 0 && l.leftStep > 0) {
        painter.setPen(QPen(axis.minorGridColour, 1, Qt::DotLine));
        for (double v : MinorMarks(l.left.range, l.leftStep, axis.minorGridCount))
            leftGridLine(painter, l.left.toPixel(v));
    }
    // Where the bottom axis has minor lines, they lie under the major lines of both axes.
    if (!bottomMinorGrid())
        paintLeftMajorGrid(painter);

    // The marks, outside the plot, and their texts. Where a mark meets the plot's left edge,
    // the frame is drawn over it later, as it is over the grid.
    painter.setPen(QPen(clBlack, 1));
    painter.setFont(markFont);
    const QFontMetricsF metrics(markFont);
    const QRectF &f = l.front;
    for (qsizetype i = 0; i < l.leftMarks.size(); ++i) {
        const double y = std::round(l.left.toPixel(l.leftMarks[i]));
        painter.drawLine(QPointF(f.left() - kTickLength, y), QPointF(f.left(), y));
        const double right = f.left() - kTickLength - kLabelGap;
        const QRectF box(0, y - metrics.height() / 2, right, metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, l.leftTexts[i]);
    }
    painter.restore();
}

void ChartPainter::paintBottomScale(QPainter &painter) const
{
    const ChartLayout &l = layout_;
    const ChartAxisSettings &axis = model_.settings.bottomAxis;
    const QFont &markFont = model_.settings.markFont;
    const QRectF &f = l.front;
    const double d = l.depth;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (bottomMinorGrid()) {
        painter.setPen(QPen(axis.minorGridColour, 1, Qt::DotLine));
        for (double v : MinorMarks(l.bottom.range, l.bottomStep, axis.minorGridCount))
            bottomGridLine(painter, l.bottom.toPixel(v));
        paintLeftMajorGrid(painter);
    }
    painter.setPen(QPen(kMajorGridColour, 1, Qt::DotLine));
    for (double v : l.bottomMarks)
        bottomGridLine(painter, l.bottom.toPixel(v));

    // The back wall's frame, and in 3D the edges of the walls that join it to the front plane.
    painter.setPen(QPen(clBlack, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(f.translated(d, -d));
    if (d > 0) {
        painter.drawLine(f.topLeft(), ChartLayout::back(f.topLeft(), d));
        painter.drawLine(f.bottomRight(), ChartLayout::back(f.bottomRight(), d));
        painter.drawLine(f.bottomLeft(), ChartLayout::back(f.bottomLeft(), d));
        painter.drawLine(f.topLeft(), f.bottomLeft());
        painter.drawLine(f.bottomLeft(), f.bottomRight());
    }

    painter.setFont(markFont);
    const QFontMetricsF metrics(markFont);
    for (qsizetype i = 0; i < l.bottomMarks.size(); ++i) {
        const double x = std::round(l.bottom.toPixel(l.bottomMarks[i]));
        painter.drawLine(QPointF(x, f.bottom()), QPointF(x, f.bottom() + kTickLength));
        const double width = metrics.horizontalAdvance(l.bottomTexts[i]) + 2;
        const QRectF box(x - width / 2, f.bottom() + kTickLength + kLabelGap, width,
                         metrics.height());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, l.bottomTexts[i]);
    }
    painter.restore();
}

void ChartPainter::paintSeriesFlat(QPainter &painter) const
{
    const ChartLayout &l = layout_;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    QPolygonF run;
    QColor runColour;
    auto flush = [&] {
        if (run.size() >= 2) {
            painter.setPen(QPen(runColour, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(run);
        }
        run.clear();
    };
    for (const ChartSeries &s : model_.series) {
        const QList<ChartPoint> &points = s.points;
        for (qsizetype i = 1; i < points.size(); ++i) {
            const QColor colour = SegmentColour(points[i], s);
            const auto piece = ClipSegment(l.toPixel(points[i - 1].x, points[i - 1].y),
                                           l.toPixel(points[i].x, points[i].y), l.front);
            if (!piece) {
                flush();
                continue;
            }
            // A segment continues the run where it starts at the run's end in the run's colour.
            if (run.isEmpty() || colour != runColour || run.last() != piece->first) {
                flush();
                run.append(piece->first);
                runColour = colour;
            }
            run.append(piece->second);
        }
        flush();
    }
}

void ChartPainter::paintSeriesRibbons(QPainter &painter) const
{
    const ChartLayout &l = layout_;
    const QList<ChartSeries> &series = model_.series;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double slice = series.isEmpty() ? 0 : l.depth / double(series.size());

    // A run of joined segments of one colour whose ribbon shows the same side is painted as
    // one face and two edges: far fewer painter calls than one quadrilateral per segment.
    QPolygonF run;
    QColor runColour;
    bool runUpper = true;
    double near = 0;
    double far = 0;
    auto flush = [&] {
        if (run.size() >= 2) {
            QPolygonF face;
            face.reserve(2 * run.size());
            for (const QPointF &p : run)
                face.append(ChartLayout::back(p, near));
            for (qsizetype i = run.size() - 1; i >= 0; --i)
                face.append(ChartLayout::back(run[i], far));
            // The face needs no smoothing: its long sides are covered by the two edges, which
            // are smoothed, and an aliased fill costs a fraction of a smoothed one.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(runUpper ? Blend(runColour, clWhite, kUpperSideWhite)
                                      : runColour.darker(135));
            painter.drawPolygon(face, Qt::WindingFill);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(runColour.darker(150), 1));
            painter.drawPolyline(face.constData() + run.size(), run.size());
            painter.setPen(QPen(runColour, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(face.constData(), run.size());
        }
        run.clear();
    };

    // Back to front, so that the nearer ribbons cover the farther ones.
    for (qsizetype k = series.size() - 1; k >= 0; --k) {
        const ChartSeries &s = series[k];
        near = slice * double(k);
        far = near + slice;
        const QList<ChartPoint> &points = s.points;
        for (qsizetype i = 1; i < points.size(); ++i) {
            const auto piece = ClipSegment(l.toPixel(points[i - 1].x, points[i - 1].y),
                                           l.toPixel(points[i].x, points[i].y), l.front);
            if (!piece) {
                flush();
                continue;
            }
            const QColor colour = SegmentColour(points[i], s);
            // The ribbon shows its upper side unless the line climbs more steeply than the
            // depth recedes; the underside is drawn darker.
            const QPointF along = piece->second - piece->first;
            const bool upper = along.x() + along.y() >= 0;
            if (run.isEmpty() || colour != runColour || upper != runUpper ||
                run.last() != piece->first) {
                // Sides meet at a point that both runs share, so no gap opens between them.
                flush();
                run.append(piece->first);
                runColour = colour;
                runUpper = upper;
            }
            run.append(piece->second);
        }
        flush();
    }
}

void ChartPainter::paintMarker(QPainter &painter) const
{
    const ChartLayout &l = layout_;
    const std::optional<double> &marker = model_.marker;
    if (!marker || !std::isfinite(*marker))
        return;
    const AxisRange &range = l.bottom.range;
    if (*marker < range.minimum || *marker > range.maximum)
        return;
    painter.save();
    // On the pixel column the data mapping gives, down the front plane and, in 3D, along the
    // floor's edge into the depth, so it reads against the ribbons too.
    const double x = std::floor(l.bottom.toPixel(*marker)) + 0.5;
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(clBlack, 1, Qt::CustomDashLine);
    pen.setDashPattern({kMarkerDash, kMarkerDash});
    painter.setPen(pen);
    painter.drawLine(QPointF(x, l.front.top()), QPointF(x, l.front.bottom()));
    if (l.depth > 0)
        painter.drawLine(QPointF(x, l.front.top()),
                         ChartLayout::back(QPointF(x, l.front.top()), l.depth));

    const QString &label = model_.markerLabel;
    if (!label.isEmpty()) {
        const QFont &font = model_.settings.markFont;
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(label) + 6;
        const double height = metrics.height() + 2;
        // Beside the line near the top of the plot, on the side where it fits.
        double left = x + 4;
        if (left + width > l.front.right())
            left = x - 4 - width;
        const QRectF box(left, l.front.top() + 4, width, height);
        painter.fillRect(box, clWhite);
        painter.setPen(clBlack);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, label);
    }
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
    if (left < std::max(titleRight + 2 * kKeyTextGap, kMargin))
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

void ChartPainter::paintTitles(QPainter &painter) const
{
    const ChartLayout &l = layout_;
    const ChartSettings &s = model_.settings;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(s.titleFont);
    painter.setPen(s.titleColour);
    painter.drawText(l.titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, s.title);

    painter.setFont(s.axisTitleFont);
    painter.setPen(clBlack);
    const QFontMetricsF metrics(s.axisTitleFont);
    if (!s.bottomAxis.title.isEmpty()) {
        const double width = metrics.horizontalAdvance(s.bottomAxis.title) + 4;
        const QRectF box(l.front.center().x() - width / 2, l.bottomTitleTop, width,
                         metrics.height());
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, s.bottomAxis.title);
    }
    if (!s.leftAxis.title.isEmpty()) {
        // Turned a quarter to the left, reading upwards along the axis.
        const double width = metrics.horizontalAdvance(s.leftAxis.title) + 4;
        painter.save();
        painter.translate(l.leftTitleCentreX, l.front.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-width / 2, -metrics.height() / 2, width, metrics.height()),
                         Qt::AlignCenter | Qt::TextSingleLine, s.leftAxis.title);
        painter.restore();
    }
}
