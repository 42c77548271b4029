// The journal's own texts: the quantities' headings and values, the exploring capacitance, its
// range, and the resonance label.
#include <QtTest>

#include "core/number_text.h"
#include "lab/journal/journal_table.h"
#include "support/separator_guard.h"

class TestJournalTable : public QObject {
    Q_OBJECT

private slots:
    void quantityTexts_data();
    void quantityTexts();
    void hundredthsAreExactTexts_data();
    void hundredthsAreExactTexts();
    void exploringRange_data();
    void exploringRange();
    void resonanceOfTheWorkedCoil();
};

// A heading names the unit the page writes after the number (a Latin "A" after Iк, a Cyrillic
// "А" after I), and a value reads as its caption rounds it; the degrees' sign follows the number
// without a space, and a quantity without a unit has neither a comma nor a blank for one.
void TestJournalTable::quantityTexts_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");
    QTest::newRow("I") << int(qI) << 0.88622692545 << "I, А" << "0,8862 А";
    QTest::newRow("Iк") << int(qIk) << 0.2 << "Iк, A" << "0,2 A";
    QTest::newRow("Xc") << int(qXc) << 3183.0988618 << "Xc, Ом" << "3183,1 Ом";
    QTest::newRow("bc") << int(qBc) << 0.00031415926 << "bc, См" << "0,00031 См";
    QTest::newRow("cos(ф)") << int(qCosPhi) << 0.6 << "cos(ф)" << "0,6";
    QTest::newRow("кут(ф)") << int(qPhi) << -36.869897645 << "кут(ф), °" << "-36,87°";
}

void TestJournalTable::quantityTexts()
{
    QFETCH(int, quantity);
    QFETCH(double, value);
    QFETCH(QString, heading);
    QFETCH(QString, text);
    SeparatorGuard guard(U',');
    QCOMPARE(QString::fromStdString(JournalHeadings()[4 + quantity]), heading);
    QCOMPARE(QString::fromStdString(QuantityValueText(quantity, value)), text);
}

void TestJournalTable::hundredthsAreExactTexts_data()
{
    QTest::addColumn<int>("hundredths");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("a hundredth") << 1 << "0,01";
    QTest::newRow("tenths") << 1270 << "12,7";
    QTest::newRow("whole") << 1200 << "12";
    QTest::newRow("hundredths") << 1273 << "12,73";
    QTest::newRow("the top of the range") << 100000000 << "1000000";
    QTest::newRow("just below it") << 99999999 << "999999,99";
}

void TestJournalTable::hundredthsAreExactTexts()
{
    QFETCH(int, hundredths);
    QFETCH(QString, text);
    for (char32_t separator : {U',', U'.'}) {
        SeparatorGuard guard(separator);
        QString expected = text;
        expected.replace(',', QChar(separator));
        QCOMPARE(QString::fromStdString(HundredthsText(hundredths)), expected);
        // It reads back to the hundredths it stands for.
        QCOMPARE(ReadNumberText(HundredthsText(hundredths)), hundredths / 100.0);
    }
}

void TestJournalTable::exploringRange_data()
{
    QTest::addColumn<double>("c0");  // NaN: none
    QTest::addColumn<int>("maximum");
    QTest::newRow("no coil") << std::nan("") << 10000;
    QTest::newRow("worked coil") << 12.7324 << 2546;
    QTest::newRow("under a hundredth") << 0.004 << 10000;
    QTest::newRow("half a hundredth") << 0.005 << 1;
    QTest::newRow("huge") << 1e9 << 100000000;
}

void TestJournalTable::exploringRange()
{
    QFETCH(double, c0);
    QFETCH(int, maximum);
    QCOMPARE(ExploringMaximum(std::isnan(c0) ? std::nullopt : std::optional<double>(c0)), maximum);
}

void TestJournalTable::resonanceOfTheWorkedCoil()
{
    SeparatorGuard guard(U',');
    CoilTestRecord coil;
    coil.f = 50;
    coil.parameters.bk = 0.004;
    const std::optional<double> c0 = ResonanceMicrofarads(coil);
    QVERIFY(c0);
    QCOMPARE(RoundedNumberText(*c0, 6), std::string("12,7324"));
    QCOMPARE(ResonanceLabel(*c0), std::string("C₀ = 12,73 мкФ"));
    // No susceptance or no frequency: no resonance.
    coil.parameters.bk = 0;
    QVERIFY(!ResonanceMicrofarads(coil));
    coil.parameters.bk = 0.004;
    coil.f = 0;
    QVERIFY(!ResonanceMicrofarads(coil));
}

QTEST_APPLESS_MAIN(TestJournalTable)
#include "tst_journal_table.moc"
