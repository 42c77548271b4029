#pragma once
// A left-button press whose release is already waiting in the event queue, for controls that
// start a drag on the press. On a display the drag runs until the button is released, so the
// release must be queued before the press is sent for it to end the drag there; offscreen the
// drag ends at once and the release then reaches the control, which must take it like any other.
// `pressType` is MouseButtonDblClick for the second press of a double click. Events are
// processed once the press has been handled, so the release has arrived when this returns.

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

inline void PressWithQueuedRelease(QWidget *target, const QPoint &at,
                                   QEvent::Type pressType = QEvent::MouseButtonPress)
{
    const QPoint global = target->mapToGlobal(at);
    QCoreApplication::postEvent(target,
                                new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QMouseEvent press(pressType, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QCoreApplication::processEvents();
}
