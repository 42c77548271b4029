/*
 * Builds the circuit formulas as stateless chains: the angular frequency feeds ω·C, which feeds
 * the reactance and then the susceptance.
 */
#include "lab/circuit_steps.h"

#include "core/extended.h"
#include "lab/constants.h"

Extended AngularFrequency(Extended f)
{
    return ext::mul(kAngularFactor, f);
}

Extended OmegaC(Extended f, Extended C)
{
    return ext::mul(ext::mul(AngularFrequency(f), C), kMicrofaradsToFarads);
}

Extended CapacitorReactance(Extended f, Extended C)
{
    return ext::div(1, OmegaC(f, C));
}

Extended CapacitorSusceptance(Extended f, Extended C)
{
    // Zero capacitance therefore fails in the inner division instead of giving 0 siemens.
    return ext::div(1, CapacitorReactance(f, C));
}

Extended Admittance(Extended gk, Extended bk, Extended bc)
{
    const Extended detuning = ext::sub(bk, bc);
    // Squaring drops the detuning's sign: ±0.03 with gk = 0.04 both give 0.05.
    return ext::sqrt(ext::add(ext::mul(detuning, detuning), ext::mul(gk, gk)));
}

Extended ActivePower(Extended U, Extended gk)
{
    return ext::mul(ext::mul(U, U), gk);
}

Extended PowerFactor(Extended active, Extended apparent)
{
    return ext::div(active, apparent);
}

Extended PhaseAngleDegrees(Extended gk, Extended bk, Extended bc)
{
    // The sign survives here: bk below bc gives a negative angle for positive gk.
    return ext::mul(ext::atan(ext::div(ext::sub(bk, bc), gk)), kDegreesPerRadian);
}

Extended ResonanceCapacitance(Extended f, Extended bk)
{
    return ext::mul(ext::div(bk, AngularFrequency(f)), kFaradsToMicrofarads);
}
