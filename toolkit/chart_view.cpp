#include "toolkit/chart_view.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "toolkit/chart_description.h"
#include "toolkit/chart_export.h"
#include "toolkit/chart_layer.h"
#include "toolkit/chart_painter.h"
#include "toolkit/chart_view_private.h"
#include "toolkit/chart_print.h"
#include "toolkit/colours.h"
#include "toolkit/error_box.h"
#include "toolkit/fonts.h"

// --- LineSeries -----------------------------------------------------------------------------

LineSeries::LineSeries(ChartView *chart, qsizetype index)
    : QObject(chart), chart_(chart), index_(index)
{}

const ChartSeries &LineSeries::data() const
{
    return chart_->d->model.series[index_];
}

void LineSeries::addXY(double x, double y, const QColor &colour)
{
    chart_->d->model.series[index_].add(ChartPoint{x, y, colour});
    chart_->showChange(true);
}

void LineSeries::clear()
{
    chart_->d->model.series[index_].points.clear();
    chart_->showChange(true);
}

QString LineSeries::title() const
{
    return data().title;
}

void LineSeries::setTitle(const QString &title)
{
    // Only the saved points show it.
    chart_->d->model.series[index_].title = title;
}

const QList<ChartPoint> &LineSeries::points() const
{
    return data().points;
}

QColor LineSeries::seriesColour() const
{
    return data().colour;
}

void LineSeries::setSeriesColour(const QColor &colour)
{
    if (colour == data().colour)
        return;
    chart_->d->model.series[index_].colour = colour;
    chart_->showChange();
}

// --- ChartView ------------------------------------------------------------------------------

ChartView::ChartView(QWidget *parent) : QWidget(parent), d(new Private)
{
    // Every pixel is painted by the chart painter, so Qt need not clear the widget first: no
    // flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    d->animation = new QTimer(this);
    d->animation->setObjectName(QStringLiteral("zoomAnimation"));
    d->animation->setInterval(kZoomFrameMs);
    d->animation->setTimerType(Qt::PreciseTimer);
    connect(d->animation, &QTimer::timeout, this, [this] {
        if (++d->frame >= kZoomSteps)
            d->finishAnimation();
        showChange();
    });
}

ChartView::~ChartView()
{
    delete d;
}

const ChartModel &ChartView::model() const
{
    return d->model;
}

ChartRanges ChartView::shownRanges() const
{
    return d->shownRanges();
}

void ChartView::showChange(bool describe)
{
    if (describe)
        setAccessibleDescription(ChartDescription(d->model));
    update();
    emit changed();
}

QString ChartView::title() const
{
    return d->model.settings.title;
}

void ChartView::setTitle(const QString &title)
{
    d->model.settings.title = title;
    setAccessibleName(title);
    showChange(true);
}

QFont ChartView::titleFont() const
{
    return d->model.settings.titleFont;
}

QString ChartView::fileTitle() const
{
    return d->fileTitle.isEmpty() ? title() : d->fileTitle;
}

void ChartView::setFileTitle(const QString &title)
{
    d->fileTitle = title;
}

void ChartView::setTitleFont(const QFont &font, const QColor &colour)
{
    d->model.settings.titleFont = font;
    d->model.settings.titleColour = colour;
    showChange();
}

LineSeries *ChartView::addSeries(const QString &objectName, const QColor &colour)
{
    d->model.series.append(ChartSeries{colour, QString(), {}});
    auto *s = new LineSeries(this, d->model.series.size() - 1);
    s->setObjectName(objectName);
    d->series.append(s);
    showChange();
    return s;
}

QList<LineSeries *> ChartView::series() const
{
    return d->series;
}

bool ChartView::hasPoints() const
{
    return std::any_of(d->series.begin(), d->series.end(),
                       [](const LineSeries *s) { return s->count() > 0; });
}

ChartAxisSettings ChartView::bottomAxis() const
{
    return d->model.settings.bottomAxis;
}

void ChartView::setBottomAxis(const ChartAxisSettings &axis)
{
    d->model.settings.bottomAxis = axis;
    showChange(true);
}

ChartAxisSettings ChartView::leftAxis() const
{
    return d->model.settings.leftAxis;
}

void ChartView::setLeftAxis(const ChartAxisSettings &axis)
{
    d->model.settings.leftAxis = axis;
    showChange(true);
}

void ChartView::setBottomMaximum(double maximum)
{
    d->finishAnimation();
    // The refusal compares with the minimum the axis has now: the zoomed one while zoomed.
    const double minimum =
        d->manual ? d->manual->bottom.minimum : d->model.settings.bottomAxis.minimum;
    if (!(maximum >= minimum))
        throw Failure(Failure::Kind::Other, "Axis Maximum Value must be >= Minimum");
    d->model.settings.bottomAxis.maximum = maximum;
    if (d->manual)
        d->manual->bottom.maximum = maximum;
    showChange();
}

