// The pages' own records against the journal file's recalculation: a coil test and every
// experiment worked out again from the inputs they record give the very same record (the
// captions' texts, the values to the bit, the frequency the experiment read), so a journal
// read from a file holds what the pages showed.
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "lab/journal/journal_recompute.h"
#include "lab/records.h"
#include "support/journal_steps.h"
#include "support/separator_guard.h"
#include "support/window_fixture.h"
#include "toolkit/result_caption.h"
#include "toolkit/static_text.h"

Q_DECLARE_METATYPE(CoilTestRecord)
Q_DECLARE_METATYPE(ExperimentRecord)

class TestJournalRecompute : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void init() { QVERIFY(window.open(WindowFixture::kInstantReveal)); }
    void cleanup() { window.finish(); }

    void recordsAreWhatTheInputsGive_data();
    void recordsAreWhatTheInputsGive();
};

void TestJournalRecompute::recordsAreWhatTheInputsGive_data()
{
    QTest::addColumn<uint>("separator");
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<QString>("frequency");        // typed after the coil test; empty: left alone
    QTest::addColumn<QStringList>("experiments");  // U and C, one after another

    const QStringList worked = {"100", "0,5", "50", "120", "1"};
    QTest::newRow("worked coil") << uint(U',') << worked << ""
                                 << QStringList{"200", "12", "380", "12,5", "5", "30"};
    QTest::newRow("worked coil, point") << uint(U'.') << QStringList{"100", "0.5", "50", "120", "1"}
                                        << "" << QStringList{"200", "12.73", "1", "0.01"};
    QTest::newRow("digits everywhere")
        << uint(U',') << QStringList{"123,456", "0,789", "47,3", "98,7", "1,234"} << ""
        << QStringList{"217", "3", "1", "1", "379", "29,99"};
    QTest::newRow("frequency changed after the coil test")
        << uint(U',') << worked << "60" << QStringList{"200", "12"};
    QTest::newRow("exponents") << uint(U',') << QStringList{"1E2", "5e-1", "50", "1,2E2", "1"} << ""
                               << QStringList{"2E2", "1,2e1"};
}

void TestJournalRecompute::recordsAreWhatTheInputsGive()
{
    QFETCH(uint, separator);
    QFETCH(QStringList, readings);
    QFETCH(QString, frequency);
    QFETCH(QStringList, experiments);
    SeparatorGuard guard(separator);
    QSignalSpy coilTests(window.form(), &TForm1::coilTestFinished);
    QSignalSpy records(window.form(), &TForm1::experimentRevealed);

    const char *const fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
    for (int i = 0; i < 5; ++i)
        window.find<QLineEdit>(fields[i])->setText(readings[i]);
    window.find<BitBtn>("BitBtn3")->click();
    QCOMPARE(coilTests.count(), 1);
    const auto coil = coilTests[0][0].value<CoilTestRecord>();
    QVERIFY(RecomputeCoilTest(coil.readings) == coil);
    // The pure captions' texts are the page's, read off the page itself.
    QCOMPARE(QString::fromStdString(CoilShownTexts(coil.parameters)[8]),
             window.find<StaticText>("StaticText6")->text());

    if (!frequency.isEmpty())
        window.find<QLineEdit>("Edit3")->setText(frequency);
    for (int i = 0; i + 1 < experiments.size(); i += 2) {
        DoExperiment(window, experiments[i], experiments[i + 1]);
        QCOMPARE(records.count(), i / 2 + 1);
        const auto record = records.last()[0].value<ExperimentRecord>();
        QCOMPARE(QString::fromStdString(record.f), window.find<QLineEdit>("Edit3")->text());
        QVERIFY(RecomputeExperiment(coil, record.U, record.C, record.f) == record);
    }
}

QTEST_MAIN(TestJournalRecompute)
#include "tst_journal_recompute.moc"
