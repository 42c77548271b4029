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
