// A chart to look at: the three graphs of the exercise drawn with made-up coil values.
//   chart_demo [1|2|3] [2d|3d] [plain|gradient|print] [--animate] [--points n] [--marker x]
//              [--save file.png [--print-ready]]
// Shows the chart in a window of the chart pages' size (drag to zoom, drag back to undo, right
// button to pan); --animate adds one point per series every 100 ms as a sweep does; --points
// draws only the first n points; --marker draws the resonance marker at x µF; --save writes the
// clipboard image to a file and quits, or with --print-ready the chart as the protocol prints it
// (at twice the chart's pixels each way).

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "app/application_setup.h"
#include "bench/chart_curves.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    const QStringList args = app.arguments();
    const int graph = std::clamp(args.value(1).toInt(), 1, 3);

    ChartView chart;
    chart.setObjectName(QStringLiteral("Chart%1").arg(graph));
    chart.resize(780, 500);
    ChartAxisSettings bottom;
    bottom.title = QStringLiteral("Ємність конденсатора С (мкФ)");
    chart.setBottomAxis(bottom);
    ChartAxisSettings left;
    QList<LineSeries *> series;
    if (graph == 1) {
        chart.setTitle(QStringLiteral("Графік залежності струмів І, Ік, Іс електричного кола від "
                                      "величини ємності конденсатора С"));
        left.title = QStringLiteral("Струми І, Ік, Іс (А)");
        series << chart.addSeries(QStringLiteral("Series1"), clRed)
               << chart.addSeries(QStringLiteral("Series2"), clGreen)
               << chart.addSeries(QStringLiteral("Series3"), clBlue);
        series[0]->setTitle(QStringLiteral("I (А)"));
        series[1]->setTitle(QStringLiteral("Iк (А)"));
        series[2]->setTitle(QStringLiteral("Iс (А)"));
    } else if (graph == 2) {
        chart.setTitle(QStringLiteral("Графік залежності коефіцієнта потужності електричного кола "
                                      "від зміни величини емності конденсатора С"));
        left.title = QStringLiteral("Коефіцієнт потужності   cos ф");
        left.automaticMaximum = false;
        left.maximum = 1;
        left.minorGridCount = 9;
        left.minorGridColour = clSilver;
        series << chart.addSeries(QStringLiteral("Series4"), clNavy);
    } else {
        chart.setTitle(QStringLiteral("Графік залежності кута (ф) у електричному колі від зміни "
                                      "величини емності конденсатора С"));
        left.title = QStringLiteral("Кут (ф)");
        left.minimum = -90;
        left.maximum = 90;
        left.automaticMaximum = false;
        series << chart.addSeries(QStringLiteral("Series5"), clFuchsia);
    }
    chart.setLeftAxis(left);
    chart.setView3D(args.contains(QStringLiteral("3d")));
    chart.setGradientVisible(args.contains(QStringLiteral("gradient")));
    chart.setBackgroundColour(args.contains(QStringLiteral("print")) ? clWhite : clSilver);

    std::vector<DemoPoint> points = DemoCurves();
    const qsizetype count = args.indexOf(QStringLiteral("--points"));
    if (count >= 0 && count + 1 < args.size())
        points.resize(std::min<std::size_t>(points.size(), args[count + 1].toUInt()));
    auto add = [&](const DemoPoint &p) {
        if (graph == 1) {
            series[0]->addXY(p.c, p.I, clRed);
            series[1]->addXY(p.c, p.Ik, clGreen);
            series[2]->addXY(p.c, p.Ic, clBlue);
        } else if (graph == 2) {
            series[0]->addXY(p.c, p.cosPhi, clNavy);
        } else {
            series[0]->addXY(p.c, p.phi, clFuchsia);
        }
    };

    const qsizetype marker = args.indexOf(QStringLiteral("--marker"));
    if (marker >= 0 && marker + 1 < args.size())
        chart.setVerticalMarker(args[marker + 1].toDouble(),
                                QStringLiteral("C₀ = %1 мкФ").arg(args[marker + 1]));

    const qsizetype save = args.indexOf(QStringLiteral("--save"));
    if (save >= 0 && save + 1 < args.size()) {
        for (const DemoPoint &p : points)
            add(p);
        if (!args.contains(QStringLiteral("--print-ready")))
            return chart.image().save(args[save + 1]) ? 0 : 1;
        QImage paper(chart.size() * 2, QImage::Format_RGB32);
        paper.fill(clWhite);
        QPainter painter(&paper);
        chart.paintPrintReady(painter, QRectF(paper.rect()));
        painter.end();
        return paper.save(args[save + 1]) ? 0 : 1;
    }

    QTimer sweep;
    std::size_t next = 0;
    if (args.contains(QStringLiteral("--animate"))) {
        sweep.setInterval(100);
        QObject::connect(&sweep, &QTimer::timeout, &chart, [&] {
            if (next < points.size())
                add(points[next++]);
            else
                sweep.stop();
        });
        sweep.start();
    } else {
        for (const DemoPoint &p : points)
            add(p);
    }
    chart.show();
    return app.exec();
}
