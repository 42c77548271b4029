#pragma once
// Sends one key press and release that types `text`, any character also beyond the ASCII keys
// QTest knows: an ASCII character comes with its key, any other with no key, as its text. The
// release is not sent if the press took the target away.

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

inline void TypeText(QWidget *target, const QString &text)
{
    const QChar first = text.isEmpty() ? QChar() : text.at(0);
    const int key = first.unicode() < 0x80 ? int(first.toUpper().unicode()) : int(Qt::Key_unknown);
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    if (guard)
        QApplication::sendEvent(target, &release);
}
