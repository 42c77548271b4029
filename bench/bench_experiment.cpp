// Measures the experiment's OK on the real window, at the program's own reveal pace:
// - when each of the fifteen captions changes after the click (the first about 200 ms after it,
//   then every 200 ms or a little more; at least 3 s in all);
// - how long the circuit calculation before the first caption takes, timed over many runs.

#include <QLineEdit>

#include "bench/page_timing.h"
#include "lab/resonance/circuit.h"
#include "support/window_fixture.h"
#include "toolkit/spin_edit.h"

namespace {

// The coil of the worked examples, written with the point.
const char *const kCoil[] = {"200", "120", "160", "0.005", "0.003", "0.004"};

void MeasureRevealOnTheWindow()
{
    WindowFixture window;
    if (!window.open())
        qFatal("the window was not shown");
    for (int i = 0; i < 6; ++i)
        window.find<QLineEdit>(qPrintable(QStringLiteral("Edit%1").arg(6 + i)))->setText(kCoil[i]);
    window.find<QLineEdit>("Edit3")->setText(QStringLiteral("50"));
    window.find<SpinEdit>("SpinEdit2")->setText(QStringLiteral("10"));

    CaptionClock captions(window.find("TabSheet3"));
    const qint64 total = captions.click(window.find<QAbstractButton>("BitBtn4"));

    PrintTimes("Experiment OK, captions changed at (expected: 200 ms, then every 200 ms):",
               captions.changes());
    std::printf("  the handler returned after %lld ms\n\n", static_cast<long long>(total));
}

void MeasureCalculation()
{
    const CircuitTexts texts{"200", "10", "50", "200", "120", "160", "0.005", "0.003", "0.004"};
    WorkingValues working;
    PrintTimePerRun("Circuit calculation, texts read included",
                    [&] { return double(ComputeCircuit(texts, working).I); });
}

}  // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmark(argc, argv, {MeasureRevealOnTheWindow, MeasureCalculation});
}
