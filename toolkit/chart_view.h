#pragma once
// The chart of a graph page as a widget: it keeps what the chart shows (a ChartModel: a title, a
// bottom and a left axis with titles, line series whose points carry their own colours, the
// looks a student can choose, a marker), shows it through the chart painter, and takes the
// student's input. Exporting it (the clipboard, picture files, the points) is chart_export's.
//
// What the pages rely on:
// - A series keeps its points in ascending x (see chart_model.h). Adding or clearing redraws
//   the chart.
// - An automatic axis maximum follows the points at every redraw.
// - A rectangle dragged with the left button from top left to bottom right zooms into it,
//   animated in 8 steps; dragged the other way it undoes the zoom, restoring the axes as they
//   were before the first zoom. The right button drags the view (panning); a panned chart,
//   like a zoomed one, keeps its axes where they were left until the zoom is undone.
// - A right click (pressed and released without moving beyond the drag threshold) opens a menu:
//   "Копіювати" copies the image as the copy buttons do; "Зберегти зображення…" saves the
//   image as PNG (at twice the chart's size in pixels, for sharpness), SVG or PDF; "Зберегти
//   точки (CSV)…" saves the points of every series. The keyboard's menu key opens it too, when
//   the chart has the focus. A failed save is said in a warning box of the chart's window.
// - Screen readers speak the title as the chart's name, and as its description the title, the
//   number of points and the last point, kept current as points come and go.
// - Measured values (setMeasuredPoints) are drawn over the curves as marks with error bars, not
//   joined, and stretch the automatic maxima with their bars (chart_model.h).
// - changed() is emitted whenever what the chart shows changes: points, measured points, looks,
//   axes, titles, marker, zoom and panning (every frame of the zoom's animation), size, decimal
//   separator.
// - setBottomMaximum() refuses a value below the bottom axis's minimum with the failure
//   "Axis Maximum Value must be >= Minimum"; copyToClipboard() fails with "Cannot open
//   clipboard" where the clipboard refuses.
//
// On the screen the parts of the chart that stay from one sweep tick to the next are painted
// once into cached images and reused (chart_layer.h); the screen shows exactly the pixels that
// painting it whole would.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "core/csv_table.h"
#include "toolkit/chart_model.h"

class QMenu;
class QPainter;
class ChartView;

// A line series of a chart: a handle to one series of the chart's model. Its objectName is the
// layout's name ("Series1").
class LineSeries : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count)

public:
    // Puts the point in ascending x order and redraws the chart.
    void addXY(double x, double y, const QColor &colour);
    // Removes every point and redraws the chart.
    void clear();

    // What the series' values are called in saved points ("Iк (А)"); none: the left axis's title.
    QString title() const;
    void setTitle(const QString &title);

    int count() const { return int(points().size()); }
    const QList<ChartPoint> &points() const;

    // The series' own colour, used where its points have none (and for instance in tests'
    // legends).
    QColor seriesColour() const;
    void setSeriesColour(const QColor &colour);

private:
    friend class ChartView;
    LineSeries(ChartView *chart, qsizetype index);
    const ChartSeries &data() const;

    ChartView *chart_;
    qsizetype index_;  // in the chart's model
};

class ChartView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(bool view3D READ view3D WRITE setView3D)
    Q_PROPERTY(bool gradientVisible READ gradientVisible WRITE setGradientVisible)
    Q_PROPERTY(QColor backgroundColour READ backgroundColour WRITE setBackgroundColour)

