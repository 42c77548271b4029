// Measures how long a full chart takes to paint: three series of 151 points (graph 1 at the end
// of a 0,1 µF sweep) at the chart pages' 780 × 500, against the floor of painting the same
// three polylines, with the same pen, into the same image and nothing else. Each figure is the
// median of several runs, each run the mean of many paints.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/application_setup.h"
#include "bench/chart_curves.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"

namespace {

constexpr int kRuns = 9;
constexpr int kPaintsPerRun = 40;

// Milliseconds per paint: the median over the runs.
double MedianMs(const std::function<void(QImage &)> &paint)
{
    QImage image(780, 500, QImage::Format_RGB32);
    paint(image);  // warm the font and glyph caches
    std::vector<double> runs;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kPaintsPerRun; ++i)
            paint(image);
        runs.push_back(clock.nsecsElapsed() / 1e6 / kPaintsPerRun);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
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
    const double floorMs = MedianMs([&](QImage &image) {
        image.fill(clWhite);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 3; ++i) {
            painter.setPen(QPen(colours[i], 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(lines[i]);
        }
    });
    std::printf("floor: three plain polylines of 151 points, 780 x 500: %.3f ms\n", floorMs);

    struct Look {
        const char *name;
        bool view3D;
        bool gradient;
    };
    for (const Look look : {Look{"2D, plain background", false, false},
                            Look{"2D, gradient", false, true},
                            Look{"3D, plain background", true, false},
                            Look{"3D, gradient", true, true}}) {
        chart.setView3D(look.view3D);
        chart.setGradientVisible(look.gradient);
        const double ms = MedianMs([&](QImage &image) {
            QPainter painter(&image);
            chart.render(painter, image.size());
        });
        std::printf("chart, %-22s %.3f ms  (%.2f x the floor)\n", look.name, ms, ms / floorMs);
    }
    return 0;
}
