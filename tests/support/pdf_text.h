#pragma once
// The text of a PDF file as poppler's pdftotext reads it, in reading order, UTF-8; empty where
// the tool fails. For tests that check what a saved or printed PDF says.

#include <QString>
#include <QStringList>

#include "support/child_process.h"

inline QString PdfText(const QString &path)
{
    const auto text =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    return text ? QString::fromUtf8(*text) : QString();
}
