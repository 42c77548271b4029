#pragma once
// The journal file: the whole journal in one JSON document (UTF-8), which the student saves,
// opens again, takes home or hands to a teacher, and which the recovery file is too.
//
// It holds what was typed (the coil tests' readings; each row's U, C and f) with the decimal
// separator they were typed with, the texts the student saw (each coil test's nine caption
// texts, each row's fifteen numbers as its cells show them), the protocol's fields, the
// diagram choice and the next row number:
//
//   {"format": "rezonans-journal", "version": 1, "separator": ",",
//    "coilTests": [{"readings": {"acVoltage": "100", "acCurrent": "0,5", "frequency": "50",
//                                "dcVoltage": "120", "dcCurrent": "1"},
//                   "shown": {"Zk": "Zк=200 Ом", …, "Cres": "Cрез.=12,73мкФ"}}],
//    "rows": [{"number": 7, "coilTest": 1, "U": "200", "C": "12", "f": "50",
//              "shown": {"I": "0,7403", …, "bk": "0,004"}}],
//    "nextNumber": 8,
//    "protocol": {"student": "…", "group": "…", "conclusions": "…", "teacher": "",
//                 "email": "…"},                      (the e-mail only where there is one)
//    "diagrams": "automatic",                       (or the rows' numbers: [3, 7, 8])
//    "instruments": {"sum": "limiting", "frequencyDelta": 0, "capacitorTolerance": 5,
//                    "meters": {"coilAcVoltage": {"class": 1.5, "range": 150}, …,
//                               "P": {"class": 0.5, "range": null}}}}
//
// A row the student measured something at has "measured": {"I": "0,74", "Ic": "0,6"} beside
// "shown" (only what was measured, as typed). The instruments and the measured values came after
// the first journals: a file without them is read as before (it keeps the instruments of the
// journal it is opened into), and a reader of those days passes them over.
//
// A journal whose charts were drawn keeps the sweeps that drew them, by the values their first
// ticks read (written as JSON numbers, which give back the very doubles):
//
//    "sweeps": [{"graph": 1, "f": 50, "Zk": 200, …, "bk": 0.0011, "U": 100, "Cs": 1,
//                "Ce": 16, "h": 0.1, "C": 1}]
//
// A journal without charts has no "sweeps" and is written as before.
//
// The recovery file of a journal that has a file of the student's also says which file that is,
// with the SHA-256 of the file's bytes as they were saved or opened, so that the recovered
// journal is that file's again, and a file changed since is not overwritten unasked:
//
//    "journalFile": {"path": "/home/student/журнал.rezonans", "sha256": "3f0a…"}
//
// A journal file the student saves never has it; one without it (every recovery file of the
// earlier versions too) has no file, and a reader of those days passes it over.
//
// Reading takes only the typed inputs as they are: every coil test and row is worked out
// again with the pages' own calculations, after the texts are put into the current separator;
// the stored texts are only compared with what the pages would show. Nothing is half read: a
// file is taken whole or refused with one message, and the caller's journal is never touched.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "lab/journal/journal_model.h"

inline constexpr char kJournalFormat[] = "rezonans-journal";
inline constexpr int kJournalVersion = 1;

// The largest file taken as a journal. A row takes about 650 bytes, so even a thousand
// experiments with pages of conclusions stay under 1 MiB; a file eight times that is not a
// journal. It is refused before it is parsed, so no file holds the window up for long: the
// largest journal that fits (about 13 000 rows) is read in about 0.4 s (bench_journal_file).
inline constexpr qint64 kMostJournalBytes = 8 * 1024 * 1024;

// The file a journal was last saved to or opened from: its absolute path and the SHA-256 of
// its bytes then.
struct JournalFileOrigin {
    QString path;
    QByteArray sha256;  // 32 bytes
    friend bool operator==(const JournalFileOrigin &, const JournalFileOrigin &) = default;
};

// The SHA-256 of a journal file's bytes.
QByteArray JournalFileDigest(const QByteArray &bytes);

// The journal as the bytes of its file, and of its recovery file when `origin` is given. Rows
// made without a coil test (which the program does not make) are written as they are and make a
// file that is refused when read.
QByteArray JournalFileBytes(const JournalModel &journal,
                            const std::optional<JournalFileOrigin> &origin = std::nullopt);

// The largest values the table "Прилади" takes: beyond them a number is a slip of the keyboard.
inline constexpr double kMostAccuracyClass = 10;
inline constexpr double kMostRange = 1e6;
inline constexpr double kMostFrequencyDelta = 1e3;
inline constexpr double kMostTolerance = 50;

struct OpenedJournal {
    JournalModel journal;
    bool hasInstruments =
        false;  // the file keeps its instruments (all but the earliest journals do)
    // The coil tests and rows (by number) whose stored texts differ from what their inputs
    // give now, and a line for each ("Дослід № 7: збережені числа не збігаються з розрахунком").
    std::vector<int> differingCoilTests, differingRows;
    QStringList differences;
    // The SHA-256 of the bytes read.
    QByteArray sha256;
    // A recovery file's journal file, where it had one.
    std::optional<JournalFileOrigin> origin;
};

// The differences as a notice says them: one line for the coil tests and one for the rows,
// however many differ ("Досліди № 1, 2, 5: збережені числа не збігаються з розрахунком").
QString DifferencesNotice(const OpenedJournal &opened);

struct JournalFileReading {
    std::optional<OpenedJournal> opened;  // none when the file is refused
    QString failure;  // then why, in Ukrainian, naming the file as `fileName` gives it
};

// Reads the bytes of the file `fileName` (used only in the message).
JournalFileReading ReadJournalFile(const QByteArray &bytes, const QString &fileName);
// Reads the journal file at `path`, named in the message by its whole path: a file that is not
// there, cannot be read or is larger than a journal is refused before it is read whole.
JournalFileReading ReadJournalFileAt(const QString &path);
