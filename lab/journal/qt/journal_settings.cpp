#include "lab/journal/qt/journal_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>

#include "lab/journal/qt/journal_file.h"

namespace {

const QString kFolderKey = QStringLiteral("journal/folder");
const QString kPdfFolderKey = QStringLiteral("protocol/pdfFolder");
const QString kCsvFolderKey = QStringLiteral("protocol/csvFolder");
const QString kChartsAsOnScreenKey = QStringLiteral("protocol/chartsAsOnScreen");
const QString kMarksResonanceKey = QStringLiteral("charts/marksResonance");
const QString kShowsMeasuredPointsKey = QStringLiteral("charts/showsMeasuredPoints");
const QString kInstrumentsGroup = QStringLiteral("instruments");

// `value` as a number above `least` (from it, unless `above`) up to `most`; none otherwise.
std::optional<double> Within(const QVariant &value, double least, double most, bool above)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number < least || (above && number == least) ||
        number > most)
        return std::nullopt;
    return number;
}

}  // namespace

QSettings JournalSettings()
{
    return QSettings(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                         .filePath(QStringLiteral("rezonans.conf")),
                     QSettings::IniFormat);
}

QString LastJournalFolder()
{
    const QString folder = JournalSettings().value(kFolderKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void RememberJournalFolder(const QString &journalPath)
{
    JournalSettings().setValue(kFolderKey, QFileInfo(journalPath).absolutePath());
}

QString LastProtocolFolder(ProtocolFile kind)
{
    const QString folder = JournalSettings()
                               .value(kind == ProtocolFile::Pdf ? kPdfFolderKey : kCsvFolderKey)
                               .toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : LastJournalFolder();
}

void RememberProtocolFolder(ProtocolFile kind, const QString &savedPath)
{
    JournalSettings().setValue(kind == ProtocolFile::Pdf ? kPdfFolderKey : kCsvFolderKey,
                               QFileInfo(savedPath).absolutePath());
}

bool ChartsAsOnScreen()
{
    return JournalSettings().value(kChartsAsOnScreenKey, false).toBool();
}

void RememberChartsAsOnScreen(bool asOnScreen)
{
    JournalSettings().setValue(kChartsAsOnScreenKey, asOnScreen);
}

bool MarksResonance()
{
    return JournalSettings().value(kMarksResonanceKey, false).toBool();
}

void RememberMarksResonance(bool marks)
{
    JournalSettings().setValue(kMarksResonanceKey, marks);
}

bool ShowsMeasuredPoints()
{
    return JournalSettings().value(kShowsMeasuredPointsKey, false).toBool();
}

void RememberShowsMeasuredPoints(bool shows)
{
    JournalSettings().setValue(kShowsMeasuredPointsKey, shows);
}

Instruments RememberedInstruments()
{
    Instruments instruments;
    QSettings settings = JournalSettings();
    settings.beginGroup(kInstrumentsGroup);
    if (settings.value(QStringLiteral("sum")).toString() == QLatin1String("rootSumSquare"))
        instruments.sum = UncertaintySum::RootSumSquare;
    instruments.frequencyDelta =
        Within(settings.value(QStringLiteral("frequencyDelta")), 0, kMostFrequencyDelta, false)
            .value_or(0);
    instruments.capacitorTolerance =
        Within(settings.value(QStringLiteral("capacitorTolerance")), 0, kMostTolerance, false)
            .value_or(0);
    for (int m = 0; m < kMeterCount; ++m) {
        settings.beginGroup(QLatin1String(MeterKey(MeterRole(m))));
        Meter &meter = instruments.meters[m];
        meter.accuracyClass =
            Within(settings.value(QStringLiteral("class")), 0, kMostAccuracyClass, true)
                .value_or(meter.accuracyClass);
        meter.range = Within(settings.value(QStringLiteral("range")), 0, kMostRange, true);
        settings.endGroup();
    }
    return instruments;
}

void RememberInstruments(const Instruments &instruments)
{
    QSettings settings = JournalSettings();
    settings.beginGroup(kInstrumentsGroup);
    settings.setValue(QStringLiteral("sum"), instruments.sum == UncertaintySum::RootSumSquare
                                                 ? QStringLiteral("rootSumSquare")
                                                 : QStringLiteral("limiting"));
    settings.setValue(QStringLiteral("frequencyDelta"), instruments.frequencyDelta);
    settings.setValue(QStringLiteral("capacitorTolerance"), instruments.capacitorTolerance);
    for (int m = 0; m < kMeterCount; ++m) {
        settings.beginGroup(QLatin1String(MeterKey(MeterRole(m))));
        const Meter &meter = instruments.meters[m];
        settings.setValue(QStringLiteral("class"), meter.accuracyClass);
        if (meter.range)
            settings.setValue(QStringLiteral("range"), *meter.range);
        else
            settings.remove(QStringLiteral("range"));
        settings.endGroup();
    }
}
