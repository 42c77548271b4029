#pragma once
// The window's keys, watched for every control of the window before the control sees them:
//
//   Enter            a focused push button presses itself; elsewhere, unless the focused
//                    control takes Enter itself (a control says so with the dynamic property
//                    "takesEnter" = true), the OK button of the page being shown is pressed
//   Ctrl+Tab,        the next or previous page whose tab is shown, with wrap-around
//   Ctrl+Shift+Tab
//   F1               context help for the focused control
//   a letter         while a button has the focus, the letter presses the shown button whose
//                    access letter it is, as Alt with the letter does anywhere
//
// Esc presses nothing: no button of the window is a cancel button.

#include <QObject>

class PageControl;
class QKeyEvent;
class QWidget;

class WindowKeys : public QObject {
    Q_OBJECT

public:
    // Watches the keys of `window`, whose pages are those of `pages`.
    WindowKeys(QWidget *window, PageControl *pages);

    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool handleKey(QWidget *focus, QKeyEvent *key);
    bool pressDefaultButton();
    bool pressAccessLetter(const QString &letter);

    QWidget *window_;
    PageControl *pages_;
};
