#include "lab/self_check/self_check.h"

#include <cmath>
#include <functional>
#include <vector>

#include "core/number_text.h"
#include "core/typed_number.h"
#include "core/uncertain_rounding.h"
#include "lab/resonance/resonance_capacitance.h"
#include "lab/protocol/protocol_formulas.h"

// Letters as everywhere in the program: the names' first letters Latin, "к" and the units
// Cyrillic, "Iс" and "Qс" with a Cyrillic "с", "Xc" and "bc" with a Latin one.
// clang-format off
const std::array<SelfCheckItem, kCoilAnswerCount> kCoilSelfCheckItems = {{
    {"Zк", "Ом"}, {"Rк", "Ом"}, {"Xк", "Ом"}, {"Yк", "См"}, {"gк", "См"}, {"bк", "См"},
    {"Lк", "Гн"}, {"cos φк", ""}, {"Cрез", "мкФ"}, {"C₀", "мкФ"},
}};
const std::array<SelfCheckItem, kRowAnswerCount> kRowSelfCheckItems = {{
    {"I", "А"}, {"Iк", "А"}, {"Iс", "А"}, {"S", "ВА"}, {"P", "Вт"}, {"Qк", "вар"},
    {"Qс", "вар"}, {"Q", "вар"}, {"Xc", "Ом"}, {"bc", "См"}, {"Z", "Ом"}, {"Y", "См"},
    {"cos φ", ""}, {"φ", "°"}, {"bк", "См"},
    {"cos φ виміряний", ""}, {"векторна сума Iк і Iс", "А"},
}};
// clang-format on

