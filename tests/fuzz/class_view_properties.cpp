#include "class_view_properties.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <string>

#include "core/number_text.h"
#include "lab/class_view/moodle_formats.h"
#include "lab/class_view/qt/class_file.h"
#include "lab/class_view/qt/class_reader.h"

namespace {

constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B', U'\u2396'};

[[noreturn]] void Violated(const std::string &what)
{
    throw ClassViewPropertyViolation(what);
}

void CheckEntry(const QByteArray &bytes)
{
    const QString name = QStringLiteral("Іван_1_assignsubmission_file_/fuzz.rezonans");
    const ClassEntry entry = ClassEntryOfBytes(bytes, name);
    if (!entry.participant || entry.participant->id != "1")
        Violated("the participant of the folder is lost");
    if (entry.journal.has_value() == !entry.failure.empty())
        Violated("an entry both read and refused, or neither");
    if (!entry.journal) {
        const std::string refused = "Файл «" + name.toStdString() + "» не відкрито: ";
        if (entry.failure.rfind(refused, 0) != 0 || entry.failure.size() <= refused.size())
            Violated("a refusal that does not name the file: " + entry.failure);
        return;
    }
    const JournalSummary &j = *entry.journal;
    if (j.measuredRows > j.rows || int(j.doctoredRows.size()) > j.rows ||
        int(j.beyondRows.size()) > j.measuredRows || int(j.kirchhoffRows.size()) > j.measuredRows)
        Violated("a count of rows beyond the rows");
    if (j.cells.measured.size() > std::size_t(4 * j.measuredRows) ||
        j.cells.coilReadings.size() > std::size_t(j.coilTests))
        Violated("more cells than the journal holds");
    if (!std::is_sorted(j.cells.measured.begin(), j.cells.measured.end()))
        Violated("cells not sorted");
    // The row of a journal that is read is a copy of itself by the very same file.
    const std::vector<ClassRow> rows = ClassRowsOf({entry, entry});
    if (rows[0].copies.size() != 1 || rows[0].copies[0].kind != CopyKind::SameFile)
        Violated("the same file twice is not found");
}

void CheckWorksheet(const QByteArray &bytes)
{
    const std::string sheet = bytes.toStdString();
    const std::vector<WorksheetGrade> grades{
        {"1", "87.5", "Добре, \"так\"\nдалі"}, {"700101", "60", ""}, {"42", "4", "x"}};
    const WorksheetFilling filling = FillGradingWorksheet(sheet, grades);
    if (!filling.failure.empty()) {
        if (!filling.bytes.empty())
            Violated("a refused worksheet with bytes");
        return;
    }
    if (filling.unmatched.size() > grades.size() || filling.filled < 0)
        Violated("more unmatched than given");
    const WorksheetFilling unchanged = FillGradingWorksheet(sheet, {});
    if (unchanged.bytes != sheet)
        Violated("a worksheet changed with no grade to write");
    const WorksheetFilling again = FillGradingWorksheet(filling.bytes, grades);
    if (!again.failure.empty() || again.bytes != filling.bytes)
        Violated("filling the filled worksheet again changes it");
}

void CheckClassFile(const QByteArray &bytes)
{
    const ClassFileReading reading = ReadClassFile(bytes, QStringLiteral("к"));
    if (reading.grades.has_value() == !reading.failure.isEmpty())
        Violated("a class file both read and refused, or neither");
    if (!reading.grades)
        return;
    const ClassFileReading again = ReadClassFile(ClassFileBytes(*reading.grades), "к");
    if (!again.grades || !(*again.grades == *reading.grades))
        Violated("a class file written again reads back otherwise");
}

}  // namespace

void CheckClassViewProperties(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return;
    SetDecimalSeparator(kSeparators[data[0] & 3]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch ((data[0] >> 2) & 3) {
    case 0: CheckEntry(bytes); break;
    case 1: CheckWorksheet(bytes); break;
    case 2: CheckClassFile(bytes); break;
    default: break;
    }
}
