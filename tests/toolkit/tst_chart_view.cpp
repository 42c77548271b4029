#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "app/application_setup.h"
#include "support/csv_reading.h"
#include "support/error_box_catcher.h"
#include "support/failure_message.h"
#include "support/separator_guard.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/fonts.h"
#include "toolkit/save_file.h"

namespace {

const QString kRefusal = QStringLiteral("Axis Maximum Value must be >= Minimum");

QColor PixelAt(const QImage &image, QPointF p)
{
    return image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
}

// A chart of the graph pages' size with automatic maxima over fixed minima of 0.
std::unique_ptr<ChartView> MakeChart()
{
    auto chart = std::make_unique<ChartView>();
    chart->resize(780, 500);
    chart->setTitle(QStringLiteral("Графік"));
    ChartAxisSettings bottom;
    bottom.title = QStringLiteral("Ємність конденсатора С (мкФ)");
    chart->setBottomAxis(bottom);
    ChartAxisSettings left;
    left.title = QStringLiteral("Струми І, Ік, Іс (А)");
    chart->setLeftAxis(left);
    return chart;
}

// A flat line at height y from x 0 to 10.
LineSeries *AddFlatLine(ChartView &chart, const QString &name, const QColor &colour, double y = 0.5)
{
    LineSeries *s = chart.addSeries(name, colour);
    for (int x = 0; x <= 10; ++x)
        s->addXY(x, y, colour);
    return s;
}

// The left axis fixed at 0..1: marks every 0.1 on a plot of this size, so 0.05, 0.25 … lie
// halfway between grid lines, as the bottom axis's 0.5, 1.5 … do between its marks every 1.
void FixLeftAxis(ChartView &chart)
{
    ChartAxisSettings left = chart.leftAxis();
    left.automaticMaximum = false;
    left.maximum = 1;
    chart.setLeftAxis(left);
}

// The range that one pixel of the chart's plot covers on the bottom axis.
double BottomPerPixel(const ChartView &chart)
{
    const double span = chart.bottomShownMaximum() - chart.bottomShownMinimum();
    return span / (chart.pixelOf(chart.bottomShownMaximum(), 0).x() -
                   chart.pixelOf(chart.bottomShownMinimum(), 0).x());
}

// A drag with the mouse, its events sent straight to the chart: no events are processed in
// between, so no frame of the zoom animation runs before the test looks.
void Drag(QWidget &widget, Qt::MouseButton button, QPoint from, QPoint to)
{
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    };
    send(QEvent::MouseButtonPress, from, button);
    send(QEvent::MouseMove, (from + to) / 2, button);
    send(QEvent::MouseMove, to, button);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Runs the zoom animation frame by frame; the bottom axis's maximum before the first frame and
// after each.
QList<double> AnimationFrames(ChartView &chart)
{
    QList<double> maxima{chart.bottomShownMaximum()};
    auto *animation = chart.findChild<QTimer *>(QStringLiteral("zoomAnimation"));
    while (animation && animation->isActive() && maxima.size() < 100) {
        QMetaObject::invokeMethod(animation, "timeout");
        maxima.append(chart.bottomShownMaximum());
    }
    return maxima;
}

// The chart's menu, if it is open.
QMenu *OpenMenu(const ChartView &chart)
{
    auto *menu = chart.findChild<QMenu *>(QStringLiteral("chartMenu"));
    return menu && menu->isVisible() ? menu : nullptr;
}

// Saves go to `path` with the filter `filter` chosen, as if the student had picked them in the
// dialog, while the guard lives; the dialog's caption and offers are kept for a look.
class ChosenPath {
public:
    ChosenPath(const QString &path, int filter = 0)
    {
        SetSavePathChooserForTests([this, path, filter](QWidget *, const QString &caption,
                                                        const QString &suggested,
                                                        const QStringList &filters) {
            this->caption = caption;
            this->suggested = suggested;
            this->filters = filters;
            return SavePathChoice{path, filter};
        });
    }
    ~ChosenPath() { SetSavePathChooserForTests({}); }
    ChosenPath(const ChosenPath &) = delete;
    ChosenPath &operator=(const ChosenPath &) = delete;