double ChartView::bottomShownMinimum() const
{
    return d->shownRanges().bottom.minimum;
}

double ChartView::bottomShownMaximum() const
{
    return d->shownRanges().bottom.maximum;
}

double ChartView::leftShownMinimum() const
{
    return d->shownRanges().left.minimum;
}

double ChartView::leftShownMaximum() const
{
    return d->shownRanges().left.maximum;
}

bool ChartView::isZoomed() const
{
    return d->manual.has_value();
}

void ChartView::undoZoom()
{
    d->finishAnimation();
    d->manual.reset();
    showChange();
}

bool ChartView::view3D() const
{
    return d->model.settings.view3D;
}

void ChartView::setView3D(bool on)
{
    d->model.settings.view3D = on;
    showChange();
}

bool ChartView::gradientVisible() const
{
    return d->model.settings.gradientVisible;
}

void ChartView::setGradientVisible(bool on)
{
    d->model.settings.gradientVisible = on;
    showChange();
}

void ChartView::setGradientColours(const QColor &top, const QColor &bottom)
{
    d->model.settings.gradientTop = top;
    d->model.settings.gradientBottom = bottom;
    showChange();
}

QColor ChartView::backgroundColour() const
{
    return d->model.settings.background;
}

void ChartView::setBackgroundColour(const QColor &colour)
{
    d->model.settings.background = colour;
    showChange();
}

void ChartView::setVerticalMarker(std::optional<double> x, const QString &label)
{
    if (d->model.marker == x && d->model.markerLabel == label)
        return;
    d->model.marker = x;
    d->model.markerLabel = label;
    showChange();
}

std::optional<double> ChartView::verticalMarker() const
{
    return d->model.marker;
}

QString ChartView::verticalMarkerLabel() const
{
    return d->model.markerLabel;
}

void ChartView::setMeasuredPoints(const QList<ChartMeasuredSeries> &measured)
{
    if (d->model.measured == measured)
        return;
    d->model.measured = measured;
    showChange(true);
}

const QList<ChartMeasuredSeries> &ChartView::measuredPoints() const
{
    return d->model.measured;
}

void ChartView::render(QPainter &painter, const QSize &size) const
{
    ChartPainter(d->model, d->shownRanges(), QSizeF(size)).paint(painter);
}

QImage ChartView::image(qreal devicePixelRatio) const
{
    return ChartImage(*this, devicePixelRatio);
}

void ChartView::paint(QPainter &painter, const QRectF &target) const
{
    PaintChartImage(*this, painter, target);
}

void ChartView::paintPrintReady(QPainter &painter, const QRectF &target, const QString &title) const
{
    PaintPrintReadyChart(painter, target, d->model, d->shownRanges(), title, width());
}

CsvTable ChartView::pointsTable() const
{
    return ChartPointsTable(d->model);
}

void ChartView::copyToClipboard() const
{
    CopyChartImage(*this);
}

void ChartView::saveImage()
{
    SaveChartImage(*this);
}

void ChartView::savePoints()
{
    SaveChartPoints(*this);
}

QPointF ChartView::pixelOf(double x, double y) const
{
    return ChartPainter(d->model, d->shownRanges(), QSizeF(size())).layout().toPixel(x, y);
}

QPointF ChartView::pixelOf(double x, double y, const LineSeries *series) const
{
    const ChartPainter chart(d->model, d->shownRanges(), QSizeF(size()));
    return ChartLayout::back(chart.layout().toPixel(x, y),
                             chart.seriesDepth(d->series.indexOf(series)));
}

void ChartView::setLayerCached(bool on)
{
    d->layerCached = on;
    if (!on)
        d->layer.clear();
    update();
}

bool ChartView::layerCached() const
{
    return d->layerCached;
}

qsizetype ChartView::layerBytes() const
{
    return d->layer.bytes();
}

QSize ChartView::sizeHint() const
{
    return {780, 500};
}

void ChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (d->layerCached)
        d->layer.paint(painter, d->model, d->shownRanges(), QSizeF(size()));
    else
        render(painter, size());
    if (d->drag == Private::Drag::Zoom && d->currentPos != d->pressPos) {
        // The rectangle being dragged, over the chart and not part of it (no copy shows it).
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(clBlack, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(d->pressPos, d->currentPos).normalized());
    }
}

void ChartView::hideEvent(QHideEvent *event)
{
    // A chart that is not seen keeps no images; shown again, it makes them anew.
    d->layer.clear();
    QWidget::hideEvent(event);
}

void ChartView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit changed();
}

void ChartView::changeEvent(QEvent *event)
{
    // Changed regional settings may bring another decimal separator for the marks; the window
    // takes the new separator while this event is handled, the repaint comes after.
    if (event->type() == QEvent::LocaleChange)
        showChange();
    QWidget::changeEvent(event);
}
