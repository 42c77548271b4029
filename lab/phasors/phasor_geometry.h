#pragma once
// Where the phasors of one experiment and the triangles of conductances stand in a diagram: pure
// geometry in pixels (y grows downwards, as on a screen), computed from the voltage and the
// conductances. The voltage is the reference phasor, to the right; the coil's current lags it by
// φк, the capacitor's current leads it by 90°, and the total current closes the polygon
// I = Iк + Ic (Kirchhoff's first law). The rules of the whole diagram's layout are here too, so
// that a widget only measures its texts and draws what this gives.

#include <optional>
#include <vector>

struct DiagramPoint {
    double x = 0, y = 0;
};

struct DiagramBox {
    double left = 0, top = 0, width = 0, height = 0;
};

// One experiment: voltage in volts, the coil's conductance and susceptance and the capacitor's
// susceptance in siemens.
struct PhasorInput {
    double U = 0, gk = 0, bk = 0, bc = 0;
};

// The currents measured with the instruments in one experiment, in amperes, and the measured angle
// of I against U in degrees where it is known (positive when I lags, as the calculated φ). The
// measured polygon stands beside the calculated one at the same scale: Iк from the origin at the
// coil's angle φк, Iс from Iк's tip leading U by 90°, I from the origin at the measured φ, or at
// the calculated φ where none was measured (the magnitude is what was read; the angle then says
// nothing of its own). Values that are not numbers, negative, all zero, or a φ beyond ±90° give
// no polygon.
struct MeasuredPhasors {
    double I = 0, Ik = 0, Ic = 0;
    std::optional<double> phiDegrees;
};

// Whether measured values give a polygon: finite currents, none negative, not all zero, and φ,
// where it is given, within ±90°.
bool UsableMeasured(const MeasuredPhasors &measured);

// The measured polygon's tips; laid out only where the input and the measured values can be.
struct MeasuredPolygon {
    bool laidOut = false;
    DiagramPoint Ik;    // the measured Iк's tip
    DiagramPoint IkIc;  // the tip of Iк + Iс: where the measured I would end if the law held
    DiagramPoint I;     // the measured I's tip
};

struct PhasorLayout {
    DiagramPoint origin;
    DiagramPoint U;         // tip of the voltage
    DiagramPoint IkActive;  // tip of U·gк along U
    DiagramPoint Ik;        // tip of the coil's current; its reactive part runs IkActive → Ik
    DiagramPoint Ic;        // tip of the capacitor's current, drawn from the origin
    DiagramPoint IcAtIk;    // the capacitor's current moved to the coil's tip: Ik → I
    DiagramPoint I;         // tip of the total current
    double pixelsPerVolt = 0;
    double pixelsPerAmpere = 0;  // one scale for every current; 0 when there is no current
    double phiDegrees = 0;       // of I against U, positive when I lags
    double phikDegrees = 0;      // of Iк against U, positive when Iк lags
    MeasuredPolygon measured;    // where measured currents are given
};

// Lays the phasors out in `box`: the voltage spans the box's width, and the one current scale is
// the largest at which every current and the closing polygon, and the measured polygon where it
// is given, fit the box. A negative or non-finite input, or a coil without conductance, gives the
// layout of a zero input (everything at the origin, scales 0, no measured polygon).
PhasorLayout LayOutPhasors(const PhasorInput &input, const DiagramBox &box,
                           const std::optional<MeasuredPhasors> &measured = std::nullopt);

// A right triangle of conductances: g along the axis, b across it (downwards for an inductive,
// positive b), Y the hypotenuse.
struct ConductanceTriangle {
    DiagramPoint origin;
    DiagramPoint g;  // tip of g; b runs g → Y
    DiagramPoint Y;  // tip of Y
};

struct TriangleLayout {
    ConductanceTriangle coil;     // gк, bк, Yк
    ConductanceTriangle circuit;  // g = gк, b = bк − bc, Y
    double pixelsPerSiemens = 0;  // one scale for both; 0 when there is nothing to draw
};

// The two triangles side by side in `box`, the coil's on the left, at the largest common scale
// at which both fit. Inputs as for LayOutPhasors (the voltage is not used).
TriangleLayout LayOutTriangles(const PhasorInput &input, const DiagramBox &box);

// ---- The diagram's layout ----------------------------------------------------------------------
// Lengths in pixels of the diagram (a printer's or a PDF's painter is scaled to them first);
// shares are of the length they are named after.

