// Measures the coil test's OK on the real window, at the program's own reveal pace: when each of
// the nine captions changes after the click (the first about 200 ms after it, then every
// 200 ms; about 1.8 s in all), when the store is written (right after the last caption), and
// what the steps before the first caption cost (reading five texts, the calculation).

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include <cstdio>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "core/number_text.h"
#include "lab/coil/coil_parameters.h"
#include "toolkit/bit_btn.h"
#include "toolkit/static_text.h"

namespace {

const char *const kCaptionNames[] = {"StaticText1",  "StaticText2",  "StaticText3",
                                     "StaticText19", "StaticText20", "StaticText21",
                                     "StaticText4",  "StaticText5",  "StaticText6"};
const char *const kReadings[] = {"100", "2", "50", "10", "1"};

void MeasureRevealOnTheWindow()
{
    TForm1 form;
    for (int i = 0; i < 5; ++i)
        form.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(1 + i))->setText(kReadings[i]);

    QElapsedTimer clock;
    QList<qint64> shownAt;
    qint64 storedAt = -1;
    for (const char *name : kCaptionNames) {
        auto *caption = form.findChild<StaticText *>(QString::fromLatin1(name));
        QObject::connect(caption, &StaticText::textChanged, &form, [&] { shownAt << clock.elapsed(); });
    }
    QObject::connect(form.findChild<QLineEdit *>(QStringLiteral("Edit11")), &QLineEdit::textChanged, &form,
                     [&] { storedAt = clock.elapsed(); });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::printf("window not exposed\n");

    clock.start();
    form.findChild<BitBtn *>(QStringLiteral("BitBtn3"))->click();
    const qint64 total = clock.elapsed();

    std::printf("Coil test OK, captions changed at (expected: 200 ms, then every 200 ms):\n");
    qint64 previous = 0;
    for (int i = 0; i < shownAt.size(); ++i) {
        std::printf("  %d: at %5lld ms (+%lld)\n", i + 1, static_cast<long long>(shownAt[i]),
                    static_cast<long long>(shownAt[i] - previous));
        previous = shownAt[i];
    }
    std::printf("  store complete at %lld ms; the handler returned after %lld ms\n\n",
                static_cast<long long>(storedAt), static_cast<long long>(total));
}

void MeasureStepsBeforeTheFirstCaption()
{
    constexpr int kRuns = 100000;
    double sink = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRuns; ++i) {
        const double Uac = ReadNumberText(kReadings[0]);
        const double Iac = ReadNumberText(kReadings[1]);
        const double f = ReadNumberText(kReadings[2]);
        const double Udc = ReadNumberText(kReadings[3]);
        const double Idc = ReadNumberText(kReadings[4]);
        sink += ComputeCoilParameters(Uac, Iac, f, Udc, Idc).Cres;
    }
    const qint64 ns = clock.nsecsElapsed();
    std::printf("Five readings and the coil calculation: %.2f us per run (%d runs, sum %.4g)\n",
                double(ns) / kRuns / 1000.0, kRuns, sink);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    SetDecimalSeparator(U'.');
    MeasureRevealOnTheWindow();
    MeasureStepsBeforeTheFirstCaption();
    return 0;
}
