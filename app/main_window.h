#pragma once
// The one window of the program, Form1. It owns every control of every page and every handler.
// Each page is built by a builder of its own (one file per page) and its members are grouped
// below under the page's section comment; handlers of a page live in that page's file.

#include <QList>
#include <QPoint>
#include <QWidget>
#include "core/working_values.h"
#include "lab/coil/coil_quantities.h"

class PageControl;
// Controls of the pages.
class Bevel;
class BitBtn;
class Memo;
class Panel;
class Picture;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class SpinEdit;
class StaticText;
struct CaptionEntry;
struct CircuitResults;
struct CoilParameters;
struct CoilStore;
struct CoilTestRecord;
struct SweepInputs;
struct ExperimentRecord;
// Controls of the graph settings and chart pages.
class ChartView;
class LineSeries;
class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

class TForm1 : public QWidget {
    Q_OBJECT
    // The records of the signals below, for the generated code only: the window's header names
    // them without reaching into lab/.
    Q_MOC_INCLUDE("lab/records.h")
    Q_MOC_INCLUDE("lab/graphs/sweep.h")

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

signals:
    // The one channel to what lives beside the window (the journal): a coil test has written the
    // coil parameter store; an experiment's reveal has run to its end with every caption showing
    // its value (not after an Abort, a failure or an edit during the reveal).
    void coilTestFinished(const CoilTestRecord &record);
    void experimentRevealed(const ExperimentRecord &record);
    // A start button has cleared the chart of `graph` (1, 2 or 3) for a new sweep; then each of
    // its ticks says what it read, before it makes its points (a tick whose texts are not read
    // says nothing).
    void sweepStarted(int graph);
    void sweepTicked(int graph, const SweepInputs &inputs);

private slots:
    // Closes the window if a close request arrived during a reveal that has now ended.
    void CarryOutPendingClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // --- window frame ---
    PageControl *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;  // "Інформація"
    QWidget *TabSheet2 = nullptr;  // "Випробування котушки"
    QWidget *TabSheet3 = nullptr;  // "Дослідження резонансу струмів"
    QWidget *TabSheet4 = nullptr;  // "Запитання"
    QWidget *TabSheet5 = nullptr;  // "Параметри графіків"
    QWidget *TabSheet6 = nullptr;  // "Графік 1"
    QWidget *TabSheet7 = nullptr;  // "Графік 2"
    QWidget *TabSheet8 = nullptr;  // "Грфік 3"
    WorkingValues working;         // f, Zk, Rk, Xk, gk, bk, Yk
    bool closePending_ = false;    // a close request waits for the running reveal
    bool shownOnce_ = false;
    void CentreOnScreen();  // centred on the screen when first shown

    // --- TabSheet1: information page (app/pages/information_page.cpp) ---
    void BuildTabSheet1();
    // Each section declares its controls' classes where it names them, so sections stay apart.
    class Bevel *Bevel1 = nullptr;
    class ClockLabel *abcClockLabel1 = nullptr;
    class QLabel *Image2 = nullptr;   // the emblem, the page's only control with a hint
    class Memo *Memo1 = nullptr;      // institution, faculty, department
    class Memo *Memo2 = nullptr;      // number and title of the exercise
    class Memo *Memo3 = nullptr;      // aims of the exercise
    class BitBtn *BitBtn1 = nullptr;  // Close
    class BitBtn *BitBtn2 = nullptr;  // Help
    class Memo *Memo6 = nullptr;      // the laboratory's address and the author

    // --- TabSheet4: questions page (app/pages/questions_page.cpp) ---
    void BuildTabSheet4();
    class Memo *Memo7 = nullptr;  // the seven control questions, over the whole page

