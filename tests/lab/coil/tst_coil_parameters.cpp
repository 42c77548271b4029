/*
 * Checks the calculation of a coil's parameters from an AC and a DC reading: the numbers it gives,
 * and the floating point errors that stop it. A _data function fills a table of readings, and the
 * function of the same name without the suffix runs once per row. Results are compared as text of
 * 15 digits, in the order FullTexts lists them, and failures by their message, which tells one
 * kind of broken operation from another.
 */
#include <QtTest>

#include "core/number_text.h"
#include "lab/coil/coil_parameters.h"
#include "support/failure_message.h"
#include "support/separator_guard.h"

namespace {

struct Readings {
    double Uac, Iac, f, Udc, Idc;
};

QStringList FullTexts(const CoilParameters &p)
{
    QStringList texts;
    // The order is that of the results column, since the two lists are compared item by item.
    for (double v : {p.Zk, p.Rk, p.Xk, p.Lk, p.Cres, p.gk, p.bk, p.Yk, p.cosPhik})
        texts << QString::fromStdString(FullNumberText(v));
    return texts;
}

}  // namespace

// Lets Readings travel through a test table column; the macro has to stand outside the namespace.
Q_DECLARE_METATYPE(Readings)

class TestCoilParameters : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void failures_data();
    void failures();
};

void TestCoilParameters::workedExamples_data()
{
    QTest::addColumn<Readings>("readings");
    QTest::addColumn<QString>("results");  // Zк Rк Xк Lк Cрез gк bк Yк cos φк, 15 digits

    // Zк = 100/2 = 50 and Rк = 10/1 = 10, so Xк = √(2500 − 100) ≈ 48.99 and cos φк = 10/50 = 0.2.
    // Cрез is in microfarads: 1/(ω²·Lк) ≈ 0.000065 F.
    QTest::newRow("100 2 50 10 1")
        << Readings{100, 2, 50, 10, 1}
        << "50 10 48.9897948556636 0.155939362906774 64.9747345444892 0.004 "
           "0.0195959179422654 0.02 0.2";
    QTest::newRow("220 1.5 50 12 2")
        << Readings{220, 1.5, 50, 12, 2}
        << "146.666666666667 6 146.543888003257 0.466463691069481 21.7211305057293 "
           "0.000278925619834711 0.00681247413238281 0.00681818181818182 0.0409090909090909";
    QTest::newRow("no DC voltage")
        << Readings{100, 2, 50, 0, 1} << "50 0 50 0.159154945806786 63.6619783227144 0 0.02 0.02 0";
    QTest::newRow("127 0.8 50 4.5 0.3")
        << Readings{127, 0.8, 50, 4.5, 0.3}
        << "158.75 15 158.039749746701 0.503056156125086 20.1411285530219 "
           "0.000595201190402381 0.00627102981200874 0.0062992125984252 0.094488188976378";
    // Signs carry through: a negative frequency gives a negative inductance and capacitance.
    QTest::newRow("negative frequency")
        << Readings{100, 2, -50, 10, 1}
        << "50 10 48.9897948556636 -0.155939362906774 -64.9747345444892 0.004 "
           "0.0195959179422654 0.02 0.2";
}

void TestCoilParameters::workedExamples()
{
    QFETCH(Readings, readings);
    QFETCH(QString, results);
    // The expected texts are written with a point, so the separator is fixed before any number is
    // turned to text.
    SeparatorGuard guard(U'.');

    const CoilParameters p =
        ComputeCoilParameters(readings.Uac, readings.Iac, readings.f, readings.Udc, readings.Idc);
    QCOMPARE(FullTexts(p), results.split(' '));
}

void TestCoilParameters::failures_data()
{
    QTest::addColumn<Readings>("readings");
    QTest::addColumn<QString>("failure");

    const QString invalid = "Invalid floating point operation";
    const QString byZero = "Floating point division by zero";
    const QString overflow = "Floating point overflow";

    // The readings the coil test page starts with.
    QTest::newRow("step 1: no AC current") << Readings{100, 0, 50, 0, 1} << byZero;
    QTest::newRow("step 1: no AC current, no AC voltage") << Readings{0, 0, 50, 0, 1} << invalid;
    QTest::newRow("step 1: impedance beyond doubles")
        << Readings{1e300, 1e-10, 50, 0, 1} << overflow;
    // A bad DC reading is met only after the AC one is through.
    QTest::newRow("step 1 before step 2") << Readings{100, 0, 50, 10, 0} << byZero;
    QTest::newRow("step 2: no DC current") << Readings{100, 2, 50, 10, 0} << byZero;
    QTest::newRow("step 2: no DC current, no DC voltage") << Readings{100, 2, 50, 0, 0} << invalid;
    // Rк = 60 against Zк = 50 leaves 2500 − 3600 = −1100 under the square root.
    QTest::newRow("step 3: R larger than Z") << Readings{100, 2, 50, 60, 1} << invalid;
    QTest::newRow("step 5: no frequency") << Readings{100, 2, 0, 10, 1} << byZero;
    // Rк = Zк makes Xк 0, so step 5 becomes 0/0, which is invalid rather than a division by zero.
    QTest::newRow("step 5: no frequency, no reactance") << Readings{100, 2, 0, 50, 1} << invalid;
    // Lк is 0, so ω² · Lк is 0 in step 6; step 5 divides 0 by ω without complaint.
    QTest::newRow("step 6: R equal to Z") << Readings{100, 2, 50, 50, 1} << byZero;
    QTest::newRow("step 6: R equal to -Z") << Readings{100, 2, 50, -50, 1} << byZero;
    // ω²·Lк equals ω·Xк, about 6.3e-310, and its reciprocal passes the largest double. Were Zк²,
    // 1e-600, rounded to 0 on the way, the row would end in a division by zero instead.
    QTest::newRow("step 6: resonance capacitance beyond doubles")
        << Readings{1e-300, 1, 1e-10, 0, 1} << overflow;
}

void TestCoilParameters::failures()
{
    QFETCH(Readings, readings);
    QFETCH(QString, failure);

    QCOMPARE(FailureMessage([&] {
                 ComputeCoilParameters(readings.Uac, readings.Iac, readings.f, readings.Udc,
                                       readings.Idc);
             }),
             failure);
}

QTEST_GUILESS_MAIN(TestCoilParameters)
#include "tst_coil_parameters.moc"
