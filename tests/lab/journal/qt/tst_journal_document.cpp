// The journal as a document, through the real main window: nothing lost when the program is
// killed (the recovery file, offered at the next start), saving and opening journal files, a
// refused file's message, and the file given to the program.
//
// The kill test runs this program again as a child, `--five-experiments FOLDER`, which does the
// exercise with its data folder at FOLDER and waits to be killed.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <csignal>
#include <cstdio>

#include "core/number_text.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_file.h"
#include "lab/journal/qt/journal_link.h"
#include "lab/journal/journal_recompute.h"
#include "lab/journal/qt/journal_recovery.h"
#include "lab/journal/qt/journal_settings.h"
#include "lab/journal/qt/journal_window.h"
#include "lab/protocol/qt/protocol_document.h"
#include "lab/protocol/qt/protocol_page.h"
#include "support/child_process.h"
#include "support/error_box_catcher.h"
#include "support/file_size_limit.h"
#include "support/journal_steps.h"
#include "support/modal_watchdog.h"
#include "support/separator_guard.h"
#include "support/window_fixture.h"
#include "toolkit/chart_view.h"
#include "toolkit/result_caption.h"
#include "toolkit/save_file.h"

namespace {

const char kChildArgument[] = "--five-experiments";

ProtocolPage *Protocol()
{
    return FindJournal()->findChild<ProtocolPage *>(QStringLiteral("protocolPage"));
}

// The exercise as a student does it, with the protocol's fields and a choice of diagrams of
// the student's own: rows № 1 and № 3 of five.
void DoTheExercise(const WindowFixture &window, int experiments = 5)
{
    TestWorkedCoil(window);
    OpenJournal(window);
    Protocol()->findChild<QLineEdit *>("studentNameField")->setText("Петренко Іван");
    Protocol()->findChild<QLineEdit *>("studentGroupField")->setText("ЕА-21");
    Protocol()->findChild<QPlainTextEdit *>("conclusionsField")->setPlainText("Струм найменший.");
    const char *capacitances[] = {"5", "10", "12,5", "15", "20"};
    for (int i = 0; i < experiments; ++i) {
        DoExperiment(window, QStringLiteral("200"), QString::fromUtf8(capacitances[i % 5]));
        if (i == 2) {
            FindJournal()->document()->model().tickDiagram(2, false);
            FindJournal()->document()->model().setDiagramChoice({false, {1, 3}});
        }
    }
}

// Answers the next question box with the button of that text; a box without it is closed
// unanswered, so a question that is not the one expected fails the test instead of hanging it.
void AnswerQuestionWith(const QString &button)
{
    QTimer::singleShot(0, [button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button)
                return b->click();
        const QString text = box->text();
        box->reject();
        QFAIL(qPrintable("no button «" + button + "» in the box: " + text));
    });
}

QString TableCells(JournalWindow *journal)
{
    const QAbstractItemModel *table =
        journal->findChild<QAbstractItemView *>(QStringLiteral("measurementTable"))->model();
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->index(row, column).data().toString());
    return cells.join(u'|');
}

QString ProtocolTexts()
{
    const auto document = Protocol()->document();
    QStringList texts;
    for (int page = 0; page < document->pageCount(); ++page)
        texts += document->pageTexts(page);
    return texts.join(u'\n');
}

// The child: the exercise in a data folder of the parent's, then nothing until it is killed.
// Given a journal file too, it saves the journal there after the fourth experiment.
int FiveExperiments(int argc, char **argv)
{
    QApplication app(argc, argv);
    WindowFixture window;
    qputenv("XDG_DATA_HOME", argv[2]);
    if (!window.open())
        return 1;
    SetRevealPauseForTests(0);
    SeparatorGuard separator(U',');
    if (argc == 4) {
        DoTheExercise(window, 4);
        const QString path = QFile::decodeName(argv[3]);
        SetSavePathChooserForTests(
            [path](QWidget *, const QString &, const QString &, const QStringList &) {
                return SavePathChoice{path, 0};
            });
        FindJournal()->save();
        DoExperiment(window, QStringLiteral("200"), QStringLiteral("20"));
    } else {
        DoTheExercise(window);
    }
    std::printf("done\n");
    std::fflush(stdout);
    return app.exec();
}

}  // namespace

