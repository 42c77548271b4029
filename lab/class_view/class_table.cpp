#include "lab/class_view/class_table.h"

#include <algorithm>

#include <cmath>

#include "core/failure.h"
#include "core/number_text.h"
#include "lab/journal/journal_checks.h"
#include "lab/self_check/journal_self_check.h"

JournalSummary SummarizeJournal(const JournalModel &journal, std::vector<int> differingCoilTests,
                                std::vector<int> differingRows)
{
    JournalSummary summary;
    summary.fields = journal.fields();
    summary.coilTests = int(journal.coilTests().size());
    summary.rows = int(journal.rows().size());
    summary.doctoredCoilTests = std::move(differingCoilTests);
    summary.doctoredRows = std::move(differingRows);
    JournalChecks checks;
    checks.update(journal);
    for (std::size_t at = 0; at < journal.rows().size(); ++at) {
        const JournalEntry &entry = journal.rows()[at];
        if (entry.measured.empty())
            continue;
        ++summary.measuredRows;
        const RowCheck &check = checks.rowAt(int(at));
        if (check.anyBeyond)
            summary.beyondRows.push_back(entry.number);
        if (check.kirchhoff && check.kirchhoff->decided && !check.kirchhoff->holds)
            summary.kirchhoffRows.push_back(entry.number);
    }
    const JournalSelfCheck selfCheck = SelfCheckOfJournal(journal, checks);
    for (const auto &[number, coil] : selfCheck.coilTests) {
        summary.selfCheck.add(coil.values);
        summary.selfCheck.add(coil.deltas);
    }
    for (const auto &[number, row] : selfCheck.rows)
        summary.selfCheck.add(row.values);
    summary.variant.recordBook = journal.fields().recordBook;
    if (journal.virtualBench())
        summary.variant.fingerprint = journal.virtualBench()->fingerprint;
    for (const CoilTestRecord &coil : journal.coilTests()) {
        std::array<double, 5> readings{};
        for (std::size_t r = 0; r < readings.size(); ++r) {
            try {
                readings[r] = ReadNumberText(coil.readings[r]);
            } catch (const Failure &) {
                readings[r] = std::nan("");
            }
        }
        summary.variant.coilReadings.push_back(readings);
    }
    summary.cells = CopyCellsOf(journal);
    return summary;
}

std::vector<ClassRow> ClassRowsOf(std::vector<ClassEntry> entries, const std::string &key)
{
    std::vector<ClassRow> rows;
    rows.reserve(entries.size());
    for (ClassEntry &entry : entries)
        rows.push_back({std::move(entry), {}, {}});
    if (!key.empty()) {
        std::vector<VariantFitInput> fitted;
        for (const ClassRow &row : rows)
            fitted.push_back(row.entry.journal ? row.entry.journal->variant : VariantFitInput{});
        std::vector<std::optional<VariantFit>> fits = FitVariants(key, fitted);
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].variant = std::move(fits[i]);
    }
    std::vector<CopyInput> inputs;
    inputs.reserve(rows.size());
    for (const ClassRow &row : rows)
        inputs.push_back({row.entry.fileHash, row.entry.journal.has_value(),
                          row.entry.journal ? &row.entry.journal->cells : nullptr});
    for (const CopyPair &pair : FindCopies(inputs)) {
        rows[std::size_t(pair.first)].copies.push_back({pair.second, pair.kind, pair.percent});
        rows[std::size_t(pair.second)].copies.push_back({pair.first, pair.kind, pair.percent});
    }
    for (ClassRow &row : rows)
        std::sort(row.copies.begin(), row.copies.end(),
                  [](const CopyOf &a, const CopyOf &b) { return a.row < b.row; });
    return rows;
}

