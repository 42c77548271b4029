/*
 * Checks the arithmetic behind a chart's axes with plain numbers, no widget or event loop: how far
 * apart marks stand, where they fall and how they are written, how values become pixels, how a
 * segment is cut to the plot and where a new point is inserted. Most tests come as a pair: the
 * _data slot fills a table of named rows, and the slot of the same name runs once per row,
 * fetching the columns by name. No test leaves state for another, so they can run alone or in any
 * order.
 */
#include <QTest>

#include <cmath>
#include <limits>

#include "toolkit/chart_scale.h"

namespace {

// Used only as an input. The results expected for it are definite: a step of 0, an empty list, no
// visible piece, or an index at the end.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Qt Test finds the tests as private slots through the meta-object. A test renamed without its
// _data slot loses its rows, and its QFETCH then has nothing to fetch.
class TestChartScale : public QObject {
    Q_OBJECT

private slots:
    void niceSteps_data();
    void niceSteps();
    void majorStepOfAxes_data();
    void majorStepOfAxes();
    void majorMarks_data();
    void majorMarks();
    void minorMarksBetweenMajors();
    void markTexts_data();
    void markTexts();
    void mapping();
    void clipping_data();
    void clipping();
    void insertionAfterEqualX();
};

// Steps are 1, 2 or 5 times a power of ten. `step` is the smallest one not below `least`, and
// `next` is the one after it: 1.097 gives 2, then 5.
void TestChartScale::niceSteps_data()
{
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("next");
    QTest::newRow("exactly 1") << 1.0 << 1.0 << 2.0;
    // A value already on a step is its own answer; a rounding error in the decade must not push it
    // on to 0.5.
    QTest::newRow("exactly 0.2") << 0.2 << 0.2 << 0.5;
    QTest::newRow("0.3 up to 0.5") << 0.3 << 0.5 << 1.0;
    QTest::newRow("1.097 up to 2") << 1.097 << 2.0 << 5.0;
    // Just past 5 the decade has no step left, so the answer is the 1 of the next decade.
    QTest::newRow("5.0001 up to 10") << 5.0001 << 10.0 << 20.0;
    QTest::newRow("7 up to 10") << 7.0 << 10.0 << 20.0;
    QTest::newRow("0.0012 up to 0.002") << 0.0012 << 0.002 << 0.005;
    QTest::newRow("13.5 up to 20") << 13.5 << 20.0 << 50.0;
    // Zero, negative and NaN inputs have no step. 0 stands for that, and the step after 0 is 0
    // again.
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
    QTest::newRow("negative") << -1.0 << 0.0 << 0.0;
    QTest::newRow("not a number") << kNaN << 0.0 << 0.0;
}

void TestChartScale::niceSteps()
{
    QFETCH(double, least);
    QFETCH(double, step);
    QFETCH(double, next);
    // The decade comes from pow(10, k), which need not be the nearest double to 10^k; a step
    // within a billionth of the expected one is that step.
    const double got = NiceStepAtLeast(least);
    // The bound is `<=` because an expected step of 0 makes the tolerance 0 too, and an exact 0
    // must still pass.
    QVERIFY2(std::abs(got - step) <= 1e-9 * step, qPrintable(QString::number(got, 'g', 17)));
    // Fed with the computed step, not the expected one, so a step slightly off 0.2 must still lead
    // to 0.5 and not to 0.2 again.
    const double gotNext = NextNiceStep(got);
    QVERIFY2(std::abs(gotNext - next) <= 1e-9 * next,
             qPrintable(QString::number(gotNext, 'g', 17)));
}

// The least step is range × spacing / pixels, rounded up to a nice step, so marks are never closer
// than `spacing` pixels. In the first row a step of 1 would put them 43.75 px apart, under the 48
// asked for.
void TestChartScale::majorStepOfAxes_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("pixels");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("step");
    // 16 × 48 / 700 = 1.097: marks every 2 µF, 87.5 px apart.
    QTest::newRow("capacitance 0..16 on 700 px") << 0.0 << 16.0 << 700.0 << 48.0 << 2.0;
    // 1 × 30 / 400 = 0.075: every 0.1, 40 px apart.
    QTest::newRow("power factor 0..1 on 400 px") << 0.0 << 1.0 << 400.0 << 30.0 << 0.1;
    // 180 × 30 / 400 = 13.5: every 20 degrees.
    QTest::newRow("angle -90..90 on 400 px") << -90.0 << 90.0 << 400.0 << 30.0 << 20.0;
    // 2.37 × 30 / 380 = 0.187: every 0.2 A.
    QTest::newRow("currents 0..2.37 on 380 px") << 0.0 << 2.37 << 380.0 << 30.0 << 0.2;
    // With no range or no pixels there is no scale to divide, and the step is 0, which MajorMarks
    // answers with no marks.
    QTest::newRow("empty range") << 0.0 << 0.0 << 400.0 << 30.0 << 0.0;
    QTest::newRow("no pixels") << 0.0 << 1.0 << 0.0 << 30.0 << 0.0;
}

