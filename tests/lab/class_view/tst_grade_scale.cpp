// The grades on the three scales: what is taken and how it is written back, the national grade
// and the ECTS letter at each boundary of the table, and the refusals.
#include <QtTest>

#include "lab/class_view/grade_scale.h"

class TestGradeScale : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
};

void TestGradeScale::read_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");  // "" for refused or blank
    QTest::addColumn<QString>("moodle");
    QTest::addColumn<int>("national");  // 0 for none
    QTest::addColumn<QString>("ects");
    const int points = int(GradeScale::Points), five = int(GradeScale::FivePoint),
              ects = int(GradeScale::Ects);
    QTest::newRow("100") << points << "100"
                         << "100"
                         << "100" << 5 << "A";
    QTest::newRow("90") << points << "90"
                        << "90"
                        << "90" << 5 << "A";
    QTest::newRow("89,99") << points << "89,99"
                           << "89,99"
                           << "89.99" << 4 << "B";
    QTest::newRow("82") << points << "82"
                        << "82"
                        << "82" << 4 << "B";
    QTest::newRow("81.5 typed with a point") << points << " 81.5 "
                                             << "81,5"
                                             << "81.5" << 4 << "C";
    QTest::newRow("74") << points << "74"
                        << "74"
                        << "74" << 4 << "C";
    QTest::newRow("73,9") << points << "73,9"
                          << "73,9"
                          << "73.9" << 3 << "D";
    QTest::newRow("64") << points << "64"
                        << "64"
                        << "64" << 3 << "D";
    QTest::newRow("60") << points << "60"
                        << "60"
                        << "60" << 3 << "E";
    QTest::newRow("59") << points << "59"
                        << "59"
                        << "59" << 2 << "FX";
    QTest::newRow("35") << points << "35"
                        << "35"
                        << "35" << 2 << "FX";
    QTest::newRow("0") << points << "0"
                       << "0"
                       << "0" << 2 << "F";
    QTest::newRow("above 100") << points << "100,01"
                               << ""
                               << "" << 0 << "";
    QTest::newRow("three decimals") << points << "87,125"
                                    << ""
                                    << "" << 0 << "";
    QTest::newRow("negative") << points << "-5"
                              << ""
                              << "" << 0 << "";
    QTest::newRow("a word") << points << "добре"
                            << ""
                            << "" << 0 << "";
    QTest::newRow("blank") << points << "  "
                           << ""
                           << "" << 0 << "";
    QTest::newRow("five 4") << five << "4"
                            << "4"
                            << "4" << 4 << "";
    QTest::newRow("five 1") << five << "1"
                            << ""
                            << "" << 0 << "";
    QTest::newRow("five 4,5") << five << "4,5"
                              << ""
                              << "" << 0 << "";
    QTest::newRow("ects b") << ects << "b"
                            << "B"
                            << "B" << 4 << "B";
    QTest::newRow("ects Cyrillic С") << ects << "С"
                                     << "C"
                                     << "C" << 4 << "C";
    QTest::newRow("ects fx") << ects << "fx"
                             << "FX"
                             << "FX" << 2 << "FX";
    QTest::newRow("ects G") << ects << "G"
                            << ""
                            << "" << 0 << "";
}

void TestGradeScale::read()
{
    QFETCH(int, scale);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, moodle);
    QFETCH(int, national);
    QFETCH(QString, ects);
    const GradeReading reading = ReadGrade(typed.toStdString(), GradeScale(scale), U',');
    if (text.isEmpty()) {
        QVERIFY(!reading.grade);
        QCOMPARE(reading.failure.empty(), typed.trimmed().isEmpty());
        return;
    }
    QVERIFY2(reading.grade, reading.failure.c_str());
    QCOMPARE(QString::fromStdString(reading.grade->text), text);
    QCOMPARE(QString::fromStdString(reading.grade->moodle), moodle);
    QCOMPARE(reading.grade->national.value_or(0), national);
    QCOMPARE(QString::fromStdString(reading.grade->ects), ects);
}

QTEST_GUILESS_MAIN(TestGradeScale)
#include "tst_grade_scale.moc"
