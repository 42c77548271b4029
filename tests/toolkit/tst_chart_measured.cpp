// Measured values on a chart: marks with error bars where the axes put them, in every look, on
// the screen (with its cached images and without), in the copy, the picture file and on paper;
// nothing drawn for a value that is not a number; a chart without them as it was; the automatic
// maxima stretched by the bars; the saved points with their own columns.

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

#include "app/application_setup.h"
#include "core/number_text.h"
#include "support/pdf_text.h"
#include "toolkit/chart_export.h"
#include "toolkit/chart_print.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What the painter makes of a measured series of this colour: bars a darker shade of it.
const QColor kMarkColour = clRed;
const QColor kBarColour = QColor(QColor(clRed).darker(160).rgb());

struct Look {
    bool view3D = false;
    bool gradient = false;
};

// A chart on a page, as the graph pages hold theirs: axes fixed at 0..10 and 0..1, a curve of
// green, and the page shown so the screen's cached images are made.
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
    chart->setTitle(QStringLiteral("Графік"));
    ChartAxisSettings bottom;
    bottom.title = QStringLiteral("Ємність конденсатора С (мкФ)");
    bottom.automaticMaximum = false;
    bottom.maximum = 10;
    chart->setBottomAxis(bottom);
    ChartAxisSettings left;
    left.title = QStringLiteral("Струми І, Ік, Іс (А)");
    left.automaticMaximum = false;
    left.maximum = 1;
    chart->setLeftAxis(left);
    LineSeries *curve = chart->addSeries(QStringLiteral("Series1"), clGreen);
    for (int x = 0; x <= 10; ++x)
        curve->addXY(x, 0.2, clGreen);
    chart->setView3D(look.view3D);
    chart->setGradientVisible(look.gradient);
    chart->setLayerCached(cached);
    return {std::move(page), chart};
}

// One measured series set against the chart's first curve but drawn in red, so that its marks
// stand out from the curve.
ChartMeasuredSeries Measured(const QList<ChartMeasuredPoint> &points)
{
    return {0, kMarkColour, QStringLiteral("I виміряний (А)"), points};
}

QColor PixelAt(const QImage &image, QPointF p, QPoint offset = {})
{
    return image.pixelColor(int(std::floor(p.x())) + offset.x(),
                            int(std::floor(p.y())) + offset.y());
}

// The chart's pixels on its page's screen.
QImage Screen(const ChartOnPage &on)
{
    return on.page->grab(on.chart->geometry()).toImage();
}

// Whether any pixel of the image within `rect` has exactly that colour.
bool Has(const QImage &image, const QRect &rect, const QColor &colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

}  // namespace

class TestChartMeasured : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void marksAndBarsWhereTheAxesPutThem_data();
    void marksAndBarsWhereTheAxesPutThem();
    void notANumberDrawsNothing_data();
    void notANumberDrawsNothing();
    void barsCutAtThePlot();
    void markerLabelClearOfThePoints();
    void markerLabelClearOfTheBars_data();
    void markerLabelClearOfTheBars();
    void pointsBeyondTheAxes();
    void automaticMaximaTakeTheBars();
    void changesAreShown();
    void pictureFileAndPaper();
    void savedPointsHaveTheirColumns();
};

void TestChartMeasured::marksAndBarsWhereTheAxesPutThem_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<bool>("cached");
    QTest::newRow("2D") << Look{} << true;
    QTest::newRow("2D, painted whole") << Look{} << false;
    QTest::newRow("3D") << Look{true, false} << true;
    QTest::newRow("gradient") << Look{false, true} << true;
    QTest::newRow("3D with the gradient") << Look{true, true} << true;
    QTest::newRow("3D with the gradient, painted whole") << Look{true, true} << false;
}

