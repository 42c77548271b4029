// The graph settings page: which graphs the student works with, the look of each chart, the
// start and copy buttons, and what the start and end fields hand to the sweeps and charts.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "app/main_window.h"
#include "toolkit/bevel.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/error_box.h"
#include "toolkit/fill_parent.h"
#include "toolkit/fonts.h"
#include "toolkit/page_control.h"
#include "toolkit/panel.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

namespace {

// Indexes into GraphControls::looks.
enum Look { Flat, Depth, Gradient, NoGradient, OnScreen, Print };

Bevel *MakeBevel(QWidget *parent, const char *name, const QRect &place)
{
    auto *bevel = new Bevel(parent, Bevel::Shape::Box, Bevel::Style::Lowered);
    bevel->setObjectName(QLatin1String(name));
    bevel->setGeometry(place);
    return bevel;
}

QLabel *MakeHeading(QWidget *parent, const char *name, const QRect &place, const char *text)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(LayoutFont(-16));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, clGreen);
    label->setPalette(palette);
    return label;
}

QCheckBox *MakeGraphCheckBox(QWidget *parent, const char *name, const QRect &place,
                             const char *text)
{
    auto *box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->setFont(LayoutFont(-13));
    return box;
}

// Tab enters a choice at its ticked radio button and leaves it from there; the arrow keys move
// the tick within the choice. The unticked button is still focused by a click.
void TabToTickedOnly(QRadioButton *button)
{
    const auto follow = [button](bool ticked) {
        button->setFocusPolicy(ticked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    follow(button->isChecked());
    QObject::connect(button, &QRadioButton::toggled, button, follow);
}

QRadioButton *MakeRadioButton(Panel *panel, int number, int top, int width, const char *text,
                              bool ticked)
{
    auto *button = new QRadioButton(QString::fromUtf8(text), panel);
    button->setObjectName(QStringLiteral("RadioButton%1").arg(number));
    button->setGeometry(8, top, width, 17);
    button->setChecked(ticked);
    button->setEnabled(false);
    TabToTickedOnly(button);
    return button;
}

Panel *MakeChoicePanel(QGroupBox *box, int number, int top)
{
    auto *panel = new Panel(box);
    panel->setObjectName(QStringLiteral("Panel%1").arg(number));
    panel->setGeometry(16, top, 105, 57);
    panel->setInnerBevel(Panel::Edge::Lowered);
    return panel;
}

// A look group box: its three choice panels (numbered from firstPanel) and six radio buttons
// (numbered from firstButton), each start state as the layout has it.
QGroupBox *MakeLookBox(QWidget *page, int number, int left, int firstPanel, int firstButton,
                       QRadioButton *(&buttons)[6], Panel *(&panels)[3])
{
    auto *box = new QGroupBox(QStringLiteral("Настройка Графіка %1:").arg(number), page);
    box->setObjectName(QStringLiteral("GroupBox%1").arg(number + 7));
    box->setGeometry(left, 240, 169, 233);
    box->setFont(LayoutFont(-13));

    panels[0] = MakeChoicePanel(box, firstPanel, 24);
    panels[1] = MakeChoicePanel(box, firstPanel + 1, 88);
    panels[2] = MakeChoicePanel(box, firstPanel + 2, 152);
    buttons[Flat] = MakeRadioButton(panels[0], firstButton, 8, 65, "2D", true);
    buttons[Depth] = MakeRadioButton(panels[0], firstButton + 1, 32, 57, "3D", false);
    buttons[Gradient] = MakeRadioButton(panels[1], firstButton + 2, 8, 81, "Градієнт", false);
    buttons[NoGradient] = MakeRadioButton(panels[1], firstButton + 3, 32, 89, "Без град.", true);
    buttons[OnScreen] = MakeRadioButton(panels[2], firstButton + 4, 8, 89, "Настройки", true);
    buttons[Print] = MakeRadioButton(panels[2], firstButton + 5, 32, 89, "Для друку", false);
    // The three boxes' buttons read alike: a screen reader hears which graph each one sets.
    for (QRadioButton *button : buttons)
        button->setAccessibleName(button->text() + QStringLiteral(", графік %1").arg(number));
    return box;
}

template <class Button>
Button *MakeGraphButton(QWidget *page, const QString &name, int left, int top, int number)
{
    auto *button = new Button(page);
    button->setObjectName(name);
    button->setText(QStringLiteral("Графік %1").arg(number));
    button->setGeometry(left, top, 57, 25);
    button->setEnabled(false);
    return button;
}

}  // namespace

void TForm1::BuildTabSheet5()
{
    // GroupBox6 and GroupBox7 come first, so they lead the page's tab order.
    BuildGraphInputs();

    QWidget *page = TabSheet5;
    Bevel4 = MakeBevel(page, "Bevel4", QRect(0, 0, 780, 500));
    FillParent(Bevel4);
    Bevel4->lower();
    Bevel7 = MakeBevel(page, "Bevel7", QRect(16, 176, 505, 50));
    Bevel5 = MakeBevel(page, "Bevel5", QRect(560, 248, 209, 81));
    Bevel6 = MakeBevel(page, "Bevel6", QRect(560, 360, 209, 81));
    Label26 = MakeHeading(page, "Label26", QRect(576, 256, 159, 20), "Показатити графіки:");
    Label23 = MakeHeading(page, "Label23", QRect(592, 368, 140, 20), "Зберегти графіки:");

    // Created in the page's tab order: the look boxes, the start buttons, the check boxes.
    QRadioButton *looks[3][6];
    Panel *panels[3][3];
    GroupBox8 = MakeLookBox(page, 1, 16, 4, 1, looks[0], panels[0]);
    GroupBox9 = MakeLookBox(page, 2, 200, 7, 7, looks[1], panels[1]);
    GroupBox10 = MakeLookBox(page, 3, 384, 10, 13, looks[2], panels[2]);
    Panel4 = panels[0][0], Panel5 = panels[0][1], Panel6 = panels[0][2];
    Panel7 = panels[1][0], Panel8 = panels[1][1], Panel9 = panels[1][2];
    Panel10 = panels[2][0], Panel11 = panels[2][1], Panel12 = panels[2][2];
    RadioButton1 = looks[0][0], RadioButton2 = looks[0][1], RadioButton3 = looks[0][2];
    RadioButton4 = looks[0][3], RadioButton5 = looks[0][4], RadioButton6 = looks[0][5];
    RadioButton7 = looks[1][0], RadioButton8 = looks[1][1], RadioButton9 = looks[1][2];
    RadioButton10 = looks[1][3], RadioButton11 = looks[1][4], RadioButton12 = looks[1][5];
    RadioButton13 = looks[2][0], RadioButton14 = looks[2][1], RadioButton15 = looks[2][2];
    RadioButton16 = looks[2][3], RadioButton17 = looks[2][4], RadioButton18 = looks[2][5];

    Button1 = MakeGraphButton<QPushButton>(page, QStringLiteral("Button1"), 568, 288, 1);
    Button2 = MakeGraphButton<QPushButton>(page, QStringLiteral("Button2"), 636, 288, 2);
    Button3 = MakeGraphButton<QPushButton>(page, QStringLiteral("Button3"), 704, 288, 3);
    // A push button never becomes the window's default button: Enter belongs to the fields.
    for (QPushButton *button : {Button1, Button2, Button3})
        button->setAutoDefault(false);

    CheckBox2 =
        MakeGraphCheckBox(page, "CheckBox2", QRect(24, 192, 161, 17), "Графік струмів І, Ік, Іс.");
    CheckBox3 = MakeGraphCheckBox(page, "CheckBox3", QRect(216, 192, 121, 17), "Графік cos ф.");
    CheckBox4 = MakeGraphCheckBox(page, "CheckBox4", QRect(392, 192, 121, 17), "Графік кут ф.");

    // The copy buttons take no focus; the one pressed last stays down, and pressing it again
    // leaves it down.
    SpeedButton1 = MakeGraphButton<QToolButton>(page, QStringLiteral("SpeedButton1"), 568, 400, 1);
    SpeedButton2 = MakeGraphButton<QToolButton>(page, QStringLiteral("SpeedButton2"), 636, 400, 2);
    SpeedButton3 = MakeGraphButton<QToolButton>(page, QStringLiteral("SpeedButton3"), 704, 400, 3);
    speedButtons_ = new QButtonGroup(this);
    speedButtons_->setExclusive(true);
    for (QToolButton *button : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        speedButtons_->addButton(button);
    }

    // The graphs check box stands on the experiment page; what it does belongs here.
    connect(CheckBox1, &QCheckBox::toggled, this, Guarded(this, &TForm1::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::toggled, this, Guarded(this, &TForm1::CheckBox2Click));
    connect(CheckBox3, &QCheckBox::toggled, this, Guarded(this, &TForm1::CheckBox3Click));
    connect(CheckBox4, &QCheckBox::toggled, this, Guarded(this, &TForm1::CheckBox4Click));

    // A look handler runs only when its radio button becomes ticked, whoever ticks it.
    void (TForm1::*const lookHandlers[18])() = {
        &TForm1::RadioButton1Click,  &TForm1::RadioButton2Click,  &TForm1::RadioButton3Click,
        &TForm1::RadioButton4Click,  &TForm1::RadioButton5Click,  &TForm1::RadioButton6Click,
        &TForm1::RadioButton7Click,  &TForm1::RadioButton8Click,  &TForm1::RadioButton9Click,
        &TForm1::RadioButton10Click, &TForm1::RadioButton11Click, &TForm1::RadioButton12Click,
        &TForm1::RadioButton13Click, &TForm1::RadioButton14Click, &TForm1::RadioButton15Click,
        &TForm1::RadioButton16Click, &TForm1::RadioButton17Click, &TForm1::RadioButton18Click,
    };
    for (int i = 0; i < 18; ++i) {
        const auto handler = lookHandlers[i];
        connect(looks[i / 6][i % 6], &QRadioButton::toggled, this, [this, handler](bool ticked) {
            if (ticked)
                RunGuarded(this, handler);
        });
    }

    connect(SpeedButton1, &QToolButton::clicked, this, Guarded(this, &TForm1::SpeedButton1Click));
    connect(SpeedButton2, &QToolButton::clicked, this, Guarded(this, &TForm1::SpeedButton2Click));
    connect(SpeedButton3, &QToolButton::clicked, this, Guarded(this, &TForm1::SpeedButton3Click));
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm1::Button3Click));
    connect(SpinEdit4, &SpinEdit::changed, this, Guarded(this, &TForm1::SpinEdit4Change));
    connect(SpinEdit5, &SpinEdit::changed, this, Guarded(this, &TForm1::SpinEdit5Change));
}

