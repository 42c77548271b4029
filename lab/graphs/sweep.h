#pragma once
// One tick of a capacitance sweep: its points, the next sweep capacitance and the stop rule.

#include <optional>
#include <string>
#include <vector>
#include "core/working_values.h"

enum class CurveColour { Red, Green, Blue, Navy, Fuchsia };

struct SweepPoint {
    double x = 0;  // the sweep capacitance, microfarads
    double y = 0;
    CurveColour colour = CurveColour::Red;
};

// The input texts of a tick (UTF-8, as the controls show them).
struct SweepTexts {
    std::string f;                       // Edit3
    std::string Zk, Rk, Xk, Yk, gk, bk;  // Edit6 ... Edit11
    std::string U;                       // SpinEdit1 (not read for graph 3)
    std::string Cs;                      // SpinEdit4
    std::string Ce;                      // SpinEdit5
    std::string h;                       // ComboBox1
    std::string C;                       // StaticText35, the sweep capacitance
};

struct SweepTickResult {
    std::vector<SweepPoint> points;    // in series order; empty when none were made
    std::optional<std::string> nextC;  // full number text of C + h, when points were made
    bool stop = false;
};

// The values a tick read from its texts: what decides its points. A sweep whose every tick read
// the same values but the sweep capacitance is drawn again from the values of its first tick.
struct SweepInputs {
    double f = 0;
    double Zk = 0, Rk = 0, Xk = 0, Yk = 0, gk = 0, bk = 0;
    double U = 0;  // 0 for graph 3, which does not read it
    double Cs = 0, Ce = 0, h = 0;
    double C = 0;  // the sweep capacitance of the tick

    bool operator==(const SweepInputs &) const = default;
};

// graph is 1, 2 or 3. Raises Failure before making any point when the tick fails (including a
// step that is not positive, which would never end the sweep).
SweepTickResult SweepTick(int graph, const SweepTexts &texts, WorkingValues &working);

// The first half of a tick: its texts read in the tick's order, each coil value stored into
// `working` as it is read (a failure leaves the earlier ones stored).
SweepInputs ReadSweepInputs(int graph, const SweepTexts &texts, WorkingValues &working);
// The second half: the tick's points from the values read.
SweepTickResult SweepTickOf(int graph, const SweepInputs &inputs, WorkingValues &working);

// The most ticks a sweep is drawn again with: far beyond the 300 of the page's widest sweep at
// its finest step, and few enough to be drawn at once.
inline constexpr int kMostRedrawnTicks = 20000;

// Every point a whole sweep makes from the values of its first tick, tick after tick until it
// stops, as the chart pages draw them: each tick's points in series order. A tick that fails
// ends it with the points made so far, as it ends the sweep on the page; so does the
// kMostRedrawnTicks-th tick.
std::vector<SweepPoint> SweepCurves(int graph, const SweepInputs &first);