void TestChartMeasured::marksAndBarsWhereTheAxesPutThem()
{
    QFETCH(Look, look);
    QFETCH(bool, cached);
    const ChartOnPage on = MakeChart(look, cached);
    ChartView &chart = *on.chart;
    // A second curve, and values against it in blue: in 3D they stand at the front edge of its
    // ribbon, where its line is.
    LineSeries *second = chart.addSeries(QStringLiteral("Series2"), clNavy);
    second->addXY(0, 0.9, clNavy);
    second->addXY(10, 0.9, clNavy);
    chart.setMeasuredPoints({Measured({{4, 0.5, 0.5, 0.1}, {7, 0.7, std::nullopt, 0.05}}),
                             {1, clBlue, QStringLiteral("Iк"), {{2, 0.3, std::nullopt, 0.05}}}});
    on.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(on.page.get()));

    // Three frames: the first painted whole, the later ones from the cached images.
    for (int frame = 0; frame < 3; ++frame) {
        const QImage screen = Screen(on);
        const QImage copy = chart.image();
        for (const QImage *image : {&screen, &copy}) {
            // The marks in their colour on their points, in the front plane in 3D.
            QCOMPARE(PixelAt(*image, chart.pixelOf(4, 0.5)), kMarkColour);
            QCOMPARE(PixelAt(*image, chart.pixelOf(7, 0.7)), kMarkColour);
            QCOMPARE(PixelAt(*image, chart.pixelOf(2, 0.3, second)), QColor(clBlue));
            QCOMPARE(PixelAt(*image, chart.pixelOf(2, 0.35, second), {2, 0}),
                     QColor(QColor(clBlue).darker(160).rgb()));
            // The bars' caps across their ends: the vertical bars' at y ± dy, the horizontal
            // bar's at x ± dx, two pixels off the bar's line.
            QCOMPARE(PixelAt(*image, chart.pixelOf(4, 0.6), {2, 0}), kBarColour);
            QCOMPARE(PixelAt(*image, chart.pixelOf(4, 0.4), {-2, 0}), kBarColour);
            QCOMPARE(PixelAt(*image, chart.pixelOf(4.5, 0.5), {0, 2}), kBarColour);
            QCOMPARE(PixelAt(*image, chart.pixelOf(3.5, 0.5), {0, -2}), kBarColour);
            QCOMPARE(PixelAt(*image, chart.pixelOf(7, 0.75), {2, 0}), kBarColour);
            // The bar itself between the mark and the cap.
            QCOMPARE(PixelAt(*image, chart.pixelOf(4, 0.58)), kBarColour);
            // No horizontal bar where none was given, and no line joins the marks.
            QVERIFY(PixelAt(*image, chart.pixelOf(7.3, 0.7)) != kBarColour);
            QVERIFY(PixelAt(*image, chart.pixelOf(5.5, 0.6)) != kMarkColour);
        }
    }
    // The screen is what painting the chart whole gives.
    chart.setLayerCached(!cached);
    const QImage other = Screen(on);
    chart.setLayerCached(cached);
    QCOMPARE(Screen(on), other);
}

void TestChartMeasured::notANumberDrawsNothing_data()
{
    QTest::addColumn<Look>("look");
    QTest::newRow("2D") << Look{};
    QTest::newRow("3D with the gradient") << Look{true, true};
}

// A value or a bar that is not a number is not drawn and stretches nothing; an empty measured
// series, or none, leaves the chart as it is without them.
void TestChartMeasured::notANumberDrawsNothing()
{
    QFETCH(Look, look);
    const ChartOnPage on = MakeChart(look, true);
    ChartView &chart = *on.chart;
    // The axes automatic, so that a value that stretched them would show.
    ChartAxisSettings bottom = chart.bottomAxis();
    bottom.automaticMaximum = true;
    chart.setBottomAxis(bottom);
    ChartAxisSettings left = chart.leftAxis();
    left.automaticMaximum = true;
    chart.setLeftAxis(left);
    on.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(on.page.get()));
    const QImage before = chart.image();
    const QImage screenBefore = Screen(on);

    const QList<QList<ChartMeasuredSeries>> nothingShown{
        {},
        {Measured({})},
        {Measured({{kNaN, 0.5, 0.1, 0.1},
                   {4, kNaN, 0.1, 0.1},
                   {kInf, 0.5, std::nullopt, std::nullopt},
                   {4, 30, kNaN, std::nullopt},
                   {4, 30, std::nullopt, -kInf}})},
    };
    for (const QList<ChartMeasuredSeries> &measured : nothingShown) {
        chart.setMeasuredPoints(measured);
        QCOMPARE(chart.leftShownMaximum(), 0.2);
        QCOMPARE(chart.bottomShownMaximum(), 10.0);
        QCOMPARE(chart.image(), before);
        QCOMPARE(Screen(on), screenBefore);
    }
}

