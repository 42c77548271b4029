// The protocol's content made from the journal and its checks: which rows' diagrams it shows
// unless the student ticks others, its blocks in order, the words it says where the journal has
// nothing, the instruments read from the checks, and its CSV file, which reads back to the very
// cells and doubles.
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "lab/course_texts.h"
#include "lab/coil/coil_parameters.h"
#include "lab/journal/journal_recompute.h"
#include "lab/measurement/measurement_texts.h"
#include "lab/protocol/protocol_content.h"
#include "support/csv_reading.h"
#include "support/separator_guard.h"

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

JournalRow Row(const std::string &U, const std::string &C, int coilTest = 1)
{
    JournalRow row;
    row.coilTest = coilTest;
    row.experiment.U = U;
    row.experiment.C = C;
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i) {
        row.experiment.values[i] = (i + 1) / 3.0;
        row.experiment.precisions[i] = 4;
    }
    return row;
}

CoilTestRecord WorkedCoil(const std::string &acCurrent, double bk)
{
    CoilTestRecord record;
    record.readings = {"100", acCurrent, "50", "120", "1"};
    record.f = 50;
    record.parameters.bk = bk;
    for (int i = 0; i < CoilTestRecord::kParameters; ++i)
        record.shownTexts[i] = "P" + std::to_string(i) + "=" + acCurrent;
    return record;
}

// The protocol of `journal` on 16.12.2026, its checks worked out for it.
ProtocolContent ContentOf(const JournalModel &journal)
{
    JournalChecks checks;
    checks.update(journal);
    return MakeProtocolContent(journal, checks, "16.12.2026", U',');
}

// The block after the heading `heading`; a failed check where there is none.
const ProtocolBlock &After(const ProtocolContent &c, const std::string &heading)
{
    static const ProtocolBlock none;
    for (std::size_t i = 0; i + 1 < c.blocks.size(); ++i)
        if (c.blocks[i].kind == ProtocolBlock::Kind::Heading && c.blocks[i].text == heading)
            return c.blocks[i + 1];
    [] { QFAIL("no such heading"); }();
    return none;
}

std::vector<std::string> Texts(const ProtocolContent &c, ProtocolBlock::Kind kind)
{
    std::vector<std::string> texts;
    for (const ProtocolBlock &block : c.blocks)
        if (block.kind == kind)
            texts.push_back(block.text);
    return texts;
}

std::vector<std::string> Headings(const ProtocolContent &c)
{
    return Texts(c, ProtocolBlock::Kind::Heading);
}

}  // namespace

class TestProtocolContent : public QObject {
    Q_OBJECT

private slots:
    void emptyJournalSaysSoInWords();
    void fullJournal();
    void recordBookAndVirtualBench_data();
    void recordBookAndVirtualBench();
    void coilTestsRowsJoinedInRuns_data();
    void coilTestsRowsJoinedInRuns();
    void instrumentsFromTheChecks();
    void chartTitles();
    void csvHoldsTheCellsAndFullNumberTexts_data();
    void csvHoldsTheCellsAndFullNumberTexts();
    void fileName();
    void selfCheckSection();
};

