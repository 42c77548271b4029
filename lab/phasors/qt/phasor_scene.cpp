#include "lab/phasors/qt/phasor_scene.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "lab/phasors/label_placement.h"
#include "toolkit/colours.h"
#include "toolkit/fonts.h"
#include "toolkit/utf8_text.h"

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
// The measured currents in lighter shades of their calculated ones' colours (the total current's
// an orange), so that their dashes read over the calculated phasors where the two agree.
const QColor kMeasuredCoil{90, 140, 255};
const QColor kMeasuredCapacitor{40, 190, 40};
const QColor kMeasuredTotal{255, 130, 0};

// Pen widths, px.
constexpr double kMainWidth = 2;      // the phasors and the triangles' sides
constexpr double kTotalWidth = 2.5;   // the total current
constexpr double kPartWidth = 1.3;    // the parts of Iк, Ic moved to Iк's tip, the arcs
constexpr double kMarkWidth = 1;      // the right angles' marks
constexpr double kMeasuredWidth = 2;  // the measured currents, dashed
// Between the caption and the note, px.
constexpr double kNoteGap = 4;
// A label's box is its text's advance and this much, px: two pixels free on either side.
constexpr double kLabelMargin = 4;
// The triangles' titles, the coil's first.
const char *const kTriangleTitles[2] = {"Трикутник провідностей котушки",
                                        "Трикутник провідностей кола"};
// Rounds of placing the labels: one may shorten the labels that found no place, the next let
// those that still found none go anywhere, and each places all of them again around the rest.
constexpr int kPlacementRounds = 4;

// "name = value", or the name alone where there is no value.
QString Titled(const QString &name, const std::string &value)
{
    return value.empty() ? name : name + QStringLiteral(" = ") + QStringFromUtf8(value);
}

