#include "toolkit/chart_print.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "toolkit/chart_model.h"
#include "toolkit/chart_painter.h"
#include "toolkit/colours.h"

namespace {

// Pixels of the chart's layout (a 96-dpi screen's), scaled with it onto the paper.
constexpr double kLineWidth = 2;              // of a series' line: 0.44 mm on a chart 17 cm wide
constexpr double kMarkPenWidth = 1.5;         // of a mark's outline
constexpr double kMarkRadius = 4.5;           // a circle's; the other shapes look as large
constexpr double kMarkSpacing = 48;           // between two marks of a curve, about
constexpr double kMargin = 8;                 // round the legend, as round the chart's texts
constexpr double kSampleLength = 40;          // of the piece of line in a legend entry
constexpr double kSampleGap = 6;              // between that piece and the series' title
constexpr double kMeasuredSampleLength = 16;  // of a measured series' mark in its entry
constexpr double kEntryGap = 24;              // between two legend entries
constexpr double kLegendRowGap = 4;           // between two rows of the legend
// The minor grid on paper: light enough that the major grid and the curves stand out over it.
const QColor kPaperMinorGrid(0xE0, 0xE0, 0xE0);

struct SeriesLook {
    QList<qreal> dashes;  // dash, gap, …, in line widths; none: solid
    ChartMarkShape mark = ChartMarkShape::Circle;
};

// Dashes long against the gaps keep the curve reading as one line; a dot is as long as the line
// is wide.
SeriesLook LookOf(qsizetype index)
{
    static const SeriesLook looks[] = {
        {{}, ChartMarkShapeOf(0)},
        {{5, 3}, ChartMarkShapeOf(1)},
        {{5, 2, 1, 2}, ChartMarkShapeOf(2)},
        {{1, 2}, ChartMarkShapeOf(3)},
        {{5, 2, 1, 2, 1, 2}, ChartMarkShapeOf(4)},
    };
    return looks[index % qsizetype(std::size(looks))];
}

QPen LinePen(const SeriesLook &look, const QColor &colour)
{
    // Flat ends: a round end would lengthen every dash and close the gaps.
    QPen pen(colour, kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    if (!look.dashes.isEmpty())
        pen.setDashPattern(look.dashes);
    return pen;
}

void PaintMark(QPainter &painter, ChartMarkShape shape, QPointF at)
{
    PaintChartMark(painter, shape, at, kMarkRadius);
}

void SetMarkPen(QPainter &painter, const QColor &colour)
{
    // White inside, so the mark's shape reads over its own line and any other.
    painter.setPen(QPen(colour, kMarkPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(clWhite);
}

// Which of `count` points, whose first and last lie `width` pixels apart, carry a mark: both
// ends, and between them every so many points, starting `phase` (0 to 1) of the spacing in.
// Marks closer to an end than half the spacing are left out: the ends are marked anyway.
QList<qsizetype> MarkedPoints(qsizetype count, double width, double phase)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return {0};
    const qsizetype last = count - 1;
    const qsizetype intervals =
        std::clamp(qsizetype(std::llround(width / kMarkSpacing)), qsizetype(1), last);
    const double step = double(last) / double(intervals);
    QList<qsizetype> marked{0};
    for (qsizetype j = 0; j <= intervals; ++j) {
        const double at = (double(j) + phase) * step;
        if (at >= step / 2 && at <= double(last) - step / 2)
            marked.append(qsizetype(std::llround(at)));
    }
    marked.append(last);
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    return marked;
}

QString LegendText(const ChartModel &model, const ChartSeries &series)
{
    return (series.title.isEmpty() ? model.settings.leftAxis.title : series.title).simplified();
}

constexpr int kTitleFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

PrintReadyChart::PrintReadyChart(const ChartModel &model, const ChartRanges &ranges,
                                 const QString &title, const QSizeF &size)
    : paper_(model), title_(title.isEmpty() ? model.settings.title : title), size_(size)
{
    // The chart itself without the screen's looks and without its title, which is drawn here,
    // wrapped where it is too wide.
    ChartSettings &s = paper_.settings;
    s.title.clear();
    s.view3D = false;
    s.gradientVisible = false;
    s.background = clWhite;
    // Minor lines as a graph paper's: faint and solid. Dots a pixel apart, as the screen draws
    // them, print as grey hatching over the whole plot of a chart with many of them.
    for (ChartAxisSettings *axis : {&s.leftAxis, &s.bottomAxis}) {
        axis->minorGridColour = kPaperMinorGrid;
        axis->minorGridStyle = Qt::SolidLine;
    }

    const QFontMetricsF titleMetrics(s.titleFont);
    titleRect_ =
        QRectF(kMargin, kMargin - 2, std::max(0.0, size.width() - 2 * kMargin), size.height());
    if (!title_.isEmpty())
        titleRect_.setHeight(titleMetrics.boundingRect(titleRect_, kTitleFlags, title_).height());
    else
        titleRect_.setHeight(titleMetrics.height());
    // The chart's layout keeps one line for the title; further lines push the chart down.
    titleExtra_ = std::max(0.0, titleRect_.height() - titleMetrics.height());

    // The legend's entries left to right, on as many rows as they need.
    const QFontMetricsF metrics(s.axisTitleFont);
    legendRowHeight_ = std::max(metrics.height(), 2 * kMarkRadius + 4);
    const double room = size.width() - 2 * kMargin;
    double x = 0;
    double y = 0;
    const auto addEntry = [&](const QString &text, double sampleLength, qsizetype index,
                              bool measured) {
        const double width = sampleLength + kSampleGap + metrics.horizontalAdvance(text);
        if (x > 0 && x + width > room) {
            x = 0;
            y += legendRowHeight_ + kLegendRowGap;
        }
        legend_.append({QPointF(kMargin + x, y), text, index, measured});
        x += width + kEntryGap;
    };
    for (qsizetype i = 0; i < paper_.series.size(); ++i)
        addEntry(LegendText(paper_, paper_.series[i]), kSampleLength, i, false);
    for (qsizetype i = 0; i < paper_.measured.size(); ++i) {
        const ChartMeasuredSeries &m = paper_.measured[i];
        if (std::any_of(m.points.begin(), m.points.end(),
                        [](const ChartMeasuredPoint &p) { return p.drawable(); }))
            addEntry(m.title.simplified(), kMeasuredSampleLength, i, true);
    }
    const double legendHeight = legend_.isEmpty() ? 0 : y + legendRowHeight_ + kMargin;

    const QSizeF bodySize(size.width(), std::max(0.0, size.height() - titleExtra_ - legendHeight));
    for (LegendEntry &entry : legend_)
        entry.at.ry() += titleExtra_ + bodySize.height();
    body_.emplace(paper_, ranges, bodySize);
}

QPointF PrintReadyChart::pixelOf(double x, double y) const
{
    return body_->layout().toPixel(x, y) + QPointF(0, titleExtra_);
}

void PrintReadyChart::paint(QPainter &painter) const
{
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), size_), clWhite);

