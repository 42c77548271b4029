// The class view as a teacher uses it: a folder read in the background with its rows coming in,
// the table filtered and sorted by its checks, grades typed and kept in the class file (and
// found again with the folder, a class file that cannot be read set aside, not written over),
// the exports, a reading cancelled, and no student's file touched.
#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QMessageBox>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "lab/class_view/qt/class_file.h"
#include "lab/class_view/qt/class_table_model.h"
#include "lab/class_view/qt/class_window.h"
#include "lab/journal/qt/journal_file.h"
#include "support/class_journals.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_recovery.h"
#include "lab/journal/qt/journal_window.h"
#include "toolkit/chart_view.h"
#include "support/journal_steps.h"
#include "support/separator_guard.h"
#include "support/window_fixture.h"
#include "toolkit/save_file.h"

namespace {

QMap<QString, QByteArray> Fingerprints(const QString &folder)
{
    QMap<QString, QByteArray> prints;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(kClassFileName)))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        prints[path] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) +
                       QByteArray::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    return prints;
}

// Closes the next message box once it is up; its text is in the string from then on.
std::shared_ptr<QString> CloseNextBox()
{
    auto text = std::make_shared<QString>();
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *text = box->text();
            box->close();
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
    return text;
}

int ModelRowOf(const ClassTableModel *model, int n)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        const auto &participant = model->rows()[std::size_t(r)].entry.participant;
        if (participant && participant->id == std::to_string(700100 + n))
            return r;
    }
    return -1;
}

}  // namespace

class TestClassWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readAndFilter();
    void grades();
    void exports();
    void classFileRefused();
    void cancelled();
    void journalShownViewOnly();
    void fromTheJournalWindow();

private:
    bool read(ClassWindow &window, const QString &folder);

    WindowFixture window_;                 // the application set up as the program sets it up
    std::optional<SeparatorGuard> comma_;  // after the set-up, which reads the regional one
    std::unique_ptr<QTemporaryDir> dir_;
    QString folder_;
};

void TestClassWindow::initTestCase()
{
    comma_.emplace(U',');
}

void TestClassWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    folder_ = dir_->filePath(QStringLiteral("ЕА-21 Лаб 1.7"));
    // Four honest hand-ins, a doctored row (5), a copy of 2 (6), a file cut short (7).
    for (int n = 1; n <= 4; ++n)
        WriteHandIn(folder_, n, JournalFileBytes(HonestJournal(n)));
    WriteHandIn(folder_, 5, DoctoredBytes(JournalFileBytes(HonestJournal(5))));
    WriteHandIn(folder_, 6, JournalFileBytes(HonestJournal(2)));
    const QByteArray cut = JournalFileBytes(HonestJournal(7));
    WriteHandIn(folder_, 7, cut.left(100));
}

void TestClassWindow::cleanup()
{
    ClassWindow::setFolderChooserForTests({});
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<JournalWindow *>(top) || qobject_cast<ClassWindow *>(top))
            delete top;
    window_.finish();
}

bool TestClassWindow::read(ClassWindow &window, const QString &folder)
{
    QSignalSpy finished(&window, &ClassWindow::readingFinished);
    window.openFolder(folder);
    return finished.wait(30000) && !window.reading();
}

void TestClassWindow::readAndFilter()
{
    const auto before = Fingerprints(folder_);
    ClassWindow window;
    window.show();
    // Before a folder is chosen there is nothing to check again.
    QVERIFY(!window.findChild<QPushButton *>("classAgainButton")->isEnabled());
    QSignalSpy rowsIn(window.tableModel(), &QAbstractItemModel::rowsInserted);
    QVERIFY(read(window, folder_));
    QCOMPARE(rowsIn.count(), 7);  // one by one as they were read
    QCOMPARE(window.tableModel()->rowCount(), 7);
    QCOMPARE(window.findChild<QLabel *>("classStatus")->text(),
             QStringLiteral("Журналів: 7, з позначками: 4."));
    QVERIFY(!window.findChild<QProgressBar *>("classProgress")->isVisible());

    ClassFilterModel *filter = window.filterModel();
    filter->setShow(ClassFilterModel::Show::Flagged);
    QCOMPARE(filter->rowCount(), 4);  // 2 and 6 copies, 5 doctored, 7 cut short
    filter->setShow(ClassFilterModel::Show::Flag, ClassFlag::Copy);
    QCOMPARE(filter->rowCount(), 2);
    filter->setShow(ClassFilterModel::Show::Clean);
    QCOMPARE(filter->rowCount(), 3);
    filter->setShow(ClassFilterModel::Show::All);
    filter->setText(QStringLiteral("мельник"));
    QCOMPARE(filter->rowCount(), 1);
    filter->setText({});

    // Sorted by the doctored rows, most first: the doctored journal heads the table.
    filter->sort(int(ClassColumn::Doctored), Qt::DescendingOrder);
    const QModelIndex first = filter->index(0, int(ClassColumn::Doctored));
    QCOMPARE(first.data().toString(), QStringLiteral("дослід № 3"));
    QCOMPARE(first.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 214, 214));
    QCOMPARE(Fingerprints(folder_), before);
}