class TestJournalDocument : public QObject {
    Q_OBJECT
    WindowFixture window;
    QTemporaryDir dir;  // each test's own
    ModalWatchdog watchdog;

private slots:
    void init()
    {
        dir.~QTemporaryDir();
        new (&dir) QTemporaryDir;
        QVERIFY(dir.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        QVERIFY(window.open(WindowFixture::kInstantReveal));
        watchdog.start();
    }
    void cleanup()
    {
        watchdog.stop();
        window.finish();
    }

    void killedProgramsJournalIsRestored();
    void killedSavedJournalIsItsFileAgain();
    void changedOrGoneFileIsNotWrittenOver_data();
    void changedOrGoneFileIsNotWrittenOver();
    void closedWithoutSavingIsOfferedAndDiscarded();
    void restoredJournalIsAsItWasLeft();
    void unreadableRecoveryFileIsSetAside();
    void liveProgramsFileIsLeftAlone();
    void recoveryFileThatCannotBeWrittenIsSaid();
    void recoveryFileFollowsTheEdits();
    void roundTripIsExact_data();
    void roundTripIsExact();
    void failedSaveKeepsTheOlderFile();
    void refusedFileLeavesTheJournal();
    void instrumentsAreRememberedBetweenRuns();
    void fileGivenToTheProgram_data();
    void fileGivenToTheProgram();
    void chartsComeBackWithTheJournal();
    void olderJournalsChartsAreWorkedOut();
    void journalOpenedLateMarksTheCharts();

private:
    QString dataFolder() const { return dir.filePath(QStringLiteral("data")); }
    QLabel *banner(const char *name) const { return FindJournal()->findChild<QLabel *>(name); }
    void saveVia(const QString &path)
    {
        SetSavePathChooserForTests(
            [path](QWidget *, const QString &, const QString &, const QStringList &) {
                return SavePathChoice{path, 0};
            });
    }
    void openVia(const QString &path)
    {
        SetOpenPathChooserForTests([path](QWidget *, const QString &, const QString &,
                                          const QStringList &) { return path; });
    }
};

// SIGKILL a second after the fifth experiment; the next start offers the journal, and
// "Відновити" brings back the rows, the fields and the diagram choice.
void TestJournalDocument::killedProgramsJournalIsRestored()
{
    ChildProcess child;
    QVERIFY(child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kChildArgument), dataFolder()}));
    QVERIFY2(child.readUntil("done\n", 60000), child.errors().constData());
    QTest::qWait(1000);
    child.kill();
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.signal(), std::optional<int>(SIGKILL));

    // The main window says nothing of it; the journal window does when it is opened.
    SeparatorGuard separator(U',');
    QVERIFY(!FindJournal());
    JournalWindow *journal = OpenJournal(window);
    const QString text = banner("recoveryText")->text();
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral(
                 "^Незбережений журнал попереднього запуску: \\d\\d\\.\\d\\d\\.\\d{4} "
                 "\\d\\d:\\d\\d, 5 дослідів$"))),
             qPrintable(text));
    QVERIFY(journal->findChild<QWidget *>("recoveryBanner")->isVisibleTo(journal));
    journal->findChild<QPushButton *>("restoreButton")->click();
    QVERIFY(!journal->findChild<QWidget *>("recoveryBanner")->isVisibleTo(journal));

    const JournalModel &model = journal->model();
    QCOMPARE(int(model.coilTests().size()), 1);
    QCOMPARE(int(model.rows().size()), 5);
    QCOMPARE(model.rows()[2].experiment.C, std::string("12,5"));
    QCOMPARE(model.fields().student, std::string("Петренко Іван"));
    QCOMPARE(model.fields().group, std::string("ЕА-21"));
    QCOMPARE(model.fields().conclusions, std::string("Струм найменший."));
    QCOMPARE(model.diagramChoice(), (DiagramChoice{false, {1, 3}}));
    QCOMPARE(Protocol()->findChild<QLineEdit *>("studentNameField")->text(),
             QStringLiteral("Петренко Іван"));
    // The rows are the very rows the exercise made here too.
    for (const JournalEntry &entry : model.rows())
        QCOMPARE(entry.experiment.values,
                 RecomputeExperiment(*model.coilTest(1), "200", entry.experiment.C, "50").values);
    // The killed program's file is gone, this one's has the journal.
    QTRY_VERIFY(QFile::exists(journal->document()->recovery().path()));
    QCOMPARE(QDir(RecoveryFolder()).entryList({QStringLiteral("recovery-*.rezonans")}).size(), 1);
}

