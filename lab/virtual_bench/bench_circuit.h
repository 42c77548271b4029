#pragma once
// The virtual bench's circuit as the student has set it, and what its meters read: the
// variant's true circuit (R~, L, the true capacitances, 50 Гц) plus each meter's fixed error on
// the range switched in. Meters are ideal otherwise: they take no current and drop no voltage.
// No Qt.

#include <array>

#include "lab/virtual_bench/variant.h"

// The three circuits of the exercise.
enum class BenchStage {
    CoilAc,     // the coil on the autotransformer: V and A
    CoilDc,     // the coil on the DC source: V and A
    Resonance,  // the coil and the capacitor bank in parallel on the autotransformer: V, A, A, A, W
};
inline constexpr int kBenchStageCount = 3;

// The limits of the sources, В.
inline constexpr double kAutotransformerMax = 250;
inline constexpr double kDcSourceMax = 30;

struct BenchSettings {
    BenchStage stage = BenchStage::CoilAc;
    double acVoltage = 0;                  // the autotransformer, 0 … 250 В
    double dcVoltage = 0;                  // the DC source, 0 … 30 В
    unsigned capacitors = 0;               // bit i: kNominalCapacitors[i] switched in
    bool switchedOn = false;               // the circuit's switch
    std::array<int, kMeterCount> range{};  // each meter's range, an index into its ranges

    bool operator==(const BenchSettings &) const = default;
};

// The meters of a stage, in the order they are drawn.
std::vector<MeterRole> StageMeters(BenchStage stage);

struct MeterReading {
    double trueValue = 0;  // what an ideal meter would show, in its unit
    double shown = 0;      // what the meter shows, its error included, in its unit
    double range = 0;
    int divisions = 100;
    double scaleFraction = 0;  // shown / range: where the pointer stands, 1 the scale's end
    bool overloaded = false;   // beyond the scale: the pointer against the stop
};

// What `role` reads with `settings` on `variant`. A meter not in the stage, or the circuit
// switched off, reads 0. The sources are held to their limits, every index to its meter's ranges,
// and a value that is not finite is taken as 0, so any settings give a finite reading.
MeterReading ReadMeter(const Variant &variant, const BenchSettings &settings, MeterRole role);

// The capacitance switched in: the nominal sum (what the student types) and the true one, мкФ.
double NominalCapacitance(unsigned capacitors);
double TrueCapacitance(const Variant &variant, unsigned capacitors);

// The journal's «Прилади» after the meters of the stage were read (the circuit switched on): their
// classes and the ranges they are read on now, or the larger range a meter was read on before
// (its class and range in `current` are this meter's): the journal keeps one range a meter, and a
// value read earlier on a larger range must not turn into one beyond the range, so the rows share
// the uncertainty of the largest range used. Every other meter as in `current`.
Instruments InstrumentsRead(const Variant &variant, const BenchSettings &settings,
                            const Instruments &current);
