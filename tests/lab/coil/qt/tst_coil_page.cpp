// The coil test page on the real window: its controls as laid out, the coil test from the
// readings to the captions, twins and store, its failures, the reset on typing, the keys, and
// what happens when the student acts while the results are still appearing.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "support/error_box_catcher.h"
#include "support/press_with_queued_release.h"
#include "support/window_fixture.h"
#include "toolkit/bit_btn.h"
#include "toolkit/colours.h"
#include "toolkit/drag_on_press.h"
#include "toolkit/memo.h"
#include "toolkit/page_control.h"
#include "toolkit/picture.h"
#include "toolkit/result_caption.h"
#include "toolkit/static_text.h"

using namespace Qt::StringLiterals;

namespace {

// The coil captions in the order in which they fill, their twins on the graph settings page,
// the store fields in the order of writing and the five reading fields.
const char *const kCaptions[9] = {"StaticText1",  "StaticText2",  "StaticText3",
                                  "StaticText19", "StaticText20", "StaticText21",
                                  "StaticText4",  "StaticText5",  "StaticText6"};
const char *const kTwins[9] = {"StaticText25", "StaticText26", "StaticText27",
                               "StaticText31", "StaticText32", "StaticText33",
                               "StaticText28", "StaticText29", "StaticText30"};
const char *const kStore[6] = {"Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};
const char *const kReadings[5] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};

const QStringList kPlaceholders = {u"Zк=... Ом"_s, u"Rк=... Ом"_s,     u"Xк=... Ом"_s,
                                   u"Yк=... См"_s, u"gк=... См"_s,     u"bк=... См"_s,
                                   u"Lк=... Гн"_s, u"cos(ф)к=... ."_s, u"Cрез.=...мкФ"_s};

// Two worked examples that the interleaving tests mix: the readings and what they show.
const QStringList kReadingsA = {u"100"_s, u"2"_s, u"50"_s, u"10"_s, u"1"_s};
const QStringList kShownA = {u"Zк=50 Ом"_s,     u"Rк=10 Ом"_s,     u"Xк=48.99 Ом"_s,
                             u"Yк=0.02 См"_s,   u"gк=0.004 См"_s,  u"bк=0.02 См"_s,
                             u"Lк=0.1559 Гн"_s, u"cos(ф)к=0.2."_s, u"Cрез.=64.97мкФ"_s};
const QStringList kStoreA = {u"50"_s,   u"10"_s,    u"48.9897948556636"_s,
                             u"0.02"_s, u"0.004"_s, u"0.0195959179422654"_s};
const QStringList kReadingsB = {u"127"_s, u"0.8"_s, u"50"_s, u"4.5"_s, u"0.3"_s};
const QStringList kShownB = {u"Zк=158.75 Ом"_s, u"Rк=15 Ом"_s,        u"Xк=158.04 Ом"_s,
                             u"Yк=0.0063 См"_s, u"gк=0.0006 См"_s,    u"bк=0.0063 См"_s,
                             u"Lк=0.5031 Гн"_s, u"cos(ф)к=0.0945."_s, u"Cрез.=20.14мкФ"_s};

QLocale CommaLocale()
{
    return QLocale(QLocale::Ukrainian, QLocale::Ukraine);
}

QLocale PointLocale()
{
    return QLocale::c();
}

QString TextOf(const QWidget *w)
{
    if (auto *t = qobject_cast<const StaticText *>(w))
        return t->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    return {};
}

QColor TextColourOf(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const Memo *>(w))
        return w->palette().color(QPalette::Text);
    return w->palette().color(QPalette::WindowText);
}

}  // namespace

class TestCoilPage : public QObject {
    Q_OBJECT

    WindowFixture window;

    template <class T = QWidget>
    T *find(const char *name) const
    {
        return window.find<T>(name);
    }
    StaticText *text(const char *name) const { return find<StaticText>(name); }
    QLineEdit *edit(const char *name) const { return find<QLineEdit>(name); }
    BitBtn *ok() const { return find<BitBtn>("BitBtn3"); }

