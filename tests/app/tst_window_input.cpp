// What keys and the window's buttons do in the window: Enter, Esc, access letters, F1, the
// Close and Help kinds, and the error box in the middle of a page's work.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

#include "core/failure.h"
#include "support/error_box_catcher.h"
#include "support/window_fixture.h"
#include "toolkit/bit_btn.h"
#include "toolkit/context_help.h"
#include "toolkit/error_box.h"
#include "toolkit/page_control.h"

// A page's worth of controls, put on a page of the window that has no OK button of its own:
// an OK button, a plain push button, an edit, a check box, a control that takes Enter, and the
// Close and Help kinds.
struct TestControls {
    // The widgets are children of the page given to the constructor, so the page owns them and
    // this struct has nothing to delete for them.
    BitBtn *ok = nullptr;
    QPushButton *button = nullptr;
    QLineEdit *edit = nullptr;
    QCheckBox *check = nullptr;
    QPlainTextEdit *memo = nullptr;
    BitBtn *close = nullptr;
    BitBtn *help = nullptr;
    int okClicks = 0;
    int buttonClicks = 0;
    // Neither spy has a parent, so the destructor deletes both. They stand in for a click handler
    // on the Close and Help kinds: a count of 0 means that such a handler would not have run.
    QSignalSpy *closeClicked = nullptr;
    QSignalSpy *helpClicked = nullptr;

    // The page need not be the one shown: enter() and accessLetters() build the controls on page 4
    // and may then show another page.
    explicit TestControls(QWidget *page)
    {
        ok = new BitBtn(BitBtn::bkOK, page);
        button = new QPushButton(QStringLiteral("Button"), page);
        edit = new QLineEdit(page);
        check = new QCheckBox(QStringLiteral("Check"), page);
        memo = new QPlainTextEdit(page);
        memo->setProperty("takesEnter", true);
        close = new BitBtn(BitBtn::bkClose, page);
        help = new BitBtn(BitBtn::bkHelp, page);
        int top = 0;
        for (QWidget *w :
             std::initializer_list<QWidget *>{ok, button, edit, check, memo, close, help}) {
            // The tops run 0, 40, 80 up to 240 and the height is 33, so the seven controls do not
            // overlap and a mouse click in the middle of one reaches that one.
            w->setGeometry(8, top, 97, 33);
            // A child added to a parent that is already visible stays hidden until it is shown
            // itself.
            w->show();
            top += 40;
        }
        // The two lambdas hold this without a context object, so the struct must live for as long
        // as its buttons can be clicked.
        QObject::connect(ok, &QAbstractButton::clicked, [this] { ++okClicks; });
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++buttonClicks; });
        closeClicked = new QSignalSpy(close, &QAbstractButton::clicked);
        helpClicked = new QSignalSpy(help, &QAbstractButton::clicked);
    }
    ~TestControls()
    {
        delete closeClicked;
        delete helpClicked;
    }
};

// A page handler that does one step, fails, and would do another after the failure.
class FailingHandler : public QObject {
public:
    QLabel *done = nullptr;
    bool stepAfterFailure = false;
    // The throw comes after the label is set and before the flag is, so "step 1" together with a
    // false flag shows that the work stopped at the failure. The label must be given before this
    // is called.
    void run()
    {
        done->setText(QStringLiteral("step 1"));
        throw Failure::conversion("12a");
        stepAfterFailure = true;
    }
};

// QtTest calls init() and cleanup() around each data row, so a row that closes the window does not
// affect the next. A typical row puts TestControls on a page, makes a page current, moves the
// focus, sends a key, and then compares click counts, help requests, the current page and whether
// the form is still visible. The order matters: a control can take the focus only while its page
// is the current one.
class TestWindowInput : public QObject {
    Q_OBJECT

    WindowFixture window;

