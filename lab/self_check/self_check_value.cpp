#include "lab/self_check/self_check_value.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/number_text.h"
#include "core/typed_number.h"
#include "lab/self_check/self_check_answers.h"

namespace {

// Degrees per radian as the program takes them: 180 / 3,1415926.
constexpr double kDegreesPerRadian = 57.29578049044296832;

// Beyond these no result of the lab lies, in any unit a student may slip into.
constexpr double kLargestSensible = 1e15;
constexpr double kSmallestSensible = 1e-15;

std::string Trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

double Power10(int place)
{
    return std::pow(10.0, place);
}

}  // namespace

bool CoilAnswers::empty() const
{
    return std::all_of(values.begin(), values.end(), [](auto &t) { return Trimmed(t).empty(); }) &&
           std::all_of(deltas.begin(), deltas.end(), [](auto &t) { return Trimmed(t).empty(); });
}

bool RowAnswers::empty() const
{
    return std::all_of(values.begin(), values.end(), [](auto &t) { return Trimmed(t).empty(); });
}

double TolerancePercentWithin(double percent)
{
    if (!std::isfinite(percent))
        return kDefaultTolerancePercent;
    return std::clamp(percent, kLeastTolerancePercent, kMostTolerancePercent);
}

std::optional<int> LastPlaceOf(const std::string &text)
{
    const std::string t = Trimmed(text);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    int digits = 0, fraction = 0;
    bool separator = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (separator)
                ++fraction;
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E')
            return std::nullopt;
        ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            negative = t[i++] == '-';
        if (i == t.size())
            return std::nullopt;
        for (; i < t.size(); ++i) {
            if (t[i] < '0' || t[i] > '9')
                return std::nullopt;
            exponent = std::min(exponent * 10 + (t[i] - '0'), 10000);
        }
        if (negative)
            exponent = -exponent;
    }
    return exponent - fraction;
}

StudentValue ReadStudentValue(const std::string &text)
{
    StudentValue read;
    const std::string t = Trimmed(text);
    if (t.empty())
        return read;
    const std::optional<int> place = LastPlaceOf(t);
    const std::optional<double> value = ReadTypedNumber(t);
    if (!value || !place) {
        // A number in form that the program cannot hold (1E400) is out of range, not a text.
        read.problem = place ? AnswerProblem::OutOfRange : AnswerProblem::NotNumber;
        return read;
    }
    const double magnitude = std::fabs(*value);
    if (!std::isfinite(*value) || magnitude > kLargestSensible ||
        (magnitude != 0 && magnitude < kSmallestSensible)) {
        read.problem = AnswerProblem::OutOfRange;
        return read;
    }
    read.value = *value == 0 ? 0.0 : *value;  // no −0
    read.problem = AnswerProblem::None;
    read.lastPlace = *place;
    return read;
}

std::string AnswerProblemText(AnswerProblem problem)
{
    switch (problem) {
    case AnswerProblem::NotNumber:
        return "це не число (напишіть, наприклад, 48,99 або 1,5E-6), тому значення не "
               "перевіряється";
    case AnswerProblem::OutOfRange:
        return "число поза розумними межами (від 10⁻¹⁵ до 10¹⁵ за модулем), тому значення не "
               "перевіряється";
    case AnswerProblem::None:
    case AnswerProblem::Blank: break;
    }
    return {};
}

int PrecisionPlace(double value, int precision)
{
    if (value == 0 || !std::isfinite(value))
        return 0;
    const int digits = std::clamp(precision, 2, 18);
    const double magnitude = std::fabs(value);
    int exponent = int(std::floor(std::log10(magnitude)));
    // log10 may land a hair beside an exact power of ten.
    if (Power10(exponent) > magnitude)
        --exponent;
    else if (Power10(exponent + 1) <= magnitude)
        ++exponent;
    return exponent - (digits - 1);
}

bool WithinTolerance(double student, double target, double tolerancePercent, int precision,
                     std::optional<int> roundingPlace)
{
    const int place = roundingPlace ? *roundingPlace : PrecisionPlace(target, precision);
    const double allowed = std::max(std::fabs(target) * tolerancePercent / 100, Power10(place));
    // Decimal boundaries such as 1 % of 48,99 are not exact in binary: a student exactly on the
    // boundary is within it.
    return std::fabs(student - target) <= allowed * (1 + 1e-9);
}