namespace {

// Two pi and degrees per radian as the program takes them (π = 3,1415926).
constexpr double kTwoPi = 6.2831852;
constexpr double kDegreesPerRadian = 57.29578049044296832;

// The numbers the formulas name: the readings, the coil's values, a row's inputs, quantities and
// measured values.
// clang-format off
enum Symbol : int {
    sUac, sIac, sFcoil, sUdc, sIdc,
    sZk, sRk, sXk, sYk, sGk, sBk, sLk, sCosk, sCres, sC0,
    sU, sC, sF,
    sI, sIk, sIc, sS, sP, sQk, sQc, sQ, sXc, sBc, sZ, sY, sCos, sPhi, sBkRow,
    sMCos, sMSum,
    sMI, sMIk, sMIc, sMP,
    kSymbols
};
// clang-format on

// What the formulas' texts call the readings (the protocol's names).
const char *const kReadingNames[] = {"Uк~", "Iк~", "f", "Uк₌", "Iк₌"};

struct Formula {
    Symbol target;
    std::vector<Symbol> inputs;
    // The right side with the numbers put in: #0, #1 … for the inputs.
    const char *substituted;
    std::function<double(const std::vector<double> &)> eval;
};

double Sq(double x)
{
    return x * x;
}

// The formulas in the order of the calculation. Their texts are the protocol's; these are the
// same relations in plain double, with the student's numbers.
const std::vector<Formula> &Formulas()
{
    using V = const std::vector<double> &;
    static const std::vector<Formula> formulas = {
        {sZk, {sUac, sIac}, "#0 / #1", [](V x) { return x[0] / x[1]; }},
        {sRk, {sUdc, sIdc}, "#0 / #1", [](V x) { return x[0] / x[1]; }},
        {sXk, {sZk, sRk}, "√(#0² − #1²)", [](V x) { return std::sqrt(Sq(x[0]) - Sq(x[1])); }},
        {sLk, {sXk, sFcoil}, "#0 / (2π·#1)", [](V x) { return x[0] / (kTwoPi * x[1]); }},
        {sCres,
         {sFcoil, sLk},
         "1 / ((2π·#0)²·#1) · 10⁶",
         [](V x) { return 1 / (Sq(kTwoPi * x[0]) * x[1]) * 1e6; }},
        {sGk, {sRk, sXk}, "#0 / (#0² + #1²)", [](V x) { return x[0] / (Sq(x[0]) + Sq(x[1])); }},
        {sBk, {sRk, sXk}, "#1 / (#0² + #1²)", [](V x) { return x[1] / (Sq(x[0]) + Sq(x[1])); }},
        {sYk, {sGk, sBk}, "√(#0² + #1²)", [](V x) { return std::sqrt(Sq(x[0]) + Sq(x[1])); }},
        {sCosk, {sGk, sYk}, "#0 / #1", [](V x) { return x[0] / x[1]; }},
        {sC0,
         {sBk, sFcoil},
         "#0 / (2π·#1) · 10⁶",
         [](V x) { return x[0] / (kTwoPi * x[1]) * 1e6; }},

        {sXc,
         {sF, sC},
         "1 / (2π·#0·#1·10⁻⁶)",
         [](V x) { return 1 / (kTwoPi * x[0] * x[1] * 1e-6); }},
        {sBc, {sXc}, "1 / #0", [](V x) { return 1 / x[0]; }},
        {sIk, {sU, sYk}, "#0·#1", [](V x) { return x[0] * x[1]; }},
        {sIc, {sU, sBc}, "#0·#1", [](V x) { return x[0] * x[1]; }},
        {sY,
         {sBk, sBc, sGk},
         "√((#0 − #1)² + #2²)",
         [](V x) { return std::sqrt(Sq(x[0] - x[1]) + Sq(x[2])); }},
        {sZ, {sY}, "1 / #0", [](V x) { return 1 / x[0]; }},
        {sI, {sU, sY}, "#0·#1", [](V x) { return x[0] * x[1]; }},
        {sS, {sU, sI}, "#0·#1", [](V x) { return x[0] * x[1]; }},
        {sP, {sU, sGk}, "#0²·#1", [](V x) { return Sq(x[0]) * x[1]; }},
        {sQk, {sU, sBk}, "#0²·#1", [](V x) { return Sq(x[0]) * x[1]; }},
        {sQc, {sU, sBc}, "#0²·#1", [](V x) { return Sq(x[0]) * x[1]; }},
        {sQ, {sQk, sQc}, "#0 − #1", [](V x) { return x[0] - x[1]; }},
        {sCos, {sP, sS}, "#0 / #1", [](V x) { return x[0] / x[1]; }},
        {sPhi,
         {sBk, sBc, sGk},
         "arctg((#0 − #1) / #2) · 180 / π",
         [](V x) { return std::atan((x[0] - x[1]) / x[2]) * kDegreesPerRadian; }},
        {sBkRow, {sRk, sXk}, "#1 / (#0² + #1²)", [](V x) { return x[1] / (Sq(x[0]) + Sq(x[1])); }},

        {sMCos, {sMP, sU, sMI}, "#0 / (#1·#2)", [](V x) { return x[0] / (x[1] * x[2]); }},
        {sMSum, {sMIk, sCosk, sMIc}, "√((#0·#1)² + (#0·√(1 − #1²) − #2)²)", nullptr},
    };
    return formulas;
}

// The vector sum of the branch currents: √((Iк·cos φк)² + (Iк·sin φк − Iс)²).
double PhasorSum(double Ik, double cosk, double Ic)
{
    const double sink = std::sqrt(1 - Sq(cosk));
    return std::sqrt(Sq(Ik * cosk) + Sq(Ik * sink - Ic));
}

const Formula &FormulaOf(Symbol target)
{
    for (const Formula &formula : Formulas())
        if (formula.target == target)
            return formula;
    static const Formula none{kSymbols, {}, "", nullptr};
    return none;
}

// The protocol's formula of a value, by its group and its name there ("Xк = √(Zк² − Rк²)").
std::string ProtocolFormula(int group, const std::string &name)
{
    // The formulas looked up here hold no decimal number, so either separator does.
    static const std::vector<FormulaGroup> groups = ProtocolFormulas(U',');
    for (const FormulaLine &line : groups[group].lines)
        if (line.name == name)
            return line.formula;
    return {};
}

std::string InSeparator(const std::string &text, char32_t separator)
{
    const std::string to = SeparatorText(separator);
    std::string out;
    for (char c : text)
        out += (c == '.' || c == ',') ? to : std::string(1, c);
    return out;
}

std::string Trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string Superscript(int n)
{
    static const char *const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string out = n < 0 ? "⁻" : "";
    const std::string plain = std::to_string(std::abs(n));
    for (char c : plain)
        out += digits[c - '0'];
    return out;
}

std::string WithUnit(const std::string &number, const std::string &unit)
{
    if (unit.empty())
        return number;
    return unit == "°" ? number + unit : number + " " + unit;
}

// One value of the graph: the program's, the student's, and the value the student's own earlier
// values give (their own where they gave it).
struct Node {
    bool known = false;  // the program has the value
    double program = 0;
    int precision = 4;
    std::string programText;  // a reading as typed, else the caption's rounding
    std::optional<double> student;
    std::string studentText;
    double own = 0;           // the student's, else worked out from the student's earlier values
    bool ownDiffers = false;  // a student's value went into own
    std::optional<double> ownComputed;  // the formula on the student's earlier values
};

class Graph {
public:
    Graph(double tolerance, char32_t separator) : tolerance_(tolerance), separator_(separator) {}

