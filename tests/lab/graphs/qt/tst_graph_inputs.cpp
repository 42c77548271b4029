// The graph settings page's share of the coil test and the sweeps: the twin captions, the inputs
// box with the voltage mirror, the start, end and step fields, and the hidden sweep capacitance.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "support/window_fixture.h"
#include "toolkit/colours.h"
#include "toolkit/page_control.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

using namespace Qt::StringLiterals;

class TestGraphInputs : public QObject {
    Q_OBJECT

    WindowFixture window;

    template <class T = QWidget>
    T *find(const char *name) const
    {
        return window.find<T>(name);
    }

private slots:
    void init()
    {
        QVERIFY(window.open());
        auto *pages = find<PageControl>("PageControl1");
        pages->setTabVisible(find("TabSheet5"), true);
        pages->setCurrentPage(find("TabSheet5"));
    }
    void cleanup() { window.close(); }

    void twinsCopyTheCoilCaptions_data();
    void twinsCopyTheCoilCaptions();
    void inputLabels_data();
    void inputLabels();
    void inputFields();
    void stepListTakesTypedTextAsItIs();
    void keyboardOrder();
};

void TestGraphInputs::twinsCopyTheCoilCaptions_data()
{
    QTest::addColumn<QString>("caption");
    const char *pairs[][2] = {{"StaticText25", "StaticText1"},  {"StaticText26", "StaticText2"},
                              {"StaticText27", "StaticText3"},  {"StaticText28", "StaticText4"},
                              {"StaticText29", "StaticText5"},  {"StaticText30", "StaticText6"},
                              {"StaticText31", "StaticText19"}, {"StaticText32", "StaticText20"},
                              {"StaticText33", "StaticText21"}};
    for (auto &pair : pairs)
        QTest::newRow(pair[0]) << QString::fromLatin1(pair[1]);
}

// GroupBox6 is GroupBox3 again at 16, 16 of the settings page: each twin has its coil caption's
// place, size, look, hint and start text, and starts in the same colour.
void TestGraphInputs::twinsCopyTheCoilCaptions()
{
    QFETCH(QString, caption);
    auto *box = find<QGroupBox>("GroupBox6");
    auto *original = find<QGroupBox>("GroupBox3");
    QCOMPARE(box->parentWidget(), find("TabSheet5"));
    QCOMPARE(box->geometry(), QRect(16, 16, 505, 129));
    QCOMPARE(box->title(), original->title());
    QCOMPARE(box->toolTip(), original->toolTip());
    QCOMPARE(box->font(), original->font());

    auto *twin = find<StaticText>(QTest::currentDataTag());
    auto *coil = find<StaticText>(qPrintable(caption));
    QCOMPARE(twin->parentWidget(), box);
    QCOMPARE(twin->geometry(), coil->geometry());
    QCOMPARE(twin->font(), coil->font());
    QCOMPARE(twin->textColour(), clNavy);
    QCOMPARE(twin->backgroundColour(), coil->backgroundColour());
    QCOMPARE(twin->isSunken(), true);
    QCOMPARE(twin->autoSize(), false);
    QCOMPARE(twin->alignment(), coil->alignment());
    QCOMPARE(twin->toolTip(), coil->toolTip());
    QCOMPARE(twin->text(), coil->text());
}

// The row labels are blue, right-aligned and sized to their text; none may run into the field
// of its row, nor a unit into the group box's edge.
void TestGraphInputs::inputLabels_data()
{
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    // "Uвх=" with the Latin U; the С of the capacitance rows is Cyrillic.
    QTest::newRow("Label17") << QPoint(12, 27) << u"U\u0432\u0445="_s << u"StaticText34"_s;
    QTest::newRow("Label19") << QPoint(176, 27) << u"В."_s << QString();
    QTest::newRow("Label18") << QPoint(11, 75) << u"\u0421(початкова)="_s << u"SpinEdit4"_s;
    QTest::newRow("Label20") << QPoint(174, 75) << u"мкФ."_s << QString();
    QTest::newRow("Label21") << QPoint(15, 123) << u"\u0421(кінцева)="_s << u"SpinEdit5"_s;
    QTest::newRow("Label22") << QPoint(174, 123) << u"мкФ."_s << QString();
    QTest::newRow("Label24") << QPoint(13, 163) << u"Крок зміни \u0421 ="_s << u"ComboBox1"_s;
    QTest::newRow("Label25") << QPoint(174, 163) << u"мкФ."_s << QString();
}

void TestGraphInputs::inputLabels()
{
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    QFETCH(QString, field);
    auto *label = find<QLabel>(QTest::currentDataTag());
    QCOMPARE(label->parentWidget(), find("GroupBox7"));
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().pixelSize(), 13);
    QCOMPARE(label->palette().color(QPalette::WindowText), clBlue);
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    if (!field.isEmpty())
        QVERIFY2(label->geometry().right() < find(qPrintable(field))->x(), "runs into its field");
    else
        QVERIFY2(label->geometry().right() < find("GroupBox7")->width() - 2, "runs out of the box");
}

