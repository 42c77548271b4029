#include "lab/virtual_bench/qt/circuit_drawing.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kWire(0x20, 0x20, 0x20);
const QColor kLive(0xb0, 0x30, 0x00);

// A meter in the circuit: a circle with its letter and the quantity it reads under it.
void MeterSymbol(QPainter &p, QPointF c, const QString &letter, const QString &label,
                 bool labelRight = false)
{
    p.save();
    p.setBrush(Qt::white);
    p.drawEllipse(c, 14, 14);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(c.x() - 14, c.y() - 14, 28, 28), Qt::AlignCenter, letter);
    p.setFont(p.font());
    f.setBold(false);
    p.setFont(f);
    if (labelRight)
        p.drawText(QRectF(c.x() + 17, c.y() - 8, 40, 16), Qt::AlignLeft | Qt::AlignVCenter, label);
    else
        p.drawText(QRectF(c.x() - 40, c.y() + 15, 80, 16), Qt::AlignCenter, label);
    p.restore();
}

// The coil: four turns along a vertical wire from `top`, 60 px long, with its name.
void Coil(QPainter &p, QPointF top, const QString &name)
{
    QPainterPath path(top);
    for (int i = 0; i < 4; ++i)
        path.arcTo(QRectF(top.x() - 8, top.y() + 15 * i, 16, 15), 90, -180);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.drawText(QRectF(top.x() + 14, top.y() + 16, 70, 28), Qt::AlignLeft | Qt::AlignVCenter, name);
    p.restore();
}

// The capacitor bank: two plates across a vertical wire, and its capacitance.
void Capacitor(QPainter &p, QPointF top, const QString &label)
{
    p.drawLine(top, top + QPointF(0, 25));
    p.drawLine(top + QPointF(-14, 25), top + QPointF(14, 25));
    p.drawLine(top + QPointF(-14, 35), top + QPointF(14, 35));
    p.drawLine(top + QPointF(0, 35), top + QPointF(0, 60));
    p.drawText(QRectF(top.x() + 16, top.y() + 14, 90, 32), Qt::AlignLeft | Qt::AlignVCenter, label);
}

// The source on the left between `top` and `bottom`, its switch in the upper wire.
void Source(QPainter &p, QPointF top, QPointF bottom, bool alternating, bool on, double switchX)
{
    const QPointF c((top.x()), (top.y() + bottom.y()) / 2);
    p.drawLine(top, c - QPointF(0, 18));
    p.drawLine(bottom, c + QPointF(0, 18));
    p.save();
    p.setBrush(Qt::white);
    p.drawEllipse(c, 18, 18);
    p.drawText(QRectF(c.x() - 18, c.y() - 18, 36, 36), Qt::AlignCenter,
               alternating ? QStringLiteral("~") : QStringLiteral("+ −"));
    p.drawText(QRectF(c.x() + 22, c.y() - 8, 60, 16), Qt::AlignLeft | Qt::AlignVCenter,
               alternating ? QStringLiteral("ЛАТР") : QStringLiteral("0…30 В"));
    p.restore();
    // The switch: a gap in the upper wire, its blade closed or lifted.
    const QPointF a(switchX, top.y()), b(switchX + 24, top.y());
    p.drawLine(top, a);
    p.save();
    p.setBrush(kWire);
    p.drawEllipse(a, 2.5, 2.5);
    p.drawEllipse(b, 2.5, 2.5);
    p.restore();
    p.drawLine(a, on ? b : a + QPointF(21, -12));
    p.drawText(QRectF(a.x() - 10, a.y() - 30, 50, 14), Qt::AlignCenter, QStringLiteral("S"));
}

}  // namespace

