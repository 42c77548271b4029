/*
 * Checks the pixels that bevels and panels draw, and how they take part in mouse, focus and
 * sizing. The drawing tests put the control on a Surface whose palette has known colours, grab the
 * whole surface as one image, and compare chosen pixels with a string of one-letter codes that
 * Expected turns into colours. Data rows supply the edge styles and the codes, so a new style
 * needs a row and no new code. The remaining tests ask Qt directly which child lies under a point
 * and what geometry the bevel has.
 */
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "toolkit/bevel.h"
#include "toolkit/fill_parent.h"
#include "toolkit/panel.h"

namespace {

// The four colours must stay different from one another, or a probe could match the wrong code.
const QColor kShadow(128, 128, 128);
const QColor kHighlight(255, 255, 255);
const QColor kBackground(255, 0, 0);  // the parent's, seen through the frame
const QColor kPanelColour(0, 128, 0);

// A parent in a loud colour whose shadow and highlight colours are known.
class Surface : public QWidget {
public:
    Surface()
    {
        resize(80, 60);
        QPalette p = palette();
        p.setColor(QPalette::Window, kBackground);
        p.setColor(QPalette::Dark, kShadow);
        p.setColor(QPalette::Light, kHighlight);
        setPalette(p);
        // Fills the surface with the Window colour before its children paint, so a pixel that a
        // bevel leaves alone reads as red.
        setAutoFillBackground(true);
    }

    QColor at(QPoint p) { return grab().toImage().pixelColor(p); }
};

// Any code other than S, H and P, and so B too, means the parent's background.
QColor Expected(QChar code)
{
    switch (code.unicode()) {
    case 'S': return kShadow;
    case 'H': return kHighlight;
    case 'P': return kPanelColour;
    default: return kBackground;
    }
}

}  // namespace

// These stand at global scope, outside the anonymous namespace, as the macro requires; they let
// the enums travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(Bevel::Shape)
Q_DECLARE_METATYPE(Bevel::Style)
Q_DECLARE_METATYPE(Panel::Edge)

class TestBevelPanel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a data slot with its test by the suffix _data and runs the test once per row,
    // so the two must be renamed together.
    void bevelDrawsOnlyItsFrame_data();
    void bevelDrawsOnlyItsFrame();
    void bevelLetsTheMouseThrough();
    void panelBevels_data();
    void panelBevels();
    void fillParentFollowsTheParentsSize();
};

// Probe points are relative to a bevel or panel at 10, 10 of size 50 × 30 (right edge x 59,
// bottom edge y 39); the codes say what each shows: S shadow, H highlight, P panel colour,
// B the parent's background.
void TestBevelPanel::bevelDrawsOnlyItsFrame_data()
{
    QTest::addColumn<Bevel::Shape>("shape");
    QTest::addColumn<Bevel::Style>("style");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QString>("codes");
    // Points are pixels of the surface: 10, 10 is the bevel's own top left, while 9, 9 and 60, 40
    // lie just outside it. The corners 59, 10 and 10, 39 show which edge wins there: in a lowered
    // box both are highlight, the colour of the right and bottom edges.
    const QList<QPoint> corners{{10, 10}, {30, 10}, {10, 25}, {59, 10}, {59, 25}, {30, 39},
                                {10, 39}, {59, 39}, {11, 11}, {30, 25}, {9, 9},   {60, 40}};
    QTest::newRow("lowered box") << Bevel::Shape::Box << Bevel::Style::Lowered << corners
                                 << "SSSHHHHHBBBB";
    QTest::newRow("raised box") << Bevel::Shape::Box << Bevel::Style::Raised << corners
                                << "HHHSSSSSBBBB";
    // The etched frame: shadow outline from 10,10 to 58,38, highlight outline from 11,11 to 59,39.
    const QList<QPoint> etched{{10, 10}, {30, 10}, {30, 11}, {58, 25}, {59, 25}, {30, 38},
                               {30, 39}, {59, 10}, {10, 39}, {59, 39}, {11, 20}, {30, 25}};
    // The two outlines are offset by one pixel, so 59, 10 and 10, 39 belong to neither and show
    // the background, while 58, 25 is shadow and 59, 25 highlight.
    QTest::newRow("lowered frame")
        << Bevel::Shape::Frame << Bevel::Style::Lowered << etched << "SSHSHSHBBHHB";
    QTest::newRow("raised frame") << Bevel::Shape::Frame << Bevel::Style::Raised << etched
                                  << "HHSHSHSBBSSB";
}