    void given(Symbol s, const std::string &typed)
    {
        Node &n = nodes_[s];
        const StudentValue read = ReadStudentValue(typed);
        if (!read.value)
            return;
        n.known = true;
        n.program = n.own = *read.value;
        n.programText = InSeparator(Trimmed(typed), separator_);
    }
    void given(Symbol s, double value, int precision)
    {
        Node &n = nodes_[s];
        if (!std::isfinite(value))
            return;
        n.known = true;
        n.program = n.own = value;
        n.precision = precision;
        n.programText = InSeparator(RoundedNumberText(value, precision), separator_);
    }
    void answered(Symbol s, const StudentValue &read, const std::string &typed)
    {
        if (!read.value)
            return;
        nodes_[s].student = read.value;
        nodes_[s].studentText = InSeparator(Trimmed(typed), separator_);
    }

    // Works out what the student's earlier values give for `s` and takes the student's own
    // value forward where there is one.
    void work(Symbol s)
    {
        Node &n = nodes_[s];
        const Formula &formula = FormulaOf(s);
        if (formula.target == s) {
            std::vector<double> x;
            bool fromStudent = false, all = true;
            for (Symbol input : formula.inputs) {
                const Node &in = nodes_[input];
                all = all && in.known;
                x.push_back(in.own);
                fromStudent = fromStudent || in.ownDiffers;
            }
            if (all && fromStudent) {
                const double value = formula.eval ? formula.eval(x) : PhasorSum(x[0], x[1], x[2]);
                if (std::isfinite(value)) {
                    n.ownComputed = value;
                    n.own = value;
                    n.ownDiffers = true;
                }
            }
        }
        if (n.student) {
            n.own = *n.student;
            n.ownDiffers = true;
        }
    }

    const Node &node(Symbol s) const { return nodes_[s]; }

    // The formula with the numbers put in: the student's where given, else what their earlier
    // values give (the program's where they gave none). "√(210² − 120²)".
    std::string substituted(Symbol s, bool own) const
    {
        const Formula &formula = FormulaOf(s);
        std::string out;
        for (const char *p = formula.substituted; *p; ++p) {
            if (*p == '#' && p[1] >= '0' && p[1] <= '9') {
                const Node &in = nodes_[formula.inputs[p[1] - '0']];
                std::string number;
                if (own && in.student)
                    number = in.studentText;
                else if (own && in.ownDiffers)
                    number = InSeparator(RoundedNumberText(in.own, in.precision), separator_);
                else
                    number = in.programText;
                if (!number.empty() && number[0] == '-')
                    number = "(" + number + ")";
                out += number;
                ++p;
            } else {
                out += *p;
            }
        }
        return out;
    }

