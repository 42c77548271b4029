// Reading a folder of hand-ins laid out as Moodle's download: each journal's row and its flags
// (a doctored row, a copy, a file cut short, one of a newer version, one too large, one nested
// too deep, one that is no JSON, a participant without a journal), the rest of the folder read
// past every bad file, the report `rezonans --check` prints, and no student's file touched.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include "lab/class_view/qt/class_file.h"
#include "lab/class_view/qt/class_reader.h"
#include "lab/journal/qt/journal_file.h"
#include "support/class_journals.h"
#include "support/separator_guard.h"

namespace {

// Every file under `folder` and a hash of its bytes and time of change.
QMap<QString, QByteArray> Fingerprints(const QString &folder)
{
    QMap<QString, QByteArray> prints;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        prints[path] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) +
                       QByteArray::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    return prints;
}

const ClassRow *RowOfFolder(const std::vector<ClassRow> &rows, int n)
{
    for (const ClassRow &row : rows)
        if (row.entry.participant && row.entry.participant->id == std::to_string(700100 + n))
            return &row;
    return nullptr;
}

}  // namespace

class TestClassReader : public QObject {
    Q_OBJECT

private slots:
    void init();
    void group();
    void refusals_data();
    void refusals();
    void report();
    void folderRefused();
    void walkLimits();
    void classFile();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    SeparatorGuard comma_{U','};
};

void TestClassReader::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestClassReader::group()
{
    const QString folder = dir_->path();
    // Six honest hand-ins (1…6); 7 doctored a row; 8 copied 2's measurements under its own
    // name; 9 handed in 3's very file; 10 cut its file short; 11 handed in nothing.
    for (int n = 1; n <= 5; ++n)
        WriteHandIn(folder, n, JournalFileBytes(HonestJournal(n)));
    // 6 checked two of its values itself: I right, Iк wrong.
    JournalModel checked = HonestJournal(6);
    const ExperimentRecord &first = checked.rows()[0].experiment;
    checked.setRowAnswer(1, 0, RoundedNumberText(first.values[0], first.precisions[0]));
    checked.setRowAnswer(1, 1, RoundedNumberText(first.values[1] * 2, first.precisions[1]));
    WriteHandIn(folder, 6, JournalFileBytes(checked));
    WriteHandIn(folder, 7, DoctoredBytes(JournalFileBytes(HonestJournal(7))));
    JournalModel copy = HonestJournal(2);
    ProtocolFields fields = copy.fields();
    fields.student = HandInStudent(8);
    copy.setFields(fields);
    WriteHandIn(folder, 8, JournalFileBytes(copy));
    WriteHandIn(folder, 9, JournalFileBytes(HonestJournal(3)));
    const QByteArray whole = JournalFileBytes(HonestJournal(10));
    WriteHandIn(folder, 10, whole.left(whole.size() / 2));
    QDir().mkpath(QDir(folder).filePath(HandInFolder(11)));
    WriteHandIn(folder, 11, "не журнал", QStringLiteral("звіт.txt"));
    const auto before = Fingerprints(folder);

    std::atomic<int> seen{0};
    ClassFolderOptions options;
    options.threads = 3;
    options.entryRead = [&seen](int, const ClassEntry &) { ++seen; };
    const ClassFolderCheck check = CheckClassFolder(folder, options);
    QVERIFY(check.failure.isEmpty());
    QCOMPARE(seen.load(), 10);
    QCOMPARE(check.rows.size(), 11u);

    const ClassRow *selfChecked = RowOfFolder(check.rows, 6);
    QCOMPARE(FlagCount(*selfChecked, ClassFlag::SelfCheck), 1);
    QCOMPARE(QString::fromStdString(ClassCell(check.rows, int(selfChecked - check.rows.data()),
                                              ClassColumn::SelfCheck)),
             QStringLiteral("правильно 1 з 2"));
    for (int n : {1, 4, 5}) {
        const ClassRow *row = RowOfFolder(check.rows, n);
        QVERIFY(row && row->entry.journal);
        QVERIFY2(!Flagged(*row), row->entry.file.c_str());
        QCOMPARE(row->entry.journal->rows, 8);
        QCOMPARE(row->entry.journal->measuredRows, 8);
        QCOMPARE(row->entry.journal->fields.student, HandInStudent(n));
    }
    const ClassRow *doctored = RowOfFolder(check.rows, 7);
    QCOMPARE(doctored->entry.journal->doctoredRows, std::vector<int>{3});
    QCOMPARE(FlagCount(*doctored, ClassFlag::Doctored), 1);
    QCOMPARE(FlagCount(*doctored, ClassFlag::Copy), 0);

    // 2 and 8 point at each other; so do 3 and 9, by the file itself.
    const auto copiesOf = [&](int n) {
        std::vector<std::pair<std::string, CopyKind>> copies;
        for (const CopyOf &copy : RowOfFolder(check.rows, n)->copies)
            copies.emplace_back(check.rows[std::size_t(copy.row)].entry.participant->id, copy.kind);
        return copies;
    };
    using Copies = std::vector<std::pair<std::string, CopyKind>>;
    QCOMPARE(copiesOf(2), (Copies{{"700108", CopyKind::SameCoilReadings}}));
    QCOMPARE(copiesOf(8), (Copies{{"700102", CopyKind::SameCoilReadings}}));
    QCOMPARE(copiesOf(3), (Copies{{"700109", CopyKind::SameFile}}));
    QCOMPARE(copiesOf(9), (Copies{{"700103", CopyKind::SameFile}}));
    QCOMPARE(QString::fromStdString(ClassCell(check.rows,
                                              int(RowOfFolder(check.rows, 8) - check.rows.data()),
                                              ClassColumn::Copies)),
             QStringLiteral("Шевчук Олег (учасник 700102): ті самі покази котушки"));

    const ClassRow *cut = RowOfFolder(check.rows, 10);
    QVERIFY(!cut->entry.journal);
    QCOMPARE(QString::fromStdString(cut->entry.failure),
             QStringLiteral("Файл «%1/журнал.rezonans» не відкрито: він обривається: кінця "
                            "журналу в ньому немає (мабуть, файл записано не до кінця).")
                 .arg(HandInFolder(10)));
    // The table's cell gives the reason alone: the row names the file already.
    QCOMPARE(QString::fromStdString(
                 ClassCell(check.rows, int(cut - check.rows.data()), ClassColumn::Unreadable)),
             QStringLiteral("Він обривається: кінця журналу в ньому немає (мабуть, файл записано "
                            "не до кінця)."));
    const ClassRow *none = RowOfFolder(check.rows, 11);
    QCOMPARE(QString::fromStdString(none->entry.failure),
             QStringLiteral("Журналу немає: у папці «%1» немає файлу *.rezonans.")
                 .arg(HandInFolder(11)));

    QCOMPARE(Fingerprints(folder), before);
}

