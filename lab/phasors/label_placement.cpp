#include "lab/phasors/label_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/segment_clip.h"

namespace {

constexpr int kDirections = 16;
// The most rings tried around one anchor, so that the search ends whatever the input. Rings are
// at least 2 px apart, so the last lies more than 2000 px beyond the first that could reach into
// the bounds: past the far side of a diagram on any screen.
constexpr int kMostRings = 1024;

DiagramBox Grown(const DiagramBox &b, double by)
{
    return {b.left - by, b.top - by, b.width + 2 * by, b.height + 2 * by};
}

bool Overlap(const DiagramBox &a, const DiagramBox &b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool Inside(const DiagramBox &inner, const DiagramBox &outer)
{
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// From a point to the nearest point of a segment.
double DistanceTo(const DiagramSegment &s, DiagramPoint p)
{
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y, length = dx * dx + dy * dy;
    const double t =
        length > 0 ? std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length, 0.0, 1.0)
                   : 0;
    return std::hypot(s.from.x + t * dx - p.x, s.from.y + t * dy - p.y);
}

// From a box to the nearest point of a segment: 0 where the segment crosses it.
double DistanceTo(const DiagramSegment &s, const DiagramBox &b)
{
    if (SegmentCrossesBox(s, b))
        return 0;
    const auto fromBox = [&](DiagramPoint p) {
        return std::hypot(std::max({b.left - p.x, 0.0, p.x - b.left - b.width}),
                          std::max({b.top - p.y, 0.0, p.y - b.top - b.height}));
    };
    double d = std::min(fromBox(s.from), fromBox(s.to));
    for (const DiagramPoint corner :
         {DiagramPoint{b.left, b.top}, DiagramPoint{b.left + b.width, b.top},
          DiagramPoint{b.left, b.top + b.height}, DiagramPoint{b.left + b.width, b.top + b.height}})
        d = std::min(d, DistanceTo(s, corner));
    return d;
}

// Nearer by less is as near: a box at the corner of two sides stands as near to either.
constexpr double kEqualDistance = 0.5;  // px

// A line covers another when both ends of the other lie on it, within about the width of its pen
// and a half: no label could be told nearer the one than the other (I along U·gк near resonance).
constexpr double kOnTheLine = 3;  // px
bool Covers(const DiagramSegment &line, const DiagramSegment &other)
{
    return DistanceTo(line, other.from) <= kOnTheLine && DistanceTo(line, other.to) <= kOnTheLine;
}

bool Free(const LabelPlacement &p, const DiagramBox &box, int own)
{
    if (!Inside(box, p.bounds))
        return false;
    const DiagramBox grown = Grown(box, p.clearance);
    for (const DiagramBox &b : p.placed)
        if (Overlap(grown, b))
            return false;
    for (const DiagramSegment &s : p.segments)
        if (SegmentCrossesBox(s, grown))
            return false;
    // Last, as it takes the longest.
    return ReadsAsItsOwn(p.owners, own, box);
}

// The box whose edge nearest the anchor lies `distance` from it along the unit vector (ux, uy).
DiagramBox BoxAt(DiagramPoint anchor, double ux, double uy, double distance, double w, double h)
{
    const double reach = distance + std::abs(ux) * w / 2 + std::abs(uy) * h / 2;
    return {anchor.x + ux * reach - w / 2, anchor.y + uy * reach - h / 2, w, h};
}

}  // namespace

bool ReadsAsItsOwn(const std::vector<DiagramSegment> &owners, int own, const DiagramBox &box)
{
    if (own < 0 || own >= int(owners.size()))
        return true;
    const DiagramPoint centre{box.left + box.width / 2, box.top + box.height / 2};
    const DiagramSegment &mine = owners[std::size_t(own)];
    const double edge = DistanceTo(mine, box), middle = DistanceTo(mine, centre);
    for (int i = 0; i < int(owners.size()); ++i) {
        const DiagramSegment &other = owners[std::size_t(i)];
        if (i == own || Covers(other, mine))
            continue;
        const double otherEdge = DistanceTo(other, box);
        if (edge < otherEdge - kEqualDistance)
            continue;
        if (std::abs(edge - otherEdge) <= kEqualDistance && middle < DistanceTo(other, centre))
            continue;
        return false;
    }
    return true;
}

bool SegmentCrossesBox(const DiagramSegment &s, const DiagramBox &box)
{
    return ClipSegmentRange(s.from.x, s.from.y, s.to.x - s.from.x, s.to.y - s.from.y, box.left,
                            box.top, box.left + box.width, box.top + box.height)
        .has_value();
}

PlacedLabel PlaceLabel(LabelPlacement &placement, double width, double height, DiagramPoint anchor,
                       DiagramPoint direction, double gap, double turnCost, int own)
{
    PlacedLabel out;
    const double w = std::max(0.0, width), h = std::max(0.0, height);
    double first = std::atan2(direction.y, direction.x);
    if (!std::isfinite(first))
        first = 0;

    double angles[kDirections], turns[kDirections];
    for (int i = 0; i < kDirections; ++i) {
        const int turn = (i + 1) / 2;  // 0, 1, 1, 2, 2, ...: either side in turn
        turns[i] = turn * 2 * std::numbers::pi / kDirections;
        angles[i] = first + (i % 2 ? 1 : -1) * turns[i];
    }
    const double cost = std::isfinite(turnCost) ? std::max(0.0, turnCost) : 0;

    const DiagramBox &b = placement.bounds;
    // Rings a third of a label's height apart, from the first that could reach into the bounds
    // (a box's centre lies at most (w + h) / 2 farther from the anchor than its ring) out to
    // where no box could be in bounds any more.
    const double step = std::max(2.0, h / 3);
    const double outside =
        std::hypot(std::max({b.left - anchor.x, 0.0, anchor.x - b.left - b.width}),
                   std::max({b.top - anchor.y, 0.0, anchor.y - b.top - b.height}));
    const double skipped = std::floor(std::max(0.0, outside - (w + h) / 2 - gap) / step);
    const double farthest =
        std::hypot(b.width, b.height) +
        std::hypot(anchor.x - b.left - b.width / 2, anchor.y - b.top - b.height / 2);
    const bool searchable = std::isfinite(anchor.x) && std::isfinite(anchor.y) &&
                            std::isfinite(farthest) && std::isfinite(w) && std::isfinite(h);
    out.box = BoxAt(searchable ? anchor : DiagramPoint{b.left, b.top}, std::cos(first),
                    std::sin(first), gap, w, h);
    // Ring after ring while a ring could still hold a place cheaper than the best found; within
    // a ring of equal cost the earlier direction wins.
    double best = HUGE_VAL;
    double distance = gap + skipped * step;
    for (int ring = 0;
         searchable && ring < kMostRings && distance <= gap + farthest && distance - gap < best;
         ++ring, distance += step) {
        for (int i = 0; i < kDirections; ++i) {
            const double c = distance - gap + cost * turns[i] + 1e-9 * i;
            if (c >= best)
                continue;
            const DiagramBox box =
                BoxAt(anchor, std::cos(angles[i]), std::sin(angles[i]), distance, w, h);
            if (Free(placement, box, own)) {
                out.box = box;
                out.free = true;
                best = c;
            }
        }
    }
    if (!out.free) {
        // Into the bounds as far as it fits: its top left corner wins when it is too large.
        out.box.left = std::max(b.left, std::min(out.box.left, b.left + b.width - w));
        out.box.top = std::max(b.top, std::min(out.box.top, b.top + b.height - h));
        if (!std::isfinite(out.box.left) || !std::isfinite(out.box.top))
            out.box.left = b.left, out.box.top = b.top;
    }
    placement.placed.push_back(out.box);
    return out;
}
