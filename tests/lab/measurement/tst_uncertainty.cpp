// The instruments' uncertainties: the worked example of the coil test, every partial derivative
// against central finite differences, the rounding of a value and its uncertainty, the reading
// of measured values, a row's checks, and the protocol's formulas evaluated as written.
#include <QString>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "core/number_text.h"
#include "lab/journal/journal_recompute.h"
#include "lab/measurement/measurement_texts.h"
#include "lab/measurement/uncertainty.h"
#include "lab/measurement/uncertainty_texts.h"
#include "lab/protocol/uncertainty_formulas.h"
#include "lab/resonance/quantities.h"
#include "support/formula_expression.h"
#include "support/separator_guard.h"

namespace {

QString Q(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// The instruments of the worked example: the coil test's meters, and for the experiment a voltmeter
// 1,0 on 150 В, ammeters 1,0 on 1 А (I) and 2,5 А (Iк, Iс), a wattmeter 0,5 on 150 Вт, the
// capacitors within 5 %.
Instruments WorkedInstruments()
{
    Instruments instruments;
    instruments.meter(MeterRole::CoilAcVoltage) = {1.5, 150};
    instruments.meter(MeterRole::CoilAcCurrent) = {1.0, 2.5};
    instruments.meter(MeterRole::CoilDcVoltage) = {1.0, 15};
    instruments.meter(MeterRole::CoilDcCurrent) = {1.0, 1.5};
    instruments.meter(MeterRole::Voltage) = {1.0, 150};
    instruments.meter(MeterRole::Current) = {1.0, 1};
    instruments.meter(MeterRole::CoilCurrent) = {1.0, 2.5};
    instruments.meter(MeterRole::CapacitorCurrent) = {1.0, 2.5};
    instruments.meter(MeterRole::Power) = {0.5, 150};
    instruments.capacitorTolerance = 5;
    return instruments;
}

CoilTestRecord WorkedCoil()
{
    return RecomputeCoilTest({"100", "2", "50", "10", "1"});
}

// Three significant digits, as the worked example gives them.
QString Sig3(double value)
{
    SeparatorGuard point(U'.');
    return Q(RoundedNumberText(value, 3));
}

// Evaluates the lines of a group in order, each adding its symbol; returns them by name.
std::map<std::string, double> Evaluate(const FormulaGroup &group,
                                       std::map<std::u32string, double> &symbols)
{
    std::map<std::string, double> values;
    for (const FormulaLine &line : group.lines) {
        const std::u32string text = Q(line.formula).toStdU32String();
        const auto equals = text.find(U" = ");
        if (equals == std::u32string::npos)
            throw std::runtime_error("not a formula: " + line.formula);
        try {
            const std::optional<double> read =
                FormulaExpression(text.substr(equals + 3), symbols).value();
            if (!read)
                throw std::runtime_error("a symbol not known before it");
            const double value = *read;
            symbols[text.substr(0, equals)] = value;
            values[line.name] = value;
        } catch (const std::runtime_error &e) {
            throw std::runtime_error(line.formula + ": " + e.what());
        }
    }
    return values;
}

const FormulaGroup &Group(const std::vector<FormulaGroup> &groups, const std::string &heading)
{
    for (const FormulaGroup &group : groups)
        if (group.heading == heading)
            return group;
    throw std::runtime_error("no group " + heading);
}

}  // namespace

Q_DECLARE_METATYPE(InputValues)
Q_DECLARE_METATYPE(MeasuredQuantity)
Q_DECLARE_METATYPE(MeasuredProblem)

class TestUncertainty : public QObject {
    Q_OBJECT

private slots:
    void workedExample();
    void missingRangesLeaveTheirValuesWithout();
    void derivativesAreTheFiniteDifferences_data();
    void derivativesAreTheFiniteDifferences();
    void roundingRule_data();
    void roundingRule();
    void readingMeasuredValues_data();
    void readingMeasuredValues();
    void rowChecks_data();
    void rowChecks();
    void comparisonCellsAndPhiAtOne();
    void cellNoteWithoutRanges();
    void formulasAreTheCodes();
};

// The issue's worked example, limiting sum, Δf = 0; and its Zк under both separators.
void TestUncertainty::workedExample()
{
    const auto coil = CoilTestUncertainties(WorkedCoil(), WorkedInstruments());
    QVERIFY(coil);
    QVERIFY(coil->missing.empty());
    const auto delta = [&](int parameter) { return Sig3(*coil->parameters[parameter].delta); };
    QCOMPARE(delta(0), "1.75");     // Zк
    QCOMPARE(delta(1), "0.3");      // Rк
    QCOMPARE(delta(2), "1.85");     // Xк (1,847)
    QCOMPARE(delta(3), "0.0007");   // Yк
    QCOMPARE(delta(4), "0.0004");   // gк
    QCOMPARE(delta(6), "0.00588");  // Lк
    QCOMPARE(delta(7), "0.013");    // cos φк
    QCOMPARE(coil->parameters[0].value, 50.0);

    // The texts with the comma and with the point.
    const struct {
        char32_t separator;
        const char *Zk, *C0, *cosPhik;
    } texts[] = {
        {U',', "Zк = (50,0 ± 1,8) Ом, δ = 3,5 %", "C₀ = (62,4 ± 2,2) мкФ, δ = 3,5 %",
         "cos φк = 0,200 ± 0,013, δ = 6,5 %"},
        {U'.', "Zк = (50.0 ± 1.8) Ом, δ = 3.5 %", "C₀ = (62.4 ± 2.2) мкФ, δ = 3.5 %",
         "cos φк = 0.200 ± 0.013, δ = 6.5 %"},
    };
    for (const auto &text : texts) {
        SeparatorGuard guard(text.separator);
        QCOMPARE(Q(UncertainText("Zк", coil->parameters[0], "Ом", {}, text.separator)), text.Zk);
        QCOMPARE(Q(UncertainText("C₀", coil->C0, "мкФ", {}, text.separator)), text.C0);
        QCOMPARE(Q(UncertainText("cos φк", coil->parameters[7], "", {}, text.separator)),
                 text.cosPhik);
    }
    // No "δ = 125 %" beside "(0,8 ± 1,0)": an uncertainty as large as its value in words, and
    // wherever it is written so; below it δ as before.
    SeparatorGuard comma(U',');
    QCOMPARE(Q(UncertainText("R", {0.8, 1.0, {}, 4}, "Ом", {}, U',')),
             "R = (0,8 ± 1,0) Ом — похибка не менша за саме значення");
    QCOMPARE(Q(UncertainText("R", {0.8, 0.8, {}, 4}, "Ом", {}, U',')),
             "R = (0,8 ± 0,8) Ом — похибка не менша за саме значення");
    QCOMPARE(Q(UncertainText("R", {0.8, 0.79, {}, 4}, "Ом", {}, U',')),
             "R = (0,8 ± 0,8) Ом — похибка не менша за саме значення");
    QCOMPARE(Q(UncertainText("R", {0.8, 0.7, {}, 4}, "Ом", {}, U',')),
             "R = (0,8 ± 0,7) Ом, δ = 88 %");

    // The root of the sum of squares: ΔZк = √((ΔU~ / I~)² + (U~·ΔI~ / I~²)²).
    Instruments rss = WorkedInstruments();
    rss.sum = UncertaintySum::RootSumSquare;
    const auto root = CoilTestUncertainties(WorkedCoil(), rss);
    QVERIFY(root);
    QCOMPARE(Sig3(*root->parameters[0].delta), Sig3(std::hypot(2.25 / 2, 100 * 0.025 / 4)));
}

// A missing range takes the uncertainty only from the values that depend on its meter, and the
// text says which ranges are missing where the uncertainty would stand.
void TestUncertainty::missingRangesLeaveTheirValuesWithout()
{
    Instruments instruments = WorkedInstruments();
    instruments.meter(MeterRole::CoilDcVoltage).range.reset();
    instruments.meter(MeterRole::CoilDcCurrent).range.reset();
    const auto coil = CoilTestUncertainties(WorkedCoil(), instruments);
    QVERIFY(coil);
    QVERIFY(coil->parameters[0].delta);   // Zк: U~ and I~ only
    QVERIFY(coil->parameters[3].delta);   // Yк = 1 / Zк
    QVERIFY(!coil->parameters[1].delta);  // Rк
    QVERIFY(!coil->C0.delta);
    const std::vector<MeterRole> dc = {MeterRole::CoilDcVoltage, MeterRole::CoilDcCurrent};
    QCOMPARE(coil->missing, dc);
    QCOMPARE(coil->parameters[1].missing, dc);
    SeparatorGuard guard(U',');
    QCOMPARE(Q(UncertainText("Rк", coil->parameters[1], "Ом", coil->parameters[1].missing, U',')),
             "Rк = 10 Ом (похибку не визначено: не задано межі вимірювання приладів «Вольтметр "
             "постійного струму (котушка)», «Амперметр постійного струму (котушка)»)");
    QCOMPARE(Q(UncertainText("Lк", coil->parameters[6], "Гн", {MeterRole::CoilDcCurrent}, U'.')),
             "Lк = 0.1559 Гн (похибку не визначено: не задано межу вимірювання приладу "
             "«Амперметр постійного струму (котушка)»)");

    // Without the ammeter I's range the Kirchhoff check is not decided, and says why.
    Instruments noI = WorkedInstruments();
    noI.meter(MeterRole::Current).range.reset();
    const CoilTestRecord worked = WorkedCoil();
    const RowCheck row = CheckRow(worked, RecomputeExperiment(worked, "100", "40", "50"),
                                  {"0,81", "2", "1,26", ""}, noI);
    QVERIFY(row.kirchhoff && !row.kirchhoff->decided && !row.kirchhoff->holds);
    QVERIFY(!row.currents[0].calculatedDelta || row.currents[0].measured.delta == std::nullopt);
    QCOMPARE(row.currents[0].beyond, false);
    QVERIFY(
        Q(KirchhoffText(*row.kirchhoff, U','))
            .contains(
                "— чи виконується він у межах похибки, не визначити: не задано межу вимірювання "
                "приладу «Амперметр I»."));
}

// Every analytic partial of every derived value against the central difference of its own
// formula, over coils and rows around resonance, at Zк near Rк and at a high frequency. A
// partial that must be zero (Zк by U=) is checked as well: its difference is zero.
void TestUncertainty::derivativesAreTheFiniteDifferences_data()
{
    QTest::addColumn<InputValues>("x");
    // U~, I~, f, U=, I=, U, C, f, and the measured I, Iк, Iс, P.
    QTest::newRow("worked coil, C below C₀")
        << InputValues{100, 2, 50, 10, 1, 100, 40, 50, 0.8, 2.05, 1.52, 41};
    QTest::newRow("worked coil, C above C₀")
        << InputValues{100, 2, 50, 10, 1, 100, 90, 50, 1.1, 2, 2.8, 40};
    QTest::newRow("worked coil, near resonance")
        << InputValues{100, 2, 50, 10, 1, 100, 62.5, 50, 0.41, 2, 1.96, 40};
    QTest::newRow("Zк near Rк") << InputValues{100, 2, 50, 48, 1, 220, 20, 50, 3, 4.4, 1.4, 500};
    QTest::newRow("odd coil, 400 Гц, other f in the row")
        << InputValues{127, 1.7, 400, 9.3, 0.81, 36.5, 6.1, 380, 0.3, 0.49, 0.53, 1.9};
}

void TestUncertainty::derivativesAreTheFiniteDifferences()
{
    QFETCH(InputValues, x);
    const char *const names[kDerivedCount] = {"Zк", "Rк", "Xк",     "Yк",    "gк",
                                              "bк", "Lк", "cos φк", "Cрез",  "C₀",
                                              "I",  "Iк", "Iс",     "cos φ", "Iвект"};
    for (int q = 0; q < kDerivedCount; ++q) {
        const DerivedQuantity quantity = static_cast<DerivedQuantity>(q);
        const Sensitivity s = Differentiate(quantity, x);
        for (int i = 0; i < kInputCount; ++i) {
            const double h = x[i] * 1e-5;
            InputValues up = x, down = x;
            up[i] += h;
            down[i] -= h;
            const double difference =
                (Differentiate(quantity, up).value - Differentiate(quantity, down).value) / (2 * h);
            // The difference's error is of order (h / x)² = 10⁻¹⁰ of the partial's natural
            // scale, value / x, and a few units of 10⁻¹⁶·value / h from the rounding.
            const double scale = std::fabs(s.value) / x[i] + std::fabs(s.partials[i]);
            QVERIFY2(std::fabs(difference - s.partials[i]) <= 1e-6 * scale,
                     qPrintable(QString("%1 by input %2: %3 analytic, %4 by difference")
                                    .arg(names[q])
                                    .arg(i)
                                    .arg(s.partials[i], 0, 'g', 12)
                                    .arg(difference, 0, 'g', 12)));
        }
    }
}

void TestUncertainty::roundingRule_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("delta");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<QString>("deltaText");
    QTest::newRow("first digit 1: two digits") << 50.0 << 1.75 << "50.0"
                                               << "1.8";
    QTest::newRow("first digit 2: two digits") << 62.3838 << 2.170 << "62.4"
                                               << "2.2";
    QTest::newRow("first digit 3: one digit") << 10.0 << 0.3 << "10.0"
                                              << "0.3";
    QTest::newRow("0,349: one digit, no double rounding") << 5.55 << 0.349 << "5.6"
                                                          << "0.3";
    QTest::newRow("0,0996 rounds up to two digits") << 1.23456 << 0.0996 << "1.23"
                                                    << "0.10";
    QTest::newRow("0,96 rounds up to 1,0") << 12.34 << 0.96 << "12.3"
                                           << "1.0";
    QTest::newRow("2,675 held as 2,67499…: rounds up as by hand") << 2.675 << 0.15 << "2.68"
                                                                  << "0.15";
    QTest::newRow("uncertainty in the tens") << 1234.0 << 35.0 << "1230"
                                             << "40";
    QTest::newRow("small numbers in fixed notation") << 0.0000123 << 0.0000021 << "0.0000123"
                                                     << "0.0000021";
    QTest::newRow("a negative value rounding to zero has no minus") << -0.04 << 0.3 << "0.0"
                                                                    << "0.3";
    QTest::newRow("a negative value") << -36.87 << 1.2 << "-36.9"
                                      << "1.2";
    QTest::newRow("no uncertainty: the value whole") << 50.0 << 0.0 << "50"
                                                     << "";
}

