#include <QtTest>

#include <cfloat>
#include <cmath>
#include <vector>

#include "lab/journal/label_placement.h"

Q_DECLARE_METATYPE(DiagramBox)
Q_DECLARE_METATYPE(DiagramPoint)

namespace {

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

// The distance from the point to the nearest point of the box (0 inside).
double Distance(const DiagramPoint &p, const DiagramBox &b)
{
    const double dx = std::max({b.left - p.x, 0.0, p.x - b.left - b.width});
    const double dy = std::max({b.top - p.y, 0.0, p.y - b.top - b.height});
    return std::hypot(dx, dy);
}

// Four sides of a box as segments: a phasor's arrow, a triangle's sides.
std::vector<DiagramSegment> Frame(double l, double t, double r, double b)
{
    return {{{l, t}, {r, t}}, {{r, t}, {r, b}}, {{r, b}, {l, b}}, {{l, b}, {l, t}}};
}

}  // namespace

class TestLabelPlacement : public QObject {
    Q_OBJECT

private slots:
    void segmentCrossesBox();
    void preferredPlaceWhenFree();
    void clearOfLinesLabelsAndBounds();
    void crowdedAnchorGoesToNearestFreePlace();
    void angleLabelKeepsToItsDirection();
    void noFreePlaceStaysInBounds();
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

void TestLabelPlacement::preferredPlaceWhenFree()
{
    LabelPlacement p{{0, 0, 400, 300}, {}, {}, 2};
    // Beyond the tip of a phasor to the right: the label's left edge a gap from the anchor,
    // centred on it.
    const PlacedLabel right = PlaceLabel(p, 60, 16, {100, 100}, {3, 0}, 4);
    QVERIFY(right.free);
    QCOMPARE(right.box.left, 104.0);
    QCOMPARE(right.box.top, 92.0);
    // Straight up.
    const PlacedLabel up = PlaceLabel(p, 60, 16, {300, 200}, {0, -1}, 4);
    QCOMPARE(up.box.left, 270.0);
    QCOMPARE(up.box.top, 180.0);
    QCOMPARE(p.placed.size(), size_t(2));
}

// Labels one after another by the same lines: none crosses a line, overlaps another or leaves
// the bounds, and each stays next to its anchor.
void TestLabelPlacement::clearOfLinesLabelsAndBounds()
{
    LabelPlacement p{{0, 0, 300, 200}, {}, {}, 2};
    // A phasor from the origin to the right edge, another down, and a vertical line where the
    // first label would go.
    p.segments = {{{20, 100}, {300, 100}}, {{20, 100}, {20, 190}}, {{120, 60}, {120, 140}}};
    const DiagramPoint anchors[] = {{110, 100}, {110, 100}, {300, 100}, {20, 190}, {115, 95}};
    const DiagramPoint directions[] = {{1, 0}, {1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i < 5; ++i) {
        const PlacedLabel l = PlaceLabel(p, 70, 16, anchors[i], directions[i], 3);
        QVERIFY2(l.free, qPrintable(QString::number(i)));
        QVERIFY(Inside(l.box, p.bounds));
        for (const DiagramSegment &s : p.segments)
            QVERIFY2(!SegmentCrossesBox(s, l.box), qPrintable(QString::number(i)));
        for (size_t j = 0; j + 1 < p.placed.size(); ++j)
            QVERIFY2(!Overlap(l.box, p.placed[j]), qPrintable(QString("%1, %2").arg(i).arg(j)));
        QVERIFY2(Distance(anchors[i], l.box) < 40, qPrintable(QString::number(i)));
    }
}

// An anchor boxed in by lines on every side close by: the label goes outside the box, at the
// nearest ring that is free, not anywhere in the picture.
void TestLabelPlacement::crowdedAnchorGoesToNearestFreePlace()
{
    LabelPlacement p{{0, 0, 1000, 800}, Frame(480, 390, 520, 410), {}, 2};
    const PlacedLabel l = PlaceLabel(p, 50, 14, {500, 400}, {1, 0}, 3);
    QVERIFY(l.free);
    for (const DiagramSegment &s : p.segments)
        QVERIFY(!SegmentCrossesBox(s, l.box));
    // The frame reaches 20 px from the anchor; with the clearance and one ring's step the label
    // is found within about 30 px, where a free place lies in every direction.
    const double d = Distance({500, 400}, l.box);
    QVERIFY2(d > 10 && d < 32, qPrintable(QString::number(d)));
}

// A short line just beyond the anchor blocks the preferred place. Without a cost of turning
// the label goes round beside it; with one it goes past the line, still in its direction.
void TestLabelPlacement::angleLabelKeepsToItsDirection()
{
    const DiagramSegment blocker{{110, 90}, {110, 110}};
    LabelPlacement near{{0, 0, 400, 300}, {blocker}, {}, 2};
    const PlacedLabel round = PlaceLabel(near, 40, 10, {100, 100}, {1, 0}, 3);
    QVERIFY(round.free);
    QVERIFY(round.box.left < 110);

    LabelPlacement far{{0, 0, 400, 300}, {blocker}, {}, 2};
    const PlacedLabel past = PlaceLabel(far, 40, 10, {100, 100}, {1, 0}, 3, 100);
    QVERIFY(past.free);
    QVERIFY2(past.box.left > 110 && past.box.left < 125,
             qPrintable(QString::number(past.box.left)));
    QVERIFY(past.box.top < 100 && past.box.top + past.box.height > 100);
}

void TestLabelPlacement::noFreePlaceStaysInBounds()
{
    // Bounds too small for the label, and a picture so dense that nothing is free: the label
    // still gets a finite box, inside the bounds where it fits.
    LabelPlacement tooSmall{{10, 10, 30, 10}, {}, {}, 2};
    const PlacedLabel a = PlaceLabel(tooSmall, 80, 16, {20, 15}, {1, 0}, 3);
    QVERIFY(!a.free);
    QCOMPARE(a.box.left, 10.0);
    QCOMPARE(a.box.top, 10.0);

    LabelPlacement dense{{0, 0, 100, 100}, {}, {}, 2};
    for (double y = 5; y < 100; y += 10)
        dense.segments.push_back({{0, y}, {100, y}});
    const PlacedLabel b = PlaceLabel(dense, 40, 14, {50, 50}, {0, -1}, 3);
    QVERIFY(!b.free);
    QVERIFY(Inside(b.box, dense.bounds));

    // Nothing to go by: no NaN comes out.
    LabelPlacement any{{0, 0, 100, 100}, {}, {}, 2};
    const PlacedLabel c = PlaceLabel(any, 20, 10, {std::nan(""), 5}, {std::nan(""), 0}, 3);
    QVERIFY(std::isfinite(c.box.left) && std::isfinite(c.box.top));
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
    LabelPlacement p{{0, 0, 400, 300}, {}, {}, 2};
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
    LabelPlacement p{bounds, {}, {}, 2};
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
