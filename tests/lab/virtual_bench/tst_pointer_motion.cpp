// The meters' pointers: they swing past a new reading and settle on it in about a second, rest
// against the stops beyond the scale without leaving the dial, take no NaN, and stop moving once
// settled (so the bench's timer can stop).
#include <QtTest>
#include <cmath>
#include <limits>

#include "lab/virtual_bench/pointer_motion.h"

class TestPointerMotion : public QObject {
    Q_OBJECT

private slots:
    void swingsAndSettlesInAboutASecond();
    void restsAgainstTheStops_data();
    void restsAgainstTheStops();
    void oddInput();
};

void TestPointerMotion::swingsAndSettlesInAboutASecond()
{
    PointerMotion pointer;
    pointer.setTarget(0.6);
    double highest = 0;
    // When it last stood further than a per cent of the scale from the reading.
    double settledAt = 0;
    double t = 0;
    while (pointer.advance(1.0 / 60)) {
        t += 1.0 / 60;
        highest = std::max(highest, pointer.position());
        if (std::abs(pointer.position() - 0.6) >= 0.01)
            settledAt = t;
        QVERIFY(t < 5);
    }
    // A real pointer's overshoot: a few per cent of the swing, not a ringing.
    QVERIFY(highest > 0.6 * 1.01 && highest < 0.6 * 1.1);
    QVERIFY2(settledAt > 0.5 && settledAt < 1.3, qPrintable(QString::number(settledAt)));
    QCOMPARE(pointer.position(), 0.6);
    QVERIFY(!pointer.moving());
    QVERIFY(!pointer.advance(1.0 / 60));
}

void TestPointerMotion::restsAgainstTheStops_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("rest");
    QTest::newRow("overload") << 0.0 << 5.0 << PointerMotion::kHighStop;
    QTest::newRow("just beyond the scale") << 0.9 << 1.02 << 1.02;
    QTest::newRow("switched off from full scale") << 1.0 << 0.0 << 0.0;
    QTest::newRow("below zero") << 0.5 << -3.0 << PointerMotion::kLowStop;
}

void TestPointerMotion::restsAgainstTheStops()
{
    QFETCH(double, from);
    QFETCH(double, target);
    QFETCH(double, rest);
    PointerMotion pointer;
    pointer.setTarget(from);
    pointer.settle();
    pointer.setTarget(target);
    for (int frame = 0; frame < 600 && pointer.advance(1.0 / 60); ++frame)
        QVERIFY(pointer.position() >= PointerMotion::kLowStop &&
                pointer.position() <= PointerMotion::kHighStop);
    QVERIFY(!pointer.moving());
    QCOMPARE(pointer.position(), rest);
}

void TestPointerMotion::oddInput()
{
    // A NaN or infinite reading goes to zero, a late frame moves on at most a quarter of a
    // second, and a frame of no time or of NaN changes nothing.
    PointerMotion pointer;
    pointer.setTarget(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(pointer.target(), 0.0);
    pointer.setTarget(std::numeric_limits<double>::infinity());
    QCOMPARE(pointer.target(), 0.0);
    pointer.setTarget(0.5);
    pointer.advance(std::numeric_limits<double>::quiet_NaN());
    pointer.advance(-1);
    QCOMPARE(pointer.position(), 0.0);
    pointer.advance(1e9);
    QVERIFY(pointer.moving());
    QVERIFY(std::isfinite(pointer.position()));
    for (int frame = 0; frame < 100; ++frame)
        pointer.advance(1e9);
    QCOMPARE(pointer.position(), 0.5);
    // The same target again does not start a settled pointer.
    pointer.setTarget(0.5);
    QVERIFY(!pointer.moving());
}

QTEST_APPLESS_MAIN(TestPointerMotion)
#include "tst_pointer_motion.moc"
