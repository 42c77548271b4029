#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/application_setup.h"
#include "support/pdf_text.h"
#include "toolkit/chart_print.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"

namespace {

// A chart of the graph pages' size, its axes fixed at 0..10 and 0..1: the left axis has marks
// every 0.1, the bottom one every 1.
std::unique_ptr<ChartView> MakeChart(double bottomMaximum = 10)
{
    auto chart = std::make_unique<ChartView>();
    chart->resize(780, 500);
    chart->setTitle(QStringLiteral("Графік на екрані"));
    ChartAxisSettings bottom;
    bottom.title = QStringLiteral("Ємність конденсатора С (мкФ)");
    bottom.automaticMaximum = false;
    bottom.maximum = bottomMaximum;
    chart->setBottomAxis(bottom);
    ChartAxisSettings left;
    left.title = QStringLiteral("Струми І, Ік, Іс (А)");
    left.automaticMaximum = false;
    left.maximum = 1;
    chart->setLeftAxis(left);
    return chart;
}

// A horizontal line at height y through the points from x `from` to `to`, every `step`.
LineSeries *AddLine(ChartView &chart, const QString &name, const QColor &colour, double y,
                    double from = 1, double to = 9, double step = 8)
{
    LineSeries *s = chart.addSeries(name, colour);
    for (double x = from; x <= to + step / 2; x += step)
        s->addXY(x, y, colour);
    return s;
}

// The chart drawn for paper onto white, `scale` image pixels to each of the chart's.
QImage PaperImage(const ChartView &chart, qreal scale = 1, const QString &title = {})
{
    QImage image(chart.size() * scale, QImage::Format_RGB32);
    image.fill(clWhite);
    QPainter painter(&image);
    chart.paintPrintReady(painter, QRectF(image.rect()), title);
    return image;
}

// Where a data point lands in that image.
QPointF PaperPixel(const ChartView &chart, double x, double y, qreal scale = 1,
                   const QString &title = {})
{
    const PrintReadyChart paper(chart.model(), chart.shownRanges(), title, QSizeF(chart.size()));
    return paper.pixelOf(x, y) * scale;
}

// Ink on a greyscale copy: darker than the grid's grey, which is 128.
bool Dark(const QImage &grey, int x, int y)
{
    return qGray(grey.pixel(x, y)) < 110;
}

// The lengths of the dark and the light runs along a row from x0 to x1, the runs cut by either
// end left out.
struct Runs {
    QList<int> dark;
    QList<int> light;
};
Runs RunsAlong(const QImage &grey, int y, int x0, int x1)
{
    QList<std::pair<bool, int>> runs;
    for (int x = x0; x < x1; ++x) {
        const bool dark = Dark(grey, x, y);
        if (runs.isEmpty() || runs.last().first != dark)
            runs.append({dark, 0});
        ++runs.last().second;
    }
    Runs result;
    for (qsizetype i = 1; i + 1 < runs.size(); ++i)
        (runs[i].first ? result.dark : result.light).append(runs[i].second);
    return result;
}

// What tells a line's style on paper: solid, or how many lengths of dash it has and how long its
// gaps are. Lengths within 3 pixels count as one (smoothing blurs a dash's ends).
QString LineStyleSeen(const Runs &runs)
{
    if (runs.light.isEmpty())
        return QStringLiteral("solid");
    QList<int> dashes = runs.dark;
    std::sort(dashes.begin(), dashes.end());
    int lengths = 1;
    for (qsizetype i = 1; i < dashes.size(); ++i)
        lengths += dashes[i] - dashes[i - 1] > 3;
    QList<int> gaps = runs.light;
    std::sort(gaps.begin(), gaps.end());
    return QStringLiteral("%1 dash lengths, gaps of %2 px").arg(lengths).arg(gaps[gaps.size() / 2]);
}

// A mark's outline above its centre: the width of the ink in each row from 16 pixels above the
// centre to 4 above it (below that the line runs through), 0 where there is none.
QList<int> MarkOutline(const QImage &grey, QPointF centre)
{
    QList<int> widths;
    const int cx = int(std::floor(centre.x()));
    const int cy = int(std::floor(centre.y()));
    for (int y = cy - 16; y <= cy - 4; ++y) {
        int left = 0;
        int right = -1;
        for (int x = cx - 16; x <= cx + 16; ++x) {
            if (!Dark(grey, x, y))
                continue;
            if (right < left)
                left = x;
            right = x;
        }
        widths.append(right - left + 1);
    }
    return widths;
}

int LargestDifference(const QList<int> &a, const QList<int> &b)
{
    int largest = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

}  // namespace

class TestChartPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void screenLooksStayOffPaper();
    void minorGridFaintAndSolidOnPaper();
    void resonanceLineKept();
    void seriesToldApartInGrey();
    void marksEvenlySpreadWithBothEnds();
    void paperTextsAsVectors_data();
    void paperTextsAsVectors();
};

