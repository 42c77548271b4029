// The journal's place in the main window: the button on the experiment page and Ctrl+J open it,
// the window's records fill it, the experiment's voltage is its exploring voltage, and its
// resonance line goes onto the three charts.
#include <QKeySequence>
#include <QShortcut>

#include "app/main_window.h"
#include "lab/journal/journal_window.h"
#include "toolkit/bit_btn.h"
#include "toolkit/chart_view.h"
#include "toolkit/spin_edit.h"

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

    // A window of its own, not a child of this one: the pages' controls stay exactly the
    // window's. It goes when this window goes.
    auto *journal = new JournalWindow;
    connect(this, &QObject::destroyed, [journal] { delete journal; });

    const auto open = [this, journal] { journal->showBeside(this); };
    connect(button, &QAbstractButton::clicked, journal, open);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
    shortcut->setObjectName(QStringLiteral("journalShortcut"));
    connect(shortcut, &QShortcut::activated, journal, open);

    connect(this, &TForm1::coilTestFinished, journal, &JournalWindow::addCoilTest);
    connect(this, &TForm1::experimentRevealed, journal, &JournalWindow::addExperiment);
    journal->setVoltageText(SpinEdit1->text());
    connect(SpinEdit1, &SpinEdit::changed, journal,
            [this, journal] { journal->setVoltageText(SpinEdit1->text()); });
    // The charts are built after the journal: the protocol asks for them when it is made.
    journal->setCharts([this] { return QList<const ChartView *>{Chart1, Chart2, Chart3}; });
    connect(journal, &JournalWindow::resonanceMarkerChanged, this,
            [this](std::optional<double> microfarads, const QString &label) {
                for (ChartView *chart : {Chart1, Chart2, Chart3})
                    if (chart)
                        chart->setVerticalMarker(microfarads, label);
            });
}
