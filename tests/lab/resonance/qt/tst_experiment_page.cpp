// The experiment page on the real window: its controls, the worked examples as the student
// reads them, failures, the spin edits' limiting before OK, resets, the voltage mirror, the
// keyboard walk past the hidden coil parameter store, and handlers run in the middle of a
// reveal.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "support/error_box_catcher.h"
#include "support/separator_guard.h"
#include "support/window_fixture.h"
#include "toolkit/bit_btn.h"
#include "toolkit/colours.h"
#include "toolkit/memo.h"
#include "toolkit/page_control.h"
#include "toolkit/panel.h"
#include "toolkit/picture.h"
#include "toolkit/result_caption.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

namespace {

// The fifteen experiment captions in the order they are revealed and reset.
const char *const kCaptionNames[] = {"StaticText7",  "StaticText8",  "StaticText9",  "StaticText10",
                                     "StaticText11", "StaticText12", "StaticText13", "StaticText14",
                                     "StaticText15", "StaticText16", "StaticText17", "StaticText18",
                                     "StaticText22", "StaticText23", "StaticText24"};

// Their placeholders, in the same order.
const QStringList kPlaceholders = {"I= ... А",   "Iк= ... A",    "Iс= ... A",   "S= ... ВА",
                                   "P= ... Вт",  "Qк= ... вар",  "Qс= ... вар", "Q= ... вар",
                                   "Xc= ... Ом", "bc= ... См",   "Z= ... Ом",   "Y= ... См",
                                   "cos(ф)=...", "кут(ф)=...\"", "bк= ... См"};

// The coil of the worked examples (Zk, Rk, Xk, Yk, gk, bk) with a comma separator: what a
// coil test of 100 V, 0,5 A, 50 Hz and 60 V, 0,5 A leaves in the store.
const QStringList kWorkedCoil = {"200", "120", "160", "0,005", "0,003", "0,004"};

}  // namespace

// What the student does to the page after a reveal, in the reset table.
enum class PageAction {
    Abort,
    TypeIntoVoltage,
    TypeIntoCapacitance,
    UpAtTheVoltageLimit,
    EditFrequency
};
Q_DECLARE_METATYPE(PageAction)

class TestExperimentPage : public QObject {
    Q_OBJECT

    WindowFixture window;

    template <class T = QWidget>
    T *find(const char *name) const
    {
        return window.find<T>(name);
    }
    QWidget *page() const { return find("TabSheet3"); }
    SpinEdit *spin(int n) const { return find<SpinEdit>(n == 1 ? "SpinEdit1" : "SpinEdit2"); }
    BitBtn *ok() const { return find<BitBtn>("BitBtn4"); }
    BitBtn *abort() const { return find<BitBtn>("BitBtn5"); }
    StaticText *voltageMirror() const { return find<StaticText>("StaticText34"); }

    void showPage() { find<PageControl>("PageControl1")->setCurrentPage(page()); }

    // The store as a coil test leaves it, and the coil page's frequency.
    void setCoil(const QStringList &store, const QString &frequency = "50")
    {
        for (int i = 0; i < 6; ++i)
            find<QLineEdit>(qPrintable(QStringLiteral("Edit%1").arg(6 + i)))
                ->setText(store.value(i));
        find<QLineEdit>("Edit3")->setText(frequency);
    }
    QStringList store() const
    {
        QStringList texts;
        for (int i = 6; i <= 11; ++i)
            texts << find<QLineEdit>(qPrintable(QStringLiteral("Edit%1").arg(i)))->text();
        return texts;
    }

    QList<StaticText *> captions() const
    {
        QList<StaticText *> list;
        for (const char *name : kCaptionNames)
            list << find<StaticText>(name);
        return list;
    }
    QStringList captionTexts() const
    {
        QStringList texts;
        for (StaticText *caption : captions())
            texts << caption->text();
        return texts;
    }
    QList<QColor> captionColours() const
    {
        QList<QColor> colours;
        for (StaticText *caption : captions())
            colours << caption->backgroundColour();
        return colours;
    }