void TestClassReader::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");  // after "Файл «…» не відкрито: "
    const QByteArray honest = JournalFileBytes(HonestJournal(1));
    QTest::newRow("newer version")
        << NewerVersionBytes(honest)
        << "журнал записано новішою версією програми (версія формату 2, а ця програма читає "
           "версію 1). Відкрийте його новішою версією.";
    QTest::newRow("too large") << QByteArray(int(kMostJournalBytes) + 1, ' ')
                               << "він завеликий для журналу: 9 МБ, а журнал буває не більшим за "
                                  "8 МБ.";
    QTest::newRow("nested too deep")
        << DeeplyNestedBytes()
        << "це не журнал: його текст не є документом JSON (помилка в рядку 1, знак 1025).";
    QTest::newRow("not JSON") << QByteArray("%PDF-1.4 звіт")
                              << "це не журнал: його текст не є документом JSON (помилка в "
                                 "рядку 1, знак 1).";
    QTest::newRow("empty") << QByteArray() << "він порожній.";
}

void TestClassReader::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // The bad file among two honest ones: they are read as if it were not there.
    const QString folder = dir_->path();
    WriteHandIn(folder, 1, JournalFileBytes(HonestJournal(1)));
    WriteHandIn(folder, 2, bytes);
    WriteHandIn(folder, 3, JournalFileBytes(HonestJournal(3)));
    const ClassFolderCheck check = CheckClassFolder(folder, {});
    QCOMPARE(check.rows.size(), 3u);
    QCOMPARE(
        QString::fromStdString(RowOfFolder(check.rows, 2)->entry.failure),
        QStringLiteral("Файл «%1/журнал.rezonans» не відкрито: %2").arg(HandInFolder(2), reason));
    QVERIFY(!Flagged(*RowOfFolder(check.rows, 1)));
    QVERIFY(!Flagged(*RowOfFolder(check.rows, 3)));
}