void TestChartPrint::initTestCase()
{
    SetUpApplication(*qApp);
}

// The 3D view, the gradient, the background and the title's colour are the screen's: the chart
// drawn for paper is the same with or without them, white behind the plot, with a black title.
void TestChartPrint::screenLooksStayOffPaper()
{
    auto plain = MakeChart();
    AddLine(*plain, QStringLiteral("Series1"), clRed, 0.5);
    plain->setBackgroundColour(clWhite);
    plain->setTitleFont(plain->titleFont(), clBlack);

    auto looks = MakeChart();
    AddLine(*looks, QStringLiteral("Series1"), clRed, 0.5);
    looks->setBackgroundColour(clSilver);
    looks->setTitleFont(looks->titleFont(), clBlue);
    looks->setView3D(true);
    looks->setGradientVisible(true);
    looks->setGradientColours(FromBgr(0xFFFF80), clSilver);

    const QImage paper = PaperImage(*looks);
    QCOMPARE(paper, PaperImage(*plain));

    // No pixel of the gradient's light blue, nor of the title's blue.
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x) {
            const QColor c = paper.pixelColor(x, y);
            QVERIFY2(!(c.green() > c.red() + 40 && c.blue() > c.red() + 40) &&
                         !(c.blue() > c.red() + 40 && c.blue() > c.green() + 40),
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(c.name()).arg(x).arg(y)));
        }
    // The middle of every cell of the grid (away from the line at 0.5) is white.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            if (j == 4 || j == 5)
                continue;
            const QPointF p = PaperPixel(*looks, i + 0.5, j * 0.1 + 0.05);
            QCOMPARE(paper.pixelColor(int(p.x()), int(p.y())), clWhite);
        }
}

// A chart with a minor grid (the power factor's has nine lines between two marks) prints it as
// faint solid lines, not the screen's dots, which come out of a printer as grey hatching.
void TestChartPrint::minorGridFaintAndSolidOnPaper()
{
    auto chart = MakeChart();
    ChartAxisSettings left = chart->leftAxis();
    left.minorGridCount = 9;
    chart->setLeftAxis(left);
    const QImage paper = PaperImage(*chart, 2);
    const int x0 = int(PaperPixel(*chart, 0.3, 0, 2).x()),
              x1 = int(PaperPixel(*chart, 0.7, 0, 2).x());
    const int top = int(PaperPixel(*chart, 0.5, 1, 2).y()) + 3;
    const int bottom = int(PaperPixel(*chart, 0.5, 0, 2).y()) - 3;
    int faintRows = 0;
    for (int y = top; y < bottom; ++y) {
        int changes = 0, faint = 0, darker = 0;
        bool wasWhite = true;
        for (int x = x0; x < x1; ++x) {
            const QColor c = paper.pixelColor(x, y);
            const bool white = c == clWhite;
            changes += white != wasWhite && x > x0;
            wasWhite = white;
            faint += !white && qGray(c.rgb()) >= 200;
            darker += qGray(c.rgb()) < 200;
        }
        if (darker > 0)
            continue;  // a major line, dotted grey as on the screen
        QVERIFY2(changes <= 1,
                 qPrintable(QStringLiteral("row %1 is dotted: %2 changes").arg(y).arg(changes)));
        faintRows += faint == x1 - x0;
    }
    QVERIFY2(faintRows >= 2 * 9, qPrintable(QString::number(faintRows)));
}