// A bar beyond the plot is cut at its edge, with no cap there; a mark whose point lies beyond
// the plot is not drawn, while the part of its bar within the plot is.
void TestChartMeasured::barsCutAtThePlot()
{
    const ChartOnPage on = MakeChart({}, false);
    ChartView &chart = *on.chart;
    chart.setMeasuredPoints({Measured({{2, 0.95, std::nullopt, 0.2},
                                       {6, 1.1, std::nullopt, 0.3},
                                       {4, 0.98, std::nullopt, 0.05}})});
    const QImage image = chart.image();
    const QRectF plot(chart.pixelOf(0, 1), chart.pixelOf(10, 0));
    // Nothing of any beyond the top of the plot: the third's bar ends just above it, within the
    // chart, and has no cap there.
    for (double x : {2.0, 4.0, 6.0}) {
        const QPointF top = chart.pixelOf(x, 1);
        QVERIFY(!Has(image, QRect(int(top.x()) - 6, 0, 13, int(plot.top()) - 1), kBarColour));
        QVERIFY(!Has(image, QRect(int(top.x()) - 6, 0, 13, int(plot.top()) - 1), kMarkColour));
    }
    QCOMPARE(PixelAt(image, chart.pixelOf(2, 0.95)), kMarkColour);
    QCOMPARE(PixelAt(image, chart.pixelOf(2, 0.75), {2, 0}), kBarColour);
    // The second point's bar reaches into the plot down to 0.8, capped there; no mark.
    QCOMPARE(PixelAt(image, chart.pixelOf(6, 0.9)), kBarColour);
    QCOMPARE(PixelAt(image, chart.pixelOf(6, 0.8), {2, 0}), kBarColour);
    // Where a bar is cut, no cap: a cap at the plot's edge would say the bar ends there.
    for (double x : {2.0, 4.0, 6.0}) {
        const QPointF edge = chart.pixelOf(x, 1);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx : {-3, -2, 2, 3})
                QVERIFY2(
                    PixelAt(image, edge, {dx, dy}) != kBarColour,
                    qPrintable(QString("x %1, %2 px across, %3 px down").arg(x).arg(dx).arg(dy)));
    }
}

