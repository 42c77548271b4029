/*
 * Tests ClockLabel from two sides: its text functions are fed tables of moments and formats, and a
 * live label is driven through its timer. ClockText and WithoutTimeZone take all their input as
 * arguments, so the tables set no default locale. The live tests hand the label a clock function
 * in place of the system clock and fire the timer's signal themselves, so none of them waits for a
 * real second. They set the default locale before building the label, because its first text is
 * already made in that locale.
 */
#include <QTest>
#include <QTimer>

#include "toolkit/clock_label.h"

namespace {

// The default locale stands for the user's regional settings; restored when the test ends.
class DefaultLocale {
public:
    // saved_ is constructed before this body runs, and a default-constructed QLocale copies the
    // default of that moment. It therefore holds the old default; filling it after setDefault
    // would save the new one.
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    // A failed QCOMPARE or QVERIFY returns from the test function early, and the destructor
    // restores the locale on that path too.
    ~DefaultLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// Day and month are single digits and differ, so the expected texts reveal both field order and
// zero padding: 05.03.26 against 3/5/26.
QDateTime At(int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(2026, 3, 5), QTime(hour, minute, second, ms));
}

// Invokes the signal by name through the meta-object, since QTimer::timeout is private to QTimer
// and can't be emitted from here. In the same thread the call is direct, so callers compare the
// text right after it.
void Tick(ClockLabel &label)
{
    QVERIFY(QMetaObject::invokeMethod(label.timer(), "timeout"));
}

}  // namespace

class TestClockLabel : public QObject {
    Q_OBJECT

private slots:
    void clockText_data();
    void clockText();
    void timeZoneIsDropped_data();
    void timeZoneIsDropped();
    void showsTheTimeFromCreationAndEverySecond();
    void localeChangeShowsAtTheNextTick();
};

void TestClockLabel::clockText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    QTest::newRow("uk_UA afternoon") << "uk_UA" << At(14, 7, 9) << "05.03.26 14:07:09";
    QTest::newRow("uk_UA morning keeps the hour's zero")
        << "uk_UA" << At(9, 5, 3) << "05.03.26 09:05:03";
    QTest::newRow("de_DE") << "de_DE" << At(14, 7, 9) << "05.03.26 14:07:09";
    QTest::newRow("en_GB") << "en_GB" << At(23, 59, 59) << "05/03/2026 23:59:59";
    QTest::newRow("en_US afternoon") << "en_US" << At(14, 7, 9) << "3/5/26 2:07:09 PM";
    QTest::newRow("en_US morning") << "en_US" << At(9, 5, 3) << "3/5/26 9:05:03 AM";
    QTest::newRow("en_US noon") << "en_US" << At(12, 0, 0) << "3/5/26 12:00:00 PM";
    QTest::newRow("en_US half past midnight") << "en_US" << At(0, 30, 0) << "3/5/26 12:30:00 AM";
    // At exactly 00:00:00 the time part is left out, in the 12-hour locale as well. Milliseconds
    // don't count: 00:00:00.999 still gives the date alone, while 00:00:01 brings the time back.
    QTest::newRow("uk_UA midnight: date alone") << "uk_UA" << At(0, 0, 0) << "05.03.26";
    QTest::newRow("en_US midnight: date alone") << "en_US" << At(0, 0, 0) << "3/5/26";
    QTest::newRow("midnight to the second") << "uk_UA" << At(0, 0, 0, 999) << "05.03.26";
    QTest::newRow("a second after midnight") << "uk_UA" << At(0, 0, 1) << "05.03.26 00:00:01";
    // One space is expected between date and time, so the space that followed the zone has to go
    // with it.
    QTest::newRow("zone before the time (zh_CN)") << "zh_CN" << At(14, 7, 9) << "2026/3/5 14:07:09";
}

void TestClockLabel::clockText()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(ClockLabel::ClockText(moment, QLocale(locale)), text);
}

