// The chart on the screen with its cached images is pixel for pixel the chart painted whole:
// two charts go through the same steps, one keeping its images and one painting every frame
// whole, and every frame of the first (the first after a step, and the ones after it, which
// make and then lay the layer) must equal the frame of the second.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/application_setup.h"
#include "core/number_text.h"
#include "support/separator_guard.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"

namespace {

struct Look {
    QColor background;
    bool view3D;
    bool gradient;
    bool bottomMinorLines = false;
};

// A chart like the currents' page's, in a look, on a page that holds it where the page control
// holds the pages' charts: what the screen shows of the chart depends on where it lies (Qt's
// gradients are not the same painted a few rows lower).
struct ChartOnPage {
    std::unique_ptr<QWidget> page;
    ChartView *chart;
};

ChartOnPage MakeChart(const Look &look, bool cached)
{
    auto page = std::make_unique<QWidget>();
    page->resize(788, 528);
    auto *chart = new ChartView(page.get());
    chart->setGeometry(4, 24, 780, 500);
    chart->setTitle(QStringLiteral("Графік залежності струмів І, Ік, Іс"));
    ChartAxisSettings bottom;
    bottom.title = QStringLiteral("Ємність конденсатора С (мкФ)");
    bottom.minorGridCount = look.bottomMinorLines ? 1 : 0;
    chart->setBottomAxis(bottom);
    ChartAxisSettings left;
    left.title = QStringLiteral("Струми І, Ік, Іс (А)");
    left.minorGridCount = 4;
    chart->setLeftAxis(left);
    chart->addSeries(QStringLiteral("Series1"), clRed);
    chart->addSeries(QStringLiteral("Series2"), clGreen);
    chart->setBackgroundColour(look.background);
    chart->setView3D(look.view3D);
    chart->setGradientVisible(look.gradient);
    chart->setLayerCached(cached);
    // A legend entry laid on the chart, as the pages have: the chart's clip is cut around it.
    auto *legend = new QWidget(chart);
    legend->setGeometry(10, 470, 17, 17);
    legend->setAutoFillBackground(true);
    legend->setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = legend->palette();
    palette.setColor(QPalette::Window, clRed);
    legend->setPalette(palette);
    return {std::move(page), chart};
}

// What a screen of that pixel ratio shows of the page: the chart's paint event, and its
// children.
QImage Screen(const ChartOnPage &on, qreal ratio)
{
    if (ratio == 1)
        return on.page->grab().toImage();
    QImage image(on.page->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(clBlack);
    on.page->render(&image);
    return image;
}

// A drag with the mouse, its events sent straight to the chart.
void Drag(ChartView &chart, Qt::MouseButton button, QPoint from, QPoint to)
{
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, chart.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &event);
    };
    send(QEvent::MouseButtonPress, from, button);
    send(QEvent::MouseMove, to, button);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Moves the zoom's animation on by one frame; false once it has ended.
bool NextFrame(ChartView &chart)
{
    auto *animation = chart.findChild<QTimer *>(QStringLiteral("zoomAnimation"));
    if (!animation->isActive())
        return false;
    QMetaObject::invokeMethod(animation, "timeout");
    return true;
}

}  // namespace

class TestChartLayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsPaintedWhole_data();
    void sameAsPaintedWhole();
    void imagesKeptOnlyWhileShown();
};

void TestChartLayer::initTestCase()
{
    SetUpApplication(*qApp);
}

void TestChartLayer::sameAsPaintedWhole_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<qreal>("ratio");
    const Look flat{clBtnFace, false, false};
    const Look depth{clSilver, true, false};
    const Look gradient{clSilver, false, true};
    const Look depthGradient{clBtnFace, true, true};
    const Look print{clWhite, false, false};
    QTest::newRow("2D") << flat << qreal(1);
    QTest::newRow("3D") << depth << qreal(1);
    QTest::newRow("gradient") << gradient << qreal(1);
    QTest::newRow("3D with the gradient") << depthGradient << qreal(1);
    QTest::newRow("print style") << print << qreal(1);
    QTest::newRow("minor lines on both axes") << Look{clWhite, true, false, true} << qreal(1);
    QTest::newRow("3D with the gradient, pixel ratio 2") << depthGradient << qreal(2);
    QTest::newRow("gradient, pixel ratio 1.5") << gradient << qreal(1.5);
}

