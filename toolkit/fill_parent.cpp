/*
 * Sizes a widget to its parent's rectangle once; an event filter on the parent, owned by the
 * widget, then repeats this whenever the parent is resized.
 */
#include "toolkit/fill_parent.h"

#include <QEvent>
#include <QWidget>

namespace {

class FollowParentSize : public QObject {
public:
    explicit FollowParentSize(QWidget *widget) : QObject(widget), widget_(widget) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == widget_->parentWidget())
            widget_->setGeometry(widget_->parentWidget()->rect());
        // False lets the parent go on to handle its own resize.
        return false;
    }

private:
    QWidget *widget_;
};

}  // namespace

void FillParent(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    if (!parent)
        return;
    widget->setGeometry(parent->rect());
    parent->installEventFilter(new FollowParentSize(widget));
}