    // Gives a spin edit the focus as Tab does (its whole text selected) and types `text`.
    void typeInto(SpinEdit *spinEdit, const QString &text)
    {
        spinEdit->lineEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(spinEdit->lineEdit(), text);
    }

private slots:
    void init()
    {
        // The reveal's pace is not under test here; its order and interleavings are.
        QVERIFY(window.open(WindowFixture::kInstantReveal));
        showPage();
    }
    void cleanup() { window.finish(); }

    void controls_data();
    void controls();
    void captionsAtStart();
    void inputsAtStart();
    void diagramCoversTheStoreAndShowsThePanelThrough();

    void workedExamples_data();
    void workedExamples();
    void failuresChangeNoCaption_data();
    void failuresChangeNoCaption();
    void okWithASpinEditFocused_data();
    void okWithASpinEditFocused();
    void enterOnThePage_data();
    void enterOnThePage();

    void resets_data();
    void resets();
    void voltageMirrorFollowsEveryKeystroke();
    void keyboardNeverReachesTheStore();

    void abortDuringTheReveal();
    void secondOkDuringTheReveal();
};

void TestExperimentPage::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<QColor>("textColour");
    QTest::addColumn<QString>("text");

    auto row = [](const char *name, const char *parent, QRect place, int pixels, QColor colour,
                  const QString &text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << place
                            << pixels << colour << text;
    };
    // Latin U, Cyrillic вх; Cyrillic С.
    row("Label13", "GroupBox4", {20, 27, 31, 16}, 13, clBlue, "U\u0432\u0445=");
    row("Label15", "GroupBox4", {104, 27, 12, 16}, 13, clBlue, "В.");
    row("Label14", "GroupBox4", {158, 27, 19, 16}, 13, clBlue, "\u0421 =");
    row("Label16", "GroupBox4", {238, 27, 30, 16}, 13, clBlue, "мкФ.");
    row("Label12", "Panel3", {80, 20, 235, 20}, 16, clRed, "Схема лабораторної установки");
    row("GroupBox4", "TabSheet3", {24, 144, 281, 65}, 13, clWindowText, "Вхідні параметри:");
    row("GroupBox5", "TabSheet3", {48, 264, 657, 145}, 13, clWindowText,
        "Параметри електричного кола:");
    row("CheckBox1", "TabSheet3", {40, 440, 369, 17}, 13, clWindowText,
        "Відобразити результати досліду у вигляді графіків");
    row("BitBtn4", "TabSheet3", {544, 440, 97, 33}, 11, clWindowText, "OK");
    row("BitBtn5", "TabSheet3", {656, 440, 97, 33}, 11, clWindowText, "Abort");
    row("Memo5", "TabSheet3", {40, 45, 281, 60}, 13, clMaroon,
        "   Для моделювання явища резонансу на \n"
        "вхід електричного кола подаємо напругу \n"
        "і змінюємо ємність конденсатора.");
    row("Bevel3", "TabSheet3", {0, 0, 780, 500}, 11, clWindowText, QString());
}

void TestExperimentPage::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(int, fontPixels);
    QFETCH(QColor, textColour);
    QFETCH(QString, text);

    QWidget *control = find(qPrintable(name));
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), place);
    QCOMPARE(control->font().pixelSize(), fontPixels);
    QCOMPARE(control->font().weight(), QFont::Normal);
    if (auto *memo = qobject_cast<Memo *>(control)) {
        QCOMPARE(memo->text(), text);
        QCOMPARE(memo->palette().color(QPalette::Text), textColour);
        QCOMPARE(memo->palette().color(QPalette::Base), clActiveBorder);
        QCOMPARE(memo->border(), Memo::Border::None);
        QVERIFY(memo->isEditable());
        return;
    }
    QCOMPARE(control->palette().color(QPalette::WindowText), textColour);
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        QCOMPARE(box->title(), text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->text(), text);
    if (name.startsWith("Label"))
        QCOMPARE(qobject_cast<QLabel *>(control)->alignment() & Qt::AlignHorizontal_Mask,
                 name == "Label12" ? Qt::AlignLeft : Qt::AlignRight);
}

