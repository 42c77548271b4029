// The protocol's formulas read as a teacher reads them: each formula text is evaluated as
// written, in plain double, from the readings and inputs alone, and must give what the coil test,
// the experiment and the journal's C₀ computed. A formula that says something the code does not
// do (Xк over Zк² instead of Rк² + Xк², bc as ω·C, a π other than the lab's) gives another number
// or does not read at all.
#include <QString>
#include <QtTest>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/number_text.h"
#include "core/working_values.h"
#include "lab/circuit_steps.h"
#include "lab/coil/coil_quantities.h"
#include "lab/journal/journal_recompute.h"
#include "lab/protocol/protocol_formulas.h"
#include "lab/resonance/circuit.h"
#include "lab/resonance/quantities.h"
#include "support/formula_expression.h"

namespace {

using Variables = FormulaSymbols;

std::u32string U32(const std::string &utf8)
{
    return QString::fromStdString(utf8).toStdU32String();
}

// Evaluates "symbol = expression": the symbol and its value, no value while a symbol on the
// right is not yet known. A text that is not a formula in the notation fails the test.
std::optional<std::pair<std::u32string, double>> Evaluate(const std::string &formula,
                                                          const Variables &variables)
{
    const std::u32string text = U32(formula);
    const auto equals = text.find(U" = ");
    if (equals == std::u32string::npos) {
        QTest::qFail(qPrintable("not a formula: " + QString::fromStdString(formula)), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    try {
        const std::optional<double> value =
            FormulaExpression(text.substr(equals + 3), variables).value();
        if (!value)
            return std::nullopt;
        return std::pair{text.substr(0, equals), *value};
    } catch (const std::exception &e) {
        QTest::qFail(qPrintable("\"" + QString::fromStdString(formula) + "\": " + e.what()),
                     __FILE__, __LINE__);
        return std::nullopt;
    }
}

const FormulaGroup &Group(const std::string &heading)
{
    // The evaluator reads a decimal comma.
    static const std::vector<FormulaGroup> groups = ProtocolFormulas(U',');
    for (const FormulaGroup &group : groups)
        if (group.heading == heading)
            return group;
    throw std::runtime_error("no formula group " + heading);
}

// Evaluates the lines of a group in the order written, each from the ones before it and the
// given variables, and adds their symbols. Fails at a line that uses a symbol not yet known.
std::vector<double> EvaluateInOrder(const FormulaGroup &group, Variables &variables)
{
    std::vector<double> values;
    for (const FormulaLine &line : group.lines) {
        const auto result = Evaluate(line.formula, variables);
        if (!result) {
            QTest::qFail(qPrintable("\"" + QString::fromStdString(line.formula) +
                                    "\" uses a symbol not known before it"),
                         __FILE__, __LINE__);
            return values;
        }
        variables[result->first] = result->second;
        values.push_back(result->second);
    }
    return values;
}

// Plain double against the code's extended steps stored as doubles: a few units in the last
// place at most, for the cases below, which stay clear of resonance and of Zк ≈ Rк.
bool Close(double hand, double code)
{
    return std::fabs(hand - code) <= 1e-12 * std::fabs(code);
}

struct CoilReadings {
    double Uac, Iac, f, Udc, Idc;
};

Variables Readings(const CoilReadings &r)
{
    return {{U"Uк~", r.Uac}, {U"Iк~", r.Iac}, {U"f", r.f}, {U"Uк₌", r.Udc}, {U"Iк₌", r.Idc}};
}

}  // namespace

Q_DECLARE_METATYPE(CoilReadings)

class TestProtocolFormulas : public QObject {
    Q_OBJECT

private slots:
    void coilAndC0AreTheCodes_data();
    void coilAndC0AreTheCodes();
    void circuitIsTheExperiments_data();
    void circuitIsTheExperiments();
};

void TestProtocolFormulas::coilAndC0AreTheCodes_data()
{
    QTest::addColumn<CoilReadings>("readings");
    QTest::newRow("worked coil, round numbers") << CoilReadings{100, 0.5, 50, 120, 1};
    QTest::newRow("odd readings") << CoilReadings{127, 1.7, 47, 9.3, 0.81};
}

void TestProtocolFormulas::coilAndC0AreTheCodes()
{
    QFETCH(CoilReadings, readings);
    const CoilParameters p =
        ComputeCoilParameters(readings.Uac, readings.Iac, readings.f, readings.Udc, readings.Idc);

    Variables variables = Readings(readings);
    EvaluateInOrder(Group("Кутова частота"), variables);
    const FormulaGroup &coil = Group("Параметри котушки");
    const std::vector<double> values = EvaluateInOrder(coil, variables);
    QCOMPARE(values.size(), coil.lines.size());

    // The nine parameters in the order the coil test works them out, each named as its caption
    // names it and equal to what that caption shows.
    const char *const order[] = {"Zк", "Rк", "Xк", "Lк", "Cрез", "gк", "bк", "Yк", "cos(ф)к"};
    QCOMPARE(coil.lines.size(), std::size(order));
    for (std::size_t i = 0; i < coil.lines.size(); ++i) {
        const FormulaLine &line = coil.lines[i];
        QCOMPARE(line.name, std::string(order[i]));
        const CoilQuantity *caption = nullptr;
        for (const CoilQuantity &quantity : kCoilQuantities)
            if (quantity.captionPrefix == line.name + "=" ||
                quantity.captionPrefix == line.name + ".=")
                caption = &quantity;
        QVERIFY2(caption, line.name.c_str());
        QVERIFY2(Close(values[i], p.*caption->member),
                 qPrintable(QString::fromStdString(line.formula) +
                            QStringLiteral(": %1 by hand, %2 by the coil test")
                                .arg(values[i], 0, 'g', 17)
                                .arg(p.*caption->member, 0, 'g', 17)));
    }

    const FormulaGroup &resonance = Group("Ємність резонансу струмів");
    QCOMPARE(resonance.lines.size(), std::size_t(1));
    QCOMPARE(resonance.lines[0].name, std::string("C₀"));
    const double c0 = EvaluateInOrder(resonance, variables).at(0);
    const double code = static_cast<double>(ResonanceCapacitance(readings.f, p.bk));
    QVERIFY2(Close(c0, code), qPrintable(QStringLiteral("C₀: %1 by hand, %2 by the journal")
                                             .arg(c0, 0, 'g', 17)
                                             .arg(code, 0, 'g', 17)));
}

void TestProtocolFormulas::circuitIsTheExperiments_data()
{
    QTest::addColumn<CoilReadings>("readings");
    QTest::addColumn<double>("U");
    QTest::addColumn<double>("C");  // microfarads
    QTest::newRow("worked coil, C below C₀") << CoilReadings{100, 0.5, 50, 120, 1} << 220.0 << 5.0;
    QTest::newRow("odd coil, C above C₀") << CoilReadings{127, 1.7, 47, 9.3, 0.81} << 36.5 << 61.37;
}

void TestProtocolFormulas::circuitIsTheExperiments()
{
    QFETCH(CoilReadings, readings);
    QFETCH(double, U);
    QFETCH(double, C);
    const CoilParameters p =
        ComputeCoilParameters(readings.Uac, readings.Iac, readings.f, readings.Udc, readings.Idc);
    WorkingValues working;
    const CircuitResults results =
        ComputeCircuit({FullNumberText(U), FullNumberText(C), FullNumberText(readings.f),
                        FullNumberText(p.Zk), FullNumberText(p.Rk), FullNumberText(p.Xk),
                        FullNumberText(p.Yk), FullNumberText(p.gk), FullNumberText(p.bk)},
                       working);

    // The inputs and the coil's parameters as the store hands them to the experiment.
    Variables variables = {{U"U", U},     {U"C", C},     {U"f", readings.f}, {U"Rк", p.Rk},
                           {U"Xк", p.Xk}, {U"gк", p.gk}, {U"bк", p.bk},      {U"Yк", p.Yk}};
    EvaluateInOrder(Group("Кутова частота"), variables);

    // Listed as the table lists them, so a formula may use one further down: evaluate in rounds
    // until every line has its value. A line's own symbol never replaces a given one (the
    // table's bк is the coil's).
    const FormulaGroup &circuit = Group("Величини досліду");
    QCOMPARE(circuit.lines.size(), std::size(kExperimentQuantities));
    std::vector<std::optional<double>> values(circuit.lines.size());
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < circuit.lines.size(); ++i) {
            if (values[i])
                continue;
            const auto result = Evaluate(circuit.lines[i].formula, variables);
            if (QTest::currentTestFailed())
                return;
            if (result) {
                values[i] = result->second;
                variables.emplace(result->first, result->second);
                progress = true;
            }
        }
    }

    for (std::size_t i = 0; i < circuit.lines.size(); ++i) {
        const ExperimentQuantity &quantity = kExperimentQuantities[i];
        const FormulaLine &line = circuit.lines[i];
        QCOMPARE(line.name, std::string(quantity.name));
        QCOMPARE(line.unit, std::string(quantity.unit));
        QVERIFY2(values[i], qPrintable("\"" + QString::fromStdString(line.formula) +
                                       "\" uses a symbol nothing defines"));
        const double code = results.*quantity.result;
        QVERIFY2(Close(*values[i], code),
                 qPrintable(QString::fromStdString(line.formula) +
                            QStringLiteral(": %1 by hand, %2 by the experiment")
                                .arg(*values[i], 0, 'g', 17)
                                .arg(code, 0, 'g', 17)));
    }
}

QTEST_GUILESS_MAIN(TestProtocolFormulas)
#include "tst_protocol_formulas.moc"
