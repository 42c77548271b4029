#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include <QtTest>

#include "core/failure.h"
#include "core/number_text.h"
#include "support/exact_double.h"
#include "support/failure_message.h"
#include "support/separator_guard.h"

namespace {

constexpr char32_t kArabicSeparator = U'\u066B';  // two bytes in UTF-8

// Goes through QString, where bytes that are not UTF-8 become replacement characters. Byte-exact
// messages are therefore compared in failureMessages() instead.
QString ConversionMessage(const QByteArray &text)
{
    return QString::fromUtf8("'" + text + "' is not a valid floating point value");
}

}  // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void beyondTheDoubleRange();
    void writing_data();
    void writing();
    void withoutExponent_data();
    void withoutExponent();
    void failureMessages();
    void fullTextReadsBackAsFifteenDigits();
};

void TestNumberText::reading_data()
{
    // The column types must match those named by QFETCH in reading(), so the separator is passed
    // as uint in both places.
    QTest::addColumn<uint>("separator");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");     // when no failure is expected
    QTest::addColumn<QString>("failure");  // exact message, or empty

    const auto ok = [](const char *tag, char32_t sep, const QByteArray &text, double value) {
        QTest::newRow(tag) << uint(sep) << text << value << QString();
    };
    // The 0.0 only fills the column: reading() does not compare the value when a failure message
    // is given.
    const auto bad = [](const char *tag, char32_t sep, const QByteArray &text) {
        QTest::newRow(tag) << uint(sep) << text << 0.0 << ConversionMessage(text);
    };

    ok("blanks before and after", U',', "  12  ", 12);
    ok("comma fraction", U',', "0,5", 0.5);
    ok("small e", U',', "1e3", 1000);
    ok("plus sign", U',', "+5", 5);
    ok("minus sign", U',', "-0,25", -0.25);
    ok("negative zero keeps its sign", U',', "-0", -0.0);
    // An exponent mark with no digits after it, signed or not, counts as exponent zero.
    ok("E without digits", U',', "1E", 1);
    ok("E and sign without digits", U',', "1E+", 1);
    // A separator with no digits on either side still reads as zero, whereas an empty text or a
    // lone minus is refused below.
    ok("lone separator", U',', ",", 0);
    ok("separator first", U',', ",5", 0.5);
    ok("separator last", U',', "5,", 5);
    ok("fraction and exponent", U',', "1,5e-3", 0.0015);
    ok("leading zeros", U',', "00012", 12);
    ok("leading zeros in the exponent", U',', "1E0000000000005", 1e5);
    // Too small a value becomes zero without a failure, while too large a one is an overflow.
    ok("below the double range", U',', "1E-400", 0);
    ok("denormal", U',', "4,9406564584124654E-324", 4.9406564584124654e-324);
    // The value is about 1.2E-321, a denormal, although the exponent alone lies far below the
    // double range: digits and exponent have to be combined before narrowing to double.
    ok("many digits and a big negative exponent", U',', "12345678901234567890E-340",
       12345678901234567890e-340);
    ok("more digits than 2^64 holds", U',', "123456789012345678901234567890",
       123456789012345678901234567890.0);
    ok("exact decimal of the double nearest 0.1", U',',
       "0,1000000000000000055511151231257827021181583404541015625", 0.1);
    // The decimal is rounded to extended precision first and to double when stored. A text
    // that lands on the midpoint between two doubles in extended precision then goes to the
    // even one, even where the decimal itself lies nearer the odd one.
    ok("midpoint: 19 digits, comma", U',', "835,9477441330248553",
       std::bit_cast<double>(0x408A1F94FAE0428Aull));
    ok("midpoint: a full number text", U',', "12360461,8283543",
       std::bit_cast<double>(0x41679361BA81E0E0ull));
    ok("midpoint: 18 digits, point", U'.', "3.43581136929800679",
       std::bit_cast<double>(0x400B7C8AABD2E11Cull));
    ok("midpoint: even above", U',', "4,729782941781190686E-1",
       std::bit_cast<double>(0x3FDE4546C04D9FF8ull));
    ok("midpoint: negative", U',', "-9,280812873338419749E-4",
       -std::bit_cast<double>(0x3F4E694F6378F1C4ull));
    ok("midpoint: large", U',', "7,416872713276494751E11",
       std::bit_cast<double>(0x4265960033F3F4C8ull));
    // The midpoint between 1 and the next double, 1 + 2^-52. The tie goes to 1, whose last
    // mantissa bit is even.
    ok("midpoint: exact decimal of 1 + 2^-53", U',',
       "1,00000000000000011102230246251565404236316680908203125", 1.0);
    // The excess over the midpoint is about 1e-33, far less than the extended spacing of 2^-63
    // near 1. It vanishes in the first rounding, and the second sees an exact tie; rounding
    // straight to double would give 1 + 2^-52.
    ok("midpoint: just above 1 + 2^-53, more digits than extended holds", U',',
       "1,000000000000000111022302462515655", 1.0);
    ok("point separator", U'.', "1.5", 1.5);
    ok("two-byte separator", kArabicSeparator, "1\u066B5", 1.5);
    ok("two-byte separator alone", kArabicSeparator, "\u066B", 0);

    bad("empty", U',', "");
    bad("blanks only", U',', "   ");
    bad("lone minus", U',', "-");
    bad("letters", U',', "abc");
    bad("exponent without mantissa", U',', "E5");
    bad("blank inside", U',', "1 000");
    bad("tab is not a blank", U',', "\t1");
    bad("two signs", U',', "+-1");
    bad("second exponent", U',', "1e5e");
    bad("point while the separator is a comma", U',', "1.5");
    bad("comma while the separator is a point", U'.', "1,5");
    bad("point while the separator is two bytes", kArabicSeparator, "1.5");
    // 0xD9 begins the UTF-8 form of U+066B, so matching the first byte alone must not count as a
    // separator.
    bad("first byte of a two-byte separator", kArabicSeparator, "1\xD9");
    // Exponent digits stop being taken once 500 is reached, so the last 0 remains as stray text.
    // 1E4999 below gets past this, since 499 still admits a digit, and fails on its size instead.
    bad("exponent digit left over at 500", U',', "1E5000");
    bad("negative exponent digit left over at 500", U',', "1E-5000");
    bad("beyond the extended range", U',', "1E4999");
    bad("zero times a power beyond the extended range", U',', "0E4999");
    // The result, 10^4900, would fit the extended range, but the digits alone make 10^5000, which
    // is refused before the exponent can bring it down.
    bad("digits beyond the extended range", U',', "1" + QByteArray(5000, '0') + ",0E-100");
    // The literal is split because "\05" would be read as one octal escape. The length 3 is given
    // because the text would otherwise end at the NUL.
    bad("NUL byte inside", U',',
        QByteArray("1\0"
                   "5",
                   3));
}

