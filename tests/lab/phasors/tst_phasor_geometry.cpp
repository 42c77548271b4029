#include <QtTest>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <optional>

#include "core/number_text.h"
#include "lab/circuit_steps.h"
#include "lab/phasors/phasor_geometry.h"
#include "support/separator_guard.h"

Q_DECLARE_METATYPE(PhasorInput)
Q_DECLARE_METATYPE(MeasuredPhasors)

namespace {

// The worked coil: Zк 200 Ом, Rк 120 Ом, Xк 160 Ом at 50 Hz.
constexpr double kGk = 0.003, kBk = 0.004;
constexpr double kOmega = 6.2831852 * 50;

bool Inside(const DiagramPoint &p, const DiagramBox &box)
{
    // A rounding's width of slack: the points at the edge are computed to lie on it.
    const double slack = 1e-9 * (box.width + box.height);
    return p.x >= box.left - slack && p.x <= box.left + box.width + slack &&
           p.y >= box.top - slack && p.y <= box.top + box.height + slack;
}

double AngleDegrees(const DiagramPoint &from, const DiagramPoint &to)
{
    // Screen y grows downwards, so a lagging phasor (below the axis) has a positive angle. In
    // degrees as the program writes them (180 / 3.1415926 a radian), like φ on the experiment
    // page.
    return std::atan2(to.y - from.y, to.x - from.x) * 57.29578049044296832;
}

bool Finite(const DiagramPoint &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

class TestPhasorGeometry : public QObject {
    Q_OBJECT

private slots:
    void resonanceCapacitance();
    void phasors_data();
    void phasors();
    void triangles_data() { phasors_data(); }
    void triangles();
    void unusableInputDrawsNothing_data();
    void unusableInputDrawsNothing();
    void measuredPolygon_data();
    void measuredPolygon();
    void unusableMeasuredGivesNoPolygon();
    void smallTotalCurrentDrawnLongEnoughToSee();
};

void TestPhasorGeometry::resonanceCapacitance()
{
    SeparatorGuard guard(U',');
    QCOMPARE(RoundedNumberText(double(ResonanceCapacitance(50, kBk)), 6), std::string("12,7324"));
    // Not the ideal coil's 1 / (ω²·Lк), which the coil test shows as Cрез.
    const double Lk = 160 / kOmega;
    QCOMPARE(RoundedNumberText(1 / (kOmega * kOmega * Lk) * 1e6, 4), std::string("19,89"));
}

void TestPhasorGeometry::phasors_data()
{
    QTest::addColumn<PhasorInput>("input");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    const double bcAt1uF = kOmega * 1e-6;
    const double bcAtResonance = kBk;
    for (const auto &[size, w, h] :
         {std::tuple{"600x400", 600.0, 400.0}, std::tuple{"full screen", 1920.0, 1080.0},
          std::tuple{"tiny", 37.0, 23.0}}) {
        QTest::addRow("U 200, C 1, %s", size) << PhasorInput{200, kGk, kBk, bcAt1uF} << w << h;
        QTest::addRow("U 200, C = C0, %s", size)
            << PhasorInput{200, kGk, kBk, bcAtResonance} << w << h;
        QTest::addRow("U 200, C = 3 C0 (leading), %s", size)
            << PhasorInput{200, kGk, kBk, 3 * bcAtResonance} << w << h;
        QTest::addRow("U 1, tiny conductances, %s", size)
            << PhasorInput{1, 1e-9, 3e-9, 1e-12} << w << h;
    }
}

// The polygon closes (Iк + Ic = I within a pixel), the angles are φ and φк, every point lies in
// the box, and the current scale is the largest that fits.
void TestPhasorGeometry::phasors()
{
    QFETCH(PhasorInput, input);
    QFETCH(double, width);
    QFETCH(double, height);
    const DiagramBox box{10, 20, width, height};

    const PhasorLayout l = LayOutPhasors(input, box);

    const DiagramPoint o = l.origin;
    const double sumX = (l.Ik.x - o.x) + (l.Ic.x - o.x);
    const double sumY = (l.Ik.y - o.y) + (l.Ic.y - o.y);
    QVERIFY(std::hypot(sumX - (l.I.x - o.x), sumY - (l.I.y - o.y)) < 1);
    QVERIFY(std::hypot(l.IcAtIk.x - l.I.x, l.IcAtIk.y - l.I.y) < 1);

    const double phi = std::atan((input.bk - input.bc) / input.gk) * 57.29578049044296832;
    const double phik = std::atan(input.bk / input.gk) * 57.29578049044296832;
    QVERIFY(std::abs(l.phiDegrees - phi) < 1e-9);
    QVERIFY(std::abs(l.phikDegrees - phik) < 1e-9);
    QVERIFY(std::abs(AngleDegrees(o, l.I) - phi) < 1e-6);
    QVERIFY(std::abs(AngleDegrees(o, l.Ik) - phik) < 1e-6);
    // U to the right, Ic straight up.
    QCOMPARE(l.U.y, o.y);
    QVERIFY(l.U.x > o.x);
    QCOMPARE(l.Ic.x, o.x);
    QVERIFY(l.Ic.y < o.y);

    for (const DiagramPoint &p : {o, l.U, l.IkActive, l.Ik, l.Ic, l.IcAtIk, l.I})
        QVERIFY2(Inside(p, box), qPrintable(QString("%1, %2").arg(p.x).arg(p.y)));
    QCOMPARE(l.U.x, box.left + box.width);

    // One current scale, the largest that fits: the polygon touches the box's right edge or
    // spans its whole height.
    double top = o.y, bottom = o.y;
    for (const DiagramPoint &p : {l.Ik, l.Ic, l.I}) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const double fill = std::max((l.I.x - o.x) / box.width, (bottom - top) / box.height);
    QVERIFY2(std::abs(fill - 1) < 1e-9, qPrintable(QString::number(fill)));
    QVERIFY(std::abs(std::hypot(l.Ik.x - o.x, l.Ik.y - o.y) -
                     input.U * std::hypot(input.gk, input.bk) * l.pixelsPerAmpere) < 1e-6);
}

void TestPhasorGeometry::triangles()
{
    QFETCH(PhasorInput, input);
    QFETCH(double, width);
    QFETCH(double, height);
    const DiagramBox box{0, 0, width, height};

    const TriangleLayout t = LayOutTriangles(input, box);

    const double s = t.pixelsPerSiemens;
    QVERIFY(s > 0);
    const double Yk = std::hypot(input.gk, input.bk);
    const double Y = std::hypot(input.gk, input.bk - input.bc);
    QVERIFY(std::abs(std::hypot(t.coil.Y.x - t.coil.origin.x, t.coil.Y.y - t.coil.origin.y) -
                     Yk * s) < 1e-6);
    QVERIFY(std::abs(
                std::hypot(t.circuit.Y.x - t.circuit.origin.x, t.circuit.Y.y - t.circuit.origin.y) -
                Y * s) < 1e-6);
    // b = bк − bc: below the axis while the circuit is inductive, above it once capacitive.
    QCOMPARE(t.circuit.Y.y > t.circuit.origin.y, input.bk > input.bc);
    QVERIFY(t.coil.g.x <= t.circuit.origin.x);
    for (const DiagramPoint &p :
         {t.coil.origin, t.coil.g, t.coil.Y, t.circuit.origin, t.circuit.g, t.circuit.Y})
        QVERIFY(Inside(p, box));
}

void TestPhasorGeometry::unusableInputDrawsNothing_data()
{
    QTest::addColumn<PhasorInput>("input");
    QTest::newRow("no voltage") << PhasorInput{0, kGk, kBk, 0.001};
    QTest::newRow("no coil tested") << PhasorInput{200, 0, 0, 0.001};
    QTest::newRow("negative voltage") << PhasorInput{-5, kGk, kBk, 0.001};
    QTest::newRow("not a number") << PhasorInput{200, std::nan(""), kBk, 0.001};
    QTest::newRow("infinite susceptance") << PhasorInput{200, kGk, HUGE_VAL, 0.001};
}

// Whatever the journal is given, the picture holds no NaN or infinity: an input that cannot be
// drawn puts every phasor at the origin.
void TestPhasorGeometry::unusableInputDrawsNothing()
{
    QFETCH(PhasorInput, input);
    const PhasorLayout l = LayOutPhasors(input, {0, 0, 600, 400});
    for (const DiagramPoint &p : {l.origin, l.U, l.IkActive, l.Ik, l.Ic, l.IcAtIk, l.I})
        QVERIFY(Finite(p));
    QVERIFY(std::isfinite(l.phiDegrees) && std::isfinite(l.phikDegrees));
    if (input.U == 0)
        QCOMPARE(l.pixelsPerAmpere, 0.0);
    const TriangleLayout t = LayOutTriangles(input, {0, 0, 600, 400});
    for (const DiagramPoint &p : {t.coil.g, t.coil.Y, t.circuit.g, t.circuit.Y})
        QVERIFY(Finite(p));
}

// The measured polygon against the calculated one: Iк at the coil's angle, Iс from its tip
// upwards, I from the origin at the measured φ or, without one, at the calculated φ; both at one
// scale that fits them into the box.
void TestPhasorGeometry::measuredPolygon_data()
{
    QTest::addColumn<MeasuredPhasors>("measured");
    // The readings against the calculation, as shares of the calculated I, Iк and Iс.
    QTest::addColumn<double>("shareI");
    QTest::addColumn<double>("shareIk");
    QTest::addColumn<double>("shareIc");

    // U 200 at C 20 µF: Iк 1 A (0,6 A active, 0,8 A lagging), Iс 200·ω·20e-6 A, leading.
    const double Ia = 200 * kGk, Ikr = 200 * kBk, Ic = 200 * kOmega * 20e-6;
    const double I = std::hypot(Ia, Ikr - Ic), Ik = std::hypot(Ia, Ikr);
    const double phi = std::atan((Ikr - Ic) / Ia) * 180 / std::numbers::pi;
    QTest::newRow("as calculated, no φ")
        << MeasuredPhasors{I, Ik, Ic, std::nullopt} << 1.0 << 1.0 << 1.0;
    QTest::newRow("as calculated, with φ") << MeasuredPhasors{I, Ik, Ic, phi} << 1.0 << 1.0 << 1.0;
    QTest::newRow("all read 40 % high")
        << MeasuredPhasors{1.4 * I, 1.4 * Ik, 1.4 * Ic, phi} << 1.4 << 1.4 << 1.4;
    QTest::newRow("Iс read low, no φ")
        << MeasuredPhasors{I, Ik, 0.5 * Ic, std::nullopt} << 1.0 << 1.0 << 0.5;
    QTest::newRow("only I measured, at φ 0") << MeasuredPhasors{I, 0, 0, 0.0} << 1.0 << 0.0 << 0.0;
}

void TestPhasorGeometry::measuredPolygon()
{
    QFETCH(MeasuredPhasors, measured);
    QFETCH(double, shareI);
    QFETCH(double, shareIk);
    QFETCH(double, shareIc);
    const PhasorInput in{200, kGk, kBk, kOmega * 20e-6};
    const DiagramBox box{10, 20, 600, 400};
    const PhasorLayout calculated = LayOutPhasors(in, box);
    const PhasorLayout l = LayOutPhasors(in, box, measured);
    QVERIFY(!calculated.measured.laidOut);
    QVERIFY(l.measured.laidOut);
    const MeasuredPolygon &m = l.measured;
    const DiagramPoint o = l.origin;
    const double s = l.pixelsPerAmpere;
    for (const DiagramPoint &p : {m.Ik, m.IkIc, m.I, l.I, l.Ik, l.Ic})
        QVERIFY(Inside(p, box));
    const auto length = [](DiagramPoint a, DiagramPoint b) {
        return std::hypot(b.x - a.x, b.y - a.y);
    };
    // The readings at the one scale; Iк along the calculated Iк, Iс straight up from its tip, I
    // at φ.
    QVERIFY(std::abs(length(o, m.Ik) - measured.Ik * s) < 1e-9 * s);
    QVERIFY(std::abs(length(m.Ik, m.IkIc) - measured.Ic * s) < 1e-9 * s);
    QVERIFY(std::abs(length(o, m.I) - measured.I * s) < 1e-9 * s);
    if (measured.Ik > 0)
        QVERIFY(std::abs(AngleDegrees(o, m.Ik) - AngleDegrees(o, l.Ik)) < 1e-9);
    QCOMPARE(m.IkIc.x, m.Ik.x);
    QVERIFY(m.IkIc.y <= m.Ik.y);
    // Within what the test's degrees (the program's 180 / 3.1415926) differ from true ones.
    const double phi = measured.phiDegrees ? *measured.phiDegrees : AngleDegrees(o, l.I);
    QVERIFY(std::abs(AngleDegrees(o, m.I) - phi) < 1e-5);
    // Against the calculated phasors, by the shares the readings are off.
    QVERIFY(std::abs(length(o, m.I) - shareI * length(o, l.I)) < 1e-9 * s);
    QVERIFY(std::abs(length(o, m.Ik) - shareIk * length(o, l.Ik)) < 1e-9 * s);
    QVERIFY(std::abs(length(m.Ik, m.IkIc) - shareIc * length(o, l.Ic)) < 1e-9 * s);
    if (shareI == 1 && shareIk == 1 && shareIc == 1) {
        // Readings as calculated: the polygon closes on the calculated I, at the scale the
        // calculated phasors have alone.
        QCOMPARE(s, calculated.pixelsPerAmpere);
        QVERIFY(length(m.IkIc, l.I) < 1e-9 * s);
        QVERIFY(length(m.I, l.I) < 1e-6 * s);
    }
    // Readings above the calculation make room for themselves.
    if (shareI > 1)
        QVERIFY(s < calculated.pixelsPerAmpere);
}

// Near resonance with a coil of a small cos φк, I is a small part of Iк and Iс: it is drawn long
// enough to be seen, in its own direction, and said to be lengthened; the polygon still closes
// where the scale puts I. Far from resonance I is to scale.
void TestPhasorGeometry::smallTotalCurrentDrawnLongEnoughToSee()
{
    const DiagramBox content{0, 0, 400, 300};
    const PhasorLabelSizes labels{60, 60, 15};
    const PhasorInput nearResonance{100, 0.0002, 0.004, 0.00401};
    const PhasorPanel p = LayOutPhasorPanel(nearResonance, content, labels);
    QVERIFY(p.fits);
    QVERIFY(p.lengthenedI);
    const double drawn = std::hypot(p.I.x - p.origin.x, p.I.y - p.origin.y);
    QVERIFY2(std::abs(drawn - kLeastTotalLength) < 1e-9, qPrintable(QString::number(drawn)));
    // The direction of I = U·(g − j·b): φ = arctg(b / g), b = bк − bc.
    const double phi = std::atan((0.004 - 0.00401) / 0.0002) * 57.29578049044296832;
    QVERIFY(std::abs(AngleDegrees(p.origin, p.I) - phi) < 1e-6);
    QVERIFY(std::hypot(p.IcAtIk.x - p.origin.x, p.IcAtIk.y - p.origin.y) < kLeastTotalLength / 2);
    QCOMPARE(p.labelI.anchor.x, p.I.x);
    QCOMPARE(p.labelI.anchor.y, p.I.y);

    const PhasorPanel far = LayOutPhasorPanel({100, kGk, kBk, kOmega * 1e-6}, content, labels);
    QVERIFY(far.fits);
    QVERIFY(!far.lengthenedI);
    QCOMPARE(far.I.x, far.IcAtIk.x);
    QCOMPARE(far.I.y, far.IcAtIk.y);
}

void TestPhasorGeometry::unusableMeasuredGivesNoPolygon()
{
    const PhasorInput in{200, kGk, kBk, kOmega * 20e-6};
    const DiagramBox box{0, 0, 600, 400};
    const PhasorLayout calculated = LayOutPhasors(in, box);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const MeasuredPhasors &m :
         {MeasuredPhasors{nan, 1, 1, std::nullopt}, MeasuredPhasors{1, -0.1, 1, std::nullopt},
          MeasuredPhasors{1, 1, std::numeric_limits<double>::infinity(), std::nullopt},
          MeasuredPhasors{0, 0, 0, std::nullopt}, MeasuredPhasors{1, 1, 1, 90.5},
          MeasuredPhasors{1, 1, 1, nan}}) {
        QVERIFY(!UsableMeasured(m));
        const PhasorLayout l = LayOutPhasors(in, box, m);
        QVERIFY(!l.measured.laidOut);
        QCOMPARE(l.pixelsPerAmpere, calculated.pixelsPerAmpere);
        QCOMPARE(l.origin.y, calculated.origin.y);
    }
    // Nor an input that cannot be drawn, whatever was measured.
    QVERIFY(!LayOutPhasors({200, 0, kBk, 0}, box, MeasuredPhasors{1, 1, 1, std::nullopt})
                 .measured.laidOut);
}

QTEST_GUILESS_MAIN(TestPhasorGeometry)
#include "tst_phasor_geometry.moc"