void TestExperimentPage::captionsAtStart()
{
    struct Start {
        QRect place;
        const char *hint;
        const char *text;
    };
    // Initial texts: Cyrillic І in the first three, Р in the fifth and Хс in the ninth; Latin c
    // in the third, seventh and tenth and Latin fi in the last but two.
    const Start starts[] = {
        {{24, 24, 113, 20}, "Струм у електричному колі.", "\u0406= ..... \u0410."},
        {{24, 64, 113, 20}, "Струм котушки індуктивності", "\u0406\u043a= ..... \u0410."},
        {{24, 104, 113, 20}, "Струм конденсатора", "\u0406c= ..... \u0410."},
        {{149, 24, 113, 20}, "Повна потужність електричного кола", "S= ..... \u0412\u0410."},
        {{149, 64, 113, 20}, "Активна потужність електричного кола", "\u0420= ..... \u0412\u0442."},
        {{149, 104, 113, 20}, "Реактивна потужність котушки", "Q\u043a= ..... вар."},
        {{277, 24, 113, 20}, "Реактивна потужність конденсатора", "Qc= ..... вар."},
        {{277, 64, 113, 20}, "Реактивна потужність електричного кола", "Q= ..... вар."},
        {{277, 104, 113, 20}, "Реактивний опір конденсатора", "\u0425\u0441= ..... Ом."},
        {{405, 24, 108, 20}, "Провідність конденсатора", "bc= ..... См."},
        {{405, 64, 108, 20}, "Повний опір електричного кола", "Z= .... Ом."},
        {{405, 104, 108, 20}, "Повна провідність електричного кола", "Y= .... См."},
        {{525, 24, 108, 20}, "Коефіцієнт потужності електричного кола", "cos(fi)= ....."},
        {{525, 64, 108, 20},
         "Кут (fi) між векторами напруги і загального струму ",
         "кут(fi)= ..... \"."},
        {{525, 104, 108, 20}, "Провідність котушки індуктивності", "b\u043a= ..... См."},
    };
    const QList<StaticText *> list = captions();
    for (int i = 0; i < list.size(); ++i) {
        StaticText *caption = list[i];
        const QByteArray where = caption->objectName().toLatin1();
        QCOMPARE(caption->parentWidget()->objectName(), QStringLiteral("GroupBox5"));
        QVERIFY2(caption->geometry() == starts[i].place, where);
        QVERIFY2(caption->toolTip() == QString::fromUtf8(starts[i].hint), where);
        QVERIFY2(caption->text() == QString::fromUtf8(starts[i].text), where);
        // On the page's colour until the first reveal or reset.
        QVERIFY2(caption->backgroundColour() == clBtnFace, where);
        QVERIFY2(caption->textColour() == clNavy, where);
        QVERIFY2(caption->font().pixelSize() == 15, where);
        QVERIFY2(caption->isSunken() && !caption->autoSize(), where);
        QVERIFY2(caption->alignment() == Qt::AlignCenter, where);
        QVERIFY2(caption->focusPolicy() == Qt::NoFocus, where);
    }
    QCOMPARE(find("GroupBox5")->toolTip(), QStringLiteral("Результати досліду:"));
}

void TestExperimentPage::inputsAtStart()
{
    struct Input {
        int minimum, maximum, increment;
        QString text;
        QRect place;
        QString hint;
    };
    const Input inputs[] = {{0, 380, 5, "200", {53, 24, 49, 26}, "Вхідна напруга"},
                            {1, 30, 1, "1", {186, 23, 49, 26}, "Ємність конденсатора"}};
    for (int n = 1; n <= 2; ++n) {
        const Input &want = inputs[n - 1];
        SpinEdit *s = spin(n);
        QCOMPARE(s->parentWidget(), find("GroupBox4"));
        QCOMPARE(s->geometry(), want.place);
        QCOMPARE(s->minimum(), want.minimum);
        QCOMPARE(s->maximum(), want.maximum);
        QCOMPARE(s->increment(), want.increment);
        QCOMPARE(s->text(), want.text);
        QCOMPARE(s->toolTip(), want.hint);
        QCOMPARE(s->backgroundColour(), clSilver);
        QCOMPARE(s->textColour(), clBlue);
        QCOMPARE(s->font().pixelSize(), 13);
        QCOMPARE(s->cursor().shape(), Qt::PointingHandCursor);
    }
    for (BitBtn *button : {ok(), abort()}) {
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(button->toolTip().isEmpty());
    }
    QCOMPARE(ok()->kind(), BitBtn::bkOK);
    QCOMPARE(abort()->kind(), BitBtn::bkAbort);
    QVERIFY(!find<QCheckBox>("CheckBox1")->isChecked());
    QVERIFY(store() == QStringList(6, QString()));
}

