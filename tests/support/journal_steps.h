#pragma once
// Steps of the exercise through the real window, shared by the tests and benchmarks of the
// journal: the coil test of the worked coil, an experiment, and the journal window, which is
// built only when first opened.
//
//   TestWorkedCoil(window);            // Zк 200 Ом, Rк 120 Ом, Xк 160 Ом; C₀ 12,73 мкФ
//   DoExperiment(window, "200", "12");
//   JournalWindow *journal = OpenJournal(window);

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "lab/journal/qt/journal_window.h"
#include "support/window_fixture.h"
#include "toolkit/bit_btn.h"
#include "toolkit/spin_edit.h"

// The journal window if it has been built.
inline JournalWindow *FindJournal()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *journal = qobject_cast<JournalWindow *>(top))
            return journal;
    return nullptr;
}

// The journal window, opened by its button on the experiment page if it is not built yet.
inline JournalWindow *OpenJournal(const WindowFixture &window)
{
    if (!FindJournal())
        window.find<BitBtn>("journalButton")->click();
    return FindJournal();
}

// The coil test with the worked readings (U~ 100 В, I~ `current`, f 50 Гц, U= 120 В, I= 1 А),
// its OK pressed. The current is typed as given, with the separator of the test's settings.
inline void TestWorkedCoil(const WindowFixture &window, const char *current = "0,5")
{
    const char *readings[][2] = {
        {"Edit1", "100"}, {"Edit2", current}, {"Edit3", "50"}, {"Edit4", "120"}, {"Edit5", "1"}};
    for (const auto &[name, text] : readings)
        window.find<QLineEdit>(name)->setText(QString::fromUtf8(text));
    window.find<BitBtn>("BitBtn3")->click();
}

// An experiment at this voltage and capacitance, its OK pressed.
inline void DoExperiment(const WindowFixture &window, const QString &U, const QString &C)
{
    window.find<SpinEdit>("SpinEdit1")->setText(U);
    window.find<SpinEdit>("SpinEdit2")->setText(C);
    window.find<BitBtn>("BitBtn4")->click();
}

// The sweep of graph `graph` (1 to 3) with the graph settings as they stand, its page shown by
// its check boxes and its start button pressed; its ticks come at once instead of every 100 ms,
// at most a thousand.
inline void DrawGraph(const WindowFixture &window, int graph)
{
    const auto tick = [&window](const char *name) {
        auto *box = window.find<QCheckBox>(name);
        if (!box->isChecked())
            box->click();
    };
    const char *boxes[] = {"CheckBox2", "CheckBox3", "CheckBox4"};
    tick("CheckBox1");
    tick(boxes[graph - 1]);
    window.find<QPushButton>(qPrintable(QStringLiteral("Button%1").arg(graph)))->click();
    auto *timer = window.find<QTimer>(qPrintable(QStringLiteral("Timer%1").arg(graph)));
    for (int ticks = 0; ticks < 1000 && timer->isActive(); ++ticks)
        QMetaObject::invokeMethod(timer, "timeout");
}