void TestClassReader::report()
{
    // A small group, in a folder of no download: the rows are named by the protocol.
    const QString folder = dir_->path();
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    JournalModel empty = HonestJournal(1);
    empty.setFields({"", "ЕА-21", " ", "", ""});
    write(QStringLiteral("a.rezonans"), JournalFileBytes(empty));
    write(QStringLiteral("b.REZONANS"), DoctoredBytes(JournalFileBytes(HonestJournal(2)), 0));
    write(QStringLiteral("c.rezonans"), JournalFileBytes(HonestJournal(3)));
    write(QStringLiteral("d.txt"), "не журнал");
    const ClassFolderCheck check = CheckClassFolder(folder, {});
    QCOMPARE(QString::fromStdString(ClassReportText("/tmp/група", check.rows)),
             QStringLiteral(
                 "Перевірка журналів у папці «/tmp/група»: 3 файли, з позначками 2.\n"
                 "\n"
                 "1. a.rezonans, ЕА-21 — «a.rezonans»: 1 випробування котушки, 8 дослідів, з "
                 "вимірами 8\n"
                 "   ! У протоколі не заповнено: студент, висновки\n"
                 "\n"
                 "2. Шевчук Олег, ЕА-21 — «b.REZONANS»: 1 випробування котушки, 8 дослідів, "
                 "з вимірами 8\n"
                 "   ! Збережені числа не збігаються з розрахунком: дослід № 1\n"
                 "\n"
                 "3. Бондаренко Анна, ЕА-21 — «c.rezonans»: 1 випробування котушки, 8 дослідів, з "
                 "вимірами 8\n"
                 "   без позначок\n"));
}

void TestClassReader::folderRefused()
{
    const QString missing = dir_->filePath(QStringLiteral("немає"));
    QCOMPARE(CheckClassFolder(missing, {}).failure,
             QStringLiteral("Папку «%1» не прочитано: такої папки немає.").arg(missing));
    const QString file = dir_->filePath(QStringLiteral("файл"));
    QFile(file).open(QIODevice::WriteOnly);
    QCOMPARE(CheckClassFolder(file, {}).failure,
             QStringLiteral("Папку «%1» не прочитано: це файл, а не папка.").arg(file));
}

void TestClassReader::walkLimits()
{
    // A journal nine folders down is left out and said so; a link back up (a loop) and a link
    // to a journal outside are not followed.
    const QString folder = dir_->filePath(QStringLiteral("група"));
    WriteHandIn(folder, 1, JournalFileBytes(HonestJournal(1)));
    QString deep = folder;
    for (int level = 1; level <= kDeepestFolder + 1; ++level)
        deep += QStringLiteral("/%1").arg(level);
    QDir().mkpath(deep);
    QFile::copy(QDir(folder).filePath(HandInFolder(1) + QStringLiteral("/журнал.rezonans")),
                deep + QStringLiteral("/глибоко.rezonans"));
    QVERIFY(QFile::link(folder, QDir(folder).filePath(QStringLiteral("петля"))));
    const QString outside = dir_->filePath(QStringLiteral("чужий.rezonans"));
    QFile::copy(deep + QStringLiteral("/глибоко.rezonans"), outside);
    QVERIFY(QFile::link(outside, QDir(folder).filePath(QStringLiteral("посилання.rezonans"))));

    const ClassFolderCheck check = CheckClassFolder(folder, {});
    QCOMPARE(check.rows.size(), 1u);
    QCOMPARE(check.notes, QStringList{QStringLiteral("Папки, вкладені глибше ніж на 8 рівнів, не "
                                                     "переглянуто.")});
}

void TestClassReader::classFile()
{
    ClassGrades grades;
    grades.assignment = "Лаб. 1.7";
    grades.scale = GradeScale::Ects;
    grades.identifier = MoodleIdentifier::IdNumber;
    grades.grades["a/журнал.rezonans"] = {"B", "Добре.\n\"Лапки\""};
    const ClassFileReading back = ReadClassFile(ClassFileBytes(grades), QStringLiteral("к"));
    QVERIFY2(back.grades, qPrintable(back.failure));
    QCOMPARE(*back.grades, grades);
    // No class file yet: the grades are empty; a broken one is refused with its reason.
    QCOMPARE(ReadClassFileOf(dir_->path()).grades, std::optional<ClassGrades>(ClassGrades{}));
    QCOMPARE(ReadClassFile("{\"format\": \"rezonans-class\", \"version\": 2}", "к").failure,
             QStringLiteral("Файл «к» не відкрито: його записано новішою версією програми. "
                            "Відкрийте його новішою версією."));
    QCOMPARE(ReadClassFile("[1, 2", "к").failure,
             QStringLiteral("Файл «к» не відкрито: його текст не є документом JSON."));
}

QTEST_GUILESS_MAIN(TestClassReader)
#include "tst_class_reader.moc"
