#include "lab/phasors/phasor_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lab/constants.h"

namespace {

bool Usable(const PhasorInput &in)
{
    return std::isfinite(in.U) && std::isfinite(in.gk) && std::isfinite(in.bk) &&
           std::isfinite(in.bc) && in.U >= 0 && in.gk > 0 && in.bc >= 0;
}

double Degrees(double radians)
{
    return radians * static_cast<double>(kDegreesPerRadian);
}

// The largest scale at which extents (in the quantity's unit) fit into the pixels available; 0
// when there is nothing to fit.
double FittingScale(double pixelsX, double extentX, double pixelsY, double extentY)
{
    double scale = 0;
    if (extentX > 0)
        scale = pixelsX / extentX;
    if (extentY > 0)
        scale = scale > 0 ? std::min(scale, pixelsY / extentY) : pixelsY / extentY;
    return std::isfinite(scale) && scale > 0 ? scale : 0;
}

// The measured polygon's tips in amperes from the origin, x along U and y downwards (lagging).
struct MeasuredAmperes {
    DiagramPoint Ik, IkIc, I;
};

MeasuredAmperes MeasuredTips(const PhasorInput &in, const MeasuredPhasors &m)
{
    // The coil's angle from its conductances; I at the measured φ or the calculated one.
    const double Yk = std::hypot(in.gk, in.bk);
    const DiagramPoint ik{m.Ik * in.gk / Yk, m.Ik * in.bk / Yk};
    double cosPhi = 0, sinPhi = 0;
    if (m.phiDegrees) {
        const double radians = *m.phiDegrees * std::numbers::pi / 180;
        cosPhi = std::cos(radians);
        sinPhi = std::sin(radians);
    } else {
        const double b = in.bk - in.bc, Y = std::hypot(in.gk, b);
        cosPhi = in.gk / Y;
        sinPhi = b / Y;
    }
    return {ik, {ik.x, ik.y - m.Ic}, {m.I * cosPhi, m.I * sinPhi}};
}

}  // namespace

bool UsableMeasured(const MeasuredPhasors &m)
{
    const auto current = [](double v) { return std::isfinite(v) && v >= 0; };
    return current(m.I) && current(m.Ik) && current(m.Ic) && m.I + m.Ik + m.Ic > 0 &&
           (!m.phiDegrees || (std::isfinite(*m.phiDegrees) && std::abs(*m.phiDegrees) <= 90));
}

PhasorLayout LayOutPhasors(const PhasorInput &input, const DiagramBox &box,
                           const std::optional<MeasuredPhasors> &measured)
{
    PhasorLayout out;
    const bool usable = Usable(input);
    const PhasorInput in = usable ? input : PhasorInput{};
    const double Ia = in.U * in.gk;   // active part of Iк, along U
    const double Ikr = in.U * in.bk;  // reactive part of Iк, lagging: downwards when positive
    const double Ic = in.U * in.bc;   // leading: upwards
    const double Iy = Ikr - Ic;       // downward component of I

    // Vertically the picture reaches from the highest to the lowest point of the polygon.
    double up = std::max({0.0, Ic, -Ikr, -Iy});
    double down = std::max({0.0, Ikr, Iy, -Ic});
    double across = Ia;
    // The measured polygon at the same scale: the picture reaches round both.
    std::optional<MeasuredAmperes> m;
    if (usable && in.gk > 0 && measured && UsableMeasured(*measured)) {
        m = MeasuredTips(in, *measured);
        for (const DiagramPoint &p : {m->Ik, m->IkIc, m->I}) {
            up = std::max(up, -p.y);
            down = std::max(down, p.y);
            across = std::max(across, p.x);
        }
    }
    out.pixelsPerAmpere = FittingScale(box.width, across, box.height, up + down);
    out.origin = {box.left,
                  box.top + (up + down > 0 ? box.height * up / (up + down) : box.height / 2)};
    const double s = out.pixelsPerAmpere;
    out.pixelsPerVolt = in.U > 0 ? box.width / in.U : 0;
    out.U = {box.left + in.U * out.pixelsPerVolt, out.origin.y};
    out.IkActive = {out.origin.x + Ia * s, out.origin.y};
    out.Ik = {out.IkActive.x, out.origin.y + Ikr * s};
    out.Ic = {out.origin.x, out.origin.y - Ic * s};
    out.IcAtIk = {out.Ik.x, out.Ik.y - Ic * s};
    out.I = {out.origin.x + Ia * s, out.origin.y + Iy * s};
    if (in.gk > 0) {
        out.phikDegrees = Degrees(std::atan(in.bk / in.gk));
        out.phiDegrees = Degrees(std::atan((in.bk - in.bc) / in.gk));
    }
    if (m && s > 0) {
        const auto at = [&](DiagramPoint p) {
            return DiagramPoint{out.origin.x + p.x * s, out.origin.y + p.y * s};
        };
        out.measured = {true, at(m->Ik), at(m->IkIc), at(m->I)};
    }
    return out;
}

