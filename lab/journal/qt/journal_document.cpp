#include "lab/journal/qt/journal_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "lab/journal/qt/journal_settings.h"
#include "toolkit/save_file.h"

namespace {

// An empty journal with the instruments the student used last.
JournalModel NewJournal()
{
    JournalModel journal;
    journal.setInstruments(RememberedInstruments());
    return journal;
}

}  // namespace

JournalDocument::JournalDocument(QObject *parent)
    : QObject(parent), model_(NewJournal()), recovery_(model_), savedRevision_(model_.revision())
{
    setObjectName(QStringLiteral("journalDocument"));
    checks_.update(model_);
    model_.setListener([this](unsigned parts) { modelChanged(parts); });
}

JournalDocument::~JournalDocument()
{
    model_.setListener({});
}

void JournalDocument::modelChanged(unsigned parts)
{
    checks_.update(model_, parts);
    // The instruments of the journal shown are those the next run starts on.
    if (!viewOnly_) {
        if (parts & kJournalInstruments)
            RememberInstruments(model_.instruments());
        if (modified())
            recovery_.schedule();
        else
            recovery_.discard();
    }
    emit changed(parts);
    if (modified() != wasModified_) {
        wasModified_ = modified();
        emit fileStateChanged();
    }
}

void JournalDocument::useCurrentSeparator()
{
    model_.useCurrentSeparator();
    emit textsChanged();
}

bool JournalDocument::save(const QString &path, QString *failure)
{
    if (viewOnly_) {
        if (failure)
            *failure = QStringLiteral("Журнал відкрито лише для перегляду: його не записано.");
        return false;
    }
    const QByteArray bytes = JournalFileBytes(model_);
    if (!SaveFileAtomically(path, bytes, failure))
        return false;
    filePath_ = QFileInfo(path).absoluteFilePath();
    fileDigest_ = JournalFileDigest(bytes);
    recovery_.setOrigin(JournalFileOrigin{filePath_, fileDigest_});
    savedRevision_ = model_.revision();
    wasModified_ = false;
    recovery_.discard();
    emit fileStateChanged();
    return true;
}

JournalFileReading JournalDocument::open(const QString &path)
{
    JournalFileReading reading = ReadJournalFileAt(path);
    if (!reading.opened)
        return reading;
    // A journal kept before the instruments were kept has none: it is read with the instruments of
    // today.
    if (!reading.opened->hasInstruments)
        reading.opened->journal.setInstruments(model_.instruments());
    filePath_ = QFileInfo(path).absoluteFilePath();
    fileDigest_ = reading.opened->sha256;
    recovery_.setOrigin(JournalFileOrigin{filePath_, fileDigest_});
    // Saved as it is now: the journal is the file's until the next change.
    savedRevision_ = model_.revision() + 1;
    wasModified_ = false;
    model_.replaceWith(reading.opened->journal);
    emit fileStateChanged();
    return reading;
}

void JournalDocument::restore(const JournalModel &journal,
                              const std::optional<JournalFileOrigin> &origin)
{
    filePath_ = origin ? origin->path : QString();
    fileDigest_ = origin ? origin->sha256 : QByteArray();
    // Before the journal changes: the recovery file written for it names the file again.
    recovery_.setOrigin(origin);
    model_.replaceWith(journal);
    emit fileStateChanged();
}

QString JournalDocument::fileChangedElsewhere() const
{
    if (filePath_.isEmpty())
        return {};
    const QFileInfo info(filePath_);
    const QString name = info.fileName();
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    if (!info.exists())
        return QStringLiteral("Файлу журналу «%1» більше немає в папці «%2».").arg(name, folder);
    QFile file(filePath_);
    // A file larger than any journal is not read whole to be told it differs.
    if (info.isDir() || info.size() > kMostJournalBytes || !file.open(QIODevice::ReadOnly) ||
        JournalFileDigest(file.readAll()) != fileDigest_)
        return QStringLiteral("Файл журналу «%1» у папці «%2» змінено після того, як журнал було "
                              "збережено в ньому чи відкрито з нього, тож його не перезаписано.")
            .arg(name, folder);
    return {};
}
