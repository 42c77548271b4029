#pragma once
// The protocol's "Розрахункові формули": how the program works out every number it shows, in
// the lab's notation and in the order of the calculation, as plain Unicode text (sub- and
// superscripts, √, ·, −, π, ω, φ) so the protocol sets them as ordinary lines. Each formula is
// the one the code computes, step for step: the lab's π = 3,1415926, the susceptance bc as the
// reciprocal of Xc, the unit factors 10⁶ and 10⁻⁶ where the code converts farads and
// microfarads. No Qt.

#include <string>
#include <vector>

struct FormulaLine {
    // The quantity as the program's captions and the journal's table name it: "Zк", "Cрез",
    // "cos(ф)к", "кут(ф)", "ω".
    std::string name;
    // The formula in the lab's notation, its quantity first: "Zк = Uк~ / Iк~",
    // "φ = arctg((bк − bc) / gк) · 180 / π".
    std::string formula;
    // The unit of the result, as the captions and the table write it: "Ом", "мкФ", "°"; empty
    // for a number without one.
    std::string unit;
};

struct FormulaGroup {
    std::string heading;
    // One sentence under the heading naming the symbols the formulas take as given (the
    // readings, the inputs); empty where there are none.
    std::string legend;
    std::vector<FormulaLine> lines;
};

// The four groups, in the order a reader needs them: the angular frequency (ω and the lab's π),
// the coil test's nine parameters (Zк, Rк, Xк, Lк, Cрез, gк, bк, Yк, cos φк, as the coil test
// works them out one from another), the experiment's fifteen quantities (in the order and with
// the names of the journal's table) and the resonance capacitance C₀. The lab's π is written
// with `separator`, as every other number of the protocol.
std::vector<FormulaGroup> ProtocolFormulas(char32_t separator);