    double tolerance() const { return tolerance_; }
    char32_t separator() const { return separator_; }

private:
    std::array<Node, kSymbols> nodes_{};
    double tolerance_;
    char32_t separator_;
};

std::string SlipWords(const Judgement &j)
{
    switch (j.slip) {
    case Slip::PowerOfTen: return "помилка в одиницях";
    case Slip::DegreesRadians: return "радіани замість градусів";
    case Slip::Sign: return "помилка в знаку";
    case Slip::CosForSin: return "синус замість косинуса";
    case Slip::SwappedReading: return "переплутано покази";
    case Slip::None: break;
    }
    return {};
}

std::string VerdictWords(const Verdict &v)
{
    switch (v.judgement.kind) {
    case VerdictKind::Right: return "правильно";
    case VerdictKind::RightByOwn: return "правильно за вашими попередніми значеннями";
    case VerdictKind::Slip: return SlipWords(v.judgement);
    case VerdictKind::Wrong: return "неправильно";
    case VerdictKind::Blank: break;
    }
    switch (v.problem) {
    case AnswerProblem::NotNumber: return "не число";
    case AnswerProblem::OutOfRange: return "поза межами";
    default: return {};
    }
}

// Why the slip is taken for one, after its words: "ваше значення в 10⁶ разів менше, ніж має
// бути (переплутано мкФ і Ф)"; empty where the words say it all.
std::string SlipSentence(const Judgement &j, const std::string &unit, bool signedQuantity)
{
    std::string out;
    switch (j.slip) {
    case Slip::PowerOfTen: {
        const int k = std::abs(j.powerOfTen);
        out = "ваше значення в 10" + Superscript(k) + " разів " +
              (j.powerOfTen > 0 ? "більше" : "менше") + ", ніж має бути";
        if (j.slipOfOwn)
            out += " за вашими попередніми значеннями";
        if (unit == "мкФ" && k == 6)
            out += " (переплутано мкФ і Ф)";
        else if (unit == "мкФ" && k == 3)
            out += " (переплутано мкФ і мФ)";
        else if (unit == "А" && k == 3)
            out += " (переплутано мА і А)";
        else if (unit == "См" && k == 3)
            out += " (переплутано мСм і См)";
        else if (unit == "См" && k == 6)
            out += " (переплутано мкСм і См)";
        else if (unit == "Гн" && k == 3)
            out += " (переплутано мГн і Гн)";
        break;
    }
    case Slip::DegreesRadians: out = "кут у градусах = кут у радіанах · 180 / π"; break;
    case Slip::Sign:
        if (signedQuantity)
            out = "поки bc < bк (C менша за C₀), коло індуктивне і φ та Q додатні, після C₀ — "
                  "ємнісне, і вони від'ємні";
        break;
    case Slip::SwappedReading: out = "узято " + j.slipHow; break;
    case Slip::CosForSin:
    case Slip::None: break;
    }
    if (j.slipOfOwn && j.slip != Slip::PowerOfTen)
        out += std::string(out.empty() ? "" : "; ") + "від ваших попередніх значень";
    return out;
}

// The parts of a verdict's text about the number of digits.
std::string DigitsSentence(const Judgement &j, const std::string &enough, bool byData)
{
    switch (j.digits) {
    case DigitsNote::TooMany: return "цифр більше, ніж дають дані: досить " + enough;
    case DigitsNote::TooFew:
        return (byData ? "цифр менше, ніж дають дані: " : "цифр менше, ніж показує програма: ") +
               enough;
    case DigitsNote::None: break;
    }
    return {};
}

struct ValueSpec {
    Symbol symbol;
    const SelfCheckItem *item;
    int formulaGroup;         // of ProtocolFormulas; -1 for a formula of the measured values
    const char *formulaName;  // the name there
    const char *formulaText;  // for the measured values
    bool angle = false, cosine = false, signedQuantity = false;
    // The data's uncertainty, where the instruments give it.
    std::optional<double> delta = std::nullopt;
};

Verdict JudgeValue(Graph &graph, const ValueSpec &asked, const std::string &typed,
                   std::vector<SlipCandidate> slips = {})
{
    Verdict v;
    const Node &n = graph.node(asked.symbol);
    const std::string unit = asked.item->unit;
    const char32_t sep = graph.separator();
    const StudentValue read = ReadStudentValue(typed);
    v.problem = read.problem;
    v.answer = read.problem == AnswerProblem::Blank ? "" : InSeparator(Trimmed(typed), sep);
    v.available = n.known;
    if (!n.known) {
        v.word = VerdictWords(v);
        v.text = AnswerProblemText(v.problem);
        return v;
    }
    v.program = WithUnit(n.programText, unit);
    v.programValue = n.program;
    v.studentValue = read.value;

    Expected expected;
    expected.right = n.program;
    expected.precision = n.precision;
    expected.angle = asked.angle;
    expected.cosine = asked.cosine;
    expected.slips = std::move(slips);
    std::string enough = v.program;
    if (asked.delta && *asked.delta > 0 && std::isfinite(*asked.delta)) {
        const RoundedUncertain rounded = RoundUncertain(n.program, *asked.delta, sep);
        expected.dataPlace = LastPlaceOf(rounded.value);
        enough = WithUnit(rounded.value, unit) + " (похибка " + WithUnit(rounded.delta, unit) + ")";
    }
    if (n.ownComputed &&
        !WithinTolerance(*n.ownComputed, n.program, graph.tolerance(), n.precision))
        expected.own = n.ownComputed;
    v.judgement = Judge(read, expected, graph.tolerance());
    v.word = VerdictWords(v);

    if (!v.judged()) {
        v.text = AnswerProblemText(v.problem);
        return v;
    }
    const std::string name = asked.item->name;
    const std::string formula = asked.formulaGroup >= 0
                                    ? ProtocolFormula(asked.formulaGroup, asked.formulaName)
                                    : std::string(asked.formulaText);
    const std::string right = name + " = " + v.program;
    // "Xк = √(Zк² − Rк²) = √(210² − 120²) = 172,3 Ом"
    auto worked = [&](bool own) {
        const double value = own && expected.own ? *expected.own : n.program;
        return formula + " = " + graph.substituted(asked.symbol, own) + " = " +
               WithUnit(InSeparator(RoundedNumberText(value, n.precision), sep), unit);
    };
    const bool hasFormula = !formula.empty() && FormulaOf(asked.symbol).target == asked.symbol;
    std::string text = v.word;
    switch (v.judgement.kind) {
    case VerdictKind::Right: {
        const std::string digits =
            DigitsSentence(v.judgement, enough, expected.dataPlace.has_value());
        if (!digits.empty())
            text += "; " + digits;
        break;
    }
    case VerdictKind::RightByOwn: {
        text += ": " + worked(true) + "; за даними програми " + right;
        break;
    }
    case VerdictKind::Slip:
    case VerdictKind::Wrong:
        if (v.judgement.kind == VerdictKind::Slip) {
            const std::string why = SlipSentence(v.judgement, unit, asked.signedQuantity);
            if (!why.empty())
                text += ": " + why;
        }
        if (hasFormula && expected.own)
            text += "; за вашими значеннями " + worked(true) + ", а за даними програми " +
                    worked(false);
        else if (hasFormula)
            text += "; " + worked(false);
        else
            text += "; правильно " + right;
        break;
    case VerdictKind::Blank: break;
    }
    v.text = text;
    return v;
}

// An uncertainty of the student's against the program's, at the decimal place RoundUncertain
// writes it to; no formula is put in (it is a sum over every reading).
Verdict JudgeDelta(const char *name, const std::string &unit, double value,
                   std::optional<double> delta, const std::string &typed, double tolerance,
                   char32_t sep)
{
    Verdict v;
    const StudentValue read = ReadStudentValue(typed);
    v.problem = read.problem;
    v.answer = read.problem == AnswerProblem::Blank ? "" : InSeparator(Trimmed(typed), sep);
    v.available = delta && *delta > 0 && std::isfinite(*delta);
    if (!v.available) {
        v.word = VerdictWords(v);
        v.text = AnswerProblemText(v.problem);
        return v;
    }
    const RoundedUncertain rounded = RoundUncertain(value, *delta, sep);
    v.program = WithUnit(rounded.delta, unit);
    v.programValue = *delta;
    v.studentValue = read.value;
    Expected expected;
    expected.right = *delta;
    expected.roundingPlace = LastPlaceOf(rounded.delta);
    expected.dataPlace = expected.roundingPlace;
    v.judgement = Judge(read, expected, tolerance);
    v.word = VerdictWords(v);
    if (!v.judged()) {
        v.text = AnswerProblemText(v.problem);
        return v;
    }
    const std::string right = std::string("Δ") + name + " = " + v.program;
    std::string text = v.word;
    if (v.judgement.kind == VerdictKind::Right) {
        const std::string digits = DigitsSentence(v.judgement, v.program, true);
        if (!digits.empty())
            text += "; " + digits;
    } else {
        if (v.judgement.kind == VerdictKind::Slip) {
            const std::string why = SlipSentence(v.judgement, unit, false);
            if (!why.empty())
                text += ": " + why;
        }
        text += "; за показами приладів " + right;
    }
    v.text = text;
    return v;
}

// The coil's side of the graph: the readings, the program's nine values and C₀, the student's.
void FillCoil(Graph &graph, const CoilTestRecord &coil, const CoilAnswers &answers)
{
    for (int i = 0; i < 5; ++i)
        graph.given(Symbol(sUac + i), coil.readings[i]);
    const CoilParameters &p = coil.parameters;
    // In the captions' order, with their roundings.
    const std::array<std::pair<double, int>, 9> values = {{{p.Zk, 5},
                                                           {p.Rk, 5},
                                                           {p.Xk, 5},
                                                           {p.Yk, 0},
                                                           {p.gk, 0},
                                                           {p.bk, 0},
                                                           {p.Lk, 4},
                                                           {p.cosPhik, 3},
                                                           {p.Cres, 4}}};
    const Symbol symbols[kCoilAnswerCount] = {sZk, sRk, sXk, sYk, sGk, sBk, sLk, sCosk, sCres, sC0};
    for (int i = 0; i < 9; ++i)
        graph.given(symbols[i], values[i].first, values[i].second);
    if (const std::optional<double> c0 = ResonanceMicrofarads(coil))
        graph.given(sC0, *c0, 4);
    for (int i = 0; i < kCoilAnswerCount; ++i)
        graph.answered(symbols[i], ReadStudentValue(answers.values[i]), answers.values[i]);
    for (Symbol s : {sZk, sRk, sXk, sLk, sCres, sGk, sBk, sYk, sCosk, sC0})
        graph.work(s);
}

// The readings swapped in Zк and Rк: the other current's voltage or current, or both.
std::vector<SlipCandidate> SwappedReadings(const Graph &graph, bool impedance, char32_t sep)
{
    const Node &Uac = graph.node(sUac), &Iac = graph.node(sIac);
    const Node &Udc = graph.node(sUdc), &Idc = graph.node(sIdc);
    std::vector<SlipCandidate> slips;
    if (!Uac.known || !Iac.known || !Udc.known || !Idc.known)
        return slips;
    auto add = [&](const Node &U, int u, const Node &I, int i) {
        if (I.program == 0)
            return;
        const std::string how = std::string(kReadingNames[u]) + " / " + kReadingNames[i] + " = " +
                                U.programText + " / " + I.programText;
        slips.push_back({Slip::SwappedReading, U.program / I.program, how});
    };
    (void)sep;
    if (impedance) {
        add(Udc, 3, Iac, 1);
        add(Uac, 0, Idc, 4);
        add(Udc, 3, Idc, 4);
    } else {
        add(Uac, 0, Idc, 4);
        add(Udc, 3, Iac, 1);
        add(Uac, 0, Iac, 1);
    }
    return slips;
}

ValueSpec CoilSpec(int i)
{
    static const Symbol symbols[kCoilAnswerCount] = {sZk, sRk, sXk,   sYk,   sGk,
                                                     sBk, sLk, sCosk, sCres, sC0};
    static const char *const names[kCoilAnswerCount] = {"Zк", "Rк", "Xк",      "Yк",   "gк",
                                                        "bк", "Lк", "cos(ф)к", "Cрез", "C₀"};
    ValueSpec asked{symbols[i], &kCoilSelfCheckItems[i], i == kCoilAnswerC0 ? 3 : 1, names[i],
                    nullptr};
    asked.cosine = symbols[i] == sCosk;
    return asked;
}

}  // namespace

