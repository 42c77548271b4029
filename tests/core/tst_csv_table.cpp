// Tables for spreadsheets: the exact bytes of a file for either decimal separator, numbers in
// the shortest text that reads back to the same double, and the way back from the file to the
// very same cells.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <QtTest>

#include "core/csv_table.h"
#include "support/csv_reading.h"
#include "support/exact_double.h"
#include "support/separator_guard.h"

namespace {

constexpr char32_t kArabicSeparator = U'\u066B';  // two bytes in UTF-8

// QCOMPARE can print a QByteArray when a comparison fails.
QByteArray Bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

}  // namespace

// Checks the writer against exact bytes, then the reader against the writer. CsvNumberText(),
// CsvText(), ReadCsvText() and CsvNumberValue() take no separator argument, so each test sets the
// decimal separator with a SeparatorGuard before it calls them.
class TestCsvTable : public QObject {
    Q_OBJECT

private slots:
    void numberText_data();
    void numberText();
    void fileText_data();
    void fileText();
    void readsBackTheSameCells_data();
    void readsBackTheSameCells();
    void readingOtherLineEnds();
    void numberValueRefusesOtherFields_data();
    void numberValueRefusesOtherFields();
};

void TestCsvTable::numberText_data()
{
    QTest::addColumn<uint>("separator");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    const uint comma = U',';
    const uint point = U'.';
    // The sum is not the double nearest to 0.3, so all 17 digits are needed to read the same value
    // back.
    QTest::newRow("shortest, point") << point << 0.1 + 0.2 << QByteArray("0.30000000000000004");
    QTest::newRow("shortest, comma") << comma << 0.1 + 0.2 << QByteArray("0,30000000000000004");
    QTest::newRow("whole") << comma << 4.0 << QByteArray("4");
    QTest::newRow("zero") << comma << 0.0 << QByteArray("0");
    // The sign is kept, or reading back would give a different double.
    QTest::newRow("negative zero") << comma << -0.0 << QByteArray("-0");
    QTest::newRow("negative") << comma << -90.125 << QByteArray("-90,125");
    QTest::newRow("large, plain") << comma << 123456789012345680.0
                                  << QByteArray("123456789012345680");
    // Plain digits are used from 1e-6 up to but not including 1e21. The four rows from here sit on
    // either side of those limits: 9.5e20 and 1e-6 are plain, 1e21 and 9.5e-7 have an exponent.
    QTest::newRow("largest plain") << comma << 9.5e20 << QByteArray("950000000000000000000");
    QTest::newRow("beyond plain") << comma << 1e21 << QByteArray("1e+21");
    QTest::newRow("smallest plain") << comma << 1e-6 << QByteArray("0,000001");
    QTest::newRow("below plain") << comma << 9.5e-7 << QByteArray("9,5e-07");
    QTest::newRow("tiny") << comma << 1e-300 << QByteArray("1e-300");
    // One digit is enough for the smallest denormal, as no other double is nearer to 5e-324.
    QTest::newRow("denormal") << point << 5e-324 << QByteArray("5e-324");
    QTest::newRow("largest double")
        << point << std::numeric_limits<double>::max() << QByteArray("1.7976931348623157e+308");
    // The expected text is split before the 5 because a hex escape takes in all hex digits that
    // follow it.
    QTest::newRow("other separator") << uint(kArabicSeparator) << 1.5
                                     << QByteArray("1\xD9\xAB"
                                                   "5");
    // A value that is not finite has no number text and leaves its field empty.
    QTest::newRow("not a number: empty") << comma << std::nan("") << QByteArray();
    QTest::newRow("infinite: empty")
        << comma << -std::numeric_limits<double>::infinity() << QByteArray();
}

void TestCsvTable::numberText()
{
    QFETCH(uint, separator);
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    SeparatorGuard guard(separator);
    QCOMPARE(Bytes(CsvNumberText(value)), text);
}

// The decimal separator decides the field separator, and that decides which texts need quotes: "C,
// мкФ" is quoted only in the second file and "a;b" only in the first. Quotes and line breaks
// inside a text need quoting in both, with inner quotes doubled. The file starts with the UTF-8
// byte order mark, and each record, the last included, ends with CR LF.
void TestCsvTable::fileText_data()
{
    QTest::addColumn<uint>("separator");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("decimal comma: fields by semicolons")
        << uint(U',')
        << QByteArray("\xEF\xBB\xBF"
                      "C, мкФ;I, А;Примітка\r\n"
                      "1,5;0,25;\"a;b\"\r\n"
                      "2;-3;\"він сказав \"\"так\"\"\"\r\n"
                      "2,5;;\"два\r\nрядки\"\r\n");
    QTest::newRow("decimal point: fields by commas")
        << uint(U'.')
        << QByteArray("\xEF\xBB\xBF"
                      "\"C, мкФ\",\"I, А\",Примітка\r\n"
                      "1.5,0.25,a;b\r\n"
                      "2,-3,\"він сказав \"\"так\"\"\"\r\n"
                      "2.5,,\"два\r\nрядки\"\r\n");
}

