// The measured values onto the three charts of the real window: each quantity on its
// chart, in the colour and mark of its curve, where the axes put it; no values, the charts as
// they were.

#include <QtTest>

#include <cmath>

#include "lab/graphs/qt/chart_measured_points.h"
#include "support/window_fixture.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"

namespace {

QColor PixelAt(const QImage &image, QPointF p)
{
    return image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
}

}  // namespace

class TestChartMeasuredPoints : public QObject {
    Q_OBJECT

    WindowFixture window;

private slots:
    void init() { QVERIFY(window.open()); }
    void cleanup() { window.close(); }
    void eachQuantityOnItsChart();
};

void TestChartMeasuredPoints::eachQuantityOnItsChart()
{
    const QList<ChartView *> charts{window.find<ChartView>("Chart1"),
                                    window.find<ChartView>("Chart2"),
                                    window.find<ChartView>("Chart3")};
    QList<QImage> before;
    for (const ChartView *chart : charts)
        before << chart->image();

    MeasuredChartPoints points;
    points.I = {{10, 0.5, 0.2, 0.02}, {14, std::nan(""), 0.2, 0.02}};
    points.Ik = {{10, 1.2, 0.2, 0.03}};
    points.Ic = {{10, 0.7, std::nullopt, 0.03}};
    points.phi = {{12, -30, 0.2, 4}};
    ShowMeasuredPoints(charts, points);

    // Graph 1 has the three currents against the curves I, Iк, Iс; graph 2 nothing, as no power
    // was measured; graph 3 φ.
    const QList<ChartMeasuredSeries> &currents = charts[0]->measuredPoints();
    QCOMPARE(currents.size(), 3);
    const QColor colours[] = {clRed, clGreen, clBlue};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(currents[k].curve, qsizetype(k));
        QCOMPARE(charts[0]->model().measuredColour(currents[k]), colours[k]);
        QCOMPARE(charts[0]->series()[k]->seriesColour(), colours[k]);
    }
    QCOMPARE(currents[0].points.size(), 2);
    QCOMPARE(currents[1].title, QStringLiteral("Iк виміряний (А)"));
    QVERIFY(charts[1]->measuredPoints().isEmpty());
    QCOMPARE(charts[1]->image(), before[1]);
    QCOMPARE(charts[2]->measuredPoints().size(), 1);

    // The marks where each chart's axes put them (graph 1's automatic axes stretched to them).
    const QImage currentsImage = charts[0]->image();
    QCOMPARE(PixelAt(currentsImage, charts[0]->pixelOf(10, 0.5)), QColor(clRed));
    QCOMPARE(PixelAt(currentsImage, charts[0]->pixelOf(10, 1.2)), QColor(clGreen));
    QCOMPARE(PixelAt(currentsImage, charts[0]->pixelOf(10, 0.7)), QColor(clBlue));
    QCOMPARE(charts[0]->leftShownMaximum(), 1.23);
    QCOMPARE(charts[0]->bottomShownMaximum(), 10.2);
    QCOMPARE(PixelAt(charts[2]->image(), charts[2]->pixelOf(12, -30)), QColor(clFuchsia));

    // Nothing measured: every chart as it was.
    ShowMeasuredPoints(charts, {});
    for (int i = 0; i < 3; ++i) {
        QVERIFY(charts[i]->measuredPoints().isEmpty());
        QCOMPARE(charts[i]->image(), before[i]);
    }
}

QTEST_MAIN(TestChartMeasuredPoints)
#include "tst_chart_measured_points.moc"