// The resonance line stays: dashed black down the plot at its value, labelled beside its top.
void TestChartPrint::resonanceLineKept()
{
    auto chart = MakeChart();
    AddLine(*chart, QStringLiteral("Series1"), clRed, 0.05, 0, 10, 0.1);
    chart->setVerticalMarker(4.5, QStringLiteral("C₀ = 4,5 мкФ"));
    const QImage paper = PaperImage(*chart);

    const int x = int(std::floor(PaperPixel(*chart, 4.5, 0).x()));
    const int top = int(PaperPixel(*chart, 4.5, 0.8).y());
    const int bottom = int(PaperPixel(*chart, 4.5, 0.15).y());
    int black = 0;
    for (int y = top; y < bottom; ++y)
        black += paper.pixelColor(x, y) == clBlack;
    const int rows = bottom - top;
    QVERIFY2(black > rows * 2 / 5 && black < rows * 3 / 5, qPrintable(QString::number(black)));
    const QPointF topOfLine = PaperPixel(*chart, 4.5, 1);
    int dark = 0;
    for (int dx = 6; dx < 60; ++dx)
        for (int dy = 6; dy < 18; ++dy)
            dark += qGray(paper.pixel(int(topOfLine.x()) + dx, int(topOfLine.y()) + dy)) < 100;
    QVERIFY(dark > 10);
}

// Three curves of one and the same grey, as a black-and-white printer makes of red, green and
// blue: each pair differs in its line's dashes and in the shape of its marks.
void TestChartPrint::seriesToldApartInGrey()
{
    constexpr qreal kScale = 2;
    const QColor grey(70, 70, 70);
    const double heights[] = {0.25, 0.55, 0.85};  // between the grid's lines
    auto chart = MakeChart();
    for (int k = 0; k < 3; ++k)
        AddLine(*chart, QStringLiteral("Series%1").arg(k + 1), grey, heights[k]);
    const QImage paper = PaperImage(*chart, kScale).convertToFormat(QImage::Format_Grayscale8);

    QStringList styles;
    QList<QList<int>> outlines;
    for (double y : heights) {
        // Two points only: marks at the ends, and nothing but the line between 2 and 8.
        const QPointF from = PaperPixel(*chart, 2, y, kScale);
        const QPointF to = PaperPixel(*chart, 8, y, kScale);
        styles.append(
            LineStyleSeen(RunsAlong(paper, int(std::floor(from.y())), int(from.x()), int(to.x()))));
        outlines.append(MarkOutline(paper, PaperPixel(*chart, 1, y, kScale)));
        QVERIFY2(*std::max_element(outlines.last().begin(), outlines.last().end()) > 0,
                 "no mark at the line's end");
    }
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            const QString pair = QStringLiteral("series %1 and %2: ").arg(a + 1).arg(b + 1);
            QVERIFY2(styles[a] != styles[b], qPrintable(pair + styles[a]));
            QVERIFY2(LargestDifference(outlines[a], outlines[b]) >= 4,
                     qPrintable(pair + QStringLiteral("marks of one shape")));
        }
}

