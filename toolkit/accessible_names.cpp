#include "toolkit/accessible_names.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QHeaderView>
#include <QString>
#include <QTableView>
#include <QWidget>

#include "toolkit/accessible_interfaces.h"
#include "toolkit/accessible_table.h"

namespace {

// Puts the current cell on the last row when the focus comes in and there is none, and tells
// assistive technology that the focus is on that cell: Qt tells of the view alone, and a listener
// would hear the table's size but not where in it they are.
class EnterAtLastRow : public QObject {
public:
    // The view is also the filter's parent, so the filter is deleted with it and view_ stays valid
    // while events arrive.
    explicit EnterAtLastRow(QAbstractItemView *view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == view_ && event->type() == QEvent::FocusIn && view_->model()) {
            if (!view_->currentIndex().isValid() && view_->model()->rowCount() > 0) {
                const QModelIndex last =
                    view_->model()->index(view_->model()->rowCount() - 1, firstShownColumn());
                // Only the current cell moves: the selection, which says what the window shows,
                // stays as the student left it.
                view_->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
            }
            // After the view's own focus event, which this one refines.
            if (QAccessible::isActive())
                QMetaObject::invokeMethod(this, &EnterAtLastRow::tellCurrentCell,
                                          Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The leftmost column on the screen: the cell the student meets first in a row.
    int firstShownColumn() const
    {
        if (auto *table = qobject_cast<QTableView *>(view_))
            for (int visual = 0; visual < view_->model()->columnCount(); ++visual) {
                const int logical = table->horizontalHeader()->logicalIndex(visual);
                if (logical >= 0 && !table->isColumnHidden(logical))
                    return logical;
            }
        return 0;
    }

    void tellCurrentCell()
    {
        const QModelIndex current = view_->currentIndex();
        if (!view_->hasFocus() || !current.isValid())
            return;
        int child = -1;
        if (auto *table = qobject_cast<QTableView *>(view_)) {
            // By the number the view's own events give the cell, whatever order it is told in.
            child = AccessibleChildOfCell(table, current);
        } else if (QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view_);
                   list && list->tableInterface()) {
            QAccessibleInterface *cell =
                list->tableInterface()->cellAt(current.row(), current.column());
            child = cell ? list->indexOfChild(cell) : -1;
        }
        if (child < 0)
            return;
        QAccessibleEvent focus(view_, QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }

    QAbstractItemView *view_;
};

// Gives the controls that take the focus only for a listener their focus, or takes it back, as
// assistive technology comes and goes.
class ListenedFocus : public QAccessible::ActivationObserver {
public:
    static ListenedFocus &instance()
    {
        static ListenedFocus observer;
        return observer;
    }
    void add(QWidget *control)
    {
        controls_.append(control);
        apply(control, QAccessible::isActive());
    }
    void accessibilityActiveChanged(bool active) override
    {
        controls_.removeAll(nullptr);
        for (const QPointer<QWidget> &control : controls_)
            apply(control, active);
    }

private:
    ListenedFocus() { QAccessible::installActivationObserver(this); }
    static void apply(QWidget *control, bool active)
    {
        control->setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
    }
    QList<QPointer<QWidget>> controls_;
};

}  // namespace

void TakeFocusWhenListened(QWidget *control)
{
    ListenedFocus::instance().add(control);
}

void SetAccessibleName(QWidget *control, const QString &name)
{
    const QString hint = control->toolTip();
    for (QWidget *w = control; w; w = w->focusProxy()) {
        w->setAccessibleName(name);
        // The control passes its own hint by, since Qt already reads a tooltip where no
        // description is set; a proxy with its own hint keeps that one.
        if (!hint.isEmpty() && w->toolTip().isEmpty())
            w->setAccessibleDescription(hint);
    }
}

QString ReadingName(const QString &label, const QString &unit)
{
    return ReadingName(label, QString(), unit);
}

QString ReadingName(const QString &label, const QString &which, const QString &unit)
{
    QString name = label.trimmed();
    if (name.endsWith(u'='))
        name.chop(1);
    // Trimmed again for a space that stood before the sign: "Uк =" becomes "Uк " and then "Uк".
    name = name.trimmed();
    if (!which.isEmpty())
        name += u' ' + which;
    QString shownUnit = unit.trimmed();
    if (shownUnit.endsWith(u'.'))
        shownUnit.chop(1);
    return name + QStringLiteral(", ") + shownUnit;
}

void LetTabLeave(QAbstractItemView *view)
{
    view->setTabKeyNavigation(false);
    // Each call installs another filter, so one call per view is enough.
    view->installEventFilter(new EnterAtLastRow(view));
}

void KeepFocusOffFrame(QAbstractScrollArea *area)
{
    area->setFocusPolicy(Qt::NoFocus);
}

void LetKeyboardRead(QLabel *label)
{
    // This call resets the label's focus policy, so the policy has to be set after it.
    label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    // Qt gives a keyboard-selectable label the focus only on a click.
    label->setFocusPolicy(Qt::StrongFocus);
}

void NameByQuantity(QLabel *label, const QString &quantity)
{
    MarkQuantityLabel(label, quantity);
}

void SetSliderValueText(QAbstractSlider *slider, double scale, std::function<QString(int)> text)
{
    SetAccessibleValueText(slider, scale, std::move(text));
}

void PresentAsCoveredStore(QWidget *field, const QString &name)
{
    MarkCoveredStore(field);
    field->setAccessibleName(name);
}

namespace {

// Tells assistive technology, once the view's own focus event has gone, which item the focus is
// on: Qt makes an item current as the focus comes in and tells of it, and then of the view,
// which a screen reader takes for the focus instead, so it stood on the list and not on an item.
class TellCurrentItem : public QObject {
public:
    explicit TellCurrentItem(QAbstractItemView *view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == view_ && event->type() == QEvent::FocusIn && QAccessible::isActive())
            QMetaObject::invokeMethod(this, &TellCurrentItem::tell, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void tell()
    {
        const QModelIndex current = view_->currentIndex();
        if (!view_->hasFocus() || !current.isValid())
            return;
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view_);
        if (!list || !list->tableInterface())
            return;
        QAccessibleInterface *item =
            list->tableInterface()->cellAt(current.row(), current.column());
        const int child = item ? list->indexOfChild(item) : -1;
        if (child < 0)
            return;
        QAccessibleEvent focus(view_, QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }

    QAbstractItemView *view_;
};

}  // namespace

void TellCurrentItemOnFocus(QAbstractItemView *view)
{
    view->installEventFilter(new TellCurrentItem(view));
}
