#pragma once
// The journal's place in the main window: the journal of the run exists from start-up and takes
// the window's records; the journal window is built when first opened (the button on the
// experiment page, Ctrl+J, or a journal file given to the program) and shows it.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "lab/graphs/sweep.h"

class ChartView;
class JournalDocument;
class JournalWindow;
class SpinEdit;
class TForm1;

class JournalLink : public QObject {
    Q_OBJECT

public:
    using Charts = std::function<QList<ChartView *>()>;
    // `voltage`: the experiment's voltage field; `charts`: the three charts, for the protocol
    // and the resonance line.
    JournalLink(TForm1 *window, SpinEdit *voltage, Charts charts);
    ~JournalLink() override;  // the journal window goes with the main window

    JournalDocument *document() const { return document_; }
    // The journal window, built and shown beside the main window.
    JournalWindow *open();
    // The journal window with the journal file at `path` opened in it (a refused file: the
    // message, and the journal as it was).
    void openFile(const QString &path);

private:
    // A sweep of this run: the values of its first tick, and whether every tick since read the
    // same (only then can it be drawn again from them).
    struct RunSweep {
        std::optional<SweepInputs> first;
        bool same = true;
    };

    void sweepTicked(int graph, const SweepInputs &inputs);
    // After a journal was opened or recovered: the sweeps of this run's charts go into it, as
    // those charts are what the protocol shows.
    void keepRunSweeps();

    TForm1 *window_;
    SpinEdit *voltage_;
    Charts charts_;
    JournalDocument *document_;
    QPointer<JournalWindow> journal_;
    std::array<RunSweep, 3> runSweeps_;
};

// The link of a main window; none before BuildJournal.
JournalLink *JournalLinkOf(TForm1 &window);

// The journal file given to the program: opened in the journal window as soon as the journal's
// place in `window` is built (at once if it is).
void OpenJournalFileAtStart(TForm1 &window, const QString &path);
