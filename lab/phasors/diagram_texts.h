#pragma once
// What a phasor diagram shows, apart from any drawing: the circuit it draws, the texts of its
// labels (value and unit, as the journal writes them) and the currents measured beside it. The
// scene, its painter and the widget read this struct as it is. No Qt.

#include <optional>
#include <string>

#include "lab/phasors/phasor_geometry.h"

struct DiagramTexts {
    PhasorInput input;                 // U in V; gk, bk, bc in S
    std::string U, I, Ik, Ic;          // "200 В", "0,8862 А"
    std::string IkActive, IkReactive;  // U·gк and U·bк
    std::string phi, phik;             // "-36,87°", "53,13°"
    std::string gk, bk, Yk, g, b, Y;   // with "См"
    std::string caption;               // what is shown, drawn above the diagram
    std::string note;                  // resonance, or why nothing is drawn; may be empty
    // The currents measured in the experiment, where all three were: their polygon is drawn
    // with thick light dashes and open heads over the calculated phasors, at their scale (see
    // MeasuredPhasors), with a line under the phasors that says so. None: the diagram is as it
    // is without them.
    std::optional<MeasuredPhasors> measured;
};
