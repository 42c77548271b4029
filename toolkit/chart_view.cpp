#include "toolkit/chart_view.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/failure.h"
#include "core/number_text.h"
#include "toolkit/chart_scale.h"
#include "toolkit/colours.h"
#include "toolkit/error_box.h"
#include "toolkit/fonts.h"
#include "toolkit/save_file.h"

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
// Significant digits of a point in the description that screen readers speak.
constexpr int kDescriptionDigits = 4;
// Major marks lie at least this far apart: the left axis's texts are one line high, the bottom
// axis's texts are as wide as their digits, so that axis takes the widest text and a gap.
constexpr double kLeftMarkSpacing = 30;
constexpr double kBottomMarkSpacing = 48;
constexpr double kBottomMarkGap = 16;

// The depth of the 3D view: a tenth of the plot area's height.
constexpr double kDepthShare = 0.10;

// The zoom moves the axes from where they were to the dragged rectangle in this many frames,
// one every kZoomFrameMs, so the whole move takes about a fifth of a second.
constexpr int kZoomSteps = 8;
constexpr int kZoomFrameMs = 25;
// A drag shorter than this either way is a click, not a zoom; with the right button, a click
// opens the menu.
constexpr int kDragThreshold = 5;
// A saved PNG has this many pixels for each of the chart's, each way, so that it stays sharp
// in a printed report.
constexpr qreal kSavedPictureScale = 2;
// Pixels of the chart per inch in a saved SVG or PDF: the chart's pixels are those of a 96-dpi
// screen, so the file shows it at the size it has there.
constexpr int kSavedPictureDpi = 96;

bool BeyondDragThreshold(QPoint moved)
{
    return std::abs(moved.x()) > kDragThreshold || std::abs(moved.y()) > kDragThreshold;
}

// The save dialog's filters, in the order of ChartView::PictureFormat.
const QStringList &PictureFilters()
{
    static const QStringList filters{QStringLiteral("Зображення PNG (*.png)"),
                                     QStringLiteral("Рисунок SVG (*.svg)"),
                                     QStringLiteral("Документ PDF (*.pdf)")};
    return filters;
}
const QStringList kPictureSuffixes{QStringLiteral("png"), QStringLiteral("svg"),
                                   QStringLiteral("pdf")};

// The walls of the 3D view darken whatever lies behind them (colour or gradient) a little.
const QColor kWallShade{0, 0, 0, 22};
const QColor kMajorGridColour = clGray;

struct View {
    AxisRange bottom;
    AxisRange left;
};

View Interpolate(const View &from, const View &to, double t)
{
    return {::Interpolate(from.bottom, to.bottom, t), ::Interpolate(from.left, to.left, t)};
}

// A range as an axis shows it: a maximum below the minimum shows as an empty range.
AxisRange Shown(double minimum, double maximum)
{
    return {minimum, std::max(minimum, maximum)};
}

// Where everything of one drawing goes, worked out for one size and one view.
struct Layout {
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

QString SeparatorText()
{
    const char32_t separator = DecimalSeparator();
    return QString::fromUcs4(&separator, 1);
}

}  // namespace

// --- LineSeries -----------------------------------------------------------------------------

LineSeries::LineSeries(ChartView *chart) : QObject(chart), chart_(chart) {}

void LineSeries::addXY(double x, double y, const QColor &colour)
{
    const qsizetype at = InsertionIndex(points_, x, [](const ChartPoint &p) { return p.x; });
    points_.insert(at, ChartPoint{x, y, colour});
    chart_->seriesChanged();
}

void LineSeries::clear()
{
    points_.clear();
    chart_->seriesChanged();
}

// --- ChartView ------------------------------------------------------------------------------

struct ChartView::Private {
    QString title;
    QFont titleFont = ArialFont(-13);
    QColor titleColour = clBlue;
    QFont axisTitleFont = ArialFont(-12);
    QFont markFont = ArialFont(-11);
    QList<LineSeries *> series;
    ChartAxisSettings bottomAxis;
    ChartAxisSettings leftAxis;
    bool view3D = false;
    bool gradientVisible = false;
    QColor gradientTop = FromBgr(0xFFFF80);
    QColor gradientBottom = clSilver;
    QColor background = clBtnFace;
    std::optional<double> marker;
    QString markerLabel;

