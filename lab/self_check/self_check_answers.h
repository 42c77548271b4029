#pragma once
// What the student typed into "Самоперевірка", as typed (UTF-8): their own results of a coil test
// and of a row, and the teacher's tolerance. Only texts: the verdicts are worked out from them
// every time, never kept. No Qt.

#include <array>
#include <string>

// The coil test's values in the coil captions' order (Zк, Rк, Xк, Yк, gк, bк, Lк, cos φк, Cрез)
// and the resonance capacitance C₀ after them.
inline constexpr int kCoilAnswerCount = 10;
inline constexpr int kCoilAnswerC0 = 9;

// The values' keys in the journal file and in the fields' object names.
inline constexpr const char *kCoilAnswerKeys[kCoilAnswerCount] = {
    "Zk", "Rk", "Xk", "Yk", "gk", "bk", "Lk", "cosPhik", "Cres", "C0"};

struct CoilAnswers {
    std::array<std::string, kCoilAnswerCount> values;
    // The uncertainties ΔZк … ΔC₀ of the same values, where the instruments give them.
    std::array<std::string, kCoilAnswerCount> deltas;

    bool empty() const;
    bool operator==(const CoilAnswers &) const = default;
};

// A row's values: the fifteen quantities in the captions' order, then the power factor of the
// measured values and the vector sum of the measured branch currents (Kirchhoff's first law).
inline constexpr int kRowAnswerCount = 17;
inline constexpr int kRowAnswerMeasuredCosPhi = 15;
inline constexpr int kRowAnswerPhasorSum = 16;

inline constexpr const char *kRowAnswerKeys[kRowAnswerCount] = {
    "I",        "Ik", "Ic", "S", "P",      "Qk",  "Qc", "Q",
    "Xc",       "bc", "Z",  "Y", "cosPhi", "phi", "bk", "measuredCosPhi",
    "phasorSum"};

struct RowAnswers {
    std::array<std::string, kRowAnswerCount> values;

    bool empty() const;
    bool operator==(const RowAnswers &) const = default;
};

// The tolerance the teacher sets for the journal, in per cent of the right value.
inline constexpr double kLeastTolerancePercent = 0.1;
inline constexpr double kMostTolerancePercent = 10;
inline constexpr double kDefaultTolerancePercent = 1;

// A tolerance brought within 0,1 … 10 %; the default for one that is not a number.
double TolerancePercentWithin(double percent);