void TestExperimentPage::diagramCoversTheStoreAndShowsThePanelThrough()
{
    auto *panel = find<Panel>("Panel3");
    QCOMPARE(panel->geometry(), QRect(392, 32, 345, 209));
    QCOMPARE(panel->outerBevel(), Panel::Edge::Raised);
    const QRect stores[] = {{504, 96, 57, 21}, {504, 120, 57, 21}, {504, 144, 57, 21},
                            {568, 96, 57, 21}, {568, 120, 57, 21}, {568, 144, 57, 21}};
    for (int i = 0; i < 6; ++i) {
        auto *edit = find<QLineEdit>(qPrintable(QStringLiteral("Edit%1").arg(6 + i)));
        QCOMPARE(edit->parentWidget(), page());
        QCOMPARE(edit->geometry(), stores[i]);
        // Whatever lies at the field's place is the panel or something on it.
        QWidget *top = page()->childAt(stores[i].center());
        QVERIFY2(top == panel || panel->isAncestorOf(top), qPrintable(edit->objectName()));
    }

    auto *image = find<Picture>("Image3");
    QCOMPARE(image->parentWidget(), panel);
    QCOMPARE(image->geometry(), QRect(64, 56, 221, 118));
    QCOMPARE(image->pictureSize(), QSize(221, 118));
    // The drawing's white is not painted: the panel's colour shows at its corners, while its
    // black lines are there, drawn at the picture's own scale.
    const QImage shot = panel->grab().toImage();
    const QRect area = image->geometry();
    for (QPoint corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        QCOMPARE(QColor(shot.pixel(corner)), panel->backgroundColour());
    int black = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            black += qGray(shot.pixel(x, y)) < 40;
    QVERIFY2(black > 500, qPrintable(QString::number(black)));
}

void TestExperimentPage::workedExamples_data()
{
    QTest::addColumn<QString>("U");
    QTest::addColumn<QString>("C");
    QTest::addColumn<QStringList>("texts");

    // The letters follow the caption table: a Cyrillic А ends the first caption, a Latin A the
    // second and third; the angle ends in a double-quote character.
    QTest::newRow("U 200, C 10") << "200"
                                 << "10"
                                 << QStringList{"I=0,6241А",    "Iк=1A",           "Iс=0,6283A",
                                                "S=124,8ВА",    "P=120Вт",         "Qк=160вар",
                                                "Qс=125,7вар",  "Q=34,34вар",      "Xc=318,31Ом",
                                                "bc=0,0031См",  "Z=320,47Ом",      "Y=0,0031См",
                                                "cos(ф)=0,961", "кут(ф)=15,968\"", "bк=0,004См"};
    QTest::newRow("U 200, C 13")
        << "200"
        << "13"
        << QStringList{"I=0,6002А", "Iк=1A",       "Iс=0,8168A",  "S=120ВА",          "P=120Вт",
                       "Qк=160вар", "Qс=163,4вар", "Q=-3,363вар", "Xc=244,85Ом",      "bc=0,0041См",
                       "Z=333,2Ом", "Y=0,003См",   "cos(ф)=1",    "кут(ф)=-1,6052\"", "bк=0,004См"};
    QTest::newRow("U 200, C 30") << "200"
                                 << "30" << QStringList{"I=1,24А",      "Iк=1A",
                                                        "Iс=1,885A",    "S=248ВА",
                                                        "P=120Вт",      "Qк=160вар",
                                                        "Qс=377вар",    "Q=-217вар",
                                                        "Xc=106,1Ом",   "bc=0,0094См",
                                                        "Z=161,32Ом",   "Y=0,0062См",
                                                        "cos(ф)=0,484", "кут(ф)=-61,057\"",
                                                        "bк=0,004См"};
    QTest::newRow("U 100, C 1") << "100"
                                << "1"
                                << QStringList{"I=0,4752А",    "Iк=0,5A",         "Iс=0,03142A",
                                               "S=47,52ВА",    "P=30Вт",          "Qк=40вар",
                                               "Qс=3,142вар",  "Q=36,86вар",      "Xc=3183,1Ом",
                                               "bc=0,00031См", "Z=210,42Ом",      "Y=0,0048См",
                                               "cos(ф)=0,631", "кут(ф)=50,857\"", "bк=0,004См"};
}

void TestExperimentPage::workedExamples()
{
    QFETCH(QString, U);
    QFETCH(QString, C);
    QFETCH(QStringList, texts);
    SeparatorGuard comma(U',');
    setCoil(kWorkedCoil);
    spin(1)->setText(U);
    spin(2)->setText(C);

    QTest::mouseClick(ok(), Qt::LeftButton);

    QCOMPARE(captionTexts(), texts);
    QCOMPARE(captionColours(), QList<QColor>(15, clWhite));
}

void TestExperimentPage::failuresChangeNoCaption_data()
{
    QTest::addColumn<QStringList>("coil");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("U");
    QTest::addColumn<QString>("C");
    QTest::addColumn<QString>("message");

    // The first row changes no input, so the captions still show their start texts.
    QTest::newRow("store still empty") << QStringList() << "50"
                                       << "200"
                                       << "1"
                                       << "'' is not a valid floating point value.";
    QTest::newRow("U 0") << kWorkedCoil << "50"
                         << "0"
                         << "1"
                         << "Invalid floating point operation.";
    QTest::newRow("C 0,0") << kWorkedCoil << "50"
                           << "200"
                           << "0,0"
                           << "Floating point division by zero.";
    QTest::newRow("frequency not a number") << kWorkedCoil << "5O"
                                            << "200"
                                            << "1"
                                            << "'5O' is not a valid floating point value.";
}

void TestExperimentPage::failuresChangeNoCaption()
{
    QFETCH(QStringList, coil);
    QFETCH(QString, frequency);
    QFETCH(QString, U);
    QFETCH(QString, C);
    QFETCH(QString, message);
    SeparatorGuard comma(U',');
    setCoil(coil, frequency);
    spin(1)->setText(U);
    spin(2)->setText(C);
    const QStringList textsBefore = captionTexts();
    const QList<QColor> coloursBefore = captionColours();

    ErrorBoxCatcher box;
    QTest::mouseClick(ok(), Qt::LeftButton);

    QCOMPARE(box.count(), 1);
    QCOMPARE(box.text(), message);
    QCOMPARE(captionTexts(), textsBefore);
    QCOMPARE(captionColours(), coloursBefore);
}

void TestExperimentPage::okWithASpinEditFocused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("textAtCalculation");
    QTest::addColumn<QString>("Xc");       // the capacitor's reactance shows which C was used
    QTest::addColumn<QString>("message");  // of the error box, if any

    // A whole number outside 1 ... 30 is limited as the focus leaves for OK; anything else
    // reaches the calculation as typed.
    QTest::newRow("45 becomes 30") << "45"
                                   << "30"
                                   << "Xc=106,1Ом" << QString();
    QTest::newRow("0 becomes 1") << "0"
                                 << "1"
                                 << "Xc=3183,1Ом" << QString();
    QTest::newRow("12,5 stays") << "12,5"
                                << "12,5"
                                << "Xc=254,65Ом" << QString();
    QTest::newRow("0,0 stays") << "0,0"
                               << "0,0" << QString() << "Floating point division by zero.";
}

