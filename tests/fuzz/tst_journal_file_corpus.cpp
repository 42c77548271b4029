// Replays every input of the journal file's fuzz corpus through the reader's properties, so
// that what the fuzzer once found stays fixed, with no fuzzer needed to check it.

#include <QDir>
#include <QFile>
#include <QtTest>

#include "journal_file_properties.h"
#include "support/separator_guard.h"

class TestJournalFileCorpus : public QObject {
    Q_OBJECT

private slots:
    void properties_data();
    void properties();
};

void TestJournalFileCorpus::properties_data()
{
    QTest::addColumn<QString>("path");
    const QFileInfoList inputs =
        QDir(QStringLiteral(REZONANS_JOURNAL_CORPUS)).entryInfoList(QDir::Files, QDir::Name);
    // A corpus that went missing would otherwise pass as no rows at all.
    QVERIFY2(!inputs.isEmpty(), REZONANS_JOURNAL_CORPUS " holds no inputs");
    for (const QFileInfo &input : inputs)
        QTest::newRow(qPrintable(input.fileName())) << input.absoluteFilePath();
}

void TestJournalFileCorpus::properties()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();

    SeparatorGuard guard(DecimalSeparator());  // the input sets its own separator
    try {
        CheckJournalFileProperties(reinterpret_cast<const std::uint8_t *>(input.constData()),
                                   std::size_t(input.size()));
    } catch (const JournalPropertyViolation &violation) {
        QFAIL(violation.what());
    } catch (const std::exception &escaped) {
        QFAIL(qPrintable(QStringLiteral("exception escaped: ") + escaped.what()));
    }
}

QTEST_GUILESS_MAIN(TestJournalFileCorpus)
#include "tst_journal_file_corpus.moc"
