#include "lab/class_view/grade_scale.h"

#include <cmath>
#include <cstdio>

const char *GradeScaleKey(GradeScale scale)
{
    switch (scale) {
    case GradeScale::Points: return "points";
    case GradeScale::FivePoint: return "five";
    case GradeScale::Ects: return "ects";
    }
    return "points";
}

std::optional<GradeScale> GradeScaleOfKey(const std::string &key)
{
    for (GradeScale scale : {GradeScale::Points, GradeScale::FivePoint, GradeScale::Ects})
        if (key == GradeScaleKey(scale))
            return scale;
    return std::nullopt;
}

const char *GradeScaleName(GradeScale scale)
{
    switch (scale) {
    case GradeScale::Points: return "бали зі 100";
    case GradeScale::FivePoint: return "національна шкала (2–5)";
    case GradeScale::Ects: return "шкала ECTS (A–F)";
    }
    return "";
}

int NationalOfPoints(double points)
{
    if (points >= 90)
        return 5;
    if (points >= 74)
        return 4;
    if (points >= 60)
        return 3;
    return 2;
}

const char *NationalWord(int grade)
{
    switch (grade) {
    case 5: return "відмінно";
    case 4: return "добре";
    case 3: return "задовільно";
    default: return "незадовільно";
    }
}

const char *EctsOfPoints(double points)
{
    if (points >= 90)
        return "A";
    if (points >= 82)
        return "B";
    if (points >= 74)
        return "C";
    if (points >= 64)
        return "D";
    if (points >= 60)
        return "E";
    if (points >= 35)
        return "FX";
    return "F";
}

int NationalOfEcts(const std::string &letter)
{
    if (letter == "A")
        return 5;
    if (letter == "B" || letter == "C")
        return 4;
    if (letter == "D" || letter == "E")
        return 3;
    return 2;
}

namespace {

std::string Trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The letter typed in Latin or with the Cyrillic letters that look the same, in capitals.
std::string EctsLetter(std::string text)
{
    const std::pair<const char *, const char *> lookAlike[] = {
        {"А", "A"}, {"а", "A"}, {"В", "B"}, {"в", "B"}, {"С", "C"},
        {"с", "C"}, {"Е", "E"}, {"е", "E"}, {"Х", "X"}, {"х", "X"}};
    for (const auto &[cyrillic, latin] : lookAlike)
        for (std::size_t at; (at = text.find(cyrillic)) != std::string::npos;)
            text.replace(at, std::char_traits<char>::length(cyrillic), latin);
    for (char &c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    for (const char *letter : {"A", "B", "C", "D", "E", "FX", "F"})
        if (text == letter)
            return text;
    return {};
}

// Points with at most two decimals, in hundredths; none for any other text.
std::optional<long> Hundredths(const std::string &text)
{
    long whole = 0, fraction = 0;
    int digits = 0, decimals = 0;
    bool separator = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (separator) {
                if (++decimals > 2)
                    return std::nullopt;
                fraction = fraction * 10 + (c - '0');
            } else {
                if (++digits > 3)
                    return std::nullopt;
                whole = whole * 10 + (c - '0');
            }
        } else if ((c == ',' || c == '.') && !separator && digits > 0) {
            separator = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || (separator && decimals == 0))
        return std::nullopt;
    return whole * 100 + fraction * (decimals == 1 ? 10 : 1);
}

std::string PointsText(long hundredths, char decimal)
{
    char text[48];
    if (hundredths % 100 == 0)
        std::snprintf(text, sizeof text, "%ld", hundredths / 100);
    else if (hundredths % 10 == 0)
        std::snprintf(text, sizeof text, "%ld%c%ld", hundredths / 100, decimal,
                      hundredths % 100 / 10);
    else
        std::snprintf(text, sizeof text, "%ld%c%02ld", hundredths / 100, decimal, hundredths % 100);
    return text;
}

}  // namespace

GradeReading ReadGrade(const std::string &typed, GradeScale scale, char32_t separator)
{
    const std::string text = Trimmed(typed);
    GradeReading reading;
    if (text.empty())
        return reading;
    Grade grade;
    switch (scale) {
    case GradeScale::Points: {
        const std::optional<long> hundredths = Hundredths(text);
        if (!hundredths || *hundredths > 10000) {
            reading.failure = "оцінка в балах має бути числом від 0 до 100 (не більше двох "
                              "знаків після коми)";
            return reading;
        }
        grade.points = double(*hundredths) / 100;
        grade.text = PointsText(*hundredths, separator == U'.' ? '.' : ',');
        grade.moodle = PointsText(*hundredths, '.');
        grade.national = NationalOfPoints(*grade.points);
        grade.ects = EctsOfPoints(*grade.points);
        break;
    }
    case GradeScale::FivePoint:
        if (text.size() != 1 || text[0] < '2' || text[0] > '5') {
            reading.failure = "оцінка за національною шкалою має бути цілим числом від 2 до 5";
            return reading;
        }
        grade.national = text[0] - '0';
        grade.text = grade.moodle = text;
        break;
    case GradeScale::Ects: {
        const std::string letter = EctsLetter(text);
        if (letter.empty()) {
            reading.failure = "оцінка ECTS має бути однією з літер A, B, C, D, E, FX, F";
            return reading;
        }
        grade.text = grade.moodle = grade.ects = letter;
        grade.national = NationalOfEcts(letter);
        break;
    }
    }
    reading.grade = grade;
    return reading;
}