void TestExperimentPage::okWithASpinEditFocused()
{
    QFETCH(QString, typed);
    QFETCH(QString, textAtCalculation);
    QFETCH(QString, Xc);
    QFETCH(QString, message);
    SeparatorGuard comma(U',');
    setCoil(kWorkedCoil);
    typeInto(spin(2), typed);
    QCOMPARE(spin(2)->text(), typed);

    // Leaving the field for OK changes a limited text, which runs the change handler (a reset)
    // before the calculation.
    QSignalSpy changes(spin(2), &SpinEdit::changed);
    ErrorBoxCatcher box;
    QTest::mouseClick(ok(), Qt::LeftButton);

    QCOMPARE(spin(2)->text(), textAtCalculation);
    QCOMPARE(changes.size(), typed == textAtCalculation ? 0 : 1);
    QCOMPARE(box.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(box.text(), message);
        return;
    }
    QCOMPARE(find<StaticText>("StaticText15")->text(), Xc);
    QCOMPARE(captionColours(), QList<QColor>(15, clWhite));
}

void TestExperimentPage::enterOnThePage_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("revealed");

    QTest::newRow("check box: OK") << "CheckBox1" << true;
    QTest::newRow("OK itself") << "BitBtn4" << true;
    QTest::newRow("Abort: Abort") << "BitBtn5" << false;
    QTest::newRow("spin edit: nothing") << "SpinEdit1" << false;
}