    // Zoom and panning: while set, the axes show this view instead of their settings.
    std::optional<View> manual;

    // The zoom animation: the view moves from `animationFrom` to the target (the manual view,
    // or the axes' own view when the zoom is being undone) over kZoomSteps frames.
    QTimer *animation = nullptr;  // a child of the chart, "zoomAnimation"
    int frame = kZoomSteps;
    View animationFrom;

    enum class Drag { None, Zoom, Pan };
    Drag drag = Drag::None;
    QPoint pressPos;
    QPoint currentPos;
    View panFrom;
    // A right press released before the pointer has gone beyond the drag threshold is a click:
    // the view goes back to what it was before the press (small moves panned it a little) and
    // the menu opens.
    bool panMoved = false;
    std::optional<View> manualBeforePan;

    QMenu *menu = nullptr;  // made at its first use, "chartMenu"

    // The axes' own view: their settings with the automatic maxima of the present points.
    View ownView() const
    {
        const double bottomMax = bottomAxis.automaticMaximum
                                     ? largest([](const ChartPoint &p) { return p.x; })
                                     : bottomAxis.maximum;
        const double leftMax = leftAxis.automaticMaximum
                                   ? largest([](const ChartPoint &p) { return p.y; })
                                   : leftAxis.maximum;
        return {Shown(bottomAxis.minimum, bottomMax), Shown(leftAxis.minimum, leftMax)};
    }

    template <class Of>
    double largest(Of of) const
    {
        std::optional<double> result;
        for (const LineSeries *s : series) {
            for (const ChartPoint &p : s->points()) {
                const double v = of(p);
                if (std::isfinite(v) && (!result || v > *result))
                    result = v;
            }
        }
        return result.value_or(0.0);
    }

    View targetView() const { return manual ? *manual : ownView(); }

    View shownView() const
    {
        if (animation->isActive())
            return Interpolate(animationFrom, targetView(), double(frame) / kZoomSteps);
        return targetView();
    }

    void finishAnimation()
    {
        animation->stop();
        frame = kZoomSteps;
    }

    // Starts moving the shown view towards the target view, from where it is now.
    void animateFrom(const View &from)
    {
        animationFrom = from;
        frame = 0;
        animation->start();
    }

    Layout layout(const QSizeF &size) const;

    void paintBackground(QPainter &painter, const QSizeF &size) const;
    void paintWalls(QPainter &painter, const Layout &l) const;
    void paintGrid(QPainter &painter, const Layout &l) const;
    void paintAxes(QPainter &painter, const Layout &l) const;
    void paintSeriesFlat(QPainter &painter, const Layout &l) const;
    void paintSeriesRibbons(QPainter &painter, const Layout &l) const;
    void paintTitles(QPainter &painter, const Layout &l) const;
    void paintMarker(QPainter &painter, const Layout &l) const;

    double seriesFrontDepth(const Layout &l, const LineSeries *s) const
    {
        const qsizetype index = series.indexOf(s);
        if (l.depth == 0 || index < 0)
            return 0;
        return l.depth * double(index) / double(series.size());
    }
};

