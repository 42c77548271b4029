#include "lab/journal/phasor_geometry.h"

#include <algorithm>
#include <cmath>

#include "lab/constants.h"

namespace {

// bk may have either sign, but gk must be strictly positive: the angles are arctangents of a
// quotient by gk, and a positive gk keeps Yk and Y above zero where MeasuredTips divides by them.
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
    // An extent of zero sets no limit of its own, so a flat drawing is scaled by its other side.
    // With 100 px for 2 A across and 60 px for 3 A down the candidates are 50 and 20 px/A, and 20
    // is taken.
    double scale = 0;
    if (extentX > 0)
        scale = pixelsX / extentX;
    if (extentY > 0)
        scale = scale > 0 ? std::min(scale, pixelsY / extentY) : pixelsY / extentY;
    // Dividing by a minute extent can overflow to infinity; that ends as 0 too, which callers read
    // as nothing to draw.
    return std::isfinite(scale) && scale > 0 ? scale : 0;
}

}  // namespace

PhasorLayout LayOutPhasors(const PhasorInput &input, const DiagramBox &box)
{
    PhasorLayout out;
    const PhasorInput in = Usable(input) ? input : PhasorInput{};
    const double Ia = in.U * in.gk;   // active part of Iк, along U
    const double Ikr = in.U * in.bk;  // reactive part of Iк, lagging: downwards when positive
    const double Ic = in.U * in.bc;   // leading: upwards
    const double Iy = Ikr - Ic;       // downward component of I

    // Vertically the picture reaches from the highest to the lowest point of the polygon.
    const double up = std::max({0.0, Ic, -Ikr, -Iy});
    const double down = std::max({0.0, Ikr, Iy, -Ic});
    out.pixelsPerAmpere = FittingScale(box.width, Ia, box.height, up + down);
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
    out.pixelsPerSiemens = FittingScale(half * 0.9, in.gk, box.height, up + down);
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
