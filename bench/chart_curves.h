#pragma once
// Curves shaped like the graphs of the exercise, for the chart benchmark and the demo: a coil of
// 100 Ω resistance and 395 Ω reactance at 50 Hz on 220 V, with the capacitance swept from 1 to
// 16 µF in steps of 0.1 µF (151 points), resonance near 7.6 µF.

#include <cmath>
#include <numbers>
#include <vector>

struct DemoPoint {
    double c;  // µF
    double I, Ik, Ic, cosPhi, phi;
};

inline std::vector<DemoPoint> DemoCurves(int count = 151)
{
    const double U = 220, omega = 2 * std::numbers::pi * 50, R = 100, X = 395;
    constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
    const double g = R / (R * R + X * X), b = X / (R * R + X * X);
    const double Ik = U / std::sqrt(R * R + X * X);
    std::vector<DemoPoint> points;
    for (int i = 0; i < count; ++i) {
        const double c = 1 + 0.1 * i;
        const double bc = omega * c * 1e-6;
        const double y = std::sqrt(g * g + (b - bc) * (b - bc));
        points.push_back(
            {c, U * y, Ik, U * bc, g / y, std::atan((b - bc) / g) * kDegreesPerRadian});
    }
    return points;
}