Layout ChartView::Private::layout(const QSizeF &size) const
{
    Layout l;
    const View view = shownView();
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
    l.depth = view3D ? std::round(plotHeight * kDepthShare) : 0;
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

void ChartView::Private::paintBackground(QPainter &painter, const QSizeF &size) const
{
    const QRectF all(QPointF(0, 0), size);
    if (gradientVisible) {
        // Pixel centres of the first and the last row take the two end colours exactly.
        QLinearGradient gradient(0, 0.5, 0, size.height() - 0.5);
        gradient.setColorAt(0, gradientTop);
        gradient.setColorAt(1, gradientBottom);
        painter.fillRect(all, gradient);
    } else {
        painter.fillRect(all, background);
    }
}

void ChartView::Private::paintWalls(QPainter &painter, const Layout &l) const
{
    const QRectF &f = l.front;
    const double d = l.depth;
    const QPolygonF leftWall({f.topLeft(), f.bottomLeft(), Layout::back(f.bottomLeft(), d),
                              Layout::back(f.topLeft(), d)});
    const QPolygonF floor({f.bottomLeft(), f.bottomRight(), Layout::back(f.bottomRight(), d),
                           Layout::back(f.bottomLeft(), d)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWallShade);
    painter.drawPolygon(leftWall);
    painter.drawPolygon(floor);
    painter.setBrush(Qt::NoBrush);
}

void ChartView::Private::paintGrid(QPainter &painter, const Layout &l) const
{
    const QRectF &f = l.front;
    const double d = l.depth;
    const QRectF backWall = f.translated(d, -d);

    // A mark of the left axis: a line across the back wall and, in 3D, one across the left wall.
    auto leftLine = [&](double y) {
        y = std::round(y);
        painter.drawLine(QPointF(backWall.left(), y - d), QPointF(backWall.right(), y - d));
        if (d > 0)
            painter.drawLine(QPointF(f.left(), y), QPointF(f.left() + d, y - d));
    };
    // A mark of the bottom axis: up the back wall and, in 3D, back across the floor.
    auto bottomLine = [&](double x) {
        x = std::round(x);
        painter.drawLine(QPointF(x + d, backWall.top()), QPointF(x + d, backWall.bottom()));
        if (d > 0)
            painter.drawLine(QPointF(x, f.bottom()), QPointF(x + d, f.bottom() - d));
    };

    painter.setRenderHint(QPainter::Antialiasing, false);
    if (leftAxis.minorGridCount > 0 && l.leftStep > 0) {
        painter.setPen(QPen(leftAxis.minorGridColour, 1, Qt::DotLine));
        for (double v : MinorMarks(l.left.range, l.leftStep, leftAxis.minorGridCount))
            leftLine(l.left.toPixel(v));
    }
    if (bottomAxis.minorGridCount > 0 && l.bottomStep > 0) {
        painter.setPen(QPen(bottomAxis.minorGridColour, 1, Qt::DotLine));
        for (double v : MinorMarks(l.bottom.range, l.bottomStep, bottomAxis.minorGridCount))
            bottomLine(l.bottom.toPixel(v));
    }
    painter.setPen(QPen(kMajorGridColour, 1, Qt::DotLine));
    for (double v : l.leftMarks)
        leftLine(l.left.toPixel(v));
    for (double v : l.bottomMarks)
        bottomLine(l.bottom.toPixel(v));
}

void ChartView::Private::paintAxes(QPainter &painter, const Layout &l) const
{
    const QRectF &f = l.front;
    const double d = l.depth;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(clBlack, 1));
    painter.setBrush(Qt::NoBrush);

    // The back wall's frame, and in 3D the edges of the walls that join it to the front plane.
    painter.drawRect(f.translated(d, -d));
    if (d > 0) {
        painter.drawLine(f.topLeft(), Layout::back(f.topLeft(), d));
        painter.drawLine(f.bottomRight(), Layout::back(f.bottomRight(), d));
        painter.drawLine(f.bottomLeft(), Layout::back(f.bottomLeft(), d));
        painter.drawLine(f.topLeft(), f.bottomLeft());
        painter.drawLine(f.bottomLeft(), f.bottomRight());
    }

    painter.setFont(markFont);
    const QFontMetricsF metrics(markFont);
    for (qsizetype i = 0; i < l.leftMarks.size(); ++i) {
        const double y = std::round(l.left.toPixel(l.leftMarks[i]));
        painter.drawLine(QPointF(f.left() - kTickLength, y), QPointF(f.left(), y));
        const double right = f.left() - kTickLength - kLabelGap;
        const QRectF box(0, y - metrics.height() / 2, right, metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, l.leftTexts[i]);
    }
    for (qsizetype i = 0; i < l.bottomMarks.size(); ++i) {
        const double x = std::round(l.bottom.toPixel(l.bottomMarks[i]));
        painter.drawLine(QPointF(x, f.bottom()), QPointF(x, f.bottom() + kTickLength));
        const double width = metrics.horizontalAdvance(l.bottomTexts[i]) + 2;
        const QRectF box(x - width / 2, f.bottom() + kTickLength + kLabelGap, width,
                         metrics.height());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, l.bottomTexts[i]);
    }
}

