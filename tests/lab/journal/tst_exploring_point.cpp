// The exploring point without a window: the quantities where they are computed, the reasons
// where they are not, and current resonance only where the angle is within half a degree, on
// both sides of C₀.
#include <QRegularExpression>
#include <QtTest>
#include <cmath>

#include "core/number_text.h"
#include "lab/journal/exploring_point.h"
#include "lab/journal/journal_recompute.h"
#include "lab/journal/journal_table.h"
#include "support/separator_guard.h"

namespace {

// The worked coil: gк 0,003 См, bк 0,004 См at 50 Гц, so C₀ = 12,7324 мкФ.
CoilTestRecord WorkedCoil()
{
    // 100 В and 0,5 А give Z = 200 Ом, and 120 В with 1 А give R = 120 Ом, so X = 160 Ом, gк =
    // 120/200² = 0,003 and bк = 160/200² = 0,004. One text has a decimal comma, so the separator
    // must be a comma when this is called.
    return RecomputeCoilTest({"100", "0,5", "50", "120", "1"});
}

}  // namespace

// No state passes between the cases: each test function sets the separator it depends on, and
// those that use the coil compute it afresh. Explore is called both with typed texts and with
// whole hundredths of a microfarad.
class TestExploringPoint : public QObject {
    Q_OBJECT

private slots:
    void reasonsAndNotes_data();
    void reasonsAndNotes();
    void resonanceOnlyAroundC0();
    void texts();
    void everyHundredthTypedIsTaken();
    void capacitanceRefused_data();
    void capacitanceRefused();
};

void TestExploringPoint::reasonsAndNotes_data()
{
    QTest::addColumn<bool>("coil");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("capacitance");
    QTest::addColumn<bool>("computed");
    QTest::addColumn<QString>("note");  // the panel's note, whole

    const QString resonance = "Резонанс струмів: струм I збігається за фазою з напругою U.";
    QTest::newRow("no coil") << false << "200"
                             << "10" << false
                             << "Котушку ще не випробувано: виконайте випробування на сторінці "
                                "«Випробування котушки», і тут з'являться її параметри та "
                                "діаграми.";
    QTest::newRow("U not a number")
        << true << "2x"
        << "10" << false << "Напруга «2x» не є числом: величини не обчислено.";
    // The voltage must use the current separator, here a comma. The capacitance read by
    // ReadExploringCapacitance is freer and takes either one.
    QTest::newRow("U with the other separator") << true << "2.5"
                                                << "10" << false
                                                << "Напруга «2.5» не є числом: величини не "
                                                   "обчислено.";
    QTest::newRow("C not a number")
        << true << "200"
        << "12.5" << false << "Ємність «12.5» не є числом: величини не обчислено.";
    QTest::newRow("C 0") << true << "200"
                         << "0" << false
                         << "При C = 0 конденсатора в колі немає: його опір Xc нескінченний, "
                            "тож величин кола не обчислено. Діаграма показує самий струм "
                            "котушки.";
    QTest::newRow("U 0") << true << "0"
                         << "10" << false
                         << "При U = 0 В струмів і потужностей немає, тож cos(ф) і кут(ф) не "
                            "визначені.";
    QTest::newRow("U too large") << true << "1E305"
                                 << "10" << false
                                 << "Величини кола для цих U і C не обчислюються: числа "
                                    "завеликі (переповнення).";
    QTest::newRow("below C₀") << true << "200"
                              << "10" << true << "";
    QTest::newRow("at C₀") << true << "200"
                           << "12,73" << true << resonance;
    // The missing voltage takes precedence over resonance: with no current there is no angle to
    // judge, even at C₀.
    QTest::newRow("at C₀ without a voltage") << true << "0"
                                             << "12,73" << false
                                             << "При U = 0 В струмів і потужностей немає, тож "
                                                "cos(ф) і кут(ф) не визначені.";
    // Above C₀ the current leads: a negative angle, which is no resonance however large.
    QTest::newRow("above C₀") << true << "200"
                              << "20" << true << "";
    // The capacitor's susceptance is about twice bк, so b ≈ −0,004 is as large as the coil's own
    // but of opposite sign. The angle is about −53,1°, well outside the half degree.
    QTest::newRow("at 2·C₀") << true << "380"
                             << "25,46" << true << "";
    QTest::newRow("far above C₀") << true << "200"
                                  << "1000000" << true << "";
}

