// Where the labels of the phasor diagram go, worked out by hand from the rules in
// label_placement.h: a label stands `gap` beyond its anchor in its direction; when that place is
// taken it tries the directions turned 22.5° at a time, alternately clockwise (+, downwards on
// the screen) and anticlockwise, then the same directions a ring farther out (a third of its
// height, at least 2 px); turning costs `turnCost` px a radian; a free place keeps `clearance`
// (2 px) from every line and every label placed before and lies inside the bounds. Along a
// diagonal a box's centre is the anchor moved by d/√2 + (w + h)/4 on each axis, d its ring.

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <vector>

#include "lab/phasors/label_placement.h"

Q_DECLARE_METATYPE(DiagramBox)
Q_DECLARE_METATYPE(DiagramPoint)

namespace {

// One label to place, in a picture with lines and labels placed before.
struct PlacementCase {
    DiagramBox bounds;
    std::vector<DiagramSegment> segments;
    std::vector<DiagramBox> placed;
    double width = 0, height = 0;
    DiagramPoint anchor, direction;
    double gap = 3, turnCost = 0;
};

// Four sides of a box as segments: a phasor's arrow, a triangle's sides.
std::vector<DiagramSegment> Frame(double l, double t, double r, double b)
{
    return {{{l, t}, {r, t}}, {{r, t}, {r, b}}, {{r, b}, {l, b}}, {{l, b}, {l, t}}};
}

const double kRootTwo = std::sqrt(2.0);

}  // namespace

Q_DECLARE_METATYPE(PlacementCase)

class TestLabelPlacement : public QObject {
    Q_OBJECT

private slots:
    void segmentCrossesBox();
    void placesByTheRules_data();
    void placesByTheRules();
    void farAnchorFindsTheNearestEdge_data();
    void farAnchorFindsTheNearestEdge();
    void searchEndsWhateverTheInput_data();
    void searchEndsWhateverTheInput();
};

void TestLabelPlacement::segmentCrossesBox()
{
    const DiagramBox box{10, 10, 20, 10};
    // Through, touching a corner, wholly inside, beside, and along an edge's line but past it.
    QVERIFY(SegmentCrossesBox({{0, 15}, {40, 15}}, box));
    QVERIFY(SegmentCrossesBox({{0, 0}, {10, 10}}, box));
    QVERIFY(SegmentCrossesBox({{12, 12}, {13, 13}}, box));
    QVERIFY(!SegmentCrossesBox({{0, 0}, {40, 5}}, box));
    QVERIFY(!SegmentCrossesBox({{31, 0}, {31, 40}}, box));
    QVERIFY(!SegmentCrossesBox({{35, 10}, {50, 10}}, box));
    // A diagonal passing a corner by without entering.
    QVERIFY(!SegmentCrossesBox({{0, 9}, {9, 0}}, box));
}