namespace {

// The upper side of a 3D ribbon is its colour with this share of white, so that the ribbon's
// front edge, in the colour itself, stands out from it for dark colours and light ones alike.
constexpr double kUpperSideWhite = 0.35;

QColor Blend(const QColor &a, const QColor &b, double share)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

QColor SegmentColour(const ChartPoint &later, const LineSeries *series)
{
    return later.colour.isValid() ? later.colour : series->seriesColour();
}

}  // namespace

void ChartView::Private::paintSeriesFlat(QPainter &painter, const Layout &l) const
{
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
    for (const LineSeries *s : series) {
        const QList<ChartPoint> &points = s->points();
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

void ChartView::Private::paintSeriesRibbons(QPainter &painter, const Layout &l) const
{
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
                face.append(Layout::back(p, near));
            for (qsizetype i = run.size() - 1; i >= 0; --i)
                face.append(Layout::back(run[i], far));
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
        const LineSeries *s = series[k];
        near = slice * double(k);
        far = near + slice;
        const QList<ChartPoint> &points = s->points();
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

void ChartView::Private::paintMarker(QPainter &painter, const Layout &l) const
{
    if (!marker || !std::isfinite(*marker))
        return;
    const AxisRange &range = l.bottom.range;
    if (*marker < range.minimum || *marker > range.maximum)
        return;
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
                         Layout::back(QPointF(x, l.front.top()), l.depth));

    if (markerLabel.isEmpty())
        return;
    painter.setFont(markFont);
    const QFontMetricsF metrics(markFont);
    const double width = metrics.horizontalAdvance(markerLabel) + 6;
    const double height = metrics.height() + 2;
    // Beside the line near the top of the plot, on the side where it fits.
    double left = x + 4;
    if (left + width > l.front.right())
        left = x - 4 - width;
    const QRectF box(left, l.front.top() + 4, width, height);
    painter.fillRect(box, clWhite);
    painter.setPen(clBlack);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, markerLabel);
}

void ChartView::Private::paintTitles(QPainter &painter, const Layout &l) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(titleFont);
    painter.setPen(titleColour);
    painter.drawText(l.titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, title);

    painter.setFont(axisTitleFont);
    painter.setPen(clBlack);
    const QFontMetricsF metrics(axisTitleFont);
    if (!bottomAxis.title.isEmpty()) {
        const double width = metrics.horizontalAdvance(bottomAxis.title) + 4;
        const QRectF box(l.front.center().x() - width / 2, l.bottomTitleTop, width,
                         metrics.height());
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, bottomAxis.title);
    }
    if (!leftAxis.title.isEmpty()) {
        // Turned a quarter to the left, reading upwards along the axis.
        const double width = metrics.horizontalAdvance(leftAxis.title) + 4;
        painter.save();
        painter.translate(l.leftTitleCentreX, l.front.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-width / 2, -metrics.height() / 2, width, metrics.height()),
                         Qt::AlignCenter | Qt::TextSingleLine, leftAxis.title);
        painter.restore();
    }
}

ChartView::ChartView(QWidget *parent) : QWidget(parent), d(new Private)
{
    // Every pixel is painted by render(), so Qt need not clear the widget first: no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    d->leftAxis.minorGridColour = clSilver;
    d->bottomAxis.minorGridColour = clSilver;
    d->animation = new QTimer(this);
    d->animation->setObjectName(QStringLiteral("zoomAnimation"));
    d->animation->setInterval(kZoomFrameMs);
    d->animation->setTimerType(Qt::PreciseTimer);
    connect(d->animation, &QTimer::timeout, this, [this] {
        if (++d->frame >= kZoomSteps)
            d->finishAnimation();
        update();
    });
}

ChartView::~ChartView()
{
    delete d;
}

QString ChartView::title() const
{
    return d->title;
}