void TestChartLayer::sameAsPaintedWhole()
{
    QFETCH(Look, look);
    QFETCH(qreal, ratio);
    // One frame after each step, as in a sweep, where each frame's scale is new and the images
    // keep the part of it that stays; then three, where the whole scale is made into an image
    // and laid.
    for (const int frames : {1, 3}) {
        const ChartOnPage withImages = MakeChart(look, true);
        const ChartOnPage paintedWhole = MakeChart(look, false);
        ChartView *cached = withImages.chart;
        ChartView *whole = paintedWhole.chart;

        const auto compare = [&](const char *step, int repeats) {
            const QImage expected = Screen(paintedWhole, ratio);
            for (int repeat = 0; repeat < repeats; ++repeat) {
                QVERIFY2(Screen(withImages, ratio) == expected,
                         qPrintable(QStringLiteral("%1, frame %2 of %3")
                                        .arg(step)
                                        .arg(repeat + 1)
                                        .arg(repeats)));
            }
            // The frames came from the images, not from painting the chart whole.
            QVERIFY(cached->layerBytes() > 0);
        };
        const auto both = [&](const char *step, const std::function<void(ChartView &)> &change,
                              int repeats) {
            change(*cached);
            change(*whole);
            compare(step, repeats);
        };

        compare("no points", frames);
        // A sweep's points one by one, a frame each as a sweep shows them: the bottom axis's
        // automatic maximum grows at every point, the left one at the first and the last.
        const auto point = [](int i) {
            return [i](ChartView &c) {
                c.series()[0]->addXY(1 + 0.5 * i, 0.2 + 0.02 * i, clRed);
                c.series()[1]->addXY(1 + 0.5 * i, 0.35 - 0.01 * i, i == 4 ? clBlue : clGreen);
            };
        };
        for (int i = 0; i < 8; ++i)
            both("a point", point(i), 1);
        {
            // The left axis's marks read 0,05 0,1 … or 0.05 0.1 …
            SeparatorGuard other(DecimalSeparator() == U',' ? U'.' : U',');
            both(
                "the other decimal separator", [](ChartView &c) { c.update(); }, frames);
        }
        both("the last point", point(8), frames);
        // A point that raises the left axis's maximum from tenths to hundreds: marks every
        // 0.05 become marks every 20, their texts widen, and the plot and the 3D walls move.
        both(
            "the left maximum raised", [](ChartView &c) { c.series()[0]->addXY(5.5, 130, clRed); },
            frames);
        both(
            "the marker",
            [](ChartView &c) { c.setVerticalMarker(3.2, QStringLiteral("C₀ = 3,2 мкФ")); }, frames);

        // Zoomed into a rectangle frame by frame, panned, and back.
        const QPoint from = cached->pixelOf(2, 100).toPoint();
        const QPoint to = cached->pixelOf(4, 20).toPoint();
        both(
            "the zoom's drag", [&](ChartView &c) { Drag(c, Qt::LeftButton, from, to); }, frames);
        int zoomFrames = 0;
        while (NextFrame(*cached) && NextFrame(*whole)) {
            ++zoomFrames;
            compare("a frame of the zoom", frames);
        }
        QCOMPARE(zoomFrames, 8);
        both(
            "panned", [&](ChartView &c) { Drag(c, Qt::RightButton, from, from + QPoint(-30, 20)); },
            frames);
        both(
            "the zoom undone", [](ChartView &c) { c.undoZoom(); }, frames);

        both(
            "resized", [](ChartView &c) { c.resize(611, 389); }, frames);
        // Elsewhere on the page: the gradient's rows come out otherwise there.
        both(
            "moved", [](ChartView &c) { c.move(10, 30); }, frames);
        both(
            "another title", [](ChartView &c) { c.setTitle(QStringLiteral("Графік")); }, frames);
        both(
            "another title colour", [](ChartView &c) { c.setTitleFont(c.titleFont(), clMaroon); },
            frames);
        both(
            "other gradient colours",
            [](ChartView &c) { c.setGradientColours(clWhite, FromBgr(0xFFFF80)); }, frames);
        both(
            "the other depth", [](ChartView &c) { c.setView3D(!c.view3D()); }, frames);
        both(
            "the series cleared",
            [](ChartView &c) {
                for (LineSeries *s : c.series())
                    s->clear();
            },
            frames);
    }
}

// Only a chart that is shown keeps images, two of its size at its pixel ratio (the backdrop
// and the layer); hidden, it lets them go.
void TestChartLayer::imagesKeptOnlyWhileShown()
{
    QWidget page;
    page.resize(780, 500);
    auto *chart = new ChartView(&page);
    chart->resize(780, 500);
    chart->addSeries(QStringLiteral("Series1"), clRed)->addXY(1, 1, clRed);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    chart->repaint();
    chart->repaint();
    const qreal ratio = chart->devicePixelRatioF();
    QCOMPARE(chart->layerBytes(), qsizetype(2 * 780 * 500 * 4 * ratio * ratio));
    page.hide();
    QCOMPARE(chart->layerBytes(), qsizetype(0));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    chart->setLayerCached(false);
    chart->repaint();
    chart->repaint();
    QCOMPARE(chart->layerBytes(), qsizetype(0));
}

QTEST_MAIN(TestChartLayer)
#include "tst_chart_layer.moc"
