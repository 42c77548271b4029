#pragma once
// The text of a PDF file as poppler's pdftotext reads it, in reading order, UTF-8; empty where
// the tool fails. For tests that check what a saved or printed PDF says.

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString PdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
