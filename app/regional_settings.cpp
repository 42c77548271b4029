#include "app/regional_settings.h"

#include <QLocale>

#include "core/number_text.h"

char32_t RegionalDecimalSeparator()
{
    // QLocale() is the system locale unless a default has been set (tests do).
    const QList<uint> point = QLocale().decimalPoint().toUcs4();
    return point.isEmpty() ? U'.' : char32_t(point.first());
}

void ApplyRegionalSettings()
{
    SetDecimalSeparator(RegionalDecimalSeparator());
}
