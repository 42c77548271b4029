#include "toolkit/spin_edit.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QAccessible>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <climits>
#include <optional>

#include "core/number_text.h"
#include "toolkit/announcement.h"
#include "toolkit/beep.h"
#include "toolkit/colours.h"
#include "toolkit/drag_on_press.h"

namespace {

// The control's frame: a 2-pixel sunken edge, like any text field of the window.
constexpr int kBorder = 2;
// Width of the arrow buttons at the right end, inside the frame.
constexpr int kButtonWidth = 15;
// Holding an arrow button repeats the step first after this delay, then at this interval.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;

// The text as a whole number with an optional sign within the 32-bit signed range.
std::optional<int> WholeNumber(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > qint64(INT_MAX) + 1)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

bool IsAllowedCharacter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == DecimalSeparator();
}

bool AllAllowed(const QString &text)
{
    for (char32_t c : text.toUcs4())
        if (!IsAllowedCharacter(c))
            return false;
    return true;
}

// A key that types a character, as opposed to an editing key or a control-key shortcut.
// Ctrl+Alt is AltGr on many layouts and types characters too.
bool TypesCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    const auto modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return modifiers == Qt::NoModifier || modifiers == (Qt::ControlModifier | Qt::AltModifier);
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsStepKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down;
}

// Draws a 1-pixel edge around `r`: one colour on top and left, the other on bottom and right.
void DrawEdge(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
    painter.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

}  // namespace

