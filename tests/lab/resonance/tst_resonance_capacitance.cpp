// The capacitance of current resonance of a coil test, and how it is written.
#include <QtTest>

#include "core/number_text.h"
#include "lab/resonance/resonance_capacitance.h"
#include "support/separator_guard.h"

class TestResonanceCapacitance : public QObject {
    Q_OBJECT

private slots:
    void resonanceOfTheWorkedCoil();
    void beyondTheExperimentPage_data();
    void beyondTheExperimentPage();
};

void TestResonanceCapacitance::resonanceOfTheWorkedCoil()
{
    SeparatorGuard guard(U',');
    CoilTestRecord coil;
    coil.f = 50;
    coil.parameters.bk = 0.004;
    const std::optional<double> c0 = ResonanceMicrofarads(coil);
    QVERIFY(c0);
    QCOMPARE(RoundedNumberText(*c0, 6), std::string("12,7324"));
    QCOMPARE(ResonanceLabel(*c0, U','), std::string("C₀ = 12,73 мкФ"));
    // Written with the separator asked for, whatever the current one.
    QCOMPARE(ResonanceCapacitanceText(*c0, U'.'), std::string("12.73"));
    // No susceptance or no frequency: no resonance.
    coil.parameters.bk = 0;
    QVERIFY(!ResonanceMicrofarads(coil));
    coil.parameters.bk = 0.004;
    coil.f = 0;
    QVERIFY(!ResonanceMicrofarads(coil));
}

// C₀ outside the experiment page's 1 to 30 µF is said, with the limit it passes; inside (the
// limits included) nothing is said.
void TestResonanceCapacitance::beyondTheExperimentPage_data()
{
    QTest::addColumn<double>("microfarads");
    QTest::addColumn<QString>("start");
    QTest::newRow("the coil 100 В, 2 А, 5 В, 0,5 А")
        << 62.3786 << "Ємність C₀ = 62,38 мкФ більша за 30 мкФ — найбільшу";
    QTest::newRow("a coil of small susceptance")
        << 0.5183 << "Ємність C₀ = 0,5183 мкФ менша за 1 мкФ — найменшу";
    QTest::newRow("the worked coil") << 12.7324 << "";
    QTest::newRow("at the top") << 30.0 << "";
    QTest::newRow("at the bottom") << 1.0 << "";
}

void TestResonanceCapacitance::beyondTheExperimentPage()
{
    QFETCH(double, microfarads);
    QFETCH(QString, start);
    SeparatorGuard guard(U'.');
    const QString note = QString::fromStdString(ResonanceRangeNote(microfarads, U','));
    QVERIFY2(start.isEmpty() ? note.isEmpty() : note.startsWith(start), qPrintable(note));
    if (!start.isEmpty())
        QVERIFY(note.contains(QStringLiteral("«Дослідження резонансу струмів»")));
}

QTEST_APPLESS_MAIN(TestResonanceCapacitance)
#include "tst_resonance_capacitance.moc"
