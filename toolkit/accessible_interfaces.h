#pragma once
// What assistive technology is told of the controls whose Qt defaults say too little: the
// program's windows are frames, a spin edit is a spin button with its value, a slider speaks the
// value it stands for, and a field covered by the page is not presented as one to type into.
// Only what is told changes; nothing that is seen or typed.

#include <functional>

class QAbstractSlider;
class QApplication;
class QLabel;
class QString;
class QWidget;

// Installs the interfaces; the set-up of the application calls it once, after Qt's own. With
// them: a field tells of its focus before its caret, and Ctrl+Tab and Ctrl+Shift+Tab turn the
// page of the tabs the focused control stands in, the focus going to the tabs.
void InstallAccessibleInterfaces(QApplication &app);

// `scale` times the slider's position is its value; `text` writes a position as it is spoken.
void SetAccessibleValueText(QAbstractSlider *slider, double scale,
                            std::function<QString(int)> text);

// The field is presented as read-only and not showing (see PresentAsCoveredStore).
void MarkCoveredStore(QWidget *field);

// The label is named by the quantity it shows (see NameByQuantity).
void MarkQuantityLabel(QLabel *label, const QString &quantity);

// Tells assistive technology that every control in `container` now shows (`showing`) or no
// longer does, as it learns of the container alone when it is shown or hidden: a page of a page
// control and what stands on it.
void TellShowingOfContents(QWidget *container, bool showing);
