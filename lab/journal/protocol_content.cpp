#include "lab/journal/protocol_content.h"

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "core/number_text.h"
#include "lab/course_texts.h"

namespace {

// The text without spaces and line breaks at its ends.
std::string Trimmed(const std::string &text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && space(text[begin]))
        ++begin;
    // Stopping at `begin` makes a text of spaces alone come out empty; without it `end` could pass
    // below `begin` and the length would wrap round.
    while (end > begin && space(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::optional<double> Readable(const std::string &text)
{
    // Only Failure means "not a number" here; any other exception goes on to the caller.
    try {
        return ReadNumberText(text);
    } catch (const Failure &) {
        return std::nullopt;
    }
}

}  // namespace

ProtocolContent MakeProtocolContent(const ProtocolInput &input)
{
    ProtocolContent c;
    c.course = kCourseName;
    c.work = ExerciseName();
    c.title = kExerciseTitle;
    const std::string name = Trimmed(input.name), group = Trimmed(input.group);
    c.studentLine = "Студент: " + (name.empty() ? std::string("—") : name) +
                    "     Група: " + (group.empty() ? std::string("—") : group);
    c.date = "Дата: " + input.date;
    for (std::size_t i = 0; i < std::size(kExerciseAims); ++i)
        c.aims.push_back(std::to_string(i + 1) + ". " + kExerciseAims[i]);

    if (input.coil) {
        const CoilTestRecord &coil = *input.coil;
        c.coilHeading = "Випробування котушки № " + std::to_string(input.coilNumber);
        c.coilReadings = CoilReadingsText(coil);
        c.coilResults.assign(coil.shownTexts.begin(), coil.shownTexts.end());
    } else {
        c.coilHeading = "Випробування котушки";
        c.coilReadings = "Котушку не випробувано: показів приладів і параметрів котушки немає.";
    }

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

    for (std::size_t i = 0; i < std::size(kControlQuestions); ++i)
        c.questions.push_back(std::to_string(i + 1) + ". " +
                              QuestionInOneLine(kControlQuestions[i]));
    c.conclusions = Trimmed(input.conclusions);
    if (c.conclusions.empty())
        c.conclusions = "Висновків не записано.";
    return c;
}

// Chooses up to three rows to draw: the one whose C is nearest to resonance and its neighbours by
// C on either side. For C = 40, 10, 20, 30, 20 and a resonance at 22, the later 20 replaces the
// earlier, the nearest is position 4, its neighbours are 1 and 3, and the result is 1, 3, 4.
std::vector<int> DefaultDiagramRows(const std::vector<JournalRow> &rows,
                                    std::optional<double> resonanceMicrofarads)
{
    std::vector<int> chosen;
    if (!resonanceMicrofarads) {
        // Without a resonance the last three rows are taken: positions 2, 3, 4 of five. The lower
        // bound of 0 covers tables with fewer than three.
        for (int i = std::max(0, int(rows.size()) - 3); i < int(rows.size()); ++i)
            chosen.push_back(i);
        return chosen;
    }
    // The rows by C, one for each C (the latest), unreadable ones left out.
    std::vector<std::pair<double, int>> byC;
    for (int i = 0; i < int(rows.size()); ++i) {
        const std::optional<double> C = Readable(rows[i].experiment.C);
        // NaN must not get in: it equals nothing, so the search for the same C would miss it, and
        // it would break the ordering that std::sort requires.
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
    // Pairs compare by C first, and each C occurs once, so the row's position does not affect the
    // order.
    std::sort(byC.begin(), byC.end());
    const double c0 = *resonanceMicrofarads;
    std::size_t at = 0;
    // The strict comparison leaves a tie with the smaller C: for a resonance at 25 between 20 and
    // 30, 20 is chosen.
    for (std::size_t i = 1; i < byC.size(); ++i)
        if (std::abs(byC[i].first - c0) < std::abs(byC[at].first - c0))
            at = i;
    // At either end of the range one neighbour is missing, so two rows are returned, or one if
    // there is a single C.
    if (at > 0)
        chosen.push_back(byC[at - 1].second);
    chosen.push_back(byC[at].second);
    if (at + 1 < byC.size())
        chosen.push_back(byC[at + 1].second);
    // The rows were gathered by C; the caller gets them in the order of the journal.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

std::string ProtocolFileName(const std::string &name, const std::string &isoDate)
{
    // An empty name is dropped together with its space, so no double space is left before the
    // date. No extension is added.
    const std::string student = Trimmed(name);
    return std::string("Лабораторна робота ") + kExerciseNumber + " " +
           (student.empty() ? std::string() : student + " ") + isoDate;
}

CsvTable MeasurementCsvTable(const std::vector<JournalRow> &rows, const std::vector<int> &numbers)
{
    CsvTable table;
    table.headings = JournalHeadings();
    const auto number = [](std::vector<CsvCell> &cells, double value) {
        cells.emplace_back(std::in_place_type<std::string>, FullNumberText(value));
    };
    const auto add = [&](std::vector<CsvCell> &cells, const std::string &text) {
        if (const std::optional<double> value = Readable(text))
            number(cells, *value);
        else
            cells.emplace_back(std::in_place_type<std::string>, text);
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JournalRow &row = rows[i];
        std::vector<CsvCell> cells;
        number(cells, i < numbers.size() ? numbers[i] : double(i + 1));
        add(cells, row.coilTest > 0 ? std::to_string(row.coilTest) : "—");
        add(cells, row.experiment.U);
        add(cells, row.experiment.C);
        for (double value : row.experiment.values)
            number(cells, value);
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// Joins several tables into the text of one CSV file. Each title goes through CsvText as the
// heading of a table without rows, so it is written by the same rules as the cells.
std::string CsvSectionsText(const std::vector<CsvSection> &sections)
{
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    std::string text;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        std::string part = CsvText({{sections[i].title}, {}}) + CsvText(sections[i].table);
        // Every table's text starts with the mark; the file has it once.
        for (std::size_t at; (at = part.find(kByteOrderMark)) != std::string::npos;)
            part.erase(at, kByteOrderMark.size());
        // The first section brings the single mark at the file's start; each later one begins with
        // a line break that sets it apart from the section before. With no sections the result is
        // the mark alone.
        text += (i == 0 ? kByteOrderMark : std::string("\r\n")) + part;
    }
    return text.empty() ? kByteOrderMark : text;
}