void TestCsvTable::fileText()
{
    QFETCH(uint, separator);
    QFETCH(QByteArray, bytes);
    SeparatorGuard guard(separator);
    const CsvTable table{{"C, мкФ", "I, А", "Примітка"},
                         {{1.5, 0.25, std::string("a;b")},
                          {2.0, -3.0, std::string("він сказав \"так\"")},
                          {2.5, std::string(), std::string("два\r\nрядки")}}};
    QCOMPARE(Bytes(CsvText(table)), bytes);
}

void TestCsvTable::readsBackTheSameCells_data()
{
    QTest::addColumn<uint>("separator");
    QTest::newRow("decimal comma") << uint(U',');
    QTest::newRow("decimal point") << uint(U'.');
    QTest::newRow("two-byte separator") << uint(kArabicSeparator);
}

// Awkward values and texts, then a sample of doubles of every magnitude drawn from their bits.
void TestCsvTable::readsBackTheSameCells()
{
    QFETCH(uint, separator);
    SeparatorGuard guard(separator);
    // Headings and texts hold commas, semicolons, quotes and line breaks, so some need quoting
    // whichever field separator is used. Both zeros are there for the sign.
    CsvTable table{{"C, мкФ", "I; А", "\"cos φ\""},
                   {{1e-300, 0.1 + 0.2, 123456789012345680.0},
                    {-7.25, 0.0, -0.0},
                    {std::numeric_limits<double>::denorm_min(), 1e21, -1e-6},
                    {std::string("a,b;c"), std::string("\"\""), std::string("\r\n")},
                    {std::string(), std::string(" пробіл "), std::string("\n")}}};
    // The fixed seed gives the same 9000 numbers on each run, so a failure can be repeated.
    std::mt19937_64 bits(20260117);
    for (int i = 0; i < 3000; ++i) {
        std::vector<CsvCell> row;
        // Loops until three values are kept, because a pattern that is infinite or not a number is
        // dropped: it would be written as an empty field and could not be read back.
        while (row.size() < 3) {
            const double value = std::bit_cast<double>(std::uint64_t(bits()));
            if (std::isfinite(value))
                row.emplace_back(value);
        }
        table.rows.push_back(row);
    }

    const auto records = ReadCsvText(CsvText(table));
    // One more than the rows, for the headings. A line break inside a quoted cell that was taken
    // for the end of a record would change this count.
    QCOMPARE(records.size(), table.rows.size() + 1);
    QCOMPARE(records[0], table.headings);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto &row = table.rows[r];
        const auto &record = records[r + 1];
        QCOMPARE(record.size(), row.size());
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (const double *value = std::get_if<double>(&row[c])) {
                const std::optional<double> back = CsvNumberValue(record[c]);
                QVERIFY2(back, record[c].c_str());
                // QCOMPARE on plain doubles accepts a small difference and takes 0.0 and -0.0 as
                // equal, which would hide a lost digit or sign.
                QCOMPARE(ExactDouble{*back}, ExactDouble{*value});
            } else {
                QCOMPARE(record[c], std::get<std::string>(row[c]));
                // A text cell, the empty one included, must not turn into a number on the way
                // back.
                QVERIFY(!CsvNumberValue(record[c]));
            }
        }
    }
}

// What a spreadsheet or an editor may leave of a file: LF line ends, no last line end.
void TestCsvTable::readingOtherLineEnds()
{
    SeparatorGuard guard(U',');
    using Records = std::vector<std::vector<std::string>>;
    // The line break inside the quotes stays in the cell, while the one after them ends the
    // record. The final ";" has no line end and still gives a record of two empty fields.
    QCOMPARE(ReadCsvText("a;b\n1;\"x\ny\"\n;"), (Records{{"a", "b"}, {"1", "x\ny"}, {"", ""}}));
    // A byte order mark with nothing after it gives no records, not one empty record.
    QCOMPARE(ReadCsvText("\xEF\xBB\xBF"), Records{});
}

// The decimal separator is a comma for these rows, so "1.5" is refused, not read as 1 or 1.5. The
// whole field has to be a number: "1,5 А" and "1,5,5" are refused although they begin with one.
// 1e400 is refused and does not become infinity.
void TestCsvTable::numberValueRefusesOtherFields_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("I, А");
    QTest::newRow("the other decimal separator") << QByteArray("1.5");
    QTest::newRow("trailing text") << QByteArray("1,5 А");
    QTest::newRow("two separators") << QByteArray("1,5,5");
    QTest::newRow("infinite") << QByteArray("inf");
    QTest::newRow("beyond the double range") << QByteArray("1e400");
}

void TestCsvTable::numberValueRefusesOtherFields()
{
    QFETCH(QByteArray, field);
    SeparatorGuard guard(U',');
    QVERIFY(!CsvNumberValue(field.toStdString()));
}

QTEST_MAIN(TestCsvTable)
#include "tst_csv_table.moc"
