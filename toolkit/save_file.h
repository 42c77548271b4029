#pragma once
// Writing a file the student asked for: complete or not at all. The bytes are made in memory
// first and written here through QSaveFile, so a failure at any point (a folder that is not
// there, a full disk, a name the file system refuses) leaves no part of the new file and the
// older file, if there was one, as it was. What failed is said in Ukrainian, with the file's
// path, in an ordinary message box of the window that asked.
//
// The save dialog is behind one function that tests can replace, so a test saves to a path of
// its own without a dialog on the screen.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Writes `bytes` to `path`, replacing the file there only once every byte has been written.
// On failure returns false with a sentence that names the file and what failed:
// "Не вдалося записати файл «/home/student/графік.png»: папки «/home/student» немає."
bool SaveFileAtomically(const QString &path, const QByteArray &bytes, QString *failure);

// The failure in a warning box of `window` (the window of that widget), titled "Помилка запису";
// returns when the student has closed it.
void ShowSaveFailure(QWidget *window, const QString &failure);

// What the student picked in a save dialog: the path, empty when the dialog was cancelled, and
// the index of the chosen filter among the ones offered.
struct SavePathChoice {
    QString path;
    int filter = 0;
};

// Filters are given as a dialog shows them, "Зображення PNG (*.png)"; the first is chosen at
// the start. A name typed without an extension gets the chosen filter's one.
using SavePathChooser =
    std::function<SavePathChoice(QWidget *window, const QString &caption,
                                 const QString &suggestedPath, const QStringList &filters)>;

// Asks where to save: a file dialog of `window`, or what a test has put in its place.
SavePathChoice ChooseSavePath(QWidget *window, const QString &caption, const QString &suggestedPath,
                              const QStringList &filters);
// Replaces the dialog for tests; an empty chooser brings the dialog back.
void SetSavePathChooserForTests(SavePathChooser chooser);

// Asks which file to open: a file dialog of `window` starting in `folder`, or what a test has
// put in its place. Empty when the dialog was cancelled.
using OpenPathChooser = std::function<QString(QWidget *window, const QString &caption,
                                              const QString &folder, const QStringList &filters)>;
QString ChooseOpenPath(QWidget *window, const QString &caption, const QString &folder,
                       const QStringList &filters);
// Replaces the dialog for tests; an empty chooser brings the dialog back.
void SetOpenPathChooserForTests(OpenPathChooser chooser);

// A path in the home folder named after `title` with `suffix` ("png"), for the dialog to start
// from; characters that file systems refuse in a name become spaces.
QString SuggestedSavePath(const QString &title, const QString &fallbackName, const QString &suffix);
