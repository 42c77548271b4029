#include "lab/course_texts.h"

#include <algorithm>

std::string ExerciseName()
{
    return std::string("Лабораторна робота №") + kExerciseNumber;
}

std::string QuestionInOneLine(const char *question)
{
    std::string line = question;
    line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
    return line;
}
