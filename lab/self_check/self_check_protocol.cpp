#include "lab/self_check/self_check_protocol.h"

#include "core/number_text.h"

namespace {

std::string ItemName(const SelfCheckItem &item, bool delta)
{
    std::string name = (delta ? "Δ" : "") + std::string(item.name);
    if (*item.unit)
        name += std::string(", ") + item.unit;
    return name;
}

// The verdicts of a part with what the student typed, in the order of its fields.
struct Judged {
    std::string name;
    const Verdict *verdict;
};

std::vector<Judged> TypedOf(const CoilSelfCheck &check)
{
    std::vector<Judged> typed;
    for (int i = 0; i < kCoilAnswerCount; ++i) {
        if (!check.values[i].answer.empty())
            typed.push_back({ItemName(kCoilSelfCheckItems[i], false), &check.values[i]});
        if (!check.deltas[i].answer.empty())
            typed.push_back({ItemName(kCoilSelfCheckItems[i], true), &check.deltas[i]});
    }
    return typed;
}

std::vector<Judged> TypedOf(const RowSelfCheck &check)
{
    std::vector<Judged> typed;
    for (int i = 0; i < kRowAnswerCount; ++i)
        if (!check.values[i].answer.empty())
            typed.push_back({ItemName(kRowSelfCheckItems[i], false), &check.values[i]});
    return typed;
}

std::string RowHeading(const JournalEntry &entry)
{
    return "Дослід № " + std::to_string(entry.number) + " (U = " + entry.experiment.U +
           " В, C = " + entry.experiment.C + " мкФ)";
}

// Where the program has nothing to judge by, the verdict says so.
std::string VerdictWords(const Verdict &verdict)
{
    if (!verdict.available && verdict.word.empty())
        return "не перевіряється";
    return verdict.word;
}

std::string VerdictText(const Verdict &verdict)
{
    if (!verdict.available && verdict.text.empty())
        return "не перевіряється: програма цієї величини не визначила";
    return verdict.text;
}

template <class Check>
SelfCheckProtocolPart PartOf(const std::string &heading, const Check &check)
{
    SelfCheckProtocolPart part;
    part.heading = heading;
    part.headings = {"Величина", "Ваше значення", "За програмою", "Перевірка"};
    SelfCheckTally tally;
    for (const Judged &judged : TypedOf(check)) {
        const Verdict &v = *judged.verdict;
        part.rows.push_back({judged.name, v.answer, v.program, VerdictWords(v)});
        if (VerdictText(v) != VerdictWords(v))
            part.explanations.push_back(judged.name + ": " + VerdictText(v));
        tally.add(*judged.verdict);
    }
    part.tally = TallyText(tally);
    return part;
}

}  // namespace

std::vector<SelfCheckProtocolPart> SelfCheckProtocolParts(const JournalModel &journal,
                                                          const JournalChecks &checks)
{
    const JournalSelfCheck all = SelfCheckOfJournal(journal, checks);
    std::vector<SelfCheckProtocolPart> parts;
    for (const auto &[number, check] : all.coilTests) {
        SelfCheckProtocolPart part =
            PartOf("Випробування котушки № " + std::to_string(number), check);
        if (!part.rows.empty())
            parts.push_back(std::move(part));
    }
    for (const auto &[number, check] : all.rows) {
        SelfCheckProtocolPart part = PartOf(RowHeading(*journal.row(number)), check);
        if (!part.rows.empty())
            parts.push_back(std::move(part));
    }
    return parts;
}

std::string SelfCheckToleranceText(const JournalModel &journal)
{
    std::string tolerance = RoundedNumberText(journal.selfCheckTolerance(), 4);
    for (char &c : tolerance)
        if (c == '.' || c == ',')
            c = journal.separator() == U',' ? ',' : '.';
    return "Студент розрахував величини сам; програма перевірила кожну з допуском " + tolerance +
           " % від свого значення (але не менш як на одиницю останнього розряду, який вона "
           "показує), а кожен наступний крок — ще й за попередніми значеннями студента.";
}

CsvTable SelfCheckCsvTable(const JournalModel &journal, const JournalChecks &checks)
{
    CsvTable table;
    table.headings = {"Частина",      "Величина",  "Ваше значення",
                      "За програмою", "Перевірка", "Пояснення"};
    const JournalSelfCheck all = SelfCheckOfJournal(journal, checks);
    auto add = [&](const std::string &part, const std::vector<Judged> &typed) {
        for (const Judged &judged : typed) {
            const Verdict &v = *judged.verdict;
            // The student's number where it reads as one, else their text; the program's in
            // full, none where it has none.
            const CsvCell student = v.studentValue ? CsvCell(*v.studentValue) : CsvCell(v.answer);
            const CsvCell program = v.available ? CsvCell(v.programValue) : CsvCell(std::string());
            table.rows.push_back({CsvCell(part), CsvCell(judged.name), student, program,
                                  CsvCell(VerdictWords(v)), CsvCell(VerdictText(v))});
        }
    };
    for (const auto &[number, check] : all.coilTests)
        add("Випробування котушки № " + std::to_string(number), TypedOf(check));
    for (const auto &[number, check] : all.rows)
        add(RowHeading(*journal.row(number)), TypedOf(check));
    return table;
}
