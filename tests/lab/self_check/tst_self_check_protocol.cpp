// The self-check as the protocol and the CSV file hand it in: only what the student typed, each
// with the program's value and the verdict, the count under each part, the numbers as numbers.
#include <QString>
#include <QtTest>

#include "core/number_text.h"
#include "lab/journal/journal_recompute.h"
#include "lab/resonance/resonance_capacitance.h"
#include "lab/self_check/self_check_protocol.h"
#include "support/separator_guard.h"

class TestSelfCheckProtocol : public QObject {
    Q_OBJECT

private slots:
    void partsAndCsv();
};

void TestSelfCheckProtocol::partsAndCsv()
{
    SeparatorGuard separator(U',');
    JournalModel journal;
    const CoilTestRecord coil = RecomputeCoilTest({"100", "0,5", "50", "120", "1"});
    journal.addCoilTest(coil);
    const int untouched = journal.addExperiment(RecomputeExperiment(coil, "200", "10", "50"));
    const int row = journal.addExperiment(RecomputeExperiment(coil, "200", "13", "50"));
    journal.setCoilAnswer(1, 0, false, "200");
    journal.setCoilAnswer(1, 1, false, "120");
    journal.setCoilAnswer(1, 9, false, "1,273E-5");  // C₀ in farads
    journal.setCoilAnswer(1, 0, true, "2");          // no instruments: nothing to judge it by
    journal.setRowAnswer(row, 13, "1,605");          // φ beyond C₀ is negative
    JournalChecks checks;
    checks.update(journal);

    const std::vector<SelfCheckProtocolPart> parts = SelfCheckProtocolParts(journal, checks);
    QCOMPARE(parts.size(), std::size_t(2));  // row № 1 has nothing typed
    QCOMPARE(QString::fromStdString(parts[0].heading), "Випробування котушки № 1");
    QCOMPARE(parts[0].rows.size(), std::size_t(4));
    QCOMPARE(QString::fromStdString(parts[0].rows[1][0]), "ΔZк, Ом");
    QCOMPARE(QString::fromStdString(parts[0].rows[1][3]), "не перевіряється");
    QCOMPARE(QString::fromStdString(parts[0].rows[3][3]), "помилка в одиницях");
    // The table holds the words, the lines under it why.
    QCOMPARE(parts[0].explanations.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(parts[0].explanations[0]),
             "ΔZк, Ом: не перевіряється: програма цієї величини не визначила");
    QVERIFY(QString::fromStdString(parts[0].explanations[1])
                .startsWith("C₀, мкФ: помилка в одиницях: ваше значення в 10⁶ разів менше"));
    QCOMPARE(QString::fromStdString(parts[0].rows[3][1]), "1,273E-5");
    QCOMPARE(QString::fromStdString(parts[0].rows[3][2]), "12,73 мкФ");
    QCOMPARE(QString::fromStdString(parts[0].tally), "правильно 2 з 3");
    QCOMPARE(QString::fromStdString(parts[1].heading), "Дослід № 2 (U = 200 В, C = 13 мкФ)");
    QCOMPARE(QString::fromStdString(parts[1].rows[0][3]), "помилка в знаку");
    QCOMPARE(QString::fromStdString(parts[1].tally), "правильно 0 з 1");
    Q_UNUSED(untouched);

    const CsvTable csv = SelfCheckCsvTable(journal, checks);
    QCOMPARE(csv.rows.size(), std::size_t(5));
    QCOMPARE(std::get<double>(csv.rows[3][2]), 1.273e-5);
    QCOMPARE(std::get<double>(csv.rows[3][3]), *ResonanceMicrofarads(coil));
    QCOMPARE(QString::fromStdString(std::get<std::string>(csv.rows[3][4])), "помилка в одиницях");
    QCOMPARE(std::get<std::string>(csv.rows[1][3]), std::string());  // no program's ΔZк
}

QTEST_APPLESS_MAIN(TestSelfCheckProtocol)
#include "tst_self_check_protocol.moc"
