#pragma once
// The journal window's "Досліди": the table of experiments, in which the student types what the
// instruments showed, and the buttons that delete rows, clear the journal and bring back what was
// deleted. The table's selection says which experiment is shown (ShownExperiment); it follows the
// journal itself.

#include <QGroupBox>

class JournalDocument;
class JournalTableModel;
class QPushButton;
class QTableView;
class ShownExperiment;

class ExperimentsBox : public QGroupBox {
    Q_OBJECT

public:
    ExperimentsBox(JournalDocument *document, ShownExperiment *shown, QWidget *parent = nullptr);

    // The height the box needs for its rows (at least a few, even before there are any).
    int wantedHeight() const;
    // What was deleted can be brought back only while the window is open.
    void forgetUndo();

signals:
    // The rows changed and the columns took their widths: the box may want another height.
    void rowsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void journalChanged(unsigned parts);
    void shownChanged();
    void selectionChanged();
    void refreshButtons();
    void deleteSelectedRows();
    void askToClear();
    int selectedNumber() const;  // the number of the current selected row, 0 for none

    JournalDocument *document_;
    ShownExperiment *shown_;
    JournalTableModel *model_ = nullptr;
    QTableView *table_ = nullptr;
    QPushButton *deleteButton_ = nullptr;
    bool clearingSelection_ = false;  // the exploring point clears the selection
    QPushButton *clearButton_ = nullptr;
    QPushButton *undoButton_ = nullptr;
    int knownRows_ = 0;  // the rows the table showed before the journal changed
};
