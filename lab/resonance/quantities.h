#pragma once
// The fifteen quantities of the experiment in the order of its captions: how the page names each,
// the unit written after it, the caption's rounding and where it stands in the circuit's results.
// The experiment page, the journal's table and window, the protocol and the CSV all read them
// here, so a heading always names the quantity its column holds, as the caption does. No Qt.

#include <iterator>
#include <string>

#include "lab/resonance/circuit.h"

struct ExperimentQuantity {
    // As the captions name it, before their "=": "Iк", "cos(ф)".
    const char *name;
    // As the journal writes it after the number: "ВА", "" for none, "°" for the angle (the
    // experiment page writes its degrees as a double quote, a sign of its own).
    const char *unit;
    // The caption's rounding, as RoundedNumberText takes it (0: two significant digits).
    int precision;
    double CircuitResults::*result;
};

// Letters matter here: the units are Cyrillic ("А", "В", "Ом", "См"), as Ukrainian units are
// written (the experiment page's captions of Iк and Iс keep the Latin "A" of the lab's sheets as
// a unit of their own); "Iс" and "Qс" end in a Cyrillic "с", "Xc" and "bc" in a Latin "c", as the
// captions name them.
// clang-format off
inline constexpr ExperimentQuantity kExperimentQuantities[] = {
    {"I",      "А",   4, &CircuitResults::I},
    {"Iк",     "А",   4, &CircuitResults::Ik},
    {"Iс",     "А",   4, &CircuitResults::Ic},
    {"S",      "ВА",  4, &CircuitResults::S},
    {"P",      "Вт",  4, &CircuitResults::P},
    {"Qк",     "вар", 4, &CircuitResults::Qk},
    {"Qс",     "вар", 4, &CircuitResults::Qc},
    {"Q",      "вар", 4, &CircuitResults::Q},
    {"Xc",     "Ом",  5, &CircuitResults::Xc},
    {"bc",     "См",  0, &CircuitResults::bc},
    {"Z",      "Ом",  5, &CircuitResults::Z},
    {"Y",      "См",  0, &CircuitResults::Y},
    {"cos(ф)", "",    3, &CircuitResults::cosPhi},
    {"кут(ф)", "°",   5, &CircuitResults::phi},
    {"bк",     "См",  0, &CircuitResults::bk},
};
inline constexpr int kExperimentQuantityCount = int(std::size(kExperimentQuantities));

// Positions in kExperimentQuantities, for the few places that need one quantity by name.
enum QuantityPosition : int {
    qI, qIk, qIc, qS, qP, qQk, qQc, qQ, qXc, qBc, qZ, qY, qCosPhi, qPhi, qBk
};
// clang-format on
static_assert(qBk + 1 == kExperimentQuantityCount);

// A column heading: the name, a comma and the unit ("Iк, A", "кут(ф), °"); the name alone where
// there is no unit ("cos(ф)").
std::string QuantityHeading(const ExperimentQuantity &quantity);

// A number and its unit as the journal writes them: "0,8862 А", "36,87°" (the degrees' sign
// without a space), "0,6" (no unit).
std::string NumberWithUnit(const std::string &number, const std::string &unit);

// A value of the quantity at position `quantity`, rounded as its caption rounds it, with its
// unit: "0,8862 А". For values of the same kind as the quantity too (a part of a current).
std::string QuantityValueText(int quantity, double value);