// The text area: a frameless line edit that filters typed characters, takes Enter and the
// step keys, and limits its text when the focus leaves it.
class SpinTextArea : public QLineEdit {
public:
    explicit SpinTextArea(SpinEdit *owner) : QLineEdit(owner), owner_(owner)
    {
        setObjectName("textArea");
        setFrame(false);
        // A click never focuses the field (drag on press); Tab and the arrow buttons do.
        setFocusPolicy(Qt::TabFocus);
        setProperty("takesEnter", true);
    }

protected:
    bool event(QEvent *event) override
    {
        // Enter and the step keys belong to the spin edit, before any shortcut of the window.
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (IsEnter(key) || IsStepKey(key)) {
                event->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        if (IsEnter(key)) {
            Beep();
            event->accept();
            return;
        }
        if (IsStepKey(key)) {
            owner_->stepBy(key == Qt::Key_Up ? 1 : -1);
            event->accept();
            return;
        }
        if (TypesCharacter(event) && !AllAllowed(event->text())) {
            Beep();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent *event) override
    {
        if (!AllAllowed(event->commitString())) {
            Beep();
            event->accept();
            return;
        }
        QLineEdit::inputMethodEvent(event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        // Only a move of the focus to another control leaves the field; another window
        // becoming active, or a context menu opening, does not.
        if (event->reason() != Qt::ActiveWindowFocusReason &&
            event->reason() != Qt::PopupFocusReason)
            owner_->limitToRange();
    }

private:
    SpinEdit *owner_;
};

// The two arrow buttons, one above the other. A press steps at once, gives the spin edit the
// focus, and starts the auto-repeat, which steps only while the pointer stays on the button.
class SpinButtons : public QWidget {
public:
    explicit SpinButtons(SpinEdit *owner) : QWidget(owner), owner_(owner)
    {
        setFocusPolicy(Qt::NoFocus);
        setObjectName("arrowButtons");
        repeat_.setObjectName("autoRepeat");
        repeat_.setParent(this);
        repeat_.setTimerType(Qt::PreciseTimer);
        connect(&repeat_, &QTimer::timeout, this, &SpinButtons::repeatStep);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintButton(painter, upRect(), 1);
        paintButton(painter, downRect(), -1);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        pressed_ = event->position().toPoint().y() < upRect().bottom() + 1 ? 1 : -1;
        pointerOnPressed_ = true;
        update();
        if (!owner_->textArea_->hasFocus())
            owner_->textArea_->setFocus(Qt::MouseFocusReason);
        repeat_.start(kRepeatDelayMs);
        owner_->stepBy(pressed_);
    }

    // A quick second click is a click like the first.
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (pressed_ == 0)
            return;
        const bool on = pressedRect().contains(event->position().toPoint());
        if (on != pointerOnPressed_) {
            pointerOnPressed_ = on;
            update();
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            stop();
    }

    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // A box that takes over the input while the button is held would swallow the release.
        if ((event->type() == QEvent::ActivationChange && !isActiveWindow()) ||
            (event->type() == QEvent::EnabledChange && !isEnabled()))
            stop();
    }

    void hideEvent(QHideEvent *) override { stop(); }

private:
    QRect upRect() const { return QRect(0, 0, width(), height() / 2); }
    QRect downRect() const { return QRect(0, height() / 2, width(), height() - height() / 2); }
    QRect pressedRect() const { return pressed_ > 0 ? upRect() : downRect(); }

    // The first repeat switches the timer to its interval once; from then on it runs
    // untouched, so the repeats keep a 100 ms beat instead of each starting the next 100 ms
    // only when it has been handled (which made them drift).
    void repeatStep()
    {
        if (repeat_.interval() != kRepeatIntervalMs)
            repeat_.setInterval(kRepeatIntervalMs);
        if (pointerOnPressed_)
            owner_->stepBy(pressed_);
    }

    void stop()
    {
        repeat_.stop();
        if (pressed_ != 0) {
            pressed_ = 0;
            update();
        }
    }

    void paintButton(QPainter &painter, const QRect &r, int direction) const
    {
        const bool down = pressed_ == direction && pointerOnPressed_;
        painter.fillRect(r, clBtnFace);
        if (down) {
            DrawEdge(painter, r, cl3DDkShadow, clBtnHighlight);
            DrawEdge(painter, r.adjusted(1, 1, -1, -1), clBtnShadow, cl3DLight);
        } else {
            DrawEdge(painter, r, cl3DLight, cl3DDkShadow);
            DrawEdge(painter, r.adjusted(1, 1, -1, -1), clBtnHighlight, clBtnShadow);
        }
        // A small solid triangle, 5 pixels wide and 3 high, centred; a pressed button's
        // glyph sinks by one pixel.
        const QColor glyph = isEnabled() ? clBlack : clGray;
        const int shift = down ? 1 : 0;
        const int centreX = r.left() + (r.width() - 1) / 2 + shift;
        const int top = r.top() + (r.height() - 3) / 2 + shift;
        for (int row = 0; row < 3; ++row) {
            const int half = direction > 0 ? row : 2 - row;
            painter.fillRect(centreX - half, top + row, 2 * half + 1, 1, glyph);
        }
    }

    SpinEdit *owner_;
    QTimer repeat_;
    int pressed_ = 0;  // +1 up, -1 down, 0 none
    bool pointerOnPressed_ = false;
};

SpinEdit::SpinEdit(QWidget *parent)
    : QWidget(parent), textArea_(new SpinTextArea(this)), buttons_(new SpinButtons(this))
{
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(textArea_);
    setProperty("takesEnter", true);
    connect(textArea_, &QLineEdit::textChanged, this, &SpinEdit::changed);
    InstallDragOnPress(textArea_, this);
    layOut();
}

void SpinEdit::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

void SpinEdit::setIncrement(int increment)
{
    increment_ = increment;
}

QString SpinEdit::text() const
{
    return textArea_->text();
}

void SpinEdit::setText(const QString &text)
{
    if (text == textArea_->text())
        return;
    textArea_->setText(text);
}

int SpinEdit::value() const
{
    return WholeNumber(text()).value_or(minimum_);
}

QColor SpinEdit::backgroundColour() const
{
    return palette().color(QPalette::Base);
}

void SpinEdit::setBackgroundColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

QColor SpinEdit::textColour() const
{
    return palette().color(QPalette::Text);
}

void SpinEdit::setTextColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

QLineEdit *SpinEdit::lineEdit() const
{
    return textArea_;
}

QSize SpinEdit::sizeHint() const
{
    return QSize(49, 26);
}

void SpinEdit::stepBy(int direction)
{
    qint64 next = qint64(value()) + qint64(direction) * increment_;
    if (next > maximum_)
        next = maximum_;
    if (next < minimum_)
        next = minimum_;
    const QString before = text();
    setText(QString::number(next));
    // A listener on the field hears the new value, as of any spin button.
    if (text() != before && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(textArea_, value());
        QAccessible::updateAccessibility(&event);
    }
}

void SpinEdit::limitToRange()
{
    const std::optional<int> number = WholeNumber(text());
    if (!number || (*number >= minimum_ && *number <= maximum_))
        return;
    setText(QString::number(*number < minimum_ ? minimum_ : maximum_));
    // The focus is leaving: the value put back is announced once the next control has been
    // spoken, so that its own presentation does not cut the value off.
    QMetaObject::invokeMethod(
        this,
        [this] {
            Announce(textArea_, accessibleName().isEmpty()
                                    ? text()
                                    : accessibleName() + QStringLiteral(", ") + text());
        },
        Qt::QueuedConnection);
}

void SpinEdit::layOut()
{
    const QRect inner = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    const int buttonWidth = std::min(kButtonWidth, std::max(0, inner.width()));
    buttons_->setGeometry(inner.right() + 1 - buttonWidth, inner.top(), buttonWidth,
                          inner.height());
    textArea_->setGeometry(inner.left(), inner.top(), inner.width() - buttonWidth, inner.height());
}

void SpinEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer.adjusted(kBorder, kBorder, -kBorder, -kBorder),
                     palette().brush(QPalette::Base));
    DrawEdge(painter, outer, clBtnShadow, clBtnHighlight);
    DrawEdge(painter, outer.adjusted(1, 1, -1, -1), cl3DDkShadow, cl3DLight);
}

void SpinEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

bool SpinEdit::event(QEvent *event)
{
    // The page's cursor (the hand) holds over the whole control, text area and buttons alike.
    if (event->type() == QEvent::CursorChange) {
        if (testAttribute(Qt::WA_SetCursor)) {
            textArea_->setCursor(cursor());
            buttons_->setCursor(cursor());
        } else {
            textArea_->unsetCursor();
            buttons_->unsetCursor();
        }
    }
    return QWidget::event(event);
}
