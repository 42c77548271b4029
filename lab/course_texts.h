#pragma once
// The texts of the course and of the exercise, as the program shows them: who offers it, the
// course, the exercise's number and title, its aims and its control questions. The information
// and questions pages lay them out as their text blocks have always looked, and the protocol
// writes them as plain sentences. UTF-8. No Qt.

#include <string>

// The institution's name in the two lines the title page gives it, then its faculty and its
// department.
inline constexpr const char *kInstitutionLines[] = {"ЗАРІЧАНСЬКИЙ ДЕРЖАВНИЙ",
                                                    "ПОЛІТЕХНІЧНИЙ ІНСТИТУТ"};
inline constexpr const char *kFaculty = "ЕНЕРГЕТИКИ ТА АВТОМАТИКИ";
inline constexpr const char *kDepartment = "ЕЛЕКТРОТЕХНІКИ ТА ЕЛЕКТРОНІКИ";

// The course, which is also the main window's title.
inline constexpr const char *kCourseName = "Електротехніка електроніка та мікропроцесорна техніка";

inline constexpr const char *kExerciseNumber = "1.7";
inline constexpr const char *kExerciseTitle = "ДОСЛІДЖЕННЯ ЯВИЩА РЕЗОНАНСУ СТРУМІВ";

inline constexpr const char *kAimsHeading = "Мета роботи";
inline constexpr const char *kExerciseAims[] = {
    "Навчитися визначати параметри котушки індуктивності.",
    "Вивчити умови виникнення резонансу струмів.",
    "Дослідити явище резонансу струмів.",
    "Навчитися опрацьовувати дані досліду.",
    "Навчитися за даними досліду будувати графіки і діаграми.",
};

// Each question with a line break ("\n") where the questions page breaks it; the space before
// a break belongs to the page's line. In question 7 "U" is a Latin letter and "і", "І" are
// Ukrainian ones.
inline constexpr const char *kQuestionsHeading = "Контрольні запитання";
inline constexpr const char *kControlQuestions[] = {
    "Використовуючи результати досліду і розрахунків, показати як \nвиконується 1 закон "
    "Кірхгофа.",
    "Записати закон Ома для визначення загального струму та \nструмів у вітках досліджуваного "
    "електричного кола.",
    "Навести якісні і кількісні умови, при яких виникає резонанс \nструмів.",
    "Які явища виникають при резонансі струмів?",
    "Як на практиці використовують явище резонансу струмів?",
    "Проаналізувати отримані дані і зробити висновок.",
    "Побудувати векторні діаграми U і І, а також трикутники \nпровідностей.",
};

// "Лабораторна робота №1.7"
std::string ExerciseName();

// The institution in one line, and its faculty and department as a title page of a report
// writes them: "Факультет енергетики та автоматики", "Кафедра електротехніки та електроніки".
std::string InstitutionName();
std::string FacultyLine();
std::string DepartmentLine();

// The text with "емності" spelt right, "ємності" (of capacity): the main window's chart titles
// keep their own spelling on the screen; the protocol, its CSV and the names their files are
// suggested under are ours and written correctly.
std::string SpeltRight(const std::string &text);

// A control question in one line, without the questions page's line breaks.
std::string QuestionInOneLine(const char *question);