    QStringList texts(const char *const *names, int count) const
    {
        QStringList result;
        for (int i = 0; i < count; ++i)
            result << TextOf(find(names[i]));
        return result;
    }
    QStringList captionTexts() const { return texts(kCaptions, 9); }
    QStringList twinTexts() const { return texts(kTwins, 9); }
    QStringList storeTexts() const { return texts(kStore, 6); }
    QStringList mirrorTexts() const
    {
        return {text("StaticText34")->text(), text("StaticText35")->text()};
    }
    QList<QColor> captionColours() const
    {
        QList<QColor> result;
        for (const char *name : kCaptions)
            result << text(name)->backgroundColour();
        return result;
    }
    QList<QColor> twinColours() const
    {
        QList<QColor> result;
        for (const char *name : kTwins)
            result << text(name)->backgroundColour();
        return result;
    }

    void setReadings(const QStringList &readings)
    {
        for (int i = 0; i < 5; ++i)
            edit(kReadings[i])->setText(readings[i]);
    }

    // Everything the coil test may change, for comparing before and after.
    QStringList snapshot() const
    {
        QStringList all = captionTexts() + twinTexts() + storeTexts() + mirrorTexts();
        for (const QColor &c : captionColours() + twinColours())
            all << c.name();
        return all;
    }

private slots:
    void init()
    {
        QVERIFY(window.open());
        find<PageControl>("PageControl1")->setCurrentPage(find("TabSheet2"));
        // The pause is made a no-op: the tests drive the reveal through its event passes.
        SetRevealTestHooks({{}, [](int) {}});
    }
    void cleanup()
    {
        SetRevealTestHooks({});
        SetRevealPauseForTests(kRevealPauseMs);
        window.close();
    }

    void layout_data();
    void layout();
    void captionsAtStart();
    void readingFieldsAndOk();
    void memoAndDiagram();
    void keyboardOrder();

    void workedExamples_data();
    void workedExamples();
    void failures_data();
    void failures();
    void typingOneCharacterResetsOnlyTheCaptions_data();
    void typingOneCharacterResetsOnlyTheCaptions();
    void enterRunsTheTestInAReadingFieldAndBreaksALineInTheMemo();

    void theExperimentReadsTheStoreUnderTheSameSeparator();

    void editDuringTheRevealLeavesEarlierCaptionsAsPlaceholders();
    void secondOkDuringTheRevealEndsWithTheFirstPressInTheStore();
};

