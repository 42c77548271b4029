#include "lab/journal/qt/journal_document.h"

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
    if (!SaveFileAtomically(path, JournalFileBytes(model_), failure))
        return false;
    filePath_ = QFileInfo(path).absoluteFilePath();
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
    // Saved as it is now: the journal is the file's until the next change.
    savedRevision_ = model_.revision() + 1;
    wasModified_ = false;
    model_.replaceWith(reading.opened->journal);
    emit fileStateChanged();
    return reading;
}

void JournalDocument::restore(const JournalModel &journal)
{
    filePath_.clear();
    model_.replaceWith(journal);
    emit fileStateChanged();
}
