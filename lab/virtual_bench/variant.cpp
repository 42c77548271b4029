#include "lab/virtual_bench/variant.h"

#include <cmath>
#include <numbers>

#include "core/sha256.h"
#include "core/split_mix64.h"

namespace {

// Each meter's ranges and its scale. Ammeters read on 100 divisions, the voltmeters and the
// wattmeter on 150, as the lab's multi-range meters do.
struct MeterDesign {
    std::vector<double> ranges;
    int divisions;
};

MeterDesign DesignOf(MeterRole role)
{
    const std::vector<double> currents = {0.25, 0.5, 1, 2.5, 5};
    switch (role) {
    case MeterRole::CoilAcVoltage:
    case MeterRole::Voltage: return {{75, 150, 300}, 150};
    case MeterRole::CoilDcVoltage: return {{7.5, 15, 30}, 150};
    case MeterRole::Power: return {{30, 75, 150, 300}, 150};
    case MeterRole::CoilAcCurrent:
    case MeterRole::CoilDcCurrent:
    case MeterRole::Current:
    case MeterRole::CoilCurrent:
    case MeterRole::CapacitorCurrent: break;
    }
    return {currents, 100};
}

bool IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The number of characters of valid UTF-8, or none.
std::optional<int> Utf8Length(std::string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const unsigned char c = text[i];
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return std::nullopt;
        i += length;
    }
    return count;
}

std::optional<std::string> Problem(std::string_view text, const char *empty, const char *tooLong,
                                   const char *notText)
{
    const std::string trimmed = TrimmedVariantText(text);
    const std::optional<int> length = Utf8Length(trimmed);
    if (!length)
        return notText;
    if (*length == 0)
        return empty;
    if (*length > kVariantTextLimit)
        return tooLong;
    return std::nullopt;
}

}  // namespace

std::string TrimmedVariantText(std::string_view text)
{
    // The blanks, and the no-break space (U+00A0, C2 A0 in UTF-8) that a copied text may end in.
    const auto blankAtStart = [&] {
        if (text.empty())
            return std::size_t{0};
        if (IsBlank(text.front()))
            return std::size_t{1};
        return text.size() >= 2 && text.substr(0, 2) == "\xC2\xA0" ? std::size_t{2} : 0;
    };
    const auto blankAtEnd = [&] {
        if (text.empty())
            return std::size_t{0};
        if (IsBlank(text.back()))
            return std::size_t{1};
        return text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0" ? std::size_t{2} : 0;
    };
    while (const std::size_t n = blankAtStart())
        text.remove_prefix(n);
    while (const std::size_t n = blankAtEnd())
        text.remove_suffix(n);
    return std::string(text);
}

std::optional<std::string> RecordBookProblem(std::string_view text)
{
    return Problem(text, "Введіть номер залікової книжки.",
                   "Номер залікової книжки задовгий: не більше 64 символів.",
                   "Номер залікової книжки має бути текстом у кодуванні UTF-8.");
}

std::optional<std::string> VariantKeyProblem(std::string_view text)
{
    return Problem(text, "Введіть ключ варіанта, який дав викладач.",
                   "Ключ варіанта задовгий: не більше 64 символів.",
                   "Ключ варіанта має бути текстом у кодуванні UTF-8.");
}

double BenchOmega()
{
    return 2 * std::numbers::pi * kBenchFrequency;
}

double CoilReactance(const Variant &variant)
{
    return BenchOmega() * variant.L;
}

double CoilImpedance(const Variant &variant)
{
    const double X = CoilReactance(variant);
    return std::sqrt(variant.Rac * variant.Rac + X * X);
}

namespace {

double ResonanceOf(double Rac, double L)
{
    const double X = BenchOmega() * L;
    const double bk = X / (Rac * Rac + X * X);
    return bk / BenchOmega() * 1e6;
}

}  // namespace

double ResonanceMicrofarads(const Variant &variant)
{
    return ResonanceOf(variant.Rac, variant.L);
}

Variant MakeVariant(std::string_view key, std::string_view recordBook)
{
    const std::string trimmedKey = TrimmedVariantText(key);
    Variant variant;
    variant.recordBook = TrimmedVariantText(recordBook);
    std::string bytes = trimmedKey;
    bytes += '\0';
    bytes += variant.recordBook;
    const Sha256Digest digest = Sha256(bytes);
    std::string hex = Sha256Hex(digest).substr(0, 8);
    for (char &c : hex)
        if (c >= 'a' && c <= 'f')
            c = char(c - 'a' + 'A');
    variant.fingerprint = hex;
    std::uint64_t seed = 0;
    for (int i = 0; i < 8; ++i)
        seed = seed << 8 | digest[i];
    SplitMix64 generator(seed);

    do {
        variant.L = double(generator.between(350, 2000)) / 1000;
        variant.Rdc = double(generator.between(50, 1000)) / 10;
        const double losses = double(generator.between(20, 60));
        variant.Rac = variant.Rdc * (1000 + losses) / 1000;
    } while (!(ResonanceMicrofarads(variant) >= 6 && ResonanceMicrofarads(variant) <= 22));

    for (int i = 0; i < kCapacitorCount; ++i)
        variant.capacitors[i] =
            kNominalCapacitors[i] * double(1000 + generator.between(-50, 50)) / 1000;

    constexpr double kClasses[] = {0.5, 1.0, 1.5};
    for (int m = 0; m < kMeterCount; ++m) {
        BenchMeter &meter = variant.meters[m];
        const MeterDesign design = DesignOf(static_cast<MeterRole>(m));
        meter.role = static_cast<MeterRole>(m);
        meter.accuracyClass = kClasses[generator.between(0, 2)];
        meter.ranges = design.ranges;
        meter.divisions = design.divisions;
        for (const double range : meter.ranges)
            meter.errors.push_back(double(generator.between(-800, 800)) * meter.accuracyClass *
                                   range / 100000);
    }
    return variant;
}

Instruments BenchInstruments(const Variant &variant, const std::array<int, kMeterCount> &rangeIndex,
                             const Instruments &current)
{
    Instruments instruments = current;
    for (int m = 0; m < kMeterCount; ++m) {
        const BenchMeter &meter = variant.meters[m];
        const int index = rangeIndex[m];
        instruments.meters[m].accuracyClass = meter.accuracyClass;
        instruments.meters[m].range = std::nullopt;
        if (index >= 0 && index < int(meter.ranges.size()))
            instruments.meters[m].range = meter.ranges[index];
    }
    instruments.capacitorTolerance = kCapacitorTolerance;
    return instruments;
}
