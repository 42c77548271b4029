/*
 * Runs ComputeCircuit from texts to results and checks what comes out: fifteen rounded values, the
 * coil values left in the working values, or the message of a failure. Each case starts from the
 * same nine texts and names only those it replaces, so a row shows just what sets it apart. Every
 * test picks the decimal separator before any text is read or formatted, because the texts are
 * only valid under the matching one. The last test feeds a result of one calculation into the
 * next, to meet resonance exactly.
 */
#include <cstdio>

#include <QtTest>

#include "core/number_text.h"
#include "lab/resonance/circuit.h"
#include "support/change_list.h"
#include "support/exact_double.h"
#include "support/failure_message.h"
#include "support/separator_guard.h"

namespace {

// The coil of the experiment's worked example, as the coil test leaves it in the store, at
// 200 V and 10 µF; `changes` ("gk=0 U=") replaces some of the texts.
CircuitTexts Texts(const QString &changes = {})
{
    // Filled by position: U, C, f, Zk, Rk, Xk, Yk, gk, bk. The coil values belong together: 120² +
    // 160² = 200² and 0,003² + 0,004² = 0,005², so changing one alone describes no real coil.
    CircuitTexts t{"200", "10", "50", "200", "120", "160", "0,005", "0,003", "0,004"};
    // clang-format off
    ApplyChanges(changes, {{u"U", &t.U}, {u"C", &t.C}, {u"f", &t.f}, {u"Zk", &t.Zk}, {u"Rk", &t.Rk},
                           {u"Xk", &t.Xk}, {u"Yk", &t.Yk}, {u"gk", &t.gk}, {u"bk", &t.bk}});
    // clang-format on
    return t;
}

// Joins the results in the order of the table's strings; a value added here needs its place in
// every row.
QString Seven(const CircuitResults &r)
{
    QStringList texts;
    for (double v :
         {r.Xc, r.bc, r.Ik, r.Ic, r.Y, r.Z, r.I, r.S, r.P, r.Qk, r.Qc, r.Q, r.cosPhi, r.phi, r.bk})
        texts << QString::fromStdString(RoundedNumberText(v, 7));
    return texts.join(' ');
}

}  // namespace

class TestCircuit : public QObject {
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void failures_data();
    void failures();
    void noConductanceAtResonance();
};

void TestCircuit::results_data()
{
    QTest::addColumn<QString>("changes");
    // Xc bc Iк Ic Y Z I S P Qк Qc Q cos φ φ bк, seven digits, comma separator
    QTest::addColumn<QString>("results");

    // bk 0,004 is above bc 0,00314, so the coil outweighs the capacitor: Q = 160 - 125,6637 =
    // 34,3363 and the angle is positive.
    QTest::newRow("10 uF, below resonance")
        << ""
        << "318,3099 0,003141593 1 0,6283185 0,003120395 320,4723 0,6240789 124,8158 120 160 "
           "125,6637 34,3363 0,9614168 15,96772 0,004";
    // bc 0,00408 has just passed bk 0,004, which turns Q = 160 - 163,3628 and the angle negative.
    QTest::newRow("13 uF, just above resonance")
        << "C=13"
        << "244,8538 0,00408407 1 0,8168141 0,003001178 333,2025 0,6002355 120,0471 120 160 "
           "163,3628 -3,362815 0,9996076 -1,605206 0,004";
    QTest::newRow("30 uF, capacitive")
        << "C=30"
        << "106,1033 0,009424778 1 1,884956 0,006199049 161,3151 1,23981 247,962 120 160 "
           "376,9911 -216,9911 0,4839452 -61,05662 0,004";
    QTest::newRow("100 V, 1 uF")
        << "U=100 C=1"
        << "3183,099 0,0003141593 0,5 0,03141593 0,004752412 210,4195 0,4752412 47,52412 30 40 "
           "3,141593 36,85841 0,6312584 50,85698 0,004";
    QTest::newRow("typed fractions")
        << "U=100,0 C=1,0E0"
        << "3183,099 0,0003141593 0,5 0,03141593 0,004752412 210,4195 0,4752412 47,52412 30 40 "
           "3,141593 36,85841 0,6312584 50,85698 0,004";
    // The currents change sign; powers, power factor and angle do not.
    QTest::newRow("negative voltage")
        << "U=-200"
        << "318,3099 0,003141593 -1 -0,6283185 0,003120395 320,4723 -0,6240789 124,8158 120 160 "
           "125,6637 34,3363 0,9614168 15,96772 0,004";
}

