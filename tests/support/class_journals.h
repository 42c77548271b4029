#pragma once
// A group's hand-ins made up for the class view's tests, benchmark and demonstration: honest
// journals, each with coil readings and measured values of its own, and the ways a hand-in goes
// wrong (a row doctored by hand, a copy of a neighbour's, a file cut short, one of a newer
// version, one too large or too deeply nested, one that is no JSON), laid out as Moodle's
// "Download all submissions" lays them out. Typed with the current separator.
//
//   JournalModel honest = HonestJournal(3);
//   WriteHandIn(folder, 3, "Студент 3", JournalFileBytes(honest));

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "core/number_text.h"
#include "lab/journal/journal_model.h"
#include "lab/journal/journal_recompute.h"

// The student's name of hand-in `n`.
inline std::string HandInStudent(int n)
{
    static const char *const kNames[] = {
        "Петренко Іван", "Коваленко Марія", "Шевчук Олег",   "Бондаренко Анна", "Ткаченко Юрій",
        "Мельник Софія", "Кравченко Денис", "Олійник Ірина", "Лисенко Тарас",   "Руденко Олена"};
    return std::string(kNames[n % 10]) + (n >= 10 ? " " + std::to_string(n / 10 + 1) : "");
}

// The record-book number of hand-in `n`.
inline std::string HandInRecordBook(int n)
{
    return "КВ " + std::to_string(2100100 + n);
}

// Hand-in `n`: a coil test whose U~ is 100 + n В, `rows` experiments at 200 В from `firstC` мкФ
// in steps of `stepC` (eight from 4 to 18 by default), each with the three currents and the power
// measured a little off their calculated values, the fields filled in, the instruments' ranges
// set so every check is decided, and nothing beyond them.
inline JournalModel HonestJournal(int n, int rows = 8, int firstC = 4, int stepC = 2)
{
    const std::string sep = DecimalSeparatorText();
    JournalModel journal;
    Instruments instruments;
    instruments.meter(MeterRole::CoilAcVoltage).range = 300;
    instruments.meter(MeterRole::CoilAcCurrent).range = 1;
    instruments.meter(MeterRole::CoilDcVoltage).range = 150;
    instruments.meter(MeterRole::CoilDcCurrent).range = 2;
    instruments.meter(MeterRole::Voltage).range = 300;
    instruments.meter(MeterRole::Current).range = 2;
    instruments.meter(MeterRole::CoilCurrent).range = 2;
    instruments.meter(MeterRole::CapacitorCurrent).range = 2;
    instruments.meter(MeterRole::Power).range = 300;
    instruments.frequencyDelta = 0.1;
    instruments.capacitorTolerance = 2;
    journal.setInstruments(instruments);
    const CoilTestRecord coil =
        RecomputeCoilTest({std::to_string(100 + n), "0" + sep + "5", "50", "120", "1"});
    journal.addCoilTest(coil);
    for (int i = 0, C = firstC; i < rows; ++i, C += stepC) {
        const int number =
            journal.addExperiment(RecomputeExperiment(coil, "200", std::to_string(C), "50"));
        const ExperimentRecord &e = journal.row(number)->experiment;
        // The readings a little off, differently for each student and row.
        const double off = 1 + 0.002 * ((n * 7 + C) % 5 - 2);
        const MeasuredQuantity quantities[] = {MeasuredQuantity::I, MeasuredQuantity::Ik,
                                               MeasuredQuantity::Ic, MeasuredQuantity::P};
        const int at[] = {0, 1, 2, 4};  // I, Iк, Iс, P among the experiment's quantities
        for (int q = 0; q < 4; ++q)
            journal.setMeasured(number, quantities[q], RoundedNumberText(e.values[at[q]] * off, 3));
    }
    journal.setFields({HandInStudent(n), "ЕА-21", "Резонанс струмів настав при C ≈ C₀.", "",
                       HandInRecordBook(n), "student" + std::to_string(n) + "@example.org"});
    return journal;
}

// The file's bytes with row `index`'s shown current I changed, as a student would "mend" it.
inline QByteArray DoctoredBytes(const QByteArray &bytes, int index = 2)
{
    QJsonObject root = QJsonDocument::fromJson(bytes).object();
    QJsonArray rows = root[QStringLiteral("rows")].toArray();
    QJsonObject row = rows[index].toObject();
    QJsonObject shown = row[QStringLiteral("shown")].toObject();
    shown[QStringLiteral("I")] =
        QStringLiteral("9") + QString::fromStdString(DecimalSeparatorText()) + QStringLiteral("99");
    row[QStringLiteral("shown")] = shown;
    rows[index] = row;
    root[QStringLiteral("rows")] = rows;
    return QJsonDocument(root).toJson();
}

// The file's bytes as a later program would write them.
inline QByteArray NewerVersionBytes(const QByteArray &bytes)
{
    QJsonObject root = QJsonDocument::fromJson(bytes).object();
    root[QStringLiteral("version")] = 2;
    return QJsonDocument(root).toJson();
}

// Arrays nested `depth` deep: no JSON reader should go down that far.
inline QByteArray DeeplyNestedBytes(int depth = 100000)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// The participant's folder of Moodle's download: "<full name>_<id>_assignsubmission_file_".
inline QString HandInFolder(int n)
{
    return QString::fromStdString(HandInStudent(n)) +
           QStringLiteral("_%1_assignsubmission_file_").arg(700100 + n);
}

// Writes hand-in `n` into its participant's folder under `folder`; returns the file's path.
inline QString WriteHandIn(const QString &folder, int n, const QByteArray &bytes,
                           const QString &fileName = QStringLiteral("журнал.rezonans"))
{
    const QString dir = QDir(folder).filePath(HandInFolder(n));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