CoilSelfCheck CheckCoilAnswers(const CoilTestRecord &coil, const CoilAnswers &answers,
                               const std::optional<CoilUncertainties> &uncertainties,
                               double tolerancePercent, char32_t separator)
{
    const double tolerance = TolerancePercentWithin(tolerancePercent);
    Graph graph(tolerance, separator);
    FillCoil(graph, coil, answers);
    CoilSelfCheck check;
    for (int i = 0; i < kCoilAnswerCount; ++i) {
        ValueSpec asked = CoilSpec(i);
        std::optional<double> delta;
        if (uncertainties)
            delta =
                i == kCoilAnswerC0 ? uncertainties->C0.delta : uncertainties->parameters[i].delta;
        asked.delta = delta;
        std::vector<SlipCandidate> slips;
        if (asked.symbol == sZk || asked.symbol == sRk)
            slips = SwappedReadings(graph, asked.symbol == sZk, separator);
        check.values[i] = JudgeValue(graph, asked, answers.values[i], std::move(slips));
        const Node &n = graph.node(asked.symbol);
        check.deltas[i] =
            JudgeDelta(kCoilSelfCheckItems[i].name, kCoilSelfCheckItems[i].unit, n.program,
                       n.known ? delta : std::nullopt, answers.deltas[i], tolerance, separator);
    }
    return check;
}

