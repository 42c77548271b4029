#include "lab/protocol/protocol_formulas.h"

#include <iterator>

#include "core/number_text.h"
#include "lab/resonance/quantities.h"

namespace {

// The experiment's formulas by the position of their quantity in kExperimentQuantities, so a
// quantity added to the table without a formula stops the build. Y, Z, I and the powers are
// written as the circuit computes them: bc as the reciprocal of the stored Xc (not ω·C), the
// powers from U² and the conductances, φ from the conductances (not from cos φ).
// clang-format off
const char *const kCircuitFormulas[] = {
    /* I      */ "I = U·Y",
    /* Iк     */ "Iк = U·Yк",
    /* Iс     */ "Iс = U·bc",
    /* S      */ "S = U·I",
    /* P      */ "P = U²·gк",
    /* Qк     */ "Qк = U²·bк",
    /* Qс     */ "Qс = U²·bc",
    /* Q      */ "Q = Qк − Qс",
    /* Xc     */ "Xc = 1 / (ω·C·10⁻⁶)",
    /* bc     */ "bc = 1 / Xc",
    /* Z      */ "Z = 1 / Y",
    /* Y      */ "Y = √((bк − bc)² + gк²)",
    /* cos(ф) */ "cos φ = P / S",
    /* кут(ф) */ "φ = arctg((bк − bc) / gк) · 180 / π",
    /* bк     */ "bк = Xк / (Rк² + Xк²)",
};
// clang-format on
static_assert(std::size(kCircuitFormulas) == std::size(kExperimentQuantities));

}  // namespace

std::vector<FormulaGroup> ProtocolFormulas(char32_t separator)
{
    std::vector<FormulaGroup> groups;

    // The lab's tables were worked out with π = 3,1415926, and so is every ω here.
    groups.push_back({"Кутова частота",
                      "f — частота змінного струму, Гц; число π — із сімома знаками після коми, "
                      "як у розрахунках роботи.",
                      {
                          {"π", "π = 3" + SeparatorText(separator) + "1415926", ""},
                          {"ω", "ω = 2π·f", "рад/с"},
                      }});

    // The readings are told apart by the kind of current, with the signs instrument faces
    // carry: "~" for alternating and a subscript "₌" for direct current (a plain "=" would
    // read as the formula's own sign). The page itself names both pairs "Uк" and "Ік" under
    // "Змінний струм:" and "Постійний струм:".
    groups.push_back(
        {"Параметри котушки",
         "Uк~, Iк~ — напруга і струм котушки на змінному струмі частоти f, Uк₌, Iк₌ — на "
         "постійному струмі; множник 10⁶ переводить фаради в мікрофаради.",
         {
             {"Zк", "Zк = Uк~ / Iк~", "Ом"},
             {"Rк", "Rк = Uк₌ / Iк₌", "Ом"},
             {"Xк", "Xк = √(Zк² − Rк²)", "Ом"},
             {"Lк", "Lк = Xк / ω", "Гн"},
             {"Cрез", "Cрез = 1 / (ω²·Lк) · 10⁶", "мкФ"},
             // Over Rк² + Xк², as the coil test divides, not over Zк².
             {"gк", "gк = Rк / (Rк² + Xк²)", "См"},
             {"bк", "bк = Xк / (Rк² + Xк²)", "См"},
             {"Yк", "Yк = √(gк² + bк²)", "См"},
             {"cos(ф)к", "cos φк = gк / Yк", ""},
         }});

    FormulaGroup circuit{"Величини досліду",
                         "U — напруга кола, C — ємність конденсатора в мікрофарадах (множник "
                         "10⁻⁶ переводить її у фаради), f — частота; Rк, Xк, gк, bк і Yк — "
                         "параметри котушки з її випробування.",
                         {}};
    for (std::size_t i = 0; i < std::size(kExperimentQuantities); ++i)
        circuit.lines.push_back(
            {kExperimentQuantities[i].name, kCircuitFormulas[i], kExperimentQuantities[i].unit});
    groups.push_back(std::move(circuit));

    // C₀ belongs to the coil test: its ω is of the coil test's frequency, not the experiment's.
    groups.push_back({"Ємність резонансу струмів",
                      "bк — реактивна провідність котушки, ω — за частотою f її випробування; "
                      "множник 10⁶ переводить фаради в мікрофаради.",
                      {
                          {"C₀", "C₀ = bк / ω · 10⁶", "мкФ"},
                      }});
    return groups;
}