// Every control of the page: its parent, place and size, font height, text colour, text and hint
// ("-" where the control has no such thing).
void TestCoilPage::layout_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");

    const QString none = u"-"_s;
    auto row = [](const char *name, const char *parent, QRect geometry, int font, QColor colour,
                  const QString &text, const QString &hint) {
        QTest::newRow(name) << QString::fromLatin1(parent) << geometry << font << colour << text
                            << hint;
    };
    row("Bevel2", "TabSheet2", {0, 0, 780, 500}, 0, {}, none, u""_s);
    row("Panel2", "TabSheet2", {384, 64, 353, 201}, 0, {}, none, u""_s);
    row("Label9", "Panel2", {32, 4, 287, 20}, 16, clRed, u"Схема досліду випробування котушки"_s,
        u""_s);
    row("Image1", "Panel2", {56, 46, 237, 113}, 0, {}, none, u""_s);
    row("Memo4", "TabSheet2", {40, 26, 289, 71}, 16, clMaroon, none, u""_s);
    row("GroupBox1", "TabSheet2", {24, 128, 129, 129}, 13, clWindowText, u"Змінний струм:"_s,
        u"Випробування котушки на змінному струмі"_s);
    row("GroupBox2", "TabSheet2", {192, 128, 145, 89}, 13, clWindowText, u"Постійний струм:"_s,
        u"Випробування котушки на постійному струмі"_s);
    row("GroupBox3", "TabSheet2", {200, 336, 505, 129}, 13, clWindowText, u"Параметри котушки:"_s,
        u"Результати випробування котушки індуктивності"_s);
    row("BitBtn3", "TabSheet2", {48, 424, 97, 33}, 0, {}, u"OK"_s,
        u"Натиснути тільки після введення параметрів"_s);

    // "Uк=" with the Latin U, "Ік =" with the Cyrillic І.
    row("Label1", "GroupBox1", {17, 27, 24, 16}, 13, clBlue, u"U\u043a="_s, u""_s);
    row("Label2", "GroupBox1", {21, 59, 20, 16}, 13, clBlue, u"\u0406\u043a ="_s, u""_s);
    row("Label3", "GroupBox1", {22, 91, 19, 16}, 13, clBlue, u"f   ="_s, u""_s);
    row("Label4", "GroupBox1", {93, 27, 12, 16}, 13, clBlue, u"В."_s, u""_s);
    row("Label5", "GroupBox1", {93, 59, 12, 16}, 13, clBlue, u"А."_s, u""_s);
    row("Label6", "GroupBox1", {95, 91, 18, 16}, 13, clBlue, u"Гц."_s, u""_s);
    row("Label7", "GroupBox2", {25, 27, 24, 16}, 13, clBlue, u"U\u043a="_s, u""_s);
    row("Label8", "GroupBox2", {29, 59, 20, 16}, 13, clBlue, u"\u0406\u043a ="_s, u""_s);
    row("Label10", "GroupBox2", {101, 27, 12, 16}, 13, clBlue, u"В."_s, u""_s);
    row("Label11", "GroupBox2", {101, 59, 12, 16}, 13, clBlue, u"А."_s, u""_s);

    row("Edit1", "GroupBox1", {48, 24, 33, 24}, 13, clBlue, u"100"_s, u"Напруга котушки"_s);
    row("Edit2", "GroupBox1", {48, 56, 33, 24}, 13, clBlue, u"0"_s, u"Струм котушки"_s);
    row("Edit3", "GroupBox1", {48, 88, 33, 24}, 13, clBlue, u"50"_s, u"Частота змінного струму"_s);
    row("Edit4", "GroupBox2", {56, 24, 33, 24}, 13, clBlue, u"0"_s, u"Напруга котушки"_s);
    row("Edit5", "GroupBox2", {56, 56, 33, 24}, 13, clBlue, u"1"_s, u"Струм котушки"_s);

    // The start texts: Latin first letters, Cyrillic "к" and units; the resonance capacitance's
    // begins with the Cyrillic С.
    row("StaticText1", "GroupBox3", {16, 24, 137, 20}, 15, clNavy, u"Z\u043a= ..... Ом."_s,
        u"Повний опір котушки індуктивності"_s);
    row("StaticText2", "GroupBox3", {16, 56, 137, 20}, 15, clNavy, u"R\u043a= ..... Ом."_s,
        u"Активний опір котушки індуктивності"_s);
    row("StaticText3", "GroupBox3", {16, 88, 137, 20}, 15, clNavy, u"X\u043a= ..... Ом."_s,
        u"Реактивний опір котушки індуктивності"_s);
    row("StaticText19", "GroupBox3", {184, 24, 137, 20}, 15, clNavy, u"Y\u043a= ..... См."_s,
        u"Повна провідність котушки індуктивності"_s);
    row("StaticText20", "GroupBox3", {184, 56, 137, 20}, 15, clNavy, u"g\u043a= ..... См."_s,
        u"Активна провідність котушки індуктивності"_s);
    row("StaticText21", "GroupBox3", {184, 88, 137, 20}, 15, clNavy, u"b\u043a= ..... См."_s,
        u"Реактивна провідність котушки індуктивності"_s);
    row("StaticText4", "GroupBox3", {352, 24, 137, 20}, 15, clNavy, u"L\u043a= ..... Гн."_s,
        u"Індуктивність котушки"_s);
    row("StaticText5", "GroupBox3", {352, 56, 137, 20}, 15, clNavy, u"cos (fi) \u043a= ..... ."_s,
        u"Коефіцієнт потужності котушки"_s);
    row("StaticText6", "GroupBox3", {352, 88, 137, 20}, 15, clNavy, u"\u0421 рез.= .... мкФ."_s,
        u"Резонансна ємність"_s);
}