void TestNumberText::reading()
{
    QFETCH(uint, separator);
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    QFETCH(QString, failure);
    SeparatorGuard guard(separator);

    double read = 0;
    // QCOMPARE leaves the function on a mismatch, so the value is compared only after the outcome
    // itself was as expected.
    QCOMPARE(FailureMessage([&] { read = ReadNumberText(text.toStdString()); }), failure);
    if (failure.isEmpty())
        QCOMPARE(ExactDouble{read}, ExactDouble{value});
}

void TestNumberText::beyondTheDoubleRange()
{
    SeparatorGuard guard(U',');
    // The text reads as an extended value; only storing it as a double overflows.
    const Extended big = ParseNumberText("1E400");
    // Neither operand fits a double, but their quotient does. Narrowing it also absorbs a
    // difference in the last extended bits.
    QCOMPARE(double(big / ExtendedFromDecimal("1e400")), 1.0);
    QCOMPARE(FailureMessage([&] { StoreDouble(big); }), QString("Floating point overflow"));
    QCOMPARE(FailureMessage([] { ReadNumberText("-1E400"); }), QString("Floating point overflow"));
    // The largest double written with 15 digits lies beyond it.
    QCOMPARE(FailureMessage([] { ReadNumberText(FullNumberText(DBL_MAX)); }),
             QString("Floating point overflow"));
    QCOMPARE(FailureMessage([] { StoreDouble(std::numeric_limits<Extended>::quiet_NaN()); }),
             QString("Invalid floating point operation"));
}