    // The strip belongs to the window and can be used with any page shown; the other names stand
    // for controls on the page that c was built on. An unknown name gives nullptr, which focus()
    // would dereference, so data rows must keep to these names.
    QWidget *focusTarget(const QString &name, TestControls &c) const
    {
        if (name == "strip")
            return window.pages()->tabStrip();
        if (name == "button")
            return c.button;
        if (name == "ok")
            return c.ok;
        if (name == "edit")
            return c.edit;
        if (name == "check")
            return c.check;
        if (name == "memo")
            return c.memo;
        if (name == "close")
            return c.close;
        return nullptr;
    }
    void focus(QWidget *target)
    {
        target->setFocus(Qt::TabFocusReason);
        // The focus is held only in an active window. A failure here returns from this helper
        // alone: the row is marked as failed, but its remaining steps still run.
        QVERIFY(target->hasFocus());
    }

private slots:
    void init() { QVERIFY(window.open()); }
    void cleanup() { window.close(); }

    // The click columns are for a single key press. The controls are on page 4 in each row, so the
    // last row, which shows page 1, has an OK button in the window but none on the page in view.
    void enter_data()
    {
        QTest::addColumn<int>("shownPage");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("okDisabled");
        QTest::addColumn<int>("okClicks");
        QTest::addColumn<int>("buttonClicks");
        QTest::newRow("edit presses the page's OK") << 4 << "edit" << false << 1 << 0;
        QTest::newRow("check box presses the page's OK") << 4 << "check" << false << 1 << 0;
        QTest::newRow("tab strip presses the page's OK") << 4 << "strip" << false << 1 << 0;
        QTest::newRow("focused button presses itself") << 4 << "button" << false << 0 << 1;
        QTest::newRow("focused OK presses itself") << 4 << "ok" << false << 1 << 0;
        QTest::newRow("control taking Enter keeps it") << 4 << "memo" << false << 0 << 0;
        QTest::newRow("disabled OK is not pressed") << 4 << "edit" << true << 0 << 0;
        QTest::newRow("page without OK: nothing") << 1 << "strip" << false << 0 << 0;
    }
    void enter()
    {
        QFETCH(int, shownPage);
        QFETCH(QString, focused);
        QFETCH(bool, okDisabled);
        QFETCH(int, okClicks);
        QFETCH(int, buttonClicks);
        TestControls c(window.page(4));
        c.ok->setEnabled(!okDisabled);
        window.pages()->setCurrentPage(window.page(shownPage));
        focus(focusTarget(focused, c));

        // The main Return key and the keypad's Enter are different keys in Qt, and the keypad one
        // arrives with the keypad modifier. The focused widget is looked up anew for each press.
        for (auto key : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Both keys must act alike. A row with one expected click needs 2 after the loop, and if
        // just one of the keys worked the count would be 1.
        QCOMPARE(c.okClicks, 2 * okClicks);
        QCOMPARE(c.buttonClicks, 2 * buttonClicks);
        // Neither key may turn the page or close the window, whatever it pressed.
        QCOMPARE(window.pages()->currentPage(), window.page(shownPage));
        QVERIFY(window.form()->isVisible());
    }

    void escPressesNothing_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("edit") << "edit";
        QTest::newRow("button") << "button";
        QTest::newRow("close button") << "close";
        QTest::newRow("tab strip") << "strip";
    }
    void escPressesNothing()
    {
        QFETCH(QString, focused);
        TestControls c(window.page(4));
        window.pages()->setCurrentPage(window.page(4));
        focus(focusTarget(focused, c));
        // The count is not reset between rows, so it is compared with its value before the key.
        const int helpRequests = HelpRequestCount();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Neither counter can go below zero, so a sum of 0 means that both are 0.
        QCOMPARE(c.okClicks + c.buttonClicks, 0);
        QCOMPARE(HelpRequestCount(), helpRequests);
        QVERIFY(window.form()->isVisible());
        QCOMPARE(window.pages()->currentPage(), window.page(4));
    }

