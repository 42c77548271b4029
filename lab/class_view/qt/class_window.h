#pragma once
// The teacher's class view, "Перевірка журналів групи": every journal file of a folder of
// hand-ins (Moodle's "Download all submissions" or any folder), read in the background with a
// progress bar and a Cancel while the rows come in; one table to sort and filter by each check;
// a grade and a comment per student, kept in the class file of that folder; the table as CSV,
// the gradebook import for Moodle and Moodle's grading worksheet filled in. A double click shows
// that journal in a journal window of its own, read-only. Nothing is ever written to a student's
// file.

#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

#include "lab/class_view/class_grades.h"

class ClassFilterModel;
class ClassTableModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;

class ClassWindow : public QWidget {
    Q_OBJECT

public:
    explicit ClassWindow(QWidget *parent = nullptr);
    ~ClassWindow() override;

    // The one class view of the program, made the first time (it goes when closed), shown and
    // brought to the front: with `folder` it reads that folder, else it asks for one the first
    // time.
    static ClassWindow *showWindow(const QString &folder = {});

    // Reads the folder (stopping a reading still going on) and opens its class file.
    void openFolder(const QString &folder);
    // Asks for a folder first.
    void chooseFolder();
    // Stops the reading; the rows read so far stay, checked among themselves.
    void cancel();
    bool reading() const { return thread_ != nullptr; }
    QString folder() const { return folder_; }

    ClassTableModel *tableModel() const { return model_; }
    ClassFilterModel *filterModel() const { return filter_; }

    // The exports, each asking where to write (the toolkit's dialogs, which tests replace).
    void exportTable();
    void exportGradebook();
    void fillWorksheet();
    // Shows the journal of the table's row `row` (the model's) in a journal window of its own,
    // view-only: its measurements, instruments and protocol, which can be printed.
    void openJournalOfRow(int row);

    // Asks for a folder: a dialog, or what a test puts in its place.
    using FolderChooser = std::function<QString(QWidget *window, const QString &start)>;
    static void setFolderChooserForTests(FolderChooser chooser);

signals:
    // The reading of a folder ended (read whole, cancelled, or the folder refused).
    void readingFinished();

protected:
    void closeEvent(class QCloseEvent *event) override;

private:
    void entryRead(int index, ClassEntry entry);
    void progress(int done, int total);
    void finished(std::shared_ptr<struct ClassFolderResult> result);
    void stopReading();
    void saveGrades();
    void showSettings();
    void filterChanged();
    void updateStatus();
    void keyChanged();

    QString folder_;
    ClassTableModel *model_;
    ClassFilterModel *filter_;
    QTableView *table_;
    QLabel *folderLabel_, *status_;
    QProgressBar *progress_;
    QPushButton *cancel_, *again_, *exportTable_, *gradebook_, *worksheet_;
    QComboBox *show_, *scale_, *identifier_;
    QLineEdit *search_, *assignment_, *key_;
    QThread *thread_ = nullptr;
    int generation_ = 0;  // of the reading going on
    std::shared_ptr<std::atomic<bool>> stop_;
    std::vector<ClassEntry> arrived_;  // while reading, by the files' order
    int total_ = 0, done_ = 0;
    bool cancelled_ = false;
    bool classFileRefused_ = false;  // the class file there could not be read: set aside first
    QString notes_;
};