    QString caption;
    QString suggested;
    QStringList filters;
};

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestChartView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void pointsKeepAscendingX();
    void automaticMaximaFollowThePoints();
    void lineTakesTheColourOfItsLaterPoint();
    void backgroundShowsBehindThePlot_data();
    void backgroundShowsBehindThePlot();
    void gradientRunsFromTopToBottom();
    void depthOfTheThreeDView();
    void minorGridOnlyWhereAsked();
    void marksUseTheDecimalSeparator();
    void titleIsBlue();
    void changedWhenWhatItShowsChanges_data();
    void changedWhenWhatItShowsChanges();
    void bottomMaximumRefusedBelowMinimum_data();
    void bottomMaximumRefusedBelowMinimum();
    void zoomIsAnimatedAndUndone();
    void zoomedAxesTakeTheHandedMaximum();
    void panningMovesTheView();
    void copyIsTheChartOnTheClipboard();
    void verticalMarker_data();
    void verticalMarker();
    void rightClickOpensTheMenu_data();
    void rightClickOpensTheMenu();
    void copyFromTheMenu();
    void savedImage_data();
    void savedImage();
    void savedPoints_data();
    void savedPoints();
    void failedOrCancelledSave();
};

void TestChartView::initTestCase()
{
    SetUpApplication(*qApp);
}

void TestChartView::pointsKeepAscendingX()
{
    auto chart = MakeChart();
    LineSeries *s = chart->addSeries(QStringLiteral("Series1"), clRed);
    s->addXY(2, 20, clRed);
    s->addXY(1, 10, clRed);
    s->addXY(2, 21, clGreen);  // after the point of equal x
    s->addXY(3, 30, clRed);
    s->addXY(2, 22, clBlue);  // after both points of x 2, before 3
    QList<double> xs, ys;
    for (const ChartPoint &p : s->points()) {
        xs.append(p.x);
        ys.append(p.y);
    }
    QCOMPARE(xs, (QList<double>{1, 2, 2, 2, 3}));
    QCOMPARE(ys, (QList<double>{10, 20, 21, 22, 30}));
    QCOMPARE(s->points()[3].colour, clBlue);
    QCOMPARE(chart->findChild<LineSeries *>(QStringLiteral("Series1")), s);

    s->clear();
    QCOMPARE(s->count(), 0);
}

void TestChartView::automaticMaximaFollowThePoints()
{
    auto chart = MakeChart();
    QCOMPARE(chart->bottomShownMaximum(), 0.0);
    QCOMPARE(chart->leftShownMaximum(), 0.0);
    chart->image();  // an empty chart draws

    LineSeries *a = chart->addSeries(QStringLiteral("Series1"), clRed);
    LineSeries *b = chart->addSeries(QStringLiteral("Series2"), clGreen);
    a->addXY(1, 0.25, clRed);
    b->addXY(3.5, 0.125, clGreen);
    a->addXY(2, 0.75, clRed);
    QCOMPARE(chart->bottomShownMaximum(), 3.5);
    QCOMPARE(chart->leftShownMaximum(), 0.75);
    QCOMPARE(chart->bottomShownMinimum(), 0.0);

    // A point that is not a number stretches no axis.
    a->addXY(std::numeric_limits<double>::quiet_NaN(), 9, clRed);
    QCOMPARE(chart->bottomShownMaximum(), 3.5);
    QCOMPARE(chart->leftShownMaximum(), 9.0);

    // A fixed maximum stays whatever the points.
    ChartAxisSettings left = chart->leftAxis();
    left.automaticMaximum = false;
    left.maximum = 1;
    chart->setLeftAxis(left);
    QCOMPARE(chart->leftShownMaximum(), 1.0);

    a->clear();
    b->clear();
    QCOMPARE(chart->bottomShownMaximum(), 0.0);
}

void TestChartView::lineTakesTheColourOfItsLaterPoint()
{
    auto chart = MakeChart();
    LineSeries *s = chart->addSeries(QStringLiteral("Series1"), clBlack);
    s->addXY(0, 0.5, clRed);
    s->addXY(5, 0.5, clRed);
    s->addXY(10, 0.5, clGreen);
    s->addXY(10, 1, clGreen);  // gives the left axis room above the line
    const QImage image = chart->image();
    QCOMPARE(PixelAt(image, chart->pixelOf(2.5, 0.5)), clRed);
    QCOMPARE(PixelAt(image, chart->pixelOf(7.5, 0.5)), clGreen);
    // No marks at the points: just off the line beside a point, the background.
    QCOMPARE(PixelAt(image, chart->pixelOf(5, 0.5) + QPointF(3, -5)), clBtnFace);
}

