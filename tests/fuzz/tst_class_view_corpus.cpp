// Replays every input of the class view's fuzz corpus, and every input of the journal file's
// (which are journal files to it), through the class view's properties, so that what the fuzzer
// once found stays fixed, with no fuzzer needed to check it.

#include <QDir>
#include <QFile>
#include <QtTest>

#include "class_view_properties.h"
#include "support/separator_guard.h"

class TestClassViewCorpus : public QObject {
    Q_OBJECT

private slots:
    void properties_data();
    void properties();
};

void TestClassViewCorpus::properties_data()
{
    QTest::addColumn<QString>("path");
    for (const char *corpus : {REZONANS_CLASS_CORPUS, REZONANS_JOURNAL_CORPUS}) {
        const QFileInfoList inputs =
            QDir(QString::fromUtf8(corpus)).entryInfoList(QDir::Files, QDir::Name);
        // A corpus that went missing would otherwise pass as no rows at all.
        QVERIFY2(!inputs.isEmpty(), qPrintable(QStringLiteral("%1 holds no inputs").arg(corpus)));
        for (const QFileInfo &input : inputs)
            QTest::newRow(qPrintable(QFileInfo(QString::fromUtf8(corpus)).fileName() + u'/' +
                                     input.fileName()))
                << input.absoluteFilePath();
    }
}

void TestClassViewCorpus::properties()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();

    SeparatorGuard guard(DecimalSeparator());  // the input sets its own separator
    try {
        CheckClassViewProperties(reinterpret_cast<const std::uint8_t *>(input.constData()),
                                 std::size_t(input.size()));
    } catch (const ClassViewPropertyViolation &violation) {
        QFAIL(violation.what());
    } catch (const std::exception &escaped) {
        QFAIL(qPrintable(QStringLiteral("exception escaped: ") + escaped.what()));
    }
}

QTEST_GUILESS_MAIN(TestClassViewCorpus)
#include "tst_class_view_corpus.moc"
