// The virtual bench's texts: what a screen reader hears of a meter, the ranges as the switches
// write them, and the teacher's answer sheet of a variant.
#include <QtTest>

#include "lab/virtual_bench/bench_texts.h"

namespace {

QString Q(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

}  // namespace

class TestBenchTexts : public QObject {
    Q_OBJECT

private slots:
    void meterDescription_data();
    void meterDescription();
    void ranges();
    void answerSheet();
};

void TestBenchTexts::meterDescription_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<double>("range");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("overloaded");
    QTest::addColumn<uint>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("Iк") << int(MeterRole::CoilCurrent) << 5.0 << 100 << 0.964 << false << uint(U',')
                        << QStringLiteral(
                               "Амперметр Iк, межа 5 А, 100 поділок: стрілка на 96,4 поділки");
    QTest::newRow("point") << int(MeterRole::CoilDcVoltage) << 7.5 << 150 << 0.5 << false
                           << uint(U'.')
                           << QStringLiteral(
                                  "Вольтметр постійного струму (котушка), межа 7.5 В, 150 "
                                  "поділок: стрілка на 75.0 поділки");
    QTest::newRow("overloaded")
        << int(MeterRole::Current) << 0.25 << 100 << 1.03 << true << uint(U',')
        << QStringLiteral(
               "Амперметр I, межа 0,25 А, 100 поділок: стрілка на 103,0 поділки — перевантаження");
    QTest::newRow("below zero, never -0,0")
        << int(MeterRole::Power) << 30.0 << 150 << -0.0001 << false << uint(U',')
        << QStringLiteral("Ватметр P, межа 30 Вт, 150 поділок: стрілка на 0,0 поділки");
}

void TestBenchTexts::meterDescription()
{
    QFETCH(int, role);
    QFETCH(double, range);
    QFETCH(int, divisions);
    QFETCH(double, fraction);
    QFETCH(bool, overloaded);
    QFETCH(uint, separator);
    QFETCH(QString, text);
    MeterReading reading;
    reading.range = range;
    reading.divisions = divisions;
    reading.overloaded = overloaded;
    QCOMPARE(Q(MeterDescription(static_cast<MeterRole>(role), reading, fraction, separator)), text);
    // While it swings the reading is not said yet.
    QCOMPARE(Q(MovingMeterDescription(static_cast<MeterRole>(role), reading, separator)),
             text.section(QStringLiteral(": "), 0, 0) + QStringLiteral(": стрілка рухається"));
}

void TestBenchTexts::ranges()
{
    QCOMPARE(Q(RangeText(0.25, "А", U',')), QStringLiteral("0,25 А"));
    QCOMPARE(Q(RangeText(2.5, "А", U'.')), QStringLiteral("2.5 А"));
    QCOMPARE(Q(RangeText(300, "Вт", U',')), QStringLiteral("300 Вт"));
    QCOMPARE(Q(RangeText(0.05, "В", U',')), QStringLiteral("0,05 В"));
}

void TestBenchTexts::answerSheet()
{
    // The sheet of a variant whose values the variant's own test holds: the coil, the bank and
    // the meters as the teacher reads them.
    const QString sheet = Q(VariantSheet(MakeVariant("ЕА-21 весна 2027", "123456"), U','));
    const QStringList lines = sheet.split(u'\n');
    QCOMPARE(lines.first(),
             QStringLiteral("Віртуальний стенд, варіант 61C241C2, залікова книжка № 123456"));
    for (const char *line :
         {"  R= = 16,1 Ом (опір постійному струму)", "  L = 0,746 Гн", "  C₀ = 13,514 мкФ",
          "  0,5 мкФ: 0,4780 мкФ", "  16 мкФ: 16,544 мкФ",
          "  Вольтметр змінного струму (котушка), клас 1,0, 150 поділок: 75 В: -0,281 В; 150 В: "
          "-0,11 В; 300 В: +1,36 В",
          "  Ватметр P, клас 1,0, 150 поділок: 30 Вт: +0,161 Вт; 75 Вт: +0,501 Вт; 150 Вт: +0,97 "
          "Вт; 300 Вт: -1,59 Вт"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    QVERIFY(sheet.endsWith(u'\n'));
}

QTEST_APPLESS_MAIN(TestBenchTexts)
#include "tst_bench_texts.moc"
