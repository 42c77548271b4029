// The journal's own texts: the quantities' headings and values, the exploring capacitance, its
// range.
#include <QtTest>

#include "core/number_text.h"
#include "lab/journal/journal_table.h"
#include "support/separator_guard.h"

namespace {

// Rows of these capacitances as typed, at 200 V, with the first coil test.
std::vector<JournalRow> RowsOfC(const QStringList &capacitances)
{
    std::vector<JournalRow> rows;
    for (const QString &C : capacitances) {
        JournalRow row;
        row.coilTest = 1;
        row.experiment.U = "200";
        row.experiment.C = C.toStdString();
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

class TestJournalTable : public QObject {
    Q_OBJECT

private slots:
    void quantityTexts_data();
    void quantityTexts();
    void cellsWrittenWithoutExponent();
    void columnKeepsTheCaptionsDigits_data();
    void columnKeepsTheCaptionsDigits();
    void hundredthsAreExactTexts_data();
    void hundredthsAreExactTexts();
    void exploringRange_data();
    void exploringRange();
    void noiseAroundZeroIsZero_data();
    void noiseAroundZeroIsZero();
    void experimentsCount_data();
    void experimentsCount();
    void defaultDiagramRows_data();
    void defaultDiagramRows();
};

// A heading names the unit in Cyrillic letters ("А" after every current, though the experiment
// page writes a Latin "A" after Iк and Iс), and a value reads as its caption rounds it; the
// degrees' sign follows the number without a space, and a quantity without a unit has neither a
// comma nor a blank for one.
void TestJournalTable::quantityTexts_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");
    QTest::newRow("I") << int(qI) << 0.88622692545 << "I, А"
                       << "0,8862 А";
    QTest::newRow("Iк") << int(qIk) << 0.2 << "Iк, А"
                        << "0,2 А";
    QTest::newRow("Iс") << int(qIc) << 0.4 << "Iс, А"
                        << "0,4 А";
    QTest::newRow("Xc") << int(qXc) << 3183.0988618 << "Xc, Ом"
                        << "3183,1 Ом";
    QTest::newRow("bc") << int(qBc) << 0.00031415926 << "bc, См"
                        << "0,00031 См";
    QTest::newRow("cos(ф)") << int(qCosPhi) << 0.6 << "cos(ф)"
                            << "0,6";
    QTest::newRow("кут(ф)") << int(qPhi) << -36.869897645 << "кут(ф), °"
                            << "-36,87°";
}

void TestJournalTable::quantityTexts()
{
    QFETCH(int, quantity);
    QFETCH(double, value);
    QFETCH(QString, heading);
    QFETCH(QString, text);
    SeparatorGuard guard(U',');
    QCOMPARE(QString::fromStdString(JournalHeadings()[4 + quantity]), heading);
    QCOMPARE(QString::fromStdString(QuantityValueText(quantity, value)), text);
}

// A cell of a tiny value reads as a number, never "1,2E-5" (the file keeps the caption's text).
void TestJournalTable::cellsWrittenWithoutExponent()
{
    SeparatorGuard guard(U',');
    JournalRow row;
    row.experiment.U = "200";
    row.experiment.C = "12";
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i) {
        row.experiment.values[i] = 1.2e-5;
        row.experiment.precisions[i] = kExperimentQuantities[i].precision;
    }
    const std::vector<std::string> cells = JournalCells(1, row);
    QCOMPARE(QString::fromStdString(cells[4 + qBc]), QStringLiteral("0,000012"));
    QCOMPARE(QString::fromStdString(QuantityText(row.experiment, qBc)), QStringLiteral("1,2E-5"));
    for (const std::string &cell : cells)
        QVERIFY2(cell.find('E') == std::string::npos, cell.c_str());
}

// Each column writes its values with the caption's significant digits, trailing zeros kept, so
// that one column reads as equally precise throughout: the caption's own number, never fewer
// digits, under either separator. Rounding noise around 0 stays 0 as precise as its neighbours.
void TestJournalTable::columnKeepsTheCaptionsDigits_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("cell");
    QTest::newRow("I, a zero the caption drops") << int(qI) << 2.78 << "2,780";
    QTest::newRow("I, four digits") << int(qI) << 0.581149 << "0,5811";
    QTest::newRow("I, small") << int(qI) << 0.144 << "0,1440";
    QTest::newRow("I, whole") << int(qI) << 2.0 << "2,000";
    QTest::newRow("S, hundreds") << int(qS) << 200.0 << "200,0";
    QTest::newRow("S, beyond four digits") << int(qS) << 12345.6 << "12350";
    QTest::newRow("Xc, five digits") << int(qXc) << 250.0 << "250,00";
    QTest::newRow("cos φ, at resonance") << int(qCosPhi) << 1.0 << "1,00";
    QTest::newRow("cos φ, three digits") << int(qCosPhi) << 0.98528 << "0,985";
    QTest::newRow("angle, far") << int(qPhi) << -36.869897645 << "-36,870";
    QTest::newRow("angle, near resonance") << int(qPhi) << -0.985277 << "-0,98528";
    QTest::newRow("angle, a few degrees") << int(qPhi) << 3.1 << "3,1000";
    QTest::newRow("angle, noise") << int(qPhi) << 1.1e-14 << "0,0000";
    QTest::newRow("bc, two digits") << int(qBc) << 0.004 << "0,0040";
    QTest::newRow("bc, tiny") << int(qBc) << 1.2e-5 << "0,000012";
    QTest::newRow("Q, noise beside Qк, Qс") << int(qQ) << -2.8421709430404007e-14 << "0,0";
}

