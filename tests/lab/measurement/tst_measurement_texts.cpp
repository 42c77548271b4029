// What the journal says of a row's measured values: every measured current in the comparison
// lines, the deviation not called δ, and a cell's note naming the uncertainty that is missing, on
// whichever side it is.
#include <QString>
#include <QtTest>

#include "lab/journal/journal_recompute.h"
#include "lab/measurement/measurement_texts.h"
#include "support/separator_guard.h"

namespace {

QString Q(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// Every meter on a range that suits the worked row (U 100 В, C 40 мкФ: I 0,81 А, Iк 2 А,
// Iс 1,26 А).
Instruments AllRanges()
{
    Instruments instruments;
    for (Meter &meter : instruments.meters)
        meter = {1.0, 150};
    instruments.meter(MeterRole::Current) = {1.0, 1};
    instruments.meter(MeterRole::CoilCurrent) = {1.0, 2.5};
    instruments.meter(MeterRole::CapacitorCurrent) = {1.0, 2.5};
    instruments.meter(MeterRole::CoilAcCurrent) = {1.0, 2.5};
    instruments.meter(MeterRole::CoilDcCurrent) = {1.0, 1.5};
    instruments.capacitorTolerance = 5;
    return instruments;
}

struct Row {
    CoilTestRecord coil = RecomputeCoilTest({"100", "2", "50", "10", "1"});
    ExperimentRecord experiment = RecomputeExperiment(coil, "100", "40", "50");
};

}  // namespace

class TestMeasurementTexts : public QObject {
    Q_OBJECT

private slots:
    void comparisonLinesNameEveryMeasuredCurrent();
    void cellNoteNamesTheMissingUncertainty_data();
    void cellNoteNamesTheMissingUncertainty();
};

void TestMeasurementTexts::comparisonLinesNameEveryMeasuredCurrent()
{
    SeparatorGuard comma(U',');
    const Row row;
    const auto currentLines = [&](const MeasuredValues &typed) {
        QStringList lines;
        const RowCheck check = CheckRow(row.coil, row.experiment, typed, AllRanges());
        for (const std::string &line : RowComparisonLines(check, typed, U','))
            if (line.find(", А: виміряно ") != std::string::npos)
                lines << Q(line);
        return lines;
    };
    const QStringList all = currentLines({"0,81", "2", "1,00", ""});
    QCOMPARE(all.size(), 3);
    QVERIFY2(all[0].startsWith("I, А: виміряно 0,810 ± 0,010, розраховано 0,81 ± "),
             qPrintable(all[0]));
    QVERIFY2(all[1].startsWith("Iк, А: виміряно 2,000 ± 0,025, розраховано 2,00 ± "),
             qPrintable(all[1]));
    QVERIFY2(all[2].startsWith("Iс, А: виміряно 1,000 ± 0,025, розраховано 1,26 ± "),
             qPrintable(all[2]));
    QVERIFY2(all[2].endsWith(QString(" — ") + kBeyondMark), qPrintable(all[2]));
    // δ is the relative uncertainty alone; the deviation has a name of its own.
    QVERIFY2(all[2].contains(", відхилення ε = -20 % — "), qPrintable(all[2]));
    QVERIFY2(!all.join('\n').contains("δ"), qPrintable(all.join('\n')));
    // A current not measured has no line; the others keep theirs.
    const QStringList two = currentLines({"0,81", "", "1,26", ""});
    QCOMPARE(two.size(), 2);
    QVERIFY(two[0].startsWith("I, А: "));
    QVERIFY(two[1].startsWith("Iс, А: "));
}

void TestMeasurementTexts::cellNoteNamesTheMissingUncertainty_data()
{
    QTest::addColumn<int>("withoutRange");  // a MeterRole, -1 for none
    QTest::addColumn<QString>("missing");  // what the note says after "похибку не визначено"
    QTest::newRow("both known") << -1 << "";
    QTest::newRow("the measured side") << int(MeterRole::Current) << "«Амперметр I»";
    QTest::newRow("the calculated side") << int(MeterRole::Voltage) << "«Вольтметр U»";
    QTest::newRow("the coil test's meter")
        << int(MeterRole::CoilAcVoltage) << "«Вольтметр змінного струму (котушка)»";
}

void TestMeasurementTexts::cellNoteNamesTheMissingUncertainty()
{
    QFETCH(int, withoutRange);
    QFETCH(QString, missing);
    SeparatorGuard comma(U',');
    const Row row;
    Instruments instruments = AllRanges();
    if (withoutRange >= 0)
        instruments.meter(MeterRole(withoutRange)).range.reset();
    const MeasuredValues typed{"0,81", "", "", ""};
    const RowCheck check = CheckRow(row.coil, row.experiment, typed, instruments);
    const QString note = Q(MeasuredCellNote(check, MeasuredQuantity::I, typed, U','));
    QVERIFY2(note.startsWith("Виміряно 0,81"), qPrintable(note));
    if (missing.isEmpty())
        QVERIFY2(!note.contains("похибку не визначено"), qPrintable(note));
    else
        QVERIFY2(
            note.endsWith("; похибку не визначено: не задано межу вимірювання приладу " + missing),
            qPrintable(note));
}

QTEST_GUILESS_MAIN(TestMeasurementTexts)
#include "tst_measurement_texts.moc"
