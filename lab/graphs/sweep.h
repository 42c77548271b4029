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

// graph is 1, 2 or 3. Raises Failure before making any point when the tick fails (including a
// step that is not positive, which would never end the sweep).
SweepTickResult SweepTick(int graph, const SweepTexts &texts, WorkingValues &working);