RowSelfCheck CheckRowAnswers(const CoilTestRecord &coil, const CoilAnswers &coilAnswers,
                             const ExperimentRecord &experiment, const RowCheck &check,
                             const RowAnswers &answers, double tolerancePercent, char32_t separator)
{
    const double tolerance = TolerancePercentWithin(tolerancePercent);
    Graph graph(tolerance, separator);
    FillCoil(graph, coil, coilAnswers);
    graph.given(sU, experiment.U);
    graph.given(sC, experiment.C);
    graph.given(sF, experiment.f.empty() ? coil.readings[2] : experiment.f);

    // The quantities' symbols in the captions' order.
    const Symbol symbols[kRowAnswerCount] = {sI,  sIk, sIc, sS,   sP,   sQk,    sQc,   sQ,   sXc,
                                             sBc, sZ,  sY,  sCos, sPhi, sBkRow, sMCos, sMSum};
    for (int i = 0; i < kExperimentQuantityCount; ++i)
        graph.given(symbols[i], experiment.values[i], experiment.precisions[i]);
    for (int i = 0; i < 3; ++i)
        if (check.currents[i].measured.value)
            graph.given(Symbol(sMI + i), *check.currents[i].measured.value, 4);
    if (check.power.value)
        graph.given(sMP, *check.power.value, 4);
    if (check.cosPhi)
        graph.given(sMCos, check.cosPhi->value, 3);
    if (check.kirchhoff)
        graph.given(sMSum, check.kirchhoff->phasorSum.value, 4);
    // The measured values are the student's readings: what they give is theirs already, the
    // program works them out from the same.
    for (int i = 0; i < kRowAnswerCount; ++i)
        graph.answered(symbols[i], ReadStudentValue(answers.values[i]), answers.values[i]);
    for (const Formula &formula : Formulas())
        if (formula.target > sF)
            graph.work(formula.target);

    RowSelfCheck result;
    for (int i = 0; i < kRowAnswerCount; ++i) {
        ValueSpec asked{symbols[i], &kRowSelfCheckItems[i], 2,
                        i < kExperimentQuantityCount ? kExperimentQuantities[i].name : "", nullptr};
        if (symbols[i] == sMCos) {
            asked.formulaGroup = -1;
            asked.formulaText = "cos φ = P / (U·I)";
            if (check.cosPhi)
                asked.delta = check.cosPhi->delta;
        } else if (symbols[i] == sMSum) {
            asked.formulaGroup = -1;
            asked.formulaText = "√((Iк·cos φк)² + (Iк·sin φк − Iс)²)";
            if (check.kirchhoff)
                asked.delta = check.kirchhoff->phasorSum.delta;
        } else if (i < 3) {
            asked.delta = check.currents[i].calculatedDelta;
        }
        asked.angle = symbols[i] == sPhi;
        asked.cosine = symbols[i] == sCos || symbols[i] == sMCos;
        asked.signedQuantity = symbols[i] == sPhi || symbols[i] == sQ;
        result.values[i] = JudgeValue(graph, asked, answers.values[i]);
    }
    return result;
}

void SelfCheckTally::add(const Verdict &verdict)
{
    if (!verdict.available || !verdict.judged())
        return;
    ++judged;
    if (verdict.judgement.kind == VerdictKind::Right)
        ++right;
    else if (verdict.judgement.kind == VerdictKind::RightByOwn)
        ++byOwn;
}

std::string TallyText(const SelfCheckTally &tally)
{
    if (tally.judged == 0)
        return {};
    std::string text =
        "правильно " + std::to_string(tally.right) + " з " + std::to_string(tally.judged);
    if (tally.byOwn > 0)
        text += ", за вашими попередніми " + std::to_string(tally.byOwn);
    return text;
}
