#pragma once
// The lab journal: a window of its own beside the main window, a view of the journal of the run
// (JournalDocument). It shows the latest coil test, the table of experiments, the phasor diagram
// and conductance triangles of one of them or of any capacitance, and marks the resonance
// capacitance on the charts on request; its "Протокол" part makes the protocol of the exercise.
// It saves the journal to a file of the student's and opens one, and offers the journal a
// program left unsaved when it ended. The window is the shell (the tabs, the file row, the
// commands, its place on the screen); each of its parts follows the journal document itself, and
// the experiment they show is one ShownExperiment they share.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "lab/graphs/measured_points.h"
#include "lab/journal/journal_model.h"
#include "lab/protocol/qt/protocol_document.h"

class ChartView;
class KeptCharts;
class CoilBox;
class ExperimentsBox;
class ExploringPanel;
class JournalDocument;
class NoticeBanner;
class PhasorDiagram;
class ProtocolPage;
class QHBoxLayout;
class QSplitter;
class QTabWidget;
class RecoveryBanner;
class ShownExperiment;
class VirtualBenchLink;

class JournalWindow : public QWidget {
    Q_OBJECT

public:
    explicit JournalWindow(JournalDocument *document, QWidget *parent = nullptr);
    ~JournalWindow() override;

    JournalDocument *document() const { return document_; }
    const JournalModel &model() const;

    // The experiment's voltage as typed: the exploring point is computed at it.
    void setVoltageText(const QString &text);

    // Shows the window, the first time beside `window` (to its right where the screen has room,
    // else to its left, else over it), and brings it to the front.
    void showBeside(QWidget *window);
    // Where it first opens: its size bounded by the screen's free area `screen` with room for
    // the frame, beside the main window's frame `main` where there is room, inside `screen`.
    void placeOn(const QRect &screen, const QRect &main);

    // The resonance capacitance of the latest coil test, in microfarads.
    std::optional<double> resonanceMicrofarads() const;

    // The main window's three charts, which the protocol shows where they have points: asked
    // each time the protocol is made. Without them the protocol draws the journal's own.
    void setCharts(std::function<QList<const ChartView *>()> charts);
    // The charts the protocol shows now (KeptCharts).
    ProtocolCharts protocolCharts() const;

    // What the buttons and keys do. Saving asks for a name the first time, then saves to the
    // same file; opening asks first when the journal has something in it.
    void save();
    void saveAs();
    void open();
    // Opens the journal file at `path` without a dialog (the file given to the program); false,
    // after saying why, when it is refused.
    bool openFile(const QString &path);
    void undo();
    // The virtual bench, built when first opened; what it gives goes into this journal.
    void openVirtualBench();
    VirtualBenchLink *virtualBench() const { return virtualBench_; }

    // Looks for a journal a program left unsaved when it ended, and offers it at the top.
    void lookForLeftJournal();
    // Says the resonance line and the measured points as they stand now (the two signals below),
    // for charts connected after the journal was filled.
    void sayChartMarks();
    void restoreLeftJournal();
    void discardLeftJournal();

signals:
    // "Перевірка журналів групи…": the teacher's class view is asked for (the program opens it).
    void classViewRequested();
    // The line at C₀ on the charts: a capacitance and its label while the check box is ticked
    // and a coil test gives C₀, none otherwise.
    void resonanceMarkerChanged(std::optional<double> microfarads, const QString &label);
    // The measured points of the charts: those of the latest coil test's rows while "Показувати
    // виміряні точки" is ticked, none otherwise.
    void measuredPointsChanged(const MeasuredChartPoints &points);

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildFileRow();
    // The file buttons beside the tabs where the window is wide enough, over them otherwise.
    void placeFileRow();
    QWidget *buildMeasurements();
    void refreshTitle();
    // A journal of someone else's shown (JournalDocument::viewOnly): nothing that changes it.
    void makeViewOnly();
    void fitTable();

    bool saveTo(const QString &path);
    void chosenOpenPath(const QString &path);

    JournalDocument *document_;
    bool placed_ = false;
    ShownExperiment *shown_ = nullptr;

    QTabWidget *tabs_ = nullptr;
    QWidget *fileRow_ = nullptr;
    bool fileRowBesideTabs_ = false;
    ProtocolPage *protocol_ = nullptr;
    RecoveryBanner *recoveryBanner_ = nullptr;
    NoticeBanner *noticeBanner_ = nullptr;
    CoilBox *coilBox_ = nullptr;
    QSplitter *splitter_ = nullptr;
    bool tableFitted_ = true;  // false once the student has moved the splitter's handle
    ExperimentsBox *experiments_ = nullptr;
    PhasorDiagram *diagram_ = nullptr;
    ExploringPanel *exploring_ = nullptr;
    VirtualBenchLink *virtualBench_ = nullptr;
    std::unique_ptr<KeptCharts> keptCharts_;
    std::function<QList<const ChartView *>()> pageCharts_;
};
