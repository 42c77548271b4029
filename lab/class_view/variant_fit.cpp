#include "lab/class_view/variant_fit.h"

#include <algorithm>
#include <cmath>

#include "lab/virtual_bench/variant.h"

namespace {

// What a meter of the bench allows a reading: its class on the lowest range that takes it (the
// highest where none does), and a fifth of a division of that range.
double Allowed(const BenchMeter &meter, double reading)
{
    if (meter.ranges.empty())
        return 0;
    double range = meter.ranges.back();
    for (const double r : meter.ranges)
        if (r >= reading) {
            range = r;
            break;
        }
    return meter.accuracyClass * range / 100 + range / (5.0 * meter.divisions);
}

// Whether a value worked out as a / b lies within the meters' allowance of `expected`.
bool Within(double a, double b, double expected, const BenchMeter &meterA, const BenchMeter &meterB)
{
    if (!(a > 0) || !(b > 0) || !std::isfinite(a) || !std::isfinite(b))
        return false;
    const double relative = Allowed(meterA, a) / a + Allowed(meterB, b) / b;
    return std::abs(a / b - expected) <= expected * relative;
}

bool CoilFits(const std::array<double, 5> &r, const Variant &v)
{
    return r[2] == kBenchFrequency &&
           Within(r[0], r[1], CoilImpedance(v), v.meter(MeterRole::CoilAcVoltage),
                  v.meter(MeterRole::CoilAcCurrent)) &&
           Within(r[3], r[4], v.Rdc, v.meter(MeterRole::CoilDcVoltage),
                  v.meter(MeterRole::CoilDcCurrent));
}

// The coil tests (numbers) of `input` that do not fit `variant`.
std::vector<int> Misfits(const VariantFitInput &input, const Variant &variant)
{
    std::vector<int> misfits;
    for (std::size_t c = 0; c < input.coilReadings.size(); ++c)
        if (!CoilFits(input.coilReadings[c], variant))
            misfits.push_back(int(c + 1));
    return misfits;
}

}  // namespace

std::vector<std::optional<VariantFit>> FitVariants(const std::string &key,
                                                   const std::vector<VariantFitInput> &inputs)
{
    const std::size_t n = inputs.size();
    std::vector<std::optional<Variant>> own(n);
    if (VariantKeyProblem(key))
        return std::vector<std::optional<VariantFit>>(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!inputs[i].recordBook.empty() && !RecordBookProblem(inputs[i].recordBook))
            own[i] = MakeVariant(key, inputs[i].recordBook);

    std::vector<std::optional<VariantFit>> fits(n);
    for (std::size_t i = 0; i < n; ++i) {
        const VariantFitInput &input = inputs[i];
        if (!own[i] || (input.coilReadings.empty() && !input.fingerprint))
            continue;
        VariantFit fit;
        // Done on the bench with another variant: the fingerprint says whose.
        if (input.fingerprint && *input.fingerprint != own[i]->fingerprint) {
            fit.kind = VariantFit::Kind::Another;
            for (std::size_t j = 0; j < n; ++j)
                if (j != i && own[j] && own[j]->fingerprint == *input.fingerprint)
                    fit.other = int(j);
            fits[i] = fit;
            continue;
        }
        fit.coilTests = Misfits(input, *own[i]);
        if (!fit.coilTests.empty()) {
            fit.kind = VariantFit::Kind::NotFitting;
            // Readings that fit a neighbour's variant whole are that neighbour's.
            for (std::size_t j = 0; j < n; ++j)
                if (j != i && own[j] && Misfits(input, *own[j]).empty()) {
                    fit.kind = VariantFit::Kind::Another;
                    fit.other = int(j);
                    fit.coilTests.clear();
                    break;
                }
        }
        fits[i] = fit;
    }
    return fits;
}
