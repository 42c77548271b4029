// The window "Віртуальний стенд": the record-book number and key refused where they are typed
// or taken (the key not kept), the meters read as the variant's circuit gives and spoken so, an
// overload against the stop, another circuit assembled with the power off, the frame timer
// running only while a pointer moves, and every switch, range and voltage without a crash, a
// NaN or a pointer off its dial.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>
#include <cmath>
#include <memory>

#include "lab/virtual_bench/qt/analog_meter.h"
#include "lab/virtual_bench/qt/meter_lens.h"
#include "lab/virtual_bench/qt/virtual_bench_window.h"
#include "support/separator_guard.h"

namespace {

const QString kKey = QStringLiteral("ЕА-21 весна 2027");

void Settle(VirtualBenchWindow &bench)
{
    for (int i = 0; i < 100 && bench.moving(); ++i)
        bench.advancePointers(0.1);
}

}  // namespace

class TestVirtualBenchWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedWhereTyped_data();
    void refusedWhereTyped();
    void startsTheVariant();
    void readsAndSpeaks();
    void overloadRestsAgainstTheStop();
    void anotherCircuitWithThePowerOff();
    void timerRunsOnlyWhileAPointerMoves();
    void saysWhatWasRead();
    void everySwitchRangeAndVoltage();
    void enlargedMeter();

private:
    std::unique_ptr<SeparatorGuard> separator_;
    std::unique_ptr<VirtualBenchWindow> bench_;
};

void TestVirtualBenchWindow::init()
{
    separator_ = std::make_unique<SeparatorGuard>(U',');
    bench_ = std::make_unique<VirtualBenchWindow>();
    bench_->show();
}

void TestVirtualBenchWindow::cleanup()
{
    bench_.reset();
    separator_.reset();
}

void TestVirtualBenchWindow::refusedWhereTyped_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("numberMessage");
    QTest::addColumn<QString>("keyMessage");
    QTest::newRow("nothing typed")
        << QString() << QString() << QStringLiteral("Введіть номер залікової книжки.")
        << QStringLiteral("Введіть ключ варіанта, який дав викладач.");
    QTest::newRow("blank number") << QStringLiteral("   ") << kKey
                                  << QStringLiteral("Введіть номер залікової книжки.") << QString();
    QTest::newRow("key too long") << QStringLiteral("123456") << QString(65, u'Ж') << QString()
                                  << QStringLiteral(
                                         "Ключ варіанта задовгий: не більше 64 символів.");
}

void TestVirtualBenchWindow::refusedWhereTyped()
{
    QFETCH(QString, number);
    QFETCH(QString, key);
    QFETCH(QString, numberMessage);
    QFETCH(QString, keyMessage);
    auto *numberField = bench_->findChild<QLineEdit *>(QStringLiteral("recordBookField"));
    auto *keyField = bench_->findChild<QLineEdit *>(QStringLiteral("variantKeyField"));
    numberField->setText(number);
    keyField->setText(key);
    QSignalSpy started(bench_.get(), &VirtualBenchWindow::variantStarted);
    QTest::mouseClick(bench_->findChild<QPushButton *>(QStringLiteral("startBenchButton")),
                      Qt::LeftButton);
    QVERIFY(!bench_->variant());
    QCOMPARE(started.count(), 0);
    auto *numberLabel = bench_->findChild<QLabel *>(QStringLiteral("recordBookMessage"));
    auto *keyLabel = bench_->findChild<QLabel *>(QStringLiteral("variantKeyMessage"));
    QCOMPARE(numberLabel->isVisible() ? numberLabel->text() : QString(), numberMessage);
    QCOMPARE(keyLabel->isVisible() ? keyLabel->text() : QString(), keyMessage);
    // What was typed stays for the student to mend.
    QCOMPARE(keyField->text(), key);
}

void TestVirtualBenchWindow::startsTheVariant()
{
    auto *keyField = bench_->findChild<QLineEdit *>(QStringLiteral("variantKeyField"));
    bench_->findChild<QLineEdit *>(QStringLiteral("recordBookField"))
        ->setText(QStringLiteral(" 123456 "));
    keyField->setText(kKey);
    QSignalSpy started(bench_.get(), &VirtualBenchWindow::variantStarted);
    QTest::keyClick(keyField, Qt::Key_Return);
    QVERIFY(bench_->variant());
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("61C241C2"));
    QCOMPARE(started.at(0).at(1).toString(), QStringLiteral("123456"));
    QCOMPARE(bench_->findChild<QLabel *>(QStringLiteral("variantLine"))->text(),
             QStringLiteral("Віртуальний стенд, варіант 61C241C2, залікова книжка № 123456"));
    // The key is not kept in the window once the variant is made.
    QVERIFY(keyField->text().isEmpty());
    // Every meter starts on its highest range.
    QCOMPARE(bench_->findChild<QComboBox *>(QStringLiteral("range_U"))->currentText(),
             QStringLiteral("300 В"));
    QCOMPARE(bench_->findChild<QComboBox *>(QStringLiteral("range_coilDcCurrent"))->currentText(),
             QStringLiteral("5 А"));
}

