// Measures the pace of the two timed behaviours of the captions and spin edits:
// - a reveal of nine captions: the time from the call to each caption's text, and how many
//   ticks of a running 100 ms timer are handled during the reveal (about one per pause);
// - holding a spin edit's arrow button for 2 s in a real event loop, as the program's own loop
//   runs: the times of the steps (first at once, the next after 400 ms, then every 100 ms),
//   and how far the last step lags behind that beat.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include <cstdio>

#include "bench/page_timing.h"
#include "toolkit/result_caption.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

namespace {

void MeasureReveal()
{
    QWidget page;
    QList<CaptionEntry> entries;
    QList<qint64> shownAt;
    QElapsedTimer clock;
    for (int i = 0; i < 9; ++i) {
        auto *caption = new StaticText(&page);
        QObject::connect(caption, &StaticText::textChanged, &page,
                         [&] { shownAt << clock.elapsed(); });
        entries << CaptionEntry{
            caption, nullptr, "x=", 4, "", "x= ... ", [i] { return double(i); }};
    }
    int ticks = 0;
    QTimer sweep;
    sweep.setInterval(100);
    QObject::connect(&sweep, &QTimer::timeout, &page, [&] { ++ticks; });
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        std::printf("window not exposed\n");
    sweep.start();

    clock.start();
    RevealCaptions(entries);
    const qint64 total = clock.elapsed();
    sweep.stop();

    PrintTimes("Reveal of nine captions (expected: every 200 ms or a little more)", shownAt);
    std::printf("  total %lld ms; 100 ms timer ticks handled during it: %d\n\n",
                static_cast<long long>(total), ticks);
}

void MeasureAutoRepeat()
{
    QWidget page;
    auto *spin = new SpinEdit(&page);
    spin->setGeometry(10, 10, 49, 26);
    spin->setRange(0, 1000);
    spin->setText("0");
    QList<qint64> steps;
    QElapsedTimer clock;
    QObject::connect(spin, &SpinEdit::changed, &page, [&] { steps << clock.elapsed(); });
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        std::printf("window not exposed\n");

    // The hold runs in an event loop that sleeps until the next event, as the program's does
    // (QTest::qWait would look at the timers only every 10 ms).
    constexpr int kHoldMs = 2000;
    QWidget *buttons = spin->findChild<QWidget *>("arrowButtons");
    QEventLoop hold;
    QTimer::singleShot(kHoldMs, Qt::PreciseTimer, &hold, &QEventLoop::quit);
    clock.start();
    QTest::mousePress(buttons, Qt::LeftButton, {}, QPoint(7, 4));
    hold.exec();
    QTest::mouseRelease(buttons, Qt::LeftButton, {}, QPoint(7, 4));

    PrintTimes("Arrow button held for 2 s (expected: 0, 400, then every 100 ms)", steps);
    if (steps.size() >= 3) {
        const qint64 nominal = 400 + 100 * (steps.size() - 2);
        std::printf("  %lld steps; the last at %lld ms, %+lld ms from its nominal %lld ms\n",
                    static_cast<long long>(steps.size()), static_cast<long long>(steps.last()),
                    static_cast<long long>(steps.last() - nominal),
                    static_cast<long long>(nominal));
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MeasureReveal();
    MeasureAutoRepeat();
    return 0;
}
