#include "toolkit/accessible_names.h"

#include <QString>
#include <QWidget>

void SetAccessibleName(QWidget *control, const QString &name)
{
    const QString hint = control->toolTip();
    for (QWidget *w = control; w; w = w->focusProxy()) {
        w->setAccessibleName(name);
        if (!hint.isEmpty() && w->toolTip().isEmpty())
            w->setAccessibleDescription(hint);
    }
}

QString ReadingName(const QString &label, const QString &unit)
{
    QString name = label.trimmed();
    if (name.endsWith(u'='))
        name.chop(1);
    QString shownUnit = unit.trimmed();
    if (shownUnit.endsWith(u'.'))
        shownUnit.chop(1);
    return name.trimmed() + QStringLiteral(", ") + shownUnit;
}