void TestProtocolContent::emptyJournalSaysSoInWords()
{
    JournalContent empty;
    empty.fields.student = "   ";
    empty.diagrams = {false, {1}};  // a row that is not there is not shown
    const ProtocolContent c = ContentOf(JournalModel(empty));
    QVERIFY(c.coilTests.empty());
    QCOMPARE(After(c, "Випробування котушки").text,
             std::string("Котушку не випробувано: показів приладів і параметрів котушки немає."));
    const ProtocolBlock &table = After(c, "Таблиця вимірювань");
    QVERIFY(table.kind == ProtocolBlock::Kind::Table);
    QVERIFY(table.table.rows.empty());
    QCOMPARE(table.table.emptyNote,
             std::string("Дослідів не проведено: у журналі немає жодного рядка вимірювань."));
    QVERIFY(c.diagramRows.empty());
    QCOMPARE(After(c, "Векторні діаграми і трикутники провідностей").text,
             std::string("Дослідів не проведено, тож векторних діаграм немає."));
    // What was not typed is a line to fill in by hand, never empty space.
    QCOMPARE(c.performedBy,
             std::string("Виконав(ла): студент(ка) групи ") + kBlankLine + "   " + kBlankLine);
    QCOMPARE(c.checkedBy, std::string("Перевірив(ла): ") + kBlankLine + " (підпис)");
    QCOMPARE(c.institution,
             (std::vector<std::string>{"ЗАРІЧАНСЬКИЙ ДЕРЖАВНИЙ ПОЛІТЕХНІЧНИЙ ІНСТИТУТ",
                                       "Факультет енергетики та автоматики",
                                       "Кафедра електротехніки та електроніки"}));
    QCOMPARE(c.blocks.back().text, std::string("Висновків не записано."));
    QCOMPARE(Texts(c, ProtocolBlock::Kind::ListItem).size(), std::size_t(5 + 7));
    // Nothing measured and no range set: no instruments, no uncertainties.
    QVERIFY(!c.usesInstruments);
    QCOMPARE(Headings(c),
             (std::vector<std::string>{"Мета роботи", "Схеми дослідів", "Розрахункові формули",
                                       "Випробування котушки", "Таблиця вимірювань",
                                       "Векторні діаграми і трикутники провідностей", "Графіки",
                                       "Контрольні запитання", "Висновки"}));
}

// Every coil test a row was made with is in the protocol, and the latest, which the charts use;
// one that nothing refers to in between is not.
void TestProtocolContent::fullJournal()
{
    SeparatorGuard separator(U',');
    JournalContent content;
    content.separator = U',';
    content.fields = {" Петренко Іван ", "ЕА-21", "\nСтрум найменший при C₀.\n\n",
                      "Коваленко О. П.", ""};
    content.coilTests = {WorkedCoil("0,5", 0.004), WorkedCoil("0,7", 0.005), WorkedCoil("2", 0.016),
                         WorkedCoil("3", 0)};
    const std::pair<int, JournalRow> rows[] = {{1, Row("200", "10", 1)},
                                               {2, Row("200", "12,5", 0)},
                                               {4, Row("200", "11", 1)},
                                               {5, Row("200", "30", 3)},
                                               {7, Row("200", "31", 1)}};
    for (const auto &[number, row] : rows)
        content.rows.push_back({number, row.coilTest, row.experiment, {}});
    content.nextNumber = 8;
    content.diagrams = {false, {2}};
    const JournalModel journal(content);
    const ProtocolContent c = ContentOf(journal);
    QCOMPARE(c.performedBy, std::string("Виконав(ла): студент(ка) групи ЕА-21   Петренко Іван"));
    QCOMPARE(c.checkedBy,
             std::string("Перевірив(ла): Коваленко О. П.   ") + kBlankLine + " (підпис)");
    QCOMPARE(c.course, std::string("Дисципліна: Електротехніка електроніка та мікропроцесорна "
                                   "техніка"));
    QCOMPARE(c.date, std::string("Дата: 16.12.2026"));
    QCOMPARE(c.gradeLabel, std::string("Оцінка"));

    QCOMPARE(c.coilTests.size(), std::size_t(3));
    const ProtocolCoilTest &first = c.coilTests[0];
    QCOMPARE(first.number, 1);
    QCOMPARE(first.heading, std::string("Випробування котушки № 1"));
    QCOMPARE(first.readings, std::string("Змінний струм: Uк = 100 В, Ік = 0,5 А, f = 50 Гц.   "
                                         "Постійний струм: Uк = 120 В, Ік = 1 А."));
    QCOMPARE(first.results, std::vector<std::string>(content.coilTests[0].shownTexts.begin(),
                                                     content.coilTests[0].shownTexts.end()));
    // C₀ = bк / ω = 0,004 / (2π·50) F = 12,73 µF.
    QCOMPARE(first.resonance,
             std::string("Резонанс струмів у колі з цією котушкою: C₀ = bк / ω = 12,73 мкФ."));
    QCOMPARE(first.rowsNote, std::string("З цією котушкою зроблено рядки 1, 4, 7 таблиці."));
    QCOMPARE(c.coilTests[1].number, 3);
    QCOMPARE(c.coilTests[1].rowsNote, std::string("З цією котушкою зроблено рядок 5 таблиці."));
    // The latest, with no row and no C₀ (no susceptance).
    QCOMPARE(c.coilTests[2].number, 4);
    QVERIFY(c.coilTests[2].resonance.empty());
    QCOMPARE(c.coilTests[2].rowsNote, std::string("З цією котушкою дослідів у таблиці немає."));
    // Each coil test under its heading, the last set apart from the note on C₀ under them.
    const ProtocolBlock &last = After(c, "Випробування котушки № 4");
    QVERIFY(last.kind == ProtocolBlock::Kind::CoilTest);
    QCOMPARE(last.index, 2);
    QVERIFY(last.setApart);
    QVERIFY(After(c, "Випробування котушки № 1").kind == ProtocolBlock::Kind::CoilTest);
    const std::vector<std::string> notes = Texts(c, ProtocolBlock::Kind::Note);
    QCOMPARE(notes.size(), std::size_t(1));
    QVERIFY(notes[0].find("C₀ = bк / ω") != std::string::npos);

    const ProtocolTable &table = After(c, "Таблиця вимірювань").table;
    QCOMPARE(table.headings, JournalHeadings());
    QCOMPARE(table.rows.size(), std::size_t(5));
    QCOMPARE(table.rows[1], JournalCells(2, rows[1].second));
    QCOMPARE(table.rows[1][1], std::string("—"));
    QCOMPARE(c.diagramRows, std::vector<int>{1});
    QVERIFY(After(c, "Векторні діаграми і трикутники провідностей").kind ==
            ProtocolBlock::Kind::Diagram);
    QCOMPARE(c.blocks.back().text, std::string("Струм найменший при C₀."));

    // The CSV's coil tests: the readings and the parameters as numbers, C₀ where there is one.
    const CsvTable coils = CoilTestsCsvTable(c.coilTests, content.coilTests);
    QCOMPARE(coils.rows.size(), std::size_t(3));
    QCOMPARE(coils.headings.size(), coils.rows[0].size());
    QCOMPARE(std::get<std::string>(coils.rows[0][0]), std::string("1"));
    QCOMPARE(std::get<std::string>(coils.rows[0][2]), std::string("0,5"));
    QCOMPARE(std::get<std::string>(coils.rows[0][12]), std::string("0,004"));
    QCOMPARE(std::get<std::string>(coils.rows[0][15]),
             FullNumberText(*ResonanceMicrofarads(content.coilTests[0])));
    QCOMPARE(std::get<std::string>(coils.rows[2][15]), std::string());
}