void TestCoilPage::layout()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(int, fontHeight);
    QFETCH(QColor, colour);
    QFETCH(QString, text);
    QFETCH(QString, hint);

    QWidget *w = find(QTest::currentDataTag());
    QCOMPARE(w->parentWidget()->objectName(), parent);
    if (auto *label = qobject_cast<QLabel *>(w); label && label->alignment() & Qt::AlignRight) {
        // A right-aligned label keeps its right edge by its field and may grow to the left so
        // that its whole text shows.
        QCOMPARE(w->geometry().right(), geometry.right());
        QCOMPARE(w->y(), geometry.y());
        QCOMPARE(w->height(), geometry.height());
        QVERIFY(w->width() >= geometry.width());
        QVERIFY2(w->width() >= w->fontMetrics().horizontalAdvance(label->text()), "text cut off");
    } else {
        QCOMPARE(w->geometry(), geometry);
    }
    if (fontHeight) {
        QCOMPARE(w->font().pixelSize(), fontHeight);
        QCOMPARE(w->font().family(), u"PT Sans"_s);
    }
    if (colour.isValid())
        QCOMPARE(TextColourOf(w), colour);
    if (text != u"-"_s)
        QCOMPARE(TextOf(w), text);
    QCOMPARE(w->toolTip(), hint);
}

// Sunken, centred, fixed-size captions; only the first starts silver, the rest in the page
// colour (the state that no reset or reveal ever brings back).
void TestCoilPage::captionsAtStart()
{
    for (const char *name : kCaptions) {
        StaticText *caption = text(name);
        QVERIFY2(caption->isSunken(), name);
        QVERIFY2(!caption->autoSize(), name);
        QCOMPARE(caption->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    QList<QColor> expected(9, clBtnFace);
    expected[0] = clSilver;
    QCOMPARE(captionColours(), expected);
    QCOMPARE(storeTexts(), QStringList(6, QString()));
}

void TestCoilPage::readingFieldsAndOk()
{
    for (const char *name : kReadings) {
        QLineEdit *field = edit(name);
        QCOMPARE(field->palette().color(QPalette::Base), clSilver);
        QCOMPARE(field->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(field->isEnabled() && !field->isReadOnly());
    }
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                             "Label8", "Label10", "Label11"})
        QCOMPARE(find<QLabel>(name)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(ok()->kind(), BitBtn::bkOK);
    QCOMPARE(ok()->cursor().shape(), Qt::PointingHandCursor);
}

// The task memo: three lines with their blanks, editable, maroon on the active-border colour,
// and a press on it starts a refused drag instead of placing the caret. The diagram lets the
// panel's colour through its white and shows its black lines.
void TestCoilPage::memoAndDiagram()
{
    auto *memo = find<Memo>("Memo4");
    QCOMPARE(memo->lines(), (QStringList{u"   Параметри котушки індуктивності "_s,
                                         u"визначити методом її випробування "_s,
                                         u"на постійному і на змінному струмі."_s}));
    QVERIFY(memo->isEditable());
    QCOMPARE(memo->border(), Memo::Border::None);
    QCOMPARE(memo->palette().color(QPalette::Base), clActiveBorder);

    const int drags = RefusedDragCount();
    QWidget *area = memo->viewport();
    const QPoint at(40, 10);
    PressWithQueuedRelease(area, at);
    QCOMPARE(RefusedDragCount(), drags + 1);
    QVERIFY(!memo->hasFocus());

    auto *image = find<Picture>("Image1");
    QCOMPARE(image->source(), u":/images/coil_test.svg"_s);
    const QImage shown = find("Panel2")->grab().toImage();
    const QPoint corner = image->geometry().topLeft() * shown.devicePixelRatio();
    QCOMPARE(QColor(shown.pixel(corner)), find("Panel2")->palette().color(QPalette::Window));
    int black = 0;
    const QRect area2(image->geometry().topLeft() * shown.devicePixelRatio(),
                      image->geometry().size() * shown.devicePixelRatio());
    for (int y = area2.top(); y <= area2.bottom(); ++y)
        for (int x = area2.left(); x <= area2.right(); ++x)
            black += QColor(shown.pixel(x, y)) == Qt::black;
    QVERIFY2(black > 200, "the diagram's lines are not drawn in black");
}

void TestCoilPage::keyboardOrder()
{
    auto *memo = find<Memo>("Memo4");
    memo->setFocus(Qt::TabFocusReason);
    QVERIFY(memo->hasFocus());
    QStringList walked;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "BitBtn3"}));
}