    // The letter without Alt closes the window when a button has the focus, but not from an edit,
    // where it is text, nor from the tab strip. With Alt it works from any of the listed controls,
    // provided that the Close button's page is shown.
    void accessLetters_data()
    {
        QTest::addColumn<int>("shownPage");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Alt+C, page shown, from an edit") << 4 << "edit" << true << true;
        QTest::newRow("Alt+C, page shown, from the strip") << 4 << "strip" << true << true;
        QTest::newRow("C alone, a button focused") << 4 << "button" << false << true;
        QTest::newRow("C alone, an edit focused") << 4 << "edit" << false << false;
        QTest::newRow("C alone, the strip focused") << 4 << "strip" << false << false;
        QTest::newRow("Alt+C, page not shown") << 2 << "strip" << true << false;
    }
    void accessLetters()
    {
        QFETCH(int, shownPage);
        QFETCH(QString, focused);
        QFETCH(bool, alt);
        QFETCH(bool, closes);
        TestControls c(window.page(4));
        window.pages()->setCurrentPage(window.page(shownPage));
        focus(focusTarget(focused, c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                        alt ? Qt::AltModifier : Qt::NoModifier);
        QCOMPARE(!window.form()->isVisible(), closes);
        // Holds in the rows that close the window too: the Close kind closes it without emitting
        // clicked().
        QCOMPARE(c.closeClicked->count(), 0);
        // With no Alt the key must still arrive in the edit as typing. Without Shift, QTest sends
        // Key_C as a lower-case letter.
        if (focused == "edit" && !alt)
            QCOMPARE(c.edit->text(), QStringLiteral("c"));
    }

    void helpByAccessLetterAndClick()
    {
        TestControls c(window.page(4));
        window.pages()->setCurrentPage(window.page(4));
        focus(c.button);
        // Alt+H, H alone and the mouse click must each add one request, which makes before + 3. H
        // works without Alt here because a push button has the focus.
        const int before = HelpRequestCount();
        QTest::keyClick(c.button, Qt::Key_H, Qt::AltModifier);
        QTest::keyClick(c.button, Qt::Key_H);
        QTest::mouseClick(c.help, Qt::LeftButton);
        QCOMPARE(HelpRequestCount(), before + 3);
        QCOMPARE(LastHelpRequest().fileName, QStringLiteral("Vilmora.hlp"));
        QCOMPARE(LastHelpRequest().context, 1);
        // Help found a context, so the button's click handlers do not run.
        QCOMPARE(c.helpClicked->count(), 0);
        // Showing page 2 hides the Help button, so its letter must do nothing and the count stays
        // at before + 3. The key goes to the tab strip because the button focused earlier is now
        // hidden as well.
        window.pages()->setCurrentPage(window.page(2));
        QTest::keyClick(window.pages()->tabStrip(), Qt::Key_H, Qt::AltModifier);
        QCOMPARE(HelpRequestCount(), before + 3);
    }

    void closeButtonClosesWithoutRunningClickHandlers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("space") << "space";
        QTest::newRow("enter") << "enter";
    }
    void closeButtonClosesWithoutRunningClickHandlers()
    {
        QFETCH(QString, how);
        TestControls c(window.page(4));
        window.pages()->setCurrentPage(window.page(4));
        // The mouse needs no focus beforehand, while the keys are tried with the Close button
        // focused. Any value other than "mouse" and "space" means Return.
        if (how == "mouse") {
            QTest::mouseClick(c.close, Qt::LeftButton);
        } else {
            focus(c.close);
            QTest::keyClick(c.close, how == "space" ? Qt::Key_Space : Qt::Key_Return);
        }
        QVERIFY(!window.form()->isVisible());
        QCOMPARE(c.closeClicked->count(), 0);
        // Closing must not bring up a question or any other modal box.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void f1OpensHelpAtContextOneFromAnyFocus_data()
    {
        QTest::addColumn<int>("shownPage");
        QTest::addColumn<QString>("focused");
        // Gives eight rows, the strip and an edit on each of four pages. With the three below, F1
        // is tried on eleven combinations.
        for (int n : {1, 2, 3, 4}) {
            QTest::addRow("page %d, tab strip", n) << n << "strip";
            QTest::addRow("page %d, edit", n) << n << "edit";
        }
        QTest::newRow("page 4, memo") << 4 << "memo";
        QTest::newRow("page 4, button") << 4 << "button";
        // A page whose tab is hidden can still be made current from code, and F1 must work there
        // too.
        QTest::newRow("page 6, hidden tab") << 6 << "edit";
    }
    void f1OpensHelpAtContextOneFromAnyFocus()
    {
        QFETCH(int, shownPage);
        QFETCH(QString, focused);
        // Here the controls go on the page being shown, not on page 4 as in the other tests, so
        // that the edit can take the focus on each page.
        TestControls c(window.page(shownPage));
        window.pages()->setCurrentPage(window.page(shownPage));
        focus(focusTarget(focused, c));
        const int before = HelpRequestCount();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(HelpRequestCount(), before + 1);
        QCOMPARE(LastHelpRequest().fileName, QStringLiteral("Vilmora.hlp"));
        QCOMPARE(LastHelpRequest().context, 1);

        // The help window is ours, shows the compiled-in document at the context's anchor,
        // and a second request reuses it.
        auto *help = window.form()->findChild<QTextBrowser *>(QStringLiteral("HelpWindow"));
        QVERIFY(help);
        QVERIFY(help->isVisible());
        // It is a child of the form, which is how findChild() reaches it, and yet a top-level
        // window of its own.
        QVERIFY(help->isWindow());
        QVERIFY(!help->isModal());
        QCOMPARE(help->source(), QUrl(QStringLiteral("qrc:/help/Vilmora.hlp#context-1")));
        QVERIFY(!help->document()->isEmpty());
        // The help window may have taken the activation, and focus() can succeed only in an active
        // window, so the form is activated and waited for before the second F1.
        window.form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.form()));
        focus(focusTarget(focused, c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(window.form()->findChildren<QTextBrowser *>(QStringLiteral("HelpWindow")).size(),
                 1);
    }

    // The click runs handler.run() through Guarded(), which must turn the exception into an error
    // box, as Qt does not support exceptions passing through its event handling. Afterwards the
    // window has to respond to keys as before.
    void errorBoxEndsTheHandlerAndLeavesTheWindowUsable()
    {
        FailingHandler handler;
        handler.done = new QLabel(window.page(2));
        auto *button = new QPushButton(QStringLiteral("Run"), window.page(2));
        // The button must be shown to receive a click. The label stays hidden, since its text can
        // be read anyway.
        button->show();
        // With the handler as context object, the connection ends when this local handler is
        // destroyed, even though the button lives on with its page.
        QObject::connect(button, &QAbstractButton::clicked, &handler,
                         Guarded(&handler, &FailingHandler::run));
        window.pages()->setCurrentPage(window.page(2));

        // Must exist before the click, because the box comes up while the click is still being
        // handled.
        ErrorBoxCatcher box;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.text(), QStringLiteral("'12a' is not a valid floating point value."));
        QCOMPARE(box.title(), ApplicationTitle());
        QCOMPARE(box.icon(), QMessageBox::Critical);
        QCOMPARE(box.buttons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.modality(), Qt::ApplicationModal);
        QCOMPARE(box.owner(), window.form());

        // What the handler did before the failure stays done; nothing is rolled back.
        QCOMPARE(handler.done->text(), QStringLiteral("step 1"));
        QVERIFY(!handler.stepAfterFailure);
        QVERIFY(window.form()->isVisible());
        QCOMPARE(window.pages()->currentPage(), window.page(2));
        // The activation comes back to the form through the event loop once the box is gone.
        // Without the wait there might be no focused widget to send the key to.
        QVERIFY(QTest::qWaitForWindowActive(window.form()));
        // Ctrl+Tab moves from page 2 to page 3, which shows that the window still handles its keys
        // after the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window.pages()->currentPage(), window.page(3));
    }
};

QTEST_MAIN(TestWindowInput)
#include "tst_window_input.moc"