// With the instruments the protocol has their table, the uncertainties' formulas, each coil
// test's uncertainties and the measured currents against the calculated ones, all read from the
// journal's checks; under the comparison stand each row's checks beyond the currents, whatever
// their first letter, and never a current's line again.
void TestProtocolContent::recordBookAndVirtualBench_data()
{
    QTest::addColumn<QByteArray>("recordBook");
    QTest::addColumn<bool>("bench");
    QTest::addColumn<QString>("performedBy");
    QTest::addColumn<QString>("benchLine");
    const QString by = QStringLiteral("Виконав(ла): студент(ка) групи ЕА-21   Петренко Іван");
    QTest::newRow("neither") << QByteArray() << false << by << QString();
    QTest::newRow("a number typed")
        << QByteArray(" 123456 ") << false << by + QStringLiteral(", залікова книжка № 123456")
        << QString();
    QTest::newRow("the virtual bench")
        << QByteArray("123456") << true << by
        << QStringLiteral("Віртуальний стенд, варіант 61C241C2, залікова книжка № 123456");
    QTest::newRow("the bench, the number erased")
        << QByteArray() << true << by
        << QStringLiteral("Віртуальний стенд, варіант 61C241C2, залікова книжка № ") +
               QString::fromUtf8(kBlankLine);
}

// The record-book number in the title block: with the variant of the virtual bench where the
// work was done on it, else beside the name where one was typed; a protocol of neither reads
// as before.
void TestProtocolContent::recordBookAndVirtualBench()
{
    QFETCH(QByteArray, recordBook);
    QFETCH(bool, bench);
    QFETCH(QString, performedBy);
    QFETCH(QString, benchLine);
    JournalContent content;
    content.fields = {"Петренко Іван", "ЕА-21", "", "", recordBook.toStdString()};
    if (bench)
        content.virtualBench = VirtualBenchUse{"61C241C2"};
    const ProtocolContent c = ContentOf(JournalModel(content));
    QCOMPARE(QString::fromStdString(c.performedBy), performedBy);
    QCOMPARE(QString::fromStdString(c.virtualBench), benchLine);
}

