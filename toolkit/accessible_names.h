#pragma once
// Names for screen readers. A control is spoken by its accessible name and described by its
// accessible description; setting them changes nothing that is seen, sized or typed.

class QString;
class QWidget;

// Names `control` and every control it hands its focus on to (a spin edit's text area, a page
// control's tab strip), so that whichever of them has the focus is spoken by the same name;
// the control's hint, where it has one, describes them all.
void SetAccessibleName(QWidget *control, const QString &name);

// A reading field's name from its label and unit as the page writes them: "Uк=" and "В." give
// "Uк, В"; "С(початкова)=" and "мкФ." give "С(початкова), мкФ".
QString ReadingName(const QString &label, const QString &unit);
