#pragma once
// The error box: how a failure that ends an event handler is shown. Every handler of the window
// is connected through Guarded(), so no exception ever crosses Qt's event loop.

#include <QString>
#include <exception>

#include "core/failure.h"

// The application title: the program file's name from its last path separator on, cut at its
// first ".", every character after the first in lower case ("rezonans").
QString ApplicationTitle();
QString ApplicationTitleOf(const QString &programPath);

// The message with a "." appended, unless it is empty or its last character is "." or comes
// before it in character code order ("!", ",", ")", "-", a space...).
QString ErrorBoxText(const QString &message);

// Shows the message in an application-modal box with the stop icon, one OK button and the
// application title, owned by the main window; returns when the box is closed.
void ShowErrorBox(const QString &message);

// What Guarded() does with a failure that escaped the handler.
void ReportFailure(const Failure &failure);
void ReportException(const std::exception &error);

// Runs the handler; a failure ends it at the failing step and is shown in the error box.
template <class Obj>
void RunGuarded(Obj *obj, void (Obj::*handler)())
{
    try {
        (obj->*handler)();
    } catch (const Failure &failure) {
        ReportFailure(failure);
    } catch (const std::exception &error) {
        ReportException(error);
    }
}

// The callable that connects a handler: it accepts and ignores the signal's arguments.
//   connect(BitBtn3, &QAbstractButton::clicked, this, Guarded(this, &TForm1::BitBtn3Click));
template <class Obj>
auto Guarded(Obj *obj, void (Obj::*handler)())
{
    return [obj, handler](auto &&...) { RunGuarded(obj, handler); };
}
