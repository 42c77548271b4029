#include <cstdlib>
#include <string>

#include <QtTest>

#include "core/number_text.h"
#include "lab/graphs/sweep.h"
#include "support/change_list.h"
#include "support/exact_double.h"
#include "support/failure_message.h"
#include "support/separator_guard.h"

namespace {

// The single-tick example's coil at 50 Hz and 200 V, sweeping 1 to 16 µF in steps of 0,1,
// now at 10 µF; `changes` ("gk=0 U=") replaces some of the texts.
SweepTexts Texts(const QString &changes = {})
{
    // clang-format off
    SweepTexts t{"50", "200", "120", "160", "0,01", "0,006", "0,008", "200", "1", "16", "0,1",
                 "10"};
    // Each name is paired with the address of its field in the local t, so the replacements land
    // in t before it is returned. A name with nothing after the sign, as in "Zk=", gives an empty
    // text.
    ApplyChanges(changes, {{u"f", &t.f}, {u"Zk", &t.Zk}, {u"Rk", &t.Rk}, {u"Xk", &t.Xk},
                           {u"Yk", &t.Yk}, {u"gk", &t.gk}, {u"bk", &t.bk}, {u"U", &t.U},
                           {u"Cs", &t.Cs}, {u"Ce", &t.Ce}, {u"h", &t.h}, {u"C", &t.C}});
    // clang-format on
    return t;
}

const char *ColourName(CurveColour c)
{
    switch (c) {
    case CurveColour::Red: return "red";
    case CurveColour::Green: return "green";
    case CurveColour::Blue: return "blue";
    case CurveColour::Navy: return "navy";
    case CurveColour::Fuchsia: return "fuchsia";
    }
    return "?";
}

// "x y colour; ..." with y to seven digits.
QString PointsText(const std::vector<SweepPoint> &points)
{
    // The order of the points is kept, so the currents must come as red, green, blue. An empty
    // vector gives an empty string, which is what the row past the end expects.
    QStringList texts;
    for (const SweepPoint &p : points)
        texts << QString("%1 %2 %3")
                     .arg(QString::fromStdString(FullNumberText(p.x)),
                          QString::fromStdString(RoundedNumberText(p.y, 7)), ColourName(p.colour));
    return texts.join("; ");
}

}  // namespace

class TestSweep : public QObject {
    Q_OBJECT

private slots:
    void tick_data();
    void tick();
    void failures_data();
    void failures();
    void wholeSweep_data();
    void wholeSweep();
    void redrawnSweepEnds();
};

void TestSweep::tick_data()
{
    QTest::addColumn<int>("graph");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("nextC");  // "none" when no text is written
    QTest::addColumn<bool>("stop");

    // With ωC = 2π·50·10 µF = 0,00314159 the capacitor current is 200·0,00314159 = 0,6283185, and
    // the coil's is 200·0,01 = 2. The total, 200·√(0,006² + (0,008 − 0,00314159)²) = 1,544074, is
    // the smaller because the capacitor cancels part of bk.
    QTest::newRow("currents") << 1 << ""
                              << "10 1,544074 red; 10 2 green; 10 0,6283185 blue"
                              << "10,1" << false;
    QTest::newRow("power factor") << 2 << ""
                                  << "10 0,7771648 navy"
                                  << "10,1" << false;
    QTest::newRow("phase angle") << 3 << ""
                                 << "10 38,99829 fuchsia"
                                 << "10,1" << false;
    QTest::newRow("phase angle reads no voltage") << 3 << "U=abc"
                                                  << "10 38,99829 fuchsia"
                                                  << "10,1" << false;
    QTest::newRow("no voltage, currents") << 1 << "U=0"
                                          << "10 0 red; 10 0 green; 10 0 blue"
                                          << "10,1" << false;
    QTest::newRow("step written with an exponent") << 3 << "h=1E-1"
                                                   << "10 38,99829 fuchsia"
                                                   << "10,1" << false;
    // The stop flag comes with the last drawn point, not one tick later: 16 is drawn, and 16 + 0,1
    // lies past the end. The next text is written all the same.
    QTest::newRow("last point at the end") << 2 << "C=16"
                                           << "16 0,8960074 navy"
                                           << "16,1" << true;
    QTest::newRow("past the end") << 1 << "C=16,1"
                                  << ""
                                  << "none" << true;
    // A capacitance equal to the start is drawn even though 10 is already above the end 5, unlike
    // 16,1 in the row before, which is not the start. A sweep therefore shows at least one point.
    QTest::newRow("start above the end") << 3 << "Cs=10 Ce=5"
                                         << "10 38,99829 fuchsia"
                                         << "10,1" << true;
    QTest::newRow("start equal to the end") << 3 << "Cs=10 Ce=10"
                                            << "10 38,99829 fuchsia"
                                            << "10,1" << true;
    // 2,2 + 0,1 as a double lies just above 2,3 although its text reads 2,3.
    QTest::newRow("sum just above a fractional end") << 2 << "Ce=2,3 C=2,2"
                                                     << "2,2 0,6345059 navy"
                                                     << "2,3" << true;
}

