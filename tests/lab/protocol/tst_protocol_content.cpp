// The protocol's content made from the journal: which rows' diagrams it shows unless the student
// ticks others, the words it says where the journal has nothing, and its CSV file, which reads
// back to the very cells and doubles.
#include <QtTest>
#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "lab/course_texts.h"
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

std::vector<JournalRow> RowsOfC(const QStringList &capacitances)
{
    std::vector<JournalRow> rows;
    for (const QString &C : capacitances)
        rows.push_back(Row("200", C.toStdString()));
    return rows;
}

}  // namespace

class TestProtocolContent : public QObject {
    Q_OBJECT

private slots:
    void defaultDiagramRows_data();
    void defaultDiagramRows();
    void emptyJournalSaysSoInWords();
    void fullJournal();
    void chartTitles();
    void csvHoldsTheCellsAndFullNumberTexts_data();
    void csvHoldsTheCellsAndFullNumberTexts();
    void fileName();
};

void TestProtocolContent::defaultDiagramRows_data()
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

void TestProtocolContent::defaultDiagramRows()
{
    QFETCH(QStringList, capacitances);
    QFETCH(double, c0);
    QFETCH(std::vector<int>, expected);
    SeparatorGuard separator(U',');
    const std::optional<double> resonance =
        std::isnan(c0) ? std::nullopt : std::optional<double>(c0);
    QCOMPARE(DefaultDiagramRows(RowsOfC(capacitances), resonance), expected);
}

void TestProtocolContent::emptyJournalSaysSoInWords()
{
    ProtocolInput input;
    input.name = "   ";
    input.date = "16.12.2026";
    input.diagramRows = {0};  // a row that is not there is not shown
    const ProtocolContent c = MakeProtocolContent(input);
    QVERIFY(c.coilTests.empty());
    QCOMPARE(c.coilNote,
             std::string("Котушку не випробувано: показів приладів і параметрів котушки немає."));
    QVERIFY(c.tableRows.empty());
    QCOMPARE(c.tableNote,
             std::string("Дослідів не проведено: у журналі немає жодного рядка вимірювань."));
    QVERIFY(c.diagramRows.empty());
    QCOMPARE(c.diagramNote, std::string("Дослідів не проведено, тож векторних діаграм немає."));
    // What was not typed is a line to fill in by hand, never empty space.
    QCOMPARE(c.performedBy,
             std::string("Виконав(ла): студент(ка) групи ") + kBlankLine + "   " + kBlankLine);
    QCOMPARE(c.checkedBy, std::string("Перевірив(ла): ") + kBlankLine + " (підпис)");
    QCOMPARE(c.institution,
             (std::vector<std::string>{"ЗАРІЧАНСЬКИЙ ДЕРЖАВНИЙ ПОЛІТЕХНІЧНИЙ ІНСТИТУТ",
                                       "Факультет енергетики та автоматики",
                                       "Кафедра електротехніки та електроніки"}));
    QCOMPARE(c.conclusions, std::string("Висновків не записано."));
    QCOMPARE(c.aims.size(), std::size_t(5));
    QCOMPARE(c.questions.size(), std::size_t(7));
}

// Every coil test a row was made with is in the protocol, and the latest, which the charts use;
// one that nothing refers to in between is not.
void TestProtocolContent::fullJournal()
{
    SeparatorGuard separator(U',');
    ProtocolInput input;
    input.name = " Петренко Іван ";
    input.group = "ЕА-21";
    input.teacher = "Коваленко О. П.";
    input.conclusions = "\nСтрум найменший при C₀.\n\n";
    input.date = "16.12.2026";
    const auto coil = [](const std::string &acCurrent, double bk) {
        CoilTestRecord record;
        record.readings = {"100", acCurrent, "50", "120", "1"};
        record.f = 50;
        record.parameters.bk = bk;
        for (int i = 0; i < CoilTestRecord::kParameters; ++i)
            record.shownTexts[i] = "P" + std::to_string(i) + "=" + acCurrent;
        return record;
    };
    input.coilTests = {coil("0,5", 0.004), coil("0,7", 0.005), coil("2", 0.016), coil("3", 0)};
    input.rows = {Row("200", "10", 1), Row("200", "12,5", 0), Row("200", "11", 1),
                  Row("200", "30", 3), Row("200", "31", 1)};
    input.numbers = {1, 2, 4, 5, 7};
    input.diagramRows = {1, 5};
    const ProtocolContent c = MakeProtocolContent(input);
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
    QCOMPARE(first.results, std::vector<std::string>(input.coilTests[0].shownTexts.begin(),
                                                     input.coilTests[0].shownTexts.end()));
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
    QVERIFY(c.coilNote.empty());
    QVERIFY(c.resonanceNote.find("C₀ = bк / ω") != std::string::npos);

    QCOMPARE(c.tableHeadings, JournalHeadings());
    QCOMPARE(c.tableRows.size(), std::size_t(5));
    QCOMPARE(c.tableRows[1], JournalCells(2, input.rows[1]));
    QCOMPARE(c.tableRows[1][1], std::string("—"));
    QVERIFY(c.tableNote.empty());
    QCOMPARE(c.diagramRows, std::vector<int>{1});
    QVERIFY(c.diagramNote.empty());
    QCOMPARE(c.conclusions, std::string("Струм найменший при C₀."));

    // The CSV's coil tests: the readings and the parameters as numbers, C₀ where there is one.
    const CsvTable coils = CoilTestsCsvTable(c.coilTests, input.coilTests);
    QCOMPARE(coils.rows.size(), std::size_t(3));
    QCOMPARE(coils.headings.size(), coils.rows[0].size());
    QCOMPARE(std::get<std::string>(coils.rows[0][0]), std::string("1"));
    QCOMPARE(std::get<std::string>(coils.rows[0][2]), std::string("0,5"));
    QCOMPARE(std::get<std::string>(coils.rows[0][12]), std::string("0,004"));
    QCOMPARE(std::get<std::string>(coils.rows[0][15]),
             FullNumberText(*ResonanceMicrofarads(input.coilTests[0])));
    QCOMPARE(std::get<std::string>(coils.rows[2][15]), std::string());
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

QTEST_APPLESS_MAIN(TestProtocolContent)
#include "tst_protocol_content.moc"