void PaintCircuit(QPainter &p, const QRectF &area, BenchStage stage, bool switchedOn,
                  const QString &capacitance)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    // The drawing is laid out on 360 × 240 and scaled into the area, proportions kept.
    const double scale = std::min(area.width() / 360, area.height() / 240);
    p.translate(area.center() - QPointF(180 * scale, 120 * scale));
    p.scale(scale, scale);
    QFont font(QStringLiteral("PT Sans"));
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(QPen(switchedOn ? kLive : kWire, 1.5));
    const bool ac = stage != BenchStage::CoilDc;
    const double top = 40, bottom = 200, left = 40;
    Source(p, {left, top}, {left, bottom}, ac, switchedOn, 70);
    if (stage == BenchStage::Resonance) {
        // S, the wattmeter's current coil and the ammeter I in the line; the voltmeter U across
        // the supply; the coil with its ammeter Iк and the bank with its ammeter Iс in parallel.
        p.drawLine(QPointF(94, top), QPointF(116, top));
        MeterSymbol(p, {130, top}, QStringLiteral("W"), QStringLiteral("P"));
        p.drawLine(QPointF(144, top), QPointF(166, top));
        MeterSymbol(p, {180, top}, QStringLiteral("A"), QStringLiteral("I"));
        p.drawLine(QPointF(194, top), QPointF(330, top));
        p.drawLine(QPointF(left, bottom), QPointF(330, bottom));
        // The wattmeter's voltage coil across the supply, dashed.
        p.save();
        p.setPen(QPen(p.pen().color(), 1, Qt::DashLine));
        p.drawLine(QPointF(140, top + 10), QPointF(140, bottom));
        p.restore();
        p.drawLine(QPointF(222, top), QPointF(222, 106));
        MeterSymbol(p, {222, 120}, QStringLiteral("V"), QStringLiteral("U"), true);
        p.drawLine(QPointF(222, 134), QPointF(222, bottom));
        p.drawLine(QPointF(270, top), QPointF(270, 60));
        MeterSymbol(p, {270, 74}, QStringLiteral("A"), QStringLiteral("Iк"), true);
        p.drawLine(QPointF(270, 88), QPointF(270, 126));
        // Only Lк beside it here: the capacitor's branch stands close.
        Coil(p, {270, 126}, QStringLiteral("Lк"));
        p.drawLine(QPointF(270, 186), QPointF(270, bottom));
        p.drawLine(QPointF(330, top), QPointF(330, 60));
        MeterSymbol(p, {330, 74}, QStringLiteral("A"), QStringLiteral("Iс"), true);
        p.drawLine(QPointF(330, 88), QPointF(330, 126));
        Capacitor(p, {330, 126}, QString());
        p.drawLine(QPointF(330, 186), QPointF(330, bottom));
        p.drawText(QRectF(230, bottom + 6, 130, 30), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("C = ") + capacitance);
    } else {
        // S and the ammeter in the line, the voltmeter across the coil.
        const QString which = ac ? QStringLiteral("I~") : QStringLiteral("I=");
        p.drawLine(QPointF(94, top), QPointF(136, top));
        MeterSymbol(p, {150, top}, QStringLiteral("A"), which);
        p.drawLine(QPointF(164, top), QPointF(290, top));
        p.drawLine(QPointF(left, bottom), QPointF(290, bottom));
        p.drawLine(QPointF(210, top), QPointF(210, 106));
        MeterSymbol(p, {210, 120}, QStringLiteral("V"),
                    ac ? QStringLiteral("U~") : QStringLiteral("U="), true);
        p.drawLine(QPointF(210, 134), QPointF(210, bottom));
        p.drawLine(QPointF(290, top), QPointF(290, 90));
        Coil(p, {290, 90}, QStringLiteral("Lк, Rк"));
        p.drawLine(QPointF(290, 150), QPointF(290, bottom));
    }
    p.restore();
}

CircuitDrawing::CircuitDrawing(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("benchCircuit"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(300, 200);
}

void CircuitDrawing::setCircuit(BenchStage stage, bool switchedOn, const QString &capacitance)
{
    if (stage == stage_ && switchedOn == on_ && capacitance == capacitance_)
        return;
    stage_ = stage;
    on_ = switchedOn;
    capacitance_ = capacitance;
    update();
}

void CircuitDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintCircuit(painter, QRectF(rect()), stage_, on_, capacitance_);
}
