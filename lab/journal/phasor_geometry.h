#pragma once
// Where the phasors of one experiment and the triangles of conductances stand in a picture: pure
// geometry in pixels (y grows downwards, as on a screen), computed from the voltage and the
// conductances. The voltage is the reference phasor, to the right; the coil's current lags it by
// φк, the capacitor's current leads it by 90°, and the total current closes the polygon
// I = Iк + Ic (Kirchhoff's first law). A widget only draws what this gives.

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
};

// Lays the phasors out in `box`: the voltage spans the box's width, and the one current scale is
// the largest at which every current and the closing polygon fit the box. A negative or
// non-finite input, or a coil without conductance, gives the layout of a zero input (everything
// at the origin, scales 0).
PhasorLayout LayOutPhasors(const PhasorInput &input, const DiagramBox &box);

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
