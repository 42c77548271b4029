#include "lab/virtual_bench/qt/virtual_bench_link.h"

#include <QWidget>

#include "lab/journal/qt/journal_document.h"
#include "lab/virtual_bench/bench_circuit.h"
#include "lab/virtual_bench/qt/virtual_bench_window.h"
#include "toolkit/utf8_text.h"

VirtualBenchLink::VirtualBenchLink(JournalDocument *document, QWidget *owner)
    : QObject(owner), document_(document), owner_(owner)
{}

void VirtualBenchLink::open()
{
    if (!window_) {
        window_ = new VirtualBenchWindow(owner_);
        connect(window_, &VirtualBenchWindow::variantStarted, this,
                &VirtualBenchLink::variantStarted);
        connect(window_, &VirtualBenchWindow::rangesUsed, this, &VirtualBenchLink::metersRead);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void VirtualBenchLink::variantStarted(const QString &fingerprint, const QString &recordBook)
{
    JournalModel &journal = document_->model();
    // The bench's meters replace those of «Прилади», none of them read yet.
    std::array<int, kMeterCount> unread;
    unread.fill(-1);
    journal.setInstruments(BenchInstruments(*window_->variant(), unread, journal.instruments()));
    ProtocolFields fields = journal.fields();
    fields.recordBook = Utf8FromQString(recordBook);
    journal.setFields(fields);
    journal.setVirtualBench(VirtualBenchUse{Utf8FromQString(fingerprint)});
}

void VirtualBenchLink::metersRead()
{
    JournalModel &journal = document_->model();
    journal.setInstruments(
        InstrumentsRead(*window_->variant(), window_->settings(), journal.instruments()));
}
