#include "lab/journal/journal_recompute.h"

#include "core/number_text.h"
#include "core/working_values.h"
#include "lab/resonance/circuit.h"

std::array<std::string, CoilTestRecord::kParameters> CoilShownTexts(const CoilParameters &p)
{
    std::array<std::string, CoilTestRecord::kParameters> texts;
    for (int i = 0; i < CoilTestRecord::kParameters; ++i) {
        const CoilQuantity &q = kCoilQuantities[i];
        texts[i] = q.captionPrefix + RoundedNumberText(p.*q.member, q.precision) + q.suffix;
    }
    return texts;
}

CoilTestRecord RecomputeCoilTest(const CoilTestRecord::Readings &readings)
{
    // Read one after another, as the page reads its fields.
    const double Uac = ReadNumberText(readings[0]);
    const double Iac = ReadNumberText(readings[1]);
    const double f = ReadNumberText(readings[2]);
    const double Udc = ReadNumberText(readings[3]);
    const double Idc = ReadNumberText(readings[4]);
    CoilTestRecord record;
    record.readings = readings;
    record.parameters = ComputeCoilParameters(Uac, Iac, f, Udc, Idc);
    record.f = f;
    record.shownTexts = CoilShownTexts(record.parameters);
    return record;
}

ExperimentRecord RecomputeExperiment(const CoilTestRecord &coil, const std::string &U,
                                     const std::string &C, const std::string &f)
{
    const CoilParameters &p = coil.parameters;
    // The calculation's working values are dropped on return; only its results reach the record.
    WorkingValues scratch;
    // The coil's parameters go in as full number texts, not as caption texts, so that the
    // captions' rounding does not enter the results.
    const CircuitResults results =
        ComputeCircuit({U, C, f, FullNumberText(p.Zk), FullNumberText(p.Rk), FullNumberText(p.Xk),
                        FullNumberText(p.Yk), FullNumberText(p.gk), FullNumberText(p.bk)},
                       scratch);
    ExperimentRecord record = RecordOfResults(U, C, results);
    // RecordOfResults is given only U and C, so the typed f is added here.
    record.f = f;
    return record;
}

std::string CoilShownTextWithSeparator(int parameter, const std::string &text, char32_t from,
                                       char32_t to)
{
    const std::string prefix = kCoilQuantities[parameter].captionPrefix;
    const std::string suffix = kCoilQuantities[parameter].suffix;
    if (text.size() < prefix.size() + suffix.size() || !text.starts_with(prefix) ||
        !text.ends_with(suffix))
        return text;
    const std::string number =
        text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    return prefix + WithSeparator(number, from, to) + suffix;
}