void ChartView::setTitle(const QString &title)
{
    d->title = title;
    setAccessibleName(title);
    describe();
    update();
}

QFont ChartView::titleFont() const
{
    return d->titleFont;
}

void ChartView::setTitleFont(const QFont &font, const QColor &colour)
{
    d->titleFont = font;
    d->titleColour = colour;
    update();
}

LineSeries *ChartView::addSeries(const QString &objectName, const QColor &colour)
{
    auto *s = new LineSeries(this);
    s->setObjectName(objectName);
    s->setSeriesColour(colour);
    d->series.append(s);
    update();
    return s;
}

QList<LineSeries *> ChartView::series() const
{
    return d->series;
}

ChartAxisSettings ChartView::bottomAxis() const
{
    return d->bottomAxis;
}

void ChartView::setBottomAxis(const ChartAxisSettings &axis)
{
    d->bottomAxis = axis;
    describe();
    update();
}

ChartAxisSettings ChartView::leftAxis() const
{
    return d->leftAxis;
}

void ChartView::setLeftAxis(const ChartAxisSettings &axis)
{
    d->leftAxis = axis;
    describe();
    update();
}

void ChartView::setBottomMaximum(double maximum)
{
    d->finishAnimation();
    // The refusal compares with the minimum the axis has now: the zoomed one while zoomed.
    const double minimum = d->manual ? d->manual->bottom.minimum : d->bottomAxis.minimum;
    if (!(maximum >= minimum))
        throw Failure(Failure::Kind::Other, "Axis Maximum Value must be >= Minimum");
    d->bottomAxis.maximum = maximum;
    if (d->manual)
        d->manual->bottom.maximum = maximum;
    update();
}

double ChartView::bottomShownMinimum() const
{
    return d->shownView().bottom.minimum;
}

double ChartView::bottomShownMaximum() const
{
    return d->shownView().bottom.maximum;
}

double ChartView::leftShownMinimum() const
{
    return d->shownView().left.minimum;
}

double ChartView::leftShownMaximum() const
{
    return d->shownView().left.maximum;
}

bool ChartView::isZoomed() const
{
    return d->manual.has_value();
}

void ChartView::undoZoom()
{
    d->finishAnimation();
    d->manual.reset();
    update();
}

bool ChartView::view3D() const
{
    return d->view3D;
}

void ChartView::setView3D(bool on)
{
    d->view3D = on;
    update();
}

bool ChartView::gradientVisible() const
{
    return d->gradientVisible;
}

void ChartView::setGradientVisible(bool on)
{
    d->gradientVisible = on;
    update();
}

void ChartView::setGradientColours(const QColor &top, const QColor &bottom)
{
    d->gradientTop = top;
    d->gradientBottom = bottom;
    update();
}

QColor ChartView::backgroundColour() const
{
    return d->background;
}

void ChartView::setBackgroundColour(const QColor &colour)
{
    d->background = colour;
    update();
}

void ChartView::setVerticalMarker(std::optional<double> x, const QString &label)
{
    if (d->marker == x && d->markerLabel == label)
        return;
    d->marker = x;
    d->markerLabel = label;
    update();
}

std::optional<double> ChartView::verticalMarker() const
{
    return d->marker;
}

QString ChartView::verticalMarkerLabel() const
{
    return d->markerLabel;
}

void ChartView::render(QPainter &painter, const QSize &size) const
{
    painter.save();
    const Layout l = d->layout(QSizeF(size));
    d->paintBackground(painter, QSizeF(size));
    if (l.depth > 0)
        d->paintWalls(painter, l);
    d->paintGrid(painter, l);
    d->paintAxes(painter, l);
    if (l.depth > 0)
        d->paintSeriesRibbons(painter, l);
    else
        d->paintSeriesFlat(painter, l);
    d->paintMarker(painter, l);
    d->paintTitles(painter, l);
    painter.restore();
}

