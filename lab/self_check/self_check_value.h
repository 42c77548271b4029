#pragma once
// Judging one of the student's values as a teacher does: read as typed (either decimal
// separator), compared with the program's value within the teacher's tolerance, then with the
// value the student's own earlier results give, then with the usual slips; and the number of
// digits typed against what the caption shows and what the data carry. No Qt.

#include <optional>
#include <string>
#include <vector>

// ---- Reading ----

enum class AnswerProblem {
    None,
    Blank,      // nothing typed
    NotNumber,  // not a number in either separator
    OutOfRange,  // a number no result of the lab can be (beyond 10¹⁵ or, not zero, below 10⁻¹⁵)
};

struct StudentValue {
    std::optional<double> value;  // none unless problem is None
    AnswerProblem problem = AnswerProblem::Blank;
    // The decimal place of the last digit typed: −2 for "48,99", 0 for "200", −7 for "1,5E-6".
    int lastPlace = 0;
};

// Reads a value as the student typed it: blanks around it go, the point and the comma are both
// the decimal separator, an exponent is taken as anywhere in the program ("1,5E-6").
StudentValue ReadStudentValue(const std::string &text);

// The note shown where the value was typed and with its verdict; empty for None and Blank.
std::string AnswerProblemText(AnswerProblem problem);

// The decimal place of the last digit of a number text (either separator, with an exponent or
// without); none for a text that is not one.
std::optional<int> LastPlaceOf(const std::string &text);

// The decimal place of the `precision`-th significant digit of `value` (the precision as
// RoundedNumberText takes it: below 2 is 2): 2 for 48,98979 at 5 digits → −3. 0 for zero.
int PrecisionPlace(double value, int precision);

// ---- Judging ----

enum class Slip {
    None,
    PowerOfTen,      // мкФ written as Ф, мА as А, См as мСм
    DegreesRadians,  // an angle in radians where degrees are asked
    Sign,            // the right magnitude with the wrong sign
    CosForSin,       // the sine where the cosine is asked
    SwappedReading,  // one reading taken for another (U~ for U=)
};

// A wrong value that a slip of the student's gives, and how (for a swapped reading, the formula
// with the reading put in: "U= / I~ = 60 / 0,5").
struct SlipCandidate {
    Slip slip = Slip::None;
    double value = 0;
    std::string how;
};

struct Expected {
    double right = 0;   // the program's value
    int precision = 4;  // its caption's rounding
    // Where the value is written at a fixed decimal place (an uncertainty, as RoundUncertain
    // rounds it), that place: the tolerance is never finer than one unit of it.
    std::optional<int> roundingPlace;
    // The value worked out from the student's own earlier results, where one of them went in
    // and the result differs from the program's.
    std::optional<double> own;
    // The decimal place the data carry, from the value's uncertainty (the place RoundUncertain
    // rounds it to); none without the instruments, when the caption's precision stands for it.
    std::optional<int> dataPlace;
    // The slips particular to this value (sign, power of ten and degrees are tried by kind).
    std::vector<SlipCandidate> slips;
    bool angle = false;   // degrees: try radians
    bool cosine = false;  // a power factor: try the sine
};

enum class VerdictKind { Blank, Right, RightByOwn, Slip, Wrong };
enum class DigitsNote { None, TooMany, TooFew };

struct Judgement {
    VerdictKind kind = VerdictKind::Blank;
    Slip slip = Slip::None;
    int powerOfTen = 0;      // student / right = 10^powerOfTen for a power-of-ten slip
    bool slipOfOwn = false;  // the slip is against the value of the student's own results
    std::string slipHow;     // SlipCandidate::how of the slip found
    DigitsNote digits = DigitsNote::None;
};

// Whether `student` is within the tolerance of `target`: |student − target| no more than
// tolerancePercent % of |target|, and never less than one unit of the last digit the caption
// shows at `precision`. The boundary itself is within.
// With `roundingPlace`, one unit of that place instead.
bool WithinTolerance(double student, double target, double tolerancePercent, int precision,
                     std::optional<int> roundingPlace = std::nullopt);

Judgement Judge(const StudentValue &student, const Expected &expected, double tolerancePercent);