TForm1::GraphControls TForm1::Graph(int graph) const
{
    switch (graph) {
    case 1:
        return {
            CheckBox2,
            TabSheet6,
            Chart1,
            {Series1, Series2, Series3},
            {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6},
            Button1,
            SpeedButton1,
            Timer1};
    case 2:
        return {
            CheckBox3,
            TabSheet7,
            Chart2,
            {Series4},
            {RadioButton7, RadioButton8, RadioButton9, RadioButton10, RadioButton11, RadioButton12},
            Button2,
            SpeedButton2,
            Timer2};
    default:
        return {CheckBox4,
                TabSheet8,
                Chart3,
                {Series5},
                {RadioButton13, RadioButton14, RadioButton15, RadioButton16, RadioButton17,
                 RadioButton18},
                Button3,
                SpeedButton3,
                Timer3};
    }
}

// --- the graphs check box and the graph check boxes ---

void TForm1::CheckBox1Click()
{
    // Unticking hides every graph tab; ticking brings back the settings tab alone. The graph
    // check boxes, what they enabled and running sweeps are left as they are.
    if (CheckBox1->isChecked()) {
        PageControl1->setTabVisible(TabSheet5, true);
        return;
    }
    for (QWidget *page : {TabSheet5, TabSheet6, TabSheet7, TabSheet8})
        PageControl1->setTabVisible(page, false);
}

