// How the keyboard and assistive technology reach a control, apart from the window: reading
// names, a name given to a control reaching what takes its focus, a spin edit speaking its name, a
// table that Tab leaves and enters at its latest row, a slider spoken in its unit, a chart's
// description of each curve.
#include <QAbstractTableModel>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include "support/separator_guard.h"
#include "toolkit/accessible_interfaces.h"
#include "toolkit/accessible_names.h"
#include "toolkit/chart_description.h"
#include "toolkit/chart_model.h"
#include "toolkit/spin_edit.h"

class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallAccessibleInterfaces(*qApp); }

    void readingName_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("name");
        QTest::newRow("label and unit") << "Uк="
                                        << ""
                                        << "В."
                                        << "Uк, В";
        QTest::newRow("spaces before =") << "f   ="
                                         << ""
                                         << "Гц."
                                         << "f, Гц";
        QTest::newRow("which current") << "Ік ="
                                       << "постійного струму"
                                       << "А."
                                       << "Ік постійного струму, А";
    }
    void readingName()
    {
        QFETCH(QString, label);
        QFETCH(QString, which);
        QFETCH(QString, unit);
        QFETCH(QString, name);
        QCOMPARE(ReadingName(label, which, unit), name);
    }

    // A name (and the hint as the description) set on a control reaches every widget its focus
    // is handed on to, which is what a screen reader hears when the control is entered.
    void nameReachesTheFocusProxies()
    {
        QWidget control;
        auto *inner = new QWidget(&control);
        auto *field = new QLineEdit(inner);
        control.setFocusProxy(inner);
        inner->setFocusProxy(field);
        control.setToolTip(QStringLiteral("Ємність батареї конденсаторів"));
        SetAccessibleName(&control, QStringLiteral("C, мкФ"));
        for (QWidget *w : {&control, inner, static_cast<QWidget *>(field)}) {
            QCOMPARE(w->accessibleName(), QStringLiteral("C, мкФ"));
            QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name),
                     QStringLiteral("C, мкФ"));
        }
        QCOMPARE(field->accessibleDescription(), QStringLiteral("Ємність батареї конденсаторів"));
    }

    // A spin edit named on itself alone is heard by that name, in its text area too, where the
    // focus is; a name of the text area's own is heard only while the spin edit has none.
    void spinEditSpeaksItsOwnName()
    {
        // The name given to the spin edit is spoken where the focus is, its text area; the frame
        // around it stays unnamed, so a screen reader does not take it for the control.
        SpinEdit spin;
        spin.setAccessibleName(QStringLiteral("Напруга U, В"));
        QWidget *area = spin.focusProxy() ? spin.focusProxy() : spin.lineEdit();
        QVERIFY(area);
        QVERIFY(area->accessibleName().isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(area)->text(QAccessible::Name),
                 QStringLiteral("Напруга U, В"));
        SpinEdit unnamed;
        QWidget *own = unnamed.focusProxy() ? unnamed.focusProxy() : unnamed.lineEdit();
        own->setAccessibleName(QStringLiteral("Крок"));
        QCOMPARE(QAccessible::queryAccessibleInterface(own)->text(QAccessible::Name),
                 QStringLiteral("Крок"));
    }

    // Tab enters the table at its latest row without selecting it, and Tab and Shift+Tab leave
    // it; the arrows still move between its cells.
    void tabLeavesTable()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QPushButton(QStringLiteral("before"), &window);
        auto *table = new QTableView(&window);
        auto *after = new QPushButton(QStringLiteral("after"), &window);
        layout->addWidget(before);
        layout->addWidget(table);
        layout->addWidget(after);
        QStandardItemModel model(3, 2);
        table->setModel(&model);
        LetTabLeave(table);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), table);
        QCOMPARE(table->currentIndex().row(), 2);
        QVERIFY(table->selectionModel()->selectedIndexes().isEmpty());
        QTest::keyClick(table, Qt::Key_Up);
        QCOMPARE(table->currentIndex().row(), 1);
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), table);
        QCOMPARE(table->currentIndex().row(), 1);  // where the student left it
        QTest::keyClick(table, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), before);
    }

    // An empty table is entered and left alike, with no cell current.
    void tabPassesEmptyTable()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QPushButton(QStringLiteral("before"), &window);
        auto *table = new QTableView(&window);
        auto *after = new QPushButton(QStringLiteral("after"), &window);
        layout->addWidget(before);
        layout->addWidget(table);
        layout->addWidget(after);
        QStandardItemModel model(0, 2);
        table->setModel(&model);
        LetTabLeave(table);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), table);
        QVERIFY(!table->currentIndex().isValid());
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
    }

    // A combo box chosen from speaks its own name and its current item as its value and its
    // text (the announcement of a change is heard through Orca: it needs a listener). An
    // editable one keeps Qt's ways.
    void comboBoxSpeaksNameAndValue()
    {
        QWidget window;
        auto *combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("граничні"), QStringLiteral("середньоквадратичні")});
        combo->setAccessibleName(QStringLiteral("Похибки сумувати"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        QCOMPARE(iface->text(QAccessible::Name), u"Похибки сумувати");
        QCOMPARE(iface->text(QAccessible::Value), u"граничні");
        QVERIFY(iface->textInterface());
        QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
                 u"граничні");
        QCOMPARE(iface->childCount(), 1);  // its list, as Qt has it
        QVERIFY(iface->state().collapsed);

        combo->setCurrentIndex(1);
        QCOMPARE(iface->text(QAccessible::Value), u"середньоквадратичні");

        QComboBox editable;
        editable.setEditable(true);
        editable.addItem(QStringLiteral("0,1"));
        QAccessibleInterface *typed = QAccessible::queryAccessibleInterface(&editable);
        QVERIFY(!typed->textInterface());  // its field speaks for it
    }

    // Ctrl+Tab and Ctrl+Shift+Tab from a combo box that is only chosen from go from page to page,
    // as from any other control, leave its value as it was, and put the focus on the tabs, which
    // say the page.
    void pageKeysPassComboBox()
    {
        QTabWidget tabs;
        auto *page = new QWidget;
        auto *combo = new QComboBox(page);
        combo->addItems({QStringLiteral("граничні"), QStringLiteral("середньоквадратичні")});
        combo->setCurrentIndex(1);
        new QVBoxLayout(page);
        page->layout()->addWidget(combo);
        tabs.addTab(page, QStringLiteral("Прилади"));
        tabs.addTab(new QLineEdit, QStringLiteral("Самоперевірка"));
        tabs.show();
        QApplication::setActiveWindow(&tabs);
        QVERIFY(QTest::qWaitForWindowActive(&tabs));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs.currentIndex(), 1);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), tabs.tabBar());
        tabs.setCurrentIndex(0);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs.currentIndex(), 1);  // back from the first page is the last
        QCOMPARE(combo->currentIndex(), 1);
        // Other keys are still the combo box's own.
        tabs.setCurrentIndex(0);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(tabs.currentIndex(), 0);
    }

    // A field tells where each character of its text stands, left to right within it, so a
    // screen reader's review lays the field's value out on its line.
    void fieldCharactersStandWithinIt()
    {
        QLineEdit field(QStringLiteral("200"));
        field.resize(60, 22);
        field.setAlignment(Qt::AlignRight);
        QAccessibleTextInterface *text =
            QAccessible::queryAccessibleInterface(&field)->textInterface();
        QVERIFY(text);
        const QRect inside(field.mapToGlobal(QPoint(0, 0)), field.size());
        QRect previous;
        for (int i = 0; i < 3; ++i) {
            const QRect r = text->characterRect(i);
            QVERIFY2(!r.isEmpty() && inside.contains(r), qPrintable(QString::number(i)));
            QVERIFY(r.left() >= previous.right());
            previous = r;
        }
        QVERIFY(previous.right() > inside.center().x());  // written from the right
        QVERIFY(text->characterRect(3).isNull());
    }

    // A label that shows a quantity is named by it as its text stands at the moment it is asked,
    // its quantity from its hint or as given, while its text, as written, is what is read of it.
    void labelNamedByItsQuantity()
    {
        const SeparatorGuard regional(U',');
        QLabel caption(QStringLiteral("Zк=... Ом"));
        caption.setToolTip(QStringLiteral("Повний опір котушки індуктивності"));
        QAccessibleInterface *before = QAccessible::queryAccessibleInterface(&caption);
        QCOMPARE(before->text(QAccessible::Name), u"Zк=... Ом");
        NameByQuantity(&caption);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&caption);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name),
                 u"повний опір котушки індуктивності зет ка, ще не обчислено");
        caption.setText(QStringLiteral("Zк=50 Ом"));
        QCOMPARE(iface->text(QAccessible::Name),
                 u"повний опір котушки індуктивності зет ка, 50 ом");
        QCOMPARE(caption.text(), u"Zк=50 Ом");
        QVERIFY(caption.accessibleName().isEmpty());
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), u"Zк=50 Ом");

        // A quantity given by name, where the hint says something else.
        QLabel line(QStringLiteral("Cрез.=64.97мкФ"));
        line.setToolTip(QStringLiteral("Cрез = 1 / (ω²·Lк)"));
        NameByQuantity(&line, QStringLiteral("Резонансна ємність"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&line)->text(QAccessible::Name),
                 u"резонансна ємність це рез, 64,97 мікрофарада");
    }

    // The slider's value in the unit it stands for, as a number and as the field writes it.
    void sliderSpeaksItsUnit()
    {
        QSlider slider(Qt::Horizontal);
        slider.setRange(0, 12475);
        slider.setAccessibleName(QStringLiteral("Ємність конденсатора"));
        SetSliderValueText(&slider, 0.01, [](int hundredths) {
            return QString::number(hundredths / 100.0, 'f', 2).replace(u'.', u',') +
                   QStringLiteral(" мкФ");
        });
        slider.setValue(6238);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&slider);
        QCOMPARE(iface->role(), QAccessible::Slider);
        QCOMPARE(iface->text(QAccessible::Name), u"Ємність конденсатора");
        QCOMPARE(iface->text(QAccessible::Value), u"62,38 мкФ");
        QCOMPARE(iface->text(QAccessible::Description), u"62,38 мкФ");
        QAccessibleValueInterface *value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toDouble(), 6238 * 0.01);
        QCOMPARE(value->maximumValue().toDouble(), 12475 * 0.01);
        value->setCurrentValue(12.7);
        QCOMPARE(slider.value(), 1270);
    }

    // Each curve's range, and its extreme where it turns inside the sweep (a minimum or a
    // maximum lower or higher than both ends); a curve that does not turn has none.
    void chartDescribesEachCurve()
    {
        const SeparatorGuard comma(U',');
        ChartModel model;
        model.settings.title = QStringLiteral("Струми");
        model.settings.bottomAxis.title = QStringLiteral("Ємність конденсатора С (мкФ)");
        model.settings.leftAxis.title = QStringLiteral("Струми І, Ік, Іс (А)");
        const auto points = [](std::initializer_list<std::pair<double, double>> xy) {
            QList<ChartPoint> list;
            for (const auto &[x, y] : xy)
                list.append(ChartPoint{x, y, QColor()});
            return list;
        };
        ChartSeries total;
        total.title = QStringLiteral("I (А)");
        total.points = points({{10, 0.9}, {12.7, 0.6}, {16, 1.2}});
        ChartSeries rising;
        rising.points = points({{10, 0.5}, {12.7, 0.7}, {16, 0.9}});
        ChartSeries peak;
        peak.title = QStringLiteral("cos ф");
        peak.points = points({{10, 0.5}, {12.7, 1}, {16, 0.6}});
        model.series = {total, rising, peak};
        QCOMPARE(ChartDescription(model),
                 u"Струми. Точок: 3. I від 0,6 до 1,2 А, найменший, 0,6 А, при С = 12,7 мкФ; "
                 u"Струми І, Ік, Іс від 0,5 до 0,9 А; cos ф від 0,5 до 1, найбільший, 1, при "
                 u"С = 12,7 мкФ. Остання точка: Ємність конденсатора С (мкФ) 16; Струми І, Ік, "
                 u"Іс (А) 1,2; 0,9; 0,6.");
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