void TestNumberText::writing_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");  // with the point; other separators replace it

    const auto row = [](const char *tag, double value, int precision, const char *text) {
        QTest::newRow(tag) << value << precision << QString(text);
    };
    const double inf = std::numeric_limits<double>::infinity();

    row("zero", 0, 5, "0");
    row("negative zero", -0.0, 15, "0");
    row("integer", 50, 5, "50");
    row("fraction cut", 48.98979485566356, 5, "48.99");
    // Five digits before the point still fit precision 5, so the text stays fixed. The six of
    // 123456 in the next row do not, which brings in the exponent form.
    row("integer part rounded", 12345.6, 5, "12346");
    row("beyond P digits", 123456, 5, "1.2346E5");
    row("negative beyond P digits", -123456, 5, "-1.2346E5");
    // Fixed form reaches down to a decimal exponent of -4. The next row, at -5, switches to E,
    // whatever the precision.
    row("smallest fixed exponent", 0.00012345, 5, "0.00012345");
    row("below fixed range", 0.000012345, 5, "1.2345E-5");
    // Precisions below 2 act as 2, so 0.0068181818 keeps the digits 68.
    row("P 0 small", 0.0068181818, 0, "0.0068");
    row("P 0 rounds up", 0.00027892, 0, "0.00028");
    // 0.125 is exact in binary and thus a true tie: half to even would give 0.12.
    row("P 0 half away from zero", 0.125, 0, "0.13");
    row("P 1 as 2", 0.125, 1, "0.13");
    row("P 0 below 99.5", 99.4, 0, "99");
    // Rounded to two digits, 99.5 becomes 100, which needs three before the point. The form must
    // therefore be chosen after rounding; 999999.5 at precision 6 tests the same.
    row("P 0 carry past the first digit", 99.5, 0, "1E2");
    row("P 0 hundreds", 150, 0, "1.5E2");
    // The double nearest 2.675 is slightly less, 2.67499999999999982, so this is no tie and rounds
    // down.
    row("rounded on the stored binary value", 2.675, 3, "2.67");
    row("negative at the fixed limit", -0.0001, 4, "-0.0001");
    row("below the fixed limit", 0.00001, 4, "1E-5");
    row("short negative exponent", 0.000012, 5, "1.2E-5");
    row("thousand at P 3", 1000, 3, "1E3");
    row("hundred thousand at P 4", 100000, 4, "1E5");
    row("carry into a new power", 999999.5, 6, "1E6");
    row("one third", 1.0 / 3, 15, "0.333333333333333");
    row("two thirds", 2.0 / 3, 15, "0.666666666666667");
    // Precisions above 18 act as 18.
    row("P 20 as 18", 1.0 / 3, 20, "0.333333333333333315");
    row("18 digits of 0.1", 0.1, 18, "0.100000000000000006");
    row("17 digits of 0.1", 0.1, 17, "0.10000000000000001");
    row("10^15", 1e15, 15, "1E15");
    row("16 digits", 1234567890123456, 15, "1.23456789012346E15");
    row("15 digits", 123456789012345, 15, "123456789012345");
    row("small full", 1.5e-7, 15, "1.5E-7");
    row("spin edit value", 200, 15, "200");
    row("negative spin edit value", -16, 15, "-16");
    row("largest double", DBL_MAX, 15, "1.79769313486232E308");
    row("smallest denormal", 4.9406564584124654e-324, 15, "4.94065645841247E-324");
    row("NaN", std::numeric_limits<double>::quiet_NaN(), 15, "NAN");
    row("infinity", inf, 15, "INF");
    row("negative infinity", -inf, 15, "-INF");
}

