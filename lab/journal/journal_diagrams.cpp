#include "lab/journal/journal_diagrams.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "lab/constants.h"
#include "lab/journal/exploring_point.h"
#include "lab/journal/journal_table.h"

namespace {

// A value of the same kind as the quantity at `quantity`, rounded as that quantity's caption
// rounds and written with its unit.
std::string AsQuantity(int quantity, double value)
{
    return QuantityValueText(quantity, value);
}

std::string Unit(int quantity)
{
    return kExperimentQuantities[quantity].unit;
}

}  // namespace

DiagramTexts CircuitDiagram(const PhasorInput &input, const ExperimentRecord *record,
                            const CoilTestRecord &coil, std::string caption, std::string note)
{
    DiagramTexts texts;
    texts.input = input;
    const double gk = input.gk, bk = input.bk, bc = input.bc, U = input.U;
    const double b = bk - bc;
    const double Y = std::sqrt(gk * gk + b * b);
    const double degrees = static_cast<double>(kDegreesPerRadian);
    texts.U = NumberWithUnit(record ? record->U : RoundedNumberText(U, 4), "В");
    texts.IkActive = AsQuantity(qIk, U * gk);
    texts.IkReactive = AsQuantity(qIk, U * bk);
    texts.phik = AsQuantity(qPhi, std::atan(bk / gk) * degrees);
    texts.gk = AsQuantity(qY, gk);
    texts.bk = AsQuantity(qBk, bk);
    texts.Yk = AsQuantity(qY, coil.parameters.Yk);
    texts.g = texts.gk;
    // b = bк − bc is only rounding noise at resonance: 0 as precise as gк and bк beside it.
    const int decimals =
        std::max(DecimalsOf(RoundedNumberText(gk, kExperimentQuantities[qY].precision)),
                 DecimalsOf(RoundedNumberText(bk, kExperimentQuantities[qBk].precision)));
    texts.b =
        NumberWithUnit(NumberBeside(b, kExperimentQuantities[qBk].precision, decimals), Unit(qBk));
    double phi = std::atan(b / gk) * degrees;
    if (record) {
        texts.I = QuantityWithUnit(*record, qI);
        texts.Ik = QuantityWithUnit(*record, qIk);
        texts.Ic = QuantityWithUnit(*record, qIc);
        texts.phi = QuantityWithUnit(*record, qPhi);
        texts.Y = QuantityWithUnit(*record, qY);
        phi = record->values[qPhi];
    } else {
        const int phiPrecision = kExperimentQuantities[qPhi].precision;
        texts.I = AsQuantity(qI, U * Y);
        texts.Ik = AsQuantity(qIk, U * coil.parameters.Yk);
        texts.Ic = AsQuantity(qIc, U * bc);
        texts.phi = NumberWithUnit(NumberBeside(phi, phiPrecision, phiPrecision - 1), Unit(qPhi));
        texts.Y = AsQuantity(qY, Y);
    }
    if (note.empty() && IsResonance(U, phi))
        note = ResonanceText();
    // A label is read beside its phasor: its number written out, never "-1,2E-5 См".
    for (std::string *label :
         {&texts.U, &texts.I, &texts.Ik, &texts.Ic, &texts.IkActive, &texts.IkReactive, &texts.phi,
          &texts.phik, &texts.gk, &texts.bk, &texts.Yk, &texts.g, &texts.b, &texts.Y})
        *label = WithoutExponent(*label);
    texts.caption = std::move(caption);
    texts.note = std::move(note);
    return texts;
}

DiagramTexts RowDiagram(const JournalEntry &entry, const CoilTestRecord *coil)
{
    const ExperimentRecord &e = entry.experiment;
    std::string caption =
        "Дослід № " + std::to_string(entry.number) + ": U = " + e.U + " В, C = " + e.C + " мкФ";
    if (!coil) {
        DiagramTexts texts;
        texts.caption = std::move(caption);
        texts.note = "Для цього досліду немає даних випробування котушки.";
        return texts;
    }
    caption += " (котушка № " + std::to_string(entry.coilTest) + ")";
    // A U not written with the current separator draws nothing; the record still has its values.
    const double U = TryReadNumberText(e.U).value_or(0);
    const PhasorInput input{U, coil->parameters.gk, coil->parameters.bk, e.values[qBc]};
    return CircuitDiagram(input, &e, *coil, std::move(caption), {});
}

DiagramTexts ExploringDiagram(const CoilTestRecord *coil, const std::string &voltage,
                              int hundredths)
{
    std::string caption = ExploringCaption(voltage, hundredths);
    const ExploringPoint point = Explore(coil, voltage, hundredths);
    if (!coil) {
        DiagramTexts texts;
        texts.caption = std::move(caption);
        texts.note = point.why;
        return texts;
    }
    return CircuitDiagram(point.input, point.record ? &*point.record : nullptr, *coil,
                          std::move(caption), point.why);
}
