// Replays every input of the journal file's fuzz corpus through the reader's properties, so that
// what the fuzzer once found stays fixed, with no fuzzer needed to check it.

#include <QtTest>

#include "journal_file_properties.h"
#include "support/corpus_replay.h"

class TestJournalFileCorpus : public QObject {
    Q_OBJECT

private slots:
    void properties_data() { AddCorpusRows(REZONANS_JOURNAL_CORPUS); }
    void properties()
    {
        QFETCH(QString, path);
        ReplayCorpusInput<JournalPropertyViolation>(path, CheckJournalFileProperties);
    }
};

QTEST_GUILESS_MAIN(TestJournalFileCorpus)
#include "tst_journal_file_corpus.moc"
