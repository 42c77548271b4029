#include "lab/journal/qt/journal_recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

#include "toolkit/save_file.h"

namespace {

const QString kRecoveryPrefix = QStringLiteral("recovery-");
const QString kJournalSuffix = QStringLiteral(".rezonans");
const QString kLockSuffix = QStringLiteral(".lock");

QString LockPathOf(const QString &recoveryPath)
{
    return recoveryPath.chopped(kJournalSuffix.size()) + kLockSuffix;
}

}  // namespace

QString RecoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

RecoveryWriter::RecoveryWriter(const JournalModel &journal, QObject *parent)
    : QObject(parent), journal_(journal), id_(QUuid::createUuid().toString(QUuid::Id128))
{
    timer_.setSingleShot(true);
    timer_.setInterval(kRecoveryDelayMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryWriter::write);
    // The desktop ending the session, or the program quitting, writes what is pending first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &RecoveryWriter::flush);
}

RecoveryWriter::~RecoveryWriter()
{
    flush();
}

QString RecoveryWriter::path() const
{
    return QDir(RecoveryFolder()).filePath(kRecoveryPrefix + id_ + kJournalSuffix);
}

void RecoveryWriter::schedule()
{
    pending_ = true;
    // Not started again by each change: a run of changes is written within the delay of its
    // first.
    if (!timer_.isActive())
        timer_.start();
}

void RecoveryWriter::flush()
{
    if (pending_)
        write();
}

void RecoveryWriter::write()
{
    timer_.stop();
    pending_ = false;
    const QString file = path();
    QString failure;
    if (!lock_) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        auto lock = std::make_unique<QLockFile>(LockPathOf(file));
        if (lock->tryLock(0))
            lock_ = std::move(lock);
    }
    if (!SaveFileAtomically(file, JournalFileBytes(journal_, origin_), &failure)) {
        // Tried again at the next change.
        qWarning("%s", qUtf8Printable(failure));
    }
    if (failure != failure_) {
        failure_ = failure;
        emit failureChanged();
    }
}

void RecoveryWriter::discard()
{
    timer_.stop();
    pending_ = false;
    QFile::remove(path());
    lock_.reset();
    if (!failure_.isEmpty()) {
        failure_.clear();
        emit failureChanged();
    }
}

LeftJournalSearch FindLeftJournal(const QString &folder, const QString &ownPath)
{
    LeftJournalSearch search;
    const QDir dir(folder);
    const QFileInfoList files =
        dir.entryInfoList({kRecoveryPrefix + u'*' + kJournalSuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo &info : files) {  // the latest first
        const QString path = info.absoluteFilePath();
        if (path == QFileInfo(ownPath).absoluteFilePath())
            continue;
        auto claim = std::make_shared<QLockFile>(LockPathOf(path));
        // A lock is taken from a program only when that program has ended, however old it is.
        claim->setStaleLockTime(0);
        if (!claim->tryLock(0))
            continue;
        if (search.found) {
            claim->unlock();  // waits for a later look
            continue;
        }
        JournalFileReading reading = ReadJournalFileAt(path);
        if (!reading.opened) {
            const QString aside = dir.filePath(
                QStringLiteral("unreadable-%1-%2")
                    .arg(info.lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                         info.fileName().mid(kRecoveryPrefix.size())));
            if (QFile::rename(path, aside))
                search.setAside.append(QStringLiteral("%1 Його перейменовано на «%2».")
                                           .arg(reading.failure, QDir::toNativeSeparators(aside)));
            else
                search.setAside.append(
                    QStringLiteral("%1 Він лишився на місці.").arg(reading.failure));
            continue;
        }
        if (reading.opened->journal.empty()) {
            QFile::remove(path);
            continue;
        }
        search.found = LeftJournal{path, info.lastModified(), std::move(*reading.opened), claim};
    }
    return search;
}

void RemoveLeftJournal(LeftJournal &left)
{
    QFile::remove(left.path);
    left.claim.reset();
}