void TestUncertainty::roundingRule()
{
    QFETCH(double, value);
    QFETCH(double, delta);
    QFETCH(QString, valueText);
    QFETCH(QString, deltaText);
    SeparatorGuard guard(U'.');
    const RoundedUncertain rounded = RoundUncertain(value, delta, U'.');
    QCOMPARE(Q(rounded.value), valueText);
    QCOMPARE(Q(rounded.delta), deltaText);
    const RoundedUncertain comma = RoundUncertain(value, delta, U',');
    QCOMPARE(Q(comma.value), QString(valueText).replace('.', ','));
    QCOMPARE(Q(comma.delta), QString(deltaText).replace('.', ','));
}

void TestUncertainty::readingMeasuredValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MeasuredQuantity>("quantity");
    QTest::addColumn<MeasuredProblem>("problem");
    QTest::addColumn<double>("value");  // of a reading without a problem
    QTest::addColumn<QString>("tooltip");
    const auto I = MeasuredQuantity::I, Ik = MeasuredQuantity::Ik, P = MeasuredQuantity::P;
    QTest::newRow("empty") << "" << I << MeasuredProblem::NotMeasured << 0.0 << "";
    QTest::newRow("blanks") << "  " << I << MeasuredProblem::NotMeasured << 0.0 << "";
    QTest::newRow("comma") << "0,81" << I << MeasuredProblem::None << 0.81 << "";
    QTest::newRow("point") << "0.81" << I << MeasuredProblem::None << 0.81 << "";
    QTest::newRow("at the range") << "2,5" << Ik << MeasuredProblem::None << 2.5 << "";
    const QString taken = "; десятковий роздільник — кома або крапка, наприклад 0,81";
    QTest::newRow("letters") << "1,2 А" << I << MeasuredProblem::NotNumber << 0.0
                             << "не число: «А» — не цифра" + taken;
    QTest::newRow("the comma typed in the Ukrainian layout")
        << " 0б81 " << I << MeasuredProblem::NotNumber << 0.0
        << "не число: «б» — не цифра (у цій розкладці на клавіші «б» англійська розкладка має "
           "кому)" +
               taken;
    QTest::newRow("the point typed in the Ukrainian layout")
        << "0Ю81" << I << MeasuredProblem::NotNumber << 0.0
        << "не число: «Ю» — не цифра (у цій розкладці на клавіші «ю» англійська розкладка має "
           "крапку)" +
               taken;
    QTest::newRow("two separators") << "1,2.3" << I << MeasuredProblem::NotNumber << 0.0
                                    << "не число: у ньому два роздільники" + taken;
    QTest::newRow("a space inside")
        << "0 81" << I << MeasuredProblem::NotNumber << 0.0 << "не число: у ньому пропуск" + taken;
    QTest::newRow("no digits") << "E" << I << MeasuredProblem::NotNumber << 0.0
                               << "не число" + taken;
    QTest::newRow("negative") << "-0,5" << Ik << MeasuredProblem::Negative << 0.0
                              << "від’ємне значення: прилад показує величину без знака";
    QTest::newRow("zero I divides") << "0" << I << MeasuredProblem::Zero << 0.0
                                    << "нуль: на струм I ділиться cos φ = P / (U·I)";
    QTest::newRow("zero P") << "0,0" << P << MeasuredProblem::Zero << 0.0
                            << "нуль: за нульовою потужністю cos φ не визначити";
    QTest::newRow("zero Iк is a reading") << "0" << Ik << MeasuredProblem::None << 0.0 << "";
    QTest::newRow("above the range")
        << "2.6" << Ik << MeasuredProblem::AboveRange << 0.0 << "понад межу приладу (2,5 А)";
    QTest::newRow("above the wattmeter's range")
        << "151" << P << MeasuredProblem::AboveRange << 0.0 << "понад межу приладу (150 Вт)";
}

