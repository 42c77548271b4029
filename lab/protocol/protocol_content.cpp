#include "lab/protocol/protocol_content.h"

#include "lab/measurement/measurement_texts.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "core/number_text.h"
#include "lab/course_texts.h"
#include "lab/journal/journal_table.h"
#include "lab/protocol/uncertainty_formulas.h"

namespace {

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
bool UsesInstruments(const ProtocolInput &input)
{
    const auto measured = [](const MeasuredValues &m) { return !m.empty(); };
    const auto ranged = [](const Meter &m) { return m.range.has_value(); };
    return std::any_of(input.measured.begin(), input.measured.end(), measured) ||
           std::any_of(input.instruments.meters.begin(), input.instruments.meters.end(), ranged);
}

void AddInstruments(const ProtocolInput &input, ProtocolContent &c)
{
    const char32_t separator = DecimalSeparator();
    const Instruments &instruments = input.instruments;
    c.usesInstruments = true;
    c.instrumentsHeadings = {"Прилад", "Клас точності", "Межа вимірювання", "Похибка показу Δ"};
    for (int m = 0; m < kMeterCount; ++m) {
        const auto role = MeterRole(m);
        const Meter &meter = instruments.meters[m];
        c.instrumentsRows.push_back(
            {MeterName(role), AccuracyClassText(meter.accuracyClass),
             meter.range ? FullNumberText(*meter.range) + " " + MeterUnit(role) : "не задано",
             MeterDeltaText(instruments, role)});
    }
    c.instrumentsNotes.push_back(
        "Похибка частоти Δf = " + FullNumberText(instruments.frequencyDelta) +
        " Гц; допуск ємності батареї конденсаторів " +
        FullNumberText(instruments.capacitorTolerance) + " %.");
    c.instrumentsNotes.push_back(std::string("Похибки величин, що обчислюються з показів, — ") +
                                 UncertaintySumName(instruments.sum) + ".");

    std::vector<std::string> headings = ComparisonHeadings();
    headings.insert(headings.begin(), "№");
    c.comparisonHeadings = headings;
    for (std::size_t i = 0; i < input.rows.size() && i < input.measured.size(); ++i) {
        const MeasuredValues &typed = input.measured[i];
        const int coilNumber = input.rows[i].coilTest;
        if (typed.empty() || coilNumber < 1 || coilNumber > int(input.coilTests.size()))
            continue;
        const int number = i < input.numbers.size() ? input.numbers[i] : int(i) + 1;
        const RowCheck check = CheckRow(input.coilTests[std::size_t(coilNumber) - 1],
                                        input.rows[i].experiment, typed, instruments);
        for (int current = 0; current < 3; ++current) {
            if (check.currents[current].measured.problem == MeasuredProblem::NotMeasured)
                continue;
            std::vector<std::string> cells = ComparisonCells(check, current, typed, separator);
            cells.insert(cells.begin(), std::to_string(number));
            c.comparisonRows.push_back(std::move(cells));
        }
        // The lines beyond the currents: cos φ, φ, Kirchhoff.
        std::vector<std::string> lines = RowComparisonLines(check, typed, separator);
        for (const std::string &line : lines)
            if (line.rfind("I", 0) != 0)
                c.checkLines.push_back("Дослід № " + std::to_string(number) + ". " + line);
    }
    if (c.comparisonRows.empty())
        c.comparisonNote = "Струмів на стенді не виміряно: порівнювати з розрахунком нічого.";
    c.uncertaintyFormulas = UncertaintyFormulas();
}

}  // namespace

