// The chart of each graph page as the page shows it: its title, axes, series and legend. The pages
// build theirs here, and the protocol builds the same charts off the screen for sweeps drawn in
// another run.
#include "lab/graphs/qt/graph_chart.h"

#include <QLabel>
#include <stdexcept>

#include "lab/course_texts.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/fill_parent.h"
#include "toolkit/fonts.h"
#include "toolkit/panel.h"

namespace {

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

}  // namespace

QColor CurveQColour(CurveColour colour)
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

ChartView *MakeGraphChart(int graph, QWidget *page)
{
    switch (graph) {
    case 1: {
        ChartView *chart =
            MakeChart(page, "Chart1",
                      "Графік залежності струмів І, Ік, Іс електричного кола від величини ємності "
                      "конденсатора С",
                      "Струми І, Ік, Іс (А)", 0, 0, true);
        // The three currents share one axis; saved points name each by its legend. The other
        // two series are named by their axes.
        MakeSeries(chart, "Series1", clRed)->setTitle(QStringLiteral("I (А)"));
        MakeSeries(chart, "Series2", clGreen)->setTitle(QStringLiteral("Iк (А)"));
        MakeSeries(chart, "Series3", clBlue)->setTitle(QStringLiteral("Iс (А)"));
        Panel *panel = nullptr;
        QLabel *label = nullptr;
        MakeLegendEntry(chart, panel, "Panel13", {8, 472}, clRed, label, "Label27", {32, 472}, "I");
        MakeLegendEntry(chart, panel, "Panel14", {48, 472}, clGreen, label, "Label28", {73, 472},
                        "Iк");
        MakeLegendEntry(chart, panel, "Panel15", {88, 472}, clBlue, label, "Label29", {113, 472},
                        "Iс");
        return chart;
    }
    case 2: {
        ChartView *chart =
            MakeChart(page, "Chart2",
                      "Графік залежності коефіцієнта потужності електричного кола від зміни "
                      "величини емності конденсатора С",
                      "Коефіцієнт потужності   cos ф", 0, 1, false);
        // The power factor reads off a finer grid: nine dotted lines between two major marks.
        ChartAxisSettings powerFactor = chart->leftAxis();
        powerFactor.minorGridCount = 9;
        powerFactor.minorGridColour = clSilver;
        chart->setLeftAxis(powerFactor);
        MakeSeries(chart, "Series4", clNavy);
        Panel *panel = nullptr;
        QLabel *label = nullptr;
        MakeLegendEntry(chart, panel, "Panel16", {8, 472}, clNavy, label, "Label30", {34, 472},
                        "cosф");
        return chart;
    }
    case 3: {
        ChartView *chart =
            MakeChart(page, "Chart3",
                      "Графік залежності кута (ф) у електричному колі від зміни величини емності "
                      "конденсатора С",
                      "Кут (ф)", -90, 90, false);
        MakeSeries(chart, "Series5", clFuchsia);
        Panel *panel = nullptr;
        QLabel *label = nullptr;
        MakeLegendEntry(chart, panel, "Panel17", {8, 472}, clFuchsia, label, "Label31", {31, 472},
                        "кут (ф)");
        return chart;
    }
    }
    throw std::invalid_argument("MakeGraphChart: graph must be 1, 2 or 3");
}
