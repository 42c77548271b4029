// The charts a journal is drawn with where no sweep of its own is kept: the coil of its latest
// row, that row's voltage, a range taking in every row of that coil and C₀, a step that keeps
// the points few, and the line that says so.
#include <QtTest>

#include "core/number_text.h"
#include "lab/journal/journal_charts.h"
#include "lab/journal/journal_model.h"
#include "lab/journal/journal_recompute.h"
#include "support/separator_guard.h"

namespace {

// U~ 100 В, I~ `current`, f 50 Гц, U= `dcVoltage`, I= `dcCurrent`.
CoilTestRecord Coil(const char *current, const char *dcVoltage = "120", const char *dcCurrent = "1")
{
    return RecomputeCoilTest({"100", current, "50", dcVoltage, dcCurrent});
}

}  // namespace

class TestJournalCharts : public QObject {
    Q_OBJECT

private slots:
    void rangeTakesInTheRowsAndResonance_data();
    void rangeTakesInTheRowsAndResonance();
    void curvesPassThroughTheRows();
    void nothingToWorkOutFrom();
};

void TestJournalCharts::rangeTakesInTheRowsAndResonance_data()
{
    QTest::addColumn<uint>("separator");
    QTest::addColumn<QString>("current");  // the coil's I~
    QTest::addColumn<QString>("dcVoltage");
    QTest::addColumn<QString>("dcCurrent");
    QTest::addColumn<QStringList>("capacitances");  // of the rows, typed
    QTest::addColumn<QString>("note");

    // C₀ 12,73 мкФ among the rows; the finest step of the list would give 280 points.
    QTest::newRow("C₀ among the rows")
        << uint(U',') << "0,5"
        << "120"
        << "1" << QStringList{"5", "10", "20"}
        << "У цьому запуску програми графіків не будували, тож їх розраховано за журналом: "
           "котушка з випробування № 1, U = 200 В, ємність C від 2 до 30 мкФ із кроком 0,2 мкФ, "
           "щоб охопити всі досліди з цією котушкою і C₀.";
    // C₀ 62,38 мкФ beyond the experiment page's 30 мкФ: the range goes past it.
    QTest::newRow("C₀ beyond the rows")
        << uint(U'.') << "2"
        << "5"
        << "0.5" << QStringList{"10", "20", "30"}
        << "У цьому запуску програми графіків не будували, тож їх розраховано за журналом: "
           "котушка з випробування № 1, U = 200 В, ємність C від 5 до 94 мкФ із кроком 0.5 мкФ, "
           "щоб охопити всі досліди з цією котушкою і C₀.";
}

void TestJournalCharts::rangeTakesInTheRowsAndResonance()
{
    QFETCH(uint, separator);
    QFETCH(QString, current);
    QFETCH(QString, dcVoltage);
    QFETCH(QString, dcCurrent);
    QFETCH(QStringList, capacitances);
    QFETCH(QString, note);
    SeparatorGuard guard(separator);
    const CoilTestRecord coil = Coil(current.toUtf8().constData(), dcVoltage.toUtf8().constData(),
                                     dcCurrent.toUtf8().constData());
    JournalModel journal;
    journal.addCoilTest(coil);
    for (const QString &C : capacitances)
        journal.addExperiment(RecomputeExperiment(coil, "200", C.toStdString(), "50"));

    const std::optional<WorkedOutSweep> sweep = WorkedOutSweepOf(journal);
    QVERIFY(sweep);
    QCOMPARE(sweep->coilTest, 1);
    QCOMPARE(sweep->inputs.C, sweep->inputs.Cs);
    QCOMPARE(QString::fromStdString(WorkedOutChartsNote(*sweep, separator)), note);
}

// The worked-out currents go through what the rows show: the same coil, voltage and frequency.
void TestJournalCharts::curvesPassThroughTheRows()
{
    SeparatorGuard guard(U',');
    JournalModel journal;
    journal.addCoilTest(Coil("0,5"));
    journal.addExperiment(RecomputeExperiment(Coil("0,5"), "150", "4", "50"));
    // A later coil test and its rows are the ones drawn.
    journal.addCoilTest(Coil("0,4"));
    for (const char *C : {"8", "12,4"})
        journal.addExperiment(RecomputeExperiment(Coil("0,4"), "200", C, "50"));

    const std::optional<WorkedOutSweep> sweep = WorkedOutSweepOf(journal);
    QVERIFY(sweep);
    QCOMPARE(sweep->coilTest, 2);
    QCOMPARE(sweep->inputs.U, 200.0);
    const std::vector<SweepPoint> points = SweepCurves(1, sweep->inputs);
    for (const JournalEntry &entry : {journal.rows()[1], journal.rows()[2]}) {
        const double C = ReadNumberText(entry.experiment.C);
        const auto at = std::find_if(points.begin(), points.end(), [C](const SweepPoint &p) {
            return p.x == C && p.colour == CurveColour::Red;
        });
        QVERIFY2(at != points.end(), entry.experiment.C.c_str());
        // I, Iк, Iс as their captions round them.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(QString::fromStdString(RoundedNumberText((at + i)->y, 4)),
                     QString::fromStdString(RoundedNumberText(entry.experiment.values[i], 4)));
    }
}

void TestJournalCharts::nothingToWorkOutFrom()
{
    SeparatorGuard guard(U',');
    JournalModel journal;
    QVERIFY(!WorkedOutSweepOf(journal));
    journal.addCoilTest(Coil("0,5"));  // a coil test without a row: no voltage to draw at
    QVERIFY(!WorkedOutSweepOf(journal));
}

QTEST_APPLESS_MAIN(TestJournalCharts)
#include "tst_journal_charts.moc"
