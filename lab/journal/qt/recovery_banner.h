#pragma once
// The strip at the top of the journal window that offers the journal a program left unsaved when
// it ended (restore or discard it), or says which recovery files could not be read.

#include <QFrame>
#include <optional>

#include "lab/journal/qt/journal_recovery.h"

class JournalDocument;
class QLabel;
class QPushButton;

class RecoveryBanner : public QFrame {
    Q_OBJECT

public:
    explicit RecoveryBanner(JournalDocument *document, QWidget *parent = nullptr);

    // Looks for a journal a program left unsaved when it ended, and offers it.
    void lookForLeftJournal();
    void restoreLeftJournal();
    void discardLeftJournal();

signals:
    // The restored journal's rows that differed from the program's calculation, to be said.
    void notice(const QString &text);

private:
    JournalDocument *document_;
    std::optional<LeftJournal> left_;
    QLabel *text_ = nullptr;
    QPushButton *restoreButton_ = nullptr;
    QPushButton *discardButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
};
