// The measured values' cost in a long journal: after a measured value is typed, every row's check
// against the instruments is worked out again (the table's marks), the measured points of the three
// charts are gathered, and the three charts are repainted with them (151-point curves, 3D with the
// gradient, 780 × 500), against a 60 Hz frame (16.7 ms).
//
//   bench_measured_values [ROWS]     (default 50; medians of 200 rounds)

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "lab/graphs/qt/chart_measured_points.h"
#include "lab/journal/journal_checks.h"
#include "long_journal.h"
#include "toolkit/chart_view.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetDecimalSeparator(U',');
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    JournalModel journal = MeasuredJournal(rows);

    QList<ChartView *> charts;
    for (int c = 0; c < 3; ++c) {
        auto *chart = new ChartView;
        chart->resize(780, 500);
        chart->setView3D(true);
        chart->setGradientVisible(true);
        for (int s = 0; s < (c == 0 ? 3 : 1); ++s) {
            LineSeries *series = chart->addSeries(QStringLiteral("series%1").arg(s), Qt::red);
            for (int p = 0; p <= 150; ++p)
                series->addXY(1 + p / 10.0, 0.5 + 0.3 * s + p / 500.0, Qt::red);
        }
        charts.append(chart);
    }
    QImage image(780, 500, QImage::Format_ARGB32_Premultiplied);

    std::vector<double> checks, gather, paint, total;
    for (int round = 0; round < 200; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The checks are worked out once for the change and read by the points.
        JournalChecks all;
        all.update(journal);
        const double a = timer.nsecsElapsed() / 1e6;
        const MeasuredChartPoints points = MeasuredPointsOf(journal, all);
        // Every round the points differ, as after a typed value, so the charts take them.
        ShowMeasuredPoints(charts, round % 2 ? points : MeasuredChartPoints{});
        ShowMeasuredPoints(charts, points);
        const double b = timer.nsecsElapsed() / 1e6;
        for (ChartView *chart : charts) {
            QPainter painter(&image);
            static_cast<QWidget *>(chart)->render(&painter);
        }
        const double c = timer.nsecsElapsed() / 1e6;
        checks.push_back(a);
        gather.push_back(b - a);
        paint.push_back(c - b);
        total.push_back(c);
    }
    std::printf("%d rows, medians of 200 rounds\n", rows);
    std::printf("  every row's check        %.3f ms\n", Median(checks));
    std::printf("  points gathered and set  %.3f ms\n", Median(gather));
    std::printf("  three charts painted     %.3f ms\n", Median(paint));
    std::printf("  in all                   %.3f ms (%.0f %% of a 60 Hz frame)\n", Median(total),
                Median(total) / (1000.0 / 60) * 100);
    qDeleteAll(charts);
    return 0;
}
