#pragma once
// The protocol's formulas of the uncertainties. No Qt.

#include <vector>

#include "lab/protocol/protocol_formulas.h"

// The protocol's section "Оцінка похибок": the formulas the code computes, in the lab's
// notation: the meters' Δ, the relative uncertainties of the coil's parameters and C₀, of the
// calculated currents, the deviation, the measured cos φ and the Kirchhoff check.
std::vector<FormulaGroup> UncertaintyFormulas();
