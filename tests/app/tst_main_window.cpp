// The window as a whole: its settings at start, its pages and their tabs, the regional
// settings it follows, closing.

#include <QLineEdit>
#include <QScreen>
#include <QProxyStyle>
#include <QStyle>
#include <QTabBar>
#include <QToolTip>
#include <QtTest>

#include "core/number_text.h"
#include "support/window_fixture.h"
#include "toolkit/page_control.h"

class TestMainWindow : public QObject {
    Q_OBJECT

    WindowFixture window;

    void clickTab(int tab)
    {
        QTabBar *strip = window.pages()->tabStrip();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab).center());
    }

private slots:
    void init() { QVERIFY(window.open()); }
    void cleanup() { window.close(); }

    void windowAtStart()
    {
        TForm1 *form = window.form();
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(),
                 QStringLiteral("Електротехніка електроніка та мікропроцесорна техніка"));
        QCOMPARE(form->size(), QSize(788, 528));
        QCOMPARE(form->minimumSize(), QSize(788, 528));
        QCOMPARE(form->maximumSize(), QSize(788, 528));
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowContextHelpButtonHint)));
        QVERIFY(form->toolTip().isEmpty());

        // Centred: the frame's margins to the screen's edges differ by a pixel at most.
        const QRect area = form->screen()->availableGeometry();
        const QRect frame = form->frameGeometry();
        QVERIFY2(qAbs((frame.left() - area.left()) - (area.right() - frame.right())) <= 1,
                 "left/right");
        QVERIFY2(qAbs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) <= 1,
                 "top/bottom");
    }

    void startsOnPageOneWithFourTabsAndTheStripFocused()
    {
        PageControl *control = window.pages();
        QCOMPARE(control->geometry(), QRect(0, 0, 788, 528));
        QCOMPARE(control->shownTabCaptions(),
                 (QStringList{"Інформація", "Випробування котушки", "Дослідження резонансу струмів",
                              "Запитання"}));
        QCOMPARE(control->currentPage(), window.page(1));
        QCOMPARE(control->selectedTab(), 0);
        QVERIFY(window.page(1)->isVisible());
        QCOMPARE(QApplication::focusWidget(), control->tabStrip());
        QCOMPARE(control->tabStrip()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(window.page(1)->cursor().shape(), Qt::ArrowCursor);
    }

    void everyPageArea_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("caption");
        const char *captions[] = {"Інформація",
                                  "Випробування котушки",
                                  "Дослідження резонансу струмів",
                                  "Запитання",
                                  "Параметри графіків",
                                  "Графік 1",
                                  "Графік 2",
                                  "Грфік 3"};
        for (int n = 1; n <= 8; ++n)
            QTest::addRow("TabSheet%d", n) << n << QString::fromUtf8(captions[n - 1]);
    }
    void everyPageArea()
    {
        QFETCH(int, n);
        QFETCH(QString, caption);
        PageControl *control = window.pages();
        QWidget *sheet = window.page(n);
        QCOMPARE(control->indexOf(sheet), n - 1);
        QCOMPARE(control->tabCaption(sheet), caption);
        QCOMPARE(control->isTabVisible(sheet), n <= 4);
        control->setCurrentPage(sheet);
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->size(), QSize(780, 500));
        const QRect inWindow(sheet->mapTo(window.form(), QPoint(0, 0)), sheet->size());
        QVERIFY(window.form()->rect().contains(inWindow));
    }

    void allEightTabsFitInOneRow()
    {
        PageControl *control = window.pages();
        for (int n = 5; n <= 8; ++n)
            control->setTabVisible(window.page(n), true);
        QTabBar *strip = control->tabStrip();
        QCOMPARE(strip->count(), 8);
        QVERIFY2(strip->tabRect(7).right() < strip->width(), "the last tab is cut off or scrolled");
        QCOMPARE(strip->tabRect(0).left(), 0);
    }

    void clickingATabShowsItsPage()
    {
        clickTab(2);
        QCOMPARE(window.pages()->currentPage(), window.page(3));
        QVERIFY(window.page(3)->isVisible());
        QVERIFY(!window.page(1)->isVisible());
        QCOMPARE(window.pages()->selectedTab(), 2);
    }

    void hiddenTabsAreUnreachableAndComeBackInPlace()
    {
        PageControl *control = window.pages();
        control->setTabVisible(window.page(7), true);
        control->setTabVisible(window.page(5), true);
        QCOMPARE(control->shownTabCaptions(),
                 (QStringList{"Інформація", "Випробування котушки", "Дослідження резонансу струмів",
                              "Запитання", "Параметри графіків", "Графік 2"}));
        clickTab(5);
        QCOMPARE(control->currentPage(), window.page(7));

        control->setTabVisible(window.page(5), false);
        QCOMPARE(control->currentPage(), window.page(7));
        QCOMPARE(control->shownTabCaptions().size(), 5);
        // Every way the user has leads past the hidden page.
        for (int tab = 0; tab < control->tabStrip()->count(); ++tab) {
            clickTab(tab);
            QVERIFY(control->currentPage() != window.page(5));
        }
        control->setCurrentPage(window.page(4));
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(control->tabStrip(), Qt::Key_Tab, Qt::ControlModifier);
            QVERIFY(control->currentPage() != window.page(5));
        }
        QTest::keyClick(control->tabStrip(), Qt::Key_Right);
        QVERIFY(control->currentPage() != window.page(5));

        control->setTabVisible(window.page(5), true);
        QCOMPARE(control->shownTabCaptions().at(4), QStringLiteral("Параметри графіків"));
    }

    void pageWithHiddenTabCanBeMadeCurrent()
    {
        PageControl *control = window.pages();
        control->setCurrentPage(window.page(6));
        QCOMPARE(control->currentPage(), window.page(6));
        QVERIFY(window.page(6)->isVisible());
        QCOMPARE(control->selectedTab(), -1);

        // Its tab shown, it is selected; a tab click takes the user elsewhere as usual.
        control->setTabVisible(window.page(6), true);
        QCOMPARE(control->selectedTab(), 4);
        control->setTabVisible(window.page(6), false);
        control->setCurrentPage(window.page(6));
        clickTab(0);
        QCOMPARE(control->currentPage(), window.page(1));
        QCOMPARE(control->selectedTab(), 0);
    }

    void hidingTheCurrentTabSelectsTheTabInItsPlace_data()
    {
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        QTest::newRow("middle: the next shown") << QList<int>{5, 6, 7} << 6 << 7;
        QTest::newRow("last: the one before") << QList<int>{5, 6} << 6 << 5;
    }
    void hidingTheCurrentTabSelectsTheTabInItsPlace()
    {
        QFETCH(QList<int>, shown);
        QFETCH(int, current);
        QFETCH(int, expected);
        PageControl *control = window.pages();
        for (int n : shown)
            control->setTabVisible(window.page(n), true);
        control->setCurrentPage(window.page(current));
        control->setTabVisible(window.page(current), false);
        QCOMPARE(control->currentPage(), window.page(expected));
        QCOMPARE(control->selectedTab(),
                 control->shownTabCaptions().indexOf(control->tabCaption(window.page(expected))));
    }

    void ctrlTabCyclesTheShownTabs_data()
    {
        QTest::addColumn<QList<int>>("extraShown");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("expected");
        QTest::newRow("4 -> 1 wraps") << QList<int>{} << 4 << false << 1;
        QTest::newRow("1 <- 4 wraps back") << QList<int>{} << 1 << true << 4;
        QTest::newRow("2 -> 3") << QList<int>{} << 2 << false << 3;
        QTest::newRow("3 <- 2") << QList<int>{} << 3 << true << 2;
        QTest::newRow("4 -> 5 when shown") << QList<int>{5} << 4 << false << 5;
        QTest::newRow("5 -> 8 past hidden") << QList<int>{5, 8} << 5 << false << 8;
        QTest::newRow("8 -> 1 wraps") << QList<int>{5, 8} << 8 << false << 1;
        QTest::newRow("1 <- 8 wraps back") << QList<int>{5, 8} << 1 << true << 8;
        QTest::newRow("hidden 6 -> 7") << QList<int>{7} << 6 << false << 7;
    }
    void ctrlTabCyclesTheShownTabs()
    {
        QFETCH(QList<int>, extraShown);
        QFETCH(int, from);
        QFETCH(bool, back);
        QFETCH(int, expected);
        PageControl *control = window.pages();
        for (int n : extraShown)
            control->setTabVisible(window.page(n), true);

        // Once from the tab strip, once from a control on the page.
        for (bool fromControl : {false, true}) {
            control->setCurrentPage(window.page(from));
            QWidget *focus = control->tabStrip();
            if (fromControl) {
                auto *edit = new QLineEdit(window.page(from));
                edit->show();
                focus = edit;
            }
            focus->setFocus();
            QVERIFY(focus->hasFocus());
            if (back)
                QTest::keyClick(focus, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            else
                QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(control->currentPage(), window.page(expected));
            // The focus never stays in a page that is no longer shown.
            QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->isVisible());
            if (fromControl)
                QCOMPARE(QApplication::focusWidget(), control->tabStrip());
        }
    }

    void applicationAsMainSetsItUp()
    {
        const QStyle *style = QApplication::style();
        // Our behaviours wrap the base style in proxies, one per behaviour.
        while (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
            style = proxy->baseStyle();
        QCOMPARE(style->name(), QStringLiteral("fusion"));
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
        const QFont font = QApplication::font();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("PT Sans"));
        QCOMPARE(font.pixelSize(), 11);
        QCOMPARE(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(),
                 QStringLiteral("PT Sans"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(),
                 QStringLiteral("Liberation Sans"));
        QCOMPARE(window.form()->palette().color(QPalette::Window), QColor(240, 240, 240));
        QCOMPARE(window.form()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QVERIFY(!window.form()->windowIcon().isNull());
    }

    void hintsShowTheNearestHint_data()
    {
        QTest::addColumn<QString>("under");
        QTest::addColumn<QString>("hint");  // empty: no hint shows
        QTest::newRow("control with a hint") << "field"
                                             << "Поле";
        QTest::newRow("control in a group with a hint") << "plain"
                                                        << "Група";
        QTest::newRow("page without hints") << "page"
                                            << "";
    }
    void hintsShowTheNearestHint()
    {
        QFETCH(QString, under);
        QFETCH(QString, hint);
        auto *group = new QWidget(window.page(1));
        group->setGeometry(10, 10, 200, 100);
        group->setToolTip(QStringLiteral("Група"));
        auto *field = new QLineEdit(group);
        field->setToolTip(QStringLiteral("Поле"));
        auto *plain = new QLineEdit(group);
        plain->move(0, 40);
        group->show();
        QWidget *target = under == "field" ? field : under == "plain" ? plain : window.page(1);
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(target, &event);
        QCOMPARE(QToolTip::isVisible(), !hint.isEmpty());
        if (!hint.isEmpty())
            QCOMPARE(QToolTip::text(), hint);
        QToolTip::hideText();
    }

    void decimalSeparatorFollowsTheRegionalSettings()
    {
        {
            RegionalSettingsGuard comma(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
            QCOMPARE(DecimalSeparator(), U',');
            RegionalSettingsGuard point(QLocale(QLocale::English, QLocale::UnitedStates));
            QCOMPARE(DecimalSeparator(), U'.');
        }
        QCOMPARE(DecimalSeparator(), char32_t(QLocale().decimalPoint().at(0).unicode()));
    }

    void closingHidesTheWindowWithoutAQuestion()
    {
        TForm1 *form = window.form();
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