public:
    explicit ChartView(QWidget *parent = nullptr);
    ~ChartView() override;

    // What the chart shows, and the ranges its axes show now (after automatic maxima, zoom and
    // panning); the painter draws the two.
    const ChartModel &model() const;
    ChartRanges shownRanges() const;

    QString title() const;
    void setTitle(const QString &title);
    // The name its picture and points are suggested to be saved under; none: its title.
    QString fileTitle() const;
    void setFileTitle(const QString &title);
    QFont titleFont() const;
    void setTitleFont(const QFont &font, const QColor &colour);

    // A new series, drawn after the ones before it; the chart owns it.
    LineSeries *addSeries(const QString &objectName, const QColor &colour);
    QList<LineSeries *> series() const;
    // Whether any series has a point: the chart has been drawn.
    bool hasPoints() const;

    ChartAxisSettings bottomAxis() const;
    void setBottomAxis(const ChartAxisSettings &axis);
    ChartAxisSettings leftAxis() const;
    void setLeftAxis(const ChartAxisSettings &axis);

    // The bottom axis's maximum as the end field hands it over: refused below the minimum.
    // Kept in the axis's settings, where an automatic maximum overrides it; on a zoomed chart
    // the zoomed axis takes it (and is compared with the zoomed minimum).
    void setBottomMaximum(double maximum);

    // The range that the axes show now, after automatic maxima, zoom and panning.
    double bottomShownMinimum() const;
    double bottomShownMaximum() const;
    double leftShownMinimum() const;
    double leftShownMaximum() const;
    bool isZoomed() const;
    void undoZoom();

    bool view3D() const;
    void setView3D(bool on);
    bool gradientVisible() const;
    void setGradientVisible(bool on);
    // 0xFFFF80 at the top to clSilver at the bottom unless set otherwise.
    void setGradientColours(const QColor &top, const QColor &bottom);
    QColor backgroundColour() const;
    void setBackgroundColour(const QColor &colour);

    // A dashed vertical line across the plot at `x` on the bottom axis, with `label` beside its
    // top; drawn only while x lies within the bottom axis's shown range. None until set; an
    // empty optional takes it away.
    void setVerticalMarker(std::optional<double> x, const QString &label = {});
    std::optional<double> verticalMarker() const;
    QString verticalMarkerLabel() const;

    // The values measured with the instruments, each series set against the curve of its `curve`
    // index (its colour where it has none of its own, and the shape of its marks). None: the chart
    // is exactly as it is without them. Repaints where they differ from the ones it has.
    void setMeasuredPoints(const QList<ChartMeasuredSeries> &measured);
    const QList<ChartMeasuredSeries> &measuredPoints() const;

    // Draws the whole chart, as it looks now, into a rectangle of `size` at the painter's
    // origin, without the screen's cached images and without what the pages lay on it.
    void render(QPainter &painter, const QSize &size) const;
    // A fresh image of the chart as it looks now, at its present size, drawn onto white, with
    // what the pages lay on it (the legends). At a device pixel ratio of 2 the image has twice
    // the pixels each way, drawn as sharply as the screen of that ratio would show it.
    QImage image(qreal devicePixelRatio = 1) const;
    // The same image, its background included, scaled into `target` of any painter (a PDF or a
    // printer keeps it vector): laid out at the chart's present size, as it looks.
    void paint(QPainter &painter, const QRectF &target) const;
    // The chart drawn for paper (chart_print.h), with the ranges its axes show now (a zoom
    // stays), scaled into `target` of any painter as paint() scales it: white, flat, each series
    // in a line style with marks of its own, a legend of its own below the plot (not the pages'
    // legends), titled `title` or, without one, with the chart's own title.
    void paintPrintReady(QPainter &painter, const QRectF &target, const QString &title = {}) const;
    // Every series' points and every measured value as a table (see ChartPointsTable).
    CsvTable pointsTable() const;
    // The image onto the clipboard, replacing what it held. Fails where the clipboard does not
    // hold the very image it was just given: no clipboard on the platform, or on X11 another
    // program keeping the clipboard selection.
    void copyToClipboard() const;

    // The menu's saves: ask where (ChooseSavePath), write the file whole or not at all, and say
    // a failure in a warning box of the chart's window.
    void saveImage();
    void savePoints();

    // Where a data point lands in the widget's pixels with the present axes and view (the
    // front plane in 3D); tests look at the pixels there.
    QPointF pixelOf(double x, double y) const;
    // The same for a point of `series`: in 3D the front edge of that series' ribbon.
    QPointF pixelOf(double x, double y, const LineSeries *series) const;

    // The screen's cached images (chart_layer.h): on unless switched off (tests compare the
    // screen both ways, the benchmark measures both). What they hold now, in bytes: nothing
    // while the chart is hidden or painted whole.
    void setLayerCached(bool on);
    bool layerCached() const;
    qsizetype layerBytes() const;

    QSize sizeHint() const override;

signals:
    // What the chart shows has changed; it is repainted at the next turn of the event loop.
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class LineSeries;
    // Repaints and tells whoever follows the chart; with `describe`, also renews what screen
    // readers hear of it.
    void showChange(bool describe = false);
    void openMenu(const QPoint &globalPos);
    void copyFromMenu();

    struct Private;
    Private *d;
};
