/*
 * Keeps the registered window in one static QPointer, which turns null when the window is
 * destroyed.
 */
#include "toolkit/owner_window.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> &Owner()
{
    static QPointer<QWidget> owner;
    return owner;
}

}  // namespace

void SetOwnerWindow(QWidget *window)
{
    Owner() = window;
}

QWidget *OwnerWindow()
{
    return Owner().data();
}