void TestUncertainty::readingMeasuredValues()
{
    QFETCH(QString, text);
    QFETCH(MeasuredQuantity, quantity);
    QFETCH(MeasuredProblem, problem);
    QFETCH(double, value);
    QFETCH(QString, tooltip);
    SeparatorGuard guard(U',');
    const Instruments instruments = WorkedInstruments();
    const MeasuredReading reading = ReadMeasured(text.toStdString(), quantity, instruments);
    QCOMPARE(reading.problem, problem);
    QCOMPARE(Q(reading.problemText), tooltip);
    QCOMPARE(bool(reading.value), problem == MeasuredProblem::None);
    if (reading.value) {
        QCOMPARE(*reading.value, value);
        QCOMPARE(reading.delta, MeterDelta(instruments.meter(MeterOf(quantity))));
    }

    // Without a range: no limit to be above, and no uncertainty.
    Instruments noRanges;
    const MeasuredReading free = ReadMeasured(text.toStdString(), quantity, noRanges);
    if (problem == MeasuredProblem::AboveRange) {
        QCOMPARE(free.problem, MeasuredProblem::None);
        QVERIFY(!free.delta);
    }
}

// The worked coil at U = 100 В, C = 40 мкФ (below C₀ = 62,4 мкФ), f = 50 Гц: calculated
// I = 0,8088 А, Iк = 2 А, Iс = 1,2566 А, with ΔIк = 0,10 А, ΔIс = 0,082 А.
void TestUncertainty::rowChecks_data()
{
    QTest::addColumn<QString>("I");
    QTest::addColumn<QString>("Ik");
    QTest::addColumn<QString>("Ic");
    QTest::addColumn<QString>("beyond");     // per current, I Iк Iс
    QTest::addColumn<QString>("kirchhoff");  // "holds", "fails", "none"
    QTest::addColumn<double>("phiSign");     // 0: no φ
    QTest::newRow("all within their uncertainties") << "0,81"
                                                    << "2"
                                                    << "1,26"
                                                    << "---"
                                                    << "holds" << 1.0;
    QTest::newRow("Iс misread") << "0,80"
                                << "2,05"
                                << "1,52"
                                << "--x"
                                << "fails" << 1.0;
    QTest::newRow("I misread") << "0,99"
                               << "2"
                               << "1,26"
                               << "x--"
                               << "fails" << 1.0;
    // A misread below the calculation is as far off as one above it.
    QTest::newRow("Iс misread too low") << "0,81"
                                        << "2"
                                        << "1,00"
                                        << "--x"
                                        << "fails" << 1.0;
    QTest::newRow("Iк misread too low") << "0,81"
                                        << "1,80"
                                        << "1,26"
                                        << "-x-"
                                        << "fails" << 1.0;
    QTest::newRow("capacitive on the measured currents") << "0,81"
                                                         << "2"
                                                         << "2,1"
                                                         << "--x"
                                                         << "fails" << -1.0;
    QTest::newRow("Iс not measured: φ's sign from the calculation") << "0,81"
                                                                    << "2"
                                                                    << ""
                                                                    << "---"
                                                                    << "none" << 1.0;
    QTest::newRow("I refused, the rest checked") << "0"
                                                 << "2"
                                                 << "1,26"
                                                 << "---"
                                                 << "none" << 0.0;
}

