#pragma once
// The one window of the program, Form1. It owns every control of every page and every handler.
// Each page is built by a builder of its own (one file per page) and its members are grouped
// below under the page's section comment; handlers of a page live in that page's file.

#include <QWidget>
#include "lab/resonance/working_values.h"

class PageControl;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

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
    void CentreOnScreen();          // centred on the screen when first shown

    // --- TabSheet1: information page (app/pages/information_page.cpp) ---
    void BuildTabSheet1();
    // Each section declares its controls' classes where it names them, so sections stay apart.
    class Bevel *Bevel1 = nullptr;
    class ClockLabel *abcClockLabel1 = nullptr;
    class QLabel *Image2 = nullptr;  // the emblem, the page's only control with a hint
    class Memo *Memo1 = nullptr;     // institution, faculty, department
    class Memo *Memo2 = nullptr;     // number and title of the exercise
    class Memo *Memo3 = nullptr;     // aims of the exercise
    class BitBtn *BitBtn1 = nullptr; // Close
    class BitBtn *BitBtn2 = nullptr; // Help
    class Memo *Memo6 = nullptr;     // the laboratory's address and the author

    // --- TabSheet4: questions page (app/pages/questions_page.cpp) ---
    void BuildTabSheet4();
    class Memo *Memo7 = nullptr;     // the seven control questions, over the whole page

    // --- TabSheet2: coil test page (lab/coil/coil_page.cpp) ---
    void BuildTabSheet2();

    // --- TabSheet3: experiment page (lab/resonance/experiment_page.cpp) ---
    void BuildTabSheet3();

    // --- TabSheet5: coil twins and sweep inputs (lab/graphs/graph_inputs.cpp) ---
    // GroupBox6 with the twin captions, GroupBox7 with the voltage mirror, start, end and step
    // fields, and the hidden sweep capacitance: what the coil test and the sweeps share.
    void BuildGraphInputs();

    // --- TabSheet5: graph settings page (lab/graphs/graph_settings_page.cpp) ---
    // Calls BuildGraphInputs() first, so GroupBox6 and GroupBox7 lead the page's tab order.
    void BuildTabSheet5();

    // --- TabSheet6 to TabSheet8: chart pages and timers (lab/graphs/chart_pages.cpp) ---
    void BuildChartPages();
};