void TestExploringPoint::reasonsAndNotes()
{
    QFETCH(bool, coil);
    QFETCH(QString, voltage);
    QFETCH(QString, capacitance);
    QFETCH(bool, computed);
    QFETCH(QString, note);
    SeparatorGuard separator(U',');
    const CoilTestRecord worked = WorkedCoil();
    const ExploringPoint point =
        Explore(coil ? &worked : nullptr, voltage.toStdString(), capacitance.toStdString());

    QCOMPARE(bool(point.record), computed);
    QCOMPARE(QString::fromStdString(ExploringNote(point)), note);
    // The reason is empty exactly where the quantities were computed. The resonance note therefore
    // does not come from it: at C₀ the reason is empty and the note is not.
    QCOMPARE(point.why.empty(), computed);
    // What the diagram draws is finite always, and where computed it is the circuit's.
    for (double v : {point.input.U, point.input.gk, point.input.bk, point.input.bc})
        QVERIFY(std::isfinite(v));
    if (computed) {
        QCOMPARE(point.input.U, ReadNumberText(voltage.toStdString()));
        QCOMPARE(point.input.bk, 0.004);
        // The record's values are reached by position: 9 is the capacitor's susceptance, and 13,
        // used in the resonance test, is the angle. Reordering them would break these checks.
        QCOMPARE(point.input.bc, point.record->values[9]);
        // The record is the experiment's at that point, with the coil test's frequency.
        QVERIFY(*point.record == RecomputeExperiment(worked, voltage.toStdString(),
                                                     capacitance.toStdString(), "50"));
    }
}

// Every hundredth from 0 to 2·C₀ at 200 В: resonance exactly where |φ| < 0,5°, which for this
// coil is 12,65 to 12,81 мкФ (|bк − ωC| < gк·tan 0,5°); nowhere above, where φ is negative.
void TestExploringPoint::resonanceOnlyAroundC0()
{
    SeparatorGuard separator(U',');
    const CoilTestRecord worked = WorkedCoil();
    for (int hundredths = 0; hundredths <= 2546; ++hundredths) {
        const ExploringPoint point = Explore(&worked, "200", hundredths);
        // The half width is 0,003·tan 0,5° / (2π·50) ≈ 0,083 мкФ around 12,7324, that is 12,649 to
        // 12,816, so 1265 and 1281 are the first and last hundredths inside.
        const bool expected = hundredths >= 1265 && hundredths <= 1281;
        QVERIFY2(point.resonance == expected, qPrintable(QString::number(hundredths)));
        // At C = 0 there is no record to dereference. 12,74 is the first hundredth above 12,7324,
        // and from there the capacitor outweighs the coil and the angle is negative.
        if (hundredths > 0)
            QCOMPARE(point.record->values[13] < 0, hundredths >= 1274);
    }
}

void TestExploringPoint::texts()
{
    // The coil's texts are written with a comma, so it is computed once under a comma guard. The
    // lambda ends that guard before the loop sets its own separators; computing the coil inside
    // the loop would read "0,5" under a point.
    const CoilTestRecord worked = [] {
        SeparatorGuard comma(U',');
        return WorkedCoil();
    }();
    for (char32_t c : {U',', U'.'}) {
        SeparatorGuard separator(c);
        // The decimal commas (between digits) with the current separator.
        const auto local = [c](QString text) {
            // The lookarounds match a comma only between two digits and consume neither digit.
            // "12,73" becomes "12.73", while the comma after "200 В" in the caption stays as it
            // is.
            return text.replace(QRegularExpression("(?<=\\d),(?=\\d)"), QString(QChar(c)));
        };
        const ExploringPoint point = Explore(&worked, "200", 1200);
        // Each number as its caption writes it, and the unit in Cyrillic letters: an
        // "А" after every current, the degree sign without a space, none after cos(ф).
        const std::pair<int, QString> lines[] = {
            {0, "I = 0,6018 А"}, {1, "Iк = 1 А"}, {12, "cos(ф) = 0,997"}, {13, "кут(ф) = 4,3858°"}};
        for (const auto &[quantity, line] : lines)
            QCOMPARE(QString::fromStdString(ExploringQuantityText(point, quantity)), local(line));
        // Without a coil there is no value, so a dash takes its place and the unit is left out.
        QCOMPARE(QString::fromStdString(ExploringQuantityText(Explore(nullptr, "200", 1200), 0)),
                 QString("I = —"));
        QCOMPARE(QString::fromStdString(ExploringRangeText(2546, true, "200")),
                 local("0 … 25,46 мкФ (2·C₀), крок 0,01 мкФ; U = 200 В"));
        QCOMPARE(QString::fromStdString(ExploringRangeText(10000, false, "200")),
                 local("0 … 100 мкФ, крок 0,01 мкФ; U = 200 В"));
        QCOMPARE(QString::fromStdString(ExploringCaption("200", 1273)),
                 local("Дослідження: U = 200 В, C = 12,73 мкФ"));
    }
}