TriangleLayout LayOutTriangles(const PhasorInput &input, const DiagramBox &box)
{
    TriangleLayout out;
    const PhasorInput in = Usable(input) ? input : PhasorInput{};
    const double b = in.bk - in.bc;
    // Each triangle has half the width; both share the height, measured from the highest to the
    // lowest of their b sides.
    const double up = std::max({0.0, -in.bk, -b});
    const double down = std::max({0.0, in.bk, b});
    const double half = box.width / 2;
    out.pixelsPerSiemens = FittingScale(half * kTriangleShare, in.gk, box.height, up + down);
    const double s = out.pixelsPerSiemens;
    const double y0 = box.top + (up + down > 0 ? box.height * up / (up + down) : box.height / 2);
    const auto triangle = [&](double left, double bValue) {
        ConductanceTriangle t;
        t.origin = {left, y0};
        t.g = {left + in.gk * s, y0};
        t.Y = {t.g.x, y0 + bValue * s};
        return t;
    };
    out.coil = triangle(box.left, in.bk);
    out.circuit = triangle(box.left + half, b);
    return out;
}

namespace {

double Distance(DiagramPoint from, DiagramPoint to)
{
    return std::hypot(to.x - from.x, to.y - from.y);
}

DiagramPoint Middle(DiagramPoint a, DiagramPoint b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

bool Finite(DiagramPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The direction from `from` to `to`, or `otherwise` where the two are one point.
DiagramPoint Along(DiagramPoint from, DiagramPoint to, DiagramPoint otherwise)
{
    const DiagramPoint v{to.x - from.x, to.y - from.y};
    return std::hypot(v.x, v.y) > 0 ? v : otherwise;
}

AngleArc ArcOf(DiagramPoint origin, double radius, double degrees, DiagramPoint undrawnDirection)
{
    AngleArc arc;
    arc.radius = radius;
    arc.degrees = degrees;
    arc.drawn = std::abs(degrees) >= kLeastArcDegrees && radius >= kLeastDrawnArc;
    // The label at the arc's middle, pointing away from the origin.
    const double half = arc.drawn ? degrees * std::numbers::pi / 360 : 0;
    const double r = std::max(radius, kLeastDrawnArc);
    arc.label.anchor = {origin.x + std::cos(half) * r, origin.y + std::sin(half) * r};
    arc.label.direction =
        arc.drawn ? DiagramPoint{arc.label.anchor.x - origin.x, arc.label.anchor.y - origin.y}
                  : undrawnDirection;
    arc.label.turnCost = kAngleTurnCost;
    return arc;
}

}  // namespace

DiagramArrow LayOutArrow(DiagramPoint from, DiagramPoint tip, double headLength)
{
    DiagramArrow a;
    const DiagramPoint v{tip.x - from.x, tip.y - from.y};
    const double length = std::hypot(v.x, v.y);
    if (!(length >= kShortestDrawn))
        return a;
    const DiagramPoint u{v.x / length, v.y / length}, n{-u.y, u.x};
    const double h = std::min(headLength, length * kMostHeadShare), half = h * kHeadHalfWidthShare;
    const DiagramPoint base{tip.x - u.x * h, tip.y - u.y * h};
    const double into = h * kLineIntoHeadShare;
    a.drawn = true;
    a.from = from;
    a.lineEnd = {tip.x - u.x * into, tip.y - u.y * into};
    a.tip = tip;
    a.wingA = {base.x + n.x * half, base.y + n.y * half};
    a.wingB = {base.x - n.x * half, base.y - n.y * half};
    return a;
}

std::vector<DiagramPoint> ArcPoints(DiagramPoint centre, double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    const double wanted = std::ceil(std::abs(radians) * radius / kChordLength);
    const int chords = !(wanted < kMostChords) ? kMostChords : std::max(kLeastChords, int(wanted));
    std::vector<DiagramPoint> points;
    points.reserve(chords + 1);
    for (int i = 0; i <= chords; ++i) {
        const double a = radians * i / chords;  // y downwards: a lagging angle turns clockwise
        points.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    return points;
}

DiagramPanels SplitDiagram(const DiagramBox &inner, double headerHeight, double leastTrianglesWidth,
                           bool compact)
{
    DiagramPanels out;
    const double gap = compact ? kCompactHeaderGap : kHeaderGap;
    const double top = inner.top + headerHeight + (headerHeight > 0 ? gap : 0);
    const double height = inner.top + inner.height - top;
    if (height < (compact ? kLeastCompactPanelsHeight : kLeastPanelsHeight) ||
        inner.width < kLeastPanelsWidth)
        return out;
    // The triangles' share, or what they ask for up to their most.
    const double triangles =
        std::max(inner.width * (1 - kPhasorPanelShare),
                 std::min(leastTrianglesWidth + kHalfPanelGap, inner.width * kMostTrianglesShare));
    const double split = inner.width - triangles;
    out.fits = true;
    out.phasors = {inner.left, top, split - kHalfPanelGap, height};
    out.triangles = {inner.left + split + kHalfPanelGap, top, inner.width - split - kHalfPanelGap,
                     height};
    return out;
}

PhasorPanel LayOutPhasorPanel(const PhasorInput &input, const DiagramBox &content,
                              const PhasorLabelSizes &labels,
                              const std::optional<MeasuredPhasors> &measured)
{
    PhasorPanel out;
    const double right = std::min(labels.tipWidth + 2 * kLabelGap, content.width * kTipLabelsShare);
    const double left =
        std::min(labels.reactiveWidth + 2 * kLabelGap, content.width * kOriginLabelShare);
    const double vertical =
        std::min(labels.height + 2 * kLabelGap, content.height * kLabelLinesShare);
    const DiagramBox box{content.left + left, content.top + vertical, content.width - right - left,
                         content.height - vertical - vertical};
    if (box.width < kLeastPhasorBox || box.height < kLeastPhasorBox)
        return out;

    // The currents in a box a little narrower than the voltage's, at the same origin.
    const PhasorLayout voltage = LayOutPhasors(input, box, measured);
    const PhasorLayout l =
        LayOutPhasors(input, {box.left, box.top, box.width * kCurrentsShare, box.height}, measured);
    for (const DiagramPoint &p : {voltage.U, l.origin, l.IkActive, l.Ik, l.Ic, l.IcAtIk, l.I})
        if (!Finite(p))
            return out;
    if (!(l.pixelsPerAmpere > 0) || !(voltage.pixelsPerVolt > 0))
        return out;

    const DiagramPoint o = l.origin;
    out.fits = true;
    out.origin = o;
    out.U = voltage.U;
    out.Ik = l.Ik;
    out.Ic = l.Ic;
    out.IkActive = l.IkActive;
    out.IkReactive = {o.x, l.Ik.y};
    out.IcAtIk = l.IcAtIk;
    out.I = l.I;
    if (const double drawn = Distance(o, l.I);
        drawn >= kShortestDrawn && drawn < kLeastTotalLength) {
        const double stretch = kLeastTotalLength / drawn;
        out.I = {o.x + (l.I.x - o.x) * stretch, o.y + (l.I.y - o.y) * stretch};
        out.lengthenedI = true;
    }
    if (l.measured.laidOut && Finite(l.measured.Ik) && Finite(l.measured.IkIc) &&
        Finite(l.measured.I))
        out.measured = l.measured;

    const double lengthI = Distance(o, out.I), lengthIk = Distance(o, l.Ik);
    const double rPhi = std::min(
        std::clamp(kArcShare * std::min(lengthI, lengthIk), kLeastArcRadius, kMostArcRadius),
        kArcInIShare * lengthI);
    out.phi = ArcOf(o, rPhi, l.phiDegrees, {1, -2});
    out.phik =
        ArcOf(o, std::min(rPhi + kArcSpacing, kArcInIkShare * lengthIk), l.phikDegrees, {1, 2});

    out.labelU = {voltage.U, {1, 0}};
    out.labelI = {out.I, Along(o, out.I, {1, 0})};
    out.labelIk = {l.Ik, Along(o, l.Ik, {1, 1})};
    out.labelIc = {l.Ic, {0, -1}};
    // U·gк's label on the side of its line away from Iк, U·bк's left of its line.
    out.labelActive = {{o.x + (l.IkActive.x - o.x) * kActiveLabelShare,
                        o.y + (l.IkActive.y - o.y) * kActiveLabelShare},
                       {0, l.Ik.y >= o.y ? -1.0 : 1.0},
                       kPartTurnCost};
    out.labelReactive = {Middle(o, out.IkReactive), {-1, 0}, kPartTurnCost};
    return out;
}

TriangleCells SplitTrianglePanel(const DiagramBox &panel, double leastCellWidth,
                                 double leastCellHeight)
{
    TriangleCells out;
    // Side by side the cells are half as wide: where that is too narrow for a triangle between
    // its labels, one above the other, if that leaves each cell tall enough.
    const double sideBySideWidth = (panel.width - kSideBySideGap) / 2;
    const double stackedHeight = (panel.height - kStackedGap) / 2;
    out.stacked = panel.height >= panel.width * kStackedShare ||
                  (sideBySideWidth < leastCellWidth && stackedHeight >= leastCellHeight);
    if (out.stacked) {
        const double h = (panel.height - kStackedGap) / 2;
        out.cells[0] = {panel.left, panel.top, panel.width, h};
        out.cells[1] = {panel.left, panel.top + h + kStackedGap, panel.width, h};
    } else {
        const double w = (panel.width - kSideBySideGap) / 2;
        out.cells[0] = {panel.left, panel.top, w, panel.height};
        out.cells[1] = {panel.left + w + kSideBySideGap, panel.top, w, panel.height};
    }
    return out;
}

namespace {

// A triangle of the geometry moved by `shift` into its cell, its mark and its labels' places.
PlacedTriangle Placed(const ConductanceTriangle &t, DiagramPoint shift)
{
    PlacedTriangle out;
    const DiagramPoint o{t.origin.x + shift.x, t.origin.y + shift.y},
        g{t.g.x + shift.x, t.g.y + shift.y}, Y{t.Y.x + shift.x, t.Y.y + shift.y};
    out.origin = o;
    out.g = g;
    out.Y = Y;
    const double down = Y.y >= g.y ? 1 : -1, mark = kRightAngleMark;
    out.marksRightAngle = Distance(o, g) > 3 * mark && std::abs(Y.y - g.y) > 3 * mark;
    out.mark[0] = {g.x - mark, g.y};
    out.mark[1] = {g.x - mark, g.y + down * mark};
    out.mark[2] = {g.x, g.y + down * mark};
    // Each label outside its side: g away from b, b to the right, Y away from the right angle
    // (below a flat triangle's g, which takes the place above).
    const DiagramPoint midY = Middle(o, Y), v{Y.x - o.x, Y.y - o.y};
    DiagramPoint normal{-v.y, v.x};
    const double towardsCorner = normal.x * (g.x - midY.x) + normal.y * (g.y - midY.y);
    if (towardsCorner > 0 || (towardsCorner == 0 && down * normal.y < 0))
        normal = {-normal.x, -normal.y};
    if (std::hypot(normal.x, normal.y) == 0)
        normal = {0, down};
    out.labelG = {Middle(o, g), {0, -down}};
    out.labelB = {Middle(g, Y), {1, 0}};
    out.labelY = {midY, normal};
    return out;
}

}  // namespace

namespace {

// Where a label of width × height goes first by its spot: its nearest edge kLabelGap from the
// anchor in its direction, as PlaceLabel tries it first.
DiagramBox FirstPlace(const LabelSpot &spot, double width, double height)
{
    const double length = std::hypot(spot.direction.x, spot.direction.y);
    if (!(length > 0))
        return {spot.anchor.x, spot.anchor.y, width, height};
    const double ux = spot.direction.x / length, uy = spot.direction.y / length;
    const double reach = kLabelGap + std::abs(ux) * width / 2 + std::abs(uy) * height / 2;
    return {spot.anchor.x + ux * reach - width / 2, spot.anchor.y + uy * reach - height / 2, width,
            height};
}

}  // namespace

TrianglePanel LayOutTrianglePanel(const PhasorInput &input, const TriangleCells &cells,
                                  const DiagramBox (&contents)[2], double bLabelWidth,
                                  double labelHeight, double yLabelWidth)
{
    // Room on the left for the Y labels beside their hypotenuses: a label's height and two gaps
    // where it stands under a flat one; more where a steep one puts it to the left, as much as
    // its first place reaches past the cell, found in a few turns (the room makes the triangle
    // smaller, which moves its hypotenuse's middle to the left).
    const DiagramBox &first = contents[0];
    double left = std::min(2 * kLabelGap + labelHeight, first.width * kTriangleLeftShare);
    TrianglePanel out =
        LayOutTrianglePanel(input, cells, contents, bLabelWidth, labelHeight, yLabelWidth, left);
    for (int turn = 0; out.fits && turn < kRoomTurns; ++turn) {
        double lacking = 0;
        for (int i = 0; i < 2; ++i) {
            const PlacedTriangle &t = i == 0 ? out.coil : out.circuit;
            lacking = std::max(lacking, contents[i].left -
                                            FirstPlace(t.labelY, yLabelWidth, labelHeight).left);
        }
        if (!(lacking > kOnePixel) || left + lacking > first.width * kTriangleLeftMostShare)
            break;
        left += lacking;
        const TrianglePanel roomier = LayOutTrianglePanel(input, cells, contents, bLabelWidth,
                                                          labelHeight, yLabelWidth, left);
        if (!roomier.fits)
            break;
        out = roomier;
    }
    return out;
}

TrianglePanel LayOutTrianglePanel(const PhasorInput &input, const TriangleCells &cells,
                                  const DiagramBox (&contents)[2], double bLabelWidth,
                                  double labelHeight, double, double left)
{
    TrianglePanel out;
    const DiagramBox &first = contents[0];
    const double right = std::min(bLabelWidth + 2 * kLabelGap, first.width * kBLabelShare);
    const double vertical =
        std::min(labelHeight + 2 * kLabelGap, first.height * kTriangleLinesShare);
    const double w = first.width - left - right,
                 h = std::min(first.height, contents[1].height) - 2 * vertical;
    if (w < kLeastTriangleBox || h < kLeastTriangleBox)
        return out;
    // Both cells' contents are alike: the geometry lays the triangles out side by side in one box
    // twice as wide, at one scale, and each is moved into its own cell.
    const TriangleLayout t = LayOutTriangles(input, {0, 0, 2 * w, h});
    if (!(t.pixelsPerSiemens > 0))
        return out;
    const double across = (w - (t.coil.g.x - t.coil.origin.x)) / 2;
    const auto top = [](const ConductanceTriangle &c) { return std::min(c.origin.y, c.Y.y); };
    const auto bottom = [](const ConductanceTriangle &c) { return std::max(c.origin.y, c.Y.y); };
    const double both =
        (std::min(top(t.coil), top(t.circuit)) + std::max(bottom(t.coil), bottom(t.circuit))) / 2;
    const double downCoil = h / 2 - (cells.stacked ? (top(t.coil) + bottom(t.coil)) / 2 : both);
    const double downCircuit =
        h / 2 - (cells.stacked ? (top(t.circuit) + bottom(t.circuit)) / 2 : both);
    out.coil = Placed(t.coil, {first.left + (left + across), first.top + (vertical + downCoil)});
    out.circuit = Placed(t.circuit, {contents[1].left + (left + across - w),
                                     contents[1].top + (vertical + downCircuit)});
    for (const PlacedTriangle *p : {&out.coil, &out.circuit})
        if (!Finite(p->origin) || !Finite(p->g) || !Finite(p->Y))
            return out;
    out.fits = true;
    return out;
}
