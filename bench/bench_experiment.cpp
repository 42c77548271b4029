// Measures the experiment's OK on the real window, at the program's own reveal pace:
// - when each of the fifteen captions changes after the click (the first about 200 ms after it,
//   then every 200 ms or a little more; at least 3 s in all);
// - how long the circuit calculation before the first caption takes, timed over many runs.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include <cstdio>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "core/number_text.h"
#include "lab/resonance/circuit.h"
#include "toolkit/bit_btn.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

namespace {

const char *const kCaptionNames[] = {"StaticText7",  "StaticText8",  "StaticText9",
                                     "StaticText10", "StaticText11", "StaticText12",
                                     "StaticText13", "StaticText14", "StaticText15",
                                     "StaticText16", "StaticText17", "StaticText18",
                                     "StaticText22", "StaticText23", "StaticText24"};

// The coil of the worked examples, written with the point.
const char *const kCoil[] = {"200", "120", "160", "0.005", "0.003", "0.004"};

void MeasureRevealOnTheWindow()
{
    TForm1 form;
    for (int i = 0; i < 6; ++i)
        form.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(6 + i))->setText(kCoil[i]);
    form.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("50"));
    form.findChild<SpinEdit *>(QStringLiteral("SpinEdit2"))->setText(QStringLiteral("10"));

    QElapsedTimer clock;
    QList<qint64> shownAt;
    for (const char *name : kCaptionNames) {
        auto *caption = form.findChild<StaticText *>(QString::fromLatin1(name));
        QObject::connect(caption, &StaticText::textChanged, &form,
                         [&] { shownAt << clock.elapsed(); });
    }
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::printf("window not exposed\n");

    clock.start();
    form.findChild<BitBtn *>(QStringLiteral("BitBtn4"))->click();
    const qint64 total = clock.elapsed();

    std::printf("Experiment OK, captions changed at (expected: 200 ms, then every 200 ms):\n");
    qint64 previous = 0;
    for (int i = 0; i < shownAt.size(); ++i) {
        std::printf("  %2d: at %5lld ms (+%lld)\n", i + 1, static_cast<long long>(shownAt[i]),
                    static_cast<long long>(shownAt[i] - previous));
        previous = shownAt[i];
    }
    std::printf("  the handler returned after %lld ms\n\n", static_cast<long long>(total));
}

void MeasureCalculation()
{
    const CircuitTexts texts{"200", "10", "50", "200", "120", "160", "0.005", "0.003", "0.004"};
    WorkingValues working;
    constexpr int kRuns = 100000;
    double sink = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRuns; ++i)
        sink += ComputeCircuit(texts, working).I;
    const qint64 ns = clock.nsecsElapsed();
    std::printf("Circuit calculation, texts read included: %.2f us per run (%d runs, sum %.4g)\n",
                double(ns) / kRuns / 1000.0, kRuns, sink);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    SetDecimalSeparator(U'.');
    MeasureRevealOnTheWindow();
    MeasureCalculation();
    return 0;
}