// Every capacitance from 0,00 to 25,99 typed with a comma or a point, with one decimal, two, or
// trailing zeros, is the very hundredth typed: 0,29 is 29, where 0.29 · 100 truncates to 28.
void TestExploringPoint::everyHundredthTypedIsTaken()
{
    // Both typed separators are tried under each current one, because the reading must not depend
    // on the setting.
    for (char32_t current : {U',', U'.'}) {
        SeparatorGuard separator(current);
        for (int hundredths = 0; hundredths < 2600; ++hundredths) {
            const std::string whole = std::to_string(hundredths / 100);
            const int part = hundredths % 100;
            // The part is padded to two digits, so 5 hundredths give "05"; without the zero, 0,05
            // would be typed as 0,5.
            const std::string two = std::string(1, char('0' + part / 10)) + char('0' + part % 10);
            for (const char *comma : {",", "."}) {
                // The second spelling adds spaces around the number and a zero in the third
                // decimal, as in " 0,290 ". Extra decimals are thus accepted as long as they are
                // zeros.
                std::vector<std::string> typed = {whole + comma + two,
                                                  " " + whole + comma + two + "0 "};
                if (part % 10 == 0)
                    typed.push_back(whole + comma + two.substr(0, 1));
                if (part == 0)
                    typed.push_back(whole);
                for (const std::string &text : typed) {
                    const CapacitanceReading reading = ReadExploringCapacitance(text, 2600);
                    QVERIFY2(reading.refusal.empty() && reading.hundredths == hundredths,
                             text.c_str());
                }
            }
            // The text the program itself writes into the field must read back as the same
            // hundredth, under either separator.
            QCOMPARE(ReadExploringCapacitance(FieldHundredthsText(hundredths), 2600).hundredths,
                     hundredths);
        }
    }
}

void TestExploringPoint::capacitanceRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    const QString example = " Введіть ємність у мікрофарадах: цифри, кома або крапка, наприклад "
                            "12,5 чи 12.5.";
    QTest::newRow("empty") << "  "
                           << "Введіть ємність у мікрофарадах, наприклад 12,5.";
    QTest::newRow("a thousandth") << "12,345"
                                  << "Крок ємності — 0,01 мкФ: після коми не більше "
                                     "двох цифр.";
    // Cutting this to two decimals would give 1,00, yet it is refused: a nonzero digit anywhere
    // after the hundredths counts, not just in the third place.
    QTest::newRow("a thousandth after zeros") << "1.0001"
                                              << "Крок ємності — 0,01 мкФ: після коми "
                                                 "не більше двох цифр.";
    QTest::newRow("above the range") << "25,47"
                                     << "Найбільша ємність тут — 25,46 мкФ.";
    // Twenty nines exceed even an unsigned 64-bit integer, about 1,8E19, so the reading must give
    // the range message without wrapping round to a small number.
    QTest::newRow("far above") << "99999999999999999999"
                               << "Найбільша ємність тут — 25,46 мкФ.";
    QTest::newRow("negative") << "-1"
                              << "Ємність не буває від'ємною." + example;
    QTest::newRow("two separators") << "1,2.3"
                                    << "«1,2.3» — не число: у ньому два роздільники." + example;
    QTest::newRow("a unit") << "12 мкФ"
                            << "«12 мкФ» — не число." + example;
    // An exponent is refused here, although a voltage such as 1E305 is read as a number.
    QTest::newRow("an exponent") << "1E1"
                                 << "«1E1» — не число." + example;
    QTest::newRow("a separator alone") << ","
                                       << "«,» — не число." + example;
}

void TestExploringPoint::capacitanceRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    SeparatorGuard separator(U',');
    // The limit 2546 is 2·C₀ for the worked coil, which the two rows above the range quote as
    // 25,46.
    const CapacitanceReading reading = ReadExploringCapacitance(typed.toStdString(), 2546);
    QCOMPARE(QString::fromStdString(reading.refusal), refusal);
}

QTEST_GUILESS_MAIN(TestExploringPoint)
#include "tst_exploring_point.moc"