// Around the whole diagram, px.
inline constexpr double kDiagramPadding = 8;
// Between the caption (with its note) and the two panels, px.
inline constexpr double kHeaderGap = 10;
// The least room for the two panels, px: in less the phasors and their labels could not be
// read, and only the caption and the note are shown.
inline constexpr double kLeastPanelsWidth = 160, kLeastPanelsHeight = 80;
// A diagram too low for that is drawn compact: without the panels' titles (the labels' names
// say which triangle is which), the panels this far under the caption and at least this tall.
inline constexpr double kCompactHeaderGap = 4, kLeastCompactPanelsHeight = 40;
// The phasor diagram's share of the width: it has eight labels to the triangles' three each.
inline constexpr double kPhasorPanelShare = 0.6;
// The triangles' panel may take up to this share where its labels need it: a low diagram's
// phasors are as long as its height lets them be, not its width.
inline constexpr double kMostTrianglesShare = 0.6;
// Half the space between the two panels, px.
inline constexpr double kHalfPanelGap = 6;
// Under a panel's title, px.
inline constexpr double kPanelTitleGap = 2;
// From a label's anchor to its nearest edge, px: close enough that the label reads as its
// anchor's.
inline constexpr double kLabelGap = 3;

// How far a label would rather go than turn away from its side of the anchor, in px a radian:
// a tip's label may go round the tip, an angle's keeps inside its angle, and the parts of Iк
// keep to one side of their line.
inline constexpr double kTipTurnCost = 8, kAngleTurnCost = 40, kPartTurnCost = 20;

// A shorter phasor or side is not drawn, px: it would be a dot under its own arrow head.
inline constexpr double kShortestDrawn = 0.5;
// Arrow heads' lengths, px: of the phasors, and of the dashed parts and of Ic moved to Iк's tip.
inline constexpr double kHeadLength = 11, kPartHeadLength = 8;
// The total current is drawn at least this long, px, in its own direction: near resonance it is
// a small part of Iк and Iс and would be lost under its head. Its label says it is then not to
// scale, and its true value.
inline constexpr double kLeastTotalLength = 2 * kHeadLength + 10;
// A head takes at most this share of a short arrow, so that some of its line shows; its
// half-width is this share of its length; the line stops this share of the way into the head,
// so that its flat end does not show past the point.
inline constexpr double kMostHeadShare = 0.45, kHeadHalfWidthShare = 0.38, kLineIntoHeadShare = 0.7;

// The phasors' panel. Room for the labels beside the tips on the right (the voltage reaches the
// box's right edge, the currents often do), for U·bк's at the origin on the left and for a line
// of labels above and below, each at most this share of the panel's width or height, so that a
// long label cannot squeeze the phasors away.
inline constexpr double kTipLabelsShare = 0.35, kOriginLabelShare = 0.2, kLabelLinesShare = 0.2;
// The least box the phasors are drawn in, px.
inline constexpr double kLeastPhasorBox = 20;
// The currents' box against the voltage's: the voltage always reaches past the currents, its
// head clear of theirs.
inline constexpr double kCurrentsShare = 0.82;
// The arcs of φ and φк stay small: this share of the shorter current, within 14 to 40 px, and
// within this share of I (φ's) so that it keeps clear of I's head.
inline constexpr double kArcShare = 0.28, kLeastArcRadius = 14, kMostArcRadius = 40,
                        kArcInIShare = 0.7;
// φк's arc this far outside φ's, px, within this share of Iк.
inline constexpr double kArcSpacing = 12, kArcInIkShare = 0.85;
// A smaller angle, degrees, or a smaller arc, px, is not drawn; its label stands by the origin.
inline constexpr double kLeastArcDegrees = 0.5, kLeastDrawnArc = 6;
// An arc's chords, about this long, px; never fewer than kLeastChords, and never more than
// kMostChords whatever the radius (the arcs drawn here need about twenty at most).
inline constexpr double kChordLength = 3;
inline constexpr int kLeastChords = 4, kMostChords = 360;
// U·gк's label stands this share of the way to its tip, clear of the arcs at the origin.
inline constexpr double kActiveLabelShare = 0.7;

// The triangles' panel: the two stand one above the other when the panel is at least this share
// of its width tall, with this gap, px, and side by side with the other gap otherwise.
inline constexpr double kStackedShare = 0.9, kStackedGap = 8, kSideBySideGap = 12;
// Room for the b sides' labels on the right, at most this share of a cell's width; on the left a
// label's height and two gaps, at most this share, for Y's label, which stands outside the
// hypotenuse; and a line of labels above and below, at most this share of the cell's height.
inline constexpr double kBLabelShare = 0.45, kTriangleLeftShare = 0.1, kTriangleLinesShare = 0.25;
// The least box a triangle is drawn in, px.
inline constexpr double kLeastTriangleBox = 10;
// The room left of a triangle for its Y label grows at most to this share of a cell's width, in
// at most so many turns, and only by more than a pixel at a time.
inline constexpr double kTriangleLeftMostShare = 0.5;
inline constexpr int kRoomTurns = 4;
inline constexpr double kOnePixel = 1;
// Each triangle's share of its half of the geometry's box: the rest keeps the two apart.
inline constexpr double kTriangleShare = 0.9;
// The right angle's mark, px; shown where both of its sides are longer than three marks.
inline constexpr double kRightAngleMark = 6;

