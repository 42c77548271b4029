// The self-check of a coil test and of a row: every verdict from a table of student answers, the
// tolerance's boundaries in both separators, the chain where one wrong Zк leaves every later
// value right by the student's own values, and the texts with the numbers put in.
#include <QString>
#include <QtTest>

#include "core/number_text.h"
#include "core/uncertain_rounding.h"
#include "lab/journal/journal_recompute.h"
#include "lab/self_check/self_check.h"
#include "support/separator_guard.h"

namespace {

QString Q(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// The worked coil: Zк 200 Ом, Rк 120 Ом, Xк 160 Ом, Yк 0,005, gк 0,003, bк 0,004 См,
// Lк 0,5093 Гн, cos φк 0,6, Cрез 19,89 мкФ, C₀ 12,73 мкФ.
CoilTestRecord WorkedCoil()
{
    const std::string half = "0" + DecimalSeparatorText() + "5";
    return RecomputeCoilTest({"100", half, "50", "60", half});
}

enum Part { Coil, Row };

// Where the student's value goes: a coil test's value or a row's quantity.
struct Place {
    Part part;
    int index;
};

}  // namespace
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(VerdictKind)
Q_DECLARE_METATYPE(Slip)
Q_DECLARE_METATYPE(AnswerProblem)
Q_DECLARE_METATYPE(DigitsNote)

namespace {

// The verdict of one value typed alone, the others left blank; rows at U = 200 В, C = `C` мкФ.
Verdict VerdictOf(Place place, const QString &typed, double tolerance = 1,
                  const std::string &C = "10")
{
    const CoilTestRecord coil = WorkedCoil();
    CoilAnswers coilAnswers;
    RowAnswers rowAnswers;
    if (place.part == Coil) {
        coilAnswers.values[place.index] = typed.toStdString();
        return CheckCoilAnswers(coil, coilAnswers, std::nullopt, tolerance, U',')
            .values[place.index];
    }
    rowAnswers.values[place.index] = typed.toStdString();
    const ExperimentRecord experiment = RecomputeExperiment(coil, "200", C, "50");
    return CheckRowAnswers(coil, coilAnswers, experiment, RowCheck{}, rowAnswers, tolerance, U',')
        .values[place.index];
}

}  // namespace

class TestSelfCheck : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void toleranceBoundaries_data();
    void toleranceBoundaries();
    void oneWrongZkCarriedForward();
    void wrongTextPutsTheNumbersIn();
    void uncertainties();
    void measuredValues();
    void tally();
};

