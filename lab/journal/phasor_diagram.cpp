#include "lab/journal/phasor_diagram.h"
#include "lab/journal/diagram_texts.h"
#include "toolkit/utf8_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "lab/journal/label_placement.h"
#include "toolkit/colours.h"
#include "toolkit/fonts.h"

namespace {

// Colours of the quantities: the voltage black, the coil's current and its parts navy-blue, the
// capacitor's current dark green, the total current red. The coil's triangle takes the coil's
// colour, the circuit's a dark red, after the current its Y gives.
const QColor kVoltage = clBlack;
const QColor kCoil{0, 0, 160};
const QColor kCapacitor{0, 120, 0};
const QColor kTotal{220, 0, 0};
const QColor kCircuit{150, 0, 0};
const QColor kText = clBlack;

constexpr double kPadding = 8;       // around the whole picture
constexpr double kLabelGap = 3;      // from a label's anchor to its nearest edge
constexpr double kMainWidth = 2;     // the phasors
constexpr double kTotalWidth = 2.5;  // the total current
constexpr double kPartWidth = 1.3;   // the parts of Iк, Ic moved to Iк's tip, the arcs
constexpr double kShortest = 0.5;    // px: a shorter phasor or side is not drawn
// How far a label would rather go than turn away from its side of the anchor, in px a radian:
// an angle's label keeps inside its angle, a tip's may go round the tip.
constexpr double kTipTurnCost = 8;
constexpr double kAngleTurnCost = 40;
constexpr double kPartTurnCost = 20;  // the parts of Iк keep to one side of their line

QString Titled(const QString &name, const QString &value)
{
    return value.isEmpty() ? name : name + QStringLiteral(" = ") + value;
}

struct Stroke {
    QPolygonF points;
    QColor colour;
    double width = 1;
    bool dashed = false;
};

struct Text {
    QString text;
    QRectF rect;
    QFont font;
    QColor colour;
    int flags = Qt::AlignCenter;
};

// Everything the picture paints, where and how.
struct Scene {
    bool drawsPhasors = false;
    std::vector<Stroke> strokes;
    std::vector<QPolygonF> heads;  // filled, each in the colour of the stroke it ends
    std::vector<QColor> headColours;
    std::vector<Text> texts;   // caption, note, titles
    std::vector<Text> labels;  // placed by their anchors
    QLineF current;
};

QFontMetricsF Metrics(const QFont &font, const QPaintDevice *device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

double Length(const QPointF &v)
{
    return std::hypot(v.x(), v.y());
}

QPointF Point(const DiagramPoint &p)
{
    return {p.x, p.y};
}

DiagramPoint DiagramPointOf(const QPointF &p)
{
    return {p.x(), p.y()};
}

class Composer {
public:
    Composer(const QRectF &area, const PhasorDiagramContent &content, const QPaintDevice *device)
        : area_(area), pic_(content), device_(device), captionFont_(LayoutFont(-15)),
          textFont_(LayoutFont(-13)), titleFont_(LayoutFont(-13)),
          labels_(Metrics(textFont_, device))
    {
        captionFont_.setBold(true);
        titleFont_.setBold(true);
    }

    Scene compose();

private:
    struct PendingLabel {
        QString text;
        QString name;  // what is left of the text where the whole does not fit
        QPointF anchor;
        QPointF direction;
        QRectF bounds;
        QColor colour;
        double turnCost = kTipTurnCost;
    };

    // Wrapped text centred in a width; returns its height.
    double addText(const QString &text, const QFont &font, const QColor &colour, double left,
                   double top, double width);
    void addHeader(double top);
    void addArrow(const QPointF &from, const QPointF &to, const QColor &colour, double width,
                  bool dashed, double head);
    void addArc(const QPointF &centre, double radius, double degrees, const QColor &colour);
    bool composePhasors(const QRectF &panel);
    bool composeTriangles(const QRectF &panel);
    void placeLabels();
    double labelWidth(const QString &text) const { return labels_.horizontalAdvance(text) + 4; }

    QRectF area_;
    const PhasorDiagramContent &pic_;
    const QPaintDevice *device_;
    QFont captionFont_, textFont_, titleFont_;
    QFontMetricsF labels_;
    Scene scene_;
    std::vector<DiagramSegment> obstacles_;
    std::vector<PendingLabel> pending_;
    double headerHeight_ = 0;
};

double Composer::addText(const QString &text, const QFont &font, const QColor &colour, double left,
                         double top, double width)
{
    if (text.isEmpty() || width <= 0)
        return 0;
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF bound =
        Metrics(font, device_).boundingRect(QRectF(left, top, width, 1e6), flags, text);
    const QRectF rect(left, top, width, bound.height());
    scene_.texts.push_back({text, rect, font, colour, flags});
    return rect.height();
}

void Composer::addHeader(double top)
{
    const double width = area_.width() - 2 * kPadding;
    double y = top;
    y += addText(pic_.caption, captionFont_, kText, area_.left() + kPadding, y, width);
    if (!pic_.note.isEmpty() && y > top)
        y += 4;
    y += addText(pic_.note, textFont_, kText, area_.left() + kPadding, y, width);
    headerHeight_ = y - top;
}

void Composer::addArrow(const QPointF &from, const QPointF &to, const QColor &colour, double width,
                        bool dashed, double head)
{
    const QPointF v = to - from;
    const double length = Length(v);
    if (!(length >= kShortest))
        return;
    const QPointF u = v / length, n(-u.y(), u.x());
    const double h = std::min(head, length * 0.45), half = h * 0.38;
    const QPointF base = to - u * h;
    // The line stops inside the head, so that its end does not show past the point.
    scene_.strokes.push_back({QPolygonF{from, to - u * (h * 0.7)}, colour, width, dashed});
    scene_.heads.push_back(QPolygonF{to, base + n * half, base - n * half});
    scene_.headColours.push_back(colour);
    obstacles_.push_back({DiagramPointOf(from), DiagramPointOf(to)});
    obstacles_.push_back({DiagramPointOf(base + n * half), DiagramPointOf(to)});
    obstacles_.push_back({DiagramPointOf(base - n * half), DiagramPointOf(to)});
}

void Composer::addArc(const QPointF &centre, double radius, double degrees, const QColor &colour)
{
    const double radians = degrees * std::numbers::pi / 180;
    const int chords = std::max(4, int(std::ceil(std::abs(radians) * radius / 3)));
    QPolygonF arc;
    for (int i = 0; i <= chords; ++i) {
        const double a = radians * i / chords;  // y downwards: a lagging angle turns clockwise
        arc << centre + QPointF(std::cos(a), std::sin(a)) * radius;
    }
    scene_.strokes.push_back({arc, colour, kPartWidth, false});
    for (int i = 0; i < chords; ++i)
        obstacles_.push_back({DiagramPointOf(arc[i]), DiagramPointOf(arc[i + 1])});
}

bool Composer::composePhasors(const QRectF &panel)
{
    const double lh = labels_.height();
    const QString nameU = QStringLiteral("U"), nameI = QStringLiteral("I"),
                  nameIk = QStringLiteral("Iк"), nameIc = QStringLiteral("Iс"),
                  nameActive = QStringLiteral("U·gк"), nameReactive = QStringLiteral("U·bк"),
                  namePhi = QStringLiteral("φ"), namePhik = QStringLiteral("φк");
    const QString U = Titled(nameU, pic_.U), I = Titled(nameI, pic_.I),
                  Ik = Titled(nameIk, pic_.Ik), Ic = Titled(nameIc, pic_.Ic),
                  active = Titled(nameActive, pic_.IkActive),
                  reactive = Titled(nameReactive, pic_.IkReactive), phi = Titled(namePhi, pic_.phi),
                  phik = Titled(namePhik, pic_.phik);

    double top = panel.top();
    top += addText(QStringLiteral("Векторна діаграма"), titleFont_, kText, panel.left(), top,
                   panel.width());
    const QRectF content(panel.left(), top + 2, panel.width(), panel.bottom() - top - 2);
    // Room for the labels beside the tips on the right (the voltage reaches the box's right
    // edge, the currents often do), for the parts at the origin on the left, and for a line of
    // labels above and below.
    const double right =
        std::min(std::max({labelWidth(U), labelWidth(I), labelWidth(Ik)}) + 2 * kLabelGap,
                 content.width() * 0.35);
    const double left = std::min(labelWidth(reactive) + 2 * kLabelGap, content.width() * 0.2);
    const double vertical = std::min(lh + 2 * kLabelGap, content.height() * 0.2);
    const QRectF boxRect = content.adjusted(left, vertical, -right, -vertical);
    if (boxRect.width() < 20 || boxRect.height() < 20)
        return false;

    // The currents in a box a little narrower than the voltage's, at the same origin: the
    // voltage always reaches past them, its head clear of theirs.
    const PhasorLayout voltage = LayOutPhasors(
        pic_.input, {boxRect.left(), boxRect.top(), boxRect.width(), boxRect.height()});
    const PhasorLayout l = LayOutPhasors(
        pic_.input, {boxRect.left(), boxRect.top(), boxRect.width() * 0.82, boxRect.height()});
    for (const DiagramPoint &p : {voltage.U, l.origin, l.IkActive, l.Ik, l.Ic, l.IcAtIk, l.I})
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    if (!(l.pixelsPerAmpere > 0) || !(voltage.pixelsPerVolt > 0))
        return false;

    const QPointF o = Point(l.origin), tipU = Point(voltage.U), tipI = Point(l.I),
                  tipIk = Point(l.Ik), tipIc = Point(l.Ic), tipActive = Point(l.IkActive),
                  tipReactive(o.x(), tipIk.y());
    const double head = 11, smallHead = 8;
    // The parts over the voltage they lie along, the capacitor's current moved to Iк's tip over
    // Iк's reactive part; the total current last, over all.
    addArrow(o, tipU, kVoltage, kMainWidth, false, head);
    addArrow(o, tipIk, kCoil, kMainWidth, false, head);
    addArrow(o, tipIc, kCapacitor, kMainWidth, false, head);
    addArrow(o, tipActive, kCoil, kPartWidth, true, smallHead);
    addArrow(o, tipReactive, kCoil, kPartWidth, true, smallHead);
    addArrow(tipIk, Point(l.IcAtIk), kCapacitor, kPartWidth, true, smallHead);

    // The arcs stay small: a quarter of the shorter current, within 14 to 40 px, φк's outside φ's.
    const double lengthI = Length(tipI - o), lengthIk = Length(tipIk - o);
    const double rPhi =
        std::min(std::clamp(0.28 * std::min(lengthI, lengthIk), 14.0, 40.0), 0.7 * lengthI);
    const double rPhik = std::min(rPhi + 12, 0.85 * lengthIk);
    const bool arcPhi = std::abs(l.phiDegrees) >= 0.5 && rPhi >= 6;
    const bool arcPhik = std::abs(l.phikDegrees) >= 0.5 && rPhik >= 6;
    if (arcPhi)
        addArc(o, rPhi, l.phiDegrees, kTotal);
    if (arcPhik)
        addArc(o, rPhik, l.phikDegrees, kCoil);
    addArrow(o, tipI, kTotal, kTotalWidth, false, head);
    if (Length(tipI - o) >= kShortest)
        scene_.current = QLineF(o, tipI);

    const auto along = [](const QPointF &from, const QPointF &to, const QPointF &otherwise) {
        const QPointF v = to - from;
        return Length(v) > 0 ? v : otherwise;
    };
    const auto bisector = [&](double degrees, double radius, bool drawn) {
        const double a = drawn ? degrees * std::numbers::pi / 360 : 0;
        return o + QPointF(std::cos(a), std::sin(a)) * radius;
    };
    const QPointF phiAnchor = bisector(l.phiDegrees, std::max(rPhi, 6.0), arcPhi);
    const QPointF phikAnchor = bisector(l.phikDegrees, std::max(rPhik, 6.0), arcPhik);
    // The order is the order of importance: a later label gives way to an earlier one.
    // The active part's label stands towards its tip, clear of the arcs at the origin.
    pending_.push_back({U, nameU, tipU, {1, 0}, content, kVoltage});
    pending_.push_back({I, nameI, tipI, along(o, tipI, {1, 0}), content, kTotal});
    pending_.push_back({Ik, nameIk, tipIk, along(o, tipIk, {1, 1}), content, kCoil});
    pending_.push_back({Ic, nameIc, tipIc, {0, -1}, content, kCapacitor});
    pending_.push_back({phi, namePhi, phiAnchor, arcPhi ? phiAnchor - o : QPointF(1, -2), content,
                        kTotal, kAngleTurnCost});
    pending_.push_back({phik, namePhik, phikAnchor, arcPhik ? phikAnchor - o : QPointF(1, 2),
                        content, kCoil, kAngleTurnCost});
    pending_.push_back({active,
                        nameActive,
                        o + (tipActive - o) * 0.7,
                        {0, l.Ik.y >= l.origin.y ? -1.0 : 1.0},
                        content,
                        kCoil,
                        kPartTurnCost});
    pending_.push_back(
        {reactive, nameReactive, (o + tipReactive) / 2, {-1, 0}, content, kCoil, kPartTurnCost});
    return true;
}

bool Composer::composeTriangles(const QRectF &panel)
{
    const PhasorInput &in = pic_.input;
    const double lh = labels_.height();
    const bool stacked = panel.height() >= panel.width() * 0.9;
    const double gap = stacked ? 8 : 12;
    QRectF cells[2];
    if (stacked) {
        const double h = (panel.height() - gap) / 2;
        cells[0] = QRectF(panel.left(), panel.top(), panel.width(), h);
        cells[1] = QRectF(panel.left(), panel.top() + h + gap, panel.width(), h);
    } else {
        const double w = (panel.width() - gap) / 2;
        cells[0] = QRectF(panel.left(), panel.top(), w, panel.height());
        cells[1] = QRectF(panel.left() + w + gap, panel.top(), w, panel.height());
    }
    const char *titles[2] = {"Трикутник провідностей котушки", "Трикутник провідностей кола"};
    QRectF contents[2];
    for (int i = 0; i < 2; ++i) {
        const double h = addText(QString::fromUtf8(titles[i]), titleFont_, kText, cells[i].left(),
                                 cells[i].top(), cells[i].width());
        contents[i] = cells[i].adjusted(0, h + 2, 0, 0);
    }
    // Both content boxes are alike: the geometry lays the triangles out side by side in one box
    // twice as wide, at one scale, and each is moved into its own cell.
    const QString names[2][3] = {{QStringLiteral("gк"), QStringLiteral("bк"), QStringLiteral("Yк")},
                                 {QStringLiteral("g"), QStringLiteral("b"), QStringLiteral("Y")}};
    const QString texts[2][3] = {
        {Titled(names[0][0], pic_.gk), Titled(names[0][1], pic_.bk), Titled(names[0][2], pic_.Yk)},
        {Titled(names[1][0], pic_.g), Titled(names[1][1], pic_.b), Titled(names[1][2], pic_.Y)}};
    const double right =
        std::min(std::max(labelWidth(texts[0][1]), labelWidth(texts[1][1])) + 2 * kLabelGap,
                 contents[0].width() * 0.45);
    const double left = std::min(2 * kLabelGap + lh, contents[0].width() * 0.1);
    const double vertical = std::min(lh + 2 * kLabelGap, contents[0].height() * 0.25);
    const double w = contents[0].width() - left - right,
                 h = std::min(contents[0].height(), contents[1].height()) - 2 * vertical;
    if (w < 10 || h < 10)
        return false;
    const TriangleLayout t = LayOutTriangles(in, {0, 0, 2 * w, h});
    if (!(t.pixelsPerSiemens > 0))
        return false;
    // Centred across the width the labels leave; down the height each on its own when they
    // stand one above the other, the two together when side by side.
    const double across = (w - (t.coil.g.x - t.coil.origin.x)) / 2;
    const auto span = [](const ConductanceTriangle &c) {
        return std::pair{std::min(c.origin.y, c.Y.y), std::max(c.origin.y, c.Y.y)};
    };
    const auto middle = [](std::pair<double, double> s) { return (s.first + s.second) / 2; };
    const auto [coilTop, coilBottom] = span(t.coil);
    const auto [circuitTop, circuitBottom] = span(t.circuit);
    const double both =
        middle({std::min(coilTop, circuitTop), std::max(coilBottom, circuitBottom)});
    const double downCoil = h / 2 - (stacked ? middle({coilTop, coilBottom}) : both);
    const double downCircuit = h / 2 - (stacked ? middle({circuitTop, circuitBottom}) : both);
    const QPointF shifts[2] = {
        contents[0].topLeft() + QPointF(left + across, vertical + downCoil),
        contents[1].topLeft() + QPointF(left + across - w, vertical + downCircuit),
    };
    const ConductanceTriangle *triangles[2] = {&t.coil, &t.circuit};
    const QColor colours[2] = {kCoil, kCircuit};
    for (int i = 0; i < 2; ++i) {
        const QPointF o = Point(triangles[i]->origin) + shifts[i],
                      tipG = Point(triangles[i]->g) + shifts[i],
                      tipY = Point(triangles[i]->Y) + shifts[i];
        if (!std::isfinite(o.x() + o.y() + tipG.x() + tipG.y() + tipY.x() + tipY.y()))
            return false;
        const QColor &c = colours[i];
        const auto side = [&](const QPointF &from, const QPointF &to) {
            if (Length(to - from) < kShortest)
                return;
            scene_.strokes.push_back({QPolygonF{from, to}, c, kMainWidth, false});
            obstacles_.push_back({DiagramPointOf(from), DiagramPointOf(to)});
        };
        side(o, tipG);
        side(tipG, tipY);
        side(o, tipY);
        // The right angle, where both of its sides are long enough to show it.
        const double down = tipY.y() >= tipG.y() ? 1 : -1, mark = 6;
        if (Length(tipG - o) > 3 * mark && std::abs(tipY.y() - tipG.y()) > 3 * mark) {
            const QPolygonF corner{tipG - QPointF(mark, 0), tipG + QPointF(-mark, down * mark),
                                   tipG + QPointF(0, down * mark)};
            scene_.strokes.push_back({corner, c, 1, false});
            obstacles_.push_back({DiagramPointOf(corner[0]), DiagramPointOf(corner[1])});
            obstacles_.push_back({DiagramPointOf(corner[1]), DiagramPointOf(corner[2])});
        }
        // Each label outside its side: g away from b, b to the right, Y away from the right
        // angle (below a flat triangle's g, which takes the place above).
        const QPointF midY = (o + tipY) / 2, v = tipY - o;
        QPointF normal(-v.y(), v.x());
        const double towardsCorner = QPointF::dotProduct(normal, tipG - midY);
        if (towardsCorner > 0 || (towardsCorner == 0 && down * normal.y() < 0))
            normal = -normal;
        if (Length(normal) == 0)
            normal = QPointF(0, down);
        pending_.push_back({texts[i][0], names[i][0], (o + tipG) / 2, {0, -down}, contents[i], c});
        pending_.push_back({texts[i][1], names[i][1], (tipG + tipY) / 2, {1, 0}, contents[i], c});
        pending_.push_back({texts[i][2], names[i][2], midY, normal, contents[i], c});
    }
    return true;
}

void Composer::placeLabels()
{
    // A label that finds no free place by its anchor is shortened to its name, which the table
    // beside gives the value of; if even that does not fit, it may go anywhere in the picture.
    // Each round places all labels again, so that the shorter ones make room for the rest.
    const size_t n = pending_.size();
    std::vector<bool> shortened(n, false), anywhere(n, false);
    const QRectF whole = area_.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const double h = labels_.height();
    for (int round = 0; round < 4; ++round) {
        LabelPlacement placement;
        placement.segments = obstacles_;
        for (const Text &t : scene_.texts)
            placement.placed.push_back(
                {t.rect.left(), t.rect.top(), t.rect.width(), t.rect.height()});
        scene_.labels.clear();
        bool allFree = true;
        for (size_t i = 0; i < n; ++i) {
            const PendingLabel &p = pending_[i];
            const QRectF &b = anywhere[i] ? whole : p.bounds;
            placement.bounds = {b.left(), b.top(), b.width(), b.height()};
            const QString &text = shortened[i] ? p.name : p.text;
            const PlacedLabel placed =
                PlaceLabel(placement, labelWidth(text), h, DiagramPointOf(p.anchor),
                           DiagramPointOf(p.direction), kLabelGap, p.turnCost);
            const DiagramBox &box = placed.box;
            scene_.labels.push_back({text, QRectF(box.left, box.top, box.width, box.height),
                                     textFont_, p.colour, Qt::AlignCenter});
            if (!placed.free) {
                allFree = false;
                if (shortened[i])
                    anywhere[i] = true;
                shortened[i] = true;
            }
        }
        if (allFree)
            break;
    }
}

Scene Composer::compose()
{
    if (!(area_.width() > 2 * kPadding && area_.height() > 2 * kPadding))
        return scene_;
    // Whether the input can be drawn at all, before any room is given to it.
    const PhasorInput &in = pic_.input;
    const bool usable = std::isfinite(in.U) && in.U > 0 &&
                        LayOutPhasors(in, {0, 0, 100, 100}).pixelsPerAmpere > 0 &&
                        LayOutTriangles(in, {0, 0, 100, 100}).pixelsPerSiemens > 0;
    const QRectF inner = area_.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const auto headerOnly = [&] {
        scene_ = Scene{};
        obstacles_.clear();
        pending_.clear();
        addHeader(0);
        const double shift = inner.top() + std::max(0.0, (inner.height() - headerHeight_) / 2);
        for (Text &t : scene_.texts)
            t.rect.translate(0, shift);
        return scene_;
    };
    if (!usable)
        return headerOnly();

    addHeader(inner.top());
    const double bodyTop = inner.top() + headerHeight_ + (headerHeight_ > 0 ? 10 : 0);
    const QRectF body(inner.left(), bodyTop, inner.width(), inner.bottom() - bodyTop);
    if (body.height() < 80 || body.width() < 160)
        return headerOnly();
    const double split = body.width() * 0.6;
    const QRectF phasors(body.left(), body.top(), split - 6, body.height());
    const QRectF triangles(body.left() + split + 6, body.top(), body.width() - split - 6,
                           body.height());
    if (!composePhasors(phasors) || !composeTriangles(triangles))
        return headerOnly();
    placeLabels();
    scene_.drawsPhasors = true;
    return scene_;
}

Scene Compose(const QRectF &area, const PhasorDiagramContent &content, const QPaintDevice *device)
{
    return Composer(area, content, device).compose();
}

}  // namespace

PhasorDiagramLayout LayOutPhasorDiagram(const QRectF &area, const PhasorDiagramContent &content,
                                        const QPaintDevice *device)
{
    const Scene scene = Compose(area, content, device);
    PhasorDiagramLayout out;
    out.drawsPhasors = scene.drawsPhasors;
    for (const Stroke &s : scene.strokes)
        for (qsizetype i = 0; i + 1 < s.points.size(); ++i)
            out.lines << QLineF(s.points[i], s.points[i + 1]);
    out.current = scene.current;
    for (const Text &t : scene.labels)
        out.labels << PhasorLabel{t.text, t.rect};
    for (const Text &t : scene.texts)
        out.texts << t.rect;
    return out;
}

void PaintPhasorDiagram(QPainter &painter, const QRectF &area, const PhasorDiagramContent &content)
{
    const Scene scene = Compose(area, content, painter.device());
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const Stroke &s : scene.strokes) {
        QPen pen(s.colour, s.width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        if (s.dashed)
            pen.setDashPattern({4, 2.5});  // in pen widths: 5 px dashes for the 1.3 px parts
        painter.setPen(pen);
        painter.drawPolyline(s.points);
    }
    painter.setPen(Qt::NoPen);
    for (size_t i = 0; i < scene.heads.size(); ++i) {
        painter.setBrush(scene.headColours[i]);
        painter.drawPolygon(scene.heads[i]);
    }
    painter.setBrush(Qt::NoBrush);
    for (const std::vector<Text> *texts : {&scene.texts, &scene.labels})
        for (const Text &t : *texts) {
            painter.setFont(t.font);
            painter.setPen(t.colour);
            painter.drawText(t.rect, t.flags, t.text);
        }
    painter.restore();
}

PhasorDiagram::PhasorDiagram(QWidget *parent) : QWidget(parent)
{
    // The paint covers every pixel, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Векторна діаграма і трикутники провідностей"));
}

void PhasorDiagram::setContent(const PhasorDiagramContent &content)
{
    content_ = content;
    setAccessibleDescription(content.note.isEmpty()
                                 ? content.caption
                                 : content.caption + QStringLiteral(". ") + content.note);
    update();
}

const PhasorDiagramContent &PhasorDiagram::content() const
{
    return content_;
}

QSize PhasorDiagram::sizeHint() const
{
    return {640, 420};
}

QSize PhasorDiagram::minimumSizeHint() const
{
    return {400, 260};
}

void PhasorDiagram::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), clWhite);
    PaintPhasorDiagram(painter, QRectF(rect()), content_);
}

PhasorDiagramContent DiagramContentOf(const DiagramTexts &texts)
{
    PhasorDiagramContent content;
    content.input = texts.input;
    const std::pair<QString *, const std::string *> fields[] = {
        {&content.U, &texts.U},
        {&content.I, &texts.I},
        {&content.Ik, &texts.Ik},
        {&content.Ic, &texts.Ic},
        {&content.IkActive, &texts.IkActive},
        {&content.IkReactive, &texts.IkReactive},
        {&content.phi, &texts.phi},
        {&content.phik, &texts.phik},
        {&content.gk, &texts.gk},
        {&content.bk, &texts.bk},
        {&content.Yk, &texts.Yk},
        {&content.g, &texts.g},
        {&content.b, &texts.b},
        {&content.Y, &texts.Y},
        {&content.caption, &texts.caption},
        {&content.note, &texts.note},
    };
    for (const auto &[to, from] : fields)
        *to = QStringFromUtf8(*from);
    return content;
}
