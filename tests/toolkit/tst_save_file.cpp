// Saving a file the student asked for: the bytes land whole or not at all, an older file
// survives any failure byte for byte, no temporary file is left behind, and the failure names
// the file and what went wrong.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include "app/application_setup.h"
#include "support/error_box_catcher.h"
#include "support/file_size_limit.h"
#include "toolkit/save_file.h"

namespace {

// Gives an empty array both for a file that cannot be opened and for one with no bytes, so a
// comparison with empty bytes does not prove that the file exists. The tests that save also
// compare the folder's listing.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here returns from this helper only: the calling test is marked as failed but runs
// on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Bytes that are not all alike, so a cut or a shifted copy shows.
QByteArray Pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The multiplier 7 is odd, so i * 7 takes all 256 byte values before it repeats. The term i /
    // 256 then shifts each further block by one: byte 0 is 0, while byte 256 is (1792 + 1) & 0xFF
    // = 1.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xFF);
    return bytes;
}

}  // namespace

// Qt Test runs each test once per row of the function with the same name and the ending _data.
// Tests that write files make a new temporary folder in each run, so no row sees what another one
// left.
class TestSaveFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }

    void writesExactlyTheBytes_data();
    void writesExactlyTheBytes();
    void failureNamesTheFileAndTheCause_data();
    void failureNamesTheFileAndTheCause();
    void shortWriteKeepsTheOlderFile_data();
    void shortWriteKeepsTheOlderFile();
    void failureIsAWarningOfTheWindow();
    void suggestedPath_data();
    void suggestedPath();
    void dialogGivesThePathWithTheFiltersExtension_data();
    void dialogGivesThePathWithTheFiltersExtension();
};

void TestSaveFile::writesExactlyTheBytes_data()
{
    QTest::addColumn<QByteArray>("older");  // empty: no file before
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("new file") << QByteArray() << Pattern(100000);
    // The old content is the longer one, so any tail of it left behind the new bytes would show.
    QTest::newRow("replaces a longer file") << Pattern(300000) << QByteArray("short");
    // No bytes at all is still content to save: the older file must end up empty, not kept or
    // removed.
    QTest::newRow("empty file over an older one") << Pattern(10) << QByteArray();
}

void TestSaveFile::writesExactlyTheBytes()
{
    QFETCH(QByteArray, older);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("графік.png"));
    if (!older.isEmpty())
        WriteFile(path, older);
    // A marker rather than an empty string, so that the check after the call shows that a
    // successful save leaves the message alone.
    QString failure = QStringLiteral("untouched");
    QVERIFY(SaveFileAtomically(path, bytes, &failure));
    QCOMPARE(failure, QStringLiteral("untouched"));
    QCOMPARE(ReadAll(path), bytes);
    // Hidden entries are listed too, as a temporary file with a leading dot would otherwise go
    // unseen.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("графік.png")});
}

void TestSaveFile::failureNamesTheFileAndTheCause_data()
{
    QTest::addColumn<QString>("relative");  // under the test's folder, "~" stands for it
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder not there") << "немає/точки.csv"
                                      << "папки «~/немає» немає";
    // The message names the topmost folder that is missing, not the deepest one.
    QTest::newRow("deeper folders not there") << "немає/і/цієї/точки.csv"
                                              << "папки «~/немає» немає";
    QTest::newRow("a file on the path") << "файл/точки.csv"
                                        << "«~/файл» — це файл, а не папка";
    QTest::newRow("the name is a folder") << "папка"
                                          << "під цією назвою вже є папка";
    // 300 two-byte letters and the extension make 604 bytes, beyond the 255 that common file
    // systems allow for one name.
    QTest::newRow("name too long") << QString(300, u'я') + ".csv"
                                   << "назва файлу задовга";
    QTest::newRow("no name") << ""
                             << "не вказано назви файлу";
}

void TestSaveFile::failureNamesTheFileAndTheCause()
{
    QFETCH(QString, relative);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("файл")), "зайнятий");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("папка")));
    // Joining an empty name to the folder would give the path of the folder itself, which is a
    // different failure.
    const QString path = relative.isEmpty() ? QString() : dir.filePath(relative);

    QString failure;
    QVERIFY(!SaveFileAtomically(path, "bytes", &failure));
    // Both places are filled by a single arg call, so a percent sign in the path is not taken for
    // a place marker.
    const QString expected =
        QStringLiteral("Не вдалося записати файл «%1»: %2.")
            .arg(QFileInfo(path).absoluteFilePath(), QString(reason).replace(u'~', dir.path()));
    QCOMPARE(failure, expected);
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("файл"))), QByteArray("зайнятий"));
    // Exactly the two prepared entries remain: neither a temporary file nor a newly made folder
    // for the missing ones.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("папка"), QStringLiteral("файл")}));
}

void TestSaveFile::shortWriteKeepsTheOlderFile_data()
{
    // Each limit lies above the 3000 bytes of the older file and below the size to be written, so
    // only the new content runs into it.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("size");
    // A file device keeps a small write in its buffer and writes it only when it is closed,
    // where a failure goes unnoticed by the commit.
    QTest::newRow("small file") << 4000 << 10000;
    QTest::newRow("large file") << 20000 << 200000;
}