void TestChartView::backgroundShowsBehindThePlot_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("window colour at start") << clBtnFace << clBtnFace;
    QTest::newRow("settings style") << clSilver << clSilver;
    QTest::newRow("print style") << clWhite << clWhite;
    // The copy is drawn onto white, which shows where the background lets it through.
    QTest::newRow("see-through") << QColor(0, 0, 0, 0) << clWhite;
}

void TestChartView::backgroundShowsBehindThePlot()
{
    QFETCH(QColor, background);
    QFETCH(QColor, shown);
    auto chart = MakeChart();
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed);
    FixLeftAxis(*chart);
    chart->setBackgroundColour(background);
    const QImage image = chart->image();
    QCOMPARE(image.size(), QSize(780, 500));
    QCOMPARE(PixelAt(image, {2, 2}), shown);
    QCOMPARE(PixelAt(image, {777, 497}), shown);
    // The back wall is transparent: between grid lines inside the plot, the background.
    QCOMPARE(PixelAt(image, chart->pixelOf(0.5, 0.25)), shown);
}

void TestChartView::gradientRunsFromTopToBottom()
{
    auto chart = MakeChart();
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed);
    FixLeftAxis(*chart);
    chart->setBackgroundColour(clWhite);
    chart->setGradientVisible(true);
    const QImage image = chart->image();
    const QColor top = FromBgr(0xFFFF80);
    QCOMPARE(PixelAt(image, {2, 0}), top);
    QCOMPARE(PixelAt(image, {777, 0}), top);
    QCOMPARE(PixelAt(image, {2, 499}), clSilver);
    // Inside the plot the gradient shows too, between its two ends.
    const QColor middle = PixelAt(image, chart->pixelOf(0.5, 0.25));
    QVERIFY(middle.red() > top.red() && middle.red() < clSilver.red());
    QVERIFY(middle.blue() < top.blue() && middle.blue() > clSilver.blue());

    chart->setGradientVisible(false);
    QCOMPARE(PixelAt(chart->image(), {2, 0}), clWhite);
}

void TestChartView::depthOfTheThreeDView()
{
    auto chart = MakeChart();
    LineSeries *front = AddFlatLine(*chart, QStringLiteral("Series1"), clRed, 0.5);
    LineSeries *back = AddFlatLine(*chart, QStringLiteral("Series2"), clBlue, 0.25);
    FixLeftAxis(*chart);
    const QPointF flatTop = chart->pixelOf(0, 1);
    const QPointF flatBottom = chart->pixelOf(0, 0);

    chart->setView3D(true);
    const QImage image = chart->image();
    // The front plane gives up a tenth of the plot's height to the depth, at its top.
    const double depth = chart->pixelOf(0, 1).y() - flatTop.y();
    QCOMPARE(depth, std::round((flatBottom.y() - flatTop.y()) * 0.1));
    QCOMPARE(chart->pixelOf(0, 0), flatBottom);
    // The back wall's frame lies the depth up and to the right of the front plane's corner.
    QCOMPARE(PixelAt(image, chart->pixelOf(0, 1) + QPointF(depth, -depth)), clBlack);

    // Each series is a ribbon in a slice of the depth: the first in front, the second behind.
    QCOMPARE(chart->pixelOf(5, 0.5, front), chart->pixelOf(5, 0.5));
    QCOMPARE(chart->pixelOf(5, 0.25, back),
             chart->pixelOf(5, 0.25) + QPointF(depth / 2, -depth / 2));
    QCOMPARE(PixelAt(image, chart->pixelOf(5, 0.5, front)), clRed);
    QCOMPARE(PixelAt(image, chart->pixelOf(5, 0.25, back)), clBlue);
    // Within its slice the ribbon's face is in its colour's shade, not the background.
    const QColor face =
        PixelAt(image, chart->pixelOf(5, 0.5, front) + QPointF(depth / 4, -depth / 4));
    QVERIFY(face.red() > 200 && face.green() < face.red() && face.blue() < face.red());

    chart->setView3D(false);
    QCOMPARE(chart->pixelOf(0, 1), flatTop);
    QCOMPARE(chart->pixelOf(5, 0.5, back), chart->pixelOf(5, 0.5));
}

