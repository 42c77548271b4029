// What a screen reader and a keyboard-only student get from the window: every control that Tab
// reaches has a name to speak, reading fields are named by label and unit, captions speak their
// text and announce its change, charts describe their points, and the exercise can be done with
// the keys alone.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include "core/number_text.h"
#include "support/error_box_catcher.h"
#include "support/window_fixture.h"
#include "toolkit/bit_btn.h"
#include "toolkit/chart_view.h"
#include "toolkit/page_control.h"
#include "toolkit/result_caption.h"
#include "toolkit/spin_edit.h"
#include "toolkit/static_text.h"

namespace {

QString AccessibleText(QWidget *w, QAccessible::Text which)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(which) : QString();
}

// The control that takes the focus for `w`: the end of its chain of focus proxies.
QWidget *FocusTaker(QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

QString Path(const QWidget *w)
{
    QStringList names;
    for (; w; w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    return names.join(u'/');
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    WindowFixture window;
    std::unique_ptr<RegionalSettingsGuard> comma_;

    // Every graph page and control enabled, as a student who ticked every check box has them.
    void showEveryGraph()
    {
        for (const char *box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
            window.find<QCheckBox>(box)->setChecked(true);
    }

    QWidget *focus() const { return QApplication::focusWidget(); }

    // Presses Tab until `target` (or the control it passes its focus to) has the focus.
    bool tabTo(QWidget *target)
    {
        target = FocusTaker(target);
        for (int i = 0; i < 80 && focus() != target; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        return focus() == target;
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), key, modifiers);
    }

    // A coil of 50 Ом with 10 Ом of resistance.
    void coilTestWithReadings()
    {
        window.find<QLineEdit>("Edit2")->setText(QStringLiteral("2"));
        window.find<QLineEdit>("Edit4")->setText(QStringLiteral("10"));
        window.find<BitBtn>("BitBtn3")->click();
    }

private slots:
    void initTestCase() { SetRevealPauseForTests(0); }
    void cleanupTestCase() { SetRevealPauseForTests(kRevealPauseMs); }
    void init()
    {
        QVERIFY(window.open());
        // The sweeps read the step "0,1" with the decimal comma of the lab's machines.
        comma_ =
            std::make_unique<RegionalSettingsGuard>(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    }
    void cleanup()
    {
        comma_.reset();
        window.close();
    }

    // Page by page, every control that takes the focus by Tab is named, and Tab reaches each of
    // them from the tab strip.
    void everyFocusableControlIsNamedAndReachedByTab()
    {
        showEveryGraph();
        PageControl *pages = window.pages();
        for (int n = 1; n <= 8; ++n) {
            QWidget *page = window.page(n);
            pages->setCurrentPage(page);
            QVERIFY(page->isVisible());

            QSet<QWidget *> focusable;
            const auto widgets = window.form()->findChildren<QWidget *>();
            for (QWidget *w : widgets) {
                if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled())
                    continue;
                // The name heard is that of the control that takes the focus for it.
                const QString name = AccessibleText(FocusTaker(w), QAccessible::Name);
                QVERIFY2(!name.isEmpty(), qPrintable(Path(w) + QStringLiteral(" has no name")));
                focusable.insert(FocusTaker(w));
            }

            QSet<QWidget *> reached;
            QWidget *strip = pages->tabStrip();
            strip->setFocus(Qt::TabFocusReason);
            do {
                reached.insert(focus());
                QVERIFY2(!AccessibleText(focus(), QAccessible::Name).isEmpty(),
                         qPrintable(Path(focus())));
                key(Qt::Key_Tab);
            } while (focus() != strip && reached.size() < 100);
            for (QWidget *w : std::as_const(focusable))
                QVERIFY2(reached.contains(w), qPrintable(Path(w) + QStringLiteral(" not reached")));
        }
    }

    void names_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("coil voltage, alternating") << "Edit1"
                                                   << "Uк змінного струму, В";
        QTest::newRow("coil current, alternating") << "Edit2"
                                                   << "Ік змінного струму, А";
        QTest::newRow("frequency") << "Edit3"
                                   << "f, Гц";
        QTest::newRow("coil voltage, direct") << "Edit4"
                                              << "Uк постійного струму, В";
        QTest::newRow("coil current, direct") << "Edit5"
                                              << "Ік постійного струму, А";
        QTest::newRow("input voltage") << "SpinEdit1"
                                       << "Uвх, В";
        QTest::newRow("capacitance") << "SpinEdit2"
                                     << "С, мкФ";
        QTest::newRow("start capacitance") << "SpinEdit4"
                                           << "С(початкова), мкФ";
        QTest::newRow("end capacitance") << "SpinEdit5"
                                         << "С(кінцева), мкФ";
        QTest::newRow("Close without its access mark") << "BitBtn1"
                                                       << "Close";
        QTest::newRow("Help without its access mark") << "BitBtn2"
                                                      << "Help";
        QTest::newRow("OK") << "BitBtn3"
                            << "OK";
        QTest::newRow("tab strip: the page shown") << "PageControl1"
                                                   << "Інформація";
    }
    // The control that has the focus is spoken by the name, with the hint as its description.
    void names()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget *w = window.find(qPrintable(control));
        QCOMPARE(AccessibleText(FocusTaker(w), QAccessible::Name), name);
        if (!w->toolTip().isEmpty())
            QCOMPARE(AccessibleText(FocusTaker(w), QAccessible::Description), w->toolTip());
    }

    // What assistive technology is told a control is: the window a frame, a spin edit's text
    // area, which has the focus, a spin button with its value and range, the coil store
    // read-only and not showing, with a name, instead of six fields to type into.
    void rolesAndValues()
    {
        QAccessibleInterface *form = QAccessible::queryAccessibleInterface(window.form());
        QCOMPARE(form->role(), QAccessible::Window);
        QCOMPARE(form->text(QAccessible::Name), window.form()->windowTitle());

        auto *spin = window.find<SpinEdit>("SpinEdit2");
        // The spin edit is an unnamed frame that takes no focus; its text area, which has the
        // focus, is the spin button, and one of the frame's children, so a screen reader finds the
        // focus where it stands among its parent's children.
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(spin);
        QCOMPARE(frame->role(), QAccessible::Client);
        QVERIFY(frame->text(QAccessible::Name).isEmpty());
        QVERIFY(!frame->state().focusable);
        QAccessibleInterface *area = QAccessible::queryAccessibleInterface(spin->lineEdit());
        QCOMPARE(area->role(), QAccessible::SpinBox);
        QCOMPARE(area->text(QAccessible::Name), u"С, мкФ");
        QCOMPARE(area->childCount(), 0);
        QVERIFY(area->valueInterface());
        QCOMPARE(area->valueInterface()->currentValue().toInt(), 1);
        QCOMPARE(area->valueInterface()->maximumValue().toInt(), 30);
        QVERIFY(area->editableTextInterface());
        QCOMPARE(area->parent()->object(), spin);
        QVERIFY(frame->indexOfChild(area) >= 0);
        area->editableTextInterface()->replaceText(0, 1, QStringLiteral("12"));
        QCOMPARE(spin->text(), u"12");
        QCOMPARE(area->textInterface()->text(0, area->textInterface()->characterCount()), u"12");
        QCOMPARE(area->valueInterface()->currentValue().toInt(), 12);

        for (const char *name : {"Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"}) {
            QAccessibleInterface *store = QAccessible::queryAccessibleInterface(window.find(name));
            QVERIFY2(store->text(QAccessible::Name).endsWith(u", збережений параметр котушки"),
                     name);
            QVERIFY(store->state().readOnly && store->state().invisible);
            QVERIFY(!store->state().focusable && !store->state().editable);
            QVERIFY(!store->editableTextInterface());
        }
    }

    // The step list takes what is typed, so a screen reader speaks its text as its name and
    // finds what it is from the label it is labelled by, as for any combo box on this desktop;
    // its text area is named by label and unit.
    void stepListIsLabelled()
    {
        auto *list = window.find<QComboBox>("ComboBox1");
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), list->currentText());
        bool labelled = false;
        const auto relations = iface->relations(QAccessible::Label);
        for (const auto &relation : relations)
            labelled |= relation.first->object() == window.find("Label24");
        QVERIFY(labelled);
        QCOMPARE(AccessibleText(list->lineEdit(), QAccessible::Name), u"Крок зміни С, мкФ");
    }

    // A caption is spoken by its quantity's name, symbol, value and unit in words, from its hint
    // and whatever it shows, its layout text as much as a revealed value; its text as written is
    // what is read of it (the offscreen platform has no screen reader to hand events to, so the
    // name and the text are what can be seen here).
    void captionSpeaksItsQuantity()
    {
        auto *caption = window.find<StaticText>("StaticText5");
        auto *twin = window.find<StaticText>("StaticText29");
        const QString notYet =
            QStringLiteral("коефіцієнт потужності котушки косинус фі ка, ще не обчислено");
        QCOMPARE(AccessibleText(caption, QAccessible::Name), notYet);
        coilTestWithReadings();
        QCOMPARE(caption->text(), u"cos(ф)к=0,2.");
        const QString heard = QStringLiteral("коефіцієнт потужності котушки косинус фі ка, 0,2");
        QCOMPARE(AccessibleText(caption, QAccessible::Name), heard);
        QCOMPARE(AccessibleText(twin, QAccessible::Name), heard);
        QAccessibleTextInterface *text =
            QAccessible::queryAccessibleInterface(caption)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), caption->text());
        auto *resonance = window.find<StaticText>("StaticText6");
        QCOMPARE(AccessibleText(resonance, QAccessible::Name),
                 u"резонансна ємність це рез, 64,97 мікрофарада");
        window.find<QLineEdit>("Edit1")->setText(QStringLiteral("50"));
        QCOMPARE(AccessibleText(caption, QAccessible::Name), notYet);
    }

    // A chart is named by its title and describes its points, kept current as a sweep adds them.
    void chartDescribesItsPoints()
    {
        auto *chart = window.find<ChartView>("Chart1");
        QCOMPARE(AccessibleText(chart, QAccessible::Name), chart->title());
        QCOMPARE(AccessibleText(chart, QAccessible::Description),
                 chart->title() + QStringLiteral(". Точок немає."));

        ErrorBoxCatcher box;
        coilTestWithReadings();
        showEveryGraph();
        window.find<QPushButton>("Button1")->click();
        LineSeries *series = chart->series().first();
        QVERIFY2(QTest::qWaitFor([&] { return series->count() >= 2; }, 5000),
                 qPrintable(box.count() ? box.text() : QString()));
        window.find<QTimer>("Timer1")->stop();
        const QString description = AccessibleText(chart, QAccessible::Description);
        const ChartPoint last = series->points().last();
        QVERIFY2(description.startsWith(chart->title() +
                                        QStringLiteral(". Точок: %1. ").arg(series->count())),
                 qPrintable(description));
        QVERIFY2(
            description.contains(QStringLiteral("Ємність конденсатора С (мкФ) %1; ")
                                     .arg(QString::fromStdString(RoundedNumberText(last.x, 4)))),
            qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("Струми І, Ік, Іс (А) ")),
                 qPrintable(description));
        for (LineSeries *s : chart->series())
            s->clear();
        QVERIFY(AccessibleText(chart, QAccessible::Description).endsWith(u"Точок немає."));
        QCOMPARE(box.count(), 0);
    }

    // The coil test, the experiment, showing the graphs, a look of a chart and a sweep, with
    // Tab, Ctrl+Tab, the arrow keys, Space and Enter only.
    void exerciseByKeysAlone()
    {
        ErrorBoxCatcher box;
        PageControl *pages = window.pages();
        QCOMPARE(focus(), pages->tabStrip());

        key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentPage(), window.page(2));
        QVERIFY(tabTo(window.find("Edit2")));
        QTest::keyClicks(focus(), QStringLiteral("2"));
        QVERIFY(tabTo(window.find("Edit4")));
        QTest::keyClicks(focus(), QStringLiteral("10"));
        key(Qt::Key_Return);
        QVERIFY(!window.find<QLineEdit>("Edit6")->text().isEmpty());
        QVERIFY(window.find<StaticText>("StaticText6")->text().startsWith(u"Cрез.="));

        key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentPage(), window.page(3));
        QVERIFY(tabTo(window.find("SpinEdit2")));
        key(Qt::Key_Up);
        QCOMPARE(window.find<SpinEdit>("SpinEdit2")->text(), QStringLiteral("2"));
        QVERIFY(tabTo(window.find("BitBtn4")));
        key(Qt::Key_Space);
        QVERIFY(window.find<StaticText>("StaticText24")->text().startsWith(u"bк="));

        QVERIFY(tabTo(window.find("CheckBox1")));
        key(Qt::Key_Space);
        key(Qt::Key_Tab, Qt::ControlModifier);
        key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentPage(), window.page(5));
        QVERIFY(tabTo(window.find("CheckBox2")));
        key(Qt::Key_Space);
        QVERIFY(window.find<QCheckBox>("CheckBox2")->isChecked());

        QVERIFY(tabTo(window.find("RadioButton1")));
        key(Qt::Key_Down);
        QVERIFY(window.find<QRadioButton>("RadioButton2")->isChecked());
        QVERIFY(window.find<ChartView>("Chart1")->view3D());

        QVERIFY(tabTo(window.find("Button1")));
        key(Qt::Key_Space);
        QVERIFY(window.find<QTimer>("Timer1")->isActive());
        QCOMPARE(pages->currentPage(), window.page(6));
        window.find<QTimer>("Timer1")->stop();
        QCOMPARE(box.count(), 0);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