void TestNumberText::writing()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QString, text);

    for (const char32_t separator : {U'.', U',', kArabicSeparator}) {
        // Made afresh in each turn, so that both writers below run under the separator of this
        // turn.
        SeparatorGuard guard(separator);
        QString expected = text;
        expected.replace('.', QString::fromUcs4(&separator, 1));
        QCOMPARE(QString::fromStdString(RoundedNumberText(value, precision)), expected);
        // A full number text is the rounded text at precision 15, so those rows check both
        // functions.
        if (precision == 15)
            QCOMPARE(QString::fromStdString(FullNumberText(value)), expected);
    }
}

void TestNumberText::withoutExponent_data()
{
    QTest::addColumn<QString>("text");  // with the point; other separators replace it
    QTest::addColumn<QString>("written");
    const auto row = [](const char *tag, const char *text, const char *written) {
        QTest::newRow(tag) << QString::fromUtf8(text) << QString::fromUtf8(written);
    };
    row("no exponent", "b = 0.0123 См", "b = 0.0123 См");
    row("small with unit", "b = -1.2E-5 См", "b = -0.000012 См");
    row("large", "1.2346E5", "123460");
    row("integer mantissa", "1E2", "100");
    row("far below", "1.5E-7 А", "0.00000015 А");
    row("two numbers", "1E-5 / 2.5E3", "0.00001 / 2500");
    row("positive exponent sign", "2.5E+3", "2500");
    row("a letter E is no exponent", "E-5, ЕРС E", "E-5, ЕРС E");
    row("exponent without digits", "1E-", "1E-");
    row("not a number", "NAN INF", "NAN INF");
}

void TestNumberText::withoutExponent()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    for (const char32_t separator : {U'.', U',', kArabicSeparator}) {
        SeparatorGuard guard(separator);
        const QString sep = QString::fromUcs4(&separator, 1);
        QString in = text, expected = written;
        in.replace('.', sep);
        expected.replace('.', sep);
        QCOMPARE(QString::fromStdString(WithoutExponent(in.toStdString())), expected);
    }
}

void TestNumberText::failureMessages()
{
    // The conversion message holds the text byte for byte: a NUL does not end it, and bytes
    // that are not UTF-8 are not replaced.
    for (const std::string &text : {std::string("1\0x", 3), std::string("\xFF\xC3 1", 4)}) {
        // Starts empty so that the comparison below fails if nothing is thrown.
        QByteArray message;
        try {
            // Caught here rather than through FailureMessage, whose QString result could not show
            // whether invalid UTF-8 bytes were kept.
            ParseNumberText(text);
        } catch (const Failure &failure) {
            message = QByteArray::fromStdString(failure.message());
        }
        QCOMPARE(message,
                 "'" + QByteArray::fromStdString(text) + "' is not a valid floating point value");
    }
    QCOMPARE(Failure::conversion(" 1,5 ").message(),
             std::string("' 1,5 ' is not a valid floating point value"));
    QCOMPARE(Failure::conversion("").kind(), Failure::Kind::Conversion);
    QCOMPARE(Failure::invalidOperation().message(),
             std::string("Invalid floating point operation"));
    QCOMPARE(Failure::invalidOperation().kind(), Failure::Kind::InvalidOperation);
    QCOMPARE(Failure::divisionByZero().message(), std::string("Floating point division by zero"));
    QCOMPARE(Failure::divisionByZero().kind(), Failure::Kind::DivisionByZero);
    QCOMPARE(Failure::overflow().message(), std::string("Floating point overflow"));
    QCOMPARE(Failure::overflow().kind(), Failure::Kind::Overflow);
}