void ChartView::paintPicture(QPainter &painter) const
{
    render(painter, size());
    // What the pages lay on the chart (the hand-made legends) belongs to the picture too: a
    // copy of the currents without the key to their colours is no use in a report. They are
    // drawn even while the chart's page is not shown.
    // Qt renders a widget onto a printer through a pixmap; recorded as a picture first, the
    // legends reach the printer as lines and text, as they reach a PDF.
    const bool printer = painter.device() && painter.device()->devType() == QInternal::Printer;
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isHidden() || child->isWindow())
            continue;
        if (!printer) {
            child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
            continue;
        }
        QPicture recorded;
        QPainter recorder(&recorded);
        child->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
        recorder.end();
        // A picture played on a device scales itself from its resolution to the device's; the
        // chart's units are already the device's.
        painter.save();
        painter.translate(child->pos());
        painter.scale(double(recorded.logicalDpiX()) / painter.device()->logicalDpiX(),
                      double(recorded.logicalDpiY()) / painter.device()->logicalDpiY());
        painter.drawPicture(0, 0, recorded);
        painter.restore();
    }
}

void ChartView::paint(QPainter &painter, const QRectF &target) const
{
    if (width() <= 0 || height() <= 0 || target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / width(), target.height() / height());
    paintPicture(painter);
    painter.restore();
}

QImage ChartView::picture(qreal devicePixelRatio) const
{
    QImage image(size() * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(clWhite);
    QPainter painter(&image);
    paintPicture(painter);
    return image;
}

QByteArray ChartView::pictureFile(PictureFormat format) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case PictureFormat::Png: picture(kSavedPictureScale).save(&buffer, "PNG"); break;
    case PictureFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size());
        svg.setViewBox(rect());
        svg.setResolution(kSavedPictureDpi);
        svg.setTitle(d->title);
        QPainter painter(&svg);
        paintPicture(painter);
        break;
    }
    case PictureFormat::Pdf: {
        // One page of exactly the chart's size, with no margins.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kSavedPictureDpi);
        pdf.setPageSize(QPageSize(QSizeF(size()) * 72.0 / kSavedPictureDpi, QPageSize::Point,
                                  QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(d->title);
        pdf.setCreator(ApplicationTitle());
        QPainter painter(&pdf);
        paintPicture(painter);
        break;
    }
    }
    return buffer.data();
}