void TestBevelPanel::bevelDrawsOnlyItsFrame()
{
    QFETCH(Bevel::Shape, shape);
    QFETCH(Bevel::Style, style);
    QFETCH(QList<QPoint>, points);
    QFETCH(QString, codes);
    Surface surface;
    auto *bevel = new Bevel(&surface, shape, style);
    bevel->setGeometry(10, 10, 50, 30);
    const QImage image = surface.grab().toImage();
    // Code i belongs to point i, so a row's string needs one letter for each point; the first
    // mismatch ends the row and names its place.
    for (int i = 0; i < points.size(); ++i)
        QVERIFY2(image.pixelColor(points[i]) == Expected(codes[i]),
                 qPrintable(QStringLiteral("at %1,%2 expected %3")
                                .arg(points[i].x())
                                .arg(points[i].y())
                                .arg(codes[i])));
}

void TestBevelPanel::bevelLetsTheMouseThrough()
{
    Surface surface;
    auto *button = new QPushButton(QStringLiteral("under"), &surface);
    button->setGeometry(20, 20, 30, 15);
    auto *bevel = new Bevel(&surface);
    bevel->setGeometry(surface.rect());
    // Lies over the button and covers the whole surface, so childAt finds the button at 25, 25
    // only by passing over the bevel. At 0, 0 nothing but the bevel is there, hence null.
    bevel->raise();
    QCOMPARE(surface.childAt(25, 25), button);
    QCOMPARE(surface.childAt(0, 0), nullptr);
    QCOMPARE(bevel->focusPolicy(), Qt::NoFocus);
}

void TestBevelPanel::panelBevels_data()
{
    QTest::addColumn<Panel::Edge>("outer");
    QTest::addColumn<Panel::Edge>("inner");
    QTest::addColumn<QString>("codes");
    // At 10,10 · 59,10 · 10,39 · 59,39 · 11,11 · 58,11 · 11,38 · 58,38 · 12,12 · 30,25.
    QTest::newRow("raised") << Panel::Edge::Raised << Panel::Edge::None << "HSSSPPPPPP";
    QTest::newRow("lowered") << Panel::Edge::Lowered << Panel::Edge::None << "SHHHPPPPPP";
    // The inner edge runs one pixel inside the outer one: 10, 10 is the raised highlight, 11, 11
    // the lowered shadow, and 12, 12 already panel colour.
    QTest::newRow("raised with lowered inner")
        << Panel::Edge::Raised << Panel::Edge::Lowered << "HSSSSHHHPP";
    QTest::newRow("no bevel") << Panel::Edge::None << Panel::Edge::None << "PPPPPPPPPP";
}

void TestBevelPanel::panelBevels()
{
    QFETCH(Panel::Edge, outer);
    QFETCH(Panel::Edge, inner);
    QFETCH(QString, codes);
    Surface surface;
    auto *panel = new Panel(&surface);
    // Read before the setters below, since it checks the outer edge a new panel starts with.
    QCOMPARE(panel->outerBevel(), Panel::Edge::Raised);
    panel->setGeometry(10, 10, 50, 30);
    panel->setBackgroundColour(kPanelColour);
    panel->setOuterBevel(outer);
    panel->setInnerBevel(inner);
    const QList<QPoint> points{{10, 10}, {59, 10}, {10, 39}, {59, 39}, {11, 11},
                               {58, 11}, {11, 38}, {58, 38}, {12, 12}, {30, 25}};
    const QImage image = surface.grab().toImage();
    for (int i = 0; i < points.size(); ++i)
        QVERIFY2(image.pixelColor(points[i]) == Expected(codes[i]),
                 qPrintable(QStringLiteral("at %1,%2 expected %3")
                                .arg(points[i].x())
                                .arg(points[i].y())
                                .arg(codes[i])));
    QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
}

void TestBevelPanel::fillParentFollowsTheParentsSize()
{
    QWidget page;
    page.resize(780, 500);
    auto *bevel = new Bevel(&page);
    FillParent(bevel);
    // The bevel must fit at once, with the page not yet shown or resized again.
    QCOMPARE(bevel->geometry(), QRect(0, 0, 780, 500));
    // Qt holds back the resize events of a hidden widget until it is shown, so the page is shown
    // before the second resize.
    page.show();
    page.resize(600, 300);
    QCOMPARE(bevel->geometry(), QRect(0, 0, 600, 300));
}

QTEST_MAIN(TestBevelPanel)
#include "tst_bevel_panel.moc"
