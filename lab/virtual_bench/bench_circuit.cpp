#include "lab/virtual_bench/bench_circuit.h"

#include <algorithm>
#include <cmath>

namespace {

double Held(double value, double low, double high)
{
    if (!std::isfinite(value))
        return low;
    return std::clamp(value, low, high);
}

bool InStage(BenchStage stage, MeterRole role)
{
    const std::vector<MeterRole> meters = StageMeters(stage);
    return std::find(meters.begin(), meters.end(), role) != meters.end();
}

// The true value on an ideal meter.
double TrueValue(const Variant &variant, const BenchSettings &settings, MeterRole role)
{
    const double Uac = Held(settings.acVoltage, 0, kAutotransformerMax);
    const double Udc = Held(settings.dcVoltage, 0, kDcSourceMax);
    const double Z = CoilImpedance(variant);
    const double omega = BenchOmega();
    const double g = variant.Rac / (Z * Z);
    const double b = CoilReactance(variant) / (Z * Z);
    const double bc = omega * TrueCapacitance(variant, settings.capacitors) * 1e-6;
    switch (role) {
    case MeterRole::CoilAcVoltage:
    case MeterRole::Voltage: return Uac;
    case MeterRole::CoilAcCurrent:
    case MeterRole::CoilCurrent: return Uac / Z;
    case MeterRole::CoilDcVoltage: return Udc;
    case MeterRole::CoilDcCurrent: return Udc / variant.Rdc;
    case MeterRole::Current: return Uac * std::sqrt(g * g + (b - bc) * (b - bc));
    case MeterRole::CapacitorCurrent: return Uac * bc;
    case MeterRole::Power: return Uac * Uac * g;
    }
    return 0;
}

}  // namespace

std::vector<MeterRole> StageMeters(BenchStage stage)
{
    switch (stage) {
    case BenchStage::CoilAc: return {MeterRole::CoilAcVoltage, MeterRole::CoilAcCurrent};
    case BenchStage::CoilDc: return {MeterRole::CoilDcVoltage, MeterRole::CoilDcCurrent};
    case BenchStage::Resonance: break;
    }
    return {MeterRole::Voltage, MeterRole::Current, MeterRole::CoilCurrent,
            MeterRole::CapacitorCurrent, MeterRole::Power};
}

double NominalCapacitance(unsigned capacitors)
{
    double sum = 0;
    for (int i = 0; i < kCapacitorCount; ++i)
        if (capacitors & (1u << i))
            sum += kNominalCapacitors[i];
    return sum;
}

double TrueCapacitance(const Variant &variant, unsigned capacitors)
{
    double sum = 0;
    for (int i = 0; i < kCapacitorCount; ++i)
        if (capacitors & (1u << i))
            sum += variant.capacitors[i];
    return sum;
}

MeterReading ReadMeter(const Variant &variant, const BenchSettings &settings, MeterRole role)
{
    const BenchMeter &meter = variant.meter(role);
    MeterReading reading;
    const int index =
        std::clamp(settings.range[static_cast<int>(role)], 0, int(meter.ranges.size()) - 1);
    reading.range = meter.ranges[index];
    reading.divisions = meter.divisions;
    if (!settings.switchedOn || !InStage(settings.stage, role))
        return reading;
    const double value = TrueValue(variant, settings, role);
    reading.trueValue = std::isfinite(value) ? value : 0;
    // The range's fixed error, reached from a twentieth of the scale up: below it the error
    // shrinks with the reading, so a meter with nothing to read stands at zero, its zero
    // corrector set, as a real one does.
    const double error =
        meter.errors[index] * std::min(1.0, reading.trueValue / (0.05 * reading.range));
    reading.shown = std::max(0.0, reading.trueValue + error);
    reading.scaleFraction = reading.shown / reading.range;
    reading.overloaded = reading.shown > reading.range;
    return reading;
}

Instruments InstrumentsRead(const Variant &variant, const BenchSettings &settings,
                            const Instruments &current)
{
    Instruments instruments = current;
    if (!settings.switchedOn)
        return instruments;
    for (const MeterRole role : StageMeters(settings.stage)) {
        const BenchMeter &meter = variant.meter(role);
        const int index =
            std::clamp(settings.range[static_cast<int>(role)], 0, int(meter.ranges.size()) - 1);
        double range = meter.ranges[index];
        const Meter &before = current.meter(role);
        const bool sameMeter = before.range && before.accuracyClass == meter.accuracyClass &&
                               std::find(meter.ranges.begin(), meter.ranges.end(), *before.range) !=
                                   meter.ranges.end();
        if (sameMeter)
            range = std::max(range, *before.range);
        instruments.meter(role) = {meter.accuracyClass, range};
    }
    instruments.capacitorTolerance = kCapacitorTolerance;
    return instruments;
}
