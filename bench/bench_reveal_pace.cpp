// Measures the pace of the two timed behaviours of the captions and spin edits:
// - a reveal of nine captions: the time from the call to each caption's text, and how many
//   ticks of a running 100 ms timer are handled during the reveal (about one per pause);
// - holding a spin edit's arrow button: the times of the steps (first at once, the next after
//   400 ms, then every 100 ms).

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <cstdio>

#include "toolkit/result_caption.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

namespace {

void PrintSeries(const char *title, const QList<qint64> &times)
{
    std::printf("%s\n", title);
    qint64 previous = 0;
    for (int i = 0; i < times.size(); ++i) {
        std::printf("  %2d: at %5lld ms (+%lld)\n", i + 1, static_cast<long long>(times[i]),
                    static_cast<long long>(times[i] - previous));
        previous = times[i];
    }
}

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
        entries << CaptionEntry{caption, nullptr, "x=", 4, "", "x= ... ", [i] { return double(i); }};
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

    PrintSeries("Reveal of nine captions (expected: every 200 ms or a little more)", shownAt);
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

    QWidget *buttons = spin->findChild<QWidget *>("arrowButtons");
    clock.start();
    QTest::mousePress(buttons, Qt::LeftButton, {}, QPoint(7, 4));
    QTest::qWait(1000);
    QTest::mouseRelease(buttons, Qt::LeftButton, {}, QPoint(7, 4));

    PrintSeries("Arrow button held for 1 s (expected: 0, 400, then every 100 ms)", steps);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MeasureReveal();
    MeasureAutoRepeat();
    return 0;
}
