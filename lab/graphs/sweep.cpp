#include "lab/graphs/sweep.h"

#include <stdexcept>
#include <utility>

#include "core/extended.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "lab/circuit_steps.h"

namespace {

// A step that is not positive never carries the capacitance past the end: the sweep would
// draw the same point for ever, or run down through zero into failures.
const char *const kStepNotPositive = "Крок зміни ємності має бути більшим від нуля";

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
    const Extended bc = CapacitorSusceptance(f, C);
    switch (graph) {
    case 1: {
        const double Ik = StoreDouble(ext::mul(U, working.Yk));
        const double Ic = StoreDouble(ext::mul(U, bc));
        const double I = StoreDouble(ext::mul(U, Admittance(gk, bk, bc)));
        points = {
            {C, I, CurveColour::Red}, {C, Ik, CurveColour::Green}, {C, Ic, CurveColour::Blue}};
        break;
    }
    case 2: {
        // Active power over apparent power, formed as written: no voltage gives 0/0.
        const Extended active = ActivePower(U, gk);
        const Extended apparent = ext::mul(ext::mul(Admittance(gk, bk, bc), U), U);
        points = {{C, StoreDouble(PowerFactor(active, apparent)), CurveColour::Navy}};
        break;
    }
    case 3: {
        points = {{C, StoreDouble(PhaseAngleDegrees(gk, bk, bc)), CurveColour::Fuchsia}};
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