void TestSweep::tick()
{
    QFETCH(int, graph);
    QFETCH(QString, changes);
    QFETCH(QString, points);
    QFETCH(QString, nextC);
    QFETCH(bool, stop);
    SeparatorGuard guard(U',');

    WorkingValues working;
    const SweepTickResult r = SweepTick(graph, Texts(changes), working);
    QCOMPARE(PointsText(r.points), points);
    QCOMPARE(r.nextC ? QString::fromStdString(*r.nextC) : QString("none"), nextC);
    QCOMPARE(r.stop, stop);

    // The coil's stored values are left in the working values.
    QCOMPARE(ExactDouble{working.Zk}, ExactDouble{200});
    QCOMPARE(ExactDouble{working.Rk}, ExactDouble{120});
    QCOMPARE(ExactDouble{working.Xk}, ExactDouble{160});
    QCOMPARE(ExactDouble{working.Yk}, ExactDouble{0.01});
}

void TestSweep::failures_data()
{
    QTest::addColumn<int>("graph");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("failure");

    const QString invalid = "Invalid floating point operation";
    const QString byZero = "Floating point division by zero";
    const QString stepNotPositive = "Крок зміни ємності має бути більшим від нуля";
    // At 1559 Hz and 1 µF the capacitor's susceptance, formed in extended precision, is
    // exactly the double nearest 0,0097954857268: a coil with that susceptance is tuned.
    const QString tuned = "f=1559 C=1 Cs=1 gk=0 bk=0,0097954857268";

    QTest::newRow("store empty") << 1 << "Zk= Rk= Xk= Yk= gk= bk="
                                 << "'' is not a valid floating point value";
    QTest::newRow("first bad text decides") << 2 << "f=x C=y"
                                            << "'x' is not a valid floating point value";
    // The angle follows from gk and bk, yet a bad Xk still fails the tick. The voltage is treated
    // differently: graph 3 ignores a bad one.
    QTest::newRow("unused reactance still read") << 3 << "Xk=-"
                                                 << "'-' is not a valid floating point value";
    QTest::newRow("currents read the voltage") << 1 << "U=abc"
                                               << "'abc' is not a valid floating point value";
    QTest::newRow("power factor reads the voltage") << 2 << "U=,,"
                                                    << "',,' is not a valid floating point value";
    QTest::newRow("step with the other separator") << 1 << "h=0.1"
                                                   << "'0.1' is not a valid floating point value";
    // The bad C is reported although the step is zero as well, so C is turned into a number before
    // the step is checked.
    QTest::newRow("sweep capacitance read last") << 1 << "C=x h=0"
                                                 << "'x' is not a valid floating point value";
    QTest::newRow("no frequency") << 1 << "f=0" << byZero;
    QTest::newRow("no capacitance") << 3 << "C=0" << byZero;
    // With U = 0 the quotient becomes 0/0, an invalid operation, whereas the currents at no
    // voltage are plain zeros.
    QTest::newRow("no voltage, power factor") << 2 << "U=0" << invalid;
    // Here bk − ωC is not zero, so the tangent is a nonzero number over zero. In the tuned row the
    // numerator vanishes too, and the failure becomes an invalid operation.
    QTest::newRow("no conductance, phase angle") << 3 << "gk=0" << byZero;
    QTest::newRow("tuned, no conductance, phase angle") << 3 << tuned << invalid;
    QTest::newRow("tuned, no conductance, power factor") << 2 << tuned << invalid;
    // 1E308 + 1E308 exceeds the largest double, about 1,8E308. Cs equals C so that the tick counts
    // as the start and is not passed over as lying beyond the end 16.
    QTest::newRow("capacitance sum beyond doubles") << 1 << "C=1E308 Cs=1E308 h=1E308"
                                                    << "Floating point overflow";
    QTest::newRow("zero step") << 1 << "h=0" << stepNotPositive;
    QTest::newRow("negative step") << 2 << "h=-0,5" << stepNotPositive;
    QTest::newRow("step reading as zero") << 3 << "h=0E5" << stepNotPositive;
    QTest::newRow("zero step before a zero capacitance") << 1 << "h=-0 C=0" << stepNotPositive;
    // 20 lies past the end 16, where a tick draws nothing, yet the step is still checked.
    QTest::newRow("zero step past the end") << 1 << "h=0 C=20" << stepNotPositive;
}

void TestSweep::failures()
{
    QFETCH(int, graph);
    QFETCH(QString, changes);
    QFETCH(QString, failure);
    SeparatorGuard guard(U',');

    WorkingValues working;
    QCOMPARE(FailureMessage([&] { SweepTick(graph, Texts(changes), working); }), failure);
}

