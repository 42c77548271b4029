// The journal's place in the main window: the button on the experiment page and Ctrl+J open it,
// the window's records go into the journal, the experiment's voltage is its exploring voltage,
// and its resonance line goes onto the three charts.
#include "lab/journal/qt/journal_link.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

#include "app/main_window.h"
#include "lab/class_view/qt/class_window.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/graphs/qt/chart_measured_points.h"
#include "lab/journal/qt/journal_window.h"
#include "toolkit/bit_btn.h"
#include "toolkit/chart_view.h"
#include "toolkit/spin_edit.h"

namespace {

// The main window's property that holds a journal file to open until the link is built.
constexpr char kFileToOpen[] = "journalFileToOpen";

// Two ticks of one sweep: the same values but the sweep capacitance.
bool SameSweep(SweepInputs a, const SweepInputs &b)
{
    a.C = b.C;
    return a == b;
}

}  // namespace

void TForm1::BuildJournal(QWidget *page)
{
    // In the free room between CheckBox1 (ending at x 409) and BitBtn4 (from x 544), made last on
    // the page so that it is last in the page's keyboard order.
    auto *button =
        new BitBtn(QStringLiteral("Журнал"), QStringLiteral(":/buttons/journal.svg"), page);
    button->setObjectName(QStringLiteral("journalButton"));
    button->setGeometry(428, 440, 97, 33);
    button->setToolTip(QStringLiteral("Журнал дослідів: таблиця вимірювань, векторні діаграми і "
                                      "точка резонансу (Ctrl+J)"));

    auto *link = new JournalLink(this, SpinEdit1, [this] {
        return QList<ChartView *>{Chart1, Chart2, Chart3};
    });
    connect(button, &QAbstractButton::clicked, link, &JournalLink::open);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
    shortcut->setObjectName(QStringLiteral("journalShortcut"));
    connect(shortcut, &QShortcut::activated, link, &JournalLink::open);
}

JournalLink::JournalLink(TForm1 *window, SpinEdit *voltage, Charts charts)
    : QObject(window), window_(window), voltage_(voltage), charts_(std::move(charts)),
      document_(new JournalDocument(this))
{
    setObjectName(QStringLiteral("journalLink"));
    // The records go straight into the journal, whether its window is built or not.
    connect(window, &TForm1::coilTestFinished, document_,
            [this](const CoilTestRecord &record) { document_->model().addCoilTest(record); });
    connect(window, &TForm1::experimentRevealed, document_,
            [this](const ExperimentRecord &record) { document_->model().addExperiment(record); });
    connect(window, &TForm1::sweepStarted, this,
            [this](int graph) { runSweeps_[std::size_t(graph - 1)] = RunSweep(); });
    connect(window, &TForm1::sweepTicked, this, &JournalLink::sweepTicked);
    connect(document_, &JournalDocument::changed, this, [this](unsigned parts) {
        // Only a journal taken whole (opened or recovered) changes everything at once; once it
        // is in, this run's charts go into it.
        if (parts == kJournalEverything)
            QTimer::singleShot(0, this, &JournalLink::keepRunSweeps);
    });
    const QString file = window->property(kFileToOpen).toString();
    if (!file.isEmpty()) {
        window->setProperty(kFileToOpen, QVariant());
        QTimer::singleShot(0, this, [this, file] { openFile(file); });
    }
    connect(voltage_, &SpinEdit::changed, this, [this] {
        if (journal_)
            journal_->setVoltageText(voltage_->text());
    });
}

JournalLink::~JournalLink()
{
    // A window of its own, not a child of the main window: it goes with it.
    delete journal_.data();
}

void JournalLink::sweepTicked(int graph, const SweepInputs &inputs)
{
    if (graph < 1 || graph > int(runSweeps_.size()))
        return;
    RunSweep &run = runSweeps_[std::size_t(graph - 1)];
    if (!run.first) {
        run.first = inputs;
        document_->model().setSweep(graph, inputs);
    } else if (run.same && !SameSweep(*run.first, inputs)) {
        // An input changed during the sweep: its chart cannot be drawn again from the first
        // tick, so the journal keeps none rather than a chart that is not the one drawn.
        run.same = false;
        document_->model().setSweep(graph, std::nullopt);
    }
}

void JournalLink::keepRunSweeps()
{
    const QList<ChartView *> charts = charts_();
    for (int i = 0; i < int(runSweeps_.size()); ++i) {
        const RunSweep &run = runSweeps_[std::size_t(i)];
        if (run.first && i < charts.size() && (charts[i] && charts[i]->hasPoints()))
            document_->model().setSweep(i + 1, run.same ? run.first : std::nullopt);
    }
}

JournalWindow *JournalLink::open()
{
    if (!journal_) {
        auto *journal = new JournalWindow(document_);
        journal->setVoltageText(voltage_->text());
        journal->setCharts([this] {
            QList<const ChartView *> charts;
            for (ChartView *chart : charts_())
                charts.append(chart);
            return charts;
        });
        connect(journal, &JournalWindow::classViewRequested, journal,
                [] { ClassWindow::showWindow(); });
        connect(journal, &JournalWindow::resonanceMarkerChanged, window_,
                [this](std::optional<double> microfarads, const QString &label) {
                    for (ChartView *chart : charts_())
                        chart->setVerticalMarker(microfarads, label);
                });
        connect(
            journal, &JournalWindow::measuredPointsChanged, window_,
            [this](const MeasuredChartPoints &points) { ShowMeasuredPoints(charts_(), points); });
        journal_ = journal;
        // The journal may already hold the coil test and rows of this run.
        journal->sayChartMarks();
        journal->lookForLeftJournal();
    }
    journal_->showBeside(window_);
    return journal_;
}

void JournalLink::openFile(const QString &path)
{
    open()->openFile(path);
}

JournalLink *JournalLinkOf(TForm1 &window)
{
    return window.findChild<JournalLink *>(QStringLiteral("journalLink"),
                                           Qt::FindDirectChildrenOnly);
}

void OpenJournalFileAtStart(TForm1 &window, const QString &path)
{
    // After the main window has come up, as it comes up without a file.
    if (JournalLink *link = JournalLinkOf(window))
        QTimer::singleShot(0, link, [link, path] { link->openFile(path); });
    else
        window.setProperty(kFileToOpen, path);
}