void TestChartView::minorGridOnlyWhereAsked()
{
    auto chart = MakeChart();
    chart->setBackgroundColour(clWhite);
    AddFlatLine(*chart, QStringLiteral("Series4"), clNavy);
    FixLeftAxis(*chart);
    ChartAxisSettings left = chart->leftAxis();

    // Along the row of 0.05 (halfway between the marks of 0 and 0.1) from x 0.5 to 1.5.
    auto silverOnRow = [&](const QImage &image) {
        const QPointF from = chart->pixelOf(0.5, 0.05);
        const QPointF to = chart->pixelOf(1.5, 0.05);
        int silver = 0;
        for (int x = int(from.x()); x < int(to.x()); ++x)
            silver += image.pixelColor(x, int(std::round(from.y()))) == clSilver;
        return silver;
    };
    QCOMPARE(silverOnRow(chart->image()), 0);

    left.minorGridCount = 9;
    left.minorGridColour = clSilver;
    chart->setLeftAxis(left);
    // Dotted: every other pixel or so of the row, never all of it.
    const int silver = silverOnRow(chart->image());
    const int length = int(chart->pixelOf(1.5, 0).x() - chart->pixelOf(0.5, 0).x());
    QVERIFY2(silver > length / 4 && silver < length, qPrintable(QString::number(silver)));
}

void TestChartView::marksUseTheDecimalSeparator()
{
    auto chart = MakeChart();
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed);  // left marks 0, 0.1, … 0.5
    QImage withPoint, withComma;
    {
        SeparatorGuard guard(U'.');
        withPoint = chart->image();
    }
    {
        SeparatorGuard guard(U',');
        withComma = chart->image();
    }
    // The images differ only in the left marks' texts.
    const int plotLeft = int(chart->pixelOf(0, 0).x());
    const QRect marks(0, 0, plotLeft - 6, 500);
    const QRect rest(plotLeft, 0, 780 - plotLeft, 500);
    QVERIFY(withPoint.copy(marks) != withComma.copy(marks));
    QCOMPARE(withPoint.copy(rest), withComma.copy(rest));
}

void TestChartView::titleIsBlue()
{
    auto chart = MakeChart();
    QCOMPARE(chart->titleFont().pixelSize(), 13);
    const QImage image = chart->image();
    // Letters are smoothed into the background: count the pixels that are mostly blue.
    int blue = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 780; ++x) {
            const QColor c = image.pixelColor(x, y);
            blue += c.blue() - c.red() > 120 && c.red() == c.green();
        }
    }
    QVERIFY(blue > 20);
}

using ChartChange = std::function<void(ChartView &)>;

void TestChartView::changedWhenWhatItShowsChanges_data()
{
    QTest::addColumn<ChartChange>("change");
    QTest::addColumn<bool>("changed");
    const auto row = [](const char *name, ChartChange change, bool changed) {
        QTest::newRow(name) << change << changed;
    };
    row(
        "a point", [](ChartView &c) { c.series()[0]->addXY(11, 0.5, clRed); }, true);
    row(
        "the points cleared", [](ChartView &c) { c.series()[0]->clear(); }, true);
    row(
        "3D", [](ChartView &c) { c.setView3D(true); }, true);
    row(
        "the gradient", [](ChartView &c) { c.setGradientVisible(true); }, true);
    row(
        "the gradient's colours", [](ChartView &c) { c.setGradientColours(clRed, clBlue); }, true);
    row(
        "the background", [](ChartView &c) { c.setBackgroundColour(clWhite); }, true);
    row(
        "the title", [](ChartView &c) { c.setTitle(QStringLiteral("Кут")); }, true);
    row(
        "the title's font", [](ChartView &c) { c.setTitleFont(ArialFont(-20), clRed); }, true);
    row(
        "an axis", [](ChartView &c) { FixLeftAxis(c); }, true);
    row(
        "the end field's maximum", [](ChartView &c) { c.setBottomMaximum(16); }, true);
    row(
        "the marker", [](ChartView &c) { c.setVerticalMarker(4.5, QStringLiteral("C₀")); }, true);
    row(
        "no marker, as before", [](ChartView &c) { c.setVerticalMarker(std::nullopt); }, false);
    row(
        "a series' colour", [](ChartView &c) { c.series()[0]->setSeriesColour(clBlue); }, true);
    // Only the saved points show it.
    row(
        "a series' title", [](ChartView &c) { c.series()[0]->setTitle(QStringLiteral("I")); },
        false);
    row(
        "the size", [](ChartView &c) { c.resize(600, 400); }, true);
    row(
        "a frame of a zoom",
        [](ChartView &c) {
            Drag(c, Qt::LeftButton, c.pixelOf(2, 0.5).toPoint(), c.pixelOf(6, 0.1).toPoint());
            QMetaObject::invokeMethod(c.findChild<QTimer *>(QStringLiteral("zoomAnimation")),
                                      "timeout");
        },
        true);
    row(
        "panned",
        [](ChartView &c) {
            Drag(c, Qt::RightButton, c.pixelOf(5, 0.25).toPoint(), c.pixelOf(2, 0.25).toPoint());
        },
        true);
    row(
        "the zoom's rectangle being dragged",
        [](ChartView &c) {
            const QPoint at = c.pixelOf(2, 0.5).toPoint();
            QMouseEvent press(QEvent::MouseButtonPress, at, c.mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&c, &press);
            QMouseEvent move(QEvent::MouseMove, at + QPoint(50, 50), c.mapToGlobal(at),
                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&c, &move);
        },
        false);
    row(
        "other regional settings",
        [](ChartView &c) {
            QEvent event(QEvent::LocaleChange);
            QCoreApplication::sendEvent(&c, &event);
        },
        true);
}

