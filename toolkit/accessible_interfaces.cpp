#include "toolkit/accessible_interfaces.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "toolkit/accessible_table.h"
#include "toolkit/announcement.h"
#include "toolkit/spin_edit.h"
#include "toolkit/spoken_text.h"

namespace {

const char *const kCoveredStore = "accessibleCoveredStore";
const char *const kQuantity = "accessibleQuantity";

// What a slider's value text is made of, kept on the slider.
class SliderValueText : public QObject {
public:
    SliderValueText(QAbstractSlider *slider, double scale, std::function<QString(int)> text)
        : QObject(slider), scale(scale), text(std::move(text))
    {
        setObjectName(QStringLiteral("accessibleValueText"));
    }
    double scale;
    std::function<QString(int)> text;
};

SliderValueText *ValueTextOf(QObject *object)
{
    for (QObject *child : object->children())
        if (auto *found = dynamic_cast<SliderValueText *>(child))
            return found;
    return nullptr;
}

// A top-level window of ours (a plain QWidget made a window): a frame with its title, where Qt
// would say "filler".
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Window) {}
};

// A slider whose value is spoken in the unit it stands for.
class ScaledSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScaledSliderAccessible(QAbstractSlider *slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        // The value as the field beside it writes it, also as the description: the bridge of
        // Qt 6.4 passes a value on only as a number.
        if (t == QAccessible::Value ||
            (t == QAccessible::Description && slider()->accessibleDescription().isEmpty()))
            return valueText();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return scaled(slider()->value()); }
    void setCurrentValue(const QVariant &value) override
    {
        if (const SliderValueText *v = ValueTextOf(slider()))
            slider()->setValue(int(std::lround(value.toDouble() / v->scale)));
    }
    QVariant maximumValue() const override { return scaled(slider()->maximum()); }
    QVariant minimumValue() const override { return scaled(slider()->minimum()); }
    QVariant minimumStepSize() const override { return scaled(slider()->singleStep()); }

private:
    QAbstractSlider *slider() const { return static_cast<QAbstractSlider *>(object()); }
    double scaled(int position) const
    {
        const SliderValueText *v = ValueTextOf(slider());
        return v ? position * v->scale : double(position);
    }
    QString valueText() const
    {
        const SliderValueText *v = ValueTextOf(slider());
        return v ? v->text(slider()->value()) : QString::number(slider()->value());
    }
};

// A field covered by the page that holds values for the program: read-only and not showing. Its
// text can be read, as the field tells of its every change.
class CoveredStoreAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CoveredStoreAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface && edit())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.readOnly = true;
        s.editable = false;
        s.focusable = false;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && edit())
            return edit()->text();
        return QAccessibleWidget::text(t);
    }

    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    QLineEdit *edit() const { return qobject_cast<QLineEdit *>(object()); }
};

// A label that shows a quantity ("Zк=50 Ом"): named by what it shows, as a listener hears it
// ("повний опір котушки індуктивності зет ка, 50 ом"), from its text whenever it is asked, and
// read as its text, where a review of the screen reads what is written. The quantity's name is
// the one the label was given, or else its hint.
class QuantityLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit QuantityLabelAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            if (!label()->accessibleName().isEmpty())
                return label()->accessibleName();
            const QString given = label()->property(kQuantity).toString();
            return SpokenCaption(given.isEmpty() ? label()->toolTip() : given, shown());
        }
        case QAccessible::Value: return QString();
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.selectableText = label()->textInteractionFlags() != Qt::NoTextInteraction;
        return s;
    }

    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    // Where each character stands, as the label writes its one line by its alignment.
    QRect characterRect(int offset) const override
    {
        const QString line = shown();
        if (offset < 0 || offset >= line.size())
            return QRect();
        const QFontMetrics metrics = label()->fontMetrics();
        const QRect area = label()->contentsRect();
        const int width = metrics.horizontalAdvance(line);
        const Qt::Alignment align =
            QStyle::visualAlignment(label()->layoutDirection(), label()->alignment());
        int left = area.left();
        if (align & Qt::AlignRight)
            left = area.right() + 1 - width;
        else if (align & Qt::AlignHCenter)
            left = area.left() + (area.width() - width) / 2;
        const QRect local(left + metrics.horizontalAdvance(line.left(offset)),
                          area.top() + (area.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(line.at(offset)), metrics.height());
        return QRect(label()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    using QAccessibleWidget::text;

private:
    QLabel *label() const { return static_cast<QLabel *>(object()); }
    QString shown() const { return label()->text(); }
};

// A spin edit is one spin button: its text area, which takes the focus, with the spin edit's
// name, its whole-number value and range, and its text to read and to edit. The spin edit itself
// is only the frame round it, which a listener does not meet: it takes no focus and has no name,
// so that the one control of that name is the spin button.
class SpinEditFrameAccessible : public QAccessibleWidget {
public:
    explicit SpinEditFrameAccessible(SpinEdit *spin) : QAccessibleWidget(spin, QAccessible::Client)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Description)
            return QString();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = false;
        s.focused = false;
        return s;
    }
};