void TestChartScale::majorStepOfAxes()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, pixels);
    QFETCH(double, spacing);
    QFETCH(double, step);
    const double got = MajorStep({minimum, maximum}, pixels, spacing);
    QVERIFY2(std::abs(got - step) <= 1e-9 * step, qPrintable(QString::number(got, 'g', 17)));
}

void TestChartScale::majorMarks_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<QList<double>>("marks");
    QTest::newRow("both ends on marks") << 0.0 << 16.0 << 4.0 << QList<double>{0, 4, 8, 12, 16};
    QTest::newRow("end between marks") << 0.0 << 15.0 << 4.0 << QList<double>{0, 4, 8, 12};
    // Marks are multiples of the step counted from 0, not from the minimum: -90 / 40 = -2.25, so
    // the first is -2 × 40 = -80.
    QTest::newRow("ends off the marks")
        << -90.0 << 90.0 << 40.0 << QList<double>{-80, -40, 0, 40, 80};
    // 0.3 and 0.7 are not multiples of 0.1 in binary; they must still be marks, written as
    // the doubles nearest to 0.3 and 0.7.
    QTest::newRow("tenths") << 0.0 << 1.0 << 0.1
                            << QList<double>{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
    QTest::newRow("tenths inside") << 0.05 << 0.35 << 0.1 << QList<double>{0.1, 0.2, 0.3};
    QTest::newRow("no step") << 0.0 << 1.0 << 0.0 << QList<double>{};
    QTest::newRow("range not a number") << kNaN << 1.0 << 0.1 << QList<double>{};
    // A billion marks would be built here; the list stays empty instead.
    QTest::newRow("far too many marks") << 0.0 << 1e9 << 1.0 << QList<double>{};
}

void TestChartScale::majorMarks()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(QList<double>, marks);
    QCOMPARE(MajorMarks({minimum, maximum}, step), marks);
}

void TestChartScale::minorMarksBetweenMajors()
{
    // One minor mark halfway between majors, also before and after the majors inside the range.
    QCOMPARE(MinorMarks({0, 2}, 1, 1), (QList<double>{0.5, 1.5}));
    // The minor step is 1 / (3 + 1) = 0.25. The major at 0 lies outside the range, yet its gap is
    // still filled from 0.25 on; 1 is left out as a major.
    QCOMPARE(MinorMarks({0.2, 1}, 1, 3), (QList<double>{0.25, 0.5, 0.75}));
    // Nine between each two tenths of 0..1: ten gaps of nine.
    const QList<double> hundredths = MinorMarks({0, 1}, 0.1, 9);
    QCOMPARE(hundredths.size(), 90);
    QVERIFY(std::abs(hundredths.first() - 0.01) < 1e-12);
    QVERIFY(std::abs(hundredths.last() - 0.99) < 1e-12);
    QVERIFY(MinorMarks({0, 1}, 0.1, 0).isEmpty());
}

// The step decides how many decimals a value is rounded to, and trailing zeros are dropped. The
// separator is passed in, so the rows don't depend on regional settings.
void TestChartScale::markTexts_data()
{
    const QString comma = QStringLiteral(",");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("tenth, comma") << 0.5 << 0.1 << comma << QStringLiteral("0,5");
    QTest::newRow("tenth, point") << 0.5 << 0.1 << QStringLiteral(".") << QStringLiteral("0.5");
    QTest::newRow("whole on a tenths axis") << 1.0 << 0.1 << comma << QStringLiteral("1");
    // The sum is 0.30000000000000004 in binary; rounding to the step's one decimal hides the tail.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << 0.1 << comma << QStringLiteral("0,3");
    QTest::newRow("hundredths") << 0.25 << 0.05 << comma << QStringLiteral("0,25");
    QTest::newRow("negative degrees") << -90.0 << 20.0 << comma << QStringLiteral("-90");
    QTest::newRow("negative zero") << -0.0 << 0.2 << comma << QStringLiteral("0");
    // The value is not zero until it is rounded, so the sign has to be judged after rounding, or
    // "-0" would appear.
    QTest::newRow("tiny negative rounds to zero") << -1e-17 << 0.1 << comma << QStringLiteral("0");
    QTest::newRow("no thousands separator")
        << 1234567.0 << 1e6 << comma << QStringLiteral("1234567");
}

