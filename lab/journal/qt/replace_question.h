#pragma once
// The question asked before what would replace a journal with something in it (opening a file,
// restoring a journal a program left): what the journal holds and whether it is saved.

#include <QString>

class JournalDocument;
class QWidget;

// True: go on (the student chose "Замінити", or the journal is empty).
bool MayReplaceJournal(QWidget *parent, const JournalDocument &document, const QString &title,
                       const QString &action);