void TestVirtualBenchWindow::readsAndSpeaks()
{
    // 200 В on the 300 В range of a voltmeter whose error there is +1,362 В: 201,362 В is
    // 100,681 divisions of its 150; the ammeter on 1 А reads 200 / Zк plus its error.
    QVERIFY(bench_->startVariant(QStringLiteral("123456"), kKey));
    bench_->setAcVoltage(200);
    // The range switch, however it is turned (the keys, a screen reader's selection).
    bench_->findChild<QComboBox *>(QStringLiteral("range_coilAcCurrent"))->setCurrentIndex(2);
    QCOMPARE(bench_->settings().range[static_cast<int>(MeterRole::CoilAcCurrent)], 2);
    QTest::mouseClick(bench_->findChild<QPushButton *>(QStringLiteral("switchButton")),
                      Qt::LeftButton);
    QVERIFY(bench_->settings().switchedOn);
    QCOMPARE(bench_->meter(MeterRole::CoilAcVoltage)->accessibleName(),
             QStringLiteral("Вольтметр змінного струму (котушка), межа 300 В, 150 поділок: стрілка "
                            "рухається"));
    Settle(*bench_);
    QCOMPARE(bench_->meter(MeterRole::CoilAcVoltage)->accessibleName(),
             QStringLiteral("Вольтметр змінного струму (котушка), межа 300 В, 150 поділок: стрілка "
                            "на 100,7 поділки"));
    const double amperes = 200 / CoilImpedance(*bench_->variant()) + 0.010215;
    QCOMPARE(
        bench_->meter(MeterRole::CoilAcCurrent)->accessibleName(),
        QStringLiteral("Амперметр змінного струму (котушка), межа 1 А, 100 поділок: стрілка на "
                       "%1 поділки")
            .arg(QString::number(amperes * 100, 'f', 1).replace(u'.', u',')));
}

void TestVirtualBenchWindow::overloadRestsAgainstTheStop()
{
    QVERIFY(bench_->startVariant(QStringLiteral("123456"), kKey));
    bench_->setRange(MeterRole::CoilAcVoltage, 0);  // 75 В
    bench_->setAcVoltage(250);
    bench_->setSwitchedOn(true);
    Settle(*bench_);
    const AnalogMeter *meter = bench_->meter(MeterRole::CoilAcVoltage);
    QVERIFY(meter->face().overloaded);
    QCOMPARE(meter->pointer().position(), PointerMotion::kHighStop);
    QVERIFY(meter->accessibleName().endsWith(QStringLiteral(" — перевантаження")));
    // The right range again: off the stop.
    bench_->setRange(MeterRole::CoilAcVoltage, 2);
    Settle(*bench_);
    QVERIFY(!meter->face().overloaded);
    QVERIFY(meter->pointer().position() < 0.9);
}

void TestVirtualBenchWindow::anotherCircuitWithThePowerOff()
{
    QVERIFY(bench_->startVariant(QStringLiteral("123456"), kKey));
    bench_->setAcVoltage(200);
    bench_->setSwitchedOn(true);
    bench_->setStage(BenchStage::Resonance);
    QVERIFY(!bench_->settings().switchedOn);
    QVERIFY(!bench_->findChild<QPushButton *>(QStringLiteral("switchButton"))->isChecked());
    QVERIFY(bench_->meter(MeterRole::Power)->isVisible());
    QVERIFY(!bench_->meter(MeterRole::CoilAcVoltage)->isVisible());
    QVERIFY(bench_->findChild<QCheckBox *>(QStringLiteral("capacitor0"))->isVisible());
    // The bank's sum as the student types it: the nominal values.
    bench_->findChild<QCheckBox *>(QStringLiteral("capacitor0"))->click();
    bench_->findChild<QCheckBox *>(QStringLiteral("capacitor4"))->click();
    QCOMPARE(bench_->settings().capacitors, 0b10001u);
    QCOMPARE(bench_->findChild<QLabel *>(QStringLiteral("bankSum"))->text(),
             QStringLiteral("Увімкнено (за номіналом): 8,5 мкФ"));
}