// A write cut short halfway (a full disk; here the process's file size limit) must not replace
// the older file with the piece that was written.
void TestSaveFile::shortWriteKeepsTheOlderFile()
{
    QFETCH(int, limit);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("protocol.pdf"));
    const QByteArray older = Pattern(3000);
    WriteFile(path, older);

    QString failure;
    // Starts as true, so the check below can pass only if the call itself returned false.
    bool saved = true;
    {
        // The inner block destroys this object before the checks read the folder.
        FileSizeLimit lowered{rlim_t(limit)};
        saved = SaveFileAtomically(path, Pattern(size), &failure);
    }
    QVERIFY(!saved);
    QCOMPARE(failure, QStringLiteral("Не вдалося записати файл «%1»: запис обірвався: на диску "
                                     "забракло місця, або файл завеликий.")
                          .arg(path));
    QCOMPARE(ReadAll(path), older);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("protocol.pdf")});
}

void TestSaveFile::failureIsAWarningOfTheWindow()
{
    QWidget window;
    QWidget child(&window);
    // Has to exist before the call that brings up the box.
    ErrorBoxCatcher box;
    ShowSaveFailure(&child, QStringLiteral("Не вдалося записати файл «/x»: папки «/x» немає."));
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.title(), QStringLiteral("Помилка запису"));
    QCOMPARE(box.text(), QStringLiteral("Не вдалося записати файл «/x»: папки «/x» немає."));
    QCOMPARE(box.icon(), QMessageBox::Warning);
    QCOMPARE(box.buttons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    // The call was given the child, yet the box belongs to the top-level window around it.
    QCOMPARE(box.owner(), &window);
}

// In the long row a word with its space takes 21 bytes. Nine words without the last space take
// 188, or 192 with the extension, while a tenth would bring the name alone to 209.
void TestSaveFile::suggestedPath_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Графік струмів"
                           << "Графік струмів.png";
    // Refused characters and the tab act as spaces; runs of them shrink to one and those at the
    // end vanish.
    QTest::newRow("refused characters") << "I/U: \"a\" <b>\t|c|?*"
                                        << "I U a b c.png";
    // A title with nothing usable in it gives way to the fallback name passed as the second
    // argument.
    QTest::newRow("empty") << "  "
                           << "Графік.png";
    // Left as it is, this title would mean the parent folder.
    QTest::newRow("dots") << ".."
                          << "Графік.png";
    // 150 two-byte letters in words of ten: cut to whole words within 200 bytes.
    QTest::newRow("long") << QString(QString(10, u'ж') + u' ').repeated(15)
                          << QString(QString(10, u'ж') + u' ').repeated(9).trimmed() + ".png";
}

void TestSaveFile::suggestedPath()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(SuggestedSavePath(title, QStringLiteral("Графік"), QStringLiteral("png")),
             QDir::home().filePath(name));
}

void TestSaveFile::dialogGivesThePathWithTheFiltersExtension_data()
{
    QTest::addColumn<QString>("typed");  // empty: the dialog is cancelled
    QTest::addColumn<QString>("path");
    QTest::newRow("a name without an extension") << "графік"
                                                 << "графік.png";
    // The typed extension stays although the PNG filter is the chosen one: no second extension is
    // added, and the filter index is still 0.
    QTest::newRow("a name with one") << "графік.svg"
                                     << "графік.svg";
    QTest::newRow("cancelled") << ""
                               << "";
}

// The real dialog of the window: it offers the filters, starts from the suggested name, and
// gives the typed name with the chosen filter's extension.
void TestSaveFile::dialogGivesThePathWithTheFiltersExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, path);
    QTemporaryDir dir;
    const QStringList filters{QStringLiteral("Зображення PNG (*.png)"),
                              QStringLiteral("Рисунок SVG (*.svg)")};
    QWidget window;
    QStringList offered;
    QString started;
    // Queued before the dialog opens, because the call below blocks until it closes; the dialog's
    // own event loop runs this. The locals captured by reference outlive that call.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        offered = dialog->nameFilters();
        // Read before selectFile replaces the selection.
        started = dialog->selectedFiles().value(0);
        if (typed.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(dir.filePath(typed));
        // QFileDialog::accept is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const SavePathChoice choice =
        ChooseSavePath(&window, QStringLiteral("Зберегти зображення"),
                       dir.filePath(QStringLiteral("Графік.png")), filters);
    QCOMPARE(offered, filters);
    QCOMPARE(started, dir.filePath(QStringLiteral("Графік.png")));
    // A cancelled dialog gives an empty path, not the folder that joining an empty name would
    // give.
    QCOMPARE(choice.path, path.isEmpty() ? QString() : dir.filePath(path));
    QCOMPARE(choice.filter, 0);
}

QTEST_MAIN(TestSaveFile)
#include "tst_save_file.moc"
