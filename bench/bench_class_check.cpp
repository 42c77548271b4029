// Measures `rezonans --check` on a group's folder laid out as Moodle's download: 30 hand-ins and
// 1,000 (each a coil test and 20 measured rows, a few doctored, copied or cut short), the
// program started as a process each time, so its start, the reading of every file in parallel
// and the copy check are all in the figure. Also the same check in this process, without the
// start. Prints the medians and spreads of the wall times.
//
//   bench/bench_class_check [runs, default 7]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/number_text.h"
#include "lab/class_view/qt/class_reader.h"
#include "lab/journal/qt/journal_file.h"
#include "support/class_journals.h"
#include "timing_figures.h"

namespace {

// A group of `count` hand-ins: every tenth doctored, every 25th a copy of its neighbour's, every
// 50th cut short.
void WriteGroup(const QString &folder, int count)
{
    for (int n = 0; n < count; ++n) {
        QByteArray bytes = JournalFileBytes(HonestJournal(n % 25 == 24 ? n - 1 : n, 20, 1, 1));
        if (n % 10 == 3)
            bytes = DoctoredBytes(bytes);
        if (n % 50 == 17)
            bytes.truncate(bytes.size() / 2);
        WriteHandIn(folder, n, bytes);
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    SetDecimalSeparator(U',');
    std::printf("rezonans --check over a folder of hand-ins, %d runs; median (least … most)\n",
                runs);
    for (const int count : {30, 1000}) {
        QTemporaryDir dir;
        WriteGroup(dir.path(), count);
        qint64 bytes = 0;
        for (const QString &file : ListJournalFiles(dir.path()).files)
            bytes += QFileInfo(file).size();
        int exitCode = -1;
        const Spread process = Measure(runs, [&] {
            QProcess check;
            check.setProgram(QStringLiteral(REZONANS_PROGRAM));
            check.setArguments({QStringLiteral("--check"), dir.path()});
            check.setStandardOutputFile(QProcess::nullDevice());
            check.start();
            check.waitForFinished(-1);
            exitCode = check.exitCode();
        });
        std::size_t rows = 0;
        const Spread inProcess =
            Measure(runs, [&] { rows = CheckClassFolder(dir.path(), {}).rows.size(); });
        std::printf("%5d hand-ins (%.1f MB): the process %.0f ms (%.0f … %.0f), exit %d; in "
                    "this process %.0f ms (%.0f … %.0f), %zu rows\n",
                    count, bytes / 1e6, process.median, process.least, process.most, exitCode,
                    inProcess.median, inProcess.least, inProcess.most, rows);
    }
    return 0;
}
