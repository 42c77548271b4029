#include "lab/circuit_steps.h"

#include "core/extended.h"
#include "lab/constants.h"

long double AngularFrequency(long double f)
{
    return ext::mul(kAngularFactor, f);
}

long double OmegaC(long double f, long double C)
{
    return ext::mul(ext::mul(AngularFrequency(f), C), kMicrofaradsToFarads);
}

long double CapacitorReactance(long double f, long double C)
{
    return ext::div(1, OmegaC(f, C));
}

long double CapacitorSusceptance(long double f, long double C)
{
    return ext::div(1, CapacitorReactance(f, C));
}

long double Admittance(long double gk, long double bk, long double bc)
{
    const long double detuning = ext::sub(bk, bc);
    return ext::sqrt(ext::add(ext::mul(detuning, detuning), ext::mul(gk, gk)));
}

long double ActivePower(long double U, long double gk)
{
    return ext::mul(ext::mul(U, U), gk);
}

long double PowerFactor(long double active, long double apparent)
{
    return ext::div(active, apparent);
}

long double PhaseAngleDegrees(long double gk, long double bk, long double bc)
{
    return ext::mul(ext::atan(ext::div(ext::sub(bk, bc), gk)), kDegreesPerRadian);
}

long double ResonanceCapacitance(long double f, long double bk)
{
    return ext::mul(ext::div(bk, AngularFrequency(f)), kFaradsToMicrofarads);
}
