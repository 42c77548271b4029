// The diagram's texts without a window: a row's and the exploring point's labels read as the
// table, current resonance is said only where |φ| < 0,5° (never above C₀, where the angle is
// negative), and a difference that is only rounding noise at resonance is written 0.
#include <QtTest>

#include "lab/journal/journal_diagrams.h"
#include "lab/journal/exploring_point.h"
#include "lab/journal/journal_recompute.h"
#include "lab/journal/journal_table.h"
#include "support/same_number.h"
#include "support/separator_guard.h"

namespace {

// The worked coil: gк 0,003 См, bк 0,004 См at 50 Гц, so C₀ = 12,7324 мкФ.
CoilTestRecord WorkedCoil()
{
    return RecomputeCoilTest({"100", "0,5", "50", "120", "1"});
}

}  // namespace

class TestJournalDiagrams : public QObject {
    Q_OBJECT

private slots:
    void resonanceNoteOnlyAroundC0_data();
    void resonanceNoteOnlyAroundC0();
    void rowReadsAsItsCells();
    void noiseAtResonanceIsZero();
    void noLabelInExponentForm();
};

void TestJournalDiagrams::resonanceNoteOnlyAroundC0_data()
{
    QTest::addColumn<QString>("C");
    QTest::addColumn<bool>("resonance");
    QTest::newRow("below C₀") << "10" << false;
    QTest::newRow("just below C₀") << "12,65" << true;
    QTest::newRow("at C₀") << "12,73" << true;
    QTest::newRow("just above C₀") << "12,81" << true;
    QTest::newRow("above C₀") << "12,82" << false;
    QTest::newRow("far above C₀") << "20" << false;
    QTest::newRow("at 2·C₀") << "25,46" << false;
}

// Each C as a row's and as the slider's point: the note is the same for both.
void TestJournalDiagrams::resonanceNoteOnlyAroundC0()
{
    QFETCH(QString, C);
    QFETCH(bool, resonance);
    SeparatorGuard separator(U',');
    const CoilTestRecord coil = WorkedCoil();
    const std::string c = C.toStdString();
    const JournalEntry entry{4, 1, RecomputeExperiment(coil, "200", c, "50"), {}};
    const DiagramTexts row = RowDiagram(entry, &coil);
    const int hundredths = ReadExploringCapacitance(c, 2546).hundredths;
    const DiagramTexts point = ExploringDiagram(&coil, "200", hundredths);
    const std::string note = resonance ? ResonanceText() : std::string();
    QCOMPARE(row.note, note);
    QCOMPARE(point.note, note);
    QCOMPARE(row.caption, "Дослід № 4: U = 200 В, C = " + c + " мкФ (котушка № 1)");
    QCOMPARE(point.caption, "Дослідження: U = 200 В, C = " + HundredthsText(hundredths) + " мкФ");
}

void TestJournalDiagrams::rowReadsAsItsCells()
{
    SeparatorGuard separator(U',');
    const CoilTestRecord coil = WorkedCoil();
    const JournalEntry entry{7, 1, RecomputeExperiment(coil, "230", "7", "50"), {}};
    const DiagramTexts texts = RowDiagram(entry, &coil);
    const std::vector<std::string> cells = JournalCells(7, entry.row());
    QCOMPARE(texts.U, std::string("230 В"));
    // The labels write the captions' numbers, the cells the same with their trailing zeros.
    const std::pair<const std::string *, int> labels[] = {
        {&texts.I, qI}, {&texts.Ik, qIk}, {&texts.Ic, qIc}, {&texts.phi, qPhi}, {&texts.Y, qY}};
    for (const auto &[label, quantity] : labels) {
        const QString text = QString::fromStdString(*label);
        const QString unit = QString::fromUtf8(kExperimentQuantities[quantity].unit);
        QVERIFY2(text.endsWith(unit), qPrintable(text));
        QVERIFY2(SameNumberAsPrecise(QString::fromStdString(cells[4 + quantity]),
                                     LeadingNumber(text, u','), u','),
                 qPrintable(text));
    }
    QCOMPARE(texts.gk, std::string("0,003 См"));
    QCOMPARE(texts.bk, std::string("0,004 См"));
    QCOMPARE(texts.input.bc, entry.experiment.values[qBc]);
    // Without its coil test: the caption and why.
    const DiagramTexts alone = RowDiagram(entry, nullptr);
    QCOMPARE(alone.caption, std::string("Дослід № 7: U = 230 В, C = 7 мкФ"));
    QCOMPARE(alone.note, std::string("Для цього досліду немає даних випробування котушки."));
    QVERIFY(alone.I.empty());
}

// At the very resonance, b = bк − bc is a rounding tail; it is 0 as precise as gк and bк.
void TestJournalDiagrams::noiseAtResonanceIsZero()
{
    const CoilTestRecord coil = [] {
        SeparatorGuard comma(U',');
        return WorkedCoil();
    }();
    for (char32_t c : {U',', U'.'}) {
        SeparatorGuard separator(c);
        const std::string zero = c == U',' ? "0,000 См" : "0.000 См";
        const DiagramTexts texts =
            CircuitDiagram({200, 0.003, 0.004, 0.004 + 1.3e-7}, nullptr, coil, "", "");
        QCOMPARE(texts.b, zero);
        QCOMPARE(texts.note, ResonanceText());
        // A real difference is written as the caption of a susceptance writes it.
        QCOMPARE(CircuitDiagram({200, 0.003, 0.004, 0.0031}, nullptr, coil, "", "").b,
                 std::string(c == U',' ? "0,0009 См" : "0.0009 См"));
    }
}

// A small susceptance beside a gк of five decimals is a real difference, written out as such on
// the screen and in the protocol alike.
void TestJournalDiagrams::noLabelInExponentForm()
{
    SeparatorGuard separator(U',');
    const CoilTestRecord coil = WorkedCoil();
    const DiagramTexts texts =
        CircuitDiagram({200, 0.00123, 0.0045, 0.0045 + 6e-5}, nullptr, coil, "", "");
    QCOMPARE(QString::fromStdString(texts.b), QString("-0,00006 См"));
    for (const std::string *label :
         {&texts.U, &texts.I, &texts.Ik, &texts.Ic, &texts.IkActive, &texts.IkReactive, &texts.phi,
          &texts.phik, &texts.gk, &texts.bk, &texts.Yk, &texts.g, &texts.b, &texts.Y})
        QVERIFY2(label->find('E') == std::string::npos, label->c_str());
}

QTEST_GUILESS_MAIN(TestJournalDiagrams)
#include "tst_journal_diagrams.moc"
