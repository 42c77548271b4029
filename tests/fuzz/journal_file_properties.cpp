#include "journal_file_properties.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <string>

#include "core/number_text.h"
#include "lab/journal/qt/journal_file.h"

// An input is:
//   byte 0   bits 0-1: the current decimal separator, one of kSeparators, so that files are
//            read under a separator other than their own too;
//   the rest the bytes of the file.
// A file that is taken is written again and read back, which must give the same journal.

namespace {

constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B', U'\u2396'};

[[noreturn]] void Violated(const std::string &what)
{
    throw JournalPropertyViolation(what);
}

// What a journal holds fits together, whatever file it came from.
void CheckJournal(const JournalModel &journal)
{
    const JournalContent &c = journal.content();
    if (c.separator != DecimalSeparator())
        Violated("the journal's texts are not in the current separator");
    int previous = 0;
    for (const JournalEntry &entry : c.rows) {
        if (entry.number <= previous)
            Violated("row numbers do not ascend");
        previous = entry.number;
        if (!journal.coilTest(entry.coilTest))
            Violated("a row without its coil test");
    }
    if (c.nextNumber <= previous)
        Violated("the next number was given already");
    const std::vector<int> diagrams = journal.diagramNumbers();
    if (diagrams.size() > std::size_t(JournalModel::kMostDiagrams))
        Violated("more than three diagrams");
    for (int number : diagrams)
        if (!journal.row(number))
            Violated("the diagram of a row the journal has not");
}

}  // namespace

void CheckJournalFileProperties(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return;
    SetDecimalSeparator(kSeparators[data[0] & 3]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString name = QStringLiteral("fuzz.json");
    const QString refused = QStringLiteral("Файл «fuzz.json» не відкрито: ");

    const JournalFileReading reading = ReadJournalFile(bytes, name);
    if (!reading.opened) {
        if (!reading.failure.startsWith(refused) || reading.failure.size() <= refused.size() ||
            !reading.failure.endsWith(QLatin1Char('.')))
            Violated("a refusal that is not one sentence naming the file: " +
                     reading.failure.toStdString());
        return;
    }
    if (!reading.failure.isEmpty())
        Violated("a file both taken and refused");
    const OpenedJournal &opened = *reading.opened;
    if (opened.differences.size() !=
        qsizetype(opened.differingRows.size() + opened.differingCoilTests.size()))
        Violated("a difference listed without its line, or a line without its difference");
    CheckJournal(opened.journal);

    // Written again, it reads back to the same journal, with nothing differing, and the file
    // written from that is the same file.
    const QByteArray written = JournalFileBytes(opened.journal);
    const JournalFileReading again = ReadJournalFile(written, name);
    if (!again.opened)
        Violated("a journal's own file refused: " + again.failure.toStdString());
    if (!(again.opened->journal.content() == opened.journal.content()))
        Violated("a journal's own file read back to another journal");
    if (!again.opened->differences.isEmpty())
        Violated("a journal's own file differs from its calculation");
    if (JournalFileBytes(again.opened->journal) != written)
        Violated("a journal's file written twice differs");
}
