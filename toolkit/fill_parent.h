#pragma once
// A control that fills its parent (a bevel round a page, a memo covering a page): placed at the
// parent's top left corner with the parent's size, and kept so when the parent is resized.

class QWidget;

void FillParent(QWidget *widget);
