// Numbers as a student types them: either separator taken whatever the current one, and
// anything that is no number refused rather than read as part of one.
#include <QtTest>
#include <optional>
#include <string>

#include "core/typed_number.h"
#include "support/separator_guard.h"

class TestTypedNumber : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void keptWithTheJournalsSeparator_data();
    void keptWithTheJournalsSeparator();
};

void TestTypedNumber::reading_data()
{
    QTest::addColumn<uint>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("value");
    for (const char32_t current : {U',', U'.'}) {
        const QByteArray in = current == U',' ? " (comma)" : " (point)";
        const uint c = current;
        QTest::newRow("comma" + in) << c << "0,81" << true << 0.81;
        QTest::newRow("point" + in) << c << "0.81" << true << 0.81;
        QTest::newRow("spaces and tabs around" + in) << c << " \t2,5 " << true << 2.5;
        QTest::newRow("exponent" + in) << c << "1,5E-3" << true << 1.5e-3;
        QTest::newRow("small exponent" + in) << c << "2.5e2" << true << 250.0;
        QTest::newRow("negative" + in) << c << "-3" << true << -3.0;
        QTest::newRow("separator first" + in) << c << ",5" << true << 0.5;
        QTest::newRow("blank" + in) << c << "   " << false << 0.0;
        QTest::newRow("empty" + in) << c << "" << false << 0.0;
        QTest::newRow("two separators" + in) << c << "1,5.3" << false << 0.0;
        QTest::newRow("letters" + in) << c << "0,8A" << false << 0.0;
        QTest::newRow("space inside" + in) << c << "1 000" << false << 0.0;
        QTest::newRow("beyond the double range" + in) << c << "1E400" << false << 0.0;
    }
}

void TestTypedNumber::reading()
{
    QFETCH(uint, current);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(double, value);
    SeparatorGuard guard{char32_t(current)};
    const std::optional<double> read = ReadTypedNumber(typed.toStdString());
    QCOMPARE(read.has_value(), taken);
    if (taken)
        QCOMPARE(*read, value);
}

// The journal keeps a typed value with its own separator where that makes it a number, and
// otherwise as typed, so nothing the student typed is lost.
void TestTypedNumber::keptWithTheJournalsSeparator_data()
{
    QTest::addColumn<uint>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("point to comma") << uint(U',') << " 0.81 "
                                    << "0,81";
    QTest::newRow("comma to point") << uint(U'.') << "0,81"
                                    << "0.81";
    QTest::newRow("already the journal's") << uint(U',') << "0,81"
                                           << "0,81";
    QTest::newRow("both separators stay") << uint(U',') << "1,5.3"
                                          << "1,5.3";
    QTest::newRow("no number stays") << uint(U',') << "a.b"
                                     << "a.b";
    QTest::newRow("blank") << uint(U',') << " \t "
                           << "";
}

void TestTypedNumber::keptWithTheJournalsSeparator()
{
    QFETCH(uint, separator);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // The journal's separator, not the current one, decides.
    SeparatorGuard guard(separator == U',' ? U'.' : U',');
    QCOMPARE(QString::fromStdString(TypedNumberWithSeparator(typed.toStdString(), separator)),
             kept);
}

QTEST_APPLESS_MAIN(TestTypedNumber)
#include "tst_typed_number.moc"