void TForm1::ShowGraph(int graph)
{
    const GraphControls g = Graph(graph);
    const bool on = g.checkBox->isChecked();
    PageControl1->setTabVisible(g.page, on);
    for (QRadioButton *look : g.looks)
        look->setEnabled(on);
    g.start->setEnabled(on);
    g.copy->setEnabled(on);
}

void TForm1::CheckBox2Click()
{
    ShowGraph(1);
}
void TForm1::CheckBox3Click()
{
    ShowGraph(2);
}
void TForm1::CheckBox4Click()
{
    ShowGraph(3);
}

// --- the look of the charts ---

void TForm1::ScreenStyle(int graph)
{
    // The on-screen style gives back the four look choices; it does not undo what the print
    // style set, so the chart stays flat and plain until the student chooses otherwise.
    const GraphControls g = Graph(graph);
    g.chart->setBackgroundColour(clSilver);
    for (int look : {Flat, Depth, Gradient, NoGradient})
        g.looks[look]->setEnabled(true);
}

void TForm1::PrintStyle(int graph)
{
    const GraphControls g = Graph(graph);
    g.chart->setBackgroundColour(clWhite);
    g.chart->setView3D(false);
    g.chart->setGradientVisible(false);
    for (int look : {Flat, Depth, Gradient, NoGradient})
        g.looks[look]->setEnabled(false);
    // Ticking these runs their handlers once more, which changes nothing further.
    g.looks[Flat]->setChecked(true);
    g.looks[NoGradient]->setChecked(true);
}

