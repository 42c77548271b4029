#pragma once
// The self-check of a coil test and of a row: each of the student's values judged against the
// program's, step by step along the formulas the protocol gives, each later step also against
// what the student's own earlier values give ("error carried forward"), so one early slip is
// not counted at every step after it. The verdicts are Ukrainian sentences with the formula and
// the student's numbers put into it. No Qt.
//
//   const CoilSelfCheck coil = CheckCoilAnswers(record, answers, uncertainties, 1.0, U',');
//   coil.values[2].text  // "правильно за вашими попередніми значеннями: Xк = √(Zк² − Rк²) = …"

#include <array>
#include <optional>
#include <string>

#include "lab/measurement/uncertainty.h"
#include "lab/records.h"
#include "lab/self_check/self_check_answers.h"
#include "lab/self_check/self_check_value.h"

// A value of the self-check as its field names it.
struct SelfCheckItem {
    const char *name;  // "Zк", "cos φк", "C₀", "кут(ф)"
    const char *unit;  // "Ом", "" for none, "°"
};
extern const std::array<SelfCheckItem, kCoilAnswerCount> kCoilSelfCheckItems;
extern const std::array<SelfCheckItem, kRowAnswerCount> kRowSelfCheckItems;

struct Verdict {
    // Whether the program has this value to judge against (C₀ of a coil without one, the
    // uncertainties without the instruments' ranges, the measured values not measured).
    bool available = false;
    AnswerProblem problem = AnswerProblem::Blank;
    Judgement judgement;
    std::string answer;   // the student's text, blanks gone, with the journal's separator
    std::string program;  // the program's value as its caption writes it, with the unit
    std::optional<double> studentValue;  // the student's number, where it is one
    double programValue = 0;             // the program's, where available
    // A few words for a table's cell: "правильно", "помилка в знаку", "не число"; empty for a
    // value left blank.
    std::string word;
    // The whole verdict: the words, why, the formula with the numbers, the right result; the
    // note of a text that is not a number. Empty for a value left blank.
    std::string text;

    bool judged() const { return judgement.kind != VerdictKind::Blank; }
};

struct CoilSelfCheck {
    std::array<Verdict, kCoilAnswerCount> values;
    std::array<Verdict, kCoilAnswerCount> deltas;  // ΔZк … ΔC₀
};

struct RowSelfCheck {
    std::array<Verdict, kRowAnswerCount> values;
};

// The coil test's values (the readings are the record's) and, with the instruments' ranges,
// their uncertainties. `separator` is the journal's.
CoilSelfCheck CheckCoilAnswers(const CoilTestRecord &coil, const CoilAnswers &answers,
                               const std::optional<CoilUncertainties> &uncertainties,
                               double tolerancePercent, char32_t separator);

// A row's values, made with `coil`, whose values the student gave as `coilAnswers`: their own
// coil parameters carry into the row's quantities. `check` is the row's check against the
// instruments (the measured values, their uncertainties).
RowSelfCheck CheckRowAnswers(const CoilTestRecord &coil, const CoilAnswers &coilAnswers,
                             const ExperimentRecord &experiment, const RowCheck &check,
                             const RowAnswers &answers, double tolerancePercent,
                             char32_t separator);

// How many values were judged, how many are right and how many right by the student's own
// earlier values.
struct SelfCheckTally {
    int judged = 0, right = 0, byOwn = 0;

    void add(const Verdict &verdict);
    template <std::size_t N>
    void add(const std::array<Verdict, N> &verdicts)
    {
        for (const Verdict &verdict : verdicts)
            add(verdict);
    }
};

// "правильно 8 з 9, за вашими попередніми 1"; "правильно 9 з 9" where none is right by the
// student's own values; empty where nothing was judged.
std::string TallyText(const SelfCheckTally &tally);
