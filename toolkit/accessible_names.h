#pragma once
// Names for screen readers. A control is spoken by its accessible name and described by its
// accessible description; setting them changes nothing that is seen, sized or typed. The
// functions that take a whole control (a table, a scroll area, a slider) change only how the
// keyboard and assistive technology reach it, never what is painted.

#include <QString>
#include <functional>

class QAbstractItemView;
class QAbstractScrollArea;
class QAbstractSlider;
class QLabel;
class QWidget;

// Names `control` and every control it hands its focus on to (a spin edit's text area, a page
// control's tab strip), so that whichever of them has the focus is spoken by the same name;
// the control's hint, where it has one, describes them all.
void SetAccessibleName(QWidget *control, const QString &name);

// A reading field's name from its label and unit as the page writes them: "Uк=" and "В." give
// "Uк, В"; "С(початкова)=" and "мкФ." give "С(початкова), мкФ". With `which`, two fields of the
// same label are told apart: "Uк=", "змінного струму", "В." give "Uк змінного струму, В".
QString ReadingName(const QString &label, const QString &unit);
QString ReadingName(const QString &label, const QString &which, const QString &unit);

// Tab and Shift+Tab leave `view` for the next and the previous control, as they leave any other
// control; the arrow keys move between its cells. A view with no cell current is entered at
// its last row (the latest entry), so the first thing heard is the newest.
void LetTabLeave(QAbstractItemView *view);

// When the focus comes into `view` (a list), a screen reader is told the item it is on, and
// speaks the item with its text and its tick where the view would say only its size.
void TellCurrentItemOnFocus(QAbstractItemView *view);

// A scroll area that only frames controls takes no focus of its own, so Tab goes straight to
// what it holds and activating the window again does not land on an unnamed filler.
void KeepFocusOffFrame(QAbstractScrollArea *area);

// A label whose text is a result the student reads is reached by Tab too (keyboard selection
// added to whatever it allows), so a screen reader speaks it where the focus goes.
void LetKeyboardRead(QLabel *label);

// A label that shows a quantity's value ("Zк=50 Ом", a result caption) is named by it as a
// listener hears it, from whatever it shows when asked: "повний опір котушки індуктивності зет
// ка, 50 ом", "…, ще не обчислено" before a value. The quantity's name is `quantity`, or the
// label's hint when `quantity` is empty. Its text, as written, stays what a review of the
// screen reads.
void NameByQuantity(QLabel *label, const QString &quantity = QString());

// A slider is spoken with the value it stands for: `scale` times its position is its value
// ("0,01" for hundredths of a microfarad), and `text` writes a position as a listener hears it
// ("62,38 мкФ").
void SetSliderValueText(QAbstractSlider *slider, double scale, std::function<QString(int)> text);

// A field that holds values for the program's own use under something that covers it: it is
// presented as read-only, not showing, with `name`, instead of an editable field with no name.
void PresentAsCoveredStore(QWidget *field, const QString &name);

// `control` takes the focus from Tab only while assistive technology listens, so a listener can
// reach what it describes (a chart, a diagram); for everyone else the Tab order stays as it is.
// Nothing is painted for the focus.
void TakeFocusWhenListened(QWidget *control);
