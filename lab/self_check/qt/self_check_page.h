#pragma once
// The "Самоперевірка" part of the journal window: fields for the student's own results of a
// coil test and of the row shown, each with its verdict beside it (and spoken with the field),
// the count of right values, and the teacher's tolerance. What is typed goes into the journal
// as typed when a field is left; the verdicts are worked out again at every change of the
// journal and of the experiment the journal window shows.

#include <QWidget>
#include <array>

#include "lab/self_check/self_check_answers.h"

class JournalDocument;
class ShownExperiment;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
struct Verdict;

class SelfCheckPage : public QWidget {
    Q_OBJECT

public:
    // The row checked is the one `shown` shows (none for the exploring point).
    SelfCheckPage(JournalDocument *journal, ShownExperiment *shown, QWidget *parent = nullptr);

    // The number of the row whose quantities are checked, 0 for none.
    int row() const { return row_; }

    // Everything shown again from the journal (after it changed, or the separator did).
    void refresh();

private:
    struct Line {
        QLabel *name = nullptr;
        QLineEdit *value = nullptr;
        QLineEdit *delta = nullptr;  // the coil's only
        QLabel *verdict = nullptr;
        QLabel *deltaVerdict = nullptr;
    };

    QGroupBox *buildCoilBox();
    QGroupBox *buildRowBox();
    Line makeLine(QWidget *box, const QString &key, const QString &name, bool withDelta);
    void showVerdict(QLineEdit *field, QLabel *label, const Verdict &verdict,
                     const QString &fieldName);
    void toleranceEdited();
    int coilNumber() const;  // the coil test shown: the row's, else the latest; 0 for none

    JournalDocument *journal_;
    ShownExperiment *shown_;
    int row_ = 0;
    QLineEdit *tolerance_ = nullptr;
    QLabel *toleranceNote_ = nullptr;
    QGroupBox *coilBox_ = nullptr;
    QLabel *coilNote_ = nullptr;
    QLabel *coilTally_ = nullptr;
    std::array<QLabel *, 2> deltaHeadings_{};
    QGridLayout *coilGrid_ = nullptr;  // shown only where an uncertainty can be checked
    std::array<Line, kCoilAnswerCount> coilLines_{};
    QGroupBox *rowBox_ = nullptr;
    QLabel *rowNote_ = nullptr;
    QLabel *rowTally_ = nullptr;
    std::array<Line, kRowAnswerCount> rowLines_{};
};
