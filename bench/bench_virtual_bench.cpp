// The virtual bench's frame: every pointer of the resonance circuit swinging (five meters, just
// switched on at 200 В), each frame moving them on by 1/60 s and painting the whole window, against
// a 60 Hz frame (16,7 ms; the bar is 2 ms); and what the window costs once nothing moves: the
// processor time of three seconds of the event loop with the bench shown and settled.
//
//   bench_virtual_bench            (medians of 300 frames)

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/application_setup.h"
#include "lab/virtual_bench/qt/analog_meter.h"
#include "lab/virtual_bench/qt/virtual_bench_window.h"
#include "timing_figures.h"

namespace {

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    VirtualBenchWindow bench;
    bench.startVariant(QStringLiteral("123456"), QStringLiteral("ЕА-21 весна 2027"));
    bench.setStage(BenchStage::Resonance);
    bench.setCapacitor(3, true);
    bench.setCapacitor(4, true);
    bench.resize(1180, 620);
    bench.show();
    QImage image(bench.size(), QImage::Format_ARGB32_Premultiplied);

    std::vector<double> move, paint, total;
    for (int round = 0; round < 300; ++round) {
        if (!bench.moving()) {
            // Switched off and on again: every pointer swings once more.
            bench.setSwitchedOn(false);
            bench.advancePointers(5);
            bench.setAcVoltage(round % 2 ? 180 : 200);
            bench.setSwitchedOn(true);
        }
        QElapsedTimer timer;
        timer.start();
        bench.advancePointers(1.0 / 60);
        const double a = timer.nsecsElapsed() / 1e6;
        {
            QPainter painter(&image);
            bench.render(&painter);
        }
        const double b = timer.nsecsElapsed() / 1e6;
        move.push_back(a);
        paint.push_back(b - a);
        total.push_back(b);
    }
    std::printf("a frame with five pointers swinging, medians of 300 frames\n");
    std::printf("  pointers moved        %.4f ms\n", Median(move));
    std::printf("  whole window painted  %.3f ms\n", Median(paint));
    std::printf("  in all                %.3f ms (%.0f %% of a 60 Hz frame)\n", Median(total),
                Median(total) / (1000.0 / 60) * 100);

    // Settled: the frame timer stops, and the window takes no processor time while shown.
    bench.advancePointers(5);
    QTimer::singleShot(500, &app, [&] {
        const double before = ProcessorSeconds();
        QTimer::singleShot(3000, &app, [&, before] {
            std::printf("idle, settled: %.1f ms of processor time in 3 s, frame timer %s\n",
                        (ProcessorSeconds() - before) * 1000,
                        bench.moving() ? "running" : "stopped");
            app.quit();
        });
    });
    return app.exec();
}
