#pragma once
// Replaying a fuzz corpus as an ordinary data-driven test: one row per stored input, each fed
// through the fuzz target's properties, so that what the fuzzer once found stays fixed with no
// fuzzer needed to check it.

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstddef>
#include <cstdint>
#include <exception>

#include "core/number_text.h"
#include "support/separator_guard.h"

// The rows of a `_data` slot: the column "path" and one row per file of `folder`, by name. A
// corpus that went missing fails here rather than passing as no rows at all.
inline void AddCorpusRows(const char *folder)
{
    QTest::addColumn<QString>("path");
    const QFileInfoList inputs =
        QDir(QString::fromUtf8(folder)).entryInfoList(QDir::Files, QDir::Name);
    QVERIFY2(!inputs.isEmpty(), qPrintable(QString::fromUtf8(folder) + " holds no inputs"));
    for (const QFileInfo &input : inputs)
        QTest::newRow(qPrintable(input.fileName())) << input.absoluteFilePath();
}

// The row's input through `check(data, size)`: a `Violation` the properties throw fails the
// test with its words, as does any other exception that escapes them. The decimal separator is
// restored afterwards, since an input may set its own.
template <class Violation, class Check>
void ReplayCorpusInput(const QString &path, Check check)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    SeparatorGuard guard(DecimalSeparator());
    try {
        check(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size()));
    } catch (const Violation &violation) {
        QFAIL(violation.what());
    } catch (const std::exception &escaped) {
        QFAIL(qPrintable(QStringLiteral("exception escaped: ") + escaped.what()));
    }
}