void TestClassWindow::grades()
{
    ClassWindow window;
    QVERIFY(read(window, folder_));
    ClassTableModel *model = window.tableModel();
    const int row = ModelRowOf(model, 1);
    QVERIFY(model->setData(model->index(row, ClassTableModel::kGradeColumn), "87.5"));
    QVERIFY(model->setData(model->index(row, ClassTableModel::kCommentColumn), "Добре."));
    QCOMPARE(model->index(row, ClassTableModel::kGradeColumn).data().toString(), "87,5");
    QCOMPARE(model->index(row, ClassTableModel::kNationalColumn).data().toString(), "4 (добре)");
    QCOMPARE(model->index(row, ClassTableModel::kEctsColumn).data().toString(), "B");
    // A grade the scale refuses is kept as typed and marked.
    const int other = ModelRowOf(model, 3);
    QVERIFY(model->setData(model->index(other, ClassTableModel::kGradeColumn), "101"));
    QCOMPARE(model->index(other, ClassTableModel::kGradeColumn).data().toString(), "101");
    QCOMPARE(model->index(other, ClassTableModel::kGradeColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Оцінку не прийнято: оцінка в балах має бути числом від 0 до 100 (не "
                            "більше двох знаків після коми)."));

    // The class file holds them; the folder opened again finds them.
    const ClassFileReading kept = ReadClassFileOf(folder_);
    QVERIFY(kept.grades);
    QCOMPARE(kept.grades->grades.size(), 2u);
    ClassWindow again;
    QVERIFY(read(again, folder_));
    QCOMPARE(again.tableModel()
                 ->index(ModelRowOf(again.tableModel(), 1), ClassTableModel::kCommentColumn)
                 .data()
                 .toString(),
             QStringLiteral("Добре."));
}

void TestClassWindow::exports()
{
    ClassWindow window;
    QVERIFY(read(window, folder_));
    ClassTableModel *model = window.tableModel();
    model->setData(model->index(ModelRowOf(model, 1), ClassTableModel::kGradeColumn), "90");
    model->setData(model->index(ModelRowOf(model, 2), ClassTableModel::kGradeColumn), "61");
    model->setData(model->index(ModelRowOf(model, 2), ClassTableModel::kCommentColumn),
                   "Копія, перероблюйте");
    model->setAssignment("Лаб. 1.7");

    QString saved;
    SetSavePathChooserForTests(
        [&saved, this](QWidget *, const QString &, const QString &suggested, const QStringList &) {
            saved = dir_->filePath(QFileInfo(suggested).fileName());
            return SavePathChoice{saved, 0};
        });
    window.exportGradebook();
    QFile gradebook(saved);
    QVERIFY(gradebook.open(QIODevice::ReadOnly));
    QCOMPARE(gradebook.readAll(), QByteArray("Email address,Лаб. 1.7,Лаб. 1.7 (feedback)\r\n"
                                             "student1@example.org,90,\r\n"
                                             "student2@example.org,61,\"Копія, "
                                             "перероблюйте\"\r\n"));

    window.exportTable();
    QFile table(saved);
    QVERIFY(table.open(QIODevice::ReadOnly));
    QVERIFY(table.readAll().startsWith("\xEF\xBB\xBF"
                                       "Студент;Група;"));

    const QString sheet = dir_->filePath(QStringLiteral("відомість.csv"));
    QFile sheetFile(sheet);
    QVERIFY(sheetFile.open(QIODevice::WriteOnly));
    sheetFile.write("Identifier,Full name,Grade,Feedback comments\n"
                    "Participant 700101,A,,\n"
                    "Participant 700199,Z,,\n");
    sheetFile.close();
    SetOpenPathChooserForTests([&sheet](QWidget *, const QString &, const QString &,
                                        const QStringList &) { return sheet; });
    auto box = CloseNextBox();
    window.fillWorksheet();
    QCOMPARE(*box, QStringLiteral("Оцінок записано у відомість: 1.\nУ відомості немає "
                                  "учасників: 700102."));
    QCOMPARE(QFileInfo(saved).fileName(), QStringLiteral("відомість (заповнена).csv"));
    QFile filled(saved);
    QVERIFY(filled.open(QIODevice::ReadOnly));
    QCOMPARE(filled.readAll(), QByteArray("Identifier,Full name,Grade,Feedback comments\n"
                                          "Participant 700101,A,90,\n"
                                          "Participant 700199,Z,,\n"));
}

void TestClassWindow::classFileRefused()
{
    // A class file that cannot be read: said when the folder opens, set aside when a grade is
    // written, never written over.
    const QString path = ClassFilePath(folder_);
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"format\": \"rezonans-class\", \"version\": 9}");
    broken.close();
    ClassWindow window;
    auto box = CloseNextBox();
    QVERIFY(read(window, folder_));
    QVERIFY2(box->startsWith(QStringLiteral("Файл «%1» не відкрито: його записано новішою "
                                            "версією програми.")
                                 .arg(QDir::toNativeSeparators(path))),
             qPrintable(*box));
    ClassTableModel *model = window.tableModel();
    model->setData(model->index(0, ClassTableModel::kGradeColumn), "75");
    const QStringList aside = QDir(folder_).entryList({QStringLiteral("rezonans-class.json.*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(QDir(folder_).filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("{\"format\": \"rezonans-class\", \"version\": 9}"));
    QVERIFY(ReadClassFileOf(folder_).grades);

    // Where the class file cannot be written, the teacher is told, naming it.
    QFile::remove(path);
    QDir().mkpath(path);
    box = CloseNextBox();
    model->setData(model->index(0, ClassTableModel::kGradeColumn), "80");
    QVERIFY2(box->startsWith(QStringLiteral("Не вдалося записати файл «%1»").arg(path)),
             qPrintable(*box));
    QCOMPARE(model->index(0, ClassTableModel::kGradeColumn).data().toString(), "80");
}

void TestClassWindow::cancelled()
{
    const QString many = dir_->filePath(QStringLiteral("багато"));
    const QByteArray bytes = JournalFileBytes(HonestJournal(1, 200, 1, 0));
    for (int n = 0; n < 300; ++n)
        WriteHandIn(many, n, bytes);
    ClassWindow window;
    QSignalSpy finished(&window, &ClassWindow::readingFinished);
    QSignalSpy rowsIn(window.tableModel(), &QAbstractItemModel::rowsInserted);
    window.openFolder(many);
    QVERIFY(rowsIn.wait(30000));
    window.cancel();
    QVERIFY(finished.wait(30000));
    const int rows = window.tableModel()->rowCount();
    QVERIFY2(rows > 0 && rows < 300, qPrintable(QString::number(rows)));
    QVERIFY(window.findChild<QLabel *>("classStatus")
                ->text()
                .startsWith(QStringLiteral("Перевірку скасовано: прочитано ")));
    // The rows read are checked among themselves: all of one file.
    QCOMPARE(window.tableModel()->rows().front().copies.size(), std::size_t(rows - 1));
}

void TestClassWindow::journalShownViewOnly()
{
    const auto before = Fingerprints(folder_);
    ClassWindow window;
    QVERIFY(read(window, folder_));
    window.openJournalOfRow(ModelRowOf(window.tableModel(), 5));
    JournalWindow *journal = FindJournal();
    QVERIFY(journal);
    QVERIFY(journal->document()->viewOnly());
    QCOMPARE(journal->model().rows().size(), 8u);
    QVERIFY(journal->windowTitle().startsWith(QStringLiteral("журнал.rezonans (лише перегляд)")));
    // The notice of the doctored row, as for any journal opened.
    QVERIFY(journal->findChild<QWidget *>("noticeBanner")->isVisible());
    for (const char *name : {"saveButton", "saveAsButton", "openButton", "deleteButton"})
        QVERIFY2(!journal->findChild<QPushButton *>(name)->isVisible(), name);
    QVERIFY(journal->findChild<QLineEdit *>("studentNameField")->isReadOnly());
    // The teacher reads the protocol with its charts, worked out from the student's rows (no
    // sweep kept in these hand-ins).
    const ProtocolCharts charts = journal->protocolCharts();
    QCOMPARE(charts.charts.size(), 3);
    QVERIFY(charts.workedOut && charts.charts[0]->series()[0]->count() > 0);
    // Delete on a selected row, and a measured value typed: the journal stays as it was.
    auto *table = journal->findChild<QTableView *>("measurementTable");
    table->setFocus();
    table->selectRow(0);
    QTest::keyClick(table, Qt::Key_Delete);
    QTest::keyClicks(table, "5");
    QCOMPARE(journal->model().rows().size(), 8u);
    QVERIFY(!journal->document()->modified());
    journal->save();  // Ctrl+S does nothing either
    QCOMPARE(Fingerprints(folder_), before);
    QVERIFY(QDir(RecoveryFolder()).entryList(QDir::Files).isEmpty());
}

void TestClassWindow::fromTheJournalWindow()
{
    // "Перевірка журналів групи…" in the student's journal window asks for the folder.
    QVERIFY(window_.open(WindowFixture::kInstantReveal));
    JournalWindow *journal = OpenJournal(window_);
    const QString folder = folder_;
    ClassWindow::setFolderChooserForTests([folder](QWidget *, const QString &) { return folder; });
    journal->findChild<QPushButton *>("classViewButton")->click();
    ClassWindow *classView = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<ClassWindow *>(top))
            classView = found;
    QVERIFY(classView && classView->isVisible());
    QCOMPARE(classView->folder(), QFileInfo(folder_).absoluteFilePath());
    QSignalSpy finished(classView, &ClassWindow::readingFinished);
    QVERIFY(!classView->reading() || finished.wait(30000));
    QCOMPARE(classView->tableModel()->rowCount(), 7);
}

QTEST_MAIN(TestClassWindow)
#include "tst_class_window.moc"