    // --- TabSheet2: coil test page (lab/coil/qt/coil_page.cpp) ---
    void BuildTabSheet2();
    Bevel *Bevel2 = nullptr;
    Panel *Panel2 = nullptr;
    QLabel *Label9 = nullptr;
    Picture *Image1 = nullptr;  // the coil test diagram
    Memo *Memo4 = nullptr;      // the task statement
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label10 = nullptr, *Label11 = nullptr;
    QLineEdit *Edit1 = nullptr;  // U~, V
    QLineEdit *Edit2 = nullptr;  // I~, A
    QLineEdit *Edit3 = nullptr;  // f, Hz (the experiment and the sweeps read it too)
    QLineEdit *Edit4 = nullptr;  // U=, V
    QLineEdit *Edit5 = nullptr;  // I=, A
    StaticText *StaticText1 = nullptr, *StaticText2 = nullptr, *StaticText3 = nullptr,
               *StaticText4 = nullptr, *StaticText5 = nullptr, *StaticText6 = nullptr,
               *StaticText19 = nullptr, *StaticText20 = nullptr, *StaticText21 = nullptr;
    BitBtn *BitBtn3 = nullptr;  // OK: the coil test
    // The nine coil captions and their twins on the graph settings page, one row each: where
    // they stand (what they write is kCoilQuantities').
    struct CoilCaptionWidget;
    static const CoilCaptionWidget kCoilCaptionWidgets[kCoilQuantityCount];
    QGroupBox *BuildCoilCaptionBox(QWidget *page, const char *boxName, QPoint place, bool twins);
    QList<CaptionEntry> CoilCaptionEntries(const CoilParameters *shown = nullptr) const;
    // What the coil test last kept in the store (Edit6 to Edit11), for the experiment and the
    // sweeps.
    CoilStore CoilStoreTexts() const;
    void BitBtn3Click();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Edit5Change();

    // --- TabSheet3: experiment page (lab/resonance/qt/experiment_page.cpp) ---
    void BuildTabSheet3();
    Bevel *Bevel3 = nullptr;
    Memo *Memo5 = nullptr;
    QGroupBox *GroupBox4 = nullptr;  // input row
    QLabel *Label13 = nullptr;
    SpinEdit *SpinEdit1 = nullptr;  // U, volts; also the voltage of the graphs
    QLabel *Label15 = nullptr;
    QLabel *Label14 = nullptr;
    SpinEdit *SpinEdit2 = nullptr;  // C, microfarads
    QLabel *Label16 = nullptr;
    BitBtn *BitBtn4 = nullptr;       // OK
    QGroupBox *GroupBox5 = nullptr;  // the fifteen experiment captions
    StaticText *StaticText7 = nullptr, *StaticText8 = nullptr, *StaticText9 = nullptr,
               *StaticText10 = nullptr, *StaticText11 = nullptr, *StaticText12 = nullptr,
               *StaticText13 = nullptr, *StaticText14 = nullptr, *StaticText15 = nullptr,
               *StaticText16 = nullptr, *StaticText17 = nullptr, *StaticText18 = nullptr,
               *StaticText22 = nullptr, *StaticText23 = nullptr, *StaticText24 = nullptr;
    // The coil parameter store: Zk, Rk, Xk, Yk, gk, bk as full number texts, written by the
    // coil test and read by the experiment and the sweeps. Hidden under Panel3.
    QLineEdit *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr,
              *Edit10 = nullptr, *Edit11 = nullptr;
    Panel *Panel3 = nullptr;  // the laboratory set-up diagram
    QLabel *Label12 = nullptr;
    Picture *Image3 = nullptr;
    BitBtn *BitBtn5 = nullptr;       // Abort
    QCheckBox *CheckBox1 = nullptr;  // shows the graph settings page
    QList<CaptionEntry> ExperimentCaptions(const CircuitResults *shown = nullptr) const;
    // The journal window beside this one, its button on this page and Ctrl+J
    // (lab/journal/qt/journal_link.cpp).
    void BuildJournal(QWidget *page);
    void ExperimentReset();
    void BitBtn4Click();
    void BitBtn5Click();
    void SpinEdit1Change();
    void SpinEdit2Change();

    // --- TabSheet5: coil twins and sweep inputs (lab/graphs/qt/graph_inputs.cpp) ---
    // GroupBox6 with the twin captions, GroupBox7 with the voltage mirror, start, end and step
    // fields, and the hidden sweep capacitance: what the coil test and the sweeps share.
    void BuildGraphInputs();
    QGroupBox *GroupBox6 = nullptr;  // the twins of the coil captions
    StaticText *StaticText25 = nullptr, *StaticText26 = nullptr, *StaticText27 = nullptr,
               *StaticText28 = nullptr, *StaticText29 = nullptr, *StaticText30 = nullptr,
               *StaticText31 = nullptr, *StaticText32 = nullptr, *StaticText33 = nullptr;
    QGroupBox *GroupBox7 = nullptr;  // "Вхідні параметри:"
    QLabel *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
           *Label21 = nullptr, *Label22 = nullptr, *Label24 = nullptr, *Label25 = nullptr;
    StaticText *StaticText34 = nullptr;  // mirror of the experiment's input voltage
    SpinEdit *SpinEdit4 = nullptr;       // start capacitance, uF
    SpinEdit *SpinEdit5 = nullptr;       // end capacitance, uF
    QComboBox *ComboBox1 = nullptr;      // capacitance step, uF, as typed or chosen
    StaticText *StaticText35 = nullptr;  // the sweep capacitance, never shown
    void RestartSweepCapacitance();      // back to the start capacitance SpinEdit4

