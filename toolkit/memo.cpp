#include "toolkit/memo.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

#include "toolkit/drag_on_press.h"

namespace {

// Space between the memo's edge (inside the border) and its text, in pixels on every side:
// a text box keeps its text clear of the frame by about this much.
constexpr int kTextMargin = 2;

}  // namespace

Memo::Memo(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);  // pasted text keeps the memo's own font and colour
    setTabChangesFocus(true);
    setFocusPolicy(Qt::TabFocus);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(kTextMargin);
    setBorder(Border::None);
    setEditable(false);
    setProperty("takesEnter", true);

    // Presses on the text area and on the border alike start the refused drag.
    InstallDragOnPress(viewport(), this);
    InstallDragOnPress(this, this);
}

QStringList Memo::lines() const
{
    // The document stores the lines as blocks; as long as its raw text is still what was set,
    // the lines set are returned as they were (an empty list stays empty, a single empty line
    // stays one line).
    const QString raw = document()->toRawText();
    if (raw == lines_.join(QChar::ParagraphSeparator))
        return lines_;
    if (raw.isEmpty())
        return {};
    QStringList result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        result += block.text().split(QChar::LineSeparator);  // Shift+Enter breaks a line too
    return result;
}

void Memo::setLines(const QStringList &lines)
{
    lines_ = lines;
    setPlainText(lines.join(u'\n'));
    // setPlainText reads "\r" and U+2029 as line ends too; keep what the document really holds.
    if (document()->toRawText() != lines_.join(QChar::ParagraphSeparator))
        lines_ = Memo::lines();
}

QString Memo::text() const
{
    return lines().join(u'\n');
}

void Memo::setText(const QString &text)
{
    setLines(text.isEmpty() ? QStringList() : text.split(u'\n'));
}

void Memo::setTextAlignment(Qt::Alignment alignment)
{
    // The document's default option holds for every block without an alignment of its own,
    // which is every block of a plain-text memo, new ones included.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

Qt::Alignment Memo::textAlignment() const
{
    return document()->defaultTextOption().alignment();
}

void Memo::setBorder(Border border)
{
    border_ = border;
    // The sunken border of a standard text box: two pixels, dark above and left, light below
    // and right.
    setFrameStyle(border == Border::Sunken ? (QFrame::WinPanel | QFrame::Sunken) : QFrame::NoFrame);
}

void Memo::setEditable(bool editable)
{
    setReadOnly(!editable);
    // A read-only memo still shows a caret that the arrow keys move and Shift extends.
    setTextInteractionFlags(editable ? Qt::TextEditorInteraction
                                     : (Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse));
}

void Memo::setTextColour(const QColor &colour)
{
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Text, colour);
    setPalette(p);
}

void Memo::setBackgroundColour(const QColor &colour)
{
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, colour);
    setPalette(p);
}

void Memo::setCursorShape(Qt::CursorShape shape)
{
    cursorShape_ = shape;
    setCursor(shape);
    viewport()->setCursor(shape);
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && isReadOnly()) {
        event->accept();  // taken, so no button of the window is pressed by it
        return;
    }
    QTextEdit::keyPressEvent(event);
}
