#pragma once
// What the benchmarks of the pages' timed behaviour share: printing a series of times, a clock
// that notes when the captions of a page change after a click, timing a short calculation
// over many runs, and the benchmarks' main().

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QWidget>

#include <cstdio>
#include <initializer_list>

#include "core/number_text.h"
#include "toolkit/static_text.h"

// Prints each time (ms from the start) with its distance from the one before.
inline void PrintTimes(const char *title, const QList<qint64> &times)
{
    std::printf("%s\n", title);
    qint64 previous = 0;
    for (int i = 0; i < times.size(); ++i) {
        std::printf("  %2d: at %5lld ms (+%lld)\n", i + 1, static_cast<long long>(times[i]),
                    static_cast<long long>(times[i] - previous));
        previous = times[i];
    }
}

// Notes when any caption of a page changes its text, from the click that starts a reveal.
class CaptionClock {
public:
    explicit CaptionClock(QWidget *page)
    {
        for (StaticText *caption : page->findChildren<StaticText *>())
            QObject::connect(caption, &StaticText::textChanged, caption,
                             [this] { changes_ << clock_.elapsed(); });
    }

    // Clicks the button; returns when its handler has, after that many milliseconds.
    qint64 click(QAbstractButton *button)
    {
        changes_.clear();
        clock_.start();
        button->click();
        return clock_.elapsed();
    }

    // Milliseconds since the click.
    qint64 elapsed() const { return clock_.elapsed(); }

    const QList<qint64> &changes() const { return changes_; }

private:
    QElapsedTimer clock_;
    QList<qint64> changes_;
};

// Runs `run` (which returns a number, so that the work cannot be left out) many times and
// prints the mean time of one run.
template <class Run>
void PrintTimePerRun(const char *what, Run run)
{
    constexpr int kRuns = 100000;
    double sink = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRuns; ++i)
        sink += run();
    const qint64 ns = clock.nsecsElapsed();
    std::printf("%s: %.2f us per run (%d runs, sum %.4g)\n", what, double(ns) / kRuns / 1000.0,
                kRuns, sink);
}

// main() of a page benchmark: the application, the decimal point as the separator (the
// benchmarks write their readings with it), then each measurement in turn. The window fixture
// sets the application up as the program does.
inline int RunPageBenchmark(int argc, char **argv, std::initializer_list<void (*)()> measures)
{
    QApplication app(argc, argv);
    SetDecimalSeparator(U'.');
    for (void (*measure)() : measures)
        measure();
    return 0;
}
