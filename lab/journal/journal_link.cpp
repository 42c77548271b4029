// The journal's place in the main window: the button on the experiment page and Ctrl+J open it,
// the window's records fill it, the experiment's voltage is its exploring voltage, and its
// resonance line goes onto the three charts.
#include <QKeySequence>
#include <QShortcut>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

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
    // window's. It is built when first opened, so the start-up does not pay for it; until then the
    // records wait here, in the order they came, and the window takes them all when it is built.
    // It goes when this window goes.
    struct Link {
        JournalWindow *journal = nullptr;
        std::vector<std::variant<CoilTestRecord, ExperimentRecord>> waiting;
        ~Link() { delete journal; }
    };
    auto link = std::make_shared<Link>();

    connect(this, &TForm1::coilTestFinished, this, [link](const CoilTestRecord &record) {
        if (link->journal)
            link->journal->addCoilTest(record);
        else
            link->waiting.emplace_back(record);
    });
    connect(this, &TForm1::experimentRevealed, this, [link](const ExperimentRecord &record) {
        if (link->journal)
            link->journal->addExperiment(record);
        else
            link->waiting.emplace_back(record);
    });
    connect(SpinEdit1, &SpinEdit::changed, this, [this, link] {
        if (link->journal)
            link->journal->setVoltageText(SpinEdit1->text());
    });

    const auto open = [this, link] {
        if (!link->journal) {
            auto *journal = new JournalWindow;
            journal->setVoltageText(SpinEdit1->text());
            journal->setCharts([this] { return QList<const ChartView *>{Chart1, Chart2, Chart3}; });
            for (const auto &record : std::exchange(link->waiting, {})) {
                if (const auto *coil = std::get_if<CoilTestRecord>(&record))
                    journal->addCoilTest(*coil);
                else
                    journal->addExperiment(std::get<ExperimentRecord>(record));
            }
            connect(journal, &JournalWindow::resonanceMarkerChanged, this,
                    [this](std::optional<double> microfarads, const QString &label) {
                        for (ChartView *chart : {Chart1, Chart2, Chart3})
                            chart->setVerticalMarker(microfarads, label);
                    });
            link->journal = journal;
        }
        link->journal->showBeside(this);
    };
    connect(button, &QAbstractButton::clicked, this, open);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
    shortcut->setObjectName(QStringLiteral("journalShortcut"));
    connect(shortcut, &QShortcut::activated, this, open);
}
