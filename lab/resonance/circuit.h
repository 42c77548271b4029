#pragma once
// The fifteen quantities of the parallel circuit at one voltage and capacitance.

#include <string>
#include "core/working_values.h"

// The nine input texts, in the order they are converted (UTF-8, as the controls hold them).
struct CircuitTexts {
    std::string U;   // SpinEdit1
    std::string C;   // SpinEdit2, microfarads
    std::string f;   // Edit3
    std::string Zk;  // Edit6 ... Edit11: the coil parameter store
    std::string Rk;
    std::string Xk;
    std::string Yk;
    std::string gk;
    std::string bk;
};

struct CircuitResults {
    double Xc = 0, bc = 0, Ik = 0, Ic = 0, Y = 0, Z = 0, I = 0, S = 0, P = 0, Qk = 0, Qc = 0, Q = 0,
           cosPhi = 0, phi = 0, bk = 0;
};

// Converts the texts (storing inputs 3 to 9 into `working` right after each conversion) and
// computes every step; raises Failure at the earliest failing step.
CircuitResults ComputeCircuit(const CircuitTexts &texts, WorkingValues &working);