// A whole sweep run through the texts, as the timer runs it: every tick starts from the text
// the previous one wrote.
void TestSweep::wholeSweep_data()
{
    // The start must be a whole number, since the test reads it with toInt, and hundredths must
    // repeat the step: "0,25" goes with 25.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("hundredths");  // the step in hundredths of a microfarad
    QTest::addColumn<int>("points");

    QTest::newRow("0,1") << "1"
                         << "16"
                         << "0,1" << 10 << 151;
    QTest::newRow("0,2") << "1"
                         << "16"
                         << "0,2" << 20 << 76;
    QTest::newRow("0,25") << "1"
                          << "16"
                          << "0,25" << 25 << 61;
    QTest::newRow("0,5") << "1"
                         << "16"
                         << "0,5" << 50 << 31;
    QTest::newRow("1,0") << "1"
                         << "16"
                         << "1,0" << 100 << 16;
    // 1, 3, … 15 are eight points; the next, 17, would pass the end, so 16 itself is not drawn.
    QTest::newRow("2,0 stops at 15") << "1"
                                     << "16"
                                     << "2,0" << 200 << 8;
    // 1,0 to 2,2 are 13 points. The sum 2,2 + 0,1 exceeds 2,3 by a rounding error, so the sweep
    // stops at 2,2.
    QTest::newRow("fractional end 2,3 not drawn") << "1"
                                                  << "2,3"
                                                  << "0,1" << 10 << 13;
    QTest::newRow("start equal to the end") << "5"
                                            << "5"
                                            << "0,5" << 50 << 1;
    QTest::newRow("start above the end") << "10"
                                         << "5"
                                         << "1,0" << 100 << 1;
    QTest::newRow("whole range, smallest step") << "1"
                                                << "30"
                                                << "0,1" << 10 << 291;
}

void TestSweep::wholeSweep()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, step);
    QFETCH(int, hundredths);
    QFETCH(int, points);
    SeparatorGuard guard(U',');

    for (int graph = 1; graph <= 3; ++graph) {
        SweepTexts texts = Texts("Cs=" + start + " Ce=" + end + " h=" + step + " C=" + start);
        WorkingValues working;
        // The same sweep drawn again at once from the values its first tick read.
        const std::vector<SweepPoint> redrawn =
            SweepCurves(graph, ReadSweepInputs(graph, texts, working));
        std::vector<SweepPoint> drawn;
        int ticks = 0;
        bool stopped = false;
        while (!stopped && ticks < 1000) {
            const SweepTickResult r = SweepTick(graph, texts, working);
            drawn.insert(drawn.end(), r.points.begin(), r.points.end());
            // Every tick of a sweep draws; the one that draws the last point also stops it.
            QCOMPARE(r.points.size(), std::size_t(graph == 1 ? 3 : 1));
            QVERIFY(r.nextC);
            // x is exactly the double nearest start + ticks × step.
            const int x = start.toInt() * 100 + ticks * hundredths;
            const std::string decimal = std::to_string(x / 100) + "." +
                                        std::to_string(x % 100 / 10) + std::to_string(x % 10);
            for (const SweepPoint &p : r.points)
                QCOMPARE(ExactDouble{p.x}, ExactDouble{std::strtod(decimal.c_str(), nullptr)});
            texts.C = *r.nextC;
            stopped = r.stop;
            ++ticks;
        }
        QVERIFY(stopped);
        QCOMPARE(ticks, points);
        QCOMPARE(PointsText(redrawn), PointsText(drawn));
        QVERIFY(std::equal(redrawn.begin(), redrawn.end(), drawn.begin(), drawn.end(),
                           [](const SweepPoint &a, const SweepPoint &b) {
                               return ExactDouble{a.x} == ExactDouble{b.x} &&
                                      ExactDouble{a.y} == ExactDouble{b.y};
                           }));
    }
}

// A sweep drawn again ends where the page's would: at a tick that fails (here the first, cos φ
// of no voltage being 0/0), and at the most ticks it is drawn with (a step far finer than any).
void TestSweep::redrawnSweepEnds()
{
    SeparatorGuard guard(U',');
    WorkingValues working;
    QVERIFY(SweepCurves(2, ReadSweepInputs(2, Texts("U=0"), working)).empty());
    const SweepInputs fine = ReadSweepInputs(3, Texts("h=0,000000001 C=1 Cs=1"), working);
    QCOMPARE(SweepCurves(3, fine).size(), std::size_t(kMostRedrawnTicks));
}

// The class with Q_OBJECT is defined in this source file, so the generated .moc has to be included
// after it.
QTEST_GUILESS_MAIN(TestSweep)
#include "tst_sweep.moc"
