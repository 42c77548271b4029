#pragma once
// The values measured with the instruments as points over the three charts' calculated curves: the
// currents over graph 1, cos φ over graph 2, φ over graph 3, each with its error bars. No Qt.

#include <optional>
#include <vector>

struct MeasuredPoint {
    double x = 0;              // the capacitance, мкФ
    double y = 0;              // in the chart's unit (А, none, °)
    std::optional<double> dx;  // half the horizontal bar (the capacitor's tolerance); none: no bar
    std::optional<double> dy;  // half the vertical bar (±Δ); none: no bar
    int experiment = 0;        // the number of the experiment it was read in; 0: none

    bool operator==(const MeasuredPoint &) const = default;
};

struct MeasuredChartPoints {
    std::vector<MeasuredPoint> I, Ik, Ic;  // graph 1
    std::vector<MeasuredPoint> cosPhi;     // graph 2
    std::vector<MeasuredPoint> phi;        // graph 3, degrees

    bool empty() const
    {
        return I.empty() && Ik.empty() && Ic.empty() && cosPhi.empty() && phi.empty();
    }
    bool operator==(const MeasuredChartPoints &) const = default;
};