namespace {

bool PowerOfTenSlip(double student, double target, double tolerance, int precision,
                    std::optional<int> place, int &power)
{
    if (target == 0 || student == 0)
        return false;
    const int guess = int(std::lround(std::log10(std::fabs(student / target))));
    for (int k : {guess - 1, guess, guess + 1}) {
        if (k == 0 || std::abs(k) > 12)
            continue;
        if (WithinTolerance(student, target * Power10(k), tolerance, precision,
                            place ? std::optional<int>(*place + k) : std::nullopt)) {
            power = k;
            return true;
        }
    }
    return false;
}

// The slips tried against one target (the program's value, or the student's own result).
bool FindSlip(double student, double target, const Expected &expected, double tolerance,
              const std::vector<SlipCandidate> &particular, Judgement &judgement)
{
    const int precision = expected.precision;
    const std::optional<int> place = expected.roundingPlace;
    for (const SlipCandidate &candidate : particular) {
        if (std::isfinite(candidate.value) &&
            WithinTolerance(student, candidate.value, tolerance, precision, place)) {
            judgement.slip = candidate.slip;
            judgement.slipHow = candidate.how;
            return true;
        }
    }
    if (target != 0 && WithinTolerance(student, -target, tolerance, precision, place)) {
        judgement.slip = Slip::Sign;
        return true;
    }
    if (expected.angle && WithinTolerance(student, target / kDegreesPerRadian, tolerance, 5)) {
        judgement.slip = Slip::DegreesRadians;
        return true;
    }
    if (expected.cosine && std::fabs(target) <= 1) {
        const double sine = std::sqrt(1 - target * target);
        if (!WithinTolerance(sine, target, tolerance, precision) &&
            WithinTolerance(student, sine, tolerance, precision)) {
            judgement.slip = Slip::CosForSin;
            return true;
        }
    }
    if (PowerOfTenSlip(student, target, tolerance, precision, place, judgement.powerOfTen)) {
        judgement.slip = Slip::PowerOfTen;
        return true;
    }
    return false;
}

}  // namespace

Judgement Judge(const StudentValue &student, const Expected &expected, double tolerancePercent)
{
    Judgement judgement;
    if (!student.value)
        return judgement;
    const double value = *student.value;
    const double tolerance = TolerancePercentWithin(tolerancePercent);

    auto noteDigits = [&](double target) {
        // Fewer digits than the caption shows (or than the uncertainty leaves, with the
        // instruments); more than the data carry.
        const int shown =
            expected.roundingPlace
                ? *expected.roundingPlace
                : LastPlaceOf(RoundedNumberText(target, expected.precision)).value_or(0);
        const int carried = expected.dataPlace.value_or(PrecisionPlace(target, expected.precision));
        const int least = expected.dataPlace.value_or(shown);
        if (student.lastPlace < carried)
            judgement.digits = DigitsNote::TooMany;
        else if (student.lastPlace > least && target != 0)
            judgement.digits = DigitsNote::TooFew;
    };

    if (WithinTolerance(value, expected.right, tolerance, expected.precision,
                        expected.roundingPlace)) {
        judgement.kind = VerdictKind::Right;
        noteDigits(expected.right);
        return judgement;
    }
    if (expected.own && std::isfinite(*expected.own) &&
        WithinTolerance(value, *expected.own, tolerance, expected.precision,
                        expected.roundingPlace)) {
        judgement.kind = VerdictKind::RightByOwn;
        noteDigits(*expected.own);
        return judgement;
    }
    if (FindSlip(value, expected.right, expected, tolerance, expected.slips, judgement)) {
        judgement.kind = VerdictKind::Slip;
        return judgement;
    }
    if (expected.own && std::isfinite(*expected.own) &&
        FindSlip(value, *expected.own, expected, tolerance, {}, judgement)) {
        judgement.kind = VerdictKind::Slip;
        judgement.slipOfOwn = true;
        return judgement;
    }
    judgement.kind = VerdictKind::Wrong;
    return judgement;
}