    painter.save();
    painter.translate(0, titleExtra_);
    body_->paintBackdrop(painter);
    body_->paintScale(painter);
    paintSeries(painter);
    body_->paintMarker(painter);
    body_->paintMeasured(painter);
    painter.restore();

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(paper_.settings.titleFont);
    painter.setPen(clBlack);
    painter.drawText(titleRect_, kTitleFlags, title_);
    paintLegend(painter);
    painter.restore();
}

// The curves in their styles, each in its series' colour (a line of one style has one colour;
// the points of a sweep carry their series' colour anyway), and then every curve's marks, so
// that no line covers a mark.
void PrintReadyChart::paintSeries(QPainter &painter) const
{
    const ChartLayout &layout = body_->layout();
    const QList<ChartSeries> &allSeries = paper_.series;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (qsizetype k = 0; k < allSeries.size(); ++k) {
        const ChartSeries &series = allSeries[k];
        painter.setPen(LinePen(LookOf(k), series.colour));
        QPolygonF run;
        auto flush = [&] {
            if (run.size() >= 2)
                painter.drawPolyline(run);
            run.clear();
        };
        const QList<ChartPoint> &points = series.points;
        for (qsizetype i = 1; i < points.size(); ++i) {
            const auto piece = ClipSegment(layout.toPixel(points[i - 1].x, points[i - 1].y),
                                           layout.toPixel(points[i].x, points[i].y), layout.front);
            if (!piece) {
                flush();
                continue;
            }
            // One polyline as long as the pieces join, so the dashes run on along the curve.
            if (run.isEmpty() || run.last() != piece->first) {
                flush();
                run.append(piece->first);
            }
            run.append(piece->second);
        }
        flush();
    }

    for (qsizetype k = 0; k < allSeries.size(); ++k) {
        const ChartSeries &series = allSeries[k];
        QPolygonF shown;
        for (const ChartPoint &p : series.points) {
            const QPointF pixel = layout.toPixel(p.x, p.y);
            if (std::isfinite(pixel.x()) && std::isfinite(pixel.y()) &&
                layout.front.contains(pixel))
                shown.append(pixel);
        }
        if (shown.isEmpty())
            continue;
        const double phase = double(k) / double(allSeries.size());
        SetMarkPen(painter, series.colour);
        for (qsizetype i :
             MarkedPoints(shown.size(), std::abs(shown.last().x() - shown.first().x()), phase))
            PaintMark(painter, LookOf(k).mark, shown[i]);
    }
    painter.restore();
}

void PrintReadyChart::paintLegend(QPainter &painter) const
{
    const QFont &font = paper_.settings.axisTitleFont;
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const LegendEntry &entry : legend_) {
        const QPointF at = entry.at;
        const double middle = at.y() + legendRowHeight_ / 2;
        double sampleLength = kSampleLength;
        if (entry.measured) {
            const ChartMeasuredSeries &m = paper_.measured[entry.series];
            sampleLength = kMeasuredSampleLength;
            PaintMeasuredSample(
                painter, ChartMarkShapeOf(m.curve), paper_.measuredColour(m),
                QPointF(std::floor(at.x() + sampleLength / 2) + 0.5, std::floor(middle) + 0.5));
        } else {
            const QColor &colour = paper_.series[entry.series].colour;
            const SeriesLook look = LookOf(entry.series);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(LinePen(look, colour));
            painter.drawLine(QPointF(at.x(), middle), QPointF(at.x() + kSampleLength, middle));
            SetMarkPen(painter, colour);
            PaintMark(painter, look.mark, QPointF(at.x() + kSampleLength / 2, middle));
        }

        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(clBlack);
        const QString &text = entry.text;
        const QRectF box(at.x() + sampleLength + kSampleGap, at.y(),
                         metrics.horizontalAdvance(text) + 2, legendRowHeight_);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
}

void PaintPrintReadyChart(QPainter &painter, const QRectF &target, const ChartModel &model,
                          const ChartRanges &ranges, const QString &title, double layoutWidth)
{
    if (target.isEmpty() || !(layoutWidth > 0))
        return;
    const double scale = target.width() / layoutWidth;
    const PrintReadyChart chart(model, ranges, title, QSizeF(layoutWidth, target.height() / scale));
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    chart.paint(painter);
    painter.restore();
}
