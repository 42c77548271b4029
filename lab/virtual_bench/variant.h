#pragma once
// A student's variant of the virtual bench: the coil, the capacitor bank and the meters that the
// record-book number and the course's variant key give. The same key and number give the same
// bench on every machine, processor and compiler. No Qt.
//
// The rule, as the help and the teacher's answer sheet state it:
//  1. Both texts are trimmed of blanks (spaces, tabs, line ends, no-break spaces) at their ends;
//     letters are taken as they are (capitals and small letters differ).
//  2. The digest is SHA-256 of the key's UTF-8 bytes, one zero byte, the number's UTF-8 bytes.
//     Its first eight hexadecimal digits, in capitals, are the variant's fingerprint (the key
//     itself is never kept); its first eight bytes, big-endian, seed SplitMix64.
//  3. From the generator, in this order, each an integer drawn evenly from a range:
//     - the coil: L from 350 to 2000 мГн, R= from 50 to 1000 tenths of an ohm, the core's losses
//       from 20 to 60 thousandths (R~ = R= · (1 + losses)); drawn again, all three, until
//       C₀ = bк / ω at 50 Гц lies from 6 to 22 мкФ, well inside the experiment's 1 to 30 мкФ;
//     - each capacitor of the bank (0,5, 1, 2, 4, 8, 16 мкФ) off its nominal value by -50 to +50
//       thousandths (the bank's 5 % tolerance);
//     - each meter in the order of the table «Прилади»: its accuracy class (0: 0,5, 1: 1,0,
//       2: 1,5), then for each of its ranges, lowest first, its fixed error from -800 to +800
//       thousandths of class · range / 100 (at most four fifths of what the class allows, so a
//       reading taken to a fifth of a division still lies within the class).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/measurement/instruments.h"

// The bench's frequency, Гц: the mains.
inline constexpr double kBenchFrequency = 50;

// The capacitor bank: switchable capacitors, nominal values in мкФ, together 31,5 мкФ.
inline constexpr int kCapacitorCount = 6;
inline constexpr std::array<double, kCapacitorCount> kNominalCapacitors = {0.5, 1, 2, 4, 8, 16};
inline constexpr double kCapacitorTolerance = 5;  // %

// The longest record-book number or key taken, in characters.
inline constexpr int kVariantTextLimit = 64;

// A meter of the bench: its role in the exercise, its class, its ranges (lowest first, in its
// unit), each range's fixed error (in its unit) and the number of divisions of its scale.
struct BenchMeter {
    MeterRole role = MeterRole::Voltage;
    double accuracyClass = 1.5;
    std::vector<double> ranges;
    std::vector<double> errors;
    int divisions = 100;

    bool operator==(const BenchMeter &) const = default;
};

struct Variant {
    std::string recordBook;                            // as trimmed
    std::string fingerprint;                           // "3F2A91C0"
    double Rdc = 0;                                    // R=, Ом
    double Rac = 0;                                    // R~, Ом: with the core's losses
    double L = 0;                                      // Гн
    std::array<double, kCapacitorCount> capacitors{};  // the true values, мкФ
    std::array<BenchMeter, kMeterCount> meters;        // in the order of MeterRole

    const BenchMeter &meter(MeterRole role) const { return meters[static_cast<int>(role)]; }
    bool operator==(const Variant &) const = default;
};

// The text without the blanks at its ends.
std::string TrimmedVariantText(std::string_view text);

// Why a record-book number or a key cannot be taken, in Ukrainian, or none: empty (after
// trimming), longer than 64 characters, or not UTF-8.
std::optional<std::string> RecordBookProblem(std::string_view text);
std::optional<std::string> VariantKeyProblem(std::string_view text);

// The variant of `key` and `recordBook`, both taken as the rule says (trimmed). Call it with
// texts that have no problem.
Variant MakeVariant(std::string_view key, std::string_view recordBook);

// The coil's values on the bench's frequency, with the true 2π: X = ωL, Zк = |R~ + jX|, and the
// resonance capacitance C₀ = bк / ω in мкФ.
double BenchOmega();
double CoilReactance(const Variant &variant);
double CoilImpedance(const Variant &variant);
double ResonanceMicrofarads(const Variant &variant);

// The meters' classes and the ranges at `rangeIndex` (one per meter, in the order of MeterRole;
// an index out of a meter's ranges leaves it without a range) as the journal's «Прилади» holds
// them; the frequency's uncertainty and how uncertainties are summed are kept from `current`, the
// capacitor tolerance is the bank's.
Instruments BenchInstruments(const Variant &variant, const std::array<int, kMeterCount> &rangeIndex,
                             const Instruments &current);
