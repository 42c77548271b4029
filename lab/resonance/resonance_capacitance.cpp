#include "lab/resonance/resonance_capacitance.h"

#include <cmath>

#include "core/number_text.h"
#include "core/typed_number.h"
#include "lab/circuit_steps.h"

std::optional<double> ResonanceMicrofarads(const CoilTestRecord &coil)
{
    const double bk = coil.parameters.bk;
    if (!(coil.f > 0) || !(bk > 0) || !std::isfinite(coil.f) || !std::isfinite(bk))
        return std::nullopt;
    const double c0 = static_cast<double>(ResonanceCapacitance(coil.f, bk));
    if (!std::isfinite(c0) || c0 <= 0)
        return std::nullopt;
    return c0;
}

std::string ResonanceCapacitanceText(double microfarads, char32_t separator)
{
    return WithSeparator(RoundedNumberText(microfarads, kResonancePrecision), DecimalSeparator(),
                         separator);
}

std::string ResonanceLabel(double microfarads, char32_t separator)
{
    return "C₀ = " + ResonanceCapacitanceText(microfarads, separator) + " мкФ";
}
