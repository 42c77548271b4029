/*
 * Turns table entries into display text: headings join name and unit, while values are rounded
 * first, then given their unit.
 */
#include "lab/resonance/quantities.h"

#include "core/number_text.h"

std::string QuantityHeading(const ExperimentQuantity &quantity)
{
    const std::string name = quantity.name;
    // Looks at the unit's first character, so a quantity without one needs "", not null.
    return *quantity.unit ? name + ", " + quantity.unit : name;
}

std::string NumberWithUnit(const std::string &number, const std::string &unit)
{
    if (unit.empty() || unit == "°")
        return number + unit;
    return number + ' ' + unit;
}

std::string QuantityValueText(int quantity, double value)
{
    // Indexes the table directly, so `quantity` must be from 0 to 14.
    const ExperimentQuantity &q = kExperimentQuantities[quantity];
    return NumberWithUnit(RoundedNumberText(value, q.precision), q.unit);
}
