// The virtual bench beside the journal: opened by the journal's button and its key, asked for
// the variant once, and what it gives going into the journal (the record-book number into the
// protocol's fields and page, the variant's fingerprint, «Прилади» from the meters read), never
// into the main window, whose readings the student types.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "lab/journal/journal_checks.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/protocol/protocol_content.h"
#include "lab/virtual_bench/qt/virtual_bench_link.h"
#include "lab/virtual_bench/qt/virtual_bench_window.h"
#include "support/journal_steps.h"
#include "support/separator_guard.h"
#include "support/window_fixture.h"

namespace {

const QString kKey = QStringLiteral("ЕА-21 весна 2027");

}  // namespace

class TestVirtualBenchLink : public QObject {
    Q_OBJECT
    WindowFixture window;

private slots:
    void init() { QVERIFY(window.open()); }
    void cleanup() { window.close(); }

    void openedByTheButtonAndTheKey();
    void variantGoesIntoTheJournal();
    void metersReadFillTheInstruments();
    void neverTypesIntoTheMainWindow();

private:
    JournalWindow *journal() const { return OpenJournal(window); }
    VirtualBenchWindow *bench() const
    {
        journal()->openVirtualBench();
        return journal()->virtualBench()->window();
    }
    const JournalModel &model() const { return journal()->document()->model(); }
};

void TestVirtualBenchLink::openedByTheButtonAndTheKey()
{
    JournalWindow *j = journal();
    QVERIFY(!j->virtualBench());
    j->findChild<QPushButton *>(QStringLiteral("virtualBenchButton"))->click();
    VirtualBenchWindow *first = j->virtualBench()->window();
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->windowTitle(), QStringLiteral("Віртуальний стенд"));
    QVERIFY(first->startVariant(QStringLiteral("123456"), kKey));
    first->close();
    // Ctrl+B in the journal brings back the same bench, its variant kept: it asks once.
    j->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(j));
    QTest::keyClick(j, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(first->isVisible());
    QCOMPARE(j->virtualBench()->window(), first);
    QVERIFY(first->variant());
}

void TestVirtualBenchLink::variantGoesIntoTheJournal()
{
    VirtualBenchWindow *b = bench();
    QVERIFY(b->startVariant(QStringLiteral(" 123456 "), kKey));
    QCOMPARE(model().fields().recordBook, std::string("123456"));
    QCOMPARE(model().virtualBench(), std::optional<VirtualBenchUse>(VirtualBenchUse{"61C241C2"}));
    // The bench's meters, none read yet; the bank's tolerance.
    const Instruments &instruments = model().instruments();
    for (int m = 0; m < kMeterCount; ++m) {
        QCOMPARE(instruments.meters[m].accuracyClass, b->variant()->meters[m].accuracyClass);
        QVERIFY(!instruments.meters[m].range);
    }
    QCOMPARE(instruments.capacitorTolerance, 5.0);
    // The protocol's page shows the number, and its title the variant.
    QCOMPARE(journal()->findChild<QLineEdit *>(QStringLiteral("recordBookField"))->text(),
             QStringLiteral("123456"));
    JournalChecks checks;
    checks.update(model());
    QCOMPARE(MakeProtocolContent(model(), checks, "03.01.2027", U',').virtualBench,
             std::string("Віртуальний стенд, варіант 61C241C2, залікова книжка № 123456"));
}

void TestVirtualBenchLink::metersReadFillTheInstruments()
{
    VirtualBenchWindow *b = bench();
    QVERIFY(b->startVariant(QStringLiteral("123456"), kKey));
    b->setAcVoltage(200);
    b->setRange(MeterRole::CoilAcCurrent, 2);
    QVERIFY(!model().instruments().meter(MeterRole::CoilAcCurrent).range);
    b->setSwitchedOn(true);
    QCOMPARE(model().instruments().meter(MeterRole::CoilAcVoltage).range,
             std::optional<double>(300));
    QCOMPARE(model().instruments().meter(MeterRole::CoilAcCurrent).range, std::optional<double>(1));
    // A finer range switched while the meter is read: the larger one it was read on stays, so
    // what was read on it is not beyond the range; a larger one is taken.
    b->setRange(MeterRole::CoilAcCurrent, 1);
    QCOMPARE(model().instruments().meter(MeterRole::CoilAcCurrent).range, std::optional<double>(1));
    b->setRange(MeterRole::CoilAcCurrent, 3);
    QCOMPARE(model().instruments().meter(MeterRole::CoilAcCurrent).range,
             std::optional<double>(2.5));
    // The DC test reads its own meters; the AC ones keep their ranges.
    b->setStage(BenchStage::CoilDc);
    b->setDcVoltage(10);
    b->setRange(MeterRole::CoilDcVoltage, 1);
    b->setSwitchedOn(true);
    QCOMPARE(model().instruments().meter(MeterRole::CoilDcVoltage).range,
             std::optional<double>(15));
    QCOMPARE(model().instruments().meter(MeterRole::CoilDcCurrent).range, std::optional<double>(5));
    QCOMPARE(model().instruments().meter(MeterRole::CoilAcCurrent).range,
             std::optional<double>(2.5));
    QVERIFY(!model().instruments().meter(MeterRole::Power).range);
}

void TestVirtualBenchLink::neverTypesIntoTheMainWindow()
{
    const char *fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    QStringList before;
    for (const char *name : fields)
        before << window.find<QLineEdit>(name)->text();
    const QString U = window.find<SpinEdit>("SpinEdit1")->text();
    VirtualBenchWindow *b = bench();
    QVERIFY(b->startVariant(QStringLiteral("123456"), kKey));
    for (int stage = 0; stage < kBenchStageCount; ++stage) {
        b->setStage(static_cast<BenchStage>(stage));
        b->setAcVoltage(200);
        b->setDcVoltage(12);
        b->setCapacitor(3, true);
        b->setSwitchedOn(true);
        b->advancePointers(2);
    }
    QStringList after;
    for (const char *name : fields)
        after << window.find<QLineEdit>(name)->text();
    QCOMPARE(after, before);
    QCOMPARE(window.find<SpinEdit>("SpinEdit1")->text(), U);
    QVERIFY(model().empty());
}

QTEST_MAIN(TestVirtualBenchLink)
#include "tst_virtual_bench_link.moc"
