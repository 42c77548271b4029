/*
 * Drives a SpinEdit in a shown, active dialog with simulated keys, clicks and focus events, then
 * checks its text, its value(), its changed() signals and the beeps. init() gives a test a fresh
 * dialog with the range 1 to 30 and the text "1", and puts the focus on a neighbouring default
 * button; cleanup() deletes it all. Beeps and refused drags come from running counters, so a test
 * reads them beforehand and compares the difference. The tests that hold an arrow fire the repeat
 * timer by hand instead of waiting for it.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "app/application_setup.h"
#include "toolkit/beep.h"
#include "toolkit/drag_on_press.h"
#include "toolkit/spin_edit.h"
#include "support/separator_guard.h"
#include "support/type_text.h"

namespace {

// Lets stepping() run one table row both ways, so the arrow key and the arrow button are held to
// the same expected text.
enum class StepBy { Key, Button };

}  // namespace

class TestSpinEdit : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init(), so the application-wide set-up is in place before a
    // widget is built.
    void initTestCase() { SetUpApplication(*qApp); }
    void init();
    void cleanup();

    // QtTest calls the slot with _data in its name once to fill the table, then runs the test of
    // the same name once per row. init() and cleanup() run around each row, so no row sees the
    // text another one left.
    void valueRule_data();
    void valueRule();
    void typedCharacters_data();
    void typedCharacters();
    void editingKeysAndShortcutsWork();
    void pasteTakesAnyText();
    void enterBeepsAndIsTaken_data();
    void enterBeepsAndIsTaken();
    void stepping_data();
    void stepping();
    void leavingLimitsWholeNumbers_data();
    void leavingLimitsWholeNumbers();
    void focusGoingToAnotherWindowLimitsNothing();
    void clickOnButtonLimitsBeforeTheClick();
    void changedOncePerKeystrokeAfterTab();
    void holdingAnArrowRepeats();
    void repeatsLeaveTheirTimerRunning();
    void dragOnPressLeavesCaretAndFocus();
    void buttonsSitAtTheRightEnd();
    void pageCursorHoldsOverTheWholeControl();

private:
    void focusSpinEdit();
    QWidget *arrowButtons() const;
    // Both points are in the coordinates of the arrowButtons widget, 4 pixels from its top and
    // from its bottom. The control is 26 pixels high with a 2 pixel frame, so the buttons are 22
    // high and downArrow() is (7, 18).
    QPoint upArrow() const { return QPoint(7, 4); }
    QPoint downArrow() const { return QPoint(7, arrowButtons()->height() - 4); }

    // Owns the dialog and, as its children, the two widgets below; their pointers are valid only
    // from init() to cleanup().
    std::unique_ptr<QDialog> host;
    SpinEdit *spin = nullptr;
    QPushButton *other = nullptr;  // where the focus goes when it leaves the spin edit
};

void TestSpinEdit::init()
{
    host = std::make_unique<QDialog>();
    host->resize(200, 120);
    spin = new SpinEdit(host.get());
    spin->setGeometry(10, 10, 49, 26);
    spin->setRange(1, 30);
    spin->setIncrement(1);
    spin->setText("1");
    other = new QPushButton("other", host.get());
    other->setGeometry(10, 60, 80, 30);
    // As the default button it is clicked by an Enter that the focused widget ignores, which is
    // how enterBeepsAndIsTaken() notices an Enter let through.
    other->setDefault(true);
    host->show();
    // Focus is only given to widgets of the active window, so the focus checks need this wait. If
    // it fails, QtTest skips the test function itself.
    QVERIFY(QTest::qWaitForWindowActive(host.get()));
    // Starts with the focus outside the spin edit, so that a test can see it arrive by Tab or by a
    // press on an arrow, or see that a drag leaves it alone.
    other->setFocus();
}

void TestSpinEdit::cleanup()
{
    host.reset();
    // The clipboard outlives the dialog; without this, text cut or copied in one test would still
    // be there in the next.
    QApplication::clipboard()->clear();
}

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its remaining
// lines still run.
void TestSpinEdit::focusSpinEdit()
{
    spin->setFocus(Qt::TabFocusReason);
    QVERIFY(spin->lineEdit()->hasFocus());
}

// Looks the widget up by its object name, so renaming it in the control makes this return null.
QWidget *TestSpinEdit::arrowButtons() const
{
    return spin->findChild<QWidget *>("arrowButtons");
}

// A text counts as a number when it is an optional single sign and plain digits that fit in 32
// bits; it is then returned even outside the range, as "45" gives 45 with a maximum of 30. For the
// other texts value() answers with the minimum, which is the 1 in these rows.
void TestSpinEdit::valueRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("whole number") << "17" << 17;
    QTest::newRow("plus sign") << "+17" << 17;
    QTest::newRow("minus sign, below the range") << "-3" << -3;
    QTest::newRow("above the range, not held") << "45" << 45;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("largest 32-bit") << "2147483647" << 2147483647;
    // The digits 2147483648 do not fit an int before the minus is applied, so the literal is a
    // long long and is cast afterwards.
    QTest::newRow("smallest 32-bit") << "-2147483648" << int(-2147483648LL);
    QTest::newRow("beyond 32-bit") << "2147483648" << 1;
    QTest::newRow("far beyond 32-bit") << "99999999999999999999999" << 1;
    QTest::newRow("below 32-bit") << "-2147483649" << 1;
    QTest::newRow("fraction") << "12,5" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("lone minus") << "-" << 1;
    QTest::newRow("lone plus") << "+" << 1;
    QTest::newRow("two signs") << "+-5" << 1;
    QTest::newRow("blank before") << " 5" << 1;
    QTest::newRow("exponent") << "1e3" << 1;
    // Unicode classes this character as a digit too, with the value 3; the row makes sure that
    // only 0 to 9 count.
    QTest::newRow("other script digit") << QString::fromUtf8("\u0663") << 1;
}

void TestSpinEdit::valueRule()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    spin->setText(text);
    QCOMPARE(spin->value(), value);
}

// Runs the same characters under both decimal separators. Only the comma and the point change
// sides: each is kept when it is the separator in force and refused when the other one is.
void TestSpinEdit::typedCharacters_data()
{
    QTest::addColumn<uint>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");

    for (const char32_t separator : {U',', U'.'}) {
        const QByteArray sep = separator == U',' ? "comma separator: " : "point separator: ";
        QTest::newRow(sep + "digit 0") << uint(separator) << "0" << true;
        QTest::newRow(sep + "digit 9") << uint(separator) << "9" << true;
        QTest::newRow(sep + "plus") << uint(separator) << "+" << true;
        QTest::newRow(sep + "minus") << uint(separator) << "-" << true;
        QTest::newRow(sep + "comma") << uint(separator) << "," << (separator == U',');
        QTest::newRow(sep + "point") << uint(separator) << "." << (separator == U'.');
        QTest::newRow(sep + "Latin letter") << uint(separator) << "e" << false;
        QTest::newRow(sep + "Cyrillic letter")
            << uint(separator) << QString::fromUtf8("ф") << false;
        QTest::newRow(sep + "blank") << uint(separator) << " " << false;
        QTest::newRow(sep + "slash") << uint(separator) << "/" << false;
        QTest::newRow(sep + "other script digit")
            << uint(separator) << QString::fromUtf8("\u0663") << false;
    }
}

void TestSpinEdit::typedCharacters()
{
    QFETCH(uint, separator);
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    // Must be in place before the key is typed, because the separator decides whether a comma or a
    // point is kept.
    SeparatorGuard guard(separator);
    focusSpinEdit();
    // Drops any selection and puts the caret behind the "1", so a kept character is appended and
    // does not replace the text. The filter judges the character and not its place: "+" gives
    // "1+", although that no longer reads as a number.
    QTest::keyClick(spin->lineEdit(), Qt::Key_End);
    const int beeps = BeepCount();

    TypeText(spin->lineEdit(), typed);

    QCOMPARE(spin->text(), kept ? "1" + typed : QString("1"));
    QCOMPARE(BeepCount() - beeps, kept ? 0 : 1);
}

// Keys that edit or act as shortcuts must pass the character filter without a beep. The text goes
// from 12345 to 1234 (Backspace at the end), 234 (Delete at the start) and 24 (Delete behind the
// 2).
void TestSpinEdit::editingKeysAndShortcutsWork()
{
    spin->setText("12345");
    focusSpinEdit();
    QLineEdit *edit = spin->lineEdit();
    const int beeps = BeepCount();

    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(spin->text(), QString("1234"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(spin->text(), QString("234"));
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(spin->text(), QString("24"));
    // Undo takes back the last deletion only, so the 3 returns and the text is "234" again, which
    // is what the cut then puts on the clipboard.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(spin->text(), QString("234"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(spin->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QString("234"));
    QCOMPARE(BeepCount(), beeps);
}

// The filter for typed characters does not apply to a paste: letters and blanks get in without a
// beep, and the whole text arrives as one change. It is no whole number, so value() falls back to
// the minimum, 1.
void TestSpinEdit::pasteTakesAnyText()
{
    const QString pasted = QString::fromUtf8("abc 1.5 ф");
    QApplication::clipboard()->setText(pasted);
    focusSpinEdit();
    // Selects the "1" so that the paste replaces it and the text can be compared with the pasted
    // one as it is.
    QTest::keyClick(spin->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QSignalSpy changed(spin, &SpinEdit::changed);
    const int beeps = BeepCount();

    QTest::keyClick(spin->lineEdit(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(spin->text(), pasted);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(BeepCount(), beeps);
    QCOMPARE(spin->value(), 1);
}

// The main Enter key and the one on the keypad have different key codes, so each needs its own
// row.
void TestSpinEdit::enterBeepsAndIsTaken_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

// The host dialog's default button would take an Enter that the spin edit let through, and a
// window-wide shortcut would take it before the spin edit saw it.
void TestSpinEdit::enterBeepsAndIsTaken()
{
    QFETCH(int, key);
    // Lives on the stack with the dialog as its parent: it is destroyed when the test returns,
    // which takes it off the dialog before cleanup() deletes the dialog's children.
    QShortcut shortcut(QKeySequence(key), host.get());
    QSignalSpy shortcutFired(&shortcut, &QShortcut::activated);
    QSignalSpy defaultPressed(other, &QPushButton::clicked);
    QSignalSpy changed(spin, &SpinEdit::changed);
    focusSpinEdit();
    const int beeps = BeepCount();

    QTest::keyClick(spin->lineEdit(), Qt::Key(key));

    QCOMPARE(BeepCount() - beeps, 1);
    QCOMPARE(shortcutFired.count(), 0);
    QCOMPARE(defaultPressed.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(spin->text(), QString("1"));
    // The mark is looked for on the widget that has the focus, which is the text area and not the
    // spin edit around it. An unset property reads as false and fails the check.
    QVERIFY(QApplication::focusWidget()->property("takesEnter").toBool());
}

// The expected text is value() plus or minus the increment, then held to the range. So "12,5"
// first reads as the minimum 1 and goes up to 2, 378 + 5 = 383 becomes 380, and 3 - 5 = -2 becomes
// 0.
void TestSpinEdit::stepping_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("increment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("expected");

    QTest::newRow("up from a whole number") << 1 << 30 << 1 << "5" << 1 << "6";
    QTest::newRow("down from a whole number") << 1 << 30 << 1 << "5" << -1 << "4";
    QTest::newRow("up from a signed text") << 1 << 30 << 1 << "+5" << 1 << "6";
    QTest::newRow("up from a fraction starts at the minimum") << 1 << 30 << 1 << "12,5" << 1 << "2";
    QTest::newRow("down from a fraction") << 1 << 30 << 1 << "12,5" << -1 << "1";
    QTest::newRow("up from an empty text") << 1 << 30 << 1 << "" << 1 << "2";
    QTest::newRow("up from beyond 32-bit") << 1 << 30 << 1 << "99999999999" << 1 << "2";
    QTest::newRow("up from above the range") << 1 << 30 << 1 << "45" << 1 << "30";
    // The step is taken before the limit is applied: 45 - 1 = 44 is still above the range and
    // gives 30, not 29.
    QTest::newRow("down from above the range") << 1 << 30 << 1 << "45" << -1 << "30";
    QTest::newRow("down from below the range") << 1 << 30 << 1 << "0" << -1 << "1";
    // One more than this value does not fit in 32 bits, so the sum must not wrap round to a
    // negative number, which would end at 1 instead of 30.
    QTest::newRow("up from the largest 32-bit") << 1 << 30 << 1 << "2147483647" << 1 << "30";
    QTest::newRow("down from the smallest 32-bit") << 1 << 30 << 1 << "-2147483648" << -1 << "1";
    QTest::newRow("up at the maximum") << 1 << 30 << 1 << "30" << 1 << "30";
    QTest::newRow("down at the minimum") << 1 << 30 << 1 << "1" << -1 << "1";
    QTest::newRow("voltage up by 5") << 0 << 380 << 5 << "200" << 1 << "205";
    QTest::newRow("voltage up to the maximum") << 0 << 380 << 5 << "378" << 1 << "380";
    QTest::newRow("voltage up at the maximum") << 0 << 380 << 5 << "380" << 1 << "380";
    QTest::newRow("voltage down to 0") << 0 << 380 << 5 << "3" << -1 << "0";
}

// Each row is stepped once with the arrow key and once with the arrow button; a text that
// does not change emits no changed().
void TestSpinEdit::stepping()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, increment);
    QFETCH(QString, text);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    SeparatorGuard guard(U',');
    spin->setRange(minimum, maximum);
    spin->setIncrement(increment);

    for (const StepBy by : {StepBy::Key, StepBy::Button}) {
        const char *how = by == StepBy::Key ? "by key" : "by button";
        focusSpinEdit();
        // Set again in each pass, because the first pass leaves the stepped text behind. The spy
        // comes after it, so only the step itself can be counted.
        spin->setText(text);
        QSignalSpy changed(spin, &SpinEdit::changed);
        if (by == StepBy::Key) {
            QTest::keyClick(spin->lineEdit(), direction > 0 ? Qt::Key_Up : Qt::Key_Down);
        } else {
            const QPoint at = direction > 0 ? upArrow() : downArrow();
            QTest::mouseClick(arrowButtons(), Qt::LeftButton, {}, at);
        }
        // Both passes share one table row, so the message has to say which of them failed.
        QVERIFY2(spin->text() == expected, how);
        QVERIFY2(changed.count() == (expected == text ? 0 : 1), how);
    }
}

// Leaving the field rewrites the text only if it is a whole 32-bit number outside the range. So
// "007" keeps its zeros, 2147483647 becomes 30, and 99999999999, too large to be read as a number,
// stays as typed.
void TestSpinEdit::leavingLimitsWholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("above the maximum") << "45"
                                       << "30";
    QTest::newRow("signed, above the maximum") << "+45"
                                               << "30";
    QTest::newRow("below the minimum") << "0"
                                       << "1";
    QTest::newRow("negative") << "-7"
                              << "1";
    QTest::newRow("largest 32-bit") << "2147483647"
                                    << "30";
    QTest::newRow("in range, left alone") << "15"
                                          << "15";
    QTest::newRow("in range with zeros, left alone") << "007"
                                                     << "007";
    QTest::newRow("fraction") << "12,5"
                              << "12,5";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("lone minus") << "-"
                                << "-";
    QTest::newRow("beyond 32-bit") << "99999999999"
                                   << "99999999999";
    QTest::newRow("pasted words") << "abc"
                                  << "abc";
}

void TestSpinEdit::leavingLimitsWholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    focusSpinEdit();
    // Set while the field has the focus, so the number can stand outside the range until the Tab
    // below leaves the field.
    spin->setText(text);
    QSignalSpy changed(spin, &SpinEdit::changed);

    QTest::keyClick(spin->lineEdit(), Qt::Key_Tab);

    QVERIFY(!spin->lineEdit()->hasFocus());
    QCOMPARE(spin->text(), expected);
    QCOMPARE(changed.count(), expected == text ? 0 : 1);
}

// The focus leaves the window (another window becomes active, a context menu opens): the
// field is not left, so nothing is limited until the focus moves to another control.
void TestSpinEdit::focusGoingToAnotherWindowLimitsNothing()
{
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        focusSpinEdit();
        spin->setText("45");
        // The event is sent straight to the text area and the focus does not really move, so the
        // control can go only by the reason the event carries.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(spin->lineEdit(), &out);
        QCOMPARE(spin->text(), QString("45"));
    }
}

// A click on a button while the spin edit has the focus: the text is limited (and its change
// handled) before the button's click runs.
void TestSpinEdit::clickOnButtonLimitsBeforeTheClick()
{
    // The press moves the focus to the button, which turns 45 into 30 and emits changed();
    // clicked() follows on the release. Each entry records the text at that moment, so a limit
    // applied too late would show up as "clicked 45".
    focusSpinEdit();
    spin->setText("45");
    QStringList seen;
    connect(spin, &SpinEdit::changed, this, [&] { seen << "changed " + spin->text(); });
    connect(other, &QPushButton::clicked, this, [&] { seen << "clicked " + spin->text(); });

    QTest::mouseClick(other, Qt::LeftButton);

    QCOMPARE(seen, QStringList({"changed 30", "clicked 30"}));
}

void TestSpinEdit::changedOncePerKeystrokeAfterTab()
{
    spin->setRange(0, 380);
    spin->setIncrement(5);
    spin->setText("200");
    QStringList seen;
    connect(spin, &SpinEdit::changed, this, [&] { seen << spin->text(); });

    // Tabbing in selects the whole text, so the "1" replaces "200" and the next keys append to it.
    // Typed values are not rounded to the increment of 5: "1" is reported as it stands.
    QTest::keyClick(other, Qt::Key_Tab);
    QVERIFY(spin->lineEdit()->hasFocus());
    QCOMPARE(spin->lineEdit()->selectedText(), QString("200"));
    QTest::keyClicks(spin->lineEdit(), "150");

    QCOMPARE(seen, QStringList({"1", "15", "150"}));
}

// The repeat is driven by its timer here; its 400 ms and 100 ms are measured in the benchmark.
void TestSpinEdit::holdingAnArrowRepeats()
{
    spin->setText("5");
    QWidget *buttons = arrowButtons();
    auto *repeat = buttons->findChild<QTimer *>("autoRepeat");
    QVERIFY(repeat);
    QVERIFY(!repeat->isActive());
    // Emits the timer's timeout() by name, since code outside QTimer cannot emit that signal
    // directly. The call runs the connected slots before it returns, so the text can be checked on
    // the next line.
    const auto tick = [&] { QMetaObject::invokeMethod(repeat, "timeout"); };

    // The press itself makes the first step, 5 to 6, and brings the focus into the text area; the
    // timer then waits 400 ms. The first repeat shortens the interval to 100 ms.
    QTest::mousePress(buttons, Qt::LeftButton, {}, upArrow());
    QVERIFY(spin->lineEdit()->hasFocus());
    QCOMPARE(spin->text(), QString("6"));
    QVERIFY(repeat->isActive());
    QCOMPARE(repeat->interval(), 400);

    tick();
    QCOMPARE(spin->text(), QString("7"));
    QCOMPARE(repeat->interval(), 100);
    tick();
    QCOMPARE(spin->text(), QString("8"));

    // Off the button the repeat holds; back on it, it goes on.
    QTest::mouseMove(buttons, QPoint(7, buttons->height() + 20));
    tick();
    QCOMPARE(spin->text(), QString("8"));
    QTest::mouseMove(buttons, upArrow());
    tick();
    QCOMPARE(spin->text(), QString("9"));

    QTest::mouseRelease(buttons, Qt::LeftButton, {}, upArrow());
    QVERIFY(!repeat->isActive());

    // A new press starts over in the other direction: 9 goes to 8 on the press and to 7 on the
    // repeat.
    QTest::mousePress(buttons, Qt::LeftButton, {}, downArrow());
    tick();
    QCOMPARE(spin->text(), QString("7"));
    QTest::mouseRelease(buttons, Qt::LeftButton, {}, downArrow());
    QVERIFY(!repeat->isActive());
}

// A repeat that started its timer again would start the next 100 ms only when it had been
// handled, so every repeat would come late by the time its handling took, and the held arrow
// would fall behind its beat.
void TestSpinEdit::repeatsLeaveTheirTimerRunning()
{
    QWidget *buttons = arrowButtons();
    auto *repeat = buttons->findChild<QTimer *>("autoRepeat");
    QVERIFY(repeat);
    QTest::mousePress(buttons, Qt::LeftButton, {}, upArrow());
    // Kept out of the loop because it changes the interval from 400 to 100 ms, and changing the
    // interval of a running QTimer starts it again.
    QMetaObject::invokeMethod(repeat, "timeout");  // the first repeat, after the 400 ms
    for (int i = 0; i < 3; ++i) {
        QTest::qSleep(5);  // so that a timer started again would have more time left
        // After the 5 ms sleep about 95 ms or less remain, while a restart inside the repeat would
        // bring this back to about 100. The sleep handles no events, so the timer cannot fire by
        // itself and add a step.
        const int left = repeat->remainingTime();
        QMetaObject::invokeMethod(repeat, "timeout");
        QVERIFY2(repeat->remainingTime() <= left, "a repeat started its timer again");
    }
    QCOMPARE(spin->text(), QString("6"));  // 1, the press, the first repeat and three more
    QTest::mouseRelease(buttons, Qt::LeftButton, {}, upArrow());
}

void TestSpinEdit::dragOnPressLeavesCaretAndFocus()
{
    spin->setText("123");
    QLineEdit *edit = spin->lineEdit();
    // A place the caret would not keep if the text area handled the mouse in its usual way: a
    // press would move it, and a double click would select the number.
    edit->setCursorPosition(1);
    const int drags = RefusedDragCount();

    QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(4, 8));
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(4, 8));
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(20, 8));

    // The press and the double click count as one drag each; the releases add none.
    QCOMPARE(RefusedDragCount() - drags, 2);
    QVERIFY(other->hasFocus());
    QCOMPARE(edit->cursorPosition(), 1);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(spin->text(), QString("123"));
}

void TestSpinEdit::buttonsSitAtTheRightEnd()
{
    const QRect buttons = arrowButtons()->geometry();
    const QRect text = spin->lineEdit()->geometry();
    // For the 49 by 26 control this is 45 by 22 pixels, starting at (2, 2).
    const QRect inside = spin->rect().adjusted(2, 2, -2, -2);
    QVERIFY(inside.contains(buttons));
    QVERIFY(inside.contains(text));
    QCOMPARE(buttons.right(), inside.right());
    // QRect::right() is the last column inside the rectangle, so the + 1 asks for the buttons to
    // begin right beside the text, with no gap and no overlap.
    QCOMPARE(text.right() + 1, buttons.left());
    QCOMPARE(buttons.height(), inside.height());
}

// The page gives the spin edit the hand pointer; the text area would otherwise show its own
// text cursor.
void TestSpinEdit::pageCursorHoldsOverTheWholeControl()
{
    spin->setCursor(Qt::PointingHandCursor);
    // QWidget::cursor() returns the parent's cursor for a widget that has none of its own, so a
    // child passes whether it inherits the hand or is given it.
    QCOMPARE(spin->lineEdit()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(arrowButtons()->cursor().shape(), Qt::PointingHandCursor);
}

// Creates the QApplication that initTestCase() reaches through qApp. The .moc file is included
// below because the Q_OBJECT class is declared in this .cpp file and not in a header.
QTEST_MAIN(TestSpinEdit)
#include "tst_spin_edit.moc"
