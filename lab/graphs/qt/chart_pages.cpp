// The three chart pages and the animated sweeps: each start button clears its chart, brings its
// page to the front and switches on its timer; every tick adds one point per curve until the
// sweep capacitance passes the end.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "lab/graphs/qt/graph_chart.h"
#include "lab/course_texts.h"
#include "lab/coil/coil_parameters.h"
#include "lab/graphs/sweep.h"
#include "toolkit/accessible_names.h"
#include "toolkit/announcement.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/error_box.h"
#include "toolkit/fill_parent.h"
#include "toolkit/fonts.h"
#include "toolkit/page_control.h"
#include "toolkit/panel.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"
#include "toolkit/utf8_text.h"

namespace {

// One tick of a sweep every 100 ms: a sweep of n capacitances takes about n tenths of a second,
// the pace at which the student watches the curves grow.
constexpr int kSweepTickMs = 100;

QTimer *MakeTimer(QObject *owner, const char *name)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(kSweepTickMs);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

}  // namespace

void TForm1::BuildChartPages()
{
    Chart1 = MakeGraphChart(1, TabSheet6);
    Chart2 = MakeGraphChart(2, TabSheet7);
    Chart3 = MakeGraphChart(3, TabSheet8);
    const auto seriesOf = [](ChartView *chart, int i) { return chart->series()[i]; };
    Series1 = seriesOf(Chart1, 0);
    Series2 = seriesOf(Chart1, 1);
    Series3 = seriesOf(Chart1, 2);
    Series4 = seriesOf(Chart2, 0);
    Series5 = seriesOf(Chart3, 0);
    const auto panel = [](ChartView *chart, const char *name) {
        return chart->findChild<Panel *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    };
    const auto label = [](ChartView *chart, const char *name) {
        return chart->findChild<QLabel *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    };
    Panel13 = panel(Chart1, "Panel13");
    Panel14 = panel(Chart1, "Panel14");
    Panel15 = panel(Chart1, "Panel15");
    Panel16 = panel(Chart2, "Panel16");
    Panel17 = panel(Chart3, "Panel17");
    Label27 = label(Chart1, "Label27");
    Label28 = label(Chart1, "Label28");
    Label29 = label(Chart1, "Label29");
    Label30 = label(Chart2, "Label30");
    Label31 = label(Chart3, "Label31");

    // A listener reaches each chart with Tab and hears its description.
    for (ChartView *chart : {Chart1, Chart2, Chart3})
        TakeFocusWhenListened(chart);

    Timer1 = MakeTimer(this, "Timer1");
    Timer2 = MakeTimer(this, "Timer2");
    Timer3 = MakeTimer(this, "Timer3");
    connect(Timer1, &QTimer::timeout, this, Guarded(this, &TForm1::Timer1Timer));
    connect(Timer2, &QTimer::timeout, this, Guarded(this, &TForm1::Timer2Timer));
    connect(Timer3, &QTimer::timeout, this, Guarded(this, &TForm1::Timer3Timer));
}

// --- starting a sweep ---

void TForm1::StartSweep(int graph)
{
    const GraphControls g = Graph(graph);
    // A timer that is already on keeps its pace: the sweep goes on from where it was.
    if (!g.timer->isActive())
        g.timer->start();
    for (LineSeries *series : g.series)
        series->clear();
    emit sweepStarted(graph);
    // Shown even while its tab is hidden; then no tab is selected.
    PageControl1->setCurrentPage(g.page);
    for (QPushButton *start : {Button1, Button2, Button3})
        start->setEnabled(false);
    Announce(g.chart, g.chart->title() + QStringLiteral(": побудова почалася."));
}

void TForm1::Button1Click()
{
    StartSweep(1);
}
void TForm1::Button2Click()
{
    StartSweep(2);
}
void TForm1::Button3Click()
{
    StartSweep(3);
}

// --- one tick ---

void TForm1::SweepStep(int graph)
{
    const GraphControls g = Graph(graph);
    SweepTexts texts;
    texts.f = Utf8FromQString(Edit3->text());
    const CoilStore store = CoilStoreTexts();
    texts.Zk = store.Zk;
    texts.Rk = store.Rk;
    texts.Xk = store.Xk;
    texts.Yk = store.Yk;
    texts.gk = store.gk;
    texts.bk = store.bk;
    texts.U = Utf8FromQString(SpinEdit1->text());
    texts.Cs = Utf8FromQString(SpinEdit4->text());
    texts.Ce = Utf8FromQString(SpinEdit5->text());
    texts.h = Utf8FromQString(ComboBox1->currentText());
    texts.C = Utf8FromQString(StaticText35->text());

    SweepTickResult tick;
    try {
        const SweepInputs inputs = ReadSweepInputs(graph, texts, working);
        emit sweepTicked(graph, inputs);
        tick = SweepTickOf(graph, inputs, working);
    } catch (...) {
        // A failing tick ends the sweep before the error box opens, so no further tick comes
        // while the box is open and no box follows another; the points drawn so far stay.
        StopSweep(graph);
        throw;
    }

    for (std::size_t i = 0; i < tick.points.size(); ++i) {
        const SweepPoint &point = tick.points[i];
        g.series[int(i)]->addXY(point.x, point.y, CurveQColour(point.colour));
    }
    if (tick.nextC)
        StaticText35->setText(QStringFromUtf8(*tick.nextC));
    if (tick.stop)
        StopSweep(graph);
}

void TForm1::StopSweep(int graph)
{
    const GraphControls g = Graph(graph);
    g.timer->stop();
    for (QPushButton *start : {Button1, Button2, Button3})
        start->setEnabled(true);
    // A listener hears the end of the sweep and what the chart now shows.
    Announce(g.chart, g.chart->title() + QStringLiteral(": побудову закінчено. ") +
                          g.chart->accessibleDescription());
    // The next sweep of any graph starts at the start again.
    RestartSweepCapacitance();
}

void TForm1::Timer1Timer()
{
    SweepStep(1);
}
void TForm1::Timer2Timer()
{
    SweepStep(2);
}
void TForm1::Timer3Timer()
{
    SweepStep(3);
}