// Over many values of every magnitude: a full number text reads back as the value rounded to
// 15 significant digits, taken to extended precision and then to double (a few in a hundred
// thousand land on a midpoint there and go to the even neighbour of the nearest double), and no
// rounded text has a "+", a "-0" or a trailing fraction zero.
void TestNumberText::fullTextReadsBackAsFifteenDigits()
{
    // A fixed seed repeats the same engine output on each run. The distributions may still map it
    // differently in another standard library.
    std::mt19937_64 random(20240917);
    // At 307 the product stays at or below about 1e308 and so finite. From -324 down the power
    // underflows to 0, which brings in zeros of both signs.
    std::uniform_int_distribution<int> exponent(-330, 307);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // Reaches past both ends of the effective range, 2 to 18.
    std::uniform_int_distribution<int> precision(0, 20);

    for (int i = 0; i < 100000; ++i) {
        double value;
        if (i % 2 == 0) {
            // Any bit pattern that is a finite number: denormals and the extremes included.
            do {
                value = std::bit_cast<double>(random());
            } while (!std::isfinite(value));
        } else {
            value = mantissa(random) * std::pow(10.0, exponent(random));
            if (random() & 1)
                value = -value;
        }

        // The 15-digit decimal: correctly rounded, except that the text rounds half away from
        // zero on the 18-digit decimal, so 18 digits ending in "500" round up.
        char r15[40], r18[40];
        std::snprintf(r15, sizeof r15, "%.14e", value);
        // The sign is dropped so that the digits stand at fixed positions for the substr calls
        // below.
        std::snprintf(r18, sizeof r18, "%.17e", std::fabs(value));
        const std::string eighteen(r18);  // "d.ddddddddddddddddde±x"
        if (eighteen.substr(16, 3) == "500") {
            // Takes the first 15 digits as an integer and adds one, so a carry needs no special
            // case. For 1.23456789012345500e+02 this gives 123456789012346 with power 2 - 14 =
            // -12, which is 1.23456789012346e2.
            const long long up = std::stoll(eighteen.substr(0, 1) + eighteen.substr(2, 14)) + 1;
            const int power = std::stoi(eighteen.substr(20)) - 14;
            const std::string text =
                (value < 0 ? "-" : "") + std::to_string(up) + "e" + std::to_string(power);
            // Printed again to bring the text into the same form as the usual case.
            std::snprintf(r15, sizeof r15, "%.14e", std::strtod(text.c_str(), nullptr));
        }
        // A zero of either sign is written "0", which reads as +0. Reading rounds the decimal
        // to extended precision and storing rounds that to double: the C library's strtold
        // where long double is the x87 format, the software type's reading elsewhere.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
        const double expected = static_cast<double>(std::strtold(r15, nullptr)) + 0.0;
#else
        // Adding +0.0 turns -0.0 into +0.0 and leaves other values as they are.
        const double expected = static_cast<double>(ExtendedFromDecimal(r15)) + 0.0;
#endif

        // Steps by four while the kind of value alternates by two, so each separator meets both
        // bit patterns and scaled values.
        const char32_t separator = (i % 4 < 2) ? U',' : U'.';
        SeparatorGuard guard(separator);
        const std::string text = FullNumberText(value);
        double read = 0;
        const QString failure = FailureMessage([&] { read = ReadNumberText(text); });
        // Values close to DBL_MAX can round up past it at 15 digits. The cast then gives infinity,
        // where ReadNumberText reports an overflow.
        if (std::isinf(expected)) {
            QCOMPARE(failure, QString("Floating point overflow"));
        } else {
            // Warns before the comparisons because a failing QCOMPARE returns at once; 17 digits
            // are enough to identify the double.
            if (!failure.isEmpty() || !(ExactDouble{read} == ExactDouble{expected}))
                qWarning("value %.17g wrote %s", value, text.c_str());
            QCOMPARE(failure, QString());
            QCOMPARE(ExactDouble{read}, ExactDouble{expected});
        }

        const QString rounded = QString::fromStdString(RoundedNumberText(value, precision(random)));
        const QChar sep = QChar(char16_t(separator));
        QVERIFY2(!rounded.contains('+'), qPrintable(rounded));
        QVERIFY2(rounded != "-0", qPrintable(rounded));
        // Cut at E, since an exponent may end in zero, as in 1E10. Without a separator, zeros
        // belong to the integer part and are allowed, as in 50.
        const QString mantissaText = rounded.section('E', 0, 0);
        if (mantissaText.contains(sep))
            QVERIFY2(!mantissaText.endsWith('0') && !mantissaText.endsWith(sep),
                     qPrintable(rounded));
    }
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
