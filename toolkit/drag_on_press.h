#pragma once
// Drag on press: a press or double-click of the left mouse button on the area starts a drag that
// no control of the window accepts, instead of focusing the control or placing a caret. The
// no-drop cursor shows while the button is held; on release nothing has changed. The control
// is then reached only with Tab (and a spin edit through its arrow buttons).

class QWidget;

// `area` receives the mouse presses (a text field's viewport, say); `source` is the control the
// drag belongs to (the memo or spin edit itself).
void InstallDragOnPress(QWidget *area, QWidget *source);

// How many such drags have been started, for tests to observe.
int RefusedDragCount();