void TestSelfCheck::verdicts_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("C");  // of the row
    QTest::addColumn<VerdictKind>("kind");
    QTest::addColumn<Slip>("slip");
    QTest::addColumn<AnswerProblem>("problem");
    QTest::addColumn<DigitsNote>("digits");
    QTest::addColumn<QString>("word");

    using K = VerdictKind;
    const auto none = Slip::None;
    const auto ok = AnswerProblem::None;
    const auto plain = DigitsNote::None;
    auto row = [&](const char *name, Place place, const char *typed, K kind, Slip slip,
                   AnswerProblem problem, DigitsNote digits, const char *word,
                   const char *C = "10") {
        QTest::newRow(name) << place << QString::fromUtf8(typed) << QString(C) << kind << slip
                            << problem << digits << QString::fromUtf8(word);
    };
    const Place Zk{Coil, 0}, Rk{Coil, 1}, Xk{Coil, 2}, Yk{Coil, 3}, Lk{Coil, 6}, cosk{Coil, 7},
        Cres{Coil, 8}, C0{Coil, 9};
    const Place Ik{Row, 1}, Q{Row, 7}, phi{Row, 13}, bkRow{Row, 14};

    row("blank", Zk, "  ", K::Blank, none, AnswerProblem::Blank, plain, "");
    row("not a number", Zk, "2OO", K::Blank, none, AnswerProblem::NotNumber, plain, "не число");
    row("two separators", Zk, "1,2.5", K::Blank, none, AnswerProblem::NotNumber, plain, "не число");
    row("out of range", Zk, "1E20", K::Blank, none, AnswerProblem::OutOfRange, plain,
        "поза межами");
    row("beyond a double", Zk, "1E400", K::Blank, none, AnswerProblem::OutOfRange, plain,
        "поза межами");
    row("right", Zk, "200", K::Right, none, ok, plain, "правильно");
    row("right with the point", Lk, " 0.5093 ", K::Right, none, ok, plain, "правильно");
    row("right in an exponent", Cres, "1,989E1", K::Right, none, ok, plain, "правильно");
    row("more digits than the caption's", Xk, "160,0000", K::Right, none, ok, DigitsNote::TooMany,
        "правильно");
    row("fewer digits than shown", Lk, "0,51", K::Right, none, ok, DigitsNote::TooFew, "правильно");
    row("wrong", Xk, "150", K::Wrong, none, ok, plain, "неправильно");
    row("sign", Rk, "-120", K::Slip, Slip::Sign, ok, plain, "помилка в знаку");
    row("U= for U~", Zk, "120", K::Slip, Slip::SwappedReading, ok, plain, "переплутано покази");
    row("I= for I~ in Rк", Rk, "200", K::Slip, Slip::SwappedReading, ok, plain,
        "переплутано покази");
    row("мкФ as Ф", Cres, "1,989E-5", K::Slip, Slip::PowerOfTen, ok, plain, "помилка в одиницях");
    row("мкФ as мФ", C0, "0,01273", K::Slip, Slip::PowerOfTen, ok, plain, "помилка в одиницях");
    row("См as мСм", Yk, "5", K::Slip, Slip::PowerOfTen, ok, plain, "помилка в одиницях");
    row("sin for cos", cosk, "0,8", K::Slip, Slip::CosForSin, ok, plain, "синус замість косинуса");
    row("А as мА", Ik, "1000", K::Slip, Slip::PowerOfTen, ok, plain, "помилка в одиницях");
    row("radians", phi, "0,2787", K::Slip, Slip::DegreesRadians, ok, plain,
        "радіани замість градусів");
    row("φ above C₀ positive", phi, "1,605", K::Slip, Slip::Sign, ok, plain, "помилка в знаку",
        "13");
    row("Q above C₀ positive", Q, "3,363", K::Slip, Slip::Sign, ok, plain, "помилка в знаку", "13");
    row("the row's bк", bkRow, "0,004", K::Right, none, ok, plain, "правильно");
}

void TestSelfCheck::verdicts()
{
    QFETCH(Place, place);
    QFETCH(QString, typed);
    QFETCH(QString, C);
    SeparatorGuard separator(U',');
    const Verdict verdict = VerdictOf(place, typed, 1, C.toStdString());
    QVERIFY(verdict.available);
    QTEST(verdict.judgement.kind, "kind");
    QTEST(verdict.judgement.slip, "slip");
    QTEST(verdict.problem, "problem");
    QTEST(verdict.judgement.digits, "digits");
    QTEST(Q(verdict.word), "word");
    // Every judged value and every refused text says why; a blank says nothing.
    QCOMPARE(verdict.text.empty(), verdict.problem == AnswerProblem::Blank);
    QVERIFY(Q(verdict.text).startsWith(Q(verdict.word)) || verdict.problem != AnswerProblem::None);
}

void TestSelfCheck::toleranceBoundaries_data()
{
    QTest::addColumn<char32_t>("separator");  // the program's
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("value");  // of the coil test
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");

    const int Zk = 0, Yk = 3, Lk = 6;
    for (char32_t separator : {U',', U'.'}) {
        const char *sep = separator == U',' ? "comma" : "point";
        auto row = [&](const char *name, double tolerance, int value, const char *typed,
                       bool right) {
            QTest::addRow("%s: %s", sep, name)
                << separator << tolerance << value << QString(typed) << right;
        };
        row("1 % above", 1, Zk, "202", true);
        row("just beyond 1 % above", 1, Zk, "202,01", false);
        row("1 % below, the other separator", 1, Zk, "198.0", true);
        row("just beyond 1 % below", 1, Zk, "197.99", false);
        row("0,1 %", 0.1, Zk, "200,2", true);
        row("beyond 0,1 %", 0.1, Zk, "200.21", false);
        row("10 %", 10, Zk, "220", true);
        row("beyond 10 %", 10, Zk, "220,01", false);
        row("a tolerance above 10 % is 10 %", 50, Zk, "221", false);
        row("a tolerance below 0,1 % is 0,1 %", 0.001, Zk, "199,8", true);
        // The caption shows Yк to two digits: one unit of the second is never wrong.
        row("one unit of the caption's last digit", 0.1, Yk, "0,0051", true);
        row("beyond that unit", 0.1, Yk, "0.00511", false);
        row("1 % of Lк 0,509296", 1, Lk, "0,5143", true);
        row("beyond 1 % of Lк", 1, Lk, "0,5144", false);
    }
}