void TestUncertainty::rowChecks()
{
    QFETCH(QString, I);
    QFETCH(QString, Ik);
    QFETCH(QString, Ic);
    QFETCH(QString, beyond);
    QFETCH(QString, kirchhoff);
    QFETCH(double, phiSign);
    SeparatorGuard guard(U',');
    const Instruments instruments = WorkedInstruments();
    const CoilTestRecord coil = WorkedCoil();
    const ExperimentRecord experiment = RecomputeExperiment(coil, "100", "40", "50");
    const MeasuredValues measured{I.toStdString(), Ik.toStdString(), Ic.toStdString(), "41"};
    const RowCheck row = CheckRow(coil, experiment, measured, instruments);

    QCOMPARE(row.currents[1].calculated, 2.0);
    QCOMPARE(Sig3(*row.currents[1].calculatedDelta), "0.1");  // 2·(1,5 / 100 + 1,75 / 50)
    QCOMPARE(Sig3(*row.currents[2].calculatedDelta), Sig3(experiment.values[qIc] * 0.065));
    for (int i = 0; i < 3; ++i)
        QVERIFY2(row.currents[i].beyond == (beyond[i] == QLatin1Char('x')),
                 qPrintable(QString::number(i)));
    QCOMPARE(row.anyBeyond, beyond.contains(QLatin1Char('x')));
    QCOMPARE(row.anyProblem, I == "0");
    if (row.currents[2].measured.value)
        QCOMPARE(Sig3(*row.currents[2].deviationPercent),
                 Sig3((*row.currents[2].measured.value - experiment.values[qIc]) /
                      experiment.values[qIc] * 100));

    QCOMPARE(bool(row.kirchhoff), kirchhoff != "none");
    if (row.kirchhoff) {
        QVERIFY(row.kirchhoff->decided);
        QCOMPARE(row.kirchhoff->holds, kirchhoff == "holds");
        const QString text = Q(KirchhoffText(*row.kirchhoff, U','));
        QVERIFY2(text.contains(kirchhoff == "holds" ? "— виконується в межах похибки"
                                                    : "— не виконується в межах похибки"),
                 qPrintable(text));
        QVERIFY2(text.contains("Арифметична сума Iк + Iс = " +
                               Q(RoundedNumberText(row.kirchhoff->arithmeticSum, 4)) + " А"),
                 qPrintable(text));
    }

    QCOMPARE(bool(row.phiDegrees), phiSign != 0);
    if (row.phiDegrees) {
        // cos φ = 41 / (100·I), Δcos φ = cos φ·(0,75 / 41 + 1,5 / 100 + 0,01 / I).
        const double i = *row.currents[0].measured.value, cosPhi = 41 / (100 * i);
        QCOMPARE(Sig3(row.cosPhi->value), Sig3(cosPhi));
        QCOMPARE(Sig3(*row.cosPhi->delta), Sig3(cosPhi * (0.75 / 41 + 0.015 + 0.01 / i)));
        QCOMPARE(Sig3(*row.phiDegrees), Sig3(phiSign * std::acos(cosPhi) * 180 / M_PI));
        // Far from cos φ = 1 the limiting interval is nearly Δcos φ / sin φ.
        const double linear = *row.cosPhi->delta / std::sqrt(1 - cosPhi * cosPhi) * 180 / M_PI;
        QVERIFY(std::fabs(*row.phiDelta - linear) < 0.02 * linear);
    }
    QCOMPARE(row.capacitanceDelta, 2.0);  // 5 % of 40 мкФ
}