namespace {

bool Blank(const std::string &text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The protocol's fields left empty, by their names.
std::vector<const char *> EmptyFields(const ProtocolFields &fields)
{
    std::vector<const char *> empty;
    if (Blank(fields.student))
        empty.push_back("студент");
    if (Blank(fields.group))
        empty.push_back("група");
    if (Blank(fields.conclusions))
        empty.push_back("висновки");
    return empty;
}

// The Ukrainian form of a noun after `n`: 1 дослід, 2 досліди, 5 дослідів, 21 дослід.
const char *Plural(long n, const char *one, const char *few, const char *many)
{
    const long tens = n % 100, units = n % 10;
    if (tens >= 11 && tens <= 14)
        return many;
    if (units == 1)
        return one;
    if (units >= 2 && units <= 4)
        return few;
    return many;
}

std::string Numbers(const std::vector<int> &numbers)
{
    std::string text;
    for (const int number : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(number);
    return text;
}

// "дослід № 3", "досліди № 3, 7".
std::string RowsText(const std::vector<int> &numbers)
{
    return std::string(numbers.size() == 1 ? "дослід № " : "досліди № ") + Numbers(numbers);
}

std::string JoinedNames(const std::vector<const char *> &names)
{
    std::string text;
    for (const char *name : names)
        text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

std::string DoctoredText(const JournalSummary &journal)
{
    std::string text;
    if (!journal.doctoredRows.empty())
        text = RowsText(journal.doctoredRows);
    if (!journal.doctoredCoilTests.empty())
        text += (text.empty() ? "" : "; ") + std::string("випробування котушки № ") +
                Numbers(journal.doctoredCoilTests);
    return text;
}

// "правильно 8 з 10", with the values right by the student's own earlier ones counted apart.
std::string SelfCheckText(const SelfCheckTally &tally)
{
    if (tally.judged == 0)
        return {};
    std::string text =
        "правильно " + std::to_string(tally.right) + " з " + std::to_string(tally.judged);
    if (tally.byOwn > 0)
        text += ", ще " + std::to_string(tally.byOwn) + " — за власними попередніми значеннями";
    return text;
}

// Another student, by the participant where the row has one.
std::string NameOf(const ClassRow &other)
{
    std::string text = StudentOf(other);
    if (other.entry.participant)
        text += " (учасник " + other.entry.participant->id + ")";
    return text;
}

std::string VariantText(const std::vector<ClassRow> &rows, const ClassRow &row)
{
    if (!row.variant)
        return {};
    switch (row.variant->kind) {
    case VariantFit::Kind::Fits: return "свій";
    case VariantFit::Kind::Another:
        return row.variant->other >= 0
                   ? "варіант студента " + NameOf(rows[std::size_t(row.variant->other)])
                   : "не свій варіант";
    case VariantFit::Kind::NotFitting:
        return "покази не відповідають варіанту: випробування котушки № " +
               Numbers(row.variant->coilTests);
    }
    return {};
}

// The copies are named by the student and, where two hand-ins share a name, the file too.
std::string CopyText(const std::vector<ClassRow> &rows, const CopyOf &copy)
{
    const ClassRow &other = rows[std::size_t(copy.row)];
    std::string text = StudentOf(other);
    if (other.entry.participant)
        text += " (учасник " + other.entry.participant->id + ")";
    else if (text != other.entry.file)
        text += " («" + other.entry.file + "»)";
    switch (copy.kind) {
    case CopyKind::SameFile: return text + ": той самий файл";
    case CopyKind::SameCoilReadings: return text + ": ті самі покази котушки";
    case CopyKind::SameMeasured:
        return text + ": " + std::to_string(copy.percent) + " % тих самих вимірів";
    }
    return text;
}

// The text with its first letter a capital (the letters of Ukrainian and Latin ones).
std::string Capitalized(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = char(text[0] - 'a' + 'A');
        return text;
    }
    if (text.size() < 2)
        return text;
    const unsigned first = (unsigned(std::uint8_t(text[0])) << 8) | std::uint8_t(text[1]);
    unsigned upper = 0;
    if (first >= 0xD0B0 && first <= 0xD0BF)  // а…п
        upper = first - 0x20;
    else if (first >= 0xD180 && first <= 0xD18F)  // р…я
        upper = first - 0xD180 + 0xD0A0;
    else if (first == 0xD196 || first == 0xD197 || first == 0xD194)  // і, ї, є
        upper = first - 0xD196 + 0xD086;
    else if (first == 0xD291)  // ґ
        upper = 0xD290;
    if (upper) {
        text[0] = char(upper >> 8);
        text[1] = char(upper & 0xFF);
    }
    return text;
}

// The reader's reason without the file it names, which the row names already.
std::string ReasonText(const ClassEntry &entry)
{
    const std::string prefix = "Файл «" + entry.file + "» не відкрито: ";
    if (entry.failure.rfind(prefix, 0) == 0)
        return Capitalized(entry.failure.substr(prefix.size()));
    return entry.failure;
}

// At most this many copies are named in a cell; the rest are counted.
constexpr std::size_t kMostNamedCopies = 5;

std::string CopiesText(const std::vector<ClassRow> &rows, const ClassRow &row)
{
    std::string text;
    for (std::size_t i = 0; i < row.copies.size() && i < kMostNamedCopies; ++i)
        text += (text.empty() ? "" : "; ") + CopyText(rows, row.copies[i]);
    if (row.copies.size() > kMostNamedCopies) {
        const long more = long(row.copies.size() - kMostNamedCopies);
        text +=
            "; і ще " + std::to_string(more) + " " + Plural(more, "журнал", "журнали", "журналів");
    }
    return text;
}

}  // namespace

int FlagCount(const ClassRow &row, ClassFlag flag)
{
    const std::optional<JournalSummary> &journal = row.entry.journal;
    switch (flag) {
    case ClassFlag::Unreadable: return journal ? 0 : 1;
    case ClassFlag::Doctored:
        return journal ? int(journal->doctoredRows.size() + journal->doctoredCoilTests.size()) : 0;
    case ClassFlag::Copy: return int(row.copies.size());
    case ClassFlag::Variant:
        return row.variant && row.variant->kind != VariantFit::Kind::Fits ? 1 : 0;
    case ClassFlag::Beyond: return journal ? int(journal->beyondRows.size()) : 0;
    case ClassFlag::Kirchhoff: return journal ? int(journal->kirchhoffRows.size()) : 0;
    case ClassFlag::SelfCheck:
        return journal
                   ? journal->selfCheck.judged - journal->selfCheck.right - journal->selfCheck.byOwn
                   : 0;
    case ClassFlag::EmptyFields: return journal ? int(EmptyFields(journal->fields).size()) : 0;
    }
    return 0;
}

bool Flagged(const ClassRow &row)
{
    for (int f = 0; f < kClassFlagCount; ++f)
        if (FlagCount(row, ClassFlag(f)) > 0)
            return true;
    return false;
}

std::string StudentOf(const ClassRow &row)
{
    if (row.entry.journal && !Blank(row.entry.journal->fields.student))
        return row.entry.journal->fields.student;
    if (row.entry.participant && !Blank(row.entry.participant->fullName))
        return row.entry.participant->fullName;
    return row.entry.file;
}

const char *ClassColumnHeading(ClassColumn column)
{
    switch (column) {
    case ClassColumn::Student: return "Студент";
    case ClassColumn::Group: return "Група";
    case ClassColumn::RecordBook: return "Залікова книжка";
    case ClassColumn::Participant: return "Учасник Moodle";
    case ClassColumn::File: return "Файл";
    case ClassColumn::SavedAt: return "Змінено";
    case ClassColumn::CoilTests: return "Випробувань котушки";
    case ClassColumn::Rows: return "Дослідів";
    case ClassColumn::MeasuredRows: return "З вимірами";
    case ClassColumn::Doctored: return "Змінені числа";
    case ClassColumn::Copies: return "Копії";
    case ClassColumn::Variant: return "Варіант стенда";
    case ClassColumn::Beyond: return "Поза похибкою";
    case ClassColumn::Kirchhoff: return "Закон Кірхгофа";
    case ClassColumn::SelfCheck: return "Самоперевірка";
    case ClassColumn::EmptyFields: return "Не заповнено";
    case ClassColumn::Unreadable: return "Не прочитано";
    }
    return "";
}

std::optional<ClassFlag> FlagOfColumn(ClassColumn column)
{
    switch (column) {
    case ClassColumn::Doctored: return ClassFlag::Doctored;
    case ClassColumn::Copies: return ClassFlag::Copy;
    case ClassColumn::Variant: return ClassFlag::Variant;
    case ClassColumn::Beyond: return ClassFlag::Beyond;
    case ClassColumn::Kirchhoff: return ClassFlag::Kirchhoff;
    case ClassColumn::SelfCheck: return ClassFlag::SelfCheck;
    case ClassColumn::EmptyFields: return ClassFlag::EmptyFields;
    case ClassColumn::Unreadable: return ClassFlag::Unreadable;
    default: return std::nullopt;
    }
}

std::string ClassCell(const std::vector<ClassRow> &rows, int index, ClassColumn column)
{
    const ClassRow &row = rows[std::size_t(index)];
    const std::optional<JournalSummary> &journal = row.entry.journal;
    switch (column) {
    case ClassColumn::Student: return StudentOf(row);
    case ClassColumn::Group: return journal ? journal->fields.group : std::string();
    case ClassColumn::RecordBook: return journal ? journal->fields.recordBook : std::string();
    case ClassColumn::Variant: return VariantText(rows, row);
    case ClassColumn::Participant:
        return row.entry.participant
                   ? row.entry.participant->fullName + " (" + row.entry.participant->id + ")"
                   : std::string();
    case ClassColumn::File: return row.entry.file;
    case ClassColumn::SavedAt: return row.entry.savedAt;
    case ClassColumn::CoilTests: return journal ? std::to_string(journal->coilTests) : "";
    case ClassColumn::Rows: return journal ? std::to_string(journal->rows) : "";
    case ClassColumn::MeasuredRows: return journal ? std::to_string(journal->measuredRows) : "";
    case ClassColumn::Doctored: return journal ? DoctoredText(*journal) : "";
    case ClassColumn::Copies: return CopiesText(rows, row);
    case ClassColumn::Beyond:
        return journal && !journal->beyondRows.empty() ? RowsText(journal->beyondRows) : "";
    case ClassColumn::Kirchhoff:
        return journal && !journal->kirchhoffRows.empty()
                   ? "не виконується: " + RowsText(journal->kirchhoffRows)
                   : "";
    case ClassColumn::SelfCheck: return journal ? SelfCheckText(journal->selfCheck) : "";
    case ClassColumn::EmptyFields: return journal ? JoinedNames(EmptyFields(journal->fields)) : "";
    case ClassColumn::Unreadable: return ReasonText(row.entry);
    }
    return {};
}

std::string FlagLine(const std::vector<ClassRow> &rows, int index, ClassFlag flag)
{
    const ClassRow &row = rows[std::size_t(index)];
    switch (flag) {
    case ClassFlag::Unreadable: return row.entry.failure;
    case ClassFlag::Doctored:
        return "Збережені числа не збігаються з розрахунком: " +
               ClassCell(rows, index, ClassColumn::Doctored);
    case ClassFlag::Copy: return "Копія: " + ClassCell(rows, index, ClassColumn::Copies);
    case ClassFlag::Beyond:
        return "Виміряне відрізняється від розрахованого більше, ніж на похибку: " +
               ClassCell(rows, index, ClassColumn::Beyond);
    case ClassFlag::Kirchhoff:
        return "Перший закон Кірхгофа не виконується в межах похибки: " +
               RowsText(row.entry.journal->kirchhoffRows);
    case ClassFlag::Variant:
        return "Віртуальний стенд: " + ClassCell(rows, index, ClassColumn::Variant);
    case ClassFlag::SelfCheck:
        return "Самоперевірка: " + ClassCell(rows, index, ClassColumn::SelfCheck);
    case ClassFlag::EmptyFields:
        return "У протоколі не заповнено: " + ClassCell(rows, index, ClassColumn::EmptyFields);
    }
    return {};
}

std::string ClassReportText(const std::string &folder, const std::vector<ClassRow> &rows)
{
    const long files = long(rows.size());
    const long flagged = long(std::count_if(rows.begin(), rows.end(), Flagged));
    std::string text = "Перевірка журналів у папці «" + folder + "»: " + std::to_string(files) +
                       " " + Plural(files, "файл", "файли", "файлів") + ", з позначками " +
                       std::to_string(flagged) + ".\n";
    if (rows.empty())
        text += "У папці немає жодного файлу журналу (*.rezonans).\n";
    for (int i = 0; i < int(rows.size()); ++i) {
        const ClassRow &row = rows[std::size_t(i)];
        text += "\n" + std::to_string(i + 1) + ". " + StudentOf(row);
        if (const std::string group = ClassCell(rows, i, ClassColumn::Group); !group.empty())
            text += ", " + group;
        if (row.entry.participant)
            text += ", учасник " + row.entry.participant->id;
        text += " — «" + row.entry.file + "»";
        if (const std::optional<JournalSummary> &journal = row.entry.journal) {
            text += ": " + std::to_string(journal->coilTests) + " " +
                    Plural(journal->coilTests, "випробування котушки", "випробування котушки",
                           "випробувань котушки") +
                    ", " + std::to_string(journal->rows) + " " +
                    Plural(journal->rows, "дослід", "досліди", "дослідів") + ", з вимірами " +
                    std::to_string(journal->measuredRows);
        }
        text += "\n";
        bool any = false;
        for (int f = 0; f < kClassFlagCount; ++f)
            if (FlagCount(row, ClassFlag(f)) > 0) {
                text += "   ! " + FlagLine(rows, i, ClassFlag(f)) + "\n";
                any = true;
            }
        if (!any)
            text += "   без позначок\n";
    }
    return text;
}