void TestSelfCheck::toleranceBoundaries()
{
    QFETCH(char32_t, separator);
    QFETCH(double, tolerance);
    QFETCH(int, value);
    QFETCH(QString, typed);
    SeparatorGuard guard(separator);
    const Verdict verdict = VerdictOf({Coil, value}, typed, tolerance);
    QTEST(verdict.judgement.kind == VerdictKind::Right, "right");
}

void TestSelfCheck::oneWrongZkCarriedForward()
{
    SeparatorGuard separator(U',');
    const CoilTestRecord coil = WorkedCoil();
    // Zк = 220 Ом where 200 is right; everything after it worked out from 220 by hand.
    CoilAnswers answers;
    answers.values = {"220",      "120",    "184,4",  "0,004545", "0,002479",
                      "0,003810", "0,5870", "0,5454", "17,26",    "12,13"};
    const CoilSelfCheck check = CheckCoilAnswers(coil, answers, std::nullopt, 1, U',');
    QCOMPARE(check.values[0].judgement.kind, VerdictKind::Wrong);
    QCOMPARE(check.values[1].judgement.kind, VerdictKind::Right);
    for (int i = 2; i < kCoilAnswerCount; ++i) {
        QVERIFY2(check.values[i].judgement.kind == VerdictKind::RightByOwn,
                 kCoilSelfCheckItems[i].name);
    }
    QCOMPARE(Q(check.values[2].text),
             "правильно за вашими попередніми значеннями: Xк = √(Zк² − Rк²) = √(220² − 120²) = "
             "184,39 Ом; за даними програми Xк = 160 Ом");
    QCOMPARE(Q(check.values[9].text),
             "правильно за вашими попередніми значеннями: C₀ = bк / ω · 10⁶ = 0,003810 / "
             "(2π·50) · 10⁶ = 12,13 мкФ; за даними програми C₀ = 12,73 мкФ");

    SelfCheckTally tally;
    tally.add(check.values);
    QCOMPARE(Q(TallyText(tally)), "правильно 1 з 10, за вашими попередніми 8");

    // The row takes the student's coil: I from their gк and bк.
    const ExperimentRecord experiment = RecomputeExperiment(coil, "200", "10", "50");
    RowAnswers row;
    row.values[0] = "0,5135";  // U·√((0,003810 − 0,0031416)² + 0,002479²)
    row.values[1] = "0,909";   // U·Yк = 200·0,004545
    row.values[2] = "0,6283";  // right: no coil value in it
    const RowSelfCheck rowCheck =
        CheckRowAnswers(coil, answers, experiment, RowCheck{}, row, 1, U',');
    QCOMPARE(rowCheck.values[0].judgement.kind, VerdictKind::RightByOwn);
    QCOMPARE(rowCheck.values[1].judgement.kind, VerdictKind::RightByOwn);
    QCOMPARE(rowCheck.values[2].judgement.kind, VerdictKind::Right);
}

void TestSelfCheck::wrongTextPutsTheNumbersIn()
{
    SeparatorGuard separator(U',');
    const CoilTestRecord coil = WorkedCoil();
    CoilAnswers answers;
    answers.values[2] = "150";
    QCOMPARE(Q(CheckCoilAnswers(coil, answers, std::nullopt, 1, U',').values[2].text),
             "неправильно; Xк = √(Zк² − Rк²) = √(200² − 120²) = 160 Ом");
    answers.values[0] = "210";
    QCOMPARE(Q(CheckCoilAnswers(coil, answers, std::nullopt, 1, U'.').values[2].text),
             "неправильно; за вашими значеннями Xк = √(Zк² − Rк²) = √(210² − 120²) = 172.34 Ом, "
             "а за даними програми Xк = √(Zк² − Rк²) = √(200² − 120²) = 160 Ом");
    answers.values[0] = "60/0,5";
    answers.values[2] = "";
    answers.values[8] = "1,989E-5";
    const CoilSelfCheck check = CheckCoilAnswers(coil, answers, std::nullopt, 1, U',');
    QCOMPARE(Q(check.values[0].text),
             "це не число (напишіть, наприклад, 48,99 або 1,5E-6), тому значення не "
             "перевіряється");
    QCOMPARE(Q(check.values[8].text),
             "помилка в одиницях: ваше значення в 10⁶ разів менше, ніж має бути (переплутано мкФ і "
             "Ф); Cрез = 1 / (ω²·Lк) · 10⁶ = 1 / ((2π·50)²·0,5093) "
             "· 10⁶ = 19,89 мкФ");
}