// The resonance line's label stands beside the line near the top, and lower down it where a
// measured point would be under it.
void TestChartMeasured::markerLabelClearOfThePoints()
{
    const ChartOnPage on = MakeChart({}, false);
    ChartView &chart = *on.chart;
    chart.setVerticalMarker(4.5, QStringLiteral("C₀ = 4,5 мкФ"));
    // The label's white box, the one white in the plot.
    const auto labelBox = [&chart] {
        const QImage image = chart.image();
        const QRectF plot(chart.pixelOf(0, 1), chart.pixelOf(10, 0));
        QRect box;
        for (int y = int(plot.top()) + 1; y < int(plot.bottom()); ++y)
            for (int x = int(plot.left()) + 1; x < int(plot.right()); ++x)
                if (image.pixelColor(x, y) == clWhite)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect alone = labelBox();
    QVERIFY(!alone.isEmpty());
    QVERIFY(alone.left() > chart.pixelOf(4.5, 0).x());
    // A point where the label stood, and one where it would stand on the line's other side.
    const QPointF under = alone.center();
    const double y = 1 - (under.y() - chart.pixelOf(0, 1).y()) /
                             (chart.pixelOf(0, 0).y() - chart.pixelOf(0, 1).y());
    const double x = 4.5 + (under.x() - chart.pixelOf(4.5, 0).x()) /
                               (chart.pixelOf(5.5, 0).x() - chart.pixelOf(4.5, 0).x());
    chart.setMeasuredPoints(
        {Measured({{x, y, std::nullopt, std::nullopt}, {9 - x, y, std::nullopt, std::nullopt}})});
    const QRect moved = labelBox();
    QCOMPARE(moved.size(), alone.size());
    for (const QPointF &point : {chart.pixelOf(x, y), chart.pixelOf(9 - x, y)})
        QVERIFY2(!QRectF(moved).intersects(QRectF(point - QPointF(5, 5), QSizeF(10, 10))),
                 qPrintable(QStringLiteral("label at %1, %2").arg(moved.x()).arg(moved.y())));
    QVERIFY(moved.top() > alone.top());
}

// The label's white box, the one white in the plot.
QRect MarkerLabelBox(const ChartView &chart)
{
    const QImage image = chart.image();
    const QRectF plot(chart.pixelOf(0, 1), chart.pixelOf(10, 0));
    QRect box;
    for (int y = int(plot.top()) + 1; y < int(plot.bottom()); ++y)
        for (int x = int(plot.left()) + 1; x < int(plot.right()); ++x)
            if (image.pixelColor(x, y) == clWhite)
                box |= QRect(x, y, 1, 1);
    return box;
}

void TestChartMeasured::markerLabelClearOfTheBars_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("a bar up through the label's place") << true;
    QTest::newRow("a bar across it") << false;
}

// A point whose mark lies far from the label's first place but whose error bar (or its cap)
// runs under it: the label moves off the bar, and no pixel of the bar is under its box.
void TestChartMeasured::markerLabelClearOfTheBars()
{
    QFETCH(bool, vertical);
    const ChartOnPage on = MakeChart({}, false);
    ChartView &chart = *on.chart;
    chart.setVerticalMarker(4.5, QStringLiteral("C₀ = 4,5 мкФ"));
    const QRect alone = MarkerLabelBox(chart);
    QVERIFY(!alone.isEmpty());
    // The values at the label's middle.
    const QPointF zero = chart.pixelOf(0, 0), one = chart.pixelOf(1, 1);
    const double xMiddle = (alone.center().x() - zero.x()) / (one.x() - zero.x());
    const double yMiddle = (alone.center().y() - zero.y()) / (one.y() - zero.y());
    // Vertical: the mark low under the label, its bar reaching to the label's middle and its cap
    // there. Across: the mark far left of the line, its bar reaching through the label.
    const ChartMeasuredPoint point =
        vertical ? ChartMeasuredPoint{xMiddle, 0.3, std::nullopt, yMiddle - 0.3}
                 : ChartMeasuredPoint{1.5, yMiddle, xMiddle + 1 - 1.5, std::nullopt};
    chart.setMeasuredPoints({Measured({point})});
    const QRect moved = MarkerLabelBox(chart);
    // Whole (on the line's other side it may cover one pixel column more or less).
    QCOMPARE(moved.height(), alone.height());
    QVERIFY(std::abs(moved.width() - alone.width()) <= 1);
    const QPointF from = vertical ? chart.pixelOf(point.x, point.y - *point.dy)
                                  : chart.pixelOf(point.x - *point.dx, point.y);
    const QPointF to = vertical ? chart.pixelOf(point.x, point.y + *point.dy)
                                : chart.pixelOf(point.x + *point.dx, point.y);
    // The bar with its caps, 3 px either side of its ends.
    const QRectF bar = QRectF(from, to).normalized().adjusted(-4, -4, 4, 4);
    QVERIFY2(!QRectF(moved).intersects(bar),
             qPrintable(QStringLiteral("label at %1, %2").arg(moved.x()).arg(moved.y())));
    QVERIFY(!Has(chart.image(), moved, kBarColour));
}