// Where a field's character stands on the screen, as the field writes its text: within its
// margins, by its alignment, centred in its height. A screen reader's review of the window lays
// the field's text out on the line it stands on by these.
QRect FieldCharacterRect(const QLineEdit *edit, const QString &shown, int offset)
{
    if (offset < 0 || offset >= shown.size())
        return QRect();
    // The field's own margin beside its frame.
    constexpr int kHorizontalMargin = 2;
    const QFontMetrics metrics = edit->fontMetrics();
    const QRect area = edit->contentsRect()
                           .marginsRemoved(edit->textMargins())
                           .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
    const int width = metrics.horizontalAdvance(shown);
    int left = area.left();
    const Qt::Alignment align = QStyle::visualAlignment(edit->layoutDirection(), edit->alignment());
    if (align & Qt::AlignRight)
        left = area.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        left = area.left() + (area.width() - width) / 2;
    left = std::max(left, area.left());
    const QRect local(left + metrics.horizontalAdvance(shown.left(offset)),
                      area.top() + (area.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

// A line edit's text to read and to edit, told whole: Qt 6.4's own interface gives every
// character a run of attributes that ends where it starts, and a screen reader that reads a
// field's text run by run then drops its last character ("10" for 100).
class LineTextAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    LineTextAccessible(QLineEdit *edit, QAccessible::Role role) : QAccessibleWidget(edit, role) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        switch (t) {
        case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        default: return QAccessibleWidget::interface_cast(t);
        }
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    // The editor of a table's cell is in that cell, not in the table's viewport, which a listener
    // does not meet.
    QAccessibleInterface *parent() const override
    {
        if (QAccessibleInterface *cell = AccessibleCellOfEditor(edit()))
            return cell;
        return QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        // The field of an editable combo box is the combo box to a listener: its name and hint.
        if (auto *combo = qobject_cast<QComboBox *>(edit()->parentWidget())) {
            if (t == QAccessible::Name && !combo->accessibleName().isEmpty())
                return combo->accessibleName();
            if (t == QAccessible::Description && edit()->accessibleDescription().isEmpty())
                return combo->accessibleDescription().isEmpty() ? combo->toolTip()
                                                                : combo->accessibleDescription();
        }
        return QAccessibleWidget::text(t);
    }

    // A field named in full ("Клас точності: Вольтметр …") is not spoken by its label instead,
    // which screen readers prefer to the name and which says less (the row's meter alone).
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (!edit()->accessibleName().isEmpty())
            found.removeIf([](const auto &r) { return bool(r.second & QAccessible::Label); });
        return found;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return s;
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = *start + int(edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int start, int end) override
    {
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override
    {
        return FieldCharacterRect(edit(), shown(), offset);
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // One run over the whole text: the field has no formatting of its own.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // Editable text: as typed, so the page's handlers run as for the student's keys.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        if (edit()->isReadOnly())
            return;
        QString t = edit()->text();
        t.replace(start, end - start, text);
        write(t);
    }

protected:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(object()); }
    virtual void write(const QString &text) { edit()->setText(text); }

private:
    // What the field shows: a password's marks, not its letters.
    QString shown() const
    {
        return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : edit()->displayText();
    }
};

// A spin edit's text area: the spin button, with the spin edit's name, hint and range.
class SpinEditAccessible : public LineTextAccessible, public QAccessibleValueInterface {
public:
    SpinEditAccessible(QLineEdit *area, SpinEdit *owner)
        : LineTextAccessible(area, QAccessible::SpinBox), owner_(owner)
    {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return LineTextAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return owner_->accessibleName().isEmpty() ? edit()->accessibleName()
                                                      : owner_->accessibleName();
        case QAccessible::Description:
            return owner_->accessibleDescription().isEmpty() ? owner_->toolTip()
                                                             : owner_->accessibleDescription();
        default: return LineTextAccessible::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = LineTextAccessible::state();
        s.focusable = true;
        s.focused = edit()->hasFocus();
        s.editable = true;
        return s;
    }

    // Value: the whole number the text reads as, held to the range by stepping only.
    QVariant currentValue() const override { return owner_->value(); }
    void setCurrentValue(const QVariant &value) override
    {
        owner_->setText(QString::number(value.toInt()));
    }
    QVariant maximumValue() const override { return owner_->maximum(); }
    QVariant minimumValue() const override { return owner_->minimum(); }
    QVariant minimumStepSize() const override { return owner_->increment(); }

    using LineTextAccessible::text;

protected:
    void write(const QString &text) override { owner_->setText(text); }

private:
    SpinEdit *owner_;
};

// A combo box that is only chosen from: named by its own name (Qt's names it by its current
// item on Linux, which says the value twice and the name never), with its current item as its
// value and its text, where a screen reader looks for a combo box's value when its list is not
// open. A change of the value while it has the focus is announced: Qt 6.4 tells of it by a
// selection that a screen reader cannot read. An editable combo box keeps Qt's behaviour: its
// field speaks for it.
class ComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
        WatchComboValue(combo);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface && !combo()->isEditable())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The list (and the field of an editable one), as Qt has them.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
        if (t == QAccessible::Name) {
            if (combo()->isEditable()) {
                const QString typed = combo()->lineEdit()->text();
                return typed.isEmpty() ? QAccessibleWidget::text(t) : typed;
            }
            const QString own = QAccessibleWidget::text(t);
            return own.isEmpty() ? combo()->currentText() : own;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == showMenuAction() || name == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // The current item's text, read as one run.
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        return combo()->currentText().mid(start, end - start);
    }
    int characterCount() const override { return int(combo()->currentText().size()); }
    // Where each character stands, as the closed combo box writes its text from its left.
    QRect characterRect(int offset) const override
    {
        const QString shown = combo()->currentText();
        if (offset < 0 || offset >= shown.size())
            return QRect();
        const QFontMetrics metrics = combo()->fontMetrics();
        const int left = kTextIndent + metrics.horizontalAdvance(shown.left(offset));
        const int top = (combo()->height() - metrics.height()) / 2;
        const QRect local(left, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(combo()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    using QAccessibleWidget::text;

private:
    static constexpr int kTextIndent = 4;
    QComboBox *combo() const { return static_cast<QComboBox *>(object()); }

    // One watch per combo box, however often its interface is made anew.
    static void WatchComboValue(QComboBox *combo)
    {
        const QString name = QStringLiteral("accessibleValueWatch");
        if (combo->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
            return;
        auto *watch = new QObject(combo);
        watch->setObjectName(name);
        // Said once what the choice changes has been told: after it, not drowned in it.
        QObject::connect(combo, &QComboBox::currentIndexChanged, watch, [combo, watch] {
            QTimer::singleShot(0, watch, [combo] {
                if (!combo->isEditable() && combo->hasFocus() && !combo->view()->isVisible())
                    Announce(combo, combo->currentText());
            });
        });
    }
};

QAccessibleInterface *Interfaces(const QString &key, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || key != QString::fromLatin1(object->metaObject()->className()))
        return nullptr;
    if (auto *spin = qobject_cast<SpinEdit *>(widget))
        return new SpinEditFrameAccessible(spin);
    if (auto *owner = qobject_cast<SpinEdit *>(widget->parentWidget());
        owner && widget == owner->lineEdit())
        return new SpinEditAccessible(owner->lineEdit(), owner);
    if (widget->property(kCoveredStore).toBool())
        return new CoveredStoreAccessible(widget);
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->property(kQuantity).isValid())
        return new QuantityLabelAccessible(label);
    // A field of our own or of an editable combo box; those of Qt's spin boxes keep Qt's
    // interfaces, which their owners speak for.
    if (auto *edit = qobject_cast<QLineEdit *>(widget);
        edit && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
        return new LineTextAccessible(edit, QAccessible::EditableText);
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && !combo->isEditable())
        return new ComboBoxAccessible(combo);
    if (auto *slider = qobject_cast<QAbstractSlider *>(widget); slider && ValueTextOf(slider))
        return new ScaledSliderAccessible(slider);
    // Our windows are plain widgets made windows; dialogs, menus and hints have their own.
    if (widget->isWindow() && widget->metaObject()->superClass() == &QWidget::staticMetaObject)
        return new WindowAccessible(widget);
    return nullptr;
}

// Qt may have made its own interface of `widget` already (a change of its state is announced
// as it is built); the next question then makes ours.
void ForgetDefaultInterface(QWidget *widget)
{
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget))
        if (!dynamic_cast<ScaledSliderAccessible *>(iface) &&
            !dynamic_cast<CoveredStoreAccessible *>(iface) &&
            !dynamic_cast<QuantityLabelAccessible *>(iface))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// Two things Qt does that leave a screen reader on the wrong object.
//
// A field that takes the focus tells of its caret only once the focus is told. Qt tells of a
// field's caret the first time it is placed, which for a field never edited is while the field
// takes the focus, before the focus itself; a screen reader then takes the field for the one it
// is already on and says nothing of it but the key ("табуляція" for an empty field of the
// protocol). Placed beforehand without a word, the caret stays where it is when the field's own
// focus handling places it, so the first thing told of the field is its focus.
//
// Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous page of the tabs a control stands
// in, from every control, and the focus goes to the tabs, as in the main window, so that the page
// is what a screen reader then says. A combo box that is only chosen from took them for a search
// of its items by the typed text (a tab character), which found none but told an item of its
// closed list as focused: the page never changed, and a screen reader stayed on that item. Where
// no tabs hold it, a combo box leaves them to its parents, as any other control does.
class FocusAndPageKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && !edit->hasSelectedText())
                PlaceCaretSilently(edit);
        } else if (event->type() == QEvent::KeyPress &&
                   IsPageKey(static_cast<QKeyEvent *>(event)) &&
                   watched == QApplication::focusWidget()) {
            auto *focus = static_cast<QWidget *>(watched);
            const auto *key = static_cast<QKeyEvent *>(event);
            if (TurnPage(focus, !(key->key() == Qt::Key_Backtab ||
                                  (key->modifiers() & Qt::ShiftModifier))))
                return true;
            auto *combo = qobject_cast<QComboBox *>(focus);
            if (combo && !combo->isEditable() && combo->parentWidget()) {
                QCoreApplication::sendEvent(combo->parentWidget(), event);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void PlaceCaretSilently(QLineEdit *edit)
    {
        const QAccessible::UpdateHandler told =
            QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
        edit->setCursorPosition(edit->cursorPosition());
        QAccessible::installUpdateHandler(told);
    }

    // The next (or previous) page that can be chosen of the nearest tabs whose page holds
    // `focus`, the focus on their tabs first, so that it does not move into the new page.
    static bool TurnPage(QWidget *focus, bool forward)
    {
        for (QWidget *w = focus->parentWidget(); w; w = w->parentWidget()) {
            auto *tabs = qobject_cast<QTabWidget *>(w);
            if (!tabs || !tabs->currentWidget() || !tabs->currentWidget()->isAncestorOf(focus))
                continue;
            const int n = tabs->count();
            for (int step = 1; step < n; ++step) {
                const int page = (tabs->currentIndex() + (forward ? step : n - step)) % n;
                if (tabs->isTabEnabled(page) && tabs->isTabVisible(page)) {
                    tabs->tabBar()->setFocus(Qt::TabFocusReason);
                    tabs->setCurrentIndex(page);
                    return true;
                }
            }
            return false;
        }
        return false;
    }

    static bool IsPageKey(const QKeyEvent *key)
    {
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
               (modifiers & Qt::ControlModifier) &&
               !(modifiers & (Qt::AltModifier | Qt::MetaModifier));
    }
};

}  // namespace

void InstallAccessibleInterfaces(QApplication &app)
{
    QAccessible::installFactory(Interfaces);
    app.installEventFilter(new FocusAndPageKeys(&app));
}

void SetAccessibleValueText(QAbstractSlider *slider, double scale, std::function<QString(int)> text)
{
    delete ValueTextOf(slider);
    new SliderValueText(slider, scale, std::move(text));
    ForgetDefaultInterface(slider);
}

void MarkCoveredStore(QWidget *field)
{
    field->setProperty(kCoveredStore, true);
    ForgetDefaultInterface(field);
}

void MarkQuantityLabel(QLabel *label, const QString &quantity)
{
    label->setProperty(kQuantity, quantity);
    ForgetDefaultInterface(label);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TellShowingOfContents(QWidget *container, bool showing)
{
    if (!QAccessible::isActive())
        return;
    for (QWidget *w : container->findChildren<QWidget *>()) {
        // What is hidden in its own right stays as it is; the rest shows with the container.
        if (w->isWindow() || !w->isVisibleTo(container))
            continue;
        QAccessibleEvent event(w, showing ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
    }
}