void TestJournalTable::columnKeepsTheCaptionsDigits()
{
    QFETCH(int, quantity);
    QFETCH(double, value);
    QFETCH(QString, cell);
    for (char32_t separator : {U',', U'.'}) {
        SeparatorGuard guard(separator);
        JournalRow row;
        row.experiment.U = "200";
        row.experiment.C = "12";
        for (int i = 0; i < ExperimentRecord::kQuantities; ++i)
            row.experiment.precisions[i] = kExperimentQuantities[i].precision;
        row.experiment.values[qQk] = 159.9;
        row.experiment.values[qQc] = 160.0;
        row.experiment.values[quantity] = value;
        QString expected = cell;
        expected.replace(u',', QChar(separator));
        QCOMPARE(QString::fromStdString(JournalCells(1, row)[4 + quantity]), expected);
        // The caption's number with nothing but zeros after it.
        const QString caption =
            QString::fromStdString(WithoutExponent(QuantityText(row.experiment, quantity)));
        QVERIFY2(expected.startsWith(caption), qPrintable(caption));
        for (const QChar c : expected.mid(caption.size()))
            QVERIFY2(c == u'0' || c == QChar(separator), qPrintable(caption));
        QCOMPARE(ReadNumberText(expected.toStdString()),
                 ReadNumberText(WithoutExponent(QuantityText(row.experiment, quantity))));
    }
    // Texts that have their digits, or none to count, stay as they are.
    SeparatorGuard guard(U',');
    for (const char *text : {"0,000", "0", "1,2E-5", "12350", "NAN", ""})
        QCOMPARE(WithSignificantDigits(text, 4), std::string(text));
    QCOMPARE(WithSignificantDigits("-0,5", 4), std::string("-0,5000"));
    QCOMPARE(WithSignificantDigits("7", 3, U'.'), std::string("7.00"));
}

void TestJournalTable::hundredthsAreExactTexts_data()
{
    QTest::addColumn<int>("hundredths");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("a hundredth") << 1 << "0,01";
    QTest::newRow("tenths") << 1270 << "12,7";
    QTest::newRow("whole") << 1200 << "12";
    QTest::newRow("hundredths") << 1273 << "12,73";
    QTest::newRow("the top of the range") << 100000000 << "1000000";
    QTest::newRow("just below it") << 99999999 << "999999,99";
}

void TestJournalTable::hundredthsAreExactTexts()
{
    QFETCH(int, hundredths);
    QFETCH(QString, text);
    for (char32_t separator : {U',', U'.'}) {
        SeparatorGuard guard(separator);
        QString expected = text;
        expected.replace(',', QChar(separator));
        QCOMPARE(QString::fromStdString(HundredthsText(hundredths)), expected);
        // It reads back to the hundredths it stands for.
        QCOMPARE(ReadNumberText(HundredthsText(hundredths)), hundredths / 100.0);
    }
}

void TestJournalTable::exploringRange_data()
{
    QTest::addColumn<double>("c0");  // NaN: none
    QTest::addColumn<int>("maximum");
    QTest::newRow("no coil") << std::nan("") << 10000;
    QTest::newRow("worked coil") << 12.7324 << 2546;
    QTest::newRow("under a hundredth") << 0.004 << 10000;
    QTest::newRow("half a hundredth") << 0.005 << 1;
    QTest::newRow("huge") << 1e9 << 100000000;
}

void TestJournalTable::exploringRange()
{
    QFETCH(double, c0);
    QFETCH(int, maximum);
    QCOMPARE(ExploringMaximum(std::isnan(c0) ? std::nullopt : std::optional<double>(c0)), maximum);
}

