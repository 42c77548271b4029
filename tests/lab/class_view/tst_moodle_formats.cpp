// Moodle's formats: the participants' folders of the download, the gradebook import, and the
// grading worksheet filled in with every byte but the grades and comments kept.
#include <QtTest>

#include "lab/class_view/moodle_formats.h"

class TestMoodleFormats : public QObject {
    Q_OBJECT

private slots:
    void folderNames_data();
    void folderNames();
    void gradebook();
    void worksheet_data();
    void worksheet();
    void worksheetRefused_data();
    void worksheetRefused();
};

void TestMoodleFormats::folderNames_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fullName");  // "" for no participant
    QTest::addColumn<QString>("id");
    QTest::newRow("file") << "Іван Петренко_123456_assignsubmission_file_"
                          << "Іван Петренко"
                          << "123456";
    QTest::newRow("online text") << "Anna Lee_7_assignsubmission_onlinetext_"
                                 << "Anna Lee"
                                 << "7";
    QTest::newRow("underscores in the name") << "Марія_Коваленко_42_assignsubmission_file_"
                                             << "Марія_Коваленко"
                                             << "42";
    QTest::newRow("no id") << "Іван Петренко_assignsubmission_file_"
                           << ""
                           << "";
    QTest::newRow("id not digits") << "Іван_12a_assignsubmission_file_"
                                   << ""
                                   << "";
    QTest::newRow("no name") << "_12_assignsubmission_file_"
                             << ""
                             << "";
    QTest::newRow("no plugin") << "Іван_12_assignsubmission_"
                               << ""
                               << "";
    QTest::newRow("any folder") << "журнали"
                                << ""
                                << "";
}

void TestMoodleFormats::folderNames()
{
    QFETCH(QString, folder);
    QFETCH(QString, fullName);
    QFETCH(QString, id);
    const auto participant = ParticipantOfFolderName(folder.toStdString());
    QCOMPARE(participant.has_value(), !fullName.isEmpty());
    if (participant) {
        QCOMPARE(QString::fromStdString(participant->fullName), fullName);
        QCOMPARE(QString::fromStdString(participant->id), id);
    }
}

void TestMoodleFormats::gradebook()
{
    const std::string csv =
        MoodleGradebookCsv("Лаб. 1.7, резонанс", MoodleIdentifier::Email,
                           {{"a@example.org", "87.5", "Добре, але \"висновки\" короткі"},
                            {"b@example.org", "60", "Рядок 1\nрядок 2"}});
    QCOMPARE(csv, std::string("Email address,\"Лаб. 1.7, резонанс\",\"Лаб. 1.7, резонанс "
                              "(feedback)\"\r\n"
                              "a@example.org,87.5,\"Добре, але \"\"висновки\"\" короткі\"\r\n"
                              "b@example.org,60,\"Рядок 1\nрядок 2\"\r\n"));
    QCOMPARE(MoodleGradebookCsv("L", MoodleIdentifier::IdNumber, {}),
             std::string("ID number,L,L (feedback)\r\n"));
}

namespace {

// Moodle's worksheet of three participants, as it downloads it: quoted fields, CRLF.
const char kWorksheet[] =
    "\xEF\xBB\xBF"
    "Identifier,\"Full name\",\"Email address\",Status,Grade,\"Maximum Grade\",\"Grade can be "
    "changed\",\"Last modified (submission)\",\"Last modified (grade)\",\"Feedback comments\"\r\n"
    "\"Participant 700101\",\"Петренко Іван\",a@example.org,\"Submitted for grading\",,100.00,Yes,"
    "\"Sunday, 3 January 2027, 8:15 PM\",-,\r\n"
    "\"Participant 700102\",\"Коваленко, Марія\",b@example.org,\"Submitted for grading\","
    "\"55.00\",100.00,Yes,\"Sunday, 3 January 2027, 8:20 PM\",-,\"старий відгук\"\r\n"
    "\"Participant 700103\",\"Шевчук Олег\",c@example.org,\"No submission\",,100.00,Yes,-,-,\r\n";

}  // namespace

void TestMoodleFormats::worksheet_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray english(kWorksheet);
    QByteArray filled = english;
    filled.replace("8:15 PM\",-,\r\n", "8:15 PM\",-,\"Добре, дякую\"\r\n");
    filled.replace("Yes,\r\n", "Yes,\r\n");  // participant 700103 has no grade: untouched
    filled.replace("grading\",,100.00", "grading\",87.5,100.00");
    filled.replace("\"55.00\"", "\"60\"");
    filled.replace("\"старий відгук\"", "\"\"");
    QTest::newRow("English") << english << filled;
    // The same in Ukrainian headings and with LF alone.
    QByteArray ukrainian = english;
    ukrainian.replace("Identifier,", "Ідентифікатор,");
    ukrainian.replace("Status,Grade,", "Статус,Оцінка,");
    ukrainian.replace("\"Feedback comments\"", "\"Відгук у вигляді коментарів\"");
    ukrainian.replace("Participant ", "Учасник ");
    ukrainian.replace("\r\n", "\n");
    QByteArray ukrainianFilled = filled;
    ukrainianFilled.replace("Identifier,", "Ідентифікатор,");
    ukrainianFilled.replace("Status,Grade,", "Статус,Оцінка,");
    ukrainianFilled.replace("\"Feedback comments\"", "\"Відгук у вигляді коментарів\"");
    ukrainianFilled.replace("Participant ", "Учасник ");
    ukrainianFilled.replace("\r\n", "\n");
    QTest::newRow("Ukrainian, LF") << ukrainian << ukrainianFilled;
}

void TestMoodleFormats::worksheet()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QByteArray, expected);
    const WorksheetFilling filling =
        FillGradingWorksheet(sheet.toStdString(), {{"700101", "87.5", "Добре, дякую"},
                                                   {"700102", "60", ""},
                                                   {"999999", "90", "немає в відомості"}});
    QVERIFY2(filling.failure.empty(), filling.failure.c_str());
    QCOMPARE(QByteArray::fromStdString(filling.bytes), expected);
    QCOMPARE(filling.filled, 2);
    QCOMPARE(filling.unmatched, std::vector<std::string>{"999999"});
}

void TestMoodleFormats::worksheetRefused_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("failure");
    QTest::newRow("no grade column")
        << QByteArray("Identifier,Name\r\n\"Participant 1\",A\r\n")
        << "це не відомість оцінювання Moodle: у ній немає стовпців «Identifier» і «Grade» (або "
           "«Ідентифікатор» і «Оцінка»).";
    QTest::newRow("quote never closed")
        << QByteArray("Identifier,Grade\r\n\"Participant 1,5\r\n")
        << "це не відомість оцінювання Moodle: її текст не є таблицею CSV.";
    QTest::newRow("empty") << QByteArray()
                           << "це не відомість оцінювання Moodle: її текст не є таблицею CSV.";
    QTest::newRow("too large") << QByteArray(int(kMostWorksheetBytes) + 1, 'x')
                               << "він завеликий для відомості оцінювання.";
}

void TestMoodleFormats::worksheetRefused()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, failure);
    const WorksheetFilling filling = FillGradingWorksheet(sheet.toStdString(), {{"1", "5", ""}});
    QCOMPARE(QString::fromStdString(filling.failure), failure);
    QVERIFY(filling.bytes.empty());
}

QTEST_GUILESS_MAIN(TestMoodleFormats)
#include "tst_moodle_formats.moc"