// A journal saved to a file and changed after it, then killed: the journal recovered is that
// file's again, with the changes not saved yet, and Ctrl+S writes them to it without asking.
void TestJournalDocument::killedSavedJournalIsItsFileAgain()
{
    const QString saved = dir.filePath(QStringLiteral("журнал.rezonans"));
    ChildProcess child;
    QVERIFY(child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kChildArgument), dataFolder(), saved}));
    QVERIFY2(child.readUntil("done\n", 60000), child.errors().constData());
    QTest::qWait(1000);
    child.kill();
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.signal(), std::optional<int>(SIGKILL));
    QCOMPARE(int(ReadJournalFileAt(saved).opened->journal.rows().size()), 4);

    SeparatorGuard separator(U',');
    JournalWindow *journal = OpenJournal(window);
    const QString text = banner("recoveryText")->text();
    QVERIFY2(text.endsWith(QStringLiteral(", 5 дослідів, зміни до файлу «журнал.rezonans»")),
             qPrintable(text));
    journal->findChild<QPushButton *>("restoreButton")->click();
    QCOMPARE(int(journal->model().rows().size()), 5);
    QCOMPARE(journal->document()->filePath(), QFileInfo(saved).absoluteFilePath());
    QCOMPARE(journal->windowTitle(),
             QStringLiteral("журнал.rezonans[*] — Журнал лабораторної роботи №1.7"));
    QVERIFY(journal->isWindowModified());

    bool asked = false;
    SetSavePathChooserForTests(
        [&asked](QWidget *, const QString &, const QString &, const QStringList &) {
            asked = true;
            return SavePathChoice{};
        });
    journal->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(journal));
    QTest::keyClick(journal, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!asked);
    QVERIFY(!journal->isWindowModified());
    QCOMPARE(ReadJournalFileAt(saved).opened->journal.content(), journal->model().content());
    QCOMPARE(QDir(RecoveryFolder()).entryList({QStringLiteral("recovery-*.rezonans")}).size(), 0);
}

void TestJournalDocument::changedOrGoneFileIsNotWrittenOver_data()
{
    QTest::addColumn<bool>("gone");
    QTest::newRow("written by another program") << false;
    QTest::newRow("deleted") << true;
}

// The journal's file changed on the disk or deleted after the journal was saved to it: Ctrl+S
// on the recovered journal says why and asks where, as "Зберегти журнал як…" does, and the other
// program's file stays as it is.
void TestJournalDocument::changedOrGoneFileIsNotWrittenOver()
{
    QFETCH(bool, gone);
    SeparatorGuard separator(U',');
    DoTheExercise(window, 1);
    const QString saved = dir.filePath(QStringLiteral("журнал.rezonans"));
    saveVia(saved);
    FindJournal()->save();
    DoExperiment(window, QStringLiteral("200"), QStringLiteral("10"));
    window.close();  // flushes the pending write

    const QByteArray others = "{\"written\": \"elsewhere\"}";
    if (gone) {
        QVERIFY(QFile::remove(saved));
    } else {
        QFile file(saved);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(others);
    }
    QVERIFY(window.open());
    JournalWindow *journal = OpenJournal(window);
    journal->findChild<QPushButton *>("restoreButton")->click();
    QCOMPARE(journal->document()->filePath(), QFileInfo(saved).absoluteFilePath());

    const QString elsewhere = dir.filePath(QStringLiteral("журнал-2.rezonans"));
    QString suggested;
    SetSavePathChooserForTests(
        [&](QWidget *, const QString &, const QString &path, const QStringList &) {
            suggested = path;
            return SavePathChoice{elsewhere, 0};
        });
    // The box is looked for until it is there (the key is sent with its own events), and
    // answered with "Зберегти як…"; the watchdog ends a wait for one that never comes.
    QString said;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&said, &poll] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        said = box->objectName() + u'\n' + box->text() + u'\n' + box->informativeText();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == QStringLiteral("Зберегти як…"))
                return b->click();
        box->reject();
    });
    poll.start();
    journal->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(journal));
    QTest::keyClick(journal, Qt::Key_S, Qt::ControlModifier);
    const QString folder = QDir::toNativeSeparators(QFileInfo(saved).absolutePath());
    QCOMPARE(said,
             QStringLiteral("fileChangedBox\n") +
                 (gone ? QStringLiteral("Файлу журналу «журнал.rezonans» більше немає в папці "
                                        "«%1».")
                       : QStringLiteral("Файл журналу «журнал.rezonans» у папці «%1» змінено "
                                        "після того, як журнал було збережено в ньому чи "
                                        "відкрито з нього, тож його не перезаписано."))
                     .arg(folder) +
                 QStringLiteral("\nОберіть, куди зберегти журнал."));
    QCOMPARE(suggested, QFileInfo(saved).absoluteFilePath());
    QCOMPARE(int(ReadJournalFileAt(elsewhere).opened->journal.rows().size()), 2);
    QCOMPARE(journal->document()->filePath(), QFileInfo(elsewhere).absoluteFilePath());
    QVERIFY(!journal->isWindowModified());
    if (gone) {
        QVERIFY(!QFile::exists(saved));
    } else {
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), others);
    }
}