// Whoever follows the chart (the protocol's preview) hears of every change of what it shows,
// and of nothing else.
void TestChartView::changedWhenWhatItShowsChanges()
{
    QFETCH(ChartChange, change);
    QFETCH(bool, changed);
    auto chart = MakeChart();
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed);
    // Shown, so that a resize is one at once (a hidden widget hears of it when it is shown).
    chart->setAttribute(Qt::WA_DontShowOnScreen);
    chart->show();
    QSignalSpy spy(chart.get(), &ChartView::changed);
    change(*chart);
    QCOMPARE(spy.count() > 0, changed);
}

void TestChartView::bottomMaximumRefusedBelowMinimum_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("failure");
    QTest::newRow("end value 16") << 16.0 << QString();
    QTest::newRow("equal to the minimum") << 0.0 << QString();
    QTest::newRow("below the minimum") << -1.0 << kRefusal;
    QTest::newRow("just below") << -1e-300 << kRefusal;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << kRefusal;
}

void TestChartView::bottomMaximumRefusedBelowMinimum()
{
    QFETCH(double, maximum);
    QFETCH(QString, failure);
    auto chart = MakeChart();
    chart->addSeries(QStringLiteral("Series1"), clRed)->addXY(3, 1, clRed);
    QCOMPARE(FailureMessage([&] { chart->setBottomMaximum(maximum); }), failure);
    if (failure.isEmpty())
        QCOMPARE(chart->bottomAxis().maximum, maximum);
    else
        QCOMPARE(chart->bottomAxis().maximum, 0.0);
    // The automatic maximum still comes from the points.
    QCOMPARE(chart->bottomShownMaximum(), 3.0);
}

void TestChartView::zoomIsAnimatedAndUndone()
{
    auto chart = MakeChart();
    LineSeries *s = AddFlatLine(*chart, QStringLiteral("Series1"), clRed);
    s->addXY(10, 1, clRed);

    // Top left at (2, 0.8), bottom right at (6, 0.2).
    const QPoint from = chart->pixelOf(2, 0.8).toPoint();
    const QPoint to = chart->pixelOf(6, 0.2).toPoint();
    Drag(*chart, Qt::LeftButton, from, to);
    QVERIFY(chart->isZoomed());
    // The axes move there in 8 steps, starting from where they were.
    const QList<double> frames = AnimationFrames(*chart);
    QCOMPARE(frames.size(), 1 + 8);
    QCOMPARE(frames.first(), 10.0);
    for (qsizetype i = 1; i < frames.size(); ++i)
        QVERIFY(frames[i] < frames[i - 1]);
    // Within a pixel of the dragged corners: the mouse lands on whole pixels.
    const double pixel = 10.0 / 700;
    QVERIFY(std::abs(chart->bottomShownMaximum() - 6) < 2 * pixel);
    QVERIFY(std::abs(chart->bottomShownMinimum() - 2) < 2 * pixel);
    QVERIFY(std::abs(chart->leftShownMinimum() - 0.2) < 0.01);
    QVERIFY(std::abs(chart->leftShownMaximum() - 0.8) < 0.01);
    // A zoomed chart keeps its axes while points come in.
    s->addXY(20, 2, clRed);
    QVERIFY(std::abs(chart->bottomShownMaximum() - 6) < 2 * pixel);

    // Dragged from right to left: the axes go back to their settings, automatic maxima taking
    // in the point added meanwhile.
    Drag(*chart, Qt::LeftButton, to, from);
    QVERIFY(!chart->isZoomed());
    QCOMPARE(AnimationFrames(*chart).size(), 1 + 8);
    QCOMPARE(chart->bottomShownMaximum(), 20.0);
    QCOMPARE(chart->leftShownMaximum(), 2.0);
    QCOMPARE(chart->bottomShownMinimum(), 0.0);

    // A click is no drag; undoZoom() undoes at once.
    Drag(*chart, Qt::LeftButton, from, from + QPoint(2, 2));
    QVERIFY(!chart->isZoomed());
    Drag(*chart, Qt::LeftButton, from, to);
    QVERIFY(chart->isZoomed());
    chart->undoZoom();
    QVERIFY(!chart->isZoomed());
    QCOMPARE(chart->bottomShownMaximum(), 20.0);
}

