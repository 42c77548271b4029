#include "lab/class_view/class_grades.h"

const StudentGrade *ClassGrades::gradeOf(const std::string &file) const
{
    const auto at = grades.find(file);
    return at == grades.end() ? nullptr : &at->second;
}

std::optional<Grade> GradeOf(const ClassGrades &grades, const ClassRow &row, char32_t separator)
{
    const StudentGrade *given = grades.gradeOf(row.entry.file);
    if (!given)
        return std::nullopt;
    return ReadGrade(given->grade, grades.scale, separator).grade;
}

namespace {

// A spreadsheet takes a cell beginning with one of these for a formula.
std::string Inert(const std::string &text)
{
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos)
        return "'" + text;
    return text;
}

std::string Trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

CsvTable ClassCsvTable(const std::vector<ClassRow> &rows, const ClassGrades &grades,
                       char32_t separator)
{
    CsvTable table;
    for (int c = 0; c < kClassColumnCount; ++c)
        table.headings.push_back(ClassColumnHeading(ClassColumn(c)));
    for (const char *heading : {"Оцінка", "За національною шкалою", "ECTS", "Коментар"})
        table.headings.push_back(heading);
    for (int r = 0; r < int(rows.size()); ++r) {
        std::vector<CsvCell> cells;
        for (int c = 0; c < kClassColumnCount; ++c) {
            const ClassColumn column = ClassColumn(c);
            const std::string text = ClassCell(rows, r, column);
            const bool count = column == ClassColumn::CoilTests || column == ClassColumn::Rows ||
                               column == ClassColumn::MeasuredRows;
            if (count && !text.empty())
                cells.emplace_back(double(std::stol(text)));
            else
                cells.emplace_back(Inert(text));
        }
        const std::optional<Grade> grade = GradeOf(grades, rows[std::size_t(r)], separator);
        const StudentGrade *given = grades.gradeOf(rows[std::size_t(r)].entry.file);
        if (grade && grade->points)
            cells.emplace_back(*grade->points);
        else
            cells.emplace_back(grade ? grade->text : std::string());
        cells.emplace_back(grade && grade->national ? std::to_string(*grade->national) + " (" +
                                                          NationalWord(*grade->national) + ")"
                                                    : std::string());
        cells.emplace_back(grade ? grade->ects : std::string());
        cells.emplace_back(given ? given->comment : std::string());
        table.rows.push_back(std::move(cells));
    }
    return table;
}

std::string MoodleGradebookOf(const std::vector<ClassRow> &rows, const ClassGrades &grades,
                              int *skipped)
{
    std::vector<MoodleGradeLine> lines;
    int without = 0;
    for (const ClassRow &row : rows) {
        const std::optional<Grade> grade = GradeOf(grades, row, U'.');
        if (!grade)
            continue;
        std::string identifier;
        if (row.entry.journal)
            identifier = Trimmed(grades.identifier == MoodleIdentifier::Email
                                     ? row.entry.journal->fields.email
                                     : row.entry.journal->fields.recordBook);
        if (identifier.empty()) {
            ++without;
            continue;
        }
        lines.push_back({identifier, grade->moodle, grades.gradeOf(row.entry.file)->comment});
    }
    if (skipped)
        *skipped = without;
    return MoodleGradebookCsv(grades.assignment, grades.identifier, lines);
}

std::vector<WorksheetGrade> WorksheetGradesOf(const std::vector<ClassRow> &rows,
                                              const ClassGrades &grades)
{
    std::vector<WorksheetGrade> out;
    for (const ClassRow &row : rows) {
        const std::optional<Grade> grade = GradeOf(grades, row, U'.');
        if (!grade || !row.entry.participant)
            continue;
        out.push_back(
            {row.entry.participant->id, grade->moodle, grades.gradeOf(row.entry.file)->comment});
    }
    return out;
}
