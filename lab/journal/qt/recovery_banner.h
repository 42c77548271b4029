#pragma once
// The strip at the top of the journal window that offers the journal a program left unsaved when
// it ended (restore or discard it), or says which recovery files could not be read. A discarded
// journal can be taken back until the strip is closed: its file goes only then, or when the
// program ends.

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
    ~RecoveryBanner() override;

    // Looks for a journal a program left unsaved when it ended, and offers it.
    void lookForLeftJournal();
    void restoreLeftJournal();
    void discardLeftJournal();
    // The journal just discarded is offered again.
    void takeBackDiscarded();

signals:
    // The restored journal's rows that differed from the program's calculation, to be said.
    void notice(const QString &text);

protected:
    // Its message is announced as it appears, to a listener whose focus is elsewhere.
    void showEvent(QShowEvent *event) override;

private:
    void showOffer(const QStringList &setAside);
    // The strip is closed: a discarded journal's file goes, and the next left journal is looked
    // for.
    void closeStrip();
    QString describe(const LeftJournal &left) const;

    JournalDocument *document_;
    std::optional<LeftJournal> left_;
    std::optional<LeftJournal> discarded_;  // its file and claim kept until the strip is closed
    QLabel *text_ = nullptr;
    QPushButton *restoreButton_ = nullptr;
    QPushButton *discardButton_ = nullptr;
    QPushButton *takeBackButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
};