void TestChartView::zoomedAxesTakeTheHandedMaximum()
{
    auto chart = MakeChart();
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed);
    Drag(*chart, Qt::LeftButton, chart->pixelOf(4, 0.5).toPoint(),
         chart->pixelOf(8, 0.1).toPoint());
    QVERIFY(chart->isZoomed());

    // While zoomed the minimum is the zoomed one: a maximum below it is refused.
    QCOMPARE(FailureMessage([&] { chart->setBottomMaximum(2); }), kRefusal);
    QCOMPARE(FailureMessage([&] { chart->setBottomMaximum(16); }), QString());
    QCOMPARE(chart->bottomShownMaximum(), 16.0);
    chart->undoZoom();
    QCOMPARE(chart->bottomShownMaximum(), 10.0);
}

void TestChartView::panningMovesTheView()
{
    auto chart = MakeChart();
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed);
    const double perPixel = BottomPerPixel(*chart);
    const QPoint start = chart->pixelOf(5, 0.25).toPoint();
    Drag(*chart, Qt::RightButton, start, start + QPoint(100, 0));
    QVERIFY(chart->isZoomed());
    // The view follows the pointer: 100 pixels to the right shows values 100 pixels lower.
    QVERIFY(std::abs(chart->bottomShownMinimum() + 100 * perPixel) < 1e-9);
    QVERIFY(std::abs(chart->bottomShownMaximum() - (10 - 100 * perPixel)) < 1e-9);
    QCOMPARE(chart->leftShownMaximum(), 0.5);
    chart->undoZoom();
    QCOMPARE(chart->bottomShownMinimum(), 0.0);
}

void TestChartView::copyIsTheChartOnTheClipboard()
{
    auto chart = MakeChart();
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed);
    chart->setView3D(true);
    chart->setGradientVisible(true);
    chart->resize(600, 400);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    chart->copyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(600, 400));
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), chart->image());
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

void TestChartView::verticalMarker_data()
{
    QTest::addColumn<bool>("view3D");
    QTest::addColumn<double>("at");  // NaN: no marker
    QTest::addColumn<bool>("drawn");
    QTest::newRow("flat, within the axis") << false << 4.5 << true;
    QTest::newRow("3D, within the axis") << true << 4.5 << true;
    QTest::newRow("beyond the axis") << false << 12.5 << false;
    QTest::newRow("none set") << false << std::nan("") << false;
}

// A dashed black line down the plot at the marker's value, labelled beside its top, and nothing
// of it where the value lies off the axis or no marker is set.
void TestChartView::verticalMarker()
{
    QFETCH(bool, view3D);
    QFETCH(double, at);
    QFETCH(bool, drawn);
    auto chart = MakeChart();
    FixLeftAxis(*chart);
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed, 0.05);
    chart->setView3D(view3D);
    if (!std::isnan(at))
        chart->setVerticalMarker(at, QStringLiteral("C₀ = 4,5 мкФ"));

    const QImage image = chart->image();
    // The column of 4,5 (halfway between two grid lines), from below the label to the line.
    const int x = int(std::floor(chart->pixelOf(4.5, 0).x()));
    const int top = int(chart->pixelOf(4.5, 0.8).y());
    const int bottom = int(chart->pixelOf(4.5, 0.15).y());
    int black = 0;
    for (int y = top; y < bottom; ++y)
        black += image.pixelColor(x, y) == clBlack;
    const int rows = bottom - top;
    if (drawn) {
        // Dashed: about half the rows.
        QVERIFY2(black > rows * 2 / 5 && black < rows * 3 / 5, qPrintable(QString::number(black)));
        // The label: dark text on white just right of the line, near the top.
        const QPointF topOfLine = chart->pixelOf(4.5, 1);
        int dark = 0;
        for (int dx = 6; dx < 60; ++dx)
            for (int dy = 6; dy < 18; ++dy)
                dark += qGray(image.pixel(int(topOfLine.x()) + dx, int(topOfLine.y()) + dy)) < 100;
        QVERIFY(dark > 10);
    } else {
        QCOMPARE(black, 0);
    }
}

