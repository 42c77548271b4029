// Measures saving the full protocol as PDF, as "Зберегти PDF…" does it after the dialog: the
// content made from the journal, the pages laid out, painted into a PDF in memory and written
// through the atomic save. The journal holds the worked exercise: two coil tests, 13 experiments
// (7 with the first coil, 6 with the second), three of them with diagrams (the rows around
// resonance), and each chart a sweep of 151 points (graph 1 three series). Prints the median and
// the spread of the wall and processor times, the pages and the file's size.
// Then the same for a journal opened in another run: the charts drawn again from the sweeps the
// journal keeps (each 1 to 16 мкФ by 0,1, a new sweep every run so none is drawn from before).
// `bench_protocol_pdf FILE` also leaves the protocol in FILE, to be looked at.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "core/number_text.h"
#include "lab/coil/coil_parameters.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_window.h"
#include "lab/protocol/qt/protocol_document.h"
#include "lab/protocol/qt/protocol_page.h"
#include "support/journal_steps.h"
#include "support/window_fixture.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/result_caption.h"
#include "toolkit/save_file.h"
#include "timing_figures.h"

namespace {

constexpr int kRuns = 15;

double ClockMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    WindowFixture window;
    if (!window.open())
        return 1;
    SetRevealPauseForTests(0);
    SetDecimalSeparator(U',');  // the readings below are written with a comma

    JournalWindow *journal = OpenJournal(window);
    TestWorkedCoil(window);
    for (int i = 1; i <= 7; ++i)
        DoExperiment(window, QStringLiteral("200"), QString::number(2 * i));
    TestWorkedCoil(window, "0,4");
    for (int i = 8; i <= 13; ++i)
        DoExperiment(window, QStringLiteral("200"), QString::number(2 * i));
    for (const char *name : {"Chart1", "Chart2", "Chart3"}) {
        ChartView *chart = window.find<ChartView>(name);
        for (int p = 0; p <= 150; ++p)
            for (LineSeries *series : chart->series())
                series->addXY(1 + p / 10.0, 0.2 + p / 200.0 + series->count() / 500.0, clRed);
    }
    auto *protocol = journal->findChild<ProtocolPage *>(QStringLiteral("protocolPage"));
    if (!protocol || journal->model().rows().size() != 13 || protocol->diagramRows().size() != 3) {
        std::fprintf(stderr, "the journal is not as planned: %zu rows\n",
                     journal->model().rows().size());
        return 1;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("протокол.pdf"));
    int pages = 0;
    // Saves the protocol kRuns times, `before` done ahead of each save and not timed; prints the
    // medians under `heading`. False where a save fails.
    const auto timeSaves = [&](const char *heading, const std::function<void(int)> &before) {
        std::vector<double> wall, cpu;
        for (int run = 0; run < kRuns; ++run) {
            before(run);
            const double w0 = ClockMs(CLOCK_MONOTONIC), c0 = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
            const auto document = protocol->document();
            QString failure;
            if (!SaveFileAtomically(path, document->pdf(), &failure))
                return false;
            wall.push_back(ClockMs(CLOCK_MONOTONIC) - w0);
            cpu.push_back(ClockMs(CLOCK_PROCESS_CPUTIME_ID) - c0);
            pages = document->pageCount();
        }
        std::printf(heading, pages);
        std::printf("  wall %.1f ms median (%.1f to %.1f), processor %.1f ms median\n",
                    Median(wall), *std::min_element(wall.begin(), wall.end()),
                    *std::max_element(wall.begin(), wall.end()), Median(cpu));
        return true;
    };
    if (!timeSaves("full protocol as PDF (%d pages, 2 coil tests, 13 rows, 3 diagrams, 3 charts "
                   "of 151 points)\n",
                   [](int) {}))
        return 1;
    std::printf("  file %lld bytes (%.1f KiB)\n", QFileInfo(path).size(),
                QFileInfo(path).size() / 1024.0);
    if (argc > 1 && !QFile::copy(path, QString::fromLocal8Bit(argv[1])))
        return 1;

    // This run's charts emptied: the protocol draws the kept sweeps.
    for (const char *name : {"Chart1", "Chart2", "Chart3"})
        for (LineSeries *series : window.find<ChartView>(name)->series())
            series->clear();
    const CoilParameters &coil = journal->model().coilTest(1)->parameters;
    if (!timeSaves("the same with the charts drawn again from the journal's sweeps (%d pages)\n",
                   [&](int run) {
                       for (int graph = 1; graph <= 3; ++graph)
                           journal->document()->model().setSweep(
                               graph, SweepInputs{50, coil.Zk, coil.Rk, coil.Xk, coil.Yk, coil.gk,
                                                  coil.bk, graph == 3 ? 0.0 : 200.0, 1,
                                                  16 + run % 2 * 0.01, 0.1, 1});
                   }))
        return 1;
    if (journal->protocolCharts().charts.size() != 3)
        return 1;
    return 0;
}
