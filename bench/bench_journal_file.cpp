// Measures writing and reading journal files: an afternoon's journal (a coil test, 20 rows,
// the fields) and the largest journal the reader takes (rows up to just under its 8 MiB limit).
// Reading is set against parsing the same bytes into a QJsonDocument alone, the floor of any
// reading; the rest is checking every field and working every coil test and row out again.
// Prints the medians and spreads of the wall times, the sizes and the ratios.
//
//   bench/bench_journal_file [runs, default 9]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "lab/journal/qt/journal_file.h"
#include "lab/journal/journal_recompute.h"
#include "timing_figures.h"

namespace {

// A journal of `rows` experiments at 200 В from 1 µF up in steps of 0,01 µF, with the worked
// coil and a page of conclusions.
JournalModel Journal(int rows)
{
    JournalModel journal;
    const CoilTestRecord coil = RecomputeCoilTest({"100", "0,5", "50", "120", "1"});
    journal.addCoilTest(coil);
    for (int i = 0; i < rows; ++i)
        journal.addExperiment(
            RecomputeExperiment(coil, "200", FullNumberText(1 + (i % 2500) / 100.0), "50"));
    std::string conclusions;
    while (conclusions.size() < 3000)
        conclusions += "Резонанс струмів настав при ємності, близькій до C₀ = 12,73 мкФ. ";
    journal.setFields({"Петренко Іван", "ЕА-21", conclusions, ""});
    return journal;
}

void Report(const char *what, int runs, const QByteArray &bytes)
{
    const Spread parse = Measure(runs, [&] { (void)QJsonDocument::fromJson(bytes); });
    bool taken = true;
    const Spread read = Measure(runs, [&] {
        taken = ReadJournalFile(bytes, QStringLiteral("журнал.json")).opened.has_value() && taken;
    });
    const JournalFileReading reading = ReadJournalFile(bytes, QStringLiteral("журнал.json"));
    const Spread write = Measure(runs, [&] { (void)JournalFileBytes(reading.opened->journal); });
    std::printf("%s: %lld bytes (%.2f MiB), %zu rows, %s\n", what, qlonglong(bytes.size()),
                bytes.size() / 1048576.0, reading.opened->journal.rows().size(),
                taken ? "taken" : "REFUSED");
    std::printf("  parsing alone  %9.3f ms (%.3f to %.3f)\n", parse.median, parse.least,
                parse.most);
    std::printf("  reading        %9.3f ms (%.3f to %.3f), %.2f x parsing\n", read.median,
                read.least, read.most, read.median / parse.median);
    std::printf("  writing        %9.3f ms (%.3f to %.3f)\n", write.median, write.least,
                write.most);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    SetDecimalSeparator(U',');

    Report("an afternoon (20 rows)", runs, JournalFileBytes(Journal(20)));

    // The largest journal taken: as many rows as keep the file within the limit.
    const QByteArray one = JournalFileBytes(Journal(1));
    const double perRow = (JournalFileBytes(Journal(101)).size() - one.size()) / 100.0;
    int rows = int((kMostJournalBytes - one.size()) / perRow);
    QByteArray largest = JournalFileBytes(Journal(rows));
    while (largest.size() > kMostJournalBytes)
        largest = JournalFileBytes(Journal(--rows));
    std::printf("a row takes %.0f bytes\n", perRow);
    Report("the largest journal taken", std::max(3, runs / 3), largest);
    return 0;
}