void TestChartView::rightClickOpensTheMenu_data()
{
    QTest::addColumn<bool>("panned");  // the chart panned before the click
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<bool>("menu");
    QTest::newRow("still") << false << QPoint(0, 0) << true;
    QTest::newRow("within the drag threshold") << false << QPoint(5, -5) << true;
    QTest::newRow("within the threshold, panned before") << true << QPoint(-3, 4) << true;
    QTest::newRow("a drag") << false << QPoint(6, 0) << false;
    QTest::newRow("a drag, panned before") << true << QPoint(0, -40) << false;
}

// A right click opens the menu and leaves the view as it was; a right drag pans and opens
// nothing.
void TestChartView::rightClickOpensTheMenu()
{
    QFETCH(bool, panned);
    QFETCH(QPoint, moved);
    QFETCH(bool, menu);
    auto chart = MakeChart();
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed);
    const QPoint at = chart->pixelOf(5, 0.25).toPoint();
    if (panned)
        Drag(*chart, Qt::RightButton, at, at + QPoint(100, 30));
    const double bottom = chart->bottomShownMinimum();
    const double left = chart->leftShownMinimum();

    Drag(*chart, Qt::RightButton, at, at + moved);
    QMenu *open = OpenMenu(*chart);
    QCOMPARE(open != nullptr, menu);
    if (menu) {
        QStringList texts;
        for (const QAction *action : open->actions())
            texts << action->text();
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Копіювати"), QStringLiteral("Зберегти зображення…"),
                              QStringLiteral("Зберегти точки (CSV)…")}));
        QCOMPARE(chart->isZoomed(), panned);
        QCOMPARE(chart->bottomShownMinimum(), bottom);
        QCOMPARE(chart->leftShownMinimum(), left);
        open->close();
    } else {
        QVERIFY(chart->isZoomed());
        QVERIFY(chart->bottomShownMinimum() != bottom || chart->leftShownMinimum() != left);
    }
}

void TestChartView::copyFromTheMenu()
{
    auto chart = MakeChart();
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const QPoint at = chart->pixelOf(5, 0.25).toPoint();
    Drag(*chart, Qt::RightButton, at, at);
    QVERIFY(OpenMenu(*chart));
    OpenMenu(*chart)->findChild<QAction *>(QStringLiteral("copyAction"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             chart->image());
}

void TestChartView::savedImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << "графік.png" << 0 << QByteArray("png");
    QTest::newRow("SVG") << "графік.svg" << 0 << QByteArray("svg");
    QTest::newRow("PDF, the extension in capitals") << "графік.PDF" << 0 << QByteArray("pdf");
    QTest::newRow("no extension: the filter's format") << "графік" << 2 << QByteArray("pdf");
}

