#include "lab/protocol/protocol_content.h"

#include "lab/measurement/measurement_texts.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "core/number_text.h"
#include "lab/course_texts.h"
#include "lab/journal/journal_charts.h"
#include "lab/journal/journal_table.h"
#include "lab/protocol/uncertainty_formulas.h"
#include "lab/virtual_bench/bench_texts.h"

namespace {

// Where the measured values stand in the tables of rows: after №, the coil test, U and C.
constexpr int kMeasuredAt = 4;

// The text without spaces and line breaks at its ends.
std::string Trimmed(const std::string &text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && space(text[begin]))
        ++begin;
    while (end > begin && space(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// A number of the CSV file: the program's full number text (15 significant digits), not the
// shortest text that reads back to the double.
CsvCell NumberCell(double value)
{
    return CsvCell(std::in_place_type<std::string>, FullNumberText(value));
}

// A typed text as the number it reads as, or as it stands where it does not read (with the
// other separator).
CsvCell TypedCell(const std::string &text)
{
    if (const std::optional<double> value = TryReadNumberText(text))
        return NumberCell(*value);
    return CsvCell(std::in_place_type<std::string>, text);
}

// "рядки 1–7, 9", "рядок 3": the numbers of the rows, runs of consecutive numbers joined.
std::string RowsText(const std::vector<int> &numbers)
{
    std::string runs;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (!runs.empty())
            runs += ", ";
        runs += std::to_string(numbers[i]);
        if (j > i)
            runs += (j == i + 1 ? ", " : "–") + std::to_string(numbers[j]);
        i = j + 1;
    }
    return (numbers.size() == 1 ? "рядок " : "рядки ") + runs;
}

// A table of the protocol's texts, every cell a text.
CsvTable TextCsvTable(const std::vector<std::string> &headings,
                      const std::vector<std::vector<std::string>> &rows)
{
    CsvTable table;
    table.headings = headings;
    for (const auto &row : rows)
        table.rows.emplace_back(row.begin(), row.end());
    return table;
}

// The protocol has the instruments where the student used them: a value measured or a range set.
bool UsesInstruments(const JournalModel &journal)
{
    const auto measured = [](const JournalEntry &entry) { return !entry.measured.empty(); };
    const auto ranged = [](const Meter &m) { return m.range.has_value(); };
    const std::vector<JournalEntry> &rows = journal.rows();
    const Instruments &instruments = journal.instruments();
    return std::any_of(rows.begin(), rows.end(), measured) ||
           std::any_of(instruments.meters.begin(), instruments.meters.end(), ranged);
}

ProtocolBlock Block(ProtocolBlock::Kind kind, std::string text = {})
{
    ProtocolBlock block;
    block.kind = kind;
    block.text = std::move(text);
    return block;
}

ProtocolBlock TableBlock(const ProtocolTable &table, bool setApart = false)
{
    ProtocolBlock block = Block(ProtocolBlock::Kind::Table);
    block.table = table;
    block.setApart = setApart;
    return block;
}

ProtocolBlock FormulasBlock(std::vector<FormulaGroup> formulas)
{
    ProtocolBlock block = Block(ProtocolBlock::Kind::Formulas);
    block.formulas = std::move(formulas);
    return block;
}

// The table "Прилади" and the sentences under it: Δf, the capacitors' tolerance, how the
// uncertainties are summed.
void AddInstruments(const JournalModel &journal, ProtocolContent &c)
{
    using Kind = ProtocolBlock::Kind;
    const Instruments &instruments = journal.instruments();
    c.instruments.headings = {"Прилад", "Клас точності", "Межа вимірювання", "Похибка показу Δ"};
    c.instruments.textColumns = 1;
    for (int m = 0; m < kMeterCount; ++m) {
        const auto role = MeterRole(m);
        const Meter &meter = instruments.meters[m];
        c.instruments.rows.push_back(
            {MeterName(role), AccuracyClassText(meter.accuracyClass),
             meter.range ? FullNumberText(*meter.range) + " " + MeterUnit(role) : "не задано",
             MeterDeltaText(instruments, role)});
    }
    c.blocks.push_back(Block(Kind::Heading, "Прилади"));
    c.blocks.push_back(TableBlock(c.instruments, true));
    c.blocks.push_back(Block(Kind::Paragraph,
                             "Похибка частоти Δf = " + FullNumberText(instruments.frequencyDelta) +
                                 " Гц; допуск ємності батареї конденсаторів " +
                                 FullNumberText(instruments.capacitorTolerance) + " %."));
    c.blocks.push_back(
        Block(Kind::Paragraph, std::string("Похибки величин, що обчислюються з показів, — ") +
                                   UncertaintySumName(instruments.sum) + "."));
}

// What follows "name = " in a text of UncertainText: "0,98 ± 0,02, δ = 2 %".
std::string AfterName(const std::string &text, const std::string &name)
{
    const std::string prefix = name + " = ";
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

// The row's checks beyond the currents as cells: its number, the measured cos φ and φ, and
// Kirchhoff's first law (the vector and the arithmetic sum of the branch currents, the measured
// I, the verdict); none where nothing of it was measured.
std::optional<std::vector<std::string>> RowCheckCells(const JournalEntry &entry,
                                                      const RowCheck &check, char32_t separator)
{
    const bool power = check.power.problem != MeasuredProblem::NotMeasured;
    if (!power && !check.kirchhoff)
        return std::nullopt;
    std::vector<std::string> cells{std::to_string(entry.number)};
    if (power && check.power.problem != MeasuredProblem::None) {
        cells.push_back("P «" + entry.measured.P +
                        "»: " + BriefProblemText(check.power.problemText));
        cells.push_back("—");
    } else if (check.cosPhi) {
        cells.push_back(
            AfterName(UncertainText("cos φ", *check.cosPhi, "", {}, separator), "cos φ"));
        cells.push_back(
            check.phiDegrees
                ? AfterName(
                      DegreesAttached(UncertainText(
                          "φ",
                          {*check.phiDegrees, check.phiDelta,
                           check.phiDelta ? std::vector<MeterRole>{} : check.cosPhi->missing, 4},
                          "°", {}, separator)),
                      "φ")
            : check.cosPhiBeyondOne ? PhiBeyondOneText()
                                    : "—");
    } else {
        cells.push_back(power ? "без виміряного I не визначено" : "—");
        cells.push_back("—");
    }
    if (check.kirchhoff) {
        const KirchhoffCells k = KirchhoffCellsOf(*check.kirchhoff, separator);
        cells.insert(cells.end(), {k.phasorSum, k.arithmeticSum, k.measuredI, k.verdict});
    } else {
        cells.insert(cells.end(), {"—", "—", "—", "виміряно не всі три струми"});
    }
    return cells;
}

// The measured currents against the calculated ones, then each row's checks beyond the currents
// (the measured cos φ and φ, Kirchhoff's first law) as a table of their own.
void AddComparison(const JournalModel &journal, const JournalChecks &checks, char32_t separator,
                   ProtocolContent &c)
{
    using Kind = ProtocolBlock::Kind;
    c.comparison.headings = ComparisonHeadings();
    c.comparison.headings.insert(c.comparison.headings.begin(), "№");
    c.comparison.textColumns = 2;
    c.comparison.emptyNote = "Струмів на стенді не виміряно: порівнювати з розрахунком нічого.";
    c.rowChecks.headings = {"№",      "cos φ = P / (U·I)",    "φ", "|İк + İс|", "Iк + Iс",
                            "I вим.", "Перший закон Кірхгофа"};
    c.rowChecks.textColumns = 1;
    const std::vector<JournalEntry> &rows = journal.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JournalEntry &entry = rows[i];
        const RowCheck &check = checks.rowAt(int(i));
        for (int current = 0; current < 3; ++current) {
            if (check.currents[current].measured.problem == MeasuredProblem::NotMeasured)
                continue;
            std::vector<std::string> cells =
                ComparisonCells(check, current, entry.measured, separator);
            // A page has no room for the tooltip's whole explanation of a refused value.
            cells.back() = BriefProblemText(cells.back());
            cells.insert(cells.begin(), std::to_string(entry.number));
            c.comparison.rows.push_back(std::move(cells));
        }
        if (std::optional<std::vector<std::string>> cells = RowCheckCells(entry, check, separator))
            c.rowChecks.rows.push_back(std::move(*cells));
    }
    c.blocks.push_back(Block(Kind::Heading, "Виміряне й розраховане"));
    c.blocks.push_back(TableBlock(c.comparison, true));
    if (c.rowChecks.rows.empty())
        return;
    c.blocks.push_back(Block(Kind::Heading, "Виміряні cos φ і φ, перший закон Кірхгофа"));
    c.blocks.push_back(TableBlock(c.rowChecks, true));
    c.blocks.push_back(Block(
        Kind::Note,
        "cos φ = P / (U·I) і φ — з виміряних P, U та I. |İк + İс| = √((Iк·cos φк)² + (Iк·sin φк − "
        "Iс)²) — векторна сума виміряних струмів віток, яка за першим законом Кірхгофа дорівнює "
        "струму I; арифметична сума Iк + Iс більша: струми віток додаються як вектори, а не як "
        "числа."));
    c.blocks.back().setApart = true;
}

void AddCoilTests(const JournalModel &journal, const JournalChecks &checks, char32_t separator,
                  bool withUncertainties, ProtocolContent &c)
{
    using Kind = ProtocolBlock::Kind;
    // The coil tests the rows were made with, and the latest, which the charts use.
    const int coilCount = int(journal.coilTests().size());
    for (int number = 1; number <= coilCount; ++number) {
        std::vector<int> rows;
        for (const JournalEntry &entry : journal.rows())
            if (entry.coilTest == number)
                rows.push_back(entry.number);
        if (rows.empty() && number != journal.currentCoilTest())
            continue;
        const CoilTestRecord &coil = journal.coilTests()[std::size_t(number) - 1];
        ProtocolCoilTest shown;
        shown.number = number;
        shown.heading = "Випробування котушки № " + std::to_string(number);
        shown.readings = CoilReadingsText(coil);
        shown.results.assign(coil.shownTexts.begin(), coil.shownTexts.end());
        if (const std::optional<double> c0 = ResonanceMicrofarads(coil))
            shown.resonance = "Резонанс струмів у колі з цією котушкою: C₀ = bк / ω = " +
                              ResonanceCapacitanceText(*c0, separator) + " мкФ." +
                              (ResonanceRangeNote(*c0, separator).empty()
                                   ? std::string()
                                   : " " + ResonanceRangeNote(*c0, separator));
        if (withUncertainties)
            if (const std::optional<CoilUncertainties> &u = checks.coilTest(number))
                shown.uncertainties = CoilUncertaintyLines(*u, separator);
        shown.rowsNote = rows.empty() ? std::string("З цією котушкою дослідів у таблиці немає.")
                                      : "З цією котушкою зроблено " + RowsText(rows) + " таблиці.";
        c.blocks.push_back(Block(Kind::Heading, shown.heading));
        ProtocolBlock block = Block(Kind::CoilTest);
        block.index = int(c.coilTests.size());
        c.blocks.push_back(block);
        c.coilTests.push_back(std::move(shown));
    }
    if (c.coilTests.empty()) {
        c.blocks.push_back(Block(Kind::Heading, "Випробування котушки"));
        c.blocks.push_back(
            Block(Kind::Paragraph,
                  "Котушку не випробувано: показів приладів і параметрів котушки немає."));
        return;
    }
    c.blocks.back().setApart = true;
    c.blocks.push_back(Block(Kind::Note, ResonanceCapacitanceNote()));
}

}  // namespace

CsvSection CsvHeadSection(const ProtocolFields &fields, const std::string &date)
{
    return {ExerciseName(), TextCsvTable({"Студент(ка)", "Група", "Викладач", "Дата"},
                                         {{Trimmed(fields.student), Trimmed(fields.group),
                                           Trimmed(fields.teacher), date}})};
}

ProtocolContent MakeProtocolContent(const JournalModel &journal, const JournalChecks &checks,
                                    const std::string &date, char32_t separator)
{
    using Kind = ProtocolBlock::Kind;
    ProtocolContent c;
    const ProtocolFields &fields = journal.fields();
    c.institution = {InstitutionName(), FacultyLine(), DepartmentLine()};
    c.course = std::string("Дисципліна: ") + kCourseName;
    c.work = ExerciseName();
    c.title = kExerciseTitle;
    const std::string name = Trimmed(fields.student), group = Trimmed(fields.group),
                      teacher = Trimmed(fields.teacher), recordBook = Trimmed(fields.recordBook);
    c.performedBy = "Виконав(ла): студент(ка) групи " + (group.empty() ? kBlankLine : group) +
                    "   " + (name.empty() ? kBlankLine : name);
    // The record-book number stands with the variant it gave on the virtual bench, else beside
    // the name where the student typed one.
    if (const std::optional<VirtualBenchUse> &bench = journal.virtualBench())
        c.virtualBench =
            VirtualBenchLine(bench->fingerprint, recordBook.empty() ? kBlankLine : recordBook);
    else if (!recordBook.empty())
        c.performedBy += ", залікова книжка № " + recordBook;
    c.checkedBy = "Перевірив(ла): " + (teacher.empty() ? std::string() : teacher + "   ") +
                  kBlankLine + " (підпис)";
    c.date = "Дата: " + date;
    c.gradeLabel = "Оцінка";
    c.usesInstruments = UsesInstruments(journal);
    c.blocks.push_back(Block(Kind::Title));

    c.blocks.push_back(Block(Kind::Heading, kAimsHeading));
    for (std::size_t i = 0; i < std::size(kExerciseAims); ++i)
        c.blocks.push_back(Block(Kind::ListItem, std::to_string(i + 1) + ". " + kExerciseAims[i]));

    c.blocks.push_back(Block(Kind::Heading, "Схеми дослідів"));
    c.blocks.push_back(Block(Kind::Circuits));
    c.blocks.push_back(Block(Kind::Heading, "Розрахункові формули"));
    c.blocks.push_back(FormulasBlock(ProtocolFormulas(separator)));
    if (c.usesInstruments) {
        c.blocks.push_back(Block(Kind::Heading, "Оцінка похибок"));
        c.blocks.push_back(FormulasBlock(UncertaintyFormulas()));
        AddInstruments(journal, c);
    }
    AddCoilTests(journal, checks, separator, c.usesInstruments, c);

    ProtocolTable table;
    table.headings = JournalHeadings();
    // The readings of the bench stand after U and C, as in the journal's table.
    if (c.usesInstruments)
        for (int q = 0; q < kMeasuredCount; ++q)
            table.headings.insert(table.headings.begin() + kMeasuredAt + q,
                                  MeasuredHeading(MeasuredQuantity(q)));
    for (const JournalEntry &entry : journal.rows()) {
        std::vector<std::string> cells = JournalCells(entry.number, entry.row());
        if (c.usesInstruments)
            for (int q = 0; q < kMeasuredCount; ++q)
                cells.insert(cells.begin() + kMeasuredAt + q,
                             MeasuredText(entry.measured, MeasuredQuantity(q)));
        table.rows.push_back(std::move(cells));
    }
    table.emptyNote = "Дослідів не проведено: у журналі немає жодного рядка вимірювань.";
    c.blocks.push_back(Block(Kind::Heading, "Таблиця вимірювань"));
    c.blocks.push_back(TableBlock(table));
    if (c.usesInstruments)
        AddComparison(journal, checks, separator, c);

    // The student's own calculation, where they typed any of it.
    c.selfChecks = SelfCheckProtocolParts(journal, checks);
    if (!c.selfChecks.empty()) {
        c.blocks.push_back(Block(Kind::Heading, "Самоперевірка розрахунків"));
        c.blocks.push_back(Block(Kind::Paragraph, SelfCheckToleranceText(journal)));
        for (std::size_t i = 0; i < c.selfChecks.size(); ++i) {
            ProtocolBlock block = Block(Kind::SelfCheck);
            block.index = int(i);
            c.blocks.push_back(block);
        }
    }

    c.blocks.push_back(Block(Kind::Heading, "Векторні діаграми і трикутники провідностей"));
    for (int number : journal.diagramNumbers())
        if (const int position = journal.positionOf(number); position >= 0) {
            ProtocolBlock block = Block(Kind::Diagram);
            block.index = int(c.diagramRows.size());
            c.blocks.push_back(block);
            c.diagramRows.push_back(position);
        }
    if (journal.rows().empty())
        c.blocks.push_back(
            Block(Kind::Paragraph, "Дослідів не проведено, тож векторних діаграм немає."));
    else if (c.diagramRows.empty())
        c.blocks.push_back(Block(Kind::Paragraph, "Для протоколу не вибрано жодного досліду."));

    c.blocks.push_back(Block(Kind::Heading, "Графіки"));
    // The charts are the main window's where this run drew them, else those of the sweeps the
    // journal keeps, else worked out from the journal's own coil test and rows.
    ProtocolBlock charts = Block(
        Kind::Charts,
        "Графіків у цьому запуску програми ще не побудовано. У журналі немає ні збережених "
        "графіків, ні випробування котушки з дослідами, за якими їх можна розрахувати. Щоб "
        "вони були в протоколі, побудуйте їх: "
        "прапорець «Відобразити результати досліду у вигляді графіків» на сторінці «Дослідження "
        "резонансу струмів», тоді кнопки «Графік 1», «Графік 2» і «Графік 3» на сторінці "
        "«Параметри графіків».");
    if (!journal.hasSweeps())
        if (const std::optional<WorkedOutSweep> worked = WorkedOutSweepOf(journal))
            charts.note = WorkedOutChartsNote(*worked, separator);
    c.blocks.push_back(charts);

    c.blocks.push_back(Block(Kind::Heading, kQuestionsHeading));
    for (std::size_t i = 0; i < std::size(kControlQuestions); ++i)
        c.blocks.push_back(Block(Kind::ListItem, std::to_string(i + 1) + ". " +
                                                     QuestionInOneLine(kControlQuestions[i])));
    c.blocks.push_back(Block(Kind::Heading, "Висновки"));
    const std::string conclusions = Trimmed(fields.conclusions);
    c.blocks.push_back(
        Block(Kind::Paragraph, conclusions.empty() ? "Висновків не записано." : conclusions));
    return c;
}

std::string ProtocolFileName(const std::string &name, const std::string &isoDate)
{
    const std::string student = Trimmed(name);
    return std::string("Лабораторна робота ") + kExerciseNumber + " " +
           (student.empty() ? std::string() : student + " ") + isoDate;
}

CsvTable MeasurementCsvTable(const std::vector<JournalRow> &rows, const std::vector<int> &numbers)
{
    CsvTable table;
    table.headings = JournalHeadings();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JournalRow &row = rows[i];
        std::vector<CsvCell> cells;
        cells.push_back(NumberCell(i < numbers.size() ? numbers[i] : double(i + 1)));
        cells.push_back(TypedCell(row.coilTest > 0 ? std::to_string(row.coilTest) : "—"));
        cells.push_back(TypedCell(row.experiment.U));
        cells.push_back(TypedCell(row.experiment.C));
        for (double value : row.experiment.values)
            cells.push_back(NumberCell(value));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

std::string CsvSectionsText(const std::vector<CsvSection> &sections)
{
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    std::string text;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        std::string part = CsvText({{sections[i].title}, {}}) + CsvText(sections[i].table);
        // Every table's text starts with the mark; the file has it once.
        for (std::size_t at; (at = part.find(kByteOrderMark)) != std::string::npos;)
            part.erase(at, kByteOrderMark.size());
        text += (i == 0 ? kByteOrderMark : std::string("\r\n")) + part;
    }
    return text.empty() ? kByteOrderMark : text;
}

CsvTable MeasurementCsvTable(const std::vector<JournalEntry> &entries, bool withMeasured)
{
    std::vector<JournalRow> rows;
    std::vector<int> numbers;
    for (const JournalEntry &entry : entries) {
        rows.push_back(entry.row());
        numbers.push_back(entry.number);
    }
    CsvTable table = MeasurementCsvTable(rows, numbers);
    if (!withMeasured)
        return table;
    for (int q = 0; q < kMeasuredCount; ++q)
        table.headings.insert(table.headings.begin() + kMeasuredAt + q,
                              MeasuredHeading(MeasuredQuantity(q)));
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (int q = 0; q < kMeasuredCount; ++q) {
            const std::string &typed = MeasuredText(entries[i].measured, MeasuredQuantity(q));
            table.rows[i].insert(table.rows[i].begin() + kMeasuredAt + q,
                                 typed.empty() ? CsvCell(std::in_place_type<std::string>)
                                               : TypedCell(typed));
        }
    return table;
}

CsvTable RowChecksCsvTable(const ProtocolContent &content)
{
    return TextCsvTable(content.rowChecks.headings, content.rowChecks.rows);
}

CsvTable InstrumentsCsvTable(const ProtocolContent &content)
{
    return TextCsvTable(content.instruments.headings, content.instruments.rows);
}

CsvTable ComparisonCsvTable(const ProtocolContent &content)
{
    return TextCsvTable(content.comparison.headings, content.comparison.rows);
}

CsvTable CoilTestsCsvTable(const std::vector<ProtocolCoilTest> &shown,
                           const std::vector<CoilTestRecord> &coilTests)
{
    CsvTable table;
    table.headings = {"Випробування №",
                      "Змінний струм: Uк, В",
                      "Змінний струм: Ік, А",
                      "f, Гц",
                      "Постійний струм: Uк, В",
                      "Постійний струм: Ік, А",
                      "Zк, Ом",
                      "Rк, Ом",
                      "Xк, Ом",
                      "Lк, Гн",
                      "Cрез, мкФ",
                      "gк, См",
                      "bк, См",
                      "Yк, См",
                      "cos(ф)к",
                      "C₀, мкФ"};
    for (const ProtocolCoilTest &test : shown) {
        if (test.number < 1 || test.number > int(coilTests.size()))
            continue;
        const CoilTestRecord &coil = coilTests[std::size_t(test.number) - 1];
        std::vector<CsvCell> cells{NumberCell(test.number)};
        for (const std::string &reading : coil.readings)
            cells.push_back(TypedCell(reading));
        const CoilParameters &p = coil.parameters;
        for (double value : {p.Zk, p.Rk, p.Xk, p.Lk, p.Cres, p.gk, p.bk, p.Yk, p.cosPhik})
            cells.push_back(NumberCell(value));
        const std::optional<double> c0 = ResonanceMicrofarads(coil);
        cells.push_back(c0 ? NumberCell(*c0) : CsvCell(std::in_place_type<std::string>));
        table.rows.push_back(std::move(cells));
    }
    return table;
}