// The table of measured against calculated currents, with a misread Iс and a refused I; and φ
// where the measured cos φ comes out at 1 or above: 0 with the uncertainty of cos φ − Δcos φ.
void TestUncertainty::comparisonCellsAndPhiAtOne()
{
    SeparatorGuard guard(U',');
    const CoilTestRecord coil = WorkedCoil();
    const ExperimentRecord experiment = RecomputeExperiment(coil, "100", "40", "50");
    const MeasuredValues typed{"0", "2.05", "1,52", "81"};
    const RowCheck row = CheckRow(coil, experiment, typed, WorkedInstruments());
    const auto cells = [&](int current) {
        QStringList out;
        for (const std::string &cell : ComparisonCells(row, current, typed, U','))
            out << Q(cell);
        return out.join(" | ");
    };
    QCOMPARE(ComparisonHeadings().size(), std::size_t(5));
    // I = 0,8088 ± 0,142 (δI = 1,5 % + 8,8 % + 0,5 % + 6,8 %).
    QCOMPARE(cells(0), "I, А | 0 | 0,81 ± 0,14 |  | нуль: на струм I ділиться cos φ = P / (U·I)");
    QCOMPARE(cells(1), "Iк, А | 2,050 ± 0,025 | 2,00 ± 0,10 | 2,5 | ");
    QCOMPARE(cells(2), "Iс, А | 1,520 ± 0,025 | 1,26 ± 0,08 | 21 | розбіжність більша за похибку");
    QCOMPARE(Q(DeviationText(-20.96, U',')), "-21");
    QCOMPARE(Q(DeviationText(-0.0001, U',')), "-0,00010");

    // cos φ = 81 / (100·0,80) = 1,0125 ± 0,0463.
    const RowCheck high =
        CheckRow(coil, experiment, {"0,80", "2", "1,26", "81"}, WorkedInstruments());
    QVERIFY(high.cosPhi && high.phiDegrees && high.phiDelta);
    QCOMPARE(*high.phiDegrees, 0.0);
    const double deltaCos = 1.0125 * (0.75 / 81 + 0.015 + 0.01 / 0.80);
    QCOMPARE(Sig3(*high.cosPhi->delta), Sig3(deltaCos));
    QCOMPARE(Sig3(*high.phiDelta), Sig3(std::acos(1.0125 - deltaCos) * 180 / M_PI));
    QVERIFY(!high.cosPhiBeyondOne);

    // cos φ = 100 / (100·0,80) = 1,25 ± 0,044: beyond 1 by more than its uncertainty, the
    // readings contradict each other and φ is not given (it was 0 ± 0).
    const MeasuredValues contradicting{"0,80", "2", "1,26", "100"};
    const RowCheck beyond = CheckRow(coil, experiment, contradicting, WorkedInstruments());
    QVERIFY(beyond.cosPhi && beyond.cosPhiBeyondOne);
    QVERIFY(!beyond.phiDegrees && !beyond.phiDelta);
    const std::vector<std::string> lines = RowComparisonLines(beyond, contradicting, U',');
    QVERIFY(std::find(lines.begin(), lines.end(),
                      std::string("Виміряного φ ") + PhiBeyondOneText() +
                          " — покази P, U та I суперечать один одному, перевірте їх") !=
            lines.end());
}

