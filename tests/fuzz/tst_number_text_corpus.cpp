// Replays every input of the number texts' fuzz corpus through their properties, so that what the
// fuzzer once found stays fixed, with no fuzzer needed to check it.

#include <QtTest>

#include "number_text_properties.h"
#include "support/corpus_replay.h"

class TestNumberTextCorpus : public QObject {
    Q_OBJECT

private slots:
    void properties_data() { AddCorpusRows(REZONANS_FUZZ_CORPUS); }
    void properties()
    {
        QFETCH(QString, path);
        ReplayCorpusInput<PropertyViolation>(path, CheckNumberTextProperties);
    }
};

QTEST_GUILESS_MAIN(TestNumberTextCorpus)
#include "tst_number_text_corpus.moc"