void TestChartScale::markTexts()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(MarkText(value, step, separator), text);
}

void TestChartScale::mapping()
{
    // A bottom axis of 0..16 µF on pixels 100..740: 40 px per µF.
    const AxisMap bottom{{0, 16}, 100, 740};
    QCOMPARE(bottom.toPixel(8), 420.0);
    QCOMPARE(bottom.toPixel(16), 740.0);
    QCOMPARE(bottom.toValue(420), 8.0);
    // A left axis runs upwards: 0 at pixel 440, 1 at pixel 40.
    const AxisMap left{{0, 1}, 440, 40};
    // 440 + 0.25 × (40 - 440) = 340: the negative pixel span alone turns the axis upwards.
    QCOMPARE(left.toPixel(0.25), 340.0);
    QCOMPARE(left.toValue(40), 1.0);
    // An empty range (an automatic axis with no points) puts everything at its minimum.
    const AxisMap empty{{0, 0}, 440, 40};
    QCOMPARE(empty.toPixel(5), 440.0);
    QCOMPARE(empty.toValue(100), 0.0);
}

void TestChartScale::clipping_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // The rectangle is 0..100 × 0..50.
    QTest::newRow("inside") << QPointF(10, 10) << QPointF(90, 40) << true << QPointF(10, 10)
                            << QPointF(90, 40);
    // The right edge, x 100, is reached halfway along, so y is 10 + 0.5 × 20 = 20.
    QTest::newRow("through the right edge")
        << QPointF(50, 10) << QPointF(150, 30) << true << QPointF(50, 10) << QPointF(100, 20);
    QTest::newRow("across both sides")
        << QPointF(-100, 25) << QPointF(200, 25) << true << QPointF(0, 25) << QPointF(100, 25);
    // Far beyond the plot (a deep zoom): the part inside keeps the segment's slope.
    QTest::newRow("far ends") << QPointF(-1e12, -1e12) << QPointF(1e12, 1e12) << true
                              << QPointF(0, 0) << QPointF(50, 50);
    QTest::newRow("outside") << QPointF(110, 10) << QPointF(150, 30) << false << QPointF()
                             << QPointF();
    // A horizontal segment never crosses the top or bottom edge, so it must be rejected by its y
    // alone, without dividing by its zero height.
    QTest::newRow("parallel outside")
        << QPointF(10, 60) << QPointF(90, 60) << false << QPointF() << QPointF();
    QTest::newRow("not a number") << QPointF(kNaN, 10) << QPointF(90, 40) << false << QPointF()
                                  << QPointF();
}

void TestChartScale::clipping()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(bool, visible);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    const auto piece = ClipSegment(a, b, QRectF(0, 0, 100, 50));
    // A failed QCOMPARE leaves the slot, so the piece is not read below when it is unexpectedly
    // empty.
    QCOMPARE(piece.has_value(), visible);
    // Within a millionth of a pixel: far below anything that is drawn.
    auto near = [](QPointF p, QPointF q) { return (p - q).manhattanLength() < 1e-6; };
    if (visible) {
        // The piece keeps the segment's direction: its first point is on the side of `a`, its
        // second on the side of `b`.
        QVERIFY(near(piece->first, from));
        QVERIFY(near(piece->second, to));
    }
}

// The index is that of the first point with a greater x, or the list's size if there is none.
// Inserting there keeps x ascending and points of equal x in order of arrival; the list must
// already be ascending.
void TestChartScale::insertionAfterEqualX()
{
    struct P {
        double x;
    };
    const QList<P> points{{1}, {2}, {2}, {3}};
    auto at = [&](double x) { return InsertionIndex(points, x, [](const P &p) { return p.x; }); };
    QCOMPARE(at(2), 3);  // after both points of x 2
    QCOMPARE(at(0), 0);
    QCOMPARE(at(3), 4);
    QCOMPARE(at(2.5), 3);
    QCOMPARE(at(kNaN), 4);  // no x is greater than "not a number"
}

// Creates no application object, so code tested here must not need one.
QTEST_APPLESS_MAIN(TestChartScale)
#include "tst_chart_scale.moc"
