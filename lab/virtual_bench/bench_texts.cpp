#include "lab/virtual_bench/bench_texts.h"

#include <cmath>
#include <cstdio>

#include "core/number_text.h"

std::string FixedText(double value, int decimals, char32_t separator)
{
    if (!std::isfinite(value))
        value = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-')
        text.erase(0, 1);
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, SeparatorText(separator));
    return text;
}

namespace {

// The shortest of up to four decimals that writes `value` exactly enough: "0,25", "7,5", "300".
std::string ShortText(double value, char32_t separator)
{
    for (int decimals = 0; decimals < 4; ++decimals)
        if (std::abs(value * std::pow(10.0, decimals) -
                     std::round(value * std::pow(10.0, decimals))) < 1e-9)
            return FixedText(value, decimals, separator);
    return FixedText(value, 4, separator);
}

// Decimals enough for three significant digits of a value of the size of `scale`.
int DecimalsFor(double scale)
{
    if (!(scale > 0))
        return 0;
    return std::max(0, 2 - int(std::floor(std::log10(scale))));
}

std::string Signed(double value, int decimals, char32_t separator)
{
    const std::string text = FixedText(value, decimals, separator);
    return text.front() == '-' || text.find_first_not_of("0,.") == std::string::npos ? text
                                                                                     : "+" + text;
}

}  // namespace

std::string RangeText(double range, const char *unit, char32_t separator)
{
    return ShortText(range, separator) + " " + unit;
}

std::string MeterDescription(MeterRole role, const MeterReading &reading, double pointerFraction,
                             char32_t separator)
{
    std::string text = MeterName(role);
    text += ", межа " + RangeText(reading.range, MeterUnit(role), separator) + ", " +
            std::to_string(reading.divisions) + " поділок: стрілка на " +
            FixedText(pointerFraction * reading.divisions, 1, separator) + " поділки";
    if (reading.overloaded)
        text += " — перевантаження";
    return text;
}

std::string MovingMeterDescription(MeterRole role, const MeterReading &reading, char32_t separator)
{
    return std::string(MeterName(role)) + ", межа " +
           RangeText(reading.range, MeterUnit(role), separator) + ", " +
           std::to_string(reading.divisions) + " поділок: стрілка рухається";
}

std::string VirtualBenchLine(const std::string &fingerprint, const std::string &recordBook)
{
    return "Віртуальний стенд, варіант " + fingerprint + ", залікова книжка № " + recordBook;
}

std::string VariantSheet(const Variant &variant, char32_t separator)
{
    const auto f = [separator](double value, int decimals) {
        return FixedText(value, decimals, separator);
    };
    std::string sheet = VirtualBenchLine(variant.fingerprint, variant.recordBook) + "\n";
    sheet += "Частота f = " + f(kBenchFrequency, 0) + " Гц\n\n";
    sheet += "Котушка:\n";
    sheet += "  R= = " + f(variant.Rdc, 1) + " Ом (опір постійному струму)\n";
    sheet += "  R~ = " + f(variant.Rac, 2) +
             " Ом (активний опір змінному струму, з втратами в осерді: +" +
             f((variant.Rac / variant.Rdc - 1) * 100, 1) + " %)\n";
    sheet += "  L = " + f(variant.L, 3) + " Гн\n";
    sheet += "  Zк = " + f(CoilImpedance(variant), 2) + " Ом\n";
    sheet += "  C₀ = " + f(ResonanceMicrofarads(variant), 3) + " мкФ\n\n";
    sheet += "Батарея конденсаторів (номінал: дійсне значення, допуск " +
             f(kCapacitorTolerance, 0) + " %):\n";
    for (int i = 0; i < kCapacitorCount; ++i) {
        const double nominal = kNominalCapacitors[i];
        sheet += "  " + ShortText(nominal, separator) +
                 " мкФ: " + f(variant.capacitors[i], nominal < 1 ? 4 : 3) + " мкФ\n";
    }
    sheet += "\nПрилади (клас точності; межа: власна похибка):\n";
    for (const BenchMeter &meter : variant.meters) {
        const char *unit = MeterUnit(meter.role);
        sheet += "  " + std::string(MeterName(meter.role)) + ", клас " + f(meter.accuracyClass, 1) +
                 ", " + std::to_string(meter.divisions) + " поділок:";
        for (std::size_t r = 0; r < meter.ranges.size(); ++r) {
            const double delta = meter.accuracyClass * meter.ranges[r] / 100;
            sheet += std::string(r == 0 ? " " : "; ") +
                     RangeText(meter.ranges[r], unit, separator) + ": " +
                     Signed(meter.errors[r], DecimalsFor(delta), separator) + " " + unit;
        }
        sheet += "\n";
    }
    return sheet;
}