void TestSelfCheck::uncertainties()
{
    SeparatorGuard separator(U',');
    const CoilTestRecord coil = WorkedCoil();
    Instruments instruments;
    instruments.meter(MeterRole::CoilAcVoltage) = {1.5, 150};
    instruments.meter(MeterRole::CoilAcCurrent) = {1.0, 1};
    instruments.meter(MeterRole::CoilDcVoltage) = {1.0, 75};
    instruments.meter(MeterRole::CoilDcCurrent) = {1.0, 1};
    const std::optional<CoilUncertainties> u = CoilTestUncertainties(coil, instruments);
    QVERIFY(u && u->parameters[0].delta);
    const RoundedUncertain Zk = RoundUncertain(200, *u->parameters[0].delta, U',');

    CoilAnswers answers;
    answers.deltas[0] = Zk.delta;
    answers.values[0] = "200,0000";  // finer than the uncertainty leaves
    answers.deltas[1] = "1E3";
    CoilSelfCheck check = CheckCoilAnswers(coil, answers, u, 1, U',');
    QCOMPARE(check.deltas[0].judgement.kind, VerdictKind::Right);
    QCOMPARE(check.values[0].judgement.digits, DigitsNote::TooMany);
    QCOMPARE(check.deltas[1].judgement.kind, VerdictKind::Wrong);
    QVERIFY(Q(check.deltas[1].text).startsWith("неправильно; за показами приладів ΔRк = "));
    // Without the instruments there is nothing to judge an uncertainty by; the text is kept.
    check = CheckCoilAnswers(coil, answers, std::nullopt, 1, U',');
    QVERIFY(!check.deltas[0].available);
    QCOMPARE(check.deltas[0].answer, Zk.delta);
    QCOMPARE(check.values[0].judgement.digits, DigitsNote::TooMany);  // the caption's 5 digits
}

void TestSelfCheck::measuredValues()
{
    SeparatorGuard separator(U',');
    const CoilTestRecord coil = WorkedCoil();
    const ExperimentRecord experiment = RecomputeExperiment(coil, "200", "10", "50");
    MeasuredValues measured;
    measured.I = "0,62";
    measured.Ik = "1,0";
    measured.Ic = "0,63";
    measured.P = "118";
    const RowCheck check = CheckRow(coil, experiment, measured, Instruments{});
    QVERIFY(check.cosPhi && check.kirchhoff);
    RowAnswers answers;
    answers.values[kRowAnswerMeasuredCosPhi] = "0,952";  // 118 / (200·0,62)
    answers.values[kRowAnswerPhasorSum] = "0,6238";      // √(0,6² + (0,8 − 0,63)²)
    RowSelfCheck row = CheckRowAnswers(coil, {}, experiment, check, answers, 1, U',');
    QCOMPARE(row.values[kRowAnswerMeasuredCosPhi].judgement.kind, VerdictKind::Right);
    QCOMPARE(row.values[kRowAnswerPhasorSum].judgement.kind, VerdictKind::Right);
    answers.values[kRowAnswerPhasorSum] = "1,63";  // Iк + Iс: the currents added as numbers
    row = CheckRowAnswers(coil, {}, experiment, check, answers, 1, U',');
    QCOMPARE(row.values[kRowAnswerPhasorSum].judgement.kind, VerdictKind::Wrong);
    // Not measured: nothing to judge by.
    row = CheckRowAnswers(coil, {}, experiment, RowCheck{}, answers, 1, U',');
    QVERIFY(!row.values[kRowAnswerMeasuredCosPhi].available);
}

void TestSelfCheck::tally()
{
    SelfCheckTally tally;
    QCOMPARE(Q(TallyText(tally)), "");
    Verdict right, own, wrong, blank;
    right.available = own.available = wrong.available = true;
    right.judgement.kind = VerdictKind::Right;
    own.judgement.kind = VerdictKind::RightByOwn;
    wrong.judgement.kind = VerdictKind::Wrong;
    for (const Verdict *v : {&right, &right, &blank, &wrong})
        tally.add(*v);
    QCOMPARE(Q(TallyText(tally)), "правильно 2 з 3");
    tally.add(own);
    QCOMPARE(Q(TallyText(tally)), "правильно 2 з 4, за вашими попередніми 1");
}

QTEST_APPLESS_MAIN(TestSelfCheck)
#include "tst_self_check.moc"
