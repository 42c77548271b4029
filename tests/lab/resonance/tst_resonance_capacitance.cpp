// The capacitance of current resonance of a coil test, and how it is written.
#include <QtTest>

#include "core/number_text.h"
#include "lab/resonance/resonance_capacitance.h"
#include "support/separator_guard.h"

class TestResonanceCapacitance : public QObject {
    Q_OBJECT

private slots:
    void resonanceOfTheWorkedCoil();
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

QTEST_APPLESS_MAIN(TestResonanceCapacitance)
#include "tst_resonance_capacitance.moc"