// A point the axes do not reach is drawn as an arrow at the plot's edge pointing its way, in
// its mark's colour, with its value and its name beside it, on the screen and on paper; the
// screen reader says it; nothing of it lies outside the plot.
void TestChartMeasured::pointsBeyondTheAxes()
{
    const ChartOnPage on = MakeChart({}, false);
    ChartView &chart = *on.chart;
    const QString name = QStringLiteral("дослід № 7");
    chart.setMeasuredPoints({Measured({{3, 1.18, std::nullopt, 0.05, name},
                                       {7, -0.3, std::nullopt, std::nullopt},
                                       {12, 0.5, std::nullopt, std::nullopt}})});
    const QImage image = chart.image();
    const QRectF plot(chart.pixelOf(0, 1), chart.pixelOf(10, 0));
    // The arrows, just inside the top, the bottom and the right edge.
    QCOMPARE(PixelAt(image, chart.pixelOf(3, 1), {0, 5}), kMarkColour);
    QCOMPARE(PixelAt(image, chart.pixelOf(7, 0), {0, -5}), kMarkColour);
    QCOMPARE(PixelAt(image, chart.pixelOf(10, 0.5), {-5, 0}), kMarkColour);
    const QPointF top = chart.pixelOf(3, 1);
    QVERIFY(!Has(image, QRect(int(top.x()) - 8, 0, 17, int(plot.top()) - 1), kMarkColour));
    // The value's white box right of the arrow at the top.
    QVERIFY(Has(image, QRect(int(top.x()) + 6, int(plot.top()) + 1, 30, 12), clWhite));

    const char32_t separator = DecimalSeparator();
    const QString value =
        QStringLiteral("1") + QString::fromUcs4(&separator, 1) + QStringLiteral("18 (дослід № 7)");
    QVERIFY2(chart.accessibleDescription().contains(
                 QStringLiteral("Поза межами графіка: I виміряний ") + value.left(4)),
             qPrintable(chart.accessibleDescription()));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    {
        QPdfWriter pdf(path);
        pdf.setResolution(1200);
        QPainter painter(&pdf);
        chart.paintPrintReady(painter, QRectF(0, 0, 8000, 8000 * 500 / 780));
    }
    const QString text = PdfText(path).simplified();
    QVERIFY2(text.contains(value), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("12")), qPrintable(text));
}

// A measured point above the curves stretches an automatic maximum to the far end of its bar,
// so that the point and its bar are seen; fixed maxima stay.
void TestChartMeasured::automaticMaximaTakeTheBars()
{
    ChartModel model;
    model.settings.bottomAxis.automaticMaximum = true;
    model.settings.leftAxis.automaticMaximum = true;
    ChartSeries curve;
    for (int x = 0; x <= 10; ++x)
        curve.add({double(x), 0.5, clGreen});
    model.series = {curve};
    QCOMPARE(model.ownRanges().left.maximum, 0.5);
    model.measured = {Measured({{3, 0.6, std::nullopt, 0.05}, {12, 0.4, 0.5, -0.1}})};
    QCOMPARE(model.ownRanges().left.maximum, 0.65);
    QCOMPARE(model.ownRanges().bottom.maximum, 12.5);
    model.settings.leftAxis.automaticMaximum = false;
    model.settings.leftAxis.maximum = 1;
    QCOMPARE(model.ownRanges().left.maximum, 1.0);
}

// Setting other points repaints and tells the protocol's preview; setting the same ones does
// neither.
void TestChartMeasured::changesAreShown()
{
    const ChartOnPage on = MakeChart({}, true);
    ChartView &chart = *on.chart;
    QSignalSpy changed(&chart, &ChartView::changed);
    const QList<ChartMeasuredSeries> measured{Measured({{4, 0.5, std::nullopt, 0.1}})};
    chart.setMeasuredPoints(measured);
    QCOMPARE(changed.count(), 1);
    QVERIFY(chart.measuredPoints() == measured);
    chart.setMeasuredPoints(measured);
    QCOMPARE(changed.count(), 1);
    chart.setMeasuredPoints({});
    QCOMPARE(changed.count(), 2);
    QVERIFY(chart.measuredPoints().isEmpty());
}

