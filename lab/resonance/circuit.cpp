#include "lab/resonance/circuit.h"

#include "core/extended.h"
#include "core/number_text.h"

namespace {

// Two pi as 2 × 3.1415926, on purpose: the lab's tables were worked out with it.
constexpr long double kAngularFactor = 6.2831852L;
// Microfarads to farads: the extended value nearest 10⁻⁶.
constexpr long double kMicro = 1e-6L;
// Degrees per radian as 180 / 3.1415926, matching the two pi above.
constexpr long double kDegreesPerRadian = 57.29578049044296832L;

}  // namespace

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
    r.Xc = StoreDouble(
        ext::div(1, ext::mul(ext::mul(ext::mul(kAngularFactor, f), C), kMicro)));
    r.Ik = StoreDouble(ext::mul(U, Yk));
    r.bc = StoreDouble(ext::div(1, r.Xc));
    r.Ic = StoreDouble(ext::mul(U, r.bc));
    const long double detuning = ext::sub(bk, r.bc);
    r.Y = StoreDouble(ext::sqrt(ext::add(ext::mul(detuning, detuning), ext::mul(gk, gk))));
    r.Z = StoreDouble(ext::div(1, r.Y));
    r.I = StoreDouble(ext::mul(U, r.Y));
    r.S = StoreDouble(ext::mul(U, r.I));
    r.P = StoreDouble(ext::mul(ext::mul(U, U), gk));
    r.Qk = StoreDouble(ext::mul(ext::mul(U, U), bk));
    r.Qc = StoreDouble(ext::mul(ext::mul(U, U), r.bc));
    r.Q = StoreDouble(ext::sub(r.Qk, r.Qc));
    r.cosPhi = StoreDouble(ext::div(r.P, r.S));
    r.phi = StoreDouble(
        ext::mul(ext::atan(ext::div(ext::sub(bk, r.bc), gk)), kDegreesPerRadian));
    r.bk = working.bk;
    return r;
}
