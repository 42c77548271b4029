// What the window tells the journal: a record after a coil test, and after an experiment only
// when its fifteen captions all show its values.
#include <QSignalSpy>
#include <QtTest>

#include "core/number_text.h"
#include "lab/records.h"
#include "support/journal_steps.h"
#include "support/separator_guard.h"
#include "support/window_fixture.h"
#include "toolkit/bit_btn.h"
#include "toolkit/result_caption.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

// Drives the window through a coil test and an experiment and checks the records that its two
// signals carry. The records travel as signal arguments that QSignalSpy keeps as QVariant, which
// is why both types are declared here. Each spy is attached before the step that should emit and
// read after it, and the experiment needs a tested coil first. The reveal pause and the reveal
// hooks are settings outside the window, so they are set for a test and put back in cleanup().
Q_DECLARE_METATYPE(CoilTestRecord)
Q_DECLARE_METATYPE(ExperimentRecord)

class TestWindowRecords : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void init() { QVERIFY(window.open(WindowFixture::kInstantReveal)); }
    void cleanup() { window.finish(); }

    void coilTestGivesItsReadingsAndParameters();
    void experimentRecordedOnlyWhenEveryCaptionShowsItsValue_data();
    void experimentRecordedOnlyWhenEveryCaptionShowsItsValue();

private:
    void testCoil() { TestWorkedCoil(window); }
};

void TestWindowRecords::coilTestGivesItsReadingsAndParameters()
{
    // Set before the coil test, as the readings are recorded as text with the decimal separator in
    // use, here "0,5". The parameters are plain numbers and do not depend on it.
    SeparatorGuard separator(U',');
    QSignalSpy tests(window.form(), &TForm1::coilTestFinished);
    testCoil();
    QCOMPARE(tests.count(), 1);
    const auto record = tests[0][0].value<CoilTestRecord>();
    QCOMPARE(record.readings, (CoilTestRecord::Readings{"100", "0,5", "50", "120", "1"}));
    QCOMPARE(record.parameters.Zk, 200.0);
    QCOMPARE(record.parameters.Rk, 120.0);
}

void TestWindowRecords::experimentRecordedOnlyWhenEveryCaptionShowsItsValue_data()
{
    QTest::addColumn<QString>("during");  // what happens at the third caption's pause
    QTest::addColumn<bool>("recorded");
    // An empty text means that nobody interferes; the other rows name the control that is used.
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("Abort") << "BitBtn5" << false;
    QTest::newRow("the capacitance edited") << "SpinEdit2" << false;
}

void TestWindowRecords::experimentRecordedOnlyWhenEveryCaptionShowsItsValue()
{
    QFETCH(QString, during);
    QFETCH(bool, recorded);
    SeparatorGuard separator(U',');
    testCoil();
    QSignalSpy experiments(window.form(), &TForm1::experimentRevealed);
    int pauses = 0;
    SetRevealTestHooks({{}, [&](int) {
                            // Acts once: pauses 1 and 2 return, pause 3 goes on, and from 4
                            // onwards it returns again.
                            if (++pauses != 3 || during.isEmpty())
                                return;
                            // Queued, so the action runs from the event loop after the hook has
                            // returned, in the middle of the reveal, as a user's click or typing
                            // would.
                            QMetaObject::invokeMethod(
                                window.form(),
                                [&] {
                                    if (during == "BitBtn5")
                                        window.find<BitBtn>("BitBtn5")->click();
                                    else
                                        window.find<SpinEdit>("SpinEdit2")->setText("2");
                                },
                                Qt::QueuedConnection);
                        }});

    window.find<BitBtn>("BitBtn4")->click();

    // The whole reveal takes place inside click(), so the signal has been emitted by now or will
    // not be.
    QCOMPARE(experiments.count(), recorded ? 1 : 0);
    if (!recorded)
        return;
    const auto record = experiments[0][0].value<ExperimentRecord>();
    QCOMPARE(record.U, std::string("200"));
    QCOMPARE(record.C, std::string("1"));
    // Each number as its caption writes it, for example I, the first caption.
    QCOMPARE(
        window.find<StaticText>("StaticText7")->text(),
        "I=" + QString::fromStdString(RoundedNumberText(record.values[0], record.precisions[0])) +
            QString::fromUtf8("А"));
    // Index 14 is the last of the fifteen captions.
    QCOMPARE(record.precisions[14], 0);
    // bк of the coil tested above.
    QCOMPARE(FullNumberText(record.values[14]), std::string("0,004"));
}

QTEST_MAIN(TestWindowRecords)
#include "tst_window_records.moc"
