#include "toolkit/chart_view.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

#include "core/failure.h"
#include "toolkit/chart_description.h"
#include "toolkit/chart_export.h"
#include "toolkit/chart_layer.h"
#include "toolkit/chart_painter.h"
#include "toolkit/chart_print.h"
#include "toolkit/colours.h"
#include "toolkit/error_box.h"
#include "toolkit/fonts.h"

namespace {

// The zoom moves the axes from where they were to the dragged rectangle in this many frames,
// one every kZoomFrameMs, so the whole move takes about a fifth of a second.
constexpr int kZoomSteps = 8;
constexpr int kZoomFrameMs = 25;
// A drag shorter than this either way is a click, not a zoom; with the right button, a click
// opens the menu.
constexpr int kDragThreshold = 5;

bool BeyondDragThreshold(QPoint moved)
{
    return std::abs(moved.x()) > kDragThreshold || std::abs(moved.y()) > kDragThreshold;
}

ChartModel InitialModel()
{
    ChartModel model;
    ChartSettings &s = model.settings;
    s.titleFont = ArialFont(-13);
    s.titleColour = clBlue;
    s.axisTitleFont = ArialFont(-12);
    s.markFont = ArialFont(-11);
    s.bottomAxis.minorGridColour = clSilver;
    s.leftAxis.minorGridColour = clSilver;
    s.gradientTop = FromBgr(0xFFFF80);
    s.gradientBottom = clSilver;
    s.background = clBtnFace;
    return model;
}

}  // namespace

// What the widget keeps: the model it shows, and the state of the student's input.
struct ChartView::Private {
    ChartModel model = InitialModel();
    QString fileTitle;
    QList<LineSeries *> series;  // the handles of model.series, in its order

    // Zoom and panning: while set, the axes show these ranges instead of their own.
    std::optional<ChartRanges> manual;

    // The zoom animation: the ranges move from `animationFrom` to the target (the manual ones,
    // or the axes' own when the zoom is being undone) over kZoomSteps frames.
    QTimer *animation = nullptr;  // a child of the chart, "zoomAnimation"
    int frame = kZoomSteps;
    ChartRanges animationFrom;

    enum class Drag { None, Zoom, Pan };
    Drag drag = Drag::None;
    QPoint pressPos;
    QPoint currentPos;
    ChartRanges panFrom;
    // A right press released before the pointer has gone beyond the drag threshold is a click:
    // the view goes back to what it was before the press (small moves panned it a little) and
    // the menu opens.
    bool panMoved = false;
    std::optional<ChartRanges> manualBeforePan;

    QMenu *menu = nullptr;  // made at its first use, "chartMenu"

    ChartLayer layer;
    bool layerCached = true;

    ChartRanges targetRanges() const { return manual ? *manual : model.ownRanges(); }

    ChartRanges shownRanges() const
    {
        if (animation->isActive())
            return Interpolate(animationFrom, targetRanges(), double(frame) / kZoomSteps);
        return targetRanges();
    }

    void finishAnimation()
    {
        animation->stop();
        frame = kZoomSteps;
    }

    // Starts moving the shown ranges towards the target, from where they are now.
    void animateFrom(const ChartRanges &from)
    {
        animationFrom = from;
        frame = 0;
        animation->start();
    }
};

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
            // Through the guard as the copy buttons are: a clipboard that refuses the image is
            // said in the error box.
            connect(action, &QAction::triggered, this, Guarded(this, run));
        };
        add("copyAction", QStringLiteral("Копіювати"), &ChartView::copyFromMenu);
        add("saveImageAction", QStringLiteral("Зберегти зображення…"), &ChartView::saveImage);
        add("savePointsAction", QStringLiteral("Зберегти точки (CSV)…"), &ChartView::savePoints);
    }
    d->menu->popup(globalPos);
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

void ChartView::mousePressEvent(QMouseEvent *event)
{
    if (d->drag != Private::Drag::None)
        return;
    if (event->button() == Qt::LeftButton) {
        d->drag = Private::Drag::Zoom;
    } else if (event->button() == Qt::RightButton) {
        d->finishAnimation();
        d->drag = Private::Drag::Pan;
        d->panFrom = d->shownRanges();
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
    if (d->drag == Private::Drag::Zoom) {
        update();  // the dragged rectangle only: the chart shows what it showed
        return;
    }
    d->panMoved = d->panMoved || BeyondDragThreshold(d->currentPos - d->pressPos);
    // The view follows the pointer: the value under the pointer at the press stays under it.
    const ChartLayout l = ChartPainter(d->model, d->shownRanges(), QSizeF(size())).layout();
    const QPoint moved = d->currentPos - d->pressPos;
    const double bx = d->panFrom.bottom.span() / std::max(1.0, l.front.width());
    const double ly = d->panFrom.left.span() / std::max(1.0, l.front.height());
    ChartRanges ranges = d->panFrom;
    ranges.bottom.minimum -= moved.x() * bx;
    ranges.bottom.maximum -= moved.x() * bx;
    ranges.left.minimum += moved.y() * ly;
    ranges.left.maximum += moved.y() * ly;
    d->manual = ranges;
    showChange();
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
        showChange();
        openMenu(event->globalPosition().toPoint());
        return;
    }
    d->currentPos = event->position().toPoint();
    const QPoint moved = d->currentPos - d->pressPos;
    if (moved.x() > kDragThreshold && moved.y() > kDragThreshold) {
        // Top left to bottom right: zoom into the rectangle.
        const ChartLayout l = ChartPainter(d->model, d->shownRanges(), QSizeF(size())).layout();
        ChartRanges target;
        target.bottom = {l.bottom.toValue(d->pressPos.x()), l.bottom.toValue(d->currentPos.x())};
        target.left = {l.left.toValue(d->currentPos.y()), l.left.toValue(d->pressPos.y())};
        if (target.bottom.span() > 0 && target.left.span() > 0) {
            const ChartRanges from = d->shownRanges();
            d->finishAnimation();
            d->manual = target;
            d->animateFrom(from);
        }
    } else if (moved.x() < -kDragThreshold || moved.y() < -kDragThreshold) {
        // Dragged the other way: back to the axes as they were before the first zoom.
        if (d->manual) {
            const ChartRanges from = d->shownRanges();
            d->finishAnimation();
            d->manual.reset();
            d->animateFrom(from);
        }
    }
    // The dragged rectangle goes; the animation's frames show the new ranges.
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
