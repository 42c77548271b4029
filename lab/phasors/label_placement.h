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
    // The lines the labels name (a phasor, a side of a triangle), at the positions PlaceLabel
    // is given as `own`: a label stands nearer its own line than any other line named here, so
    // that it reads as its own.
    std::vector<DiagramSegment> owners;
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
// With `own`, the position of the label's line in placement.owners, a box is free only where its
// box lies nearer that line than every other line of `owners` (ReadsAsItsOwn).
PlacedLabel PlaceLabel(LabelPlacement &placement, double width, double height, DiagramPoint anchor,
                       DiagramPoint direction, double gap, double turnCost = 0, int own = -1);

// Whether a label in `box` reads as the line owners[own]: the box lies nearer that line than
// every other of `owners`, or as near (within half a pixel) with its centre nearer; those other
// lines that run along the whole of its own (U·gк on U, I along U·gк near resonance: within
// 3 px) are left out, as no place could be told nearer the one than the other. A label under
// the corner of two sides reads as neither.
bool ReadsAsItsOwn(const std::vector<DiagramSegment> &owners, int own, const DiagramBox &box);

// Whether a segment passes through the box (touching its edge counts).
bool SegmentCrossesBox(const DiagramSegment &segment, const DiagramBox &box);
