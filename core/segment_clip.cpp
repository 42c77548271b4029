#include "core/segment_clip.h"

#include <algorithm>

std::optional<std::pair<double, double>> ClipSegmentRange(double x, double y, double dx, double dy,
                                                          double left, double top, double right,
                                                          double bottom)
{
    double t0 = 0;
    double t1 = 1;
    // Each edge as p * t <= q: the part of the segment on the inner side of the edge.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x - left, right - x, y - top, bottom - y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;  // parallel to the edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return std::pair{t0, t1};
}
