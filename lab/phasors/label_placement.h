#pragma once
// Where a label goes in a picture: next to its anchor (the tip of a phasor, the middle of a
// side), clear of every line of the picture and of the labels placed before it. Pure geometry in
// pixels, y downwards, like phasor_geometry.h.

#include <vector>

#include "lab/phasors/phasor_geometry.h"

struct DiagramSegment {
    DiagramPoint from, to;
};

// What the labels of one picture must keep clear of; each label placed is added to `placed`.
struct LabelPlacement {
    DiagramBox bounds;                     // every label lies inside
    std::vector<DiagramSegment> segments;  // no label crosses one
    std::vector<DiagramBox> placed;        // no label overlaps one (titles may be put here too)
    double clearance = 2;                  // free pixels kept around a label
};

struct PlacedLabel {
    DiagramBox box;
    bool free = false;  // false when no free place was found and the label overlaps something
};

// Places a label of width × height by its anchor and adds its box to placement.placed. It tries
// sixteen directions around the anchor, the preferred one (dx, dy, of any length) first and then
// turning further and further to either side, with the label's nearest edge `gap` from the
// anchor, then the same directions farther out, ring after ring, until the bounds are left
// behind; from an anchor outside the bounds, from the first ring that could reach into them. At
// most 1024 rings are tried, whatever the input. Of the boxes in bounds that cross no segment and
// overlap no placed box it takes the nearest, where turning away from the preferred direction
// counts as `turnCost` pixels of distance a radian (0: the nearest ring wins, and within it the
// least turn): a label of an angle keeps to its angle, a label of a tip may go round it. When no
// box is free, the label goes to the first place tried, moved into the bounds as far as it fits.
PlacedLabel PlaceLabel(LabelPlacement &placement, double width, double height, DiagramPoint anchor,
                       DiagramPoint direction, double gap, double turnCost = 0);

// Whether a segment passes through the box (touching its edge counts).
bool SegmentCrossesBox(const DiagramSegment &segment, const DiagramBox &box);