void TestVirtualBenchWindow::timerRunsOnlyWhileAPointerMoves()
{
    QVERIFY(bench_->startVariant(QStringLiteral("123456"), kKey));
    QVERIFY(!bench_->moving());
    // Nothing to move: the voltage changed with the power off, a range switched at zero.
    bench_->setAcVoltage(120);
    bench_->setRange(MeterRole::CoilAcCurrent, 1);
    QVERIFY(!bench_->moving());
    bench_->setSwitchedOn(true);
    QVERIFY(bench_->moving());
    // The real timer moves the pointers and stops once they have settled.
    QTRY_VERIFY_WITH_TIMEOUT(!bench_->moving(), 10000);
    for (MeterRole role : StageMeters(BenchStage::CoilAc))
        QVERIFY(!bench_->meter(role)->pointer().moving());
}

void TestVirtualBenchWindow::saysWhatWasRead()
{
    // Only a meter read counts: a range switched with the power off, or on a meter of another
    // circuit, is no reading.
    QVERIFY(bench_->startVariant(QStringLiteral("123456"), kKey));
    QSignalSpy read(bench_.get(), &VirtualBenchWindow::rangesUsed);
    bench_->setRange(MeterRole::CoilAcCurrent, 1);
    QCOMPARE(read.count(), 0);
    bench_->setSwitchedOn(true);
    QCOMPARE(read.count(), 1);
    bench_->setRange(MeterRole::Power, 1);
    QCOMPARE(read.count(), 1);
    bench_->setRange(MeterRole::CoilAcCurrent, 2);
    QCOMPARE(read.count(), 2);
    bench_->setRange(MeterRole::CoilAcCurrent, 2);
    QCOMPARE(read.count(), 2);
}

void TestVirtualBenchWindow::everySwitchRangeAndVoltage()
{
    QVERIFY(bench_->startVariant(QStringLiteral("123456"), kKey));
    QImage image(bench_->size(), QImage::Format_ARGB32_Premultiplied);
    const double volts[] = {-5, 0,     0.1, 29.9, 30,
                            31, 249.9, 250, 1e12, std::numeric_limits<double>::quiet_NaN()};
    for (int stage = 0; stage < kBenchStageCount; ++stage) {
        bench_->setStage(static_cast<BenchStage>(stage));
        for (int on = 0; on < 2; ++on)
            for (const double v : volts)
                for (int range = -1; range < 6; ++range) {
                    bench_->setSwitchedOn(on);
                    bench_->setAcVoltage(v);
                    bench_->setDcVoltage(v);
                    bench_->setCapacitor((range + 6) % 6, range % 2);
                    for (int m = 0; m < kMeterCount; ++m)
                        bench_->setRange(static_cast<MeterRole>(m), range);
                    bench_->advancePointers(1.0 / 60);
                    for (int m = 0; m < kMeterCount; ++m) {
                        const AnalogMeter *meter = bench_->meter(static_cast<MeterRole>(m));
                        const double p = meter->pointer().position();
                        QVERIFY(p >= PointerMotion::kLowStop && p <= PointerMotion::kHighStop);
                        QVERIFY(!meter->accessibleName().contains(QStringLiteral("nan")));
                    }
                }
        QPainter painter(&image);
        bench_->render(&painter);
    }
    QVERIFY(bench_->settings().acVoltage >= 0 && bench_->settings().acVoltage <= 250);
    QVERIFY(bench_->settings().dcVoltage >= 0 && bench_->settings().dcVoltage <= 30);
}

void TestVirtualBenchWindow::enlargedMeter()
{
    QVERIFY(bench_->startVariant(QStringLiteral("123456"), kKey));
    bench_->setStage(BenchStage::Resonance);
    bench_->meter(MeterRole::CoilCurrent)->setFocus();
    QTest::keyClick(bench_->meter(MeterRole::CoilCurrent), Qt::Key_Return);
    auto *lens = bench_->findChild<MeterLens *>();
    QVERIFY(lens && lens->isVisible());
    QCOMPARE(lens->windowTitle(), QStringLiteral("Прилад збільшено: Амперметр Iк"));
    // It follows the pointer as it moves.
    bench_->setAcVoltage(200);
    bench_->setSwitchedOn(true);
    QVERIFY(lens->meter()->pointer().moving());
    QImage before(lens->size(), QImage::Format_RGB32), after(lens->size(), QImage::Format_RGB32);
    lens->render(&before);
    bench_->advancePointers(0.2);
    lens->render(&after);
    QVERIFY(before != after);
}

QTEST_MAIN(TestVirtualBenchWindow)
#include "tst_virtual_bench_window.moc"