// Where a label is to go: next to `anchor`, towards `direction`, turning away from it at
// `turnCost` px a radian (PlaceLabel in label_placement.h).
struct LabelSpot {
    DiagramPoint anchor, direction;
    double turnCost = kTipTurnCost;
};

// An arrow from `from` to `tip`: the line stroked, which stops inside the head, and the head
// filled (the triangle tip, wingA, wingB). Not drawn when shorter than kShortestDrawn.
struct DiagramArrow {
    bool drawn = false;
    DiagramPoint from, lineEnd;
    DiagramPoint tip, wingA, wingB;
};
DiagramArrow LayOutArrow(DiagramPoint from, DiagramPoint tip, double headLength);

// The arc of an angle of `degrees` (positive clockwise, as y grows downwards) from the
// direction of U, as the ends of its chords.
std::vector<DiagramPoint> ArcPoints(DiagramPoint centre, double radius, double degrees);

// The two panels side by side in `inner` (the diagram without its padding), below the caption
// and the note, which take `headerHeight`; fits is false when the panels would be smaller than
// kLeastPanelsWidth × kLeastPanelsHeight (kLeastCompactPanelsHeight where `compact`).
struct DiagramPanels {
    bool fits = false;
    DiagramBox phasors, triangles;
};
// The triangles' panel is `leastTrianglesWidth` wide where its share would be narrower, within
// kMostTrianglesShare of the width.
DiagramPanels SplitDiagram(const DiagramBox &inner, double headerHeight,
                           double leastTrianglesWidth = 0, bool compact = false);

// The sizes of the labels the phasors leave room for, measured by the caller, px.
struct PhasorLabelSizes {
    double tipWidth = 0;       // the widest of U's, I's and Iк's, beside the tips
    double reactiveWidth = 0;  // U·bк's, left of the origin
    double height = 0;         // a line of labels
};

// The arc of φ or φк at the origin, and where its label goes: at the middle of the arc, or by
// the origin when the arc is not drawn.
struct AngleArc {
    bool drawn = false;
    double radius = 0, degrees = 0;
    LabelSpot label;
};

// The phasors in the panel below its title, and where their labels go.
struct PhasorPanel {
    bool fits = false;  // false: too little room, or nothing to draw
    // The tips as PhasorLayout has them, the voltage's at its own scale; IkReactive is the tip of
    // Iк's reactive part drawn from the origin, (origin.x, Ik.y).
    DiagramPoint origin, U, Ik, Ic, IkActive, IkReactive, IcAtIk, I;
    AngleArc phi, phik;
    LabelSpot labelU, labelI, labelIk, labelIc, labelActive, labelReactive;
    // I is drawn longer than the currents' scale gives it (kLeastTotalLength): I runs from the
    // origin to `I` all the same, and IcAtIk still ends where the scale puts I's tip.
    bool lengthenedI = false;
    MeasuredPolygon measured;  // at the currents' scale, where measured currents are given
};
PhasorPanel LayOutPhasorPanel(const PhasorInput &input, const DiagramBox &content,
                              const PhasorLabelSizes &labels,
                              const std::optional<MeasuredPhasors> &measured = std::nullopt);

// The triangles' panel in two cells, the coil's first, each with its title at its top.
struct TriangleCells {
    bool stacked = false;  // one above the other; side by side otherwise
    DiagramBox cells[2];
};
// Side by side unless the panel is tall (kStackedShare), or a cell side by side would be narrower
// than `leastCellWidth` while one above the other is at least `leastCellHeight` tall.
TriangleCells SplitTrianglePanel(const DiagramBox &panel, double leastCellWidth = 0,
                                 double leastCellHeight = 0);

// One triangle in its cell, with the right angle's mark and the places of its labels.
struct PlacedTriangle {
    DiagramPoint origin, g, Y;  // the sides: origin → g, g → Y (b), origin → Y
    bool marksRightAngle = false;
    DiagramPoint mark[3];  // a polyline at g
    LabelSpot labelG, labelB, labelY;
};
struct TrianglePanel {
    bool fits = false;  // false: too little room, or nothing to draw
    PlacedTriangle coil, circuit;
};
// `contents`: the two cells below their titles; `bLabelWidth`, `yLabelWidth`: the wider of the
// two b labels, of the two Y labels. Both triangles at one scale, centred across the width the
// labels leave, with room on the left for a Y label beside a steep hypotenuse; down the height
// each in its own cell when they are stacked, the two together when side by side.
TrianglePanel LayOutTrianglePanel(const PhasorInput &input, const TriangleCells &cells,
                                  const DiagramBox (&contents)[2], double bLabelWidth,
                                  double labelHeight, double yLabelWidth = 0);
// The same with `left` px of each cell kept free on the left.
TrianglePanel LayOutTrianglePanel(const PhasorInput &input, const TriangleCells &cells,
                                  const DiagramBox (&contents)[2], double bLabelWidth,
                                  double labelHeight, double yLabelWidth, double left);