// Close ends the program at once; what was not saved is offered next time; "Відкинути" can be
// taken back with "Повернути", and the file goes only once the strip is closed; a journal saved
// and not changed since leaves nothing to offer.
void TestJournalDocument::closedWithoutSavingIsOfferedAndDiscarded()
{
    SeparatorGuard separator(U',');
    DoTheExercise(window, 2);
    window.close();  // flushes the pending write
    QVERIFY(window.open());
    JournalWindow *journal = OpenJournal(window);
    QVERIFY(banner("recoveryText")->text().endsWith(QStringLiteral(", 2 досліди")));
    const auto button = [&journal](const char *name) {
        return journal->findChild<QPushButton *>(QString::fromLatin1(name));
    };
    const auto leftFiles = [] {
        return QDir(RecoveryFolder()).entryList({QStringLiteral("recovery-*")}).size();
    };
    button("discardButton")->click();
    QVERIFY(journal->model().empty());
    QVERIFY(banner("recoveryText")->text().endsWith(QStringLiteral(", 2 досліди) відкинуто.")));
    QVERIFY(leftFiles() > 0);
    button("takeBackButton")->click();
    QVERIFY(button("restoreButton")->isVisibleTo(journal));
    QVERIFY(banner("recoveryText")->text().endsWith(QStringLiteral(", 2 досліди")));
    button("restoreButton")->click();
    QCOMPARE(int(journal->model().rows().size()), 2);

    // Offered again at the next start, discarded again and the strip closed: the file goes.
    window.close();
    QVERIFY(window.open());
    journal = OpenJournal(window);
    button("discardButton")->click();
    button("recoveryCloseButton")->click();
    QVERIFY(!journal->findChild<QWidget *>("recoveryBanner")->isVisibleTo(journal));
    QVERIFY(journal->model().empty());
    QCOMPARE(leftFiles(), 0);

    // Saved and not changed since: nothing is offered.
    DoTheExercise(window, 1);
    saveVia(dir.filePath(QStringLiteral("журнал.rezonans")));
    FindJournal()->save();
    QCOMPARE(QDir(RecoveryFolder()).entryList({QStringLiteral("recovery-*.rezonans")}).size(), 0);
    window.close();
    QVERIFY(window.open());
    OpenJournal(window);
    QVERIFY(!FindJournal()->findChild<QWidget *>("recoveryBanner")->isVisibleTo(FindJournal()));
}

// A journal restored in the next run: its title says it is not saved, the charts' check boxes
// are as they were left, the protocol has charts worked out from it, and the coil tested again
// with the same readings is coil test № 1 again, not a new one.
void TestJournalDocument::restoredJournalIsAsItWasLeft()
{
    SeparatorGuard separator(U',');
    DoTheExercise(window, 2);
    FindJournal()->findChild<QCheckBox *>("resonanceMarkerBox")->setChecked(true);
    FindJournal()->findChild<QCheckBox *>("measuredPointsBox")->setChecked(true);
    window.close();
    QVERIFY(window.open());
    JournalWindow *journal = OpenJournal(window);
    QCOMPARE(journal->windowTitle(), QStringLiteral("Журнал лабораторної роботи №1.7"));
    journal->findChild<QPushButton *>("restoreButton")->click();
    QCOMPARE(int(journal->model().rows().size()), 2);
    QCOMPARE(journal->windowTitle(),
             QStringLiteral("Журнал лабораторної роботи №1.7 (не збережено)"));
    QVERIFY(journal->findChild<QCheckBox *>("resonanceMarkerBox")->isChecked());
    QVERIFY(journal->findChild<QCheckBox *>("measuredPointsBox")->isChecked());
    // No chart was drawn before: the protocol's charts are worked out from the coil test and
    // the rows, and say so.
    const ProtocolCharts charts = FindJournal()->protocolCharts();
    QCOMPARE(charts.charts.size(), 3);
    QVERIFY(charts.workedOut);
    QVERIFY(ProtocolTexts().contains(QStringLiteral("тож їх розраховано за журналом")));
    QVERIFY(!ProtocolTexts().contains(
        QStringLiteral("Графіків у цьому запуску програми ще не побудовано.")));

    TestWorkedCoil(window);
    QCOMPARE(int(journal->model().coilTests().size()), 1);
    QCOMPARE(journal->findChild<QGroupBox *>("coilBox")->title(),
             QStringLiteral("Випробування котушки № 1"));
    DoExperiment(window, QStringLiteral("200"), QStringLiteral("7"));
    QCOMPARE(journal->model().rows().back().coilTest, 1);
}

