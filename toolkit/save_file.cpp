#include "toolkit/save_file.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The longest name most Linux file systems take, in bytes (NAME_MAX).
constexpr qsizetype kLongestName = 255;
// A suggested name stays well inside that, with room for the extension: Cyrillic letters take
// two bytes each.
constexpr qsizetype kLongestSuggestedName = 200;

QString Quoted(const QString &path)
{
    return QStringLiteral("«%1»").arg(QDir::toNativeSeparators(path));
}

// What keeps a file from being written at `path`, as far as the path itself tells: the first
// thing on it that is wrong, or nothing. The name is checked only when the file is put in
// place: the new file is written unnamed into the folder first.
QString PathProblem(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();

    // From the root down, the first folder of the path that is not there or is not a folder.
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    QString prefix;
    for (const QString &part : parts) {
        prefix += u'/' + part;
        const QFileInfo step(prefix);
        if (!step.exists())
            return QStringLiteral("папки %1 немає").arg(Quoted(prefix));
        if (!step.isDir())
            return QStringLiteral("%1 — це файл, а не папка").arg(Quoted(prefix));
    }
    if (info.isDir())
        return QStringLiteral("під цією назвою вже є папка");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("немає дозволу змінювати цей файл");
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("немає дозволу на запис у папку %1").arg(Quoted(folder));
    if (info.fileName().toUtf8().size() > kLongestName)
        return QStringLiteral("назва файлу задовга");
    return {};
}

// The sentence a failed write is told in, naming the file by its whole path.
QString WriteFailureMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Не вдалося записати файл %1: %2.")
        .arg(Quoted(QFileInfo(path).absoluteFilePath()), reason);
}

SavePathChooser &TestChooser()
{
    static SavePathChooser chooser;
    return chooser;
}

// "Зображення PNG (*.png)" -> "png".
QString FilterSuffix(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^) ]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

OpenPathChooser &TestOpenChooser()
{
    static OpenPathChooser chooser;
    return chooser;
}

SavePathChoice ChooseInDialog(QWidget *window, const QString &caption, const QString &suggestedPath,
                              const QStringList &filters)
{
    QFileDialog dialog(window ? window->window() : nullptr, caption);
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) {
        dialog.selectNameFilter(filters.first());
        dialog.setDefaultSuffix(FilterSuffix(filters.first()));
    }
    // A name typed without an extension takes the one of the filter chosen at that moment,
    // before the dialog asks whether to replace an existing file of that name.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString &filter) { dialog.setDefaultSuffix(FilterSuffix(filter)); });
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().first(),
            std::max(0, int(filters.indexOf(dialog.selectedNameFilter())))};
}

}  // namespace

bool SaveFileAtomically(const QString &path, const QByteArray &bytes, QString *failure)
{
    const auto fail = [&](const QString &reason) {
        if (failure)
            *failure = WriteFailureMessage(path, reason);
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("не вказано назви файлу"));

    QSaveFile file(path);
    // Unbuffered: every write reaches the file system at once and its failure is seen here. A
    // buffered write that fails only when the buffer is flushed at commit() goes unnoticed
    // there, and the cut file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString problem = PathProblem(path);
        return fail(problem.isEmpty() ? QStringLiteral("система файлів не дала створити файл (%1)")
                                            .arg(file.errorString())
                                      : problem);
    }

    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            break;
        written += step;
    }
    if (written != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return fail(QStringLiteral("запис обірвався: на диску забракло місця, або файл "
                                   "завеликий"));
    }
    if (!file.commit()) {
        const QString problem = PathProblem(path);
        return fail(problem.isEmpty()
                        ? QStringLiteral("система файлів не прийняла файл під цією назвою (%1)")
                              .arg(file.errorString())
                        : problem);
    }
    return true;
}

void ShowSaveFailure(QWidget *window, const QString &failure)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Помилка запису"), failure,
                    QMessageBox::Ok, window ? window->window() : nullptr);
    box.setObjectName(QStringLiteral("saveFailureBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

SavePathChoice ChooseSavePath(QWidget *window, const QString &caption, const QString &suggestedPath,
                              const QStringList &filters)
{
    if (TestChooser())
        return TestChooser()(window, caption, suggestedPath, filters);
    return ChooseInDialog(window, caption, suggestedPath, filters);
}

void SetSavePathChooserForTests(SavePathChooser chooser)
{
    TestChooser() = std::move(chooser);
}

QString ChooseOpenPath(QWidget *window, const QString &caption, const QString &folder,
                       const QStringList &filters)
{
    if (TestOpenChooser())
        return TestOpenChooser()(window, caption, folder, filters);
    QFileDialog dialog(window ? window->window() : nullptr, caption, folder);
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void SetOpenPathChooserForTests(OpenPathChooser chooser)
{
    TestOpenChooser() = std::move(chooser);
}

QString SuggestedSavePath(const QString &title, const QString &fallbackName, const QString &suffix)
{
    // Refused by some file system we may save to (a USB stick, a shared folder), or awkward in
    // a name: slashes, the characters Windows refuses, control characters.
    static const QRegularExpression refused(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]+"));
    QString name = title;
    name.replace(refused, QStringLiteral(" "));
    name = name.simplified();
    while (name.toUtf8().size() > kLongestSuggestedName) {
        const qsizetype space = name.lastIndexOf(u' ');
        name.truncate(space > 0 ? space : name.size() - 1);
    }
    // A name of dots alone would be the folder itself or its parent, or a hidden file.
    if (name.isEmpty() || name.startsWith(u'.'))
        name = fallbackName;
    return QDir::home().filePath(name + u'.' + suffix);
}
