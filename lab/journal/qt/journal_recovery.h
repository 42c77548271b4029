#pragma once
// Nothing the student did is lost: the journal of every running program is written, within a
// second of each change, to a recovery file of its own in the user's data folder, and a later
// start offers what a program left there when it ended without the journal saved.
//
// Each running program has its own file, "recovery-<id>.rezonans", and holds a lock file beside
// it, "recovery-<id>.lock", while it runs, so two programs at once never write one file and a
// later one can tell a file whose program has ended (its lock is stale) from one still in use.
// Both are made at the first change, not at start-up. A file whose program has ended is claimed
// by taking its lock before it is read.

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

#include "lab/journal/qt/journal_file.h"

// The folder of the recovery files: the program's folder in the user's data folder.
QString RecoveryFolder();

// Writes one journal's recovery file: `schedule` after each change, at most `kRecoveryDelayMs`
// later, whole (SaveFileAtomically) or not at all.
class RecoveryWriter : public QObject {
    Q_OBJECT

public:
    // Changes are gathered for this long and written at once.
    static constexpr int kRecoveryDelayMs = 500;

    explicit RecoveryWriter(const JournalModel &journal, QObject *parent = nullptr);
    // Writes what is still to be written; the file stays, the lock goes.
    ~RecoveryWriter() override;

    // The journal changed: written within kRecoveryDelayMs.
    void schedule();
    // Written now, if anything is still to be written.
    void flush();
    // The journal is safe in a file of the student's: the recovery file goes until the next
    // change.
    void discard();

    // The journal's own file from now on (none for a journal without one), kept in the recovery
    // file so that a recovered journal is that file's again.
    void setOrigin(std::optional<JournalFileOrigin> origin) { origin_ = std::move(origin); }

    QString path() const;  // this program's recovery file
    // Why the last write failed, empty when it did not.
    QString failure() const { return failure_; }

signals:
    void failureChanged();

private:
    void write();

    const JournalModel &journal_;
    QString id_;
    QTimer timer_;
    std::unique_ptr<QLockFile> lock_;
    bool pending_ = false;
    QString failure_;
    std::optional<JournalFileOrigin> origin_;
};

// A recovery file left by a program that has ended, claimed by this one.
struct LeftJournal {
    QString path;
    QDateTime lastChange;
    OpenedJournal opened;
    std::shared_ptr<QLockFile> claim;  // the ended program's lock, held by this program now
};

struct LeftJournalSearch {
    // The latest left journal with a coil test or a row.
    std::optional<LeftJournal> found;
    // For each unreadable file set aside: what was wrong and where it is now.
    QStringList setAside;
};

// Looks through the recovery folder for files of programs that have ended, other than
// `ownPath`: an unreadable one is renamed "unreadable-…" (never deleted unread), one with neither
// a coil test nor a row is removed, and of the others the latest is claimed and read; the rest
// wait for a later look.
LeftJournalSearch FindLeftJournal(const QString &folder, const QString &ownPath);

// The left journal's file and its lock go (restored, or discarded by the student).
void RemoveLeftJournal(LeftJournal &left);
