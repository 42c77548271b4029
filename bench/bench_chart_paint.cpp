// Measures how long a full chart takes to paint: three series of 151 points (graph 1 at the end
// of a 0,1 µF sweep) at the chart pages' 780 × 500, against the floor of painting the same
// three polylines, with the same pen, into the same image and nothing else. Each figure is the
// median of several runs, each run the mean of many paints; the ratio is the median of the
// ratios within each run.
//
// Two paints of the chart: the widget's paint of a frame as the screen gets it, its cached
// images holding (the backdrop and the scale laid as they are, the series and the marker
// painted over them), which is what the goal is about; and the chart painted whole, as every
// frame was before the cache and as the copies and files still are.
//
// Two clocks: the processor time of the whole process, and the wall time. Qt's raster engine
// hands large fills (the background, the 3D faces) to threads of its own, so the time of the
// painting thread alone leaves part of the work out. The processor time is what the paint
// costs the machine; the wall time is what it keeps the window waiting, and on a busy machine
// it also takes in other programs' turns.

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "app/application_setup.h"
#include "bench/chart_curves.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "timing_figures.h"

namespace {

constexpr int kRuns = 15;
constexpr int kPaintsPerRun = 20;

double ClockMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Milliseconds per paint of one run, by both clocks.
struct Times {
    double cpu = 0;  // the process's processor time, all its threads
    double wall = 0;
};

Times Run(const std::function<void(QImage &)> &paint, QImage &image)
{
    const double cpu = ClockMs(CLOCK_PROCESS_CPUTIME_ID), wall = ClockMs(CLOCK_MONOTONIC);
    for (int i = 0; i < kPaintsPerRun; ++i)
        paint(image);
    return {(ClockMs(CLOCK_PROCESS_CPUTIME_ID) - cpu) / kPaintsPerRun,
            (ClockMs(CLOCK_MONOTONIC) - wall) / kPaintsPerRun};
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);

    ChartView chart;
    chart.resize(780, 500);
    chart.setTitle(QStringLiteral("Графік залежності струмів І, Ік, Іс електричного кола від "
                                  "величини ємності конденсатора С"));
    ChartAxisSettings bottom;
    bottom.title = QStringLiteral("Ємність конденсатора С (мкФ)");
    chart.setBottomAxis(bottom);
    ChartAxisSettings left;
    left.title = QStringLiteral("Струми І, Ік, Іс (А)");
    chart.setLeftAxis(left);
    LineSeries *s1 = chart.addSeries(QStringLiteral("Series1"), clRed);
    LineSeries *s2 = chart.addSeries(QStringLiteral("Series2"), clGreen);
    LineSeries *s3 = chart.addSeries(QStringLiteral("Series3"), clBlue);
    for (const DemoPoint &p : DemoCurves()) {
        s1->addXY(p.c, p.I, clRed);
        s2->addXY(p.c, p.Ik, clGreen);
        s3->addXY(p.c, p.Ic, clBlue);
    }

    // The floor: the three curves as plain polylines where the chart puts them.
    QList<QPolygonF> lines;
    for (LineSeries *s : chart.series()) {
        QPolygonF line;
        for (const ChartPoint &p : s->points())
            line << chart.pixelOf(p.x, p.y);
        lines << line;
    }
    const QColor colours[] = {clRed, clGreen, clBlue};
    const auto floor = [&](QImage &image) {
        image.fill(clWhite);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 3; ++i) {
            painter.setPen(QPen(colours[i], 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(lines[i]);
        }
    };

    struct Figures {
        std::vector<double> cpu, wall, cpuRatios, wallRatios;
        void add(const Times &t, const Times &f)
        {
            cpu.push_back(t.cpu);
            wall.push_back(t.wall);
            cpuRatios.push_back(t.cpu / f.cpu);
            wallRatios.push_back(t.wall / f.wall);
        }
    };
    struct Look {
        const char *name;
        bool view3D;
        bool gradient;
        Figures cached, whole;
    };
    std::vector<Look> looks{{"2D, plain background", false, false, {}, {}},
                            {"2D, gradient", false, true, {}, {}},
                            {"3D, plain background", true, false, {}, {}},
                            {"3D, gradient", true, true, {}, {}}};
    // The widget's own paint event, into the image as into the screen.
    const auto frame = [&](QImage &target) { static_cast<QWidget &>(chart).render(&target); };
    const auto whole = [&](QImage &target) {
        QPainter painter(&target);
        chart.render(painter, target.size());
    };
    // Runs of the floor and of every look take turns, so that a busy spell of the machine
    // weighs on all of them alike; each ratio is taken within one round.
    QImage image(780, 500, QImage::Format_RGB32);
    floor(image);  // warm the caches
    std::vector<double> floorCpu, floorWall;
    for (int r = 0; r < kRuns; ++r) {
        const Times f = Run(floor, image);
        floorCpu.push_back(f.cpu);
        floorWall.push_back(f.wall);
        for (Look &look : looks) {
            chart.setView3D(look.view3D);
            chart.setGradientVisible(look.gradient);
            // The first frame of a new look lays its backdrop, the second makes its layer.
            frame(image);
            frame(image);
            look.cached.add(Run(frame, image), f);
            look.whole.add(Run(whole, image), f);
        }
    }
    constexpr double kGoal = 2.0;  // a frame at most 2 x the floor
    std::printf("Time per paint, median of %d runs of %d paints: processor time of the process "
                "(all threads), wall time\n",
                kRuns, kPaintsPerRun);
    std::printf("floor: three plain polylines of 151 points, 780 x 500: %.3f ms, %.3f ms\n",
                Median(floorCpu), Median(floorWall));
    bool met = true;
    const auto print = [](const char *what, const Figures &figures) {
        std::printf("  %-44s %.3f ms, %.3f ms  (%.2f x, %.2f x the floor)\n", what,
                    Median(figures.cpu), Median(figures.wall), Median(figures.cpuRatios),
                    Median(figures.wallRatios));
    };
    for (const Look &look : looks) {
        met = met && Median(look.cached.cpuRatios) <= kGoal &&
              Median(look.cached.wallRatios) <= kGoal;
        std::printf("chart, %s:\n", look.name);
        print("a frame on the screen, its images holding", look.cached);
        print("painted whole, without the images", look.whole);
    }
    std::printf("goal, a frame in every look at most %.0f x the floor by both clocks: %s\n", kGoal,
                met ? "met" : "MISSED");
    std::printf("the chart's cached images at 780 x 500, pixel ratio 1: %lld bytes\n",
                static_cast<long long>(chart.layerBytes()));
    return 0;
}