// A recovery file that cannot be read is renamed, never deleted, and the window says where.
void TestJournalDocument::unreadableRecoveryFileIsSetAside()
{
    const QString folder = RecoveryFolder();
    QVERIFY(QDir().mkpath(folder));
    QFile broken(folder + QStringLiteral("/recovery-0123.rezonans"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"format\": \"rezonans-journal\", \"version\": 1, \"sep");
    broken.close();
    JournalWindow *journal = OpenJournal(window);
    const QString text = banner("recoveryText")->text();
    QVERIFY2(text.contains(QStringLiteral("не вдалося прочитати")) &&
                 text.contains(QStringLiteral("обривається")) &&
                 text.contains(QStringLiteral("перейменовано на")),
             qPrintable(text));
    QVERIFY(!QFile::exists(broken.fileName()));
    const QStringList aside = QDir(folder).entryList({QStringLiteral("unreadable-*")});
    QCOMPARE(aside.size(), 1);
    QVERIFY(text.contains(aside.first()));
    QVERIFY(journal->findChild<QPushButton *>("recoveryCloseButton")->isVisibleTo(journal));
    QVERIFY(!journal->findChild<QPushButton *>("restoreButton")->isVisibleTo(journal));
}

// A program still running holds its lock: its file is not offered, nor touched.
void TestJournalDocument::liveProgramsFileIsLeftAlone()
{
    SeparatorGuard separator(U',');
    TestWorkedCoil(window);
    DoExperiment(window, QStringLiteral("200"), QStringLiteral("10"));
    JournalDocument *first = JournalLinkOf(*window.form())->document();
    first->recovery().flush();
    QVERIFY(QFile::exists(first->recovery().path()));
    // A second program beside it, here a second main window with a journal of its own.
    TForm1 other;
    auto *otherJournal = JournalLinkOf(other)->open();
    QVERIFY(!otherJournal->findChild<QWidget *>("recoveryBanner")->isVisibleTo(otherJournal));
    QVERIFY(QFile::exists(first->recovery().path()));
    QVERIFY(first->recovery().path() != JournalLinkOf(other)->document()->recovery().path());
}

// Where the recovery file cannot be written, the window says so and asks for a save.
void TestJournalDocument::recoveryFileThatCannotBeWrittenIsSaid()
{
    QFile blocker(dataFolder());  // a file where the data folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SeparatorGuard separator(U',');
    JournalWindow *journal = OpenJournal(window);
    TestWorkedCoil(window);
    QTRY_VERIFY(journal->findChild<QWidget *>("noticeBanner")->isVisibleTo(journal));
    const QString text = journal->findChild<QLabel *>("noticeText")->text();
    QVERIFY2(text.startsWith(QStringLiteral("Не вдалося записати файл")) &&
                 text.contains(QStringLiteral("це файл, а не папка")) &&
                 text.endsWith(QStringLiteral("збережіть журнал у файл (Ctrl+S), щоб його не "
                                              "втратити.")),
             qPrintable(text));
}

// A student typing on and on is covered within the delay of the first change, not only once
// the typing stops; a journal opened from its file leaves no recovery file of the work it
// replaced.
void TestJournalDocument::recoveryFileFollowsTheEdits()
{
    SeparatorGuard separator(U',');
    DoTheExercise(window, 1);
    const QString saved = dir.filePath(QStringLiteral("журнал.rezonans"));
    saveVia(saved);
    FindJournal()->save();
    JournalDocument *document = FindJournal()->document();
    const QString recovery = document->recovery().path();
    QVERIFY(!QFile::exists(recovery));

    // A change every 100 ms for twice the delay: the file is there before the changes stop.
    QElapsedTimer typing;
    typing.start();
    for (int i = 0; typing.elapsed() < 2 * RecoveryWriter::kRecoveryDelayMs; ++i) {
        ProtocolFields fields = document->model().fields();
        fields.conclusions = "Струм найменший" + std::string(std::size_t(i % 7 + 1), '.');
        document->model().setFields(fields);
        QTest::qWait(100);
    }
    QVERIFY(QFile::exists(recovery));
    QVERIFY(ReadJournalFileAt(recovery).opened);

    // The saved journal opened again in place of the unsaved work: nothing of it is left.
    openVia(saved);
    AnswerQuestionWith(QStringLiteral("Замінити"));
    FindJournal()->open();
    QCOMPARE(document->filePath(), QFileInfo(saved).absoluteFilePath());
    QVERIFY(!document->modified());
    document->recovery().flush();
    QTest::qWait(RecoveryWriter::kRecoveryDelayMs + 100);
    QVERIFY(!QFile::exists(recovery));
    QCOMPARE(QDir(RecoveryFolder()).entryList({QStringLiteral("recovery-*.rezonans")}).size(), 0);
}

void TestJournalDocument::roundTripIsExact_data()
{
    QTest::addColumn<char32_t>("separator");
    QTest::newRow("comma") << U',';
    QTest::newRow("point") << U'.';
}

// Save, clear, open: the same journal, the same cells and the same protocol, and the title
// names the file.
void TestJournalDocument::roundTripIsExact()
{
    QFETCH(char32_t, separator);
    SeparatorGuard guard(separator);
    TestWorkedCoil(window, separator == U',' ? "0,5" : "0.5");
    OpenJournal(window);
    for (const char *C : {"5", "10,5", "12,73", "20"})
        DoExperiment(window, QStringLiteral("200"),
                     QString::fromUtf8(C).replace(u',', QChar(char16_t(separator))));
    JournalWindow *journal = FindJournal();
    journal->document()->model().deleteRows({2});
    journal->document()->model().tickDiagram(4, false);
    Protocol()->findChild<QLineEdit *>("studentNameField")->setText("Коваль Олена");
    const JournalContent saved = journal->model().content();
    const QString cells = TableCells(journal);
    const QString protocol = ProtocolTexts();

    const QString path = dir.filePath(QStringLiteral("журнал.rezonans"));
    saveVia(path);
    QTest::keyClick(journal, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(path));
    QVERIFY(journal->windowTitle().startsWith(QStringLiteral("журнал.rezonans[*] — ")));
    QVERIFY(!journal->isWindowModified());

    journal->document()->model().clear();
    QVERIFY(journal->isWindowModified());
    openVia(path);
    AnswerQuestionWith(QStringLiteral("Замінити"));
    journal->open();
    QCOMPARE(journal->model().content(), saved);
    QCOMPARE(TableCells(journal), cells);
    QCOMPARE(ProtocolTexts(), protocol);
    QVERIFY(!journal->isWindowModified());
    QVERIFY(!journal->findChild<QWidget *>("noticeBanner")->isVisibleTo(journal));
    // Ctrl+S now saves to the same file without asking.
    SetSavePathChooserForTests(
        [](QWidget *, const QString &, const QString &, const QStringList &) {
            return SavePathChoice{};  // a dialog would cancel
        });
    Protocol()->findChild<QLineEdit *>("studentGroupField")->setText("ЕА-21");
    journal->save();
    QVERIFY(ReadJournalFileAt(path).opened->journal.fields().group == "ЕА-21");
}

// A save into a folder that is not there says so, and the older file stays whole.
void TestJournalDocument::failedSaveKeepsTheOlderFile()
{
    SeparatorGuard guard(U',');
    DoTheExercise(window, 1);
    const QString missing = dir.filePath(QStringLiteral("немає/журнал.rezonans"));
    saveVia(missing);
    ErrorBoxCatcher boxes;
    FindJournal()->saveAs();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.title(), QStringLiteral("Помилка запису"));
    QVERIFY2(boxes.text().contains(QStringLiteral("папки")), qPrintable(boxes.text()));
    QVERIFY(FindJournal()->document()->filePath().isEmpty());

    // Saved once, then a save that cannot finish: the first file as it was.
    const QString path = dir.filePath(QStringLiteral("журнал.rezonans"));
    saveVia(path);
    FindJournal()->saveAs();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray older = file.readAll();
    file.close();
    DoExperiment(window, QStringLiteral("200"), QStringLiteral("11"));
    {
        FileSizeLimit limit(older.size() / 2);
        FindJournal()->save();
    }
    QCOMPARE(boxes.count(), 2);
    QVERIFY2(boxes.texts().value(1).contains(QStringLiteral("запис обірвався")),
             qPrintable(boxes.texts().value(1)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), older);
    QVERIFY(FindJournal()->isWindowModified());
}

