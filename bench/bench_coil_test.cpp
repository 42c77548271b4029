// Measures the coil test's OK on the real window, at the program's own reveal pace: when each of
// the nine captions changes after the click (the first about 200 ms after it, then every
// 200 ms; about 1.8 s in all), when the store is written (right after the last caption), and
// what the steps before the first caption cost (reading five texts, the calculation).

#include <QLineEdit>

#include "bench/page_timing.h"
#include "core/number_text.h"
#include "lab/coil/coil_parameters.h"
#include "support/window_fixture.h"

namespace {

const char *const kReadings[] = {"100", "2", "50", "10", "1"};

void MeasureRevealOnTheWindow()
{
    WindowFixture window;
    if (!window.open())
        qFatal("the window was not shown");
    for (int i = 0; i < 5; ++i)
        window.find<QLineEdit>(qPrintable(QStringLiteral("Edit%1").arg(1 + i)))
            ->setText(kReadings[i]);

    CaptionClock captions(window.find("TabSheet2"));
    qint64 storedAt = -1;
    QObject::connect(window.find<QLineEdit>("Edit11"), &QLineEdit::textChanged, window.form(),
                     [&] { storedAt = captions.elapsed(); });
    const qint64 total = captions.click(window.find<QAbstractButton>("BitBtn3"));

    PrintTimes("Coil test OK, captions changed at (expected: 200 ms, then every 200 ms):",
               captions.changes());
    std::printf("  store complete at %lld ms; the handler returned after %lld ms\n\n",
                static_cast<long long>(storedAt), static_cast<long long>(total));
}

void MeasureStepsBeforeTheFirstCaption()
{
    PrintTimePerRun("Five readings and the coil calculation", [] {
        const double Uac = ReadNumberText(kReadings[0]);
        const double Iac = ReadNumberText(kReadings[1]);
        const double f = ReadNumberText(kReadings[2]);
        const double Udc = ReadNumberText(kReadings[3]);
        const double Idc = ReadNumberText(kReadings[4]);
        return ComputeCoilParameters(Uac, Iac, f, Udc, Idc).Cres;
    });
}

}  // namespace

int main(int argc, char **argv)
{
    return RunPageBenchmark(argc, argv,
                            {MeasureRevealOnTheWindow, MeasureStepsBeforeTheFirstCaption});
}