// The saved image is the chart with its legend: the PNG pixel for pixel the chart's own
// image at twice its size, the SVG drawing the same curve where the chart has it, the PDF one
// page of the chart's size.
void TestChartView::savedImage()
{
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(QByteArray, format);
    auto chart = MakeChart();
    FixLeftAxis(*chart);
    AddFlatLine(*chart, QStringLiteral("Series1"), clRed);
    chart->setView3D(true);
    chart->setGradientVisible(true);
    auto *legend = new QLabel(QStringLiteral("Iк"), chart.get());
    legend->move(30, 470);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);

    ChosenPath chosen(path, filter);
    chart->saveImage();
    QCOMPARE(chosen.caption, QStringLiteral("Зберегти зображення"));
    QCOMPARE(chosen.filters, (QStringList{QStringLiteral("Зображення PNG (*.png)"),
                                          QStringLiteral("Рисунок SVG (*.svg)"),
                                          QStringLiteral("Документ PDF (*.pdf)")}));
    QCOMPARE(chosen.suggested, QDir::home().filePath(QStringLiteral("Графік.png")));

    const QByteArray bytes = ReadAll(path);
    if (format == "png") {
        QImage saved;
        QVERIFY(saved.loadFromData(bytes, "PNG"));
        QCOMPARE(saved.size(), QSize(1560, 1000));
        QImage expected = chart->image(2);
        expected.setDevicePixelRatio(1);
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), expected);
    } else if (format == "svg") {
        QSvgRenderer svg(bytes);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(0, 0, 780, 500));
        QImage drawn(780, 500, QImage::Format_RGB32);
        drawn.fill(clWhite);
        QPainter painter(&drawn);
        svg.render(&painter);
        painter.end();
        QCOMPARE(
            PixelAt(drawn, chart->pixelOf(4.5, 0.5, chart->series().first()) + QPointF(0, 0.5)),
            clRed);
        // The legend laid on the chart is drawn too.
        int dark = 0;
        for (int x = 30; x < 30 + legend->width(); ++x)
            for (int y = 470; y < 470 + legend->height(); ++y)
                dark += qGray(drawn.pixel(x, y)) < 100;
        QVERIFY(dark > 5);
    } else {
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        // 780 × 500 pixels of a 96-dpi screen are 585 × 375 points.
        static const QRegularExpression mediaBox(
            QStringLiteral("/MediaBox \\[0 0 585(\\.0*)? 375(\\.0*)?\\]"));
        QVERIFY(mediaBox.match(QString::fromLatin1(bytes)).hasMatch());
    }
}

void TestChartView::savedPoints_data()
{
    using Records = std::vector<std::vector<std::string>>;
    QTest::addColumn<bool>("sameX");
    QTest::addColumn<Records>("records");
    const std::string x = "Ємність конденсатора С (мкФ)";
    const std::string y = "Струми І, Ік, Іс (А)";
    QTest::newRow("series at the same x share it")
        << true
        << Records{{x, "I (А)", y},
                   {"1", "0,30000000000000004", "-5"},
                   {"2", "1e-300", "123456789012345680"}};
    QTest::newRow("series at other x side by side")
        << false
        << Records{{x, "I (А)", x, y},
                   {"1", "0,30000000000000004", "1,5", "-5"},
                   {"2", "1e-300", "", ""}};
}

void TestChartView::savedPoints()
{
    QFETCH(bool, sameX);
    QFETCH(std::vector<std::vector<std::string>>, records);
    SeparatorGuard guard(U',');
    auto chart = MakeChart();
    LineSeries *currents = chart->addSeries(QStringLiteral("Series1"), clRed);
    currents->setTitle(QStringLiteral("I (А)"));
    currents->addXY(2, 1e-300, clRed);
    currents->addXY(1, 0.1 + 0.2, clRed);
    LineSeries *other = chart->addSeries(QStringLiteral("Series2"), clGreen);
    other->addXY(sameX ? 1 : 1.5, -5, clGreen);
    if (sameX)
        other->addXY(2, 123456789012345680.0, clGreen);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("точки.csv"));

    ChosenPath chosen(path);
    chart->savePoints();
    QCOMPARE(chosen.filters, QStringList{QStringLiteral("Таблиця CSV (*.csv)")});
    QCOMPARE(chosen.suggested, QDir::home().filePath(QStringLiteral("Графік.csv")));
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(ReadCsvText(bytes.toStdString()), records);
}

// A save that fails is said in a warning of the chart's window and writes nothing; a cancelled
// dialog does nothing at all.
void TestChartView::failedOrCancelledSave()
{
    QWidget window;
    auto *chart = new ChartView(&window);
    chart->resize(780, 500);
    QTemporaryDir dir;
    {
        const QString path = dir.filePath(QStringLiteral("немає/графік.png"));
        ChosenPath chosen(path);
        ErrorBoxCatcher box;
        chart->saveImage();
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.title(), QStringLiteral("Помилка запису"));
        QCOMPARE(box.text(), QStringLiteral("Не вдалося записати файл «%1»: папки «%2» немає.")
                                 .arg(path, dir.filePath(QStringLiteral("немає"))));
        QCOMPARE(box.owner(), &window);
    }
    {
        ChosenPath cancelled{QString()};
        ErrorBoxCatcher box;
        chart->saveImage();
        chart->savePoints();
        QCOMPARE(box.count(), 0);
    }
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_MAIN(TestChartView)
#include "tst_chart_view.moc"