void TestClockLabel::timeZoneIsDropped_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("after a space") << "HH:mm:ss t"
                                   << "HH:mm:ss";
    QTest::newRow("after the designator") << "h:mm:ss AP t"
                                          << "h:mm:ss AP";
    QTest::newRow("before the time") << "t HH:mm:ss"
                                     << "HH:mm:ss";
    QTest::newRow("in brackets") << "H:mm:ss (t)"
                                 << "H:mm:ss";
    QTest::newRow("in square brackets") << "APh:mm:ss [t]"
                                        << "APh:mm:ss";
    QTest::newRow("after a comma") << "HH:mm:ss, t"
                                   << "HH:mm:ss";
    // The comma before a zone goes with it, as the row above shows, but the full stop after a
    // quoted word stays: only the space and the t are dropped here.
    QTest::newRow("after a quoted word") << "H:mm:ss 'ч'. t"
                                         << "H:mm:ss 'ч'.";
    QTest::newRow("quoted words kept") << "HH 'h' mm 'min' ss 's' t"
                                       << "HH 'h' mm 'min' ss 's'";
    QTest::newRow("a quoted t is no zone") << "'t' HH:mm:ss"
                                           << "'t' HH:mm:ss";
    // Of the two spaces around the zone one must remain, or the minutes and seconds would run
    // together.
    QTest::newRow("between two parts") << "HH:mm t ss"
                                       << "HH:mm ss";
    QTest::newRow("no zone") << "h:mm:ss"
                             << "h:mm:ss";
}

void TestClockLabel::timeZoneIsDropped()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(ClockLabel::WithoutTimeZone(format), expected);
}

void TestClockLabel::showsTheTimeFromCreationAndEverySecond()
{
    DefaultLocale locale(QLocale(QStringLiteral("uk_UA")));
    QDateTime now = At(14, 7, 9);
    QWidget page;
    // The lambda holds now by reference, so assigning to now below sets what the label reads at
    // its next tick. now is declared first and so outlives the label.
    ClockLabel label(&page, [&] { return now; });
    label.move(592, 192);
    QCOMPARE(label.text(), u"05.03.26 14:07:09"_qs);
    QVERIFY(label.timer()->isActive());
    QCOMPARE(label.timer()->interval(), 1000);

    // Each tick reads the clock again; the label keeps its left edge and fits its text.
    now = At(23, 59, 59);
    Tick(label);
    QCOMPARE(label.text(), u"05.03.26 23:59:59"_qs);
    const QSize withTime = label.size();
    QCOMPARE(withTime, label.sizeHint());
    // One second after the previous moment: the date moves on to 6 March and the text shrinks to
    // the date alone, which the width check below relies on.
    now = At(0, 0, 0).addDays(1);
    Tick(label);
    QCOMPARE(label.text(), u"06.03.26"_qs);
    QCOMPARE(label.pos(), QPoint(592, 192));
    QVERIFY(label.width() < withTime.width());
    QCOMPARE(label.size(), label.sizeHint());

    // A larger font resizes the label at once.
    QFont font = label.font();
    font.setPixelSize(19);
    label.setFont(font);
    QCOMPARE(label.size(), label.sizeHint());
    QCOMPARE(label.pos(), QPoint(592, 192));
}

void TestClockLabel::localeChangeShowsAtTheNextTick()
{
    DefaultLocale locale(QLocale(QStringLiteral("uk_UA")));
    ClockLabel label(nullptr, [] { return At(14, 7, 9); });
    QCOMPARE(label.text(), u"05.03.26 14:07:09"_qs);

    // The guard above puts back the default it saved when it was built, so this second change is
    // undone as well.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QCOMPARE(label.text(), u"05.03.26 14:07:09"_qs);
    Tick(label);
    QCOMPARE(label.text(), u"3/5/26 2:07:09 PM"_qs);
    QCOMPARE(label.size(), label.sizeHint());
}

QTEST_MAIN(TestClockLabel)
#include "tst_clock_label.moc"
