#pragma once
// Clipping a straight segment to an upright box (Liang–Barsky), for the charts' lines and for
// keeping a picture's labels off its lines.

#include <optional>
#include <utility>

// The part of the segment from (x, y) along (dx, dy), t from 0 to 1, that lies in the box from
// (left, top) to (right, bottom), edges included: its range of t, or none when the segment misses
// the box.
std::optional<std::pair<double, double>> ClipSegmentRange(double x, double y, double dx, double dy,
                                                          double left, double top, double right,
                                                          double bottom);