void TestProtocolContent::coilTestsRowsJoinedInRuns_data()
{
    QTest::addColumn<std::vector<int>>("numbers");  // the rows made with coil test № 1
    QTest::addColumn<QString>("rows");
    QTest::newRow("one") << std::vector<int>{4} << "рядок 4";
    QTest::newRow("two consecutive") << std::vector<int>{1, 2} << "рядки 1, 2";
    QTest::newRow("three consecutive") << std::vector<int>{1, 2, 3} << "рядки 1–3";
    QTest::newRow("runs and single rows")
        << std::vector<int>{1, 2, 3, 5, 6, 9, 11, 12, 13, 14} << "рядки 1–3, 5, 6, 9, 11–14";
}

// Consecutive rows of a coil test are written as a run, as a teacher reads them.
void TestProtocolContent::coilTestsRowsJoinedInRuns()
{
    QFETCH(std::vector<int>, numbers);
    QFETCH(QString, rows);
    SeparatorGuard separator(U',');
    JournalContent content;
    content.separator = U',';
    content.coilTests = {WorkedCoil("0,5", 0.004), WorkedCoil("0,7", 0.005)};
    for (int number = 1; number <= numbers.back() + 1; ++number) {
        const bool first = std::find(numbers.begin(), numbers.end(), number) != numbers.end();
        const JournalRow row = Row("200", "10", first ? 1 : 2);
        content.rows.push_back({number, row.coilTest, row.experiment, {}});
    }
    content.nextNumber = numbers.back() + 2;
    const ProtocolContent c = ContentOf(JournalModel(content));
    QCOMPARE(QString::fromStdString(c.coilTests.at(0).rowsNote),
             "З цією котушкою зроблено " + rows + " таблиці.");
}

