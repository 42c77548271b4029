#pragma once
// What the instruments add to the calculation: the instruments the student read (each meter's
// accuracy class and the range used) and the values measured at each capacitance, as typed.
// No Qt; the uncertainties worked out from them live in uncertainty.h.

#include <array>
#include <optional>
#include <string>

// The meters, in the order of the table "Прилади": the coil test's four, then the
// experiment's five.
enum class MeterRole {
    CoilAcVoltage,     // U~ of the coil test, В
    CoilAcCurrent,     // I~ of the coil test, А
    CoilDcVoltage,     // U= of the coil test, В
    CoilDcCurrent,     // I= of the coil test, А
    Voltage,           // U of the experiment, В
    Current,           // I, А
    CoilCurrent,       // Iк, А
    CapacitorCurrent,  // Iс, А
    Power,             // P, Вт
};
inline constexpr int kMeterCount = 9;

// One meter: its accuracy class (per cent of the range) and the range used (the upper limit of
// the scale, in the meter's unit); no range, no uncertainty.
struct Meter {
    double accuracyClass = 1.5;
    std::optional<double> range;

    bool operator==(const Meter &) const = default;
};

// The absolute uncertainty of a reading, Δ = class · range / 100; none without a range.
inline std::optional<double> MeterDelta(const Meter &meter)
{
    if (!meter.range)
        return std::nullopt;
    return meter.accuracyClass * *meter.range / 100;
}

// The standard series of accuracy classes.
inline constexpr std::array<double, 8> kAccuracyClasses = {0.05, 0.1, 0.2, 0.5, 1.0, 1.5, 2.5, 4.0};

// How the uncertainties of several readings are summed: the limiting (worst-case) sum
// Σ |∂y/∂xᵢ| · Δxᵢ, or the root of the sum of squares.
enum class UncertaintySum { Limiting, RootSumSquare };

// All the instruments as the table "Прилади" holds it.
struct Instruments {
    std::array<Meter, kMeterCount> meters{};
    double frequencyDelta = 0;      // Δf, Гц
    double capacitorTolerance = 0;  // the capacitor bank's tolerance, %; 0: C taken as exact
    UncertaintySum sum = UncertaintySum::Limiting;

    const Meter &meter(MeterRole role) const { return meters[static_cast<int>(role)]; }
    Meter &meter(MeterRole role) { return meters[static_cast<int>(role)]; }
    bool operator==(const Instruments &) const = default;
};

// The values measured at one capacitance, as typed (UTF-8, with the journal's decimal
// separator); an empty text was not measured.
struct MeasuredValues {
    std::string I, Ik, Ic, P;  // А, А, А, Вт

    bool empty() const { return I.empty() && Ik.empty() && Ic.empty() && P.empty(); }
    bool operator==(const MeasuredValues &) const = default;
};

// The measured quantities, in the order of MeasuredValues and of the journal's columns.
enum class MeasuredQuantity { I, Ik, Ic, P };
inline constexpr int kMeasuredCount = 4;

// The meter a measured quantity is read on.
inline MeterRole MeterOf(MeasuredQuantity quantity)
{
    constexpr MeterRole meters[] = {MeterRole::Current, MeterRole::CoilCurrent,
                                    MeterRole::CapacitorCurrent, MeterRole::Power};
    return meters[static_cast<int>(quantity)];
}

inline const std::string &MeasuredText(const MeasuredValues &values, MeasuredQuantity quantity)
{
    const std::string *texts[] = {&values.I, &values.Ik, &values.Ic, &values.P};
    return *texts[static_cast<int>(quantity)];
}
inline std::string &MeasuredText(MeasuredValues &values, MeasuredQuantity quantity)
{
    std::string *texts[] = {&values.I, &values.Ik, &values.Ic, &values.P};
    return *texts[static_cast<int>(quantity)];
}

// The meter's key in object names, the journal file and the settings: "coilAcVoltage", …,
// "U", "I", "Ik", "Ic", "P".
inline const char *MeterKey(MeterRole role)
{
    constexpr const char *keys[kMeterCount] = {"coilAcVoltage",
                                               "coilAcCurrent",
                                               "coilDcVoltage",
                                               "coilDcCurrent",
                                               "U",
                                               "I",
                                               "Ik",
                                               "Ic",
                                               "P"};
    return keys[static_cast<int>(role)];
}

// What the table "Прилади", the journal's notes and the protocol call a meter, and its unit.
inline const char *MeterName(MeterRole role)
{
    constexpr const char *names[kMeterCount] = {
        "Вольтметр змінного струму (котушка)",
        "Амперметр змінного струму (котушка)",
        "Вольтметр постійного струму (котушка)",
        "Амперметр постійного струму (котушка)",
        "Вольтметр U",
        "Амперметр I",
        "Амперметр Iк",
        "Амперметр Iс",
        "Ватметр P",
    };
    return names[static_cast<int>(role)];
}
inline const char *MeterUnit(MeterRole role)
{
    constexpr const char *units[kMeterCount] = {"В", "А", "В", "А", "В", "А", "А", "А", "Вт"};
    return units[static_cast<int>(role)];
}
