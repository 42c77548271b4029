/*
 * Drives a multi-line text widget with the keys, clipboard contents and mouse presses a user would
 * produce, then compares its lines, caret, selection and focus. Tests that need a window build a
 * MemoForm, which shows the memo on an active form and leaves the focus in the line edit before
 * it. The keyboard tests then Tab into the memo, while the mouse test leaves the focus where it is
 * to prove that a press doesn't move it. Refused drags are counted by a shared counter, so that
 * test compares it with the value read beforehand.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "support/press_with_queued_release.h"
#include "toolkit/drag_on_press.h"
#include "toolkit/memo.h"

// A memo on a small form after a line edit that holds the focus, as on a page: Tab leads from
// the edit into the memo.
class MemoForm {
public:
    // Builds, fills and shows the form, in that order, so each test starts with the caret at the
    // beginning of three known lines.
    explicit MemoForm(bool editable, Memo::Border border = Memo::Border::None)
    {
        form.resize(420, 200);
        before = new QLineEdit(&form);
        before->setGeometry(10, 10, 100, 21);
        memo = new Memo(&form);
        memo->setGeometry(10, 40, 300, 120);
        memo->setBorder(border);
        memo->setEditable(editable);
        // The spaces at the ends of the second line and the empty last line make trimmed or
        // dropped text show up in later comparisons.
        memo->setLines({QStringLiteral("first line"), QStringLiteral("  second line "), QString()});
        form.show();
        form.activateWindow();
        // Qt gives a widget the keyboard focus only in the active window; without the wait
        // hasFocus could be false and the keys would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        before->setFocus();
    }

    // Qt's default tab order is the order of creation, so the memo, made right after the edit, is
    // the next stop.
    void tabIntoMemo()
    {
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(memo->hasFocus());
    }

    // Owns both widgets below as its children and deletes them with itself, so the raw pointers
    // need no delete.
    QWidget form;
    QLineEdit *before = nullptr;
    Memo *memo = nullptr;
};

class TestMemo : public QObject {
    Q_OBJECT

private slots:
    void linesComeBackByteForByte_data();
    void linesComeBackByteForByte();
    void readOnlyMemoTakesNoTyping();
    void editableMemoEditsPlainText();
    void tabFocusesAndArrowsMoveTheCaret_data();
    void tabFocusesAndArrowsMoveTheCaret();
    void leftPressStartsARefusedDragAndChangesNothing_data();
    void leftPressStartsARefusedDragAndChangesNothing();
    void linesWrapWithNoScrollBars();
    void alignmentHoldsForEveryLine();
};

void TestMemo::linesComeBackByteForByte_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("counted spaces")
        << QStringList{u"          Мета роботи"_qs,
                       u"  5.) Навчитися за даними досліду будувати графіки і діаграми. "_qs};
    QTest::newRow("a single space") << QStringList{u" "_qs};
    QTest::newRow("empty lines at both ends")
        << QStringList{QString(), u"ЛАБОРАТОРІЯ"_qs, QString()};
    // This row and the next differ in lines() but not in the document, since a QTextDocument keeps
    // at least one block even when empty. The memo therefore has to tell one empty line from no
    // lines by something other than the block count.
    QTest::newRow("one empty line") << QStringList{QString()};
    QTest::newRow("no lines") << QStringList{};
    QTest::newRow("quotes and a Latin letter") << QStringList{u" \"ДОСЛІДЖЕННЯ\" U і І"_qs};
    // QTextDocument::toPlainText turns a non-breaking space into an ordinary one, so lines read
    // back that way would fail this row.
    QTest::newRow("non-breaking and tab") << QStringList{u"a\u00A0b\tc"_qs};
}

void TestMemo::linesComeBackByteForByte()
{
    QFETCH(QStringList, lines);
    Memo memo;
    memo.setLines(lines);
    QCOMPARE(memo.lines(), lines);
    QCOMPARE(memo.property("lines").toStringList(), lines);
    QCOMPARE(memo.property("text").toString(), lines.join(u'\n'));
    // What is shown is what was set, one block per line.
    QCOMPARE(memo.document()->blockCount(), qMax<qsizetype>(1, lines.size()));
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(memo.document()->findBlockByNumber(i).text(), lines[i]);

    memo.setText(lines.join(u'\n'));
    // Joined text can't carry the difference: one empty line and no lines both become "", which
    // comes back as no lines. Other lists survive, for example "", X, "" as "\nX\n", which splits
    // into three lines again.
    QCOMPARE(memo.lines(), lines.size() == 1 && lines[0].isEmpty() ? QStringList{} : lines);
}

void TestMemo::readOnlyMemoTakesNoTyping()
{
    MemoForm f(false);
    f.tabIntoMemo();
    const QStringList lines = f.memo->lines();
    QVERIFY(f.memo->property("takesEnter").toBool());

    // Filled first, so that Ctrl+V below has something to insert if the memo were to allow it.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(f.memo, QStringLiteral("typed"));
    QTest::keyClick(f.memo, Qt::Key_Delete);
    // Selects a character, so that Backspace and Ctrl+X have something to remove; at the start of
    // the text with no selection they would change nothing even in an editable memo.
    QTest::keyClick(f.memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(f.memo, Qt::Key_Backspace);
    QTest::keyClick(f.memo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(f.memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.memo->lines(), lines);

    // Enter is taken by the memo (so it presses no button) and does nothing.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Sent by hand because the test needs the event object afterwards, to read whether the memo
    // accepted it.
    QApplication::sendEvent(f.memo, &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(f.memo->lines(), lines);
}

void TestMemo::editableMemoEditsPlainText()
{
    MemoForm f(true);
    f.tabIntoMemo();
    // From the start of "first line" End goes behind its last letter. The ! lands there, Return
    // opens a new line before the second one, and "new" is typed into it.
    QTest::keyClick(f.memo, Qt::Key_End);
    QTest::keyClicks(f.memo, QStringLiteral("!"));
    QTest::keyClick(f.memo, Qt::Key_Return);
    QTest::keyClicks(f.memo, QStringLiteral("new"));
    QCOMPARE(f.memo->lines(),
             (QStringList{u"first line!"_qs, u"new"_qs, u"  second line "_qs, QString()}));

    // Pasted formatted text comes in as plain text in the memo's own font and colour.
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<b><font color=\"#ff0000\">bold</font></b>"));
    data->setText(QStringLiteral("bold"));
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    QTest::keyClick(f.memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.memo->lines().at(1), u"newbold"_qs);
    // A cursor with no selection reports the format of the character before it, here the last
    // pasted letter.
    const QTextCharFormat format = f.memo->textCursor().charFormat();
    QVERIFY(format.fontWeight() != QFont::Bold);
    QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
}

void TestMemo::tabFocusesAndArrowsMoveTheCaret_data()
{
    QTest::addColumn<bool>("editable");
    QTest::newRow("read-only") << false;
    QTest::newRow("editable") << true;
}

void TestMemo::tabFocusesAndArrowsMoveTheCaret()
{
    QFETCH(bool, editable);
    MemoForm f(editable);
    // Tab alone may bring the focus; a click must not, which the drag test relies on.
    QCOMPARE(f.memo->focusPolicy(), Qt::TabFocus);
    f.tabIntoMemo();
    QCOMPARE(f.memo->textCursor().position(), 0);

    QTest::keyClick(f.memo, Qt::Key_Right);
    QTest::keyClick(f.memo, Qt::Key_Right);
    QCOMPARE(f.memo->textCursor().position(), 2);
    QTest::keyClick(f.memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(f.memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(f.memo, Qt::Key_Right, Qt::ShiftModifier);
    // The caret stood at 2, behind "fi", and three steps with Shift cover characters 2 to 4 of
    // "first line".
    QCOMPARE(f.memo->textCursor().selectedText(), u"rst"_qs);
    QTest::keyClick(f.memo, Qt::Key_Down);
    QCOMPARE(f.memo->textCursor().blockNumber(), 1);
    QVERIFY(!f.memo->textCursor().hasSelection());

    // Tab leaves the memo rather than going into the text.
    QTest::keyClick(f.memo, Qt::Key_Tab);
    QVERIFY(!f.memo->hasFocus());
    // A tab character typed into the text would show here, which matters most for the editable
    // row.
    QCOMPARE(f.memo->lines(), (QStringList{u"first line"_qs, u"  second line "_qs, QString()}));
}

void TestMemo::leftPressStartsARefusedDragAndChangesNothing_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<Memo::Border>("border");
    QTest::addColumn<bool>("onBorder");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("read-only, text area") << false << Memo::Border::None << false << false;
    QTest::newRow("read-only, double-click") << false << Memo::Border::None << false << true;
    QTest::newRow("editable, text area") << true << Memo::Border::None << false << false;
    QTest::newRow("editable, double-click") << true << Memo::Border::None << false << true;
    QTest::newRow("sunken, on the border") << false << Memo::Border::Sunken << true << false;
}

void TestMemo::leftPressStartsARefusedDragAndChangesNothing()
{
    QFETCH(bool, editable);
    QFETCH(Memo::Border, border);
    QFETCH(bool, onBorder);
    QFETCH(bool, doubleClick);
    MemoForm f(editable, border);
    // The frame belongs to the memo itself and the text area is its viewport, a separate child
    // widget, so the press is sent to the one that would receive it.
    QWidget *target = onBorder ? static_cast<QWidget *>(f.memo) : f.memo->viewport();
    // x = 1 lies within the two-pixel sunken frame. (40, 8) lies over the first line, where an
    // ordinary text edit would move the caret.
    const QPoint at = onBorder ? QPoint(1, 60) : QPoint(40, 8);
    const QStringList lines = f.memo->lines();
    const int caret = f.memo->textCursor().position();
    const int drags = RefusedDragCount();

    // Offscreen the drag ends at once and the queued release reaches the memo, which must
    // ignore it too.
    PressWithQueuedRelease(target, at);
    if (doubleClick)
        PressWithQueuedRelease(target, at, QEvent::MouseButtonDblClick);

    // Qt reports a double-click as press, release, double-click, release. The plain press has
    // already started one drag and the double-click starts another, hence 2.
    QCOMPARE(RefusedDragCount(), drags + (doubleClick ? 2 : 1));
    QVERIFY(f.before->hasFocus());
    QCOMPARE(f.memo->textCursor().position(), caret);
    QVERIFY(!f.memo->textCursor().hasSelection());
    QCOMPARE(f.memo->lines(), lines);

    // The right button starts nothing.
    QTest::mouseClick(f.memo->viewport(), Qt::RightButton, {}, QPoint(40, 8));
    QCOMPARE(RefusedDragCount(), drags + (doubleClick ? 2 : 1));
}

void TestMemo::linesWrapWithNoScrollBars()
{
    MemoForm f(false, Memo::Border::Sunken);
    QStringList many;
    // Twenty lines, each wider than the memo, overfill its height of 120 many times over, so
    // scroll bars shown on demand would appear.
    for (int i = 0; i < 20; ++i)
        many << u"рядок тексту, довший за ширину поля, щоб переноситися на наступний рядок"_qs;
    f.memo->setLines(many);
    // Lets pending layout and resize events run before visibility and geometry are read.
    QCoreApplication::processEvents();

    QVERIFY(!f.memo->horizontalScrollBar()->isVisible());
    QVERIFY(!f.memo->verticalScrollBar()->isVisible());
    // The viewport fills everything inside the frame, 296 by 116 of the memo's 300 by 120, so no
    // strip is kept for a scroll bar.
    QCOMPARE(f.memo->viewport()->geometry(), f.memo->rect().adjusted(2, 2, -2, -2));
    const QTextLayout *layout = f.memo->document()->firstBlock().layout();
    QVERIFY(layout->lineCount() > 1);
    for (int i = 0; i < layout->lineCount(); ++i)
        QVERIFY(layout->lineAt(i).naturalTextWidth() <= f.memo->viewport()->width());
    // Wrapping happens in the layout alone; the breaks must not come back as extra lines.
    QCOMPARE(f.memo->lines(), many);
}

// Qt keeps alignment per block, so a line created after setTextAlignment has to get it too. That
// is why a line is typed in before measuring.
void TestMemo::alignmentHoldsForEveryLine()
{
    MemoForm f(true);
    f.memo->setTextAlignment(Qt::AlignHCenter);
    f.tabIntoMemo();
    QTest::keyClick(f.memo, Qt::Key_End);
    QTest::keyClick(f.memo, Qt::Key_Return);
    QTest::keyClicks(f.memo, QStringLiteral("typed later"));

    const int width = f.memo->viewport()->width();
    for (QTextBlock block = f.memo->document()->begin(); block.isValid(); block = block.next()) {
        // An empty line has no text whose position could be measured.
        if (block.text().isEmpty())
            continue;
        const QTextLine line = block.layout()->lineAt(0);
        QTextCursor start(block);
        const int left = f.memo->cursorRect(start).left();
        const int expected = qRound((width - line.naturalTextWidth()) / 2);
        // The caret is a pixel wide and rounding puts it on either side of the exact middle.
        QVERIFY2(qAbs(left - expected) <= 1,
                 qPrintable(block.text() + u" at "_qs + QString::number(left)));
    }

    f.memo->setTextAlignment(Qt::AlignLeft);
    // Block 1 is "typed later", which was created centred, so its new position shows that a change
    // of alignment reaches existing lines.
    QTextCursor start(f.memo->document()->findBlockByNumber(1));
    QCOMPARE(f.memo->cursorRect(start).left(), 2);
}

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
