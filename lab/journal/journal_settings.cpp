#include "lab/journal/journal_settings.h"

#include <QDir>
#include <QStandardPaths>

QSettings JournalSettings()
{
    // QSettings cannot be copied; it can be returned by value only because it is built directly in
    // the return statement.
    return QSettings(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                         .filePath(QStringLiteral("rezonans.conf")),
                     QSettings::IniFormat);
}