void TestLabelPlacement::placesByTheRules_data()
{
    QTest::addColumn<PlacementCase>("input");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<bool>("free");
    const DiagramBox page{0, 0, 400, 300};
    // A short upright line 10 px right of the anchor, across where a label to the right goes.
    const DiagramSegment blocker{{110, 90}, {110, 110}};

    // The left edge 4 px right of the anchor, the label centred on it: 100 − 8.
    QTest::newRow("free ahead, to the right")
        << PlacementCase{page, {}, {}, 60, 16, {100, 100}, {3, 0}, 4} << 104.0 << 92.0 << true;
    // The bottom edge 4 px above the anchor: 200 − 4 − 16; centred across: 300 − 30.
    QTest::newRow("free ahead, straight up")
        << PlacementCase{page, {}, {}, 60, 16, {300, 200}, {0, -1}, 4} << 270.0 << 180.0 << true;
    // A square label's nearest corner lies the gap along the diagonal: 5/√2 on each axis.
    QTest::newRow("free ahead, down the diagonal")
        << PlacementCase{page, {}, {}, 20, 20, {100, 100}, {1, 1}, 5} << 100 + 5 / kRootTwo
        << 100 + 5 / kRootTwo << true;
    // Straight ahead the box (103…143 × 95…105, 2 px more around) meets the line, and so do
    // ±22.5°, ±45°, ±67.5°, ±90° and ±112.5° at the first ring; +135° (below left) is the first
    // clear one in turn: its centre 3/√2 + 12.5 left of and below the anchor.
    QTest::newRow("blocked ahead, turning is free")
        << PlacementCase{page, {blocker}, {}, 40, 10, {100, 100}, {1, 0}, 3}
        << 100 - 3 / kRootTwo - 12.5 - 20 << 100 + 3 / kRootTwo + 12.5 - 5 << true;
    // Turning costs 100 px a radian (22.5° is 39 px), so the label goes out along its direction:
    // rings 10/3 px apart, and the third (3 + 10 = 13 px out, its left edge 2 px clear of the line
    // at 110) is the first past it.
    QTest::newRow("blocked ahead, turning is costly")
        << PlacementCase{page, {blocker}, {}, 40, 10, {100, 100}, {1, 0}, 3, 100} << 113.0 << 95.0
        << true;
    // The anchor within a 40 × 20 frame: no 54 px wide box (with its clearance) near it fits
    // inside it, so the first ring has nothing free. At the second (3 + 14/3 px out) straight
    // ahead and ±22.5° still cross the frame's right side; +45° is clear below it.
    QTest::newRow("boxed in, the second ring") << PlacementCase{{0, 0, 1000, 800},
                                                                Frame(480, 390, 520, 410),
                                                                {},
                                                                50,
                                                                14,
                                                                {500, 400},
                                                                {1, 0},
                                                                3}
                                               << 500 + (3 + 14.0 / 3) / kRootTwo + 16 - 25
                                               << 400 + (3 + 14.0 / 3) / kRootTwo + 16 - 7 << true;
    // The same label again where the first one stands (104…164 × 92…108): ahead and −22.5°
    // overlap it, +22.5° comes within the clearance of its bottom; +45° is clear of it.
    QTest::newRow("beside a label placed before")
        << PlacementCase{page, {}, {{104, 92, 60, 16}}, 60, 16, {100, 100}, {1, 0}, 4}
        << 100 + 4 / kRootTwo + 19 - 30 << 100 + 4 / kRootTwo + 19 - 8 << true;
    // 10 px from the right edge: every direction from ahead to ±112.5° reaches past it; +135°
    // is the first inside, as by the line above.
    QTest::newRow("by the edge of the bounds")
        << PlacementCase{page, {}, {}, 40, 10, {390, 100}, {1, 0}, 3}
        << 390 - 3 / kRootTwo - 12.5 - 20 << 100 + 3 / kRootTwo + 12.5 - 5 << true;

    // Nowhere free: the first place tried (left 23, top 7) moved into the bounds as far as it
    // fits; too large for them, at their top left corner.
    QTest::newRow("bounds too small for it")
        << PlacementCase{{10, 10, 30, 10}, {}, {}, 80, 16, {20, 15}, {1, 0}, 3} << 10.0 << 10.0
        << false;
    // Lines 10 px apart leave no room for a label 14 px tall: it stays at the first place tried,
    // 3 px above the anchor, which is inside the bounds.
    PlacementCase dense{{0, 0, 100, 100}, {}, {}, 40, 14, {50, 50}, {0, -1}, 3};
    for (double y = 5; y < 100; y += 10)
        dense.segments.push_back({{0, y}, {100, y}});
    QTest::newRow("lines everywhere") << dense << 30.0 << 33.0 << false;
    // Nothing to go by: tried to the right of the bounds' corner (left 3, top −5) and moved in.
    QTest::newRow("no anchor") << PlacementCase{{0, 0, 100, 100}, {},       {}, 20, 10,
                                                {NAN, 5},         {NAN, 0}, 3}
                               << 3.0 << 0.0 << false;
}

