#include "lab/course_texts.h"

#include <algorithm>

std::string ExerciseName()
{
    return std::string("Лабораторна робота №") + kExerciseNumber;
}

namespace {

// The capital letters of the Ukrainian alphabet (and the Latin ones) in lower case; every other
// character as it is. UTF-8 in and out.
std::string LowerCase(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            out += char(c + ('a' - 'A'));
            continue;
        }
        if ((c == 0xD0 || c == 0xD2) && i + 1 < text.size()) {
            unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            if (code >= 0x0410 && code <= 0x042F)
                code += 0x20;  // А…Я
            else if (code >= 0x0400 && code <= 0x040F)
                code += 0x50;  // Є, І, Ї and their neighbours
            else if (code == 0x0490)
                code = 0x0491;  // Ґ
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
            ++i;
            continue;
        }
        out += char(c);
    }
    return out;
}

}  // namespace

std::string InstitutionName()
{
    return std::string(kInstitutionLines[0]) + " " + kInstitutionLines[1];
}

std::string FacultyLine()
{
    return "Факультет " + LowerCase(kFaculty);
}

std::string DepartmentLine()
{
    return "Кафедра " + LowerCase(kDepartment);
}

std::string SpeltRight(const std::string &text)
{
    // With a plain "е" where "є" belongs.
    static const std::string wrong = "емності", right = "ємності";
    std::string mended = text;
    for (std::size_t at = mended.find(wrong); at != std::string::npos;
         at = mended.find(wrong, at + right.size()))
        mended.replace(at, wrong.size(), right);
    return mended;
}

std::string QuestionInOneLine(const char *question)
{
    std::string line = question;
    line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
    return line;
}