QFontMetricsF Metrics(const QFont &font, const QPaintDevice *device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

QPointF Point(const DiagramPoint &p)
{
    return {p.x, p.y};
}

DiagramBox Box(const QRectF &r)
{
    return {r.left(), r.top(), r.width(), r.height()};
}

QRectF Rect(const DiagramBox &b)
{
    return {b.left, b.top, b.width, b.height};
}

// Lays the diagram out by the rules of phasor_geometry.h, with the texts measured in the fonts
// of the device it is for, and places the labels.
class Composer {
public:
    Composer(const QRectF &area, const DiagramTexts &content, const QPaintDevice *device)
        : area_(area), pic_(content), device_(device), captionFont_(LayoutFont(-15)),
          textFont_(LayoutFont(-13)), titleFont_(LayoutFont(-13)),
          labels_(Metrics(textFont_, device))
    {
        captionFont_.setBold(true);
        titleFont_.setBold(true);
    }

    PhasorScene compose();

private:
    struct PendingLabel {
        QString text;
        QString name;  // what is left of the text where the whole does not fit
        LabelSpot spot;
        DiagramBox bounds;
        QColor colour;
        // The phasor or side it names, which it must read as; none for an angle's, which its
        // arc shows.
        std::optional<DiagramSegment> own;
    };

    // Wrapped text centred in a width; returns its height.
    double addText(const QString &text, const QFont &font, const QColor &colour, double left,
                   double top, double width);
    void addHeader(double top);
    void addPolyline(const std::vector<DiagramPoint> &points, const QColor &colour, double width);
    void addSide(DiagramPoint from, DiagramPoint to, const QColor &colour);
    void addArrow(DiagramPoint from, DiagramPoint to, const QColor &colour, double width,
                  bool dashed, double head, bool openHead = false);
    void addArc(DiagramPoint centre, const AngleArc &arc, const QColor &colour);
    bool composePhasors(const QRectF &panel);
    // The triangles' labels and the least cell that holds a triangle between them.
    struct TriangleNeeds {
        QString names[2][3], texts[2][3];  // gк, bк, Yк; g, b, Y
        double bWidth = 0, yWidth = 0;     // the wider of the b labels, of the Y labels
        double cellWidth = 0, cellHeight = 0;
    };
    TriangleNeeds triangleNeeds(double panelWidth) const;
    bool composeTriangles(const QRectF &panel);
    // Places the labels; false where some found no free place.
    bool placeLabels();
    // The whole picture under the header, compact or not; false where it does not fit.
    bool composePicture(const QRectF &inner);
    void reset();
    double labelWidth(const QString &text) const
    {
        return labels_.horizontalAdvance(text) + kLabelMargin;
    }

    QRectF area_;
    const DiagramTexts &pic_;
    const QPaintDevice *device_;
    QFont captionFont_, textFont_, titleFont_;
    QFontMetricsF labels_;
    PhasorScene scene_;
    std::vector<DiagramSegment> obstacles_;
    std::vector<PendingLabel> pending_;
    double headerHeight_ = 0;
    // How much a low diagram leaves out: 0 nothing; 1 the panels' titles; 2 the measured
    // currents' key as well (the light dashes still show them).
    int compact_ = 0;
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
    const double width = area_.width() - 2 * kDiagramPadding;
    double y = top;
    y += addText(QStringFromUtf8(pic_.caption), captionFont_, kText, area_.left() + kDiagramPadding,
                 y, width);
    if (!pic_.note.empty() && y > top)
        y += kNoteGap;
    y += addText(QStringFromUtf8(pic_.note), textFont_, kText, area_.left() + kDiagramPadding, y,
                 width);
    headerHeight_ = y - top;
}

// A line no label may cross.
void Composer::addPolyline(const std::vector<DiagramPoint> &points, const QColor &colour,
                           double width)
{
    QPolygonF line;
    for (const DiagramPoint &p : points)
        line << Point(p);
    scene_.strokes.push_back({line, colour, width, false});
    for (size_t i = 0; i + 1 < points.size(); ++i)
        obstacles_.push_back({points[i], points[i + 1]});
}

void Composer::addSide(DiagramPoint from, DiagramPoint to, const QColor &colour)
{
    if (std::hypot(to.x - from.x, to.y - from.y) >= kShortestDrawn)
        addPolyline({from, to}, colour, kMainWidth);
}

void Composer::addArrow(DiagramPoint from, DiagramPoint to, const QColor &colour, double width,
                        bool dashed, double head, bool openHead)
{
    const DiagramArrow a = LayOutArrow(from, to, head);
    if (!a.drawn)
        return;
    // An open head is outlined: its line goes only to the head's base.
    const DiagramPoint lineEnd =
        openHead ? DiagramPoint{(a.wingA.x + a.wingB.x) / 2, (a.wingA.y + a.wingB.y) / 2}
                 : a.lineEnd;
    scene_.strokes.push_back({QPolygonF{Point(a.from), Point(lineEnd)}, colour, width, dashed});
    scene_.heads.push_back(
        {QPolygonF{Point(a.tip), Point(a.wingA), Point(a.wingB)}, colour, openHead});
    obstacles_.push_back({a.from, a.tip});
    obstacles_.push_back({a.wingA, a.tip});
    obstacles_.push_back({a.wingB, a.tip});
}

void Composer::addArc(DiagramPoint centre, const AngleArc &arc, const QColor &colour)
{
    if (arc.drawn)
        addPolyline(ArcPoints(centre, arc.radius, arc.degrees), colour, kPartWidth);
}

bool Composer::composePhasors(const QRectF &panel)
{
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
    if (compact_ == 0)
        top += addText(QStringLiteral("Векторна діаграма"), titleFont_, kText, panel.left(), top,
                       panel.width());
    // Measured currents: a line at the panel's foot says how they are drawn.
    const bool measured = pic_.measured && UsableMeasured(*pic_.measured);
    const bool keyed = measured && compact_ < 2;
    const QString key = QStringLiteral("світлим штрихом — виміряні струми");
    const int keyFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const double keyHeight =
        keyed ? labels_.boundingRect(QRectF(0, 0, panel.width(), 1e6), keyFlags, key).height() : 0;
    const double bottom = panel.bottom() - (keyed ? keyHeight + kPanelTitleGap : 0);
    const QRectF content(panel.left(), top + kPanelTitleGap, panel.width(),
                         bottom - top - kPanelTitleGap);
    const PhasorPanel p =
        LayOutPhasorPanel(pic_.input, Box(content),
                          {std::max({labelWidth(U), labelWidth(I), labelWidth(Ik)}),
                           labelWidth(reactive), labels_.height()},
                          measured ? pic_.measured : std::nullopt);
    if (!p.fits)
        return false;
    // A total current drawn longer than to scale says so beside its value.
    const QString shownI = p.lengthenedI ? I + QStringLiteral(" (не в масштабі)") : I;

    // The parts over the voltage they lie along, the capacitor's current moved to Iк's tip over
    // Iк's reactive part; the total current last, over all.
    addArrow(p.origin, p.U, kVoltage, kMainWidth, false, kHeadLength);
    addArrow(p.origin, p.Ik, kCoil, kMainWidth, false, kHeadLength);
    addArrow(p.origin, p.Ic, kCapacitor, kMainWidth, false, kHeadLength);
    addArrow(p.origin, p.IkActive, kCoil, kPartWidth, true, kPartHeadLength);
    addArrow(p.origin, p.IkReactive, kCoil, kPartWidth, true, kPartHeadLength);
    addArrow(p.Ik, p.IcAtIk, kCapacitor, kPartWidth, true, kPartHeadLength);
    addArc(p.origin, p.phi, kTotal);
    addArc(p.origin, p.phik, kCoil);
    addArrow(p.origin, p.I, kTotal, kTotalWidth, false, kHeadLength);
    if (std::hypot(p.I.x - p.origin.x, p.I.y - p.origin.y) >= kShortestDrawn)
        scene_.current = QLineF(Point(p.origin), Point(p.I));
    if (p.measured.laidOut) {
        // Over the calculated phasors, so that where the two agree the dashes still show.
        const DiagramPoint o = p.origin;
        const DiagramPoint sidesFrom[] = {o, p.measured.Ik, o};
        const DiagramPoint sidesTo[] = {p.measured.Ik, p.measured.IkIc, p.measured.I};
        const QColor colours[] = {kMeasuredCoil, kMeasuredCapacitor, kMeasuredTotal};
        for (int i = 0; i < 3; ++i) {
            const DiagramPoint from = sidesFrom[i], to = sidesTo[i];
            if (std::hypot(to.x - from.x, to.y - from.y) < kShortestDrawn)
                continue;
            addArrow(from, to, colours[i], kMeasuredWidth, true, kHeadLength, true);
            scene_.measured.emplace_back(Point(from), Point(to));
        }
        if (keyed)
            scene_.texts.push_back(
                {key, QRectF(panel.left(), bottom + kPanelTitleGap, panel.width(), keyHeight),
                 textFont_, kText, keyFlags});
    }

    // The order is the order of importance: a later label gives way to an earlier one.
    const DiagramBox bounds = Box(content);
    const DiagramPoint o = p.origin;
    pending_.push_back({U, nameU, p.labelU, bounds, kVoltage, DiagramSegment{o, p.U}});
    pending_.push_back({shownI, nameI, p.labelI, bounds, kTotal, DiagramSegment{o, p.I}});
    pending_.push_back({Ik, nameIk, p.labelIk, bounds, kCoil, DiagramSegment{o, p.Ik}});
    pending_.push_back({Ic, nameIc, p.labelIc, bounds, kCapacitor, DiagramSegment{o, p.Ic}});
    pending_.push_back({phi, namePhi, p.phi.label, bounds, kTotal, std::nullopt});
    pending_.push_back({phik, namePhik, p.phik.label, bounds, kCoil, std::nullopt});
    pending_.push_back(
        {active, nameActive, p.labelActive, bounds, kCoil, DiagramSegment{o, p.IkActive}});
    pending_.push_back(
        {reactive, nameReactive, p.labelReactive, bounds, kCoil, DiagramSegment{o, p.IkReactive}});
    return true;
}

Composer::TriangleNeeds Composer::triangleNeeds(double panelWidth) const
{
    TriangleNeeds needs;
    const QString names[2][3] = {{QStringLiteral("gк"), QStringLiteral("bк"), QStringLiteral("Yк")},
                                 {QStringLiteral("g"), QStringLiteral("b"), QStringLiteral("Y")}};
    const std::string *values[2][3] = {{&pic_.gk, &pic_.bk, &pic_.Yk}, {&pic_.g, &pic_.b, &pic_.Y}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            needs.names[i][j] = names[i][j];
            needs.texts[i][j] = Titled(names[i][j], *values[i][j]);
        }
    needs.bWidth = std::max(labelWidth(needs.texts[0][1]), labelWidth(needs.texts[1][1]));
    needs.yWidth = std::max(labelWidth(needs.texts[0][2]), labelWidth(needs.texts[1][2]));
    // A cell holds a triangle between its b label and its Y label, and under its title (as wide
    // as the panel where the two stand one above the other) between a line of labels above and
    // below.
    const double h = labels_.height();
    const double titleHeight = compact_ ? 0
                                        : Metrics(titleFont_, device_)
                                              .boundingRect(QRectF(0, 0, panelWidth, 1e6),
                                                            Qt::AlignHCenter | Qt::TextWordWrap,
                                                            QString::fromUtf8(kTriangleTitles[0]))
                                              .height();
    needs.cellWidth = needs.bWidth + needs.yWidth + 4 * kLabelGap + kLeastTriangleBox;
    needs.cellHeight = titleHeight + kPanelTitleGap + 2 * (h + 2 * kLabelGap) + kLeastTriangleBox;
    return needs;
}

bool Composer::composeTriangles(const QRectF &panel)
{
    const TriangleNeeds needs = triangleNeeds(panel.width());
    const auto &names = needs.names;
    const auto &texts = needs.texts;
    const double h = labels_.height();
    const TriangleCells split = SplitTrianglePanel(Box(panel), needs.cellWidth, needs.cellHeight);
    DiagramBox contents[2];
    for (int i = 0; i < 2; ++i) {
        const QRectF cell = Rect(split.cells[i]);
        const double titled = compact_ ? 0
                                       : addText(QString::fromUtf8(kTriangleTitles[i]), titleFont_,
                                                 kText, cell.left(), cell.top(), cell.width());
        contents[i] = Box(cell.adjusted(0, titled + kPanelTitleGap, 0, 0));
    }
    const TrianglePanel t =
        LayOutTrianglePanel(pic_.input, split, contents, needs.bWidth, h, needs.yWidth);
    if (!t.fits)
        return false;

    const PlacedTriangle *triangles[2] = {&t.coil, &t.circuit};
    const QColor colours[2] = {kCoil, kCircuit};
    for (int i = 0; i < 2; ++i) {
        const PlacedTriangle &triangle = *triangles[i];
        const QColor &c = colours[i];
        addSide(triangle.origin, triangle.g, c);
        addSide(triangle.g, triangle.Y, c);
        addSide(triangle.origin, triangle.Y, c);
        if (triangle.marksRightAngle)
            addPolyline({triangle.mark[0], triangle.mark[1], triangle.mark[2]}, c, kMarkWidth);
        pending_.push_back({texts[i][0], names[i][0], triangle.labelG, contents[i], c,
                            DiagramSegment{triangle.origin, triangle.g}});
        pending_.push_back({texts[i][1], names[i][1], triangle.labelB, contents[i], c,
                            DiagramSegment{triangle.g, triangle.Y}});
        pending_.push_back({texts[i][2], names[i][2], triangle.labelY, contents[i], c,
                            DiagramSegment{triangle.origin, triangle.Y}});
    }
    return true;
}

bool Composer::placeLabels()
{
    // A label that finds no free place by its anchor is shortened to its name, which the table
    // beside gives the value of; if even that does not fit, it may go anywhere in the diagram
    // where it still reads as its own line, and only in a diagram too small even for that,
    // anywhere free. Each round places all labels again, so that the shorter ones make room for
    // the rest.
    const size_t n = pending_.size();
    std::vector<bool> shortened(n, false), anywhere(n, false), astray(n, false);
    const DiagramBox whole =
        Box(area_.adjusted(kDiagramPadding, kDiagramPadding, -kDiagramPadding, -kDiagramPadding));
    const double h = labels_.height();
    // Every label reads as its own line, nearer it than any other line a label names.
    std::vector<DiagramSegment> owners;
    std::vector<int> own(n, -1);
    for (size_t i = 0; i < n; ++i)
        if (pending_[i].own) {
            own[i] = int(owners.size());
            owners.push_back(*pending_[i].own);
        }
    scene_.owners.assign(n, QLineF());
    for (size_t i = 0; i < n; ++i)
        if (pending_[i].own)
            scene_.owners[i] = QLineF(Point(pending_[i].own->from), Point(pending_[i].own->to));
    for (int round = 0; round < kPlacementRounds; ++round) {
        LabelPlacement placement;
        placement.segments = obstacles_;
        placement.owners = owners;
        for (const PhasorText &t : scene_.texts)
            placement.placed.push_back(Box(t.rect));
        scene_.labels.clear();
        bool allFree = true;
        for (size_t i = 0; i < n; ++i) {
            const PendingLabel &p = pending_[i];
            placement.bounds = anywhere[i] ? whole : p.bounds;
            const QString &text = shortened[i] ? p.name : p.text;
            const PlacedLabel placed =
                PlaceLabel(placement, labelWidth(text), h, p.spot.anchor, p.spot.direction,
                           kLabelGap, p.spot.turnCost, astray[i] ? -1 : own[i]);
            scene_.labels.push_back({text, Rect(placed.box), textFont_, p.colour, Qt::AlignCenter});
            if (!placed.free) {
                allFree = false;
                if (anywhere[i])
                    astray[i] = true;
                if (shortened[i])
                    anywhere[i] = true;
                shortened[i] = true;
            }
        }
        if (allFree)
            return true;
    }
    // Where even then labels fall on each other, the later, less important one is left out:
    // the table beside gives its value, and a heap of letters would hide the other's too.
    std::vector<PhasorText> kept;
    std::vector<QLineF> keptOwners;
    for (size_t i = 0; i < scene_.labels.size(); ++i) {
        const QRectF &box = scene_.labels[i].rect;
        const bool overlaps =
            std::any_of(kept.begin(), kept.end(),
                        [&box](const PhasorText &k) { return k.rect.intersects(box); }) ||
            std::any_of(scene_.texts.begin(), scene_.texts.end(),
                        [&box](const PhasorText &t) { return t.rect.intersects(box); });
        if (overlaps)
            continue;
        kept.push_back(scene_.labels[i]);
        keptOwners.push_back(scene_.owners[i]);
    }
    scene_.labels = std::move(kept);
    scene_.owners = std::move(keptOwners);
    return false;
}

void Composer::reset()
{
    scene_ = PhasorScene{};
    obstacles_.clear();
    pending_.clear();
    headerHeight_ = 0;
}

bool Composer::composePicture(const QRectF &inner)
{
    addHeader(inner.top());
    // A low diagram whose triangles' cells would be too narrow side by side for their labels
    // gives the triangles more of its width.
    DiagramPanels panels = SplitDiagram(Box(inner), headerHeight_, 0, compact_ > 0);
    if (panels.fits) {
        const TriangleNeeds needs = triangleNeeds(panels.triangles.width);
        const TriangleCells cells =
            SplitTrianglePanel(panels.triangles, needs.cellWidth, needs.cellHeight);
        if (!cells.stacked && cells.cells[0].width < needs.cellWidth)
            panels = SplitDiagram(Box(inner), headerHeight_, 2 * needs.cellWidth + kSideBySideGap,
                                  compact_ > 0);
    }
    return panels.fits && composePhasors(Rect(panels.phasors)) &&
           composeTriangles(Rect(panels.triangles));
}

PhasorScene Composer::compose()
{
    if (!(area_.width() > 2 * kDiagramPadding && area_.height() > 2 * kDiagramPadding))
        return scene_;
    // Whether the input can be drawn at all, before any room is given to it (in any box: only
    // whether there is something to draw).
    const PhasorInput &in = pic_.input;
    const DiagramBox probe{0, 0, 100, 100};
    const bool usable = std::isfinite(in.U) && in.U > 0 &&
                        LayOutPhasors(in, probe).pixelsPerAmpere > 0 &&
                        LayOutTriangles(in, probe).pixelsPerSiemens > 0;
    const QRectF inner =
        area_.adjusted(kDiagramPadding, kDiagramPadding, -kDiagramPadding, -kDiagramPadding);
    const auto headerOnly = [&] {
        reset();
        addHeader(0);
        const double shift = inner.top() + std::max(0.0, (inner.height() - headerHeight_) / 2);
        for (PhasorText &t : scene_.texts)
            t.rect.translate(0, shift);
        return scene_;
    };
    if (!usable)
        return headerOnly();

    // Whole where the picture fits and its labels find their places; a diagram too low for
    // that leaves out first the panels' titles, then the measured currents' key, and where its
    // labels crowd even then, the most compact picture drawn is taken.
    std::optional<PhasorScene> drawn;
    for (int compact = 0; compact <= 2; ++compact) {
        reset();
        compact_ = compact;
        if (!composePicture(inner))
            continue;
        const bool free = placeLabels();
        scene_.drawsPhasors = true;
        if (free)
            return scene_;
        drawn = scene_;
    }
    if (drawn)
        return *drawn;
    return headerOnly();
}

}  // namespace

PhasorScene ComposePhasorScene(const QRectF &area, const DiagramTexts &content,
                               const QPaintDevice *device)
{
    return Composer(area, content, device).compose();
}

PhasorDiagramLayout LayOutPhasorDiagram(const QRectF &area, const DiagramTexts &content,
                                        const QPaintDevice *device)
{
    const PhasorScene scene = ComposePhasorScene(area, content, device);
    PhasorDiagramLayout out;
    out.drawsPhasors = scene.drawsPhasors;
    for (const PhasorStroke &s : scene.strokes)
        for (qsizetype i = 0; i + 1 < s.points.size(); ++i)
            out.lines << QLineF(s.points[i], s.points[i + 1]);
    out.current = scene.current;
    for (const QLineF &line : scene.measured)
        out.measured << line;
    for (std::size_t i = 0; i < scene.labels.size(); ++i)
        out.labels << PhasorLabel{scene.labels[i].text, scene.labels[i].rect,
                                  i < scene.owners.size() ? scene.owners[i] : QLineF()};
    for (const PhasorText &t : scene.texts)
        out.texts << t.rect;
    return out;
}
