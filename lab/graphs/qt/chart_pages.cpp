// The three chart pages and the animated sweeps: each start button clears its chart, brings its
// page to the front and switches on its timer; every tick adds one point per curve until the
// sweep capacitance passes the end.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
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

const QString kCapacitanceAxisTitle = QStringLiteral("Ємність конденсатора С (мкФ)");

ChartView *MakeChart(QWidget *page, const char *name, const char *title, const char *leftTitle,
                     double leftMinimum, double leftMaximum, bool leftAutomatic)
{
    auto *chart = new ChartView(page);
    chart->setObjectName(QLatin1String(name));
    FillParent(chart);
    chart->setTitle(QString::fromUtf8(title));
    chart->setFileTitle(QString::fromUtf8(SpeltRight(title)));
    chart->setTitleFont(ArialFont(-13), clBlue);
    chart->setBackgroundColour(clBtnFace);
    chart->setView3D(false);
    chart->setGradientVisible(false);
    chart->setGradientColours(FromBgr(0xFFFF80), clSilver);

    ChartAxisSettings bottom;
    bottom.title = kCapacitanceAxisTitle;
    bottom.minimum = 0;
    bottom.automaticMaximum = true;
    chart->setBottomAxis(bottom);

    ChartAxisSettings left;
    left.title = QString::fromUtf8(leftTitle);
    left.minimum = leftMinimum;
    left.maximum = leftMaximum;
    left.automaticMaximum = leftAutomatic;
    chart->setLeftAxis(left);
    return chart;
}

LineSeries *MakeSeries(ChartView *chart, const char *name, const QColor &colour)
{
    return chart->addSeries(QLatin1String(name), colour);
}

// A legend entry laid on the chart: a raised square in the curve's colour and its label.
void MakeLegendEntry(ChartView *chart, Panel *&panel, const char *panelName, QPoint panelPlace,
                     const QColor &colour, QLabel *&label, const char *labelName, QPoint labelPlace,
                     const char *text)
{
    panel = new Panel(chart);
    panel->setObjectName(QLatin1String(panelName));
    panel->setGeometry(QRect(panelPlace, QSize(17, 17)));
    panel->setOuterBevel(Panel::Edge::Raised);
    panel->setBackgroundColour(colour);

    label = new QLabel(QString::fromUtf8(text), chart);
    label->setObjectName(QLatin1String(labelName));
    label->setFont(LayoutFont(-13));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, clBlack);
    label->setPalette(palette);
    label->adjustSize();
    label->move(labelPlace);
}

QTimer *MakeTimer(QObject *owner, const char *name)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(kSweepTickMs);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

QColor ColourOf(CurveColour colour)
{
    switch (colour) {
    case CurveColour::Red: return clRed;
    case CurveColour::Green: return clGreen;
    case CurveColour::Blue: return clBlue;
    case CurveColour::Navy: return clNavy;
    case CurveColour::Fuchsia: return clFuchsia;
    }
    return clBlack;
}

}  // namespace

void TForm1::BuildChartPages()
{
    Chart1 = MakeChart(TabSheet6, "Chart1",
                       "Графік залежності струмів І, Ік, Іс електричного кола від величини ємності "
                       "конденсатора С",
                       "Струми І, Ік, Іс (А)", 0, 0, true);
    Chart2 = MakeChart(TabSheet7, "Chart2",
                       "Графік залежності коефіцієнта потужності електричного кола від зміни "
                       "величини емності конденсатора С",
                       "Коефіцієнт потужності   cos ф", 0, 1, false);
    Chart3 = MakeChart(TabSheet8, "Chart3",
                       "Графік залежності кута (ф) у електричному колі від зміни величини емності "
                       "конденсатора С",
                       "Кут (ф)", -90, 90, false);

    // The power factor reads off a finer grid: nine dotted lines between two major marks.
    ChartAxisSettings powerFactor = Chart2->leftAxis();
    powerFactor.minorGridCount = 9;
    powerFactor.minorGridColour = clSilver;
    Chart2->setLeftAxis(powerFactor);

    Series1 = MakeSeries(Chart1, "Series1", clRed);
    Series2 = MakeSeries(Chart1, "Series2", clGreen);
    Series3 = MakeSeries(Chart1, "Series3", clBlue);
    Series4 = MakeSeries(Chart2, "Series4", clNavy);
    Series5 = MakeSeries(Chart3, "Series5", clFuchsia);
    // The three currents share one axis; saved points name each by its legend. The other two
    // series are named by their axes.
    Series1->setTitle(QStringLiteral("I (А)"));
    Series2->setTitle(QStringLiteral("Iк (А)"));
    Series3->setTitle(QStringLiteral("Iс (А)"));

    MakeLegendEntry(Chart1, Panel13, "Panel13", {8, 472}, clRed, Label27, "Label27", {32, 472},
                    "I");
    MakeLegendEntry(Chart1, Panel14, "Panel14", {48, 472}, clGreen, Label28, "Label28", {73, 472},
                    "Iк");
    MakeLegendEntry(Chart1, Panel15, "Panel15", {88, 472}, clBlue, Label29, "Label29", {113, 472},
                    "Iс");
    MakeLegendEntry(Chart2, Panel16, "Panel16", {8, 472}, clNavy, Label30, "Label30", {34, 472},
                    "cosф");
    MakeLegendEntry(Chart3, Panel17, "Panel17", {8, 472}, clFuchsia, Label31, "Label31", {31, 472},
                    "кут (ф)");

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
        tick = SweepTick(graph, texts, working);
    } catch (...) {
        // A failing tick ends the sweep before the error box opens, so no further tick comes
        // while the box is open and no box follows another; the points drawn so far stay.
        StopSweep(graph);
        throw;
    }

    for (std::size_t i = 0; i < tick.points.size(); ++i) {
        const SweepPoint &point = tick.points[i];
        g.series[int(i)]->addXY(point.x, point.y, ColourOf(point.colour));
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
