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

SweepInputs ReadSweepInputs(int graph, const SweepTexts &texts, WorkingValues &working)
{
    if (graph < 1 || graph > 3)
        throw std::invalid_argument("SweepTick: graph must be 1, 2 or 3");

    // Every input is read anew, in this order, at every tick; the phase graph does not read
    // the voltage at all.
    SweepInputs in;
    in.f = ReadNumberText(texts.f);
    in.Zk = working.Zk = ReadNumberText(texts.Zk);
    in.Rk = working.Rk = ReadNumberText(texts.Rk);
    in.Xk = working.Xk = ReadNumberText(texts.Xk);
    in.Yk = working.Yk = ReadNumberText(texts.Yk);
    in.gk = ReadNumberText(texts.gk);
    in.bk = ReadNumberText(texts.bk);
    in.U = graph == 3 ? 0 : ReadNumberText(texts.U);
    in.Cs = ReadNumberText(texts.Cs);
    in.Ce = ReadNumberText(texts.Ce);
    in.h = ReadNumberText(texts.h);
    in.C = ReadNumberText(texts.C);
    return in;
}

SweepTickResult SweepTick(int graph, const SweepTexts &texts, WorkingValues &working)
{
    return SweepTickOf(graph, ReadSweepInputs(graph, texts, working), working);
}

SweepTickResult SweepTickOf(int graph, const SweepInputs &in, WorkingValues &working)
{
    if (graph < 1 || graph > 3)
        throw std::invalid_argument("SweepTick: graph must be 1, 2 or 3");
    working.Zk = in.Zk;
    working.Rk = in.Rk;
    working.Xk = in.Xk;
    working.Yk = in.Yk;
    const double f = in.f, gk = in.gk, bk = in.bk, U = in.U, Cs = in.Cs, Ce = in.Ce, h = in.h,
                 C = in.C;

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

std::vector<SweepPoint> SweepCurves(int graph, const SweepInputs &first)
{
    std::vector<SweepPoint> curves;
    SweepInputs in = first;
    WorkingValues working;
    for (int tick = 0; tick < kMostRedrawnTicks; ++tick) {
        SweepTickResult result;
        try {
            result = SweepTickOf(graph, in, working);
        } catch (const Failure &) {
            break;
        }
        curves.insert(curves.end(), result.points.begin(), result.points.end());
        if (result.stop || !result.nextC)
            break;
        // The next tick reads the capacitance from the text this one wrote, as on the page.
        in.C = ReadNumberText(*result.nextC);
    }
    return curves;
}
