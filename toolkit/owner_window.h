#pragma once
// The program's main window, which owns the error box and the help window. The window registers
// itself when it is created; it is forgotten when it is destroyed.

class QWidget;

void SetOwnerWindow(QWidget *window);
QWidget *OwnerWindow();