void TestExperimentPage::enterOnThePage()
{
    QFETCH(QString, focus);
    QFETCH(bool, revealed);
    SeparatorGuard comma(U',');
    setCoil(kWorkedCoil);
    spin(1)->setText("100");
    find(qPrintable(focus))->setFocus(Qt::TabFocusReason);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(captionTexts().first(),
             revealed ? QStringLiteral("I=0,4752А") : kPlaceholders.first());
}

void TestExperimentPage::resets_data()
{
    QTest::addColumn<PageAction>("action");
    QTest::addColumn<bool>("resets");
    QTest::addColumn<QString>("mirror");  // StaticText34 afterwards; empty: as it was

    QTest::newRow("Abort") << PageAction::Abort << true << QString();
    QTest::newRow("a digit typed into SpinEdit1") << PageAction::TypeIntoVoltage << true << "3805";
    QTest::newRow("a digit typed into SpinEdit2")
        << PageAction::TypeIntoCapacitance << true << QString();
    QTest::newRow("Up at 380 changes no text")
        << PageAction::UpAtTheVoltageLimit << false << QString();
    QTest::newRow("the coil page's frequency edited")
        << PageAction::EditFrequency << false << QString();
}

void TestExperimentPage::resets()
{
    QFETCH(PageAction, action);
    QFETCH(bool, resets);
    QFETCH(QString, mirror);
    SeparatorGuard comma(U',');
    setCoil(kWorkedCoil);
    spin(1)->setText("380");
    QTest::mouseClick(ok(), Qt::LeftButton);
    const QStringList shown = captionTexts();
    QCOMPARE(captionColours(), QList<QColor>(15, clWhite));
    const QString mirrorBefore = voltageMirror()->text();

    QLineEdit *voltage = spin(1)->lineEdit();
    switch (action) {
    case PageAction::Abort: QTest::mouseClick(abort(), Qt::LeftButton); break;
    case PageAction::TypeIntoVoltage:
        voltage->setFocus(Qt::OtherFocusReason);
        voltage->end(false);
        QTest::keyClick(voltage, Qt::Key_5);
        break;
    case PageAction::TypeIntoCapacitance: typeInto(spin(2), "7"); break;
    case PageAction::UpAtTheVoltageLimit:
        voltage->setFocus(Qt::TabFocusReason);
        QTest::keyClick(voltage, Qt::Key_Up);
        break;
    case PageAction::EditFrequency: find<QLineEdit>("Edit3")->setText("60"); break;
    }

    QCOMPARE(captionTexts(), resets ? kPlaceholders : shown);
    QCOMPARE(captionColours(), QList<QColor>(15, resets ? clSilver : clWhite));
    QCOMPARE(voltageMirror()->text(), mirror.isEmpty() ? mirrorBefore : mirror);
}

void TestExperimentPage::voltageMirrorFollowsEveryKeystroke()
{
    // Tab from the memo into SpinEdit1 selects its whole text; typing replaces it.
    find("Memo5")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(find("Memo5"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), spin(1)->lineEdit());
    QStringList mirrored;
    connect(voltageMirror(), &StaticText::textChanged, this,
            [&] { mirrored << voltageMirror()->text(); });

    QTest::keyClicks(QApplication::focusWidget(), "150");

    QCOMPARE(mirrored, (QStringList{"1", "15", "150"}));
    QCOMPARE(captionTexts(), kPlaceholders);
}

