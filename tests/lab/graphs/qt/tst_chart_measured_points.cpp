// The measured values onto the three charts of the real window: each quantity on its chart,
// against its curve and in that curve's colour, with its values and bars as given; graph 1's
// automatic axes take them in; no values, no measured series left. How a chart draws them is the
// chart's own test's (tests/toolkit/tst_chart_measured.cpp).

#include <QtTest>

#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "lab/graphs/qt/chart_measured_points.h"
#include "support/window_fixture.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"

class TestChartMeasuredPoints : public QObject {
    Q_OBJECT

    WindowFixture window;

private slots:
    void init() { QVERIFY(window.open()); }
    void cleanup() { window.close(); }
    void eachQuantityOnItsChart();
    void beyondTheAxisNamedByItsExperiment();
};

void TestChartMeasuredPoints::eachQuantityOnItsChart()
{
    const QList<ChartView *> charts{window.find<ChartView>("Chart1"),
                                    window.find<ChartView>("Chart2"),
                                    window.find<ChartView>("Chart3")};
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
    // Each point as given, the one that is not a number kept (the chart leaves it undrawn).
    QCOMPARE(currents[0].points.size(), 2);
    QVERIFY(std::isnan(currents[0].points[1].y));
    QVERIFY((currents[1].points == QList<ChartMeasuredPoint>{{10, 1.2, 0.2, 0.03}}));
    QVERIFY((currents[2].points == QList<ChartMeasuredPoint>{{10, 0.7, std::nullopt, 0.03}}));
    QCOMPARE(currents[1].title, QStringLiteral("Iк виміряний (А)"));
    QVERIFY(charts[1]->measuredPoints().isEmpty());
    const QList<ChartMeasuredSeries> &angles = charts[2]->measuredPoints();
    QCOMPARE(angles.size(), 1);
    QCOMPARE(angles[0].curve, qsizetype(0));
    QCOMPARE(charts[2]->model().measuredColour(angles[0]), charts[2]->series()[0]->seriesColour());
    QVERIFY((angles[0].points == QList<ChartMeasuredPoint>{{12, -30, 0.2, 4}}));

    // Graph 1's axes are automatic: they stretch to the highest bar, so every point is seen.
    QCOMPARE(charts[0]->leftShownMaximum(), 1.23);
    QCOMPARE(charts[0]->bottomShownMaximum(), 10.2);

    // Nothing measured: no chart keeps a measured series.
    ShowMeasuredPoints(charts, {});
    for (const ChartView *chart : charts)
        QVERIFY(chart->measuredPoints().isEmpty());
}

// A measured cos φ above graph 2's axis, which ends at 1: the chart is given the experiment's
// number to say beside the arrow at its edge, and its description says the point lies beyond.
void TestChartMeasuredPoints::beyondTheAxisNamedByItsExperiment()
{
    const QList<ChartView *> charts{window.find<ChartView>("Chart1"),
                                    window.find<ChartView>("Chart2"),
                                    window.find<ChartView>("Chart3")};
    MeasuredChartPoints points;
    points.cosPhi = {{20, 1.18, 0.2, 0.05, 7}, {22, 0.9, 0.2, 0.05, 8}};
    ShowMeasuredPoints(charts, points);
    const QList<ChartMeasuredSeries> &cosPhi = charts[1]->measuredPoints();
    QCOMPARE(cosPhi.size(), 1);
    QCOMPARE(cosPhi[0].points[0].name, QStringLiteral("дослід № 7"));
    QCOMPARE(cosPhi[0].points[1].name, QStringLiteral("дослід № 8"));
    QCOMPARE(charts[1]->leftShownMaximum(), 1.0);
    const QString description = charts[1]->accessibleDescription();
    const char32_t separator = DecimalSeparator();
    const QString expected = QStringLiteral("Поза межами графіка: cos φ виміряний 1") +
                             QString::fromUcs4(&separator, 1) + QStringLiteral("18 (дослід № 7).");
    QVERIFY2(description.contains(expected), qPrintable(description));
}

QTEST_MAIN(TestChartMeasuredPoints)
#include "tst_chart_measured_points.moc"