// A file the reader refuses: its message in a warning box, and the journal as it was; a journal
// with rows asks before it is replaced.
// A lab's instruments stay the same: the next run starts with them, unchanged and with nothing to
// save; a journal kept before the instruments were kept opens with them too.
void TestJournalDocument::instrumentsAreRememberedBetweenRuns()
{
    Instruments instruments;
    instruments.meter(MeterRole::Voltage) = {0.5, 300};
    instruments.capacitorTolerance = 2;
    {
        JournalDocument first;
        first.model().setInstruments(instruments);
    }
    JournalDocument next;
    QVERIFY(next.model().instruments() == instruments);
    QVERIFY(!next.modified());

    QJsonObject old = QJsonDocument::fromJson(JournalFileBytes(JournalModel())).object();
    old.remove(QStringLiteral("instruments"));
    const QString path = dir.filePath(QStringLiteral("торішній.rezonans"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(old).toJson());
    file.close();
    QVERIFY(next.open(path).opened);
    QVERIFY(next.model().instruments() == instruments);
}

void TestJournalDocument::refusedFileLeavesTheJournal()
{
    SeparatorGuard guard(U',');
    DoTheExercise(window, 2);
    const JournalContent before = FindJournal()->model().content();
    const QString path = dir.filePath(QStringLiteral("не журнал.rezonans"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("це не JSON");
    file.close();

    openVia(path);
    AnswerQuestionWith(QStringLiteral("Скасувати"));
    FindJournal()->open();
    QCOMPARE(FindJournal()->model().content(), before);

    AnswerQuestionWith(QStringLiteral("Замінити"));
    QTimer::singleShot(50, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Closed whatever it says, checked after.
        const QString name = box->objectName(), text = box->text();
        box->accept();
        QCOMPARE(name, QStringLiteral("openFailureBox"));
        QVERIFY2(text.startsWith(QStringLiteral("Файл «")) &&
                     text.contains(QStringLiteral("не журнал.rezonans» не відкрито: ")),
                 qPrintable(text));
    });
    FindJournal()->open();
    QCOMPARE(FindJournal()->model().content(), before);
    QVERIFY(FindJournal()->document()->filePath().isEmpty());
}

void TestJournalDocument::fileGivenToTheProgram_data()
{
    QTest::addColumn<bool>("journal");
    QTest::newRow("a journal") << true;
    QTest::newRow("not a journal") << false;
}

// The program started with a file: the main window as always, then the journal window with it.
void TestJournalDocument::fileGivenToTheProgram()
{
    QFETCH(bool, journal);
    SeparatorGuard guard(U',');
    const QString path = dir.filePath(QStringLiteral("даний.rezonans"));
    {
        JournalModel model;
        model.addCoilTest(RecomputeCoilTest({"100", "0,5", "50", "120", "1"}));
        model.addExperiment(RecomputeExperiment(*model.coilTest(1), "200", "12", "50"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(journal ? JournalFileBytes(model) : QByteArray("{}"));
    }
    window.close();
    QVERIFY(window.open());
    ErrorBoxCatcher boxes;
    OpenJournalFileAtStart(*window.form(), path);
    QTRY_VERIFY(FindJournal() && FindJournal()->isVisible());
    QCOMPARE(int(FindJournal()->model().rows().size()), journal ? 1 : 0);
    if (journal) {
        QVERIFY(FindJournal()->windowTitle().startsWith(QStringLiteral("даний.rezonans")));
    } else {
        QTRY_COMPARE(boxes.count(), 1);
        QVERIFY(boxes.text().contains(QStringLiteral("не відкрито")));
    }
}

// The points of every series of `charts`, as the protocol draws them: "x y colour" each, to 17
// digits, a list per series.
QList<QStringList> PointsOf(const QList<const ChartView *> &charts)
{
    QList<QStringList> points;
    for (const ChartView *chart : charts)
        for (const LineSeries *series : chart->series()) {
            QStringList texts;
            for (const ChartPoint &p : series->points())
                texts.append(QStringLiteral("%1 %2 %3")
                                 .arg(p.x, 0, 'g', 17)
                                 .arg(p.y, 0, 'g', 17)
                                 .arg(p.colour.name()));
            points.append(texts);
        }
    return points;
}

// Charts drawn, the journal saved and left: the recovered journal and the saved file, each in a
// fresh window, draw the very same curves in the protocol, and a chart drawn anew wins.
void TestJournalDocument::chartsComeBackWithTheJournal()
{
    SeparatorGuard guard(U',');
    DoTheExercise(window, 3);
    window.find<SpinEdit>("SpinEdit5")->setText(QStringLiteral("20"));
    for (int graph = 1; graph <= 3; ++graph)
        DrawGraph(window, graph);
    const QList<const ChartView *> drawn{window.find<ChartView>("Chart1"),
                                         window.find<ChartView>("Chart2"),
                                         window.find<ChartView>("Chart3")};
    const QList<QStringList> points = PointsOf(drawn);
    QCOMPARE(points.size(), 5);
    QCOMPARE(points[0].size(), 191);  // 1 to 20 мкФ in steps of 0,1
    const QString path = dir.filePath(QStringLiteral("з графіками.rezonans"));
    QString failure;
    QVERIFY2(JournalLinkOf(*window.form())->document()->save(path, &failure), qPrintable(failure));
    DoExperiment(window, QStringLiteral("200"), QStringLiteral("16"));  // unsaved: recovered

    const auto protocolHasTheCharts = [&] {
        const ProtocolCharts charts = FindJournal()->protocolCharts();
        QVERIFY(!charts.workedOut);
        QCOMPARE(charts.charts.size(), 3);
        for (const ChartView *chart : charts.charts)
            QVERIFY(!drawn.contains(chart));  // this window's own are empty
        QVERIFY(PointsOf(charts.charts) == points);
        const QString texts = ProtocolTexts();
        QVERIFY(texts.contains(QStringLiteral("Графік залежності кута (ф) у електричному колі від "
                                              "зміни величини ємності конденсатора С")));
        QVERIFY(!texts.contains(QStringLiteral("розраховано за журналом")));
    };
    window.close();
    QVERIFY(window.open());
    OpenJournal(window)->findChild<QPushButton *>("restoreButton")->click();
    QCOMPARE(int(FindJournal()->model().rows().size()), 4);
    protocolHasTheCharts();

    window.close();
    QVERIFY(window.open());
    OpenJournal(window)->findChild<QPushButton *>("discardButton")->click();
    JournalLinkOf(*window.form())->openFile(path);
    QCOMPARE(int(FindJournal()->model().rows().size()), 3);
    protocolHasTheCharts();

    // The phase graph drawn again over another range: this run's chart is shown and kept.
    TestWorkedCoil(window);
    window.find<SpinEdit>("SpinEdit5")->setText(QStringLiteral("10"));
    DrawGraph(window, 3);
    const ChartView *phase = window.find<ChartView>("Chart3");
    QCOMPARE(phase->series()[0]->count(), 91);
    const ProtocolCharts charts = FindJournal()->protocolCharts();
    QCOMPARE(charts.charts.size(), 3);
    QCOMPARE(charts.charts[2], phase);
    QVERIFY(PointsOf({charts.charts[0]}) == points.mid(0, 3));
    QCOMPARE(FindJournal()->model().sweep(3)->Ce, 10.0);
    QVERIFY(FindJournal()->document()->modified());
}

// A journal saved before the charts were kept: charts worked out from its coil test and rows,
// with the line under them that says so; a journal without a coil test keeps the sentence.
void TestJournalDocument::olderJournalsChartsAreWorkedOut()
{
    SeparatorGuard guard(U',');
    OpenJournal(window);
    JournalLinkOf(*window.form())
        ->openFile(QStringLiteral(REZONANS_JOURNAL_FILES) + "/first-journal.json");
    QCOMPARE(int(FindJournal()->model().rows().size()), 2);
    const ProtocolCharts charts = FindJournal()->protocolCharts();
    QVERIFY(charts.workedOut);
    QCOMPARE(charts.charts.size(), 3);
    // The coil's C₀ 12,73 мкФ and the rows at 10 and 14 мкФ: 5 to 21 мкФ in steps of 0,1.
    const LineSeries *current = charts.charts[0]->series()[0];
    QCOMPARE(current->count(), 161);
    QCOMPARE(current->points().first().x, 5.0);
    QCOMPARE(current->points().last().x, 21.0);
    // The lines of the page as one text.
    QVERIFY(ProtocolTexts()
                .replace(u'\n', u' ')
                .contains(QStringLiteral(
                    "У цьому запуску програми графіків не будували, тож їх розраховано за "
                    "журналом: котушка з випробування № 1, U = 200 В, ємність C від 5 до 21 "
                    "мкФ із кроком 0,1 мкФ, щоб охопити всі досліди з цією котушкою і C₀.")));

    JournalModel noCoil;
    noCoil.setFields({"Петренко Іван", "ЕА-21", "", "", ""});
    FindJournal()->document()->restore(noCoil);
    QVERIFY(FindJournal()->protocolCharts().charts.isEmpty());
    QVERIFY(
        ProtocolTexts()
            .replace(u'\n', u' ')
            .contains(QStringLiteral(
                "Графіків у цьому запуску програми ще не побудовано. У журналі немає ні збережених "
                "графіків, ні випробування котушки з дослідами, за якими їх можна розрахувати.")));
}

// The journal window opened only after the coil test and a row: the page's charts and the
// protocol's worked-out ones have the line at C₀ and the measured point at once, not only after
// the next change of the journal.
void TestJournalDocument::journalOpenedLateMarksTheCharts()
{
    SeparatorGuard guard(U',');
    RememberMarksResonance(true);
    RememberShowsMeasuredPoints(true);
    TestWorkedCoil(window);
    DoExperiment(window, QStringLiteral("200"), QStringLiteral("10"));
    JournalModel &model = JournalLinkOf(*window.form())->document()->model();
    const int row = model.rows().back().number;
    model.setMeasured(row, MeasuredQuantity::I, "0,5");
    QVERIFY(!FindJournal());

    OpenJournal(window);
    const ChartView *page = window.find<ChartView>("Chart1");
    QVERIFY(page->verticalMarker().has_value());
    const ProtocolCharts charts = FindJournal()->protocolCharts();
    QVERIFY(charts.workedOut);
    QCOMPARE(charts.charts.size(), 3);
    for (const ChartView *chart : charts.charts)
        QCOMPARE(chart->verticalMarker(), page->verticalMarker());
    QCOMPARE(charts.charts[0]->measuredPoints().size(), 1);
    QCOMPARE(charts.charts[0]->measuredPoints()[0].points.size(), 1);
}

int main(int argc, char **argv)
{
    if ((argc == 3 || argc == 4) && qstrcmp(argv[1], kChildArgument) == 0)
        return FiveExperiments(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestJournalDocument test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journal_document.moc"
