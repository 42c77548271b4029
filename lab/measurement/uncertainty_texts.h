#pragma once
// Every Ukrainian text of the uncertainties, so that the journal, the protocol and the CSV write
// the same words: a value with its uncertainty, the missing ranges, Kirchhoff's first law, the
// deviation and the table of measured against calculated currents. No Qt.

#include <optional>
#include <string>
#include <vector>

#include "core/uncertain_rounding.h"
#include "lab/measurement/uncertainty.h"

// "Zк = (50,0 ± 1,8) Ом, δ = 3,5 %": the value and its uncertainty as RoundUncertain rounds
// them, δ the relative uncertainty in per cent with two significant digits (left out for a
// zero value). Without a unit the parentheses are left out: "cos φк = 0,200 ± 0,013, δ = 6,5 %".
// Without a delta the value as its caption writes it (value.precision) and, where the
// uncertainty would stand, which ranges are missing: "Zк = 50 Ом (похибку не визначено: не
// задано межу вимірювання приладу «Вольтметр змінного струму (котушка)»)". `separator` is the
// journal's decimal separator (U',' or U'.'). An uncertainty as large as a value that is not 0
// is said in words in place of δ: "R = (0,8 ± 1,0) Ом — похибка не менша за саме значення".
std::string UncertainText(const std::string &name, const Uncertain &value, const std::string &unit,
                          const std::vector<MeterRole> &missing, char32_t separator);

// "не задано межу вимірювання приладу «Амперметр I»", "не задано межі вимірювання приладів
// «…», «…»": why an uncertainty is not known; empty for no missing meter.
std::string MissingRangesText(const std::vector<MeterRole> &missing);

// The mark of a current whose deviation exceeds the uncertainties.
inline constexpr const char *kBeyondMark = "розбіжність більша за похибку";

// "Перший закон Кірхгофа: векторна сума √((Iк·cos φк)² + (Iк·sin φк − Iс)²) = (1,20 ± 0,05) А,
// виміряний струм I = (1,18 ± 0,04) А — виконується в межах похибки. Арифметична сума
// Iк + Iс = 2,35 А: струми віток додаються як вектори, а не як числа."
std::string KirchhoffText(const KirchhoffCheck &check, char32_t separator);
// The same as a table's cells: the vector sum of the branch currents, the measured I (each with
// its uncertainty, in А), whether the law holds within them (or why that cannot be told), and
// the arithmetic sum Iк + Iс.
struct KirchhoffCells {
    std::string phasorSum, measuredI, verdict, arithmeticSum;
};
KirchhoffCells KirchhoffCellsOf(const KirchhoffCheck &check, char32_t separator);

// The deviation (measured − calculated) / calculated in per cent with two significant digits
// (no fewer integer digits), its sign as the program writes a negative number: "2,5", "-21",
// "0"; empty for none.
std::string DeviationText(std::optional<double> percent, char32_t separator);

// The names of the two ways of summing, for the table "Прилади" and the protocol:
// "граничні", "середньоквадратичні".
const char *UncertaintySumName(UncertaintySum sum);

// What stands for the measured φ where cos φ = P / (U·I) lies beyond 1 by more than its
// uncertainty, short enough for a table's cell: "не визначити: |cos φ| > 1 понад похибку".
const char *PhiBeyondOneText();

// The table of measured against calculated currents, shared by the window, the protocol and
// the CSV: its headings, and a row's cells for the current at position `current` (0 I, 1 Iк,
// 2 Iс): the name with its unit, the measured value ± Δ ("0,81 ± 0,01"; the text as typed
// where it is refused, empty where not measured; the value alone without a range), the
// calculated value ± Δ, the deviation in per cent and a note: kBeyondMark, or why a typed
// value is refused (its problemText), or nothing.
std::vector<std::string> ComparisonHeadings();
std::vector<std::string> ComparisonCells(const RowCheck &row, int current,
                                         const MeasuredValues &typed, char32_t separator);
