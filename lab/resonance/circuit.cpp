#include "lab/resonance/circuit.h"

#include "core/extended.h"
#include "core/number_text.h"
#include "lab/circuit_steps.h"

CircuitResults ComputeCircuit(const CircuitTexts &texts, WorkingValues &working)
{
    // The texts are read in this order, so the first bad one is the one reported.
    const double U = ReadNumberText(texts.U);
    const double C = ReadNumberText(texts.C);
    working.f = ReadNumberText(texts.f);
    working.Zk = ReadNumberText(texts.Zk);
    working.Rk = ReadNumberText(texts.Rk);
    working.Xk = ReadNumberText(texts.Xk);
    working.Yk = ReadNumberText(texts.Yk);
    working.gk = ReadNumberText(texts.gk);
    working.bk = ReadNumberText(texts.bk);
    const double f = working.f, Yk = working.Yk, gk = working.gk, bk = working.bk;

    // Each step is evaluated in extended precision and stored as a double, which the later
    // steps use.
    CircuitResults r;
    r.Xc = StoreDouble(CapacitorReactance(f, C));
    r.Ik = StoreDouble(ext::mul(U, Yk));
    r.bc = StoreDouble(ext::div(1, r.Xc));
    r.Ic = StoreDouble(ext::mul(U, r.bc));
    r.Y = StoreDouble(Admittance(gk, bk, r.bc));
    r.Z = StoreDouble(ext::div(1, r.Y));
    r.I = StoreDouble(ext::mul(U, r.Y));
    r.S = StoreDouble(ext::mul(U, r.I));
    r.P = StoreDouble(ActivePower(U, gk));
    r.Qk = StoreDouble(ext::mul(ext::mul(U, U), bk));
    r.Qc = StoreDouble(ext::mul(ext::mul(U, U), r.bc));
    r.Q = StoreDouble(ext::sub(r.Qk, r.Qc));
    r.cosPhi = StoreDouble(PowerFactor(r.P, r.S));
    r.phi = StoreDouble(PhaseAngleDegrees(gk, bk, r.bc));
    r.bk = working.bk;
    return r;
}