void TestLabelPlacement::placesByTheRules()
{
    QFETCH(PlacementCase, input);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(bool, free);
    LabelPlacement p{input.bounds, input.segments, input.placed, 2, {}};
    const PlacedLabel l = PlaceLabel(p, input.width, input.height, input.anchor, input.direction,
                                     input.gap, input.turnCost);
    QCOMPARE(l.free, free);
    // A rounding's width: the turned directions come through sines and cosines, the rings are
    // added up step by step.
    const QString at = QString("%1, %2").arg(l.box.left, 0, 'g', 17).arg(l.box.top, 0, 'g', 17);
    QVERIFY2(std::abs(l.box.left - left) < 1e-9 && std::abs(l.box.top - top) < 1e-9,
             qPrintable(at));
    QVERIFY(l.box.width == input.width && l.box.height == input.height);
    // It stands in the picture for the labels after it.
    QCOMPARE(p.placed.size(), input.placed.size() + 1);
    QVERIFY(p.placed.back().left == l.box.left && p.placed.back().top == l.box.top);
}

void TestLabelPlacement::farAnchorFindsTheNearestEdge_data()
{
    QTest::addColumn<DiagramPoint>("direction");
    QTest::newRow("facing the bounds") << DiagramPoint{-1, 0};
    QTest::newRow("facing away") << DiagramPoint{1, 0};
    QTest::newRow("across") << DiagramPoint{0, 1};
}

// An anchor a thousand million pixels right of the bounds (a phasor's tip where a fault in the
// scale put it). The search starts at the first ring that could reach in, instead of walking
// there a ring at a time, and only the direction straight back to the bounds (180°) gets there;
// every other one passes above or below them. The label's rings are 4 px apart (a third of its
// 12 px), so the first that reaches in puts its right edge within 4 px of the bounds' right edge,
// and it stays level with the anchor: 144 px down to its top. (π is not quite π in a double:
// sin π of 10⁹ px is a ten-millionth of a pixel.)
void TestLabelPlacement::farAnchorFindsTheNearestEdge()
{
    QFETCH(DiagramPoint, direction);
    LabelPlacement p{{0, 0, 400, 300}, {}, {}, 2, {}};
    const PlacedLabel l = PlaceLabel(p, 40, 12, {1e9, 150}, direction, 3);
    QVERIFY(l.free);
    const double right = l.box.left + l.box.width;
    QVERIFY2(right <= 400 && right > 396, qPrintable(QString::number(right, 'g', 17)));
    QVERIFY2(std::abs(l.box.top - 144) < 1e-3, qPrintable(QString::number(l.box.top, 'g', 17)));
}

void TestLabelPlacement::searchEndsWhateverTheInput_data()
{
    QTest::addColumn<DiagramBox>("bounds");
    QTest::addColumn<DiagramPoint>("anchor");
    QTest::addColumn<double>("width");
    // 10^17 px off, a 4 px step is lost in the rounding: the distance would never grow.
    QTest::newRow("too far for a ring to grow")
        << DiagramBox{0, 0, 400, 300} << DiagramPoint{1e17, 150} << 40.0;
    QTest::newRow("the largest double")
        << DiagramBox{0, 0, 400, 300} << DiagramPoint{DBL_MAX, 150} << 40.0;
    // Rings out to the far side of 10^9 px would be 350 million of them; the label never fits.
    QTest::newRow("a label wider than vast bounds")
        << DiagramBox{0, 0, 1e9, 1e9} << DiagramPoint{5e8, 5e8} << 2e9;
}

// Inputs that leave no free place, or where the rings' arithmetic breaks down: the search ends
// (the test's short time limit catches one that does not), and the label still gets a finite
// place inside the bounds. One too wide for them goes where it was first tried, straight left of
// its anchor and level with it (top 5·10⁸ − 6), its left edge moved to theirs.
void TestLabelPlacement::searchEndsWhateverTheInput()
{
    QFETCH(DiagramBox, bounds);
    QFETCH(DiagramPoint, anchor);
    QFETCH(double, width);
    LabelPlacement p{bounds, {}, {}, 2, {}};
    const PlacedLabel l = PlaceLabel(p, width, 12, anchor, {-1, 0}, 3);
    const QRectF box(l.box.left, l.box.top, l.box.width, l.box.height);
    const QRectF in(bounds.left, bounds.top, bounds.width, bounds.height);
    QVERIFY(std::isfinite(box.left()) && std::isfinite(box.top()));
    if (width <= bounds.width)
        QVERIFY(in.contains(box));
    else
        QCOMPARE(box.topLeft(), QPointF(0, 5e8 - 6));
}

QTEST_GUILESS_MAIN(TestLabelPlacement)
#include "tst_label_placement.moc"
