#include "lab/graphs/sweep.h"

#include <stdexcept>
#include <utility>

#include "core/extended.h"
#include "core/failure.h"
#include "core/number_text.h"

namespace {

// Two pi as 2 × 3.1415926, on purpose: the lab's tables were worked out with it.
constexpr long double kAngularFactor = 6.2831852L;
// Microfarads to farads: the extended value nearest 10⁻⁶.
constexpr long double kMicro = 1e-6L;
// Degrees per radian as 180 / 3.1415926, matching the two pi above.
constexpr long double kDegreesPerRadian = 57.29578049044296832L;

// A step that is not positive never carries the capacitance past the end: the sweep would
// draw the same point for ever, or run down through zero into failures.
const char *const kStepNotPositive = "Крок зміни ємності має бути більшим від нуля";

// The capacitor's susceptance at C µF. Both reciprocals are taken as written, so a zero
// capacitance or frequency fails with division by zero.
long double CapacitorSusceptance(double f, double C)
{
    const long double w = ext::mul(ext::mul(ext::mul(kAngularFactor, f), C), kMicro);
    const long double Xc = ext::div(1, w);
    return ext::div(1, Xc);
}

// |Y| / 1 S of the coil and capacitor in parallel.
long double Admittance(double gk, double bk, long double bc)
{
    const long double detuning = ext::sub(bk, bc);
    return ext::sqrt(ext::add(ext::mul(gk, gk), ext::mul(detuning, detuning)));
}

}  // namespace

SweepTickResult SweepTick(int graph, const SweepTexts &texts, WorkingValues &working)
{
    if (graph < 1 || graph > 3)
        throw std::invalid_argument("SweepTick: graph must be 1, 2 or 3");

    // Every input is read anew, in this order, at every tick; the phase graph does not read
    // the voltage at all.
    const double f = ReadNumberText(texts.f);
    working.Zk = ReadNumberText(texts.Zk);
    working.Rk = ReadNumberText(texts.Rk);
    working.Xk = ReadNumberText(texts.Xk);
    working.Yk = ReadNumberText(texts.Yk);
    const double gk = ReadNumberText(texts.gk);
    const double bk = ReadNumberText(texts.bk);
    const double U = graph == 3 ? 0 : ReadNumberText(texts.U);
    const double Cs = ReadNumberText(texts.Cs);
    const double Ce = ReadNumberText(texts.Ce);
    const double h = ReadNumberText(texts.h);
    const double C = ReadNumberText(texts.C);

    if (!(h > 0))
        throw Failure(Failure::Kind::Other, kStepNotPositive);

    SweepTickResult result;
    // The start is always drawn, even when it lies above the end.
    if (!(C == Cs || C <= Ce)) {
        result.stop = true;
        return result;
    }

    // The points are handed out only with the rest of the tick, so a tick that fails (here or
    // in the sum below) adds nothing.
    std::vector<SweepPoint> points;
    const long double bc = CapacitorSusceptance(f, C);
    switch (graph) {
    case 1: {
        const double Ik = StoreDouble(ext::mul(U, working.Yk));
        const double Ic = StoreDouble(ext::mul(U, bc));
        const double I = StoreDouble(ext::mul(U, Admittance(gk, bk, bc)));
        points = {{C, I, CurveColour::Red}, {C, Ik, CurveColour::Green},
                  {C, Ic, CurveColour::Blue}};
        break;
    }
    case 2: {
        // Active power over apparent power, formed as written: no voltage gives 0/0.
        const long double active = ext::mul(ext::mul(U, U), gk);
        const long double apparent = ext::mul(ext::mul(Admittance(gk, bk, bc), U), U);
        points = {{C, StoreDouble(ext::div(active, apparent)), CurveColour::Navy}};
        break;
    }
    case 3: {
        const long double radians = ext::atan(ext::div(ext::sub(bk, bc), gk));
        points = {
            {C, StoreDouble(ext::mul(radians, kDegreesPerRadian)), CurveColour::Fuchsia}};
        break;
    }
    }

    // The sum is compared as a double; the next tick goes on from its 15-digit text, which
    // keeps the capacitances on exact decimals instead of piling up binary rounding.
    const double next = StoreDouble(ext::add(C, h));
    result.points = std::move(points);
    result.nextC = FullNumberText(next);
    result.stop = next > Ce;
    return result;
}
