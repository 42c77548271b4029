/*
 * An event filter on the whole application gives one window its keys: Enter, Ctrl+Tab, F1 and
 * access letters without Alt. eventFilter() lets through only key presses that reach the window's
 * focused control, and handleKey() tries the keys in turn. A true result consumes the key before
 * the control sees it, while false leaves it to the control's own handling.
 */
#include "app/window_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>

#include "toolkit/bit_btn.h"
#include "toolkit/context_help.h"
#include "toolkit/page_control.h"

namespace {

// The mark may sit on the focused control or on a parent below the window. With no focus the
// result is false, so Enter goes on to the default button.
bool TakesEnter(const QWidget *focus, const QWidget *window)
{
    for (const QWidget *w = focus; w && w != window; w = w->parentWidget())
        if (w->property("takesEnter").toBool())
            return true;
    return false;
}

void Press(QAbstractButton *button)
{
    if (auto *bitBtn = qobject_cast<BitBtn *>(button))
        bitBtn->press();
    else
        button->click();
}

}  // namespace

WindowKeys::WindowKeys(QWidget *window, PageControl *pages)
    : QObject(window), window_(window), pages_(pages)
{
    qApp->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject *object, QEvent *event)
{
    // Non-widget objects pass through this filter too; the type test keeps the cast below valid.
    if (event->type() != QEvent::KeyPress || !object->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(object);
    if (widget->window() != window_)
        return false;
    // A key that a control leaves travels on to its parents; it is looked at only once, when it
    // reaches the focused control (or the window itself when nothing has the focus).
    QWidget *focus = QApplication::focusWidget();
    if (widget != (focus && focus->window() == window_ ? focus : window_))
        return false;
    return handleKey(focus, static_cast<QKeyEvent *>(event));
}

bool WindowKeys::handleKey(QWidget *focus, QKeyEvent *key)
{
    // Enter on the number pad carries KeypadModifier, which would otherwise fail the NoModifier
    // tests.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const int code = key->key();

    if ((code == Qt::Key_Return || code == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (auto *button = qobject_cast<QPushButton *>(focus)) {
            Press(button);
            return true;
        }
        if (TakesEnter(focus, window_))
            return false;
        return pressDefaultButton();
    }

    if ((code == Qt::Key_Tab || code == Qt::Key_Backtab) && (modifiers & Qt::ControlModifier) &&
        !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        // isAncestorOf() is false for the widget itself, hence the separate comparison.
        if (!focus || (focus != pages_ && !pages_->isAncestorOf(focus)))
            return false;
        // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift; both go back.
        const bool back = code == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        pages_->selectNextPage(!back);
        return true;
    }

    if (code == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        OpenContextHelp(focus ? focus : window_);
        return true;
    }

    // Only with a button focused, so that typing in edit fields is left alone.
    if (qobject_cast<QAbstractButton *>(focus) && (modifiers & ~Qt::ShiftModifier) == 0 &&
        key->text().size() == 1 && key->text().at(0).isLetterOrNumber())
        return pressAccessLetter(key->text());

    return false;
}

bool WindowKeys::pressDefaultButton()
{
    // Only the page being shown counts: a button on a page that is not shown is never pressed.
    QWidget *page = pages_->currentPage();
    if (!page)
        return false;
    const auto buttons = page->findChildren<BitBtn *>();
    for (BitBtn *button : buttons) {
        if (button->kind() == BitBtn::bkOK && button->isVisible() && button->isEnabled()) {
            button->press();
            return true;
        }
    }
    return false;
}

bool WindowKeys::pressAccessLetter(const QString &letter)
{
    // Both sides become Alt sequences: "o" gives Alt+O, which equals that of a button labelled
    // "&OK", whatever the letter's case.
    const QKeySequence wanted = QKeySequence::mnemonic(QStringLiteral("&") + letter);
    const auto buttons = window_->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        if (QKeySequence::mnemonic(button->text()) == wanted) {
            Press(button);
            return true;
        }
    }
    return false;
}