ProtocolContent MakeProtocolContent(const ProtocolInput &input)
{
    ProtocolContent c;
    c.institution = {InstitutionName(), FacultyLine(), DepartmentLine()};
    c.course = std::string("Дисципліна: ") + kCourseName;
    c.work = ExerciseName();
    c.title = kExerciseTitle;
    const std::string name = Trimmed(input.name), group = Trimmed(input.group),
                      teacher = Trimmed(input.teacher);
    c.performedBy = "Виконав(ла): студент(ка) групи " + (group.empty() ? kBlankLine : group) +
                    "   " + (name.empty() ? kBlankLine : name);
    c.checkedBy = "Перевірив(ла): " + (teacher.empty() ? std::string() : teacher + "   ") +
                  kBlankLine + " (підпис)";
    c.date = "Дата: " + input.date;
    c.gradeLabel = "Оцінка";
    for (std::size_t i = 0; i < std::size(kExerciseAims); ++i)
        c.aims.push_back(std::to_string(i + 1) + ". " + kExerciseAims[i]);
    c.formulas = ProtocolFormulas();

    // The coil tests the rows were made with, and the latest, which the charts use.
    const int coilCount = int(input.coilTests.size());
    for (int number = 1; number <= coilCount; ++number) {
        std::vector<int> rows;
        for (std::size_t i = 0; i < input.rows.size(); ++i)
            if (input.rows[i].coilTest == number)
                rows.push_back(i < input.numbers.size() ? input.numbers[i] : int(i) + 1);
        if (rows.empty() && number != coilCount)
            continue;
        const CoilTestRecord &coil = input.coilTests[std::size_t(number) - 1];
        ProtocolCoilTest shown;
        shown.number = number;
        shown.heading = "Випробування котушки № " + std::to_string(number);
        shown.readings = CoilReadingsText(coil);
        shown.results.assign(coil.shownTexts.begin(), coil.shownTexts.end());
        if (const std::optional<double> c0 = ResonanceMicrofarads(coil))
            shown.resonance = "Резонанс струмів у колі з цією котушкою: C₀ = bк / ω = " +
                              ResonanceCapacitanceText(*c0, DecimalSeparator()) + " мкФ.";
        if (UsesInstruments(input))
            shown.uncertainties = CoilUncertaintyLines(coil, input.instruments, DecimalSeparator());
        shown.rowsNote = rows.empty() ? std::string("З цією котушкою дослідів у таблиці немає.")
                                      : "З цією котушкою зроблено " + RowsText(rows) + " таблиці.";
        c.coilTests.push_back(std::move(shown));
    }
    if (c.coilTests.empty())
        c.coilNote = "Котушку не випробувано: показів приладів і параметрів котушки немає.";
    else
        c.resonanceNote = ResonanceCapacitanceNote();

    c.tableHeadings = JournalHeadings();
    for (std::size_t i = 0; i < input.rows.size(); ++i)
        c.tableRows.push_back(
            JournalCells(i < input.numbers.size() ? input.numbers[i] : int(i) + 1, input.rows[i]));
    if (input.rows.empty())
        c.tableNote = "Дослідів не проведено: у журналі немає жодного рядка вимірювань.";

    for (int position : input.diagramRows)
        if (position >= 0 && position < int(input.rows.size()))
            c.diagramRows.push_back(position);
    if (input.rows.empty())
        c.diagramNote = "Дослідів не проведено, тож векторних діаграм немає.";
    else if (c.diagramRows.empty())
        c.diagramNote = "Для протоколу не вибрано жодного досліду.";

    if (UsesInstruments(input))
        AddInstruments(input, c);

    for (std::size_t i = 0; i < std::size(kControlQuestions); ++i)
        c.questions.push_back(std::to_string(i + 1) + ". " +
                              QuestionInOneLine(kControlQuestions[i]));
    c.conclusions = Trimmed(input.conclusions);
    if (c.conclusions.empty())
        c.conclusions = "Висновків не записано.";
    return c;
}

std::vector<int> DefaultDiagramRows(const std::vector<JournalRow> &rows,
                                    std::optional<double> resonanceMicrofarads)
{
    std::vector<int> chosen;
    if (!resonanceMicrofarads) {
        for (int i = std::max(0, int(rows.size()) - 3); i < int(rows.size()); ++i)
            chosen.push_back(i);
        return chosen;
    }
    // The rows by C, one for each C (the latest), unreadable ones left out.
    std::vector<std::pair<double, int>> byC;
    for (int i = 0; i < int(rows.size()); ++i) {
        const std::optional<double> C = TryReadNumberText(rows[i].experiment.C);
        if (!C || !std::isfinite(*C))
            continue;
        const auto same = std::find_if(byC.begin(), byC.end(),
                                       [&](const auto &entry) { return entry.first == *C; });
        if (same != byC.end())
            same->second = i;
        else
            byC.emplace_back(*C, i);
    }
    if (byC.empty())
        return chosen;
    std::sort(byC.begin(), byC.end());
    const double c0 = *resonanceMicrofarads;
    std::size_t at = 0;
    for (std::size_t i = 1; i < byC.size(); ++i)
        if (std::abs(byC[i].first - c0) < std::abs(byC[at].first - c0))
            at = i;
    if (at > 0)
        chosen.push_back(byC[at - 1].second);
    chosen.push_back(byC[at].second);
    if (at + 1 < byC.size())
        chosen.push_back(byC[at + 1].second);
    std::sort(chosen.begin(), chosen.end());
    return chosen;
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

CsvTable InstrumentsCsvTable(const ProtocolContent &content)
{
    return TextCsvTable(content.instrumentsHeadings, content.instrumentsRows);
}

CsvTable ComparisonCsvTable(const ProtocolContent &content)
{
    return TextCsvTable(content.comparisonHeadings, content.comparisonRows);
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
