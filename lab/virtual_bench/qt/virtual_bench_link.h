#pragma once
// The virtual bench beside the journal: the journal window opens it, and what the bench gives goes
// into the journal of the run. The record-book number into the protocol's fields, the variant's
// fingerprint (never the key) and that the work was done on the virtual bench into the journal,
// and the meters' classes and the ranges they were read on into «Прилади». The readings
// themselves the student types, as at the real bench.

#include <QObject>

class JournalDocument;
class QWidget;
class VirtualBenchWindow;

class VirtualBenchLink : public QObject {
    Q_OBJECT

public:
    // The bench's window belongs to `owner` (the journal window) and is built when first opened.
    VirtualBenchLink(JournalDocument *document, QWidget *owner);

    // Shows the bench and brings it to the front.
    void open();
    VirtualBenchWindow *window() const { return window_; }

private:
    void variantStarted(const QString &fingerprint, const QString &recordBook);
    void metersRead();

    JournalDocument *document_;
    QWidget *owner_;
    VirtualBenchWindow *window_ = nullptr;
};
