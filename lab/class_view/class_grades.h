#pragma once
// What the teacher gives the class: the assignment's name as Moodle has it, the course's grade
// scale, which identifier the gradebook import matches students by, and each journal's grade and
// comment (kept by the journal's path inside the folder). The class file holds it; the exports
// are made from it and the class table. No Qt.

#include <map>
#include <string>
#include <vector>

#include "core/csv_table.h"
#include "lab/class_view/class_table.h"
#include "lab/class_view/grade_scale.h"

struct StudentGrade {
    std::string grade;    // as typed, on the course's scale
    std::string comment;  // the teacher's, for the student
    bool operator==(const StudentGrade &) const = default;
};

struct ClassGrades {
    std::string assignment = "Лабораторна робота № 1.7";
    GradeScale scale = GradeScale::Points;
    MoodleIdentifier identifier = MoodleIdentifier::Email;
    std::map<std::string, StudentGrade> grades;  // by the journal's file inside the folder

    const StudentGrade *gradeOf(const std::string &file) const;
    bool operator==(const ClassGrades &) const = default;
};

// The grade of a row as the table shows it and the exports write it: none without a grade or
// with one the scale refuses (the window marks it).
std::optional<Grade> GradeOf(const ClassGrades &grades, const ClassRow &row, char32_t separator);

// The class table as a spreadsheet takes it (core/csv_table: UTF-8 with a byte-order mark, the
// regional separator): the table's columns, then the grade, the national grade, ECTS and the
// comment. A text from a student's file that a spreadsheet would take for a formula (it begins
// with =, +, - or @) is written after an apostrophe, so opening the file runs nothing.
CsvTable ClassCsvTable(const std::vector<ClassRow> &rows, const ClassGrades &grades,
                       char32_t separator);

// The gradebook import: a line for each graded row with the identifier the grades match by
// (the protocol's e-mail, or its record-book number as Moodle's ID number); the rows graded but
// without it are counted in `skipped`.
std::string MoodleGradebookOf(const std::vector<ClassRow> &rows, const ClassGrades &grades,
                              int *skipped);

// The grades of the rows of the download's participants, for the grading worksheet.
std::vector<WorksheetGrade> WorksheetGradesOf(const std::vector<ClassRow> &rows,
                                              const ClassGrades &grades);