// The page's worked examples: the nine captions on white, the same texts in the twins (which keep
// their own colours), the six full number texts in the store, all under the regional separator.
void TestCoilPage::workedExamples_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("store");

    QTest::newRow("100, 0,5, 50, 60, 0,5 (comma)")
        << CommaLocale() << QStringList{u"100"_s, u"0,5"_s, u"50"_s, u"60"_s, u"0,5"_s}
        << QStringList{u"Zк=200 Ом"_s,    u"Rк=120 Ом"_s,    u"Xк=160 Ом"_s,
                       u"Yк=0,005 См"_s,  u"gк=0,003 См"_s,  u"bк=0,004 См"_s,
                       u"Lк=0,5093 Гн"_s, u"cos(ф)к=0,6."_s, u"Cрез.=19,89мкФ"_s}
        << QStringList{u"200"_s, u"120"_s, u"160"_s, u"0,005"_s, u"0,003"_s, u"0,004"_s};
    QTest::newRow("100, 2, 50, 10, 1") << PointLocale() << kReadingsA << kShownA << kStoreA;
    QTest::newRow("220, 1.5, 50, 12, 2")
        << PointLocale() << QStringList{u"220"_s, u"1.5"_s, u"50"_s, u"12"_s, u"2"_s}
        << QStringList{u"Zк=146.67 Ом"_s, u"Rк=6 Ом"_s,         u"Xк=146.54 Ом"_s,
                       u"Yк=0.0068 См"_s, u"gк=0.00028 См"_s,   u"bк=0.0068 См"_s,
                       u"Lк=0.4665 Гн"_s, u"cos(ф)к=0.0409."_s, u"Cрез.=21.72мкФ"_s}
        << QStringList{u"146.666666666667"_s,     u"6"_s,
                       u"146.543888003257"_s,     u"0.00681818181818182"_s,
                       u"0.000278925619834711"_s, u"0.00681247413238281"_s};
    QTest::newRow("100, 2, 50, 0, 1")
        << PointLocale() << QStringList{u"100"_s, u"2"_s, u"50"_s, u"0"_s, u"1"_s}
        << QStringList{u"Zк=50 Ом"_s,     u"Rк=0 Ом"_s,    u"Xк=50 Ом"_s,
                       u"Yк=0.02 См"_s,   u"gк=0 См"_s,    u"bк=0.02 См"_s,
                       u"Lк=0.1592 Гн"_s, u"cos(ф)к=0."_s, u"Cрез.=63.66мкФ"_s}
        << QStringList{u"50"_s, u"0"_s, u"50"_s, u"0.02"_s, u"0"_s, u"0.02"_s};
    QTest::newRow("127, 0.8, 50, 4.5, 0.3") << PointLocale() << kReadingsB << kShownB
                                            << QStringList{u"158.75"_s,
                                                           u"15"_s,
                                                           u"158.039749746701"_s,
                                                           u"0.0062992125984252"_s,
                                                           u"0.000595201190402381"_s,
                                                           u"0.00627102981200874"_s};
}

void TestCoilPage::workedExamples()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, readings);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, store);
    RegionalSettingsGuard regional(locale);
    setReadings(readings);
    const QList<QColor> twinColoursBefore = twinColours();

    QTest::mouseClick(ok(), Qt::LeftButton);

    QCOMPARE(captionTexts(), shown);
    QCOMPARE(captionColours(), QList<QColor>(9, clWhite));
    QCOMPARE(twinTexts(), shown);
    QCOMPARE(twinColours(), twinColoursBefore);
    QCOMPARE(storeTexts(), store);
    // The experiment's voltage and the start capacitance as the two spin edits start.
    QCOMPARE(mirrorTexts(), (QStringList{u"200"_s, u"1"_s}));
}

