#pragma once
// The journal of this run: the model the windows show, the journal file it was last saved to or
// opened from, and its recovery file. It exists from start-up (it is small, and reads only the
// remembered instruments then); the journal window is built when first opened and shows it.

#include <QObject>
#include <QString>
#include <cstdint>

#include "lab/journal/journal_checks.h"
#include "lab/journal/qt/journal_file.h"
#include "lab/journal/journal_model.h"
#include "lab/journal/qt/journal_recovery.h"

class JournalDocument : public QObject {
    Q_OBJECT

public:
    explicit JournalDocument(QObject *parent = nullptr);
    ~JournalDocument() override;

    JournalModel &model() { return model_; }
    const JournalModel &model() const { return model_; }
    // The checks of the journal as it is now: worked out before `changed` is emitted, so every
    // view that listens reads the checks of the change it is told of.
    const JournalChecks &checks() const { return checks_; }

    // The journal file it was last saved to or opened from; empty for none.
    QString filePath() const { return filePath_; }
    // Changed since it was last saved or opened (without a file: since the start).
    bool modified() const { return model_.revision() != savedRevision_; }

    // Writes the journal file at `path` (complete or not at all); it is the journal's file from
    // then on. False, with the sentence that says what failed, when it could not be written.
    bool save(const QString &path, QString *failure);
    // Reads the journal file at `path` and takes it whole; a refused file leaves the journal as
    // it was. The reading says which rows differed, or why the file was refused.
    JournalFileReading open(const QString &path);
    // Takes a journal read from a recovery file: an unsaved journal, of the file the recovery
    // file names (`origin`), or of none.
    void restore(const JournalModel &journal,
                 const std::optional<JournalFileOrigin> &origin = std::nullopt);
    // Why the journal's file is not to be written over unasked: it is no longer there, or its
    // bytes are not those it was saved with or opened with (another program, or another run of
    // this one, wrote it since). Empty when it may be, and when there is no file.
    QString fileChangedElsewhere() const;

    RecoveryWriter &recovery() { return recovery_; }

    // A document that only shows someone else's journal (a student's, in the teacher's class
    // view): it writes no recovery file, remembers none of its instruments and saves nothing, so
    // neither the student's file nor the teacher's own journal is touched.
    void setViewOnly() { viewOnly_ = true; }
    bool viewOnly() const { return viewOnly_; }

    // The decimal separator of the regional settings changed: the journal takes it (which is a
    // change when it has numbers to write again), and every view writes its texts again.
    void useCurrentSeparator();

signals:
    // After every change of the journal, with the parts it touched (JournalPart).
    void changed(unsigned parts);
    // The file or whether the journal changed since it was saved.
    void fileStateChanged();
    // After the decimal separator changed: every text again, the journal's and the views' own.
    void textsChanged();

private:
    void modelChanged(unsigned parts);

    JournalModel model_;
    JournalChecks checks_;
    RecoveryWriter recovery_;
    QString filePath_;
    QByteArray fileDigest_;  // the SHA-256 of its bytes as saved or opened
    std::uint64_t savedRevision_ = 0;
    bool wasModified_ = false;
    bool viewOnly_ = false;
};