// A sweep's 151 points get marks at a spacing a reader follows, the same all along, and at both
// ends of the curve.
void TestChartPrint::marksEvenlySpreadWithBothEnds()
{
    constexpr qreal kScale = 2;
    auto chart = MakeChart(17);
    AddLine(*chart, QStringLiteral("Series1"), clBlack, 0.5, 1, 16, 0.1);
    QCOMPARE(chart->series().first()->count(), 151);
    const QImage paper = PaperImage(*chart, kScale).convertToFormat(QImage::Format_Grayscale8);

    // Just below the top of the circles, each mark is one short run of ink.
    const QPointF first = PaperPixel(*chart, 1, 0.5, kScale);
    const QPointF last = PaperPixel(*chart, 16, 0.5, kScale);
    const int y = int(std::floor(first.y())) - 9;
    QList<double> centres;
    int runStart = -1;
    for (int x = int(first.x()) - 20; x <= int(last.x()) + 20; ++x) {
        if (Dark(paper, x, y) && runStart < 0)
            runStart = x;
        if (!Dark(paper, x, y) && runStart >= 0) {
            centres.append((runStart + x - 1) / 2.0);
            runStart = -1;
        }
    }
    QVERIFY2(centres.size() >= 2, qPrintable(QString::number(centres.size())));
    QVERIFY2(std::abs(centres.first() - first.x()) <= 2, qPrintable(QString::number(centres[0])));
    QVERIFY2(std::abs(centres.last() - last.x()) <= 2, qPrintable(QString::number(centres.last())));

    // One point lies this far from the next.
    const double pointSpacing = PaperPixel(*chart, 1.1, 0.5, kScale).x() - first.x();
    QList<double> spacings;
    for (qsizetype i = 1; i < centres.size(); ++i)
        spacings.append(centres[i] - centres[i - 1]);
    const auto [fewest, most] = std::minmax_element(spacings.begin(), spacings.end());
    // Between 32 and 64 of the chart's pixels apart, and as even as whole points allow.
    QVERIFY2(*fewest >= 32 * kScale && *most <= 64 * kScale,
             qPrintable(QStringLiteral("%1 to %2").arg(*fewest).arg(*most)));
    QVERIFY2(*most - *fewest <= pointSpacing + 2,
             qPrintable(QStringLiteral("%1 to %2").arg(*fewest).arg(*most)));
}

void TestChartPrint::paperTextsAsVectors_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");  // the title the paper shows
    QTest::newRow("the caller's title") << QStringLiteral("Графік залежності струмів від ємності")
                                        << QStringLiteral("Графік залежності струмів від ємності");
    QTest::newRow("none given: the chart's own") << QString() << QStringLiteral("Графік на екрані");
    const QString wide = QStringLiteral(
        "Графік залежності коефіцієнта потужності електричного кола від зміни величини ємності "
        "конденсатора С при сталій напрузі живлення і незмінних параметрах котушки");
    QTest::newRow("too wide for one line: wrapped, every word kept") << wide << wide;
}

// Into a PDF the chart goes as lines and text, no picture: the title, the resonance line's label
// and every series' title in the legend can be read off it as text.
void TestChartPrint::paperTextsAsVectors()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);
    auto chart = MakeChart();
    AddLine(*chart, QStringLiteral("Series1"), clRed, 0.3)->setTitle(QStringLiteral("I (А)"));
    AddLine(*chart, QStringLiteral("Series2"), clGreen, 0.5)->setTitle(QStringLiteral("Iк (А)"));
    AddLine(*chart, QStringLiteral("Series3"), clBlue, 0.7)->setTitle(QStringLiteral("Iс (А)"));
    chart->setVerticalMarker(4.5, QStringLiteral("C₀ = 12,73 мкФ"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    {
        QPdfWriter pdf(path);
        pdf.setResolution(1200);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&pdf);
        // 17 cm wide, in the chart's proportions.
        const double width = 17 / 2.54 * 1200;
        chart->paintPrintReady(painter, QRectF(0, 0, width, width * 500 / 780), title);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.contains("/Subtype /Image"));

    const QString text = PdfText(path).simplified();
    QVERIFY2(text.contains(shown), qPrintable(text));
    for (const char *expected : {"I (А)", "Iк (А)", "Iс (А)", "C₀ = 12,73 мкФ"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    // The chart on the screen keeps its own title.
    QCOMPARE(chart->title(), QStringLiteral("Графік на екрані"));
}

QTEST_MAIN(TestChartPrint)
#include "tst_chart_print.moc"