// A failed coil test stops at its failing step: the mirrors are written only once the first
// reading has been read, and the captions, twins and store keep what they had.
void TestCoilPage::failures_data()
{
    QTest::addColumn<bool>("afterATest");
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("mirrorsWritten");

    QTest::newRow("the start readings")
        << false << QStringList{u"100"_s, u"0"_s, u"50"_s, u"0"_s, u"1"_s}
        << u"Floating point division by zero."_s << true;
    QTest::newRow("empty U~") << true << QStringList{u""_s, u"2"_s, u"50"_s, u"10"_s, u"1"_s}
                              << u"'' is not a valid floating point value."_s << false;
    QTest::newRow("empty I~") << true << QStringList{u"100"_s, u""_s, u"50"_s, u"10"_s, u"1"_s}
                              << u"'' is not a valid floating point value."_s << true;
    QTest::newRow("first bad reading named")
        << true << QStringList{u"100"_s, u"2"_s, u"5O"_s, u"x"_s, u"1"_s}
        << u"'5O' is not a valid floating point value."_s << true;
    QTest::newRow("comma under a point separator")
        << true << QStringList{u"100"_s, u"2"_s, u"50"_s, u"10"_s, u"0,5"_s}
        << u"'0,5' is not a valid floating point value."_s << true;
    QTest::newRow("Rk larger than Zk")
        << true << QStringList{u"100"_s, u"2"_s, u"50"_s, u"100"_s, u"1"_s}
        << u"Invalid floating point operation."_s << true;
    QTest::newRow("Zk equal to Rk")
        << true << QStringList{u"100"_s, u"2"_s, u"50"_s, u"50"_s, u"1"_s}
        << u"Floating point division by zero."_s << true;
}

void TestCoilPage::failures()
{
    QFETCH(bool, afterATest);
    QFETCH(QStringList, readings);
    QFETCH(QString, message);
    QFETCH(bool, mirrorsWritten);
    RegionalSettingsGuard regional(PointLocale());
    if (afterATest) {
        setReadings(kReadingsA);
        ok()->click();
        QCOMPARE(storeTexts(), kStoreA);
    }
    setReadings(readings);
    // Marks that only the coil test's own writes replace.
    text("StaticText34")->setText(u"mark 34"_s);
    text("StaticText35")->setText(u"mark 35"_s);
    const QStringList before = snapshot();

    ErrorBoxCatcher box;
    QTest::mouseClick(ok(), Qt::LeftButton);

    QCOMPARE(box.count(), 1);
    QCOMPARE(box.text(), message);
    QStringList expected = before;
    if (mirrorsWritten) {
        const qsizetype mirrors = 9 + 9 + 6;
        expected[mirrors] = u"200"_s;
        expected[mirrors + 1] = u"1"_s;
    }
    QCOMPARE(snapshot(), expected);
}

// One character typed into any reading field puts the nine captions back to placeholders on
// silver; twins, store and mirrors keep the last test's values.
void TestCoilPage::typingOneCharacterResetsOnlyTheCaptions_data()
{
    QTest::addColumn<QString>("field");
    for (const char *name : kReadings)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestCoilPage::typingOneCharacterResetsOnlyTheCaptions()
{
    QFETCH(QString, field);
    RegionalSettingsGuard regional(PointLocale());
    setReadings(kReadingsA);
    ok()->click();
    QCOMPARE(captionTexts(), kShownA);

    QLineEdit *typedInto = edit(qPrintable(field));
    typedInto->setFocus();
    QTest::keyClick(typedInto, Qt::Key_7);

    QCOMPARE(captionTexts(), kPlaceholders);
    QCOMPARE(captionColours(), QList<QColor>(9, clSilver));
    QCOMPARE(twinTexts(), kShownA);
    QCOMPARE(storeTexts(), kStoreA);
    QCOMPARE(mirrorTexts(), (QStringList{u"200"_s, u"1"_s}));
}

void TestCoilPage::enterRunsTheTestInAReadingFieldAndBreaksALineInTheMemo()
{
    RegionalSettingsGuard regional(PointLocale());
    auto *memo = find<Memo>("Memo4");
    memo->setFocus(Qt::TabFocusReason);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(memo->lines().size(), 4);
    QCOMPARE(storeTexts(), QStringList(6, QString()));
    QCOMPARE(text("StaticText1")->text(), u"Zк= ..... Ом."_s);

    setReadings(kReadingsA);
    edit("Edit3")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit("Edit3"), Qt::Key_Return);
    QCOMPARE(captionTexts(), kShownA);
    QCOMPARE(storeTexts(), kStoreA);
    QCOMPARE(edit("Edit3")->text(), u"50"_s);
}