void TestGraphInputs::inputFields()
{
    auto *box = find<QGroupBox>("GroupBox7");
    QCOMPARE(box->title(), u"Вхідні параметри:"_s);
    QCOMPARE(box->geometry(), QRect(544, 16, 225, 201));
    QCOMPARE(box->font().pixelSize(), 13);

    auto *voltage = find<StaticText>("StaticText34");
    QCOMPARE(voltage->parentWidget(), box);
    QCOMPARE(voltage->pos(), QPoint(122, 24));
    QCOMPARE(voltage->text(), u"0"_s);
    QVERIFY(voltage->isSunken());
    QVERIFY(voltage->autoSize());
    QCOMPARE(voltage->font().pixelSize(), 16);
    QCOMPARE(voltage->textColour(), clNavy);
    // Sized to its text: a longer voltage widens it.
    const int narrow = voltage->width();
    voltage->setText(u"380"_s);
    QVERIFY(voltage->width() > narrow);
    QVERIFY(voltage->width() >= voltage->fontMetrics().horizontalAdvance(u"380"_s));

    struct Spin {
        const char *name;
        QRect geometry;
        int minimum, maximum;
        QString text;
    };
    for (const Spin &s : {Spin{"SpinEdit4", {122, 71, 49, 26}, 1, 10, u"1"_s},
                          Spin{"SpinEdit5", {122, 119, 49, 26}, 1, 30, u"16"_s}}) {
        auto *spin = find<SpinEdit>(s.name);
        QCOMPARE(spin->parentWidget(), box);
        QCOMPARE(spin->geometry(), s.geometry);
        QCOMPARE(spin->minimum(), s.minimum);
        QCOMPARE(spin->maximum(), s.maximum);
        QCOMPARE(spin->increment(), 1);
        QCOMPARE(spin->text(), s.text);
        QCOMPARE(spin->backgroundColour(), clSilver);
        QCOMPARE(spin->textColour(), clBlue);
        QCOMPARE(spin->font().pixelSize(), 13);
        QCOMPARE(spin->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(spin->toolTip(), u"Ємність конденсатора"_s);
    }

    auto *step = find<QComboBox>("ComboBox1");
    QCOMPARE(step->parentWidget(), box);
    QCOMPARE(step->geometry(), QRect(120, 160, 49, 24));
    QStringList items;
    for (int i = 0; i < step->count(); ++i)
        items << step->itemText(i);
    QCOMPARE(items, (QStringList{u"0,1"_s, u"0,2"_s, u"0,25"_s, u"0,5"_s, u"1,0"_s, u"2,0"_s}));
    QCOMPARE(step->currentText(), u"0,1"_s);
    QVERIFY(step->isEditable());
    QCOMPARE(step->palette().color(QPalette::Base), clMenu);
    QCOMPARE(step->palette().color(QPalette::Text), clBlue);
    QCOMPARE(step->font().pixelSize(), 13);
    QCOMPARE(step->view()->sizeHintForRow(0), 16);

    auto *sweep = find<StaticText>("StaticText35");
    QCOMPARE(sweep->parentWidget(), find("TabSheet5"));
    QCOMPARE(sweep->pos(), QPoint(666, 220));
    QCOMPARE(sweep->text(), u"0"_s);
    QVERIFY(find("TabSheet5")->isVisible());
    QVERIFY(!sweep->isVisible());
}

// What the student types is what the sweeps read: no completion from the list, and Enter adds
// nothing to it. Choosing from the list puts the item's text there.
void TestGraphInputs::stepListTakesTypedTextAsItIs()
{
    auto *step = find<QComboBox>("ComboBox1");
    step->setFocus(Qt::TabFocusReason);
    step->lineEdit()->selectAll();
    QTest::keyClicks(step, u"1"_s);
    QCOMPARE(step->currentText(), u"1"_s);
    QTest::keyClicks(step, u",5"_s);
    QTest::keyClick(step, Qt::Key_Return);
    QCOMPARE(step->currentText(), u"1,5"_s);
    QCOMPARE(step->count(), 6);

    step->setCurrentIndex(2);
    QCOMPARE(step->currentText(), u"0,25"_s);
}

void TestGraphInputs::keyboardOrder()
{
    auto *start = find<SpinEdit>("SpinEdit4");
    start->setFocus(Qt::TabFocusReason);
    QVERIFY(start->isAncestorOf(QApplication::focusWidget()) || start->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto *end = find<SpinEdit>("SpinEdit5");
    QVERIFY(end->isAncestorOf(QApplication::focusWidget()) || end->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto *step = find<QComboBox>("ComboBox1");
    QVERIFY(step->isAncestorOf(QApplication::focusWidget()) || step->hasFocus());
}

QTEST_MAIN(TestGraphInputs)
#include "tst_graph_inputs.moc"
