// Measures one step of a capacitance slider in the journal: a new picture (the capacitor's
// susceptance moves, the texts are written again) painted whole into an 800 × 600 image,
// antialiased, against the floor of painting as many plain antialiased lines as the picture
// strokes, with the same pen width, into the same image. Each figure is the median of several
// runs, each run the mean of many steps; the ratio is the median of the ratios within each run.
//   bench_phasor_step [WIDTHxHEIGHT]   another size, e.g. 620x140: the journal's diagram at
//                                      1366 × 768 with the instruments' lines shown, drawn compact
// Times are the process's processor time (Qt's raster engine may fill on threads of its own)
// and the wall time.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "app/application_setup.h"
#include "lab/phasors/qt/phasor_diagram.h"
#include "toolkit/colours.h"
#include "timing_figures.h"

namespace {

constexpr int kRuns = 15;
constexpr int kStepsPerRun = 40;
constexpr double kFrameMs = 1000.0 / 60;

// The worked coil at 200 V; a step moves the capacitance by 0,1 µF from 1 µF on.
constexpr double kU = 200, kGk = 0.003, kBk = 0.004, kOmega = 6.2831852 * 50;

double ClockMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Times {
    double cpu = 0, wall = 0;
};

QString Number(double v, int decimals)
{
    return QString::number(v, 'f', decimals).replace(u'.', u',').replace(u'-', QChar(0x2212));
}

// What the journal does for a step: the input and every text of the picture.
DiagramTexts Step(int i)
{
    const double C = 1e-6 * (1 + 0.1 * (i % 150));
    DiagramTexts p;
    p.input = {kU, kGk, kBk, kOmega * C};
    const double Ia = kU * kGk, Ir = kU * kBk, Ic = kU * p.input.bc, b = kBk - p.input.bc;
    const QString A = QStringLiteral(" А"), S = QStringLiteral(" См");
    p.U = (Number(kU, 0) + QStringLiteral(" В")).toStdString();
    p.I = (Number(std::hypot(Ia, Ir - Ic), 4) + A).toStdString();
    p.Ik = (Number(std::hypot(Ia, Ir), 4) + A).toStdString();
    p.Ic = (Number(Ic, 4) + A).toStdString();
    p.IkActive = (Number(Ia, 4) + A).toStdString();
    p.IkReactive = (Number(Ir, 4) + A).toStdString();
    p.phi = (Number(std::atan(b / kGk) * 57.29578, 3) + QStringLiteral("°")).toStdString();
    p.phik = (Number(std::atan(kBk / kGk) * 57.29578, 2) + QStringLiteral("°")).toStdString();
    p.gk = p.g = (Number(kGk, 4) + S).toStdString();
    p.bk = (Number(kBk, 4) + S).toStdString();
    p.Yk = (Number(std::hypot(kGk, kBk), 4) + S).toStdString();
    p.b = (Number(b, 6) + S).toStdString();
    p.Y = (Number(std::hypot(kGk, b), 6) + S).toStdString();
    p.caption = "Дослід 1: U = 200 В, C = " + Number(C * 1e6, 1).toStdString() + " мкФ";
    return p;
}

Times Run(const std::function<void(QImage &, int)> &paint, QImage &image)
{
    const double cpu = ClockMs(CLOCK_PROCESS_CPUTIME_ID), wall = ClockMs(CLOCK_MONOTONIC);
    for (int i = 0; i < kStepsPerRun; ++i)
        paint(image, i);
    return {(ClockMs(CLOCK_PROCESS_CPUTIME_ID) - cpu) / kStepsPerRun,
            (ClockMs(CLOCK_MONOTONIC) - wall) / kStepsPerRun};
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);

    QSize size(800, 600);
    if (argc > 1) {
        const QStringList parts = QString::fromLocal8Bit(argv[1]).split(u'x');
        if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }
    const QRectF area(QPointF(0, 0), size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);

    // The floor: the lines of each step's picture, laid out beforehand, painted plainly.
    std::vector<QList<QLineF>> lines;
    qsizetype most = 0, fewest = 1 << 30;
    for (int i = 0; i < kStepsPerRun; ++i) {
        lines.push_back(LayOutPhasorDiagram(area, Step(i), &image).lines);
        most = std::max(most, lines.back().size());
        fewest = std::min(fewest, lines.back().size());
    }
    const auto floor = [&](QImage &img, int i) {
        img.fill(clWhite);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(clBlack, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        for (const QLineF &l : lines[i])
            painter.drawLine(l);
    };
    const auto step = [&](QImage &img, int i) {
        const DiagramTexts picture = Step(i);
        img.fill(clWhite);
        QPainter painter(&img);
        PaintPhasorDiagram(painter, area, picture);
    };

    // Where the step's time goes: laying the picture out (the geometry, measuring the texts,
    // placing the labels) without painting it.
    const auto layOut = [&](QImage &img, int i) { LayOutPhasorDiagram(area, Step(i), &img); };

    step(image, 0);  // the fonts and caches once, before measuring
    floor(image, 0);
    std::vector<double> stepCpu, stepWall, floorCpu, floorWall, layoutWall, cpuRatios, wallRatios;
    for (int r = 0; r < kRuns; ++r) {
        const Times f = Run(floor, image);
        const Times s = Run(step, image);
        layoutWall.push_back(Run(layOut, image).wall);
        floorCpu.push_back(f.cpu);
        floorWall.push_back(f.wall);
        stepCpu.push_back(s.cpu);
        stepWall.push_back(s.wall);
        cpuRatios.push_back(s.cpu / f.cpu);
        wallRatios.push_back(s.wall / f.wall);
    }

    std::printf("one slider step (new picture + paint at %d x %d), %d runs of %d steps\n",
                size.width(), size.height(), kRuns, kStepsPerRun);
    std::printf("lines stroked per picture: %lld to %lld\n", (long long)fewest, (long long)most);
    std::printf("step:  %.3f ms processor, %.3f ms wall (median)\n", Median(stepCpu),
                Median(stepWall));
    std::printf("floor: %.3f ms processor, %.3f ms wall (median)\n", Median(floorCpu),
                Median(floorWall));
    std::printf("of the step, laying out alone: %.3f ms wall (median)\n", Median(layoutWall));
    std::printf("ratio: %.2f x processor, %.2f x wall (median of runs)\n", Median(cpuRatios),
                Median(wallRatios));
    const double worst = *std::max_element(stepWall.begin(), stepWall.end());
    std::printf("a 60 Hz frame is %.1f ms: the step takes %.0f %% of it (median wall), %.0f %% in "
                "the slowest run: %s\n",
                kFrameMs, 100 * Median(stepWall) / kFrameMs, 100 * worst / kFrameMs,
                worst < kFrameMs / 4 ? "well within"
                : worst < kFrameMs   ? "within"
                                     : "NOT within");
    return 0;
}