// A value that rounds to 0 beside numbers of so many decimals is 0 with those decimals, not a
// tail of rounding noise in the exponent form; anything else is written as its caption writes it.
void TestJournalTable::noiseAroundZeroIsZero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("b at resonance, beside 0,003 and 0,004") << -1.3e-7 << 0 << 3 << "0,000";
    QTest::newRow("positive noise") << 2.2e-19 << 4 << 1 << "0,0";
    QTest::newRow("beside whole numbers") << -4.5e-6 << 4 << 0 << "0";
    QTest::newRow("an angle of noise") << 3.1e-6 << 5 << 4 << "0,0000";
    QTest::newRow("small but no noise at those decimals") << 8e-5 << 4 << 5 << "8E-5";
    QTest::newRow("no exponent: as the caption writes it") << 0.00031 << 0 << 1 << "0,00031";
    QTest::newRow("a plain value") << -36.869897645 << 5 << 4 << "-36,87";
    QTest::newRow("zero itself") << 0.0 << 4 << 2 << "0";
}

void TestJournalTable::noiseAroundZeroIsZero()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    SeparatorGuard guard(U',');
    QCOMPARE(QString::fromStdString(NumberBeside(value, precision, decimals)), text);
    QCOMPARE(DecimalsOf(RoundedNumberText(0.004, 0)), 3);
    QCOMPARE(DecimalsOf("1,5E-7"), 0);

    // In a row: Q at resonance beside Qк and Qс of one decimal, the angle beside nothing.
    ExperimentRecord record;
    record.precisions.fill(4);
    record.precisions[qPhi] = 5;
    record.values[qQk] = 159.9;
    record.values[qQc] = 160.0;
    record.values[qQ] = -2.8421709430404007e-14;
    record.values[qPhi] = 1.1e-14;
    QCOMPARE(QuantityText(record, qQ), std::string("0,0"));
    QCOMPARE(QuantityText(record, qPhi), std::string("0,0000"));
    QCOMPARE(JournalCells(7, {1, record})[4 + qQ], std::string("0,0"));
}

void TestJournalTable::experimentsCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    for (const auto &[count, text] :
         std::initializer_list<std::pair<int, const char *>>{{0, "0 дослідів"},
                                                             {1, "1 дослід"},
                                                             {2, "2 досліди"},
                                                             {4, "4 досліди"},
                                                             {5, "5 дослідів"},
                                                             {11, "11 дослідів"},
                                                             {12, "12 дослідів"},
                                                             {14, "14 дослідів"},
                                                             {13, "13 дослідів"},
                                                             {21, "21 дослід"},
                                                             {22, "22 досліди"},
                                                             {25, "25 дослідів"},
                                                             {111, "111 дослідів"},
                                                             {101, "101 дослід"},
                                                             {1000, "1000 дослідів"}})
        QTest::newRow(text) << count << QString::fromUtf8(text);
}

void TestJournalTable::experimentsCount()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ExperimentsCountText(count)), text);
}

void TestJournalTable::defaultDiagramRows_data()
{
    QTest::addColumn<QStringList>("capacitances");
    QTest::addColumn<double>("c0");  // NaN: no C₀
    QTest::addColumn<std::vector<int>>("expected");
    const double c0 = 12.7324, none = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("below, at and above C₀")
        << QStringList{"5", "20", "12", "13", "15", "10"} << c0 << std::vector<int>{2, 3, 4};
    QTest::newRow("C₀ below every row")
        << QStringList{"20", "15", "30"} << c0 << std::vector<int>{0, 1};
    QTest::newRow("C₀ above every row")
        << QStringList{"1", "2", "3"} << c0 << std::vector<int>{1, 2};
    QTest::newRow("an equal C counts once, the latest")
        << QStringList{"12", "13", "13", "12"} << c0 << std::vector<int>{2, 3};
    QTest::newRow("an unreadable C is left out")
        << QStringList{"1.5", "13"} << c0 << std::vector<int>{1};
    QTest::newRow("one row") << QStringList{"100"} << c0 << std::vector<int>{0};
    QTest::newRow("no rows") << QStringList{} << c0 << std::vector<int>{};
    QTest::newRow("no C₀: the latest three")
        << QStringList{"1", "2", "3", "4"} << none << std::vector<int>{1, 2, 3};
}

void TestJournalTable::defaultDiagramRows()
{
    QFETCH(QStringList, capacitances);
    QFETCH(double, c0);
    QFETCH(std::vector<int>, expected);
    SeparatorGuard separator(U',');
    const std::optional<double> resonance =
        std::isnan(c0) ? std::nullopt : std::optional<double>(c0);
    QCOMPARE(DefaultDiagramRows(RowsOfC(capacitances), resonance), expected);
}

QTEST_APPLESS_MAIN(TestJournalTable)
#include "tst_journal_table.moc"