void TestExperimentPage::keyboardNeverReachesTheStore()
{
    setCoil(kWorkedCoil);
    QWidget *strip = find<PageControl>("PageControl1")->tabStrip();
    strip->setFocus(Qt::TabFocusReason);

    // One round of Tab from the tab strip back to it, typing a digit and a letter wherever the
    // focus stands.
    QStringList walk;
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (focus == strip)
            break;
        QWidget *control =
            qobject_cast<SpinEdit *>(focus->parentWidget()) ? focus->parentWidget() : focus;
        walk << control->objectName();
        if (!qobject_cast<QAbstractButton *>(focus))
            QTest::keyClicks(focus, "7x");
    }

    // The journal's button comes last, after the page's own controls.
    QCOMPARE(walk, (QStringList{"Memo5", "SpinEdit1", "SpinEdit2", "BitBtn4", "BitBtn5",
                                "CheckBox1", "journalButton"}));
    QCOMPARE(store(), kWorkedCoil);
    for (int i = 6; i <= 11; ++i) {
        auto *edit = find<QLineEdit>(qPrintable(QStringLiteral("Edit%1").arg(i)));
        QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
        // Even keys sent to the field itself leave it as it is.
        QTest::keyClicks(edit, "9");
        QCOMPARE(edit->text(), kWorkedCoil[i - 6]);
    }
}

void TestExperimentPage::abortDuringTheReveal()
{
    SeparatorGuard comma(U',');
    setCoil(kWorkedCoil);
    spin(2)->setText("10");
    // The student clicks Abort during the fifth pause; the click waits in the queue until the
    // sixth step processes events.
    int pauses = 0;
    SetRevealTestHooks({nullptr, [&](int) {
                            if (++pauses == 5)
                                QMetaObject::invokeMethod(abort(), &QAbstractButton::click,
                                                          Qt::QueuedConnection);
                        }});

    QTest::mouseClick(ok(), Qt::LeftButton);

    const QStringList texts = captionTexts();
    const QList<QColor> colours = captionColours();
    QCOMPARE(texts.mid(0, 5), kPlaceholders.mid(0, 5));
    QCOMPARE(colours.mid(0, 5), QList<QColor>(5, clSilver));
    QCOMPARE(texts.mid(5), (QStringList{"Qк=160вар", "Qс=125,7вар", "Q=34,34вар", "Xc=318,31Ом",
                                        "bc=0,0031См", "Z=320,47Ом", "Y=0,0031См", "cos(ф)=0,961",
                                        "кут(ф)=15,968\"", "bк=0,004См"}));
    QCOMPARE(colours.mid(5), QList<QColor>(10, clWhite));
}

void TestExperimentPage::secondOkDuringTheReveal()
{
    SeparatorGuard comma(U',');
    setCoil(kWorkedCoil);
    spin(2)->setText("10");
    // During the third pause of the first reveal a new coil (Yk 0,006, bk 0,005) reaches the
    // store and OK is clicked again: the second reveal runs whole inside the first.
    int pauses = 0;
    SetRevealTestHooks({nullptr, [&](int) {
                            if (++pauses != 3)
                                return;
                            find<QLineEdit>("Edit9")->setText("0,006");
                            find<QLineEdit>("Edit11")->setText("0,005");
                            QMetaObject::invokeMethod(ok(), &QAbstractButton::click,
                                                      Qt::QueuedConnection);
                        }});

    QTest::mouseClick(ok(), Qt::LeftButton);

    QCOMPARE(pauses, 30);
    // Captions 1 to 3 keep the second calculation's values; from the fourth on the first
    // reveal writes its own, older results, except bk, which it reads only at its turn.
    QCOMPARE(captionTexts(),
             (QStringList{"I=0,7058А", "Iк=1,2A", "Iс=0,6283A", "S=124,8ВА", "P=120Вт", "Qк=160вар",
                          "Qс=125,7вар", "Q=34,34вар", "Xc=318,31Ом", "bc=0,0031См", "Z=320,47Ом",
                          "Y=0,0031См", "cos(ф)=0,961", "кут(ф)=15,968\"", "bк=0,005См"}));
    QCOMPARE(captionColours(), QList<QColor>(15, clWhite));
}

QTEST_MAIN(TestExperimentPage)
#include "tst_experiment_page.moc"
