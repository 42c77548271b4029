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
    return RoundedNumberText(microfarads, kResonancePrecision, separator);
}

std::string ResonanceLabel(double microfarads, char32_t separator)
{
    return "C₀ = " + ResonanceCapacitanceText(microfarads, separator) + " мкФ";
}

std::string ResonanceRangeNote(double microfarads, char32_t separator)
{
    const bool above = microfarads > kExperimentMostMicrofarads;
    if (!above && !(microfarads < kExperimentLeastMicrofarads))
        return {};
    const std::string limit =
        std::to_string(above ? kExperimentMostMicrofarads : kExperimentLeastMicrofarads);
    return "Ємність " + ResonanceLabel(microfarads, separator) +
           (above ? " більша за " : " менша за ") + limit + " мкФ — " +
           (above ? "найбільшу" : "найменшу") +
           " ємність сторінки «Дослідження резонансу струмів», тож там резонансу з цією котушкою "
           "не досягти; дослідіть його в журналі, полем «С =» і повзунком ємності.";
}

std::string ResonanceCapacitanceNote()
{
    // Cрез = 1 / (ω²·Lк) = 1 / (ω·Xк), C₀ = bк / ω = Xк / (ω·(Rк² + Xк²)): their ratio is
    // Xк² / (Rк² + Xк²), below one for every coil with a resistance.
    return "Cрез = 1 / (ω²·Lк) серед параметрів котушки — ємність, за якої Xc = Xк, тобто "
           "резонансна ємність ідеальної котушки без активного опору; у колі з реальною котушкою "
           "струм I найменший, а cos φ = 1, коли bc = bк, тобто при C₀ = bк / ω, і оскільки "
           "bк = Xк / (Rк² + Xк²) менша за 1 / Xк, то C₀ = Cрез·Xк² / (Rк² + Xк²) менша за Cрез.";
}
