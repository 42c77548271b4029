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
constexpr double kMargin = kChartTextMargin;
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

}  // namespace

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
        painter.setPen(QPen(axis.minorGridColour, 1, axis.minorGridStyle));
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
        painter.setPen(QPen(axis.minorGridColour, 1, axis.minorGridStyle));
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
        // Beside the line near the top of the plot, on the side where it fits and clear of what
        // the measured points draw: lower down the line where a mark, a bar or a cap stands in
        // its way.
        const QList<QRectF> marks = measuredInk();
        const auto clear = [&marks](const QRectF &box) {
            return std::none_of(marks.begin(), marks.end(),
                                [&box](const QRectF &mark) { return mark.intersects(box); });
        };
        const double right = x + 4, leftOfLine = x - 4 - width;
        const double first = right + width > l.front.right() ? leftOfLine : right;
        QRectF box(first, l.front.top() + 4, width, height);
        for (double top = l.front.top() + 4; top + height <= l.front.bottom() - 4 && !clear(box);
             top += std::ceil(height)) {
            const QRectF near(first, top, width, height);
            const QRectF other(first == right ? leftOfLine : right, top, width, height);
            if (clear(near))
                box = near;
            else if (other.left() >= l.front.left() && other.right() <= l.front.right() &&
                     clear(other))
                box = other;
        }
        painter.fillRect(box, clWhite);
        painter.setPen(clBlack);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, label);
    }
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