void TestCircuit::results()
{
    QFETCH(QString, changes);
    QFETCH(QString, results);
    SeparatorGuard guard(U',');

    WorkingValues working;
    const CircuitTexts texts = Texts(changes);
    QCOMPARE(Seven(ComputeCircuit(texts, working)), results);

    // The coil's values are left in the working values, where the window reads bк.
    const WorkingValues expected{50, 200, 120, 160, 0.003, 0.004, 0.005};
    // QCOMPARE on plain doubles is a fuzzy comparison and would let a small rounding difference
    // from reading the texts pass.
    QCOMPARE(ExactDouble{working.f}, ExactDouble{expected.f});
    QCOMPARE(ExactDouble{working.Zk}, ExactDouble{expected.Zk});
    QCOMPARE(ExactDouble{working.Rk}, ExactDouble{expected.Rk});
    QCOMPARE(ExactDouble{working.Xk}, ExactDouble{expected.Xk});
    QCOMPARE(ExactDouble{working.gk}, ExactDouble{expected.gk});
    QCOMPARE(ExactDouble{working.bk}, ExactDouble{expected.bk});
    QCOMPARE(ExactDouble{working.Yk}, ExactDouble{expected.Yk});
}

void TestCircuit::failures_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("failure");

    const QString invalid = "Invalid floating point operation";
    const QString byZero = "Floating point division by zero";
    const QString overflow = "Floating point overflow";

    QTest::newRow("store empty") << "Zk= Rk= Xk= Yk= gk= bk="
                                 << "'' is not a valid floating point value";
    // Three texts are bad and the message names U's: U is read before C and Zk, and reading ends
    // at the first failure.
    QTest::newRow("first bad text decides") << "U=abc C= Zk="
                                            << "'abc' is not a valid floating point value";
    QTest::newRow("unused resistance still read") << "Rk=1.5"
                                                  << "'1.5' is not a valid floating point value";
    QTest::newRow("last text") << "bk=x"
                               << "'x' is not a valid floating point value";
    QTest::newRow("voltage beyond doubles") << "U=1E400" << overflow;
    QTest::newRow("step 2: no frequency") << "f=0" << byZero;
    QTest::newRow("step 2: no capacitance") << "C=0" << byZero;
    QTest::newRow("step 2 before step 14") << "f=0 U=0" << byZero;
    QTest::newRow("step 9: apparent power beyond doubles") << "U=1E200" << overflow;
    QTest::newRow("step 14: no voltage") << "U=0" << invalid;
    // With gk=0 alone, step 14 is 0 / S = 0 and step 15 fails. With U=0 as well, step 14 is
    // already 0/0, so its message wins.
    QTest::newRow("step 14 before step 15") << "U=0 gk=0" << invalid;
    QTest::newRow("step 15: no conductance") << "gk=0" << byZero;
}

void TestCircuit::failures()
{
    QFETCH(QString, changes);
    QFETCH(QString, failure);
    SeparatorGuard guard(U',');

    WorkingValues working;
    QCOMPARE(FailureMessage([&] { ComputeCircuit(Texts(changes), working); }), failure);
}

// Tuned to resonance with no conductance, the circuit's admittance is 0 and its impedance
// (step 7) divides by it: with no voltage either, that comes before the 0/0 power factor.
void TestCircuit::noConductanceAtResonance()
{
    SeparatorGuard guard(U'.');
    WorkingValues working;
    // bc depends on f and C only, so this run gives the value bk must take. The coil's fractions
    // are retyped because the default commas do not fit this separator.
    const double bc = ComputeCircuit(Texts("Yk=0.005 gk=0.003 bk=0.004"), working).bc;
    char exact[40];
    // Seventeen significant digits bring a double back unchanged, so bk - bc is exactly 0 in the
    // second run. A rounded text would leave a tiny admittance, and the case would end in the 0/0
    // message instead.
    std::snprintf(exact, sizeof exact, "%.17g", bc);
    const QString changes = QString("U=0 Yk=0.005 gk=0 bk=") + exact;
    QCOMPARE(FailureMessage([&] { ComputeCircuit(Texts(changes), working); }),
             QString("Floating point division by zero"));
}

QTEST_GUILESS_MAIN(TestCircuit)
#include "tst_circuit.moc"