void TForm1::RadioButton1Click()
{
    Chart1->setView3D(false);
}
void TForm1::RadioButton2Click()
{
    Chart1->setView3D(true);
}
void TForm1::RadioButton3Click()
{
    Chart1->setGradientVisible(true);
}
void TForm1::RadioButton4Click()
{
    Chart1->setGradientVisible(false);
}
void TForm1::RadioButton5Click()
{
    ScreenStyle(1);
}
void TForm1::RadioButton6Click()
{
    PrintStyle(1);
}
void TForm1::RadioButton7Click()
{
    Chart2->setView3D(false);
}
void TForm1::RadioButton8Click()
{
    Chart2->setView3D(true);
}
void TForm1::RadioButton9Click()
{
    Chart2->setGradientVisible(true);
}
void TForm1::RadioButton10Click()
{
    Chart2->setGradientVisible(false);
}
void TForm1::RadioButton11Click()
{
    ScreenStyle(2);
}
void TForm1::RadioButton12Click()
{
    PrintStyle(2);
}
void TForm1::RadioButton13Click()
{
    Chart3->setView3D(false);
}
void TForm1::RadioButton14Click()
{
    Chart3->setView3D(true);
}
void TForm1::RadioButton15Click()
{
    Chart3->setGradientVisible(true);
}
void TForm1::RadioButton16Click()
{
    Chart3->setGradientVisible(false);
}
void TForm1::RadioButton17Click()
{
    ScreenStyle(3);
}
void TForm1::RadioButton18Click()
{
    PrintStyle(3);
}

// --- copying a chart ---

void TForm1::SpeedButton1Click()
{
    Chart1->copyToClipboard();
}
void TForm1::SpeedButton2Click()
{
    Chart2->copyToClipboard();
}
void TForm1::SpeedButton3Click()
{
    Chart3->copyToClipboard();
}

// --- the start and end fields ---

void TForm1::SpinEdit4Change()
{
    // A running sweep jumps back to the start and goes on from there.
    RestartSweepCapacitance();
}

void TForm1::SpinEdit5Change()
{
    // The bottom axes take their maximum from the points at every redraw, so this shows on a
    // zoomed chart only; a chart that refuses the value ends the handler before the next one.
    const double end = SpinEdit5->value();
    for (ChartView *chart : {Chart1, Chart2, Chart3})
        chart->setBottomMaximum(end);
}