// The saved PNG (twice the pixels each way) and the chart drawn for paper show the marks and
// bars where their axes put them; on paper the legend below the plot keys the measured series.
void TestChartMeasured::pictureFileAndPaper()
{
    const ChartOnPage on = MakeChart({true, true}, true);
    ChartView &chart = *on.chart;
    chart.setMeasuredPoints({Measured({{4, 0.5, std::nullopt, 0.1}})});

    QImage png;
    QVERIFY(png.loadFromData(ChartImageFile(chart, ChartImageFormat::Png), "PNG"));
    QCOMPARE(PixelAt(png, chart.pixelOf(4, 0.5) * 2), kMarkColour);
    // The 1-pixel bar is 2 pixels wide there.
    QCOMPARE(PixelAt(png, chart.pixelOf(4, 0.58) * 2), kBarColour);

    QImage paper(chart.size(), QImage::Format_RGB32);
    paper.fill(clWhite);
    QPainter painter(&paper);
    chart.paintPrintReady(painter, QRectF(paper.rect()));
    painter.end();
    const PrintReadyChart laidOut(chart.model(), chart.shownRanges(), {}, QSizeF(chart.size()));
    QCOMPARE(PixelAt(paper, laidOut.pixelOf(4, 0.5)), kMarkColour);
    QCOMPARE(PixelAt(paper, laidOut.pixelOf(4, 0.6), {2, 0}), kBarColour);
    // The legend's sample, in the lowest rows.
    QVERIFY(Has(paper, QRect(0, paper.height() - 30, paper.width(), 30), kMarkColour));
}

void TestChartMeasured::savedPointsHaveTheirColumns()
{
    const ChartOnPage on = MakeChart({}, true);
    ChartView &chart = *on.chart;
    // The curve has 11 points; the measured series 2, the second without its horizontal bar.
    chart.setMeasuredPoints(
        {Measured({{4, 0.5, 0.25, 0.1}, {7, 0.7, std::nullopt, -0.05}}),
         {0, {}, QStringLiteral("Iк виміряний (А)"), {{5, 0.3, std::nullopt, std::nullopt}}}});
    const CsvTable table = chart.pointsTable();
    const std::string x = "Ємність конденсатора С (мкФ)";
    const std::vector<std::string> headings{
        x,        "Струми І, Ік, Іс (А)", x, "I виміряний (А)",
        "± " + x, "± I виміряний (А)",    x, "Iк виміряний (А)"};
    QCOMPARE(table.headings, headings);
    QCOMPARE(table.rows.size(), std::size_t(11));
    const auto number = [](double v) { return CsvCell(v); };
    const CsvCell empty = std::string();
    const std::vector<CsvCell> first{number(0),    number(0.2), number(4), number(0.5),
                                     number(0.25), number(0.1), number(5), number(0.3)};
    const std::vector<CsvCell> second{number(1), number(0.2),  number(7), number(0.7),
                                      empty,     number(0.05), empty,     empty};
    const std::vector<CsvCell> third{number(2), number(0.2), empty, empty,
                                     empty,     empty,       empty, empty};
    QVERIFY(table.rows[0] == first);
    QVERIFY(table.rows[1] == second);
    QVERIFY(table.rows[2] == third);

    // Without measured values the table is the curves' alone.
    chart.setMeasuredPoints({});
    QCOMPARE(chart.pointsTable().headings, (std::vector<std::string>{x, "Струми І, Ік, Іс (А)"}));
}

QTEST_MAIN(TestChartMeasured)
#include "tst_chart_measured.moc"
