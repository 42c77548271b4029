#include "toolkit/drag_on_press.h"

#include <QDrag>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

int refusedDrags = 0;

// Nothing in the window accepts this format, so the drag always ends with no target.
constexpr auto kNothingFormat = "application/x-rezonans-refused-drag";

class DragOnPressFilter : public QObject {
public:
    DragOnPressFilter(QWidget *area, QWidget *source) : QObject(area), source_(source) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            if (mouse->button() != Qt::LeftButton)
                return false;
            ++refusedDrags;
            QPointer<QDrag> drag = new QDrag(source_);
            auto *data = new QMimeData;
            data->setData(kNothingFormat, QByteArray());
            drag->setMimeData(data);
            drag->exec(Qt::MoveAction);  // returns on release; nobody accepts
            if (drag)
                drag->deleteLater();
            return true;
        }
        // Left-button moves and releases belong to the drag, not to text selection.
        return (mouse->buttons() & Qt::LeftButton) || mouse->button() == Qt::LeftButton;
    }

private:
    QWidget *source_;
};

}  // namespace

void InstallDragOnPress(QWidget *area, QWidget *source)
{
    area->installEventFilter(new DragOnPressFilter(area, source));
}

int RefusedDragCount()
{
    return refusedDrags;
}