// The store is written with the regional separator and read back by the experiment with the same
// rule: under the same settings the two pages agree; once the separator has changed, the
// experiment stops at the first store field that holds a separator.
void TestCoilPage::theExperimentReadsTheStoreUnderTheSameSeparator()
{
    {
        RegionalSettingsGuard regional(CommaLocale());
        setReadings({u"100"_s, u"0,5"_s, u"50"_s, u"60"_s, u"0,5"_s});
        ok()->click();
        ErrorBoxCatcher box;
        find<BitBtn>("BitBtn4")->click();
        QVERIFY2(box.count() == 0, qPrintable(box.text()));
        QCOMPARE(text("StaticText7")->backgroundColour(), clWhite);
    }
    RegionalSettingsGuard regional(PointLocale());
    ErrorBoxCatcher box;
    find<BitBtn>("BitBtn4")->click();
    QCOMPARE(box.count(), 1);
    QCOMPARE(box.text(), u"'0,005' is not a valid floating point value."_s);
}

// A key typed while the fifth caption waits for its turn is handled at the start of its step:
// the four shown so far go back to placeholders, the other five still show the values of the
// press, and the store, untouched until the last caption, then takes those values too.
void TestCoilPage::editDuringTheRevealLeavesEarlierCaptionsAsPlaceholders()
{
    RegionalSettingsGuard regional(PointLocale());
    setReadings(kReadingsA);
    QLineEdit *current = edit("Edit2");
    current->setFocus();
    QStringList storeDuringReveal;
    int pauses = 0;
    SetRevealTestHooks({{}, [&](int) {
                            storeDuringReveal << storeTexts().join(u';');
                            if (++pauses == 4)
                                QTimer::singleShot(
                                    0, current, [current] { QTest::keyClick(current, Qt::Key_5); });
                        }});

    QTest::mouseClick(ok(), Qt::LeftButton);

    QCOMPARE(current->text(), u"25"_s);
    QCOMPARE(captionTexts(), kPlaceholders.mid(0, 4) + kShownA.mid(4));
    QCOMPARE(captionColours(), QList<QColor>(4, clSilver) + QList<QColor>(5, clWhite));
    QCOMPARE(twinTexts(), kShownA);
    QCOMPARE(storeTexts(), kStoreA);
    QCOMPARE(storeDuringReveal, QStringList(9, u";;;;;"_s));
}

// A second OK while the third caption waits runs a whole coil test of its own with the new
// readings; the first then fills its remaining six captions and writes its own store last.
void TestCoilPage::secondOkDuringTheRevealEndsWithTheFirstPressInTheStore()
{
    RegionalSettingsGuard regional(PointLocale());
    setReadings(kReadingsA);
    QStringList storeAfterSecondPress;
    int pauses = 0;
    SetRevealTestHooks({{}, [&](int) {
                            if (++pauses != 3)
                                return;
                            QTimer::singleShot(0, ok(), [&] {
                                setReadings(kReadingsB);
                                QTest::mouseClick(ok(), Qt::LeftButton);
                                storeAfterSecondPress = storeTexts();
                            });
                        }});

    QTest::mouseClick(ok(), Qt::LeftButton);

    QCOMPARE(pauses, 18);
    QCOMPARE(storeAfterSecondPress.at(0), u"158.75"_s);
    QCOMPARE(captionTexts(), kShownB.mid(0, 3) + kShownA.mid(3));
    QCOMPARE(captionColours(), QList<QColor>(9, clWhite));
    QCOMPARE(twinTexts(), captionTexts());
    QCOMPARE(storeTexts(), kStoreA);
}

QTEST_MAIN(TestCoilPage)
#include "tst_coil_page.moc"