    // --- TabSheet5: graph settings page (lab/graphs/qt/graph_settings_page.cpp) ---
    // Calls BuildGraphInputs() first, so GroupBox6 and GroupBox7 lead the page's tab order.
    friend class TestGraphSettings;
    friend class TestGraphSweeps;
    friend class SweepTickBench;
    void BuildTabSheet5();
    Bevel *Bevel4 = nullptr;  // round the page
    Bevel *Bevel5 = nullptr;  // round the start buttons
    Bevel *Bevel6 = nullptr;  // round the copy buttons
    Bevel *Bevel7 = nullptr;  // round the graph check boxes
    QLabel *Label26 = nullptr;
    QLabel *Label23 = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QGroupBox *GroupBox8 = nullptr, *GroupBox9 = nullptr, *GroupBox10 = nullptr;
    // Three choice panels per look group box, top to bottom: 3D, background, style.
    Panel *Panel4 = nullptr, *Panel5 = nullptr, *Panel6 = nullptr;
    Panel *Panel7 = nullptr, *Panel8 = nullptr, *Panel9 = nullptr;
    Panel *Panel10 = nullptr, *Panel11 = nullptr, *Panel12 = nullptr;
    // Per graph: "2D", "3D", "Градієнт", "Без град.", "Настройки", "Для друку".
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QRadioButton *RadioButton4 = nullptr, *RadioButton5 = nullptr, *RadioButton6 = nullptr;
    QRadioButton *RadioButton7 = nullptr, *RadioButton8 = nullptr, *RadioButton9 = nullptr;
    QRadioButton *RadioButton10 = nullptr, *RadioButton11 = nullptr, *RadioButton12 = nullptr;
    QRadioButton *RadioButton13 = nullptr, *RadioButton14 = nullptr, *RadioButton15 = nullptr;
    QRadioButton *RadioButton16 = nullptr, *RadioButton17 = nullptr, *RadioButton18 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;  // start a sweep
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QButtonGroup *speedButtons_ = nullptr;  // the copy buttons: the last pressed stays down

    // The controls of one graph, numbered 1 to 3, so the per-graph handlers share their steps.
    struct GraphControls {
        QCheckBox *checkBox;
        QWidget *page;
        ChartView *chart;
        QList<LineSeries *> series;
        QRadioButton *looks[6];  // 2D, 3D, gradient, no gradient, on-screen, print
        QPushButton *start;
        QToolButton *copy;
        QTimer *timer;
    };
    GraphControls Graph(int graph) const;
    void ShowGraph(int graph);    // a graph check box changed
    void PrintStyle(int graph);   // "Для друку"
    void ScreenStyle(int graph);  // "Настройки"

    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void RadioButton9Click();
    void RadioButton10Click();
    void RadioButton11Click();
    void RadioButton12Click();
    void RadioButton13Click();
    void RadioButton14Click();
    void RadioButton15Click();
    void RadioButton16Click();
    void RadioButton17Click();
    void RadioButton18Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpinEdit4Change();
    void SpinEdit5Change();

    // --- TabSheet6 to TabSheet8: chart pages and timers (lab/graphs/qt/chart_pages.cpp) ---
    void BuildChartPages();
    ChartView *Chart1 = nullptr;  // currents
    ChartView *Chart2 = nullptr;  // power factor
    ChartView *Chart3 = nullptr;  // phase angle
    // The curves: I, Iк and Ic on the first chart, cos φ on the second, φ on the third.
    LineSeries *Series1 = nullptr, *Series2 = nullptr, *Series3 = nullptr;
    LineSeries *Series4 = nullptr;
    LineSeries *Series5 = nullptr;
    // The hand-made legends: a coloured square and its label per curve.
    Panel *Panel13 = nullptr, *Panel14 = nullptr, *Panel15 = nullptr;
    Panel *Panel16 = nullptr, *Panel17 = nullptr;
    QLabel *Label27 = nullptr, *Label28 = nullptr, *Label29 = nullptr;
    QLabel *Label30 = nullptr, *Label31 = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr;  // one sweep tick each

    void StartSweep(int graph);
    void SweepStep(int graph);
    void StopSweep(int graph);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
};