void TestProtocolContent::instrumentsFromTheChecks()
{
    SeparatorGuard separator(U',');
    JournalContent content;
    content.separator = U',';
    CoilTestRecord coil = WorkedCoil("0,5", 0.004);
    coil.parameters = ComputeCoilParameters(100, 0.5, 50, 120, 1);
    content.coilTests = {coil};
    content.rows = {{1, 1, Row("200", "10", 1).experiment, {"0,74", "0,6", "0,5", "90"}},
                    {2, 1, Row("200", "12", 1).experiment, {}},
                    {3, 1, Row("200", "14", 1).experiment, {"", "0,5", "", ""}}};
    content.nextNumber = 4;
    for (Meter &meter : content.instruments.meters)
        meter = {1.0, 250.0};
    const JournalModel journal(content);
    JournalChecks checks;
    checks.update(journal);
    const ProtocolContent c = MakeProtocolContent(journal, checks, "16.12.2026", U',');
    QVERIFY(c.usesInstruments);
    const std::vector<std::string> headings = Headings(c);
    for (const char *heading : {"Оцінка похибок", "Прилади", "Виміряне й розраховане"})
        QVERIFY2(std::count(headings.begin(), headings.end(), heading) == 1, heading);
    QCOMPARE(c.instruments.rows.size(), std::size_t(kMeterCount));
    QVERIFY(After(c, "Прилади").setApart);

    const std::optional<CoilUncertainties> &u = checks.coilTest(1);
    QVERIFY(u);
    QCOMPARE(c.coilTests[0].uncertainties, CoilUncertaintyLines(*u, U','));

    // Three currents of row 1 and one of row 3; row 2 measured nothing.
    QCOMPARE(c.comparison.rows.size(), std::size_t(4));
    QCOMPARE(c.comparison.rows[3][0], std::string("3"));
    const ProtocolBlock &comparison = After(c, "Виміряне й розраховане");
    QVERIFY(comparison.kind == ProtocolBlock::Kind::Table);
    QVERIFY(comparison.setApart);
    // Row 1's checks beyond its three currents (cos φ, φ and Kirchhoff's first law) are a table
    // of their own with the values the journal window writes, not a sentence per row; row 3
    // measured only Iк, so it has none.
    const std::vector<std::string> all =
        RowComparisonLines(checks.row(1), content.rows[0].measured, U',');
    QCOMPARE(all.size(), std::size_t(3 + 3));
    QCOMPARE(c.rowChecks.rows.size(), std::size_t(1));
    const std::vector<std::string> &row = c.rowChecks.rows[0];
    QCOMPARE(row.size(), c.rowChecks.headings.size());
    QCOMPARE(row[0], std::string("1"));
    QCOMPARE("Виміряний cos φ = " + row[1], all[3]);
    QCOMPARE("Виміряний φ = " + row[2], all[4]);
    for (int i : {3, 4, 5, 6})
        QVERIFY2(all[5].find(row[i]) != std::string::npos, row[i].c_str());
    const ProtocolBlock &checksTable = After(c, "Виміряні cos φ і φ, перший закон Кірхгофа");
    QVERIFY(checksTable.kind == ProtocolBlock::Kind::Table);
    for (const ProtocolBlock &block : c.blocks)
        QVERIFY2(block.text.rfind("Дослід № ", 0) != 0, block.text.c_str());

    // The rows' table has the readings of the bench after U and C, as typed; none where none.
    const ProtocolBlock &rows = After(c, "Таблиця вимірювань");
    QCOMPARE(rows.table.headings[4], std::string("I вим., А"));
    QCOMPARE(rows.table.headings[7], std::string("P вим., Вт"));
    QCOMPARE(rows.table.headings[8], std::string("I, А"));
    QCOMPARE(rows.table.rows[0][4], std::string("0,74"));
    QCOMPARE(rows.table.rows[0][7], std::string("90"));
    QCOMPARE(rows.table.rows[1][4], std::string());
    QCOMPARE(rows.table.rows[2][5], std::string("0,5"));
    // And so has the CSV's, as numbers.
    const CsvTable csv = MeasurementCsvTable(journal.rows(), true);
    QCOMPARE(csv.headings, rows.table.headings);
    QCOMPARE(std::get<std::string>(csv.rows[0][7]), std::string("90"));
    QCOMPARE(std::get<std::string>(csv.rows[1][4]), std::string());
}

// Ours are written correctly; a title with nothing to mend stays as it is.
void TestProtocolContent::chartTitles()
{
    QCOMPARE(SpeltRight("Графік залежності кута (ф) у електричному колі від зміни величини "
                        "емності конденсатора С"),
             std::string("Графік залежності кута (ф) у електричному колі від зміни величини "
                         "ємності конденсатора С"));
    const std::string right = "Графік залежності струмів від величини ємності конденсатора С";
    QCOMPARE(SpeltRight(right), right);
}

void TestProtocolContent::csvHoldsTheCellsAndFullNumberTexts_data()
{
    QTest::addColumn<char32_t>("separator");
    QTest::newRow("comma") << U',';
    QTest::newRow("point") << U'.';
}

