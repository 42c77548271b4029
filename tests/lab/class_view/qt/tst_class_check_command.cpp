// `rezonans --check` started as a teacher's script starts it, with no display: what it prints,
// the CSV it writes, and its exit code for a folder with nothing flagged, with something flagged,
// that cannot be read, and for a command line it does not take.
#include <QTemporaryDir>
#include <QtTest>

#include "lab/journal/qt/journal_file.h"
#include "support/child_process.h"
#include "support/class_journals.h"
#include "support/separator_guard.h"

class TestClassCheckCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void csv();

private:
    QTemporaryDir dir_;
    QString honest_, flagged_;
};

void TestClassCheckCommand::initTestCase()
{
    // No display at all: the check must not need one.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    // The program writes numbers in the regional form; the test's are the point's.
    qputenv("LC_ALL", "C.UTF-8");
    SeparatorGuard point(U'.');
    honest_ = dir_.filePath(QStringLiteral("чесні"));
    flagged_ = dir_.filePath(QStringLiteral("з позначкою"));
    for (int n = 1; n <= 3; ++n) {
        WriteHandIn(honest_, n, JournalFileBytes(HonestJournal(n)));
        WriteHandIn(flagged_, n, JournalFileBytes(HonestJournal(n)));
    }
    WriteHandIn(flagged_, 4, DoctoredBytes(JournalFileBytes(HonestJournal(4))));
}

void TestClassCheckCommand::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("printed");  // a line of the output (or of the errors for 2)
    QTest::newRow("nothing flagged")
        << QStringList{"--check", "@honest"} << 0 << "3 файли, з позначками 0.";
    QTest::newRow("a doctored row")
        << QStringList{"--check", "@flagged"} << 1
        << "   ! Збережені числа не збігаються з розрахунком: дослід № 3";
    // The honest journals' readings were not taken on the bench of any variant of this key.
    QTest::newRow("a variant key")
        << QStringList{"--check", "@honest", "--key", "ЕА-21 весна"} << 1
        << "   ! Віртуальний стенд: покази не відповідають варіанту: випробування котушки № 1";
    QTest::newRow("no such folder")
        << QStringList{"--check", "@honest/немає"} << 2 << "не прочитано: такої папки немає.";
    QTest::newRow("no folder given")
        << QStringList{"--check"} << 2
        << "Використання: rezonans --check ПАПКА [--key КЛЮЧ|-] [--csv ФАЙЛ]";
    QTest::newRow("an unknown option")
        << QStringList{"--check", "@honest", "--grade"} << 2
        << "Використання: rezonans --check ПАПКА [--key КЛЮЧ|-] [--csv ФАЙЛ]";
}

void TestClassCheckCommand::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    arguments.replaceInStrings(QStringLiteral("@honest"), honest_);
    arguments.replaceInStrings(QStringLiteral("@flagged"), flagged_);
    ChildProcess check;
    QVERIFY(check.start(QStringLiteral(REZONANS_PROGRAM), arguments));
    QVERIFY(check.waitForFinished(60000));
    QCOMPARE(check.exitCode(), std::optional<int>(exitCode));
    const QString shown = QString::fromUtf8(exitCode == 2 ? check.errors() : check.output());
    QVERIFY2(shown.contains(printed), qPrintable(shown));
}

void TestClassCheckCommand::csv()
{
    const QString path = dir_.filePath(QStringLiteral("таблиця.csv"));
    ChildProcess check;
    QVERIFY(check.start(QStringLiteral(REZONANS_PROGRAM),
                        {QStringLiteral("--check"), flagged_, QStringLiteral("--csv"), path}));
    QVERIFY(check.waitForFinished(60000));
    QCOMPARE(check.exitCode(), std::optional<int>(1));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 6);  // headings, four rows by their files, the end
    QCOMPARE(lines[0], QByteArray("\xEF\xBB\xBF"
                                  "Студент,Група,Залікова книжка,Змінені числа,Копії,Варіант "
                                  "стенда,Поза похибкою,Закон "
                                  "Кірхгофа,Самоперевірка,Не заповнено,Не прочитано,"
                                  "Випробувань котушки,"
                                  "Дослідів,З вимірами,Змінено,Учасник Moodle,Файл,Оцінка,За "
                                  "національною шкалою,ECTS,Коментар\r"));
    QVERIFY2(lines[3].startsWith("Ткаченко Юрій,ЕА-21,КВ 2100104,дослід № 3,,,,,,,,1,8,8,"),
             lines[3].constData());
    QVERIFY2(lines[3].endsWith(",Ткаченко Юрій (700104),Ткаченко "
                               "Юрій_700104_assignsubmission_file_/журнал.rezonans,,,,\r"),
             lines[3].constData());
}

QTEST_GUILESS_MAIN(TestClassCheckCommand)
#include "tst_class_check_command.moc"