// A cell's note says the measured value also where no meter's range is set (there is no
// uncertainty to round it with): as typed, with the journal's separator.
void TestUncertainty::cellNoteWithoutRanges()
{
    SeparatorGuard guard(U',');
    const CoilTestRecord coil = WorkedCoil();
    const ExperimentRecord experiment = RecomputeExperiment(coil, "100", "40", "50");
    const MeasuredValues typed{"", "2.05", "", ""};
    const RowCheck row = CheckRow(coil, experiment, typed, Instruments{});
    const QString note = Q(MeasuredCellNote(row, MeasuredQuantity::Ik, typed, U','));
    QVERIFY2(note.startsWith("Виміряно 2,05 А, розраховано "), qPrintable(note));
    QVERIFY2(note.contains("похибку не визначено"), qPrintable(note));
    QVERIFY(MeasuredCellNote(row, MeasuredQuantity::I, typed, U',').empty());
}

// The protocol's formulas, evaluated as written from the readings, give what the code gives
// under the limiting sum: the coil's relative uncertainties, the calculated currents', the
// deviation, the measured cos φ and φ, the Kirchhoff check.
void TestUncertainty::formulasAreTheCodes()
{
    SeparatorGuard guard(U',');
    // The wattmeter and the ammeter I on ranges that suit this row, so that cos φ ± Δcos φ stays
    // within 1 and no clamp applies.
    Instruments instruments = WorkedInstruments();
    instruments.meter(MeterRole::Power) = {0.5, 5};
    instruments.meter(MeterRole::Current) = {1.0, 0.1};
    // Another coil than the worked one, with Δf, so that no term is zero.
    const CoilTestRecord coil = RecomputeCoilTest({"127", "1,7", "47", "9,3", "0,81"});
    Instruments withDf = instruments;
    withDf.frequencyDelta = 0.5;
    const auto u = CoilTestUncertainties(coil, withDf);
    QVERIFY(u);
    const ExperimentRecord experiment = RecomputeExperiment(coil, "36,5", "40", "47");
    const MeasuredValues measured{"0,092", "0,49", "0,43", "2,8"};
    const RowCheck row = CheckRow(coil, experiment, measured, withDf);
    QVERIFY(row.kirchhoff && row.cosPhi && row.phiDegrees);

    const CoilParameters &p = coil.parameters;
    const auto delta = [&](MeterRole role) { return *MeterDelta(instruments.meter(role)); };
    std::map<std::u32string, double> symbols = {
        {U"K", 1.5},
        {U"Xном", 150},
        {U"C", 40},
        {U"δC", 5},
        {U"Uк~", 127},
        {U"Iк~", 1.7},
        {U"Uк₌", 9.3},
        {U"Iк₌", 0.81},
        {U"f", 47},
        {U"ΔUк~", delta(MeterRole::CoilAcVoltage)},
        {U"ΔIк~", delta(MeterRole::CoilAcCurrent)},
        {U"ΔUк₌", delta(MeterRole::CoilDcVoltage)},
        {U"ΔIк₌", delta(MeterRole::CoilDcCurrent)},
        {U"Δf", 0.5},
        {U"Zк", p.Zk},
        {U"Rк", p.Rk},
        {U"Xк", p.Xk},
        {U"gк", p.gk},
        {U"bк", p.bk},
        {U"cos φк", p.cosPhik},
        {U"sin φк", p.bk / p.Yk},
        {U"U", 36.5},
        {U"ΔU", delta(MeterRole::Voltage)},
        {U"ΔC", 2},
        {U"bc", experiment.values[qBc]},
        {U"Y", experiment.values[qY]},
        {U"Iвим", 0.092},
        {U"Iрозр", experiment.values[qI]},
        {U"P", 2.8},
        {U"ΔP", delta(MeterRole::Power)},
        {U"I", 0.092},
        {U"ΔI", delta(MeterRole::Current)},
        {U"Iк", 0.49},
        {U"ΔIк", delta(MeterRole::CoilCurrent)},
        {U"Iс", 0.43},
        {U"ΔIс", delta(MeterRole::CapacitorCurrent)},
        {U"π", 3.1415926},
    };
    // Plain double against the code's plain double: the same sums in another order.
    const auto close = [](double formula, double code) {
        return std::fabs(formula - code) <= 1e-9 * std::fabs(code);
    };
    const std::vector<FormulaGroup> groups = UncertaintyFormulas();
    try {
        const auto meters = Evaluate(Group(groups, "Похибки приладів"), symbols);
        QCOMPARE(meters.at("Δ"), *MeterDelta({1.5, 150}));
        QCOMPARE(meters.at("ΔC"), 2.0);

        const auto relative =
            Evaluate(Group(groups, "Відносні похибки параметрів котушки"), symbols);
        const char *const names[] = {"δZк", "δRк", "δXк",     "δYк",  "δgк",
                                     "δbк", "δLк", "δcos φк", "δCрез"};
        for (int i = 0; i < kCoilQuantityCount; ++i) {
            const Uncertain &parameter = u->parameters[i];
            QVERIFY2(close(relative.at(names[i]), *parameter.delta / std::fabs(parameter.value)),
                     names[i]);
        }
        QVERIFY(close(relative.at("δC₀"), *u->C0.delta / u->C0.value));

        const auto currents = Evaluate(Group(groups, "Похибки розрахованих струмів"), symbols);
        const char *const currentNames[] = {"δI", "δIк", "δIс"};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(close(currents.at(currentNames[i]),
                           *row.currents[i].calculatedDelta / row.currents[i].calculated),
                     currentNames[i]);
        QVERIFY(close(currents.at("ε"), *row.currents[0].deviationPercent));

        const auto power = Evaluate(Group(groups, "Виміряний коефіцієнт потужності"), symbols);
        QVERIFY(close(power.at("cos φ"), row.cosPhi->value));
        QVERIFY(close(power.at("δcos φ"), *row.cosPhi->delta / row.cosPhi->value));
        QVERIFY(close(power.at("φ"), std::fabs(*row.phiDegrees)));
        QVERIFY2(close(power.at("Δφ"), *row.phiDelta),
                 qPrintable(QString("%1 %2").arg(power.at("Δφ")).arg(*row.phiDelta)));

        const auto law = Evaluate(Group(groups, "Перевірка першого закону Кірхгофа"), symbols);
        QVERIFY(close(law.at("Iвект"), row.kirchhoff->phasorSum.value));
        QVERIFY(close(law.at("ΔIвект"), *row.kirchhoff->phasorSum.delta));
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
}

QTEST_GUILESS_MAIN(TestUncertainty)
#include "tst_uncertainty.moc"