void TestProtocolContent::csvHoldsTheCellsAndFullNumberTexts()
{
    QFETCH(char32_t, separator);
    SeparatorGuard guard(separator);
    const std::string point = separator == U',' ? "," : ".";
    std::vector<JournalRow> rows = {Row("200", "12" + point + "73"), Row("230", "7", 0)};
    // Values whose shortest texts have a binary tail, and small and large ones.
    rows[0].experiment.values[0] = 0.1 + 0.2;
    rows[0].experiment.values[9] = 0.0040000000000000001;
    rows[1].experiment.values[13] = -36.86989764584402;
    rows[1].experiment.values[10] = 1e-7;
    rows[1].experiment.values[3] = 123456789012.5;
    CsvTable points;
    points.headings = {"C, мкФ", "I, А"};
    points.rows = {{1.0, 0.1 + 0.7}, {1.1, 2.0 / 3}};
    const std::string text = CsvSectionsText(
        {{"Таблиця вимірювань", MeasurementCsvTable(rows)}, {"Струми; I, Iк, Iс", points}});

    QVERIFY(text.rfind("\xEF\xBB\xBF", 0) == 0);
    QCOMPARE(text.find("\xEF\xBB\xBF", 1), std::string::npos);
    const auto records = ReadCsvText(text);
    // Title, headings, two rows; an empty line; title, headings, two rows.
    QCOMPARE(records.size(), std::size_t(9));
    QCOMPARE(records[0], std::vector<std::string>{"Таблиця вимірювань"});
    QCOMPARE(records[1], JournalHeadings());
    for (int r = 0; r < 2; ++r) {
        const std::vector<std::string> &fields = records[2 + r];
        QCOMPARE(fields.size(), std::size_t(kJournalColumns));
        QCOMPARE(CsvNumberValue(fields[0]), std::optional<double>(r + 1));
        QCOMPARE(CsvNumberValue(fields[2]),
                 std::optional<double>(ReadNumberText(rows[r].experiment.U)));
        QCOMPARE(CsvNumberValue(fields[3]),
                 std::optional<double>(ReadNumberText(rows[r].experiment.C)));
        // The quantities as the program's full number texts: 15 significant digits.
        for (int i = 0; i < ExperimentRecord::kQuantities; ++i)
            QCOMPARE(fields[4 + i], FullNumberText(rows[r].experiment.values[i]));
    }
    // Not the binary tail of the shortest round trip ("0,30000000000000004").
    QCOMPARE(records[2][4], "0" + point + "3");
    QCOMPARE(records[3][4 + 3], "123456789012" + point + "5");
    QCOMPARE(CsvNumberValue(records[2][1]), std::optional<double>(1));
    QCOMPARE(records[3][1], std::string("—"));
    QCOMPARE(records[2][3], "12" + point + "73");
    QCOMPARE(records[4], std::vector<std::string>{""});
    QCOMPARE(records[5], std::vector<std::string>{"Струми; I, Iк, Iс"});
    QCOMPARE(records[6], points.headings);
    QCOMPARE(CsvNumberValue(records[7][1]), std::optional<double>(0.1 + 0.7));
    QCOMPARE(CsvNumberValue(records[8][0]), std::optional<double>(1.1));
    QCOMPARE(CsvNumberValue(records[8][1]), std::optional<double>(2.0 / 3));
}

void TestProtocolContent::fileName()
{
    QCOMPARE(ProtocolFileName(" Петренко Іван ", "2026-12-16"),
             std::string("Лабораторна робота 1.7 Петренко Іван 2026-12-16"));
    QCOMPARE(ProtocolFileName("", "2026-12-16"), std::string("Лабораторна робота 1.7 2026-12-16"));
}

// The section of the student's own calculation comes only with something typed, after the
// measurements, a part for each coil test and row with its table, why and the count.
void TestProtocolContent::selfCheckSection()
{
    SeparatorGuard separator(U',');
    JournalModel journal;
    const CoilTestRecord coil = RecomputeCoilTest({"100", "0,5", "50", "120", "1"});
    journal.addCoilTest(coil);
    const int row = journal.addExperiment(RecomputeExperiment(coil, "200", "10", "50"));
    const auto headings = [](const ProtocolContent &c) { return Headings(c); };
    const auto has = [&](const ProtocolContent &c) {
        const std::vector<std::string> h = headings(c);
        return std::find(h.begin(), h.end(), "Самоперевірка розрахунків") != h.end();
    };
    QVERIFY(!has(ContentOf(journal)));

    journal.setCoilAnswer(1, 0, false, "220");
    journal.setCoilAnswer(1, 2, false, "184,4");
    journal.setRowAnswer(row, 0, "0,62");
    const ProtocolContent c = ContentOf(journal);
    QVERIFY(has(c));
    QCOMPARE(After(c, "Самоперевірка розрахунків").kind, ProtocolBlock::Kind::Paragraph);
    QCOMPARE(c.selfChecks.size(), std::size_t(2));
    QCOMPARE(c.selfChecks[0].tally, std::string("правильно 0 з 2, за вашими попередніми 1"));
    int parts = 0;
    for (const ProtocolBlock &block : c.blocks)
        if (block.kind == ProtocolBlock::Kind::SelfCheck)
            QCOMPARE(block.index, parts++);
    QCOMPARE(parts, 2);
}

QTEST_APPLESS_MAIN(TestProtocolContent)
#include "tst_protocol_content.moc"