CsvTable ChartView::pointsTable() const
{
    const auto utf8 = [](const QString &text) { return text.toStdString(); };
    const auto heading = [&](const LineSeries *s) {
        return utf8(s->title().isEmpty() ? d->leftAxis.title : s->title());
    };
    // Do all the series have their points at the same x?
    bool sharedX = !d->series.isEmpty();
    for (const LineSeries *s : d->series) {
        const QList<ChartPoint> &first = d->series.first()->points();
        sharedX = sharedX && s->count() == first.size() &&
                  std::equal(first.begin(), first.end(), s->points().begin(),
                             [](const ChartPoint &a, const ChartPoint &b) { return a.x == b.x; });
    }

    CsvTable table;
    const std::string xHeading = utf8(d->bottomAxis.title);
    qsizetype rows = 0;
    for (const LineSeries *s : d->series) {
        if (!sharedX || table.headings.empty())
            table.headings.push_back(xHeading);
        table.headings.push_back(heading(s));
        rows = std::max(rows, qsizetype(s->count()));
    }
    for (qsizetype r = 0; r < rows; ++r) {
        std::vector<CsvCell> row;
        for (const LineSeries *s : d->series) {
            const bool has = r < s->count();
            if (!sharedX || row.empty())
                row.push_back(has ? CsvCell(s->points()[r].x) : CsvCell(std::string()));
            row.push_back(has ? CsvCell(s->points()[r].y) : CsvCell(std::string()));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

void ChartView::savePicture()
{
    const SavePathChoice choice = ChooseSavePath(
        this, QStringLiteral("Зберегти зображення"),
        SuggestedSavePath(d->title, QStringLiteral("Графік"), kPictureSuffixes.first()),
        PictureFilters());
    if (choice.path.isEmpty())
        return;
    // The file's extension tells the format; a name without a known one takes the filter's.
    qsizetype format = kPictureSuffixes.indexOf(QFileInfo(choice.path).suffix().toLower());
    if (format < 0)
        format = std::clamp(qsizetype(choice.filter), qsizetype(0), kPictureSuffixes.size() - 1);
    QString failure;
    if (!SaveFileAtomically(choice.path, pictureFile(PictureFormat(format)), &failure))
        ShowSaveFailure(this, failure);
}

void ChartView::savePoints()
{
    const SavePathChoice choice = ChooseSavePath(
        this, QStringLiteral("Зберегти точки"),
        SuggestedSavePath(d->title, QStringLiteral("Точки графіка"), QStringLiteral("csv")),
        {QStringLiteral("Таблиця CSV (*.csv)")});
    if (choice.path.isEmpty())
        return;
    QString failure;
    if (!SaveFileAtomically(choice.path, QByteArray::fromStdString(CsvText(pointsTable())),
                            &failure))
        ShowSaveFailure(this, failure);
}

void ChartView::copyFromMenu()
{
    copyToClipboard();
}

void ChartView::openMenu(const QPoint &globalPos)
{
    if (!d->menu) {
        d->menu = new QMenu(this);
        d->menu->setObjectName(QStringLiteral("chartMenu"));
        const auto add = [this](const char *name, const QString &text, void (ChartView::*run)()) {
            QAction *action = d->menu->addAction(text);
            action->setObjectName(QLatin1String(name));
            // Through the guard as the copy buttons are: a clipboard that refuses the picture
            // is said in the error box.
            connect(action, &QAction::triggered, this, Guarded(this, run));
        };
        add("copyAction", QStringLiteral("Копіювати"), &ChartView::copyFromMenu);
        add("savePictureAction", QStringLiteral("Зберегти зображення…"), &ChartView::savePicture);
        add("savePointsAction", QStringLiteral("Зберегти точки (CSV)…"), &ChartView::savePoints);
    }
    d->menu->popup(globalPos);
}

void ChartView::copyToClipboard() const
{
    // The clipboard took the picture if it hands back the very data it was given. On X11 a
    // refused selection ownership (another program holding the clipboard) makes it hand back
    // the other owner's data instead; a platform without a clipboard hands back nothing.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    QClipboard *clipboard = application ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        throw Failure(Failure::Kind::Other, "Cannot open clipboard");
    auto *data = new QMimeData;
    data->setImageData(picture());
    clipboard->setMimeData(data, QClipboard::Clipboard);
    if (clipboard->mimeData(QClipboard::Clipboard) != data)
        throw Failure(Failure::Kind::Other, "Cannot open clipboard");
}

QPointF ChartView::pixelOf(double x, double y) const
{
    return d->layout(QSizeF(size())).toPixel(x, y);
}

QPointF ChartView::pixelOf(double x, double y, const LineSeries *series) const
{
    const Layout l = d->layout(QSizeF(size()));
    return Layout::back(l.toPixel(x, y), d->seriesFrontDepth(l, series));
}

QSize ChartView::sizeHint() const
{
    return {780, 500};
}

void ChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    render(painter, size());
    if (d->drag == Private::Drag::Zoom && d->currentPos != d->pressPos) {
        // The rectangle being dragged, over the chart and not part of it (no copy shows it).
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(clBlack, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(d->pressPos, d->currentPos).normalized());
    }
}

void ChartView::changeEvent(QEvent *event)
{
    // Changed regional settings may bring another decimal separator for the marks; the window
    // takes the new separator while this event is handled, the repaint comes after.
    if (event->type() == QEvent::LocaleChange)
        update();
    QWidget::changeEvent(event);
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    if (d->drag != Private::Drag::None)
        return;
    if (event->button() == Qt::LeftButton) {
        d->drag = Private::Drag::Zoom;
    } else if (event->button() == Qt::RightButton) {
        d->finishAnimation();
        d->drag = Private::Drag::Pan;
        d->panFrom = d->shownView();
        d->manualBeforePan = d->manual;
        d->panMoved = false;
        setCursor(Qt::ClosedHandCursor);
    } else {
        return;
    }
    d->pressPos = d->currentPos = event->position().toPoint();
}

void ChartView::mouseMoveEvent(QMouseEvent *event)
{
    if (d->drag == Private::Drag::None)
        return;
    d->currentPos = event->position().toPoint();
    if (d->drag == Private::Drag::Pan) {
        d->panMoved = d->panMoved || BeyondDragThreshold(d->currentPos - d->pressPos);
        // The view follows the pointer: the value under the pointer at the press stays under it.
        const Layout l = d->layout(QSizeF(size()));
        const QPoint moved = d->currentPos - d->pressPos;
        const double bx = d->panFrom.bottom.span() / std::max(1.0, l.front.width());
        const double ly = d->panFrom.left.span() / std::max(1.0, l.front.height());
        View view = d->panFrom;
        view.bottom.minimum -= moved.x() * bx;
        view.bottom.maximum -= moved.x() * bx;
        view.left.minimum += moved.y() * ly;
        view.left.maximum += moved.y() * ly;
        d->manual = view;
    }
    update();
}

void ChartView::mouseReleaseEvent(QMouseEvent *event)
{
    const Private::Drag drag = d->drag;
    if (drag == Private::Drag::None)
        return;
    if ((drag == Private::Drag::Zoom && event->button() != Qt::LeftButton) ||
        (drag == Private::Drag::Pan && event->button() != Qt::RightButton))
        return;
    d->drag = Private::Drag::None;
    if (drag == Private::Drag::Pan) {
        unsetCursor();
        if (d->panMoved || BeyondDragThreshold(event->position().toPoint() - d->pressPos))
            return;
        d->manual = d->manualBeforePan;
        update();
        openMenu(event->globalPosition().toPoint());
        return;
    }
    d->currentPos = event->position().toPoint();
    const QPoint moved = d->currentPos - d->pressPos;
    if (moved.x() > kDragThreshold && moved.y() > kDragThreshold) {
        // Top left to bottom right: zoom into the rectangle.
        const Layout l = d->layout(QSizeF(size()));
        View target;
        target.bottom = {l.bottom.toValue(d->pressPos.x()), l.bottom.toValue(d->currentPos.x())};
        target.left = {l.left.toValue(d->currentPos.y()), l.left.toValue(d->pressPos.y())};
        if (target.bottom.span() > 0 && target.left.span() > 0) {
            const View from = d->shownView();
            d->finishAnimation();
            d->manual = target;
            d->animateFrom(from);
        }
    } else if (moved.x() < -kDragThreshold || moved.y() < -kDragThreshold) {
        // Dragged the other way: back to the axes as they were before the first zoom.
        if (d->manual) {
            const View from = d->shownView();
            d->finishAnimation();
            d->manual.reset();
            d->animateFrom(from);
        }
    }
    update();
}

void ChartView::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse's right button opens the menu at its release, so that a right drag pans; the
    // keyboard's menu key opens it over the chart's middle.
    if (event->reason() == QContextMenuEvent::Keyboard)
        openMenu(mapToGlobal(rect().center()));
    event->accept();
}

void ChartView::seriesChanged()
{
    describe();
    update();
}

// What a screen reader says of the chart: its title, how many points its curves have, and the
// last point, as the axes name its coordinates: "<title>. Точок: 3. Остання точка: <bottom
// axis> 3; <left axis> 0,1234; 0,0567." with one value per curve.
void ChartView::describe()
{
    int points = 0;
    for (const LineSeries *s : d->series)
        points = std::max(points, s->count());
    QString text = d->title + QStringLiteral(". ");
    if (points == 0) {
        setAccessibleDescription(text + QStringLiteral("Точок немає."));
        return;
    }
    const auto number = [](double v) {
        return QString::fromStdString(RoundedNumberText(v, kDescriptionDigits));
    };
    QStringList last;
    double x = 0;
    for (const LineSeries *s : d->series) {
        if (s->points().isEmpty())
            continue;
        x = s->points().last().x;
        last.append(number(s->points().last().y));
    }
    text += QStringLiteral("Точок: %1. Остання точка: %2 %3; %4 %5.")
                .arg(points)
                .arg(d->bottomAxis.title, number(x), d->leftAxis.title,
                     last.join(QStringLiteral("; ")));
    setAccessibleDescription(text);
}
