/*
 * Runs typed readings and inputs through the calculations again to give full records, and rewrites
 * finished texts from one decimal separator to another. A coil test's numbers go through
 * ComputeCoilParameters, and the caption table turns the results into texts; that record then
 * supplies the six coil parameters an experiment's calculation takes. The separator functions work
 * on text alone and recompute nothing.
 */
#include "lab/journal/journal_recompute.h"

#include "core/number_text.h"
#include "core/working_values.h"
#include "lab/journal/journal_table.h"
#include "lab/resonance/circuit.h"

// clang-format off
const CoilCaptionForm kCoilCaptionForms[CoilTestRecord::kParameters] = {
    // The letters as the captions write them: Z, R, X, Y, g, b, L, "cos" and the C of "Cрез"
    // are Latin; "к", "ф" and the units are Cyrillic.
    {"Zк=", &CoilParameters::Zk, 5, " Ом"},
    {"Rк=", &CoilParameters::Rk, 5, " Ом"},
    {"Xк=", &CoilParameters::Xk, 5, " Ом"},
    {"Yк=", &CoilParameters::Yk, 0, " См"},
    {"gк=", &CoilParameters::gk, 0, " См"},
    {"bк=", &CoilParameters::bk, 0, " См"},
    {"Lк=", &CoilParameters::Lk, 4, " Гн"},
    {"cos(ф)к=", &CoilParameters::cosPhik, 3, "."},
    {"Cрез.=", &CoilParameters::Cres, 4, "мкФ"},
};
// clang-format on

std::array<std::string, CoilTestRecord::kParameters> CoilShownTexts(const CoilParameters &p)
{
    std::array<std::string, CoilTestRecord::kParameters> texts;
    for (int i = 0; i < CoilTestRecord::kParameters; ++i) {
        // One index picks both the caption form and the place of its text, so the order of
        // kCoilCaptionForms is the order of shownTexts.
        const CoilCaptionForm &form = kCoilCaptionForms[i];
        texts[i] = form.prefix + RoundedNumberText(p.*form.result, form.precision) + form.suffix;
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

std::string WithSeparator(const std::string &text, char32_t from, char32_t to)
{
    if (from == to)
        return text;
    const std::string old = SeparatorText(from), now = SeparatorText(to);
    std::string out;
    std::size_t start = 0;
    // From "." to ",", "0.74" gives "0", then ",", and the append after the loop adds "74".
    for (std::size_t at; (at = text.find(old, start)) != std::string::npos;) {
        out.append(text, start, at - start);
        out += now;
        start = at + old.size();
    }
    out.append(text, start);
    return out;
}

std::string CoilShownTextWithSeparator(int parameter, const std::string &text, char32_t from,
                                       char32_t to)
{
    const std::string prefix = kCoilCaptionForms[parameter].prefix;
    const std::string suffix = kCoilCaptionForms[parameter].suffix;
    // The length check keeps the substr length below from wrapping around. With the cos caption,
    // "cos(ф)к=0.85." becomes "cos(ф)к=0,85.": the closing period belongs to the suffix and stays.
    if (text.size() < prefix.size() + suffix.size() || !text.starts_with(prefix) ||
        !text.ends_with(suffix))
        return text;
    const std::string number =
        text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    return prefix + WithSeparator(number, from, to) + suffix;
}
