#pragma once
// The grades a teacher gives: on the course's scale (points out of 100 by default, or the
// national 5-point scale, or ECTS letters) and, beside points, the grade of the national scale
// and the ECTS letter they make, by the table Ukrainian universities use:
//
//   points   90–100  82–89  74–81  64–73  60–63  35–59  0–34
//   ECTS     A       B      C      D      E      FX     F
//   national 5 (відмінно) 4 (добре)   3 (задовільно)  2 (незадовільно)
//
// No Qt.

#include <optional>
#include <string>

enum class GradeScale { Points, FivePoint, Ects };

// The scale's key in the class file ("points", "five", "ects") and its name for the teacher.
const char *GradeScaleKey(GradeScale scale);
std::optional<GradeScale> GradeScaleOfKey(const std::string &key);
const char *GradeScaleName(GradeScale scale);

struct Grade {
    std::string text;  // as it is written back: "87,5" with the given separator, "4", "B"
    std::optional<double> points;  // on the points scale
    std::optional<int> national;   // 2…5, where it follows
    std::string ects;              // where it follows
    std::string moodle;            // the grade as Moodle takes it: "87.5", "4", "B"
};

struct GradeReading {
    std::optional<Grade> grade;  // none for a blank text too
    std::string failure;         // why a text that is not blank is refused; empty otherwise
};

// Reads a grade typed on `scale`: points 0…100 with at most two decimals after either separator,
// a whole 2…5, or one of A, B, C, D, E, FX, F (the letters in either case, Latin or Cyrillic
// А, В, С, Е looking the same). `separator` writes the points back.
GradeReading ReadGrade(const std::string &text, GradeScale scale, char32_t separator);

// The national grade of these points, 2…5, and its word: "відмінно", "добре", "задовільно",
// "незадовільно".
int NationalOfPoints(double points);
const char *NationalWord(int grade);
// The ECTS letter of these points.
const char *EctsOfPoints(double points);
// The national grade of an ECTS letter.
int NationalOfEcts(const std::string &letter);
