#include "lab/virtual_bench/qt/analog_meter.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/number_text.h"
#include "lab/virtual_bench/bench_texts.h"

namespace {

QString Q(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// The meter's letter, as the dials of the lab's meters print it.
QString Letter(MeterRole role)
{
    switch (role) {
    case MeterRole::CoilAcVoltage:
    case MeterRole::CoilDcVoltage:
    case MeterRole::Voltage: return QStringLiteral("V");
    case MeterRole::Power: return QStringLiteral("W");
    default: return QStringLiteral("A");
    }
}

// Divisions between the scale's numbers: six numbers on either scale.
int NumberStep(int divisions)
{
    return divisions >= 150 ? 30 : 20;
}

const QColor kFace(0xf4, 0xf1, 0xe6);
const QColor kCase(0x3a, 0x3d, 0x42);
const QColor kInk(0x10, 0x10, 0x10);
const QColor kOverload(0xc0, 0x00, 0x00);

// The scale's arc: 90° about a pivot near the dial's foot, from 135° (zero) to 45° (the end).
struct Arc {
    QPointF pivot;
    double radius;
    QPointF at(double fraction, double r) const
    {
        const double a = (135.0 - 90.0 * fraction) * std::numbers::pi / 180;
        return pivot + QPointF(r * std::cos(a), -r * std::sin(a));
    }
};

void PaintMirror(QPainter &painter, const QRectF &band)
{
    QLinearGradient mirror(band.topLeft(), band.bottomLeft());
    mirror.setColorAt(0, QColor(0xc8, 0xd0, 0xd8));
    mirror.setColorAt(0.5, QColor(0xf8, 0xfa, 0xff));
    mirror.setColorAt(1, QColor(0xa8, 0xb0, 0xb8));
    painter.fillRect(band, mirror);
}

// A meter is read by a screen reader as the text it shows, its name: Qt would call a plain
// widget a filler and leave it out.
QAccessibleInterface *MeterInterface(const QString &key, QObject *object)
{
    if (key != QLatin1String("AnalogMeter") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StaticText);
}

}  // namespace

void PaintMeter(QPainter &painter, const QRectF &area, const MeterFace &face, double pointer,
                char32_t separator)
{
    // The dial keeps 4 : 3 and is centred in the area.
    double w = area.width(), h = area.height();
    if (w * 3 > h * 4)
        w = h * 4 / 3;
    else
        h = w * 3 / 4;
    if (!(w > 8) || !(h > 6))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.center() - QPointF(w / 2, h / 2));
    const double u = h / 180;  // the layout's unit: a 240 × 180 dial

    painter.setPen(Qt::NoPen);
    painter.setBrush(kCase);
    painter.drawRoundedRect(QRectF(0, 0, w, h), 8 * u, 8 * u);
    const QRectF faceRect(6 * u, 6 * u, w - 12 * u, h - 12 * u);
    painter.setBrush(kFace);
    painter.drawRoundedRect(faceRect, 4 * u, 4 * u);

    const Arc arc{QPointF(w / 2, 160 * u), 132 * u};
    const int n = std::max(1, face.divisions);
    // The mirror strip under the scale: a band along the arc.
    {
        QPainterPath band;
        const double outer = arc.radius - 15 * u, inner = arc.radius - 20 * u;
        const QRectF o(arc.pivot - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
        const QRectF i(arc.pivot - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
        band.arcMoveTo(o, 136);
        band.arcTo(o, 136, -92);
        band.arcTo(i, 44, 92);
        band.closeSubpath();
        QLinearGradient mirror(arc.pivot - QPointF(0, outer), arc.pivot - QPointF(0, inner * 0.7));
        mirror.setColorAt(0, QColor(0xc8, 0xd0, 0xd8));
        mirror.setColorAt(0.5, QColor(0xf8, 0xfa, 0xff));
        mirror.setColorAt(1, QColor(0xa8, 0xb0, 0xb8));
        painter.setBrush(mirror);
        painter.setPen(QPen(QColor(0x80, 0x88, 0x90), 0.6 * u));
        painter.drawPath(band);
    }
    // The divisions, each tenth long and numbered every 20 or 30.
    QFont font(QStringLiteral("PT Sans"));
    font.setPixelSize(std::max(1, int(std::lround(11 * u))));
    painter.setFont(font);
    const int step = NumberStep(n);
    for (int i = 0; i <= n; ++i) {
        const double f = double(i) / n;
        const double length = (i % 10 == 0 ? 12 : i % 5 == 0 ? 8 : 5) * u;
        painter.setPen(QPen(kInk, (i % 10 == 0 ? 1.2 : 0.7) * u));
        painter.drawLine(arc.at(f, arc.radius), arc.at(f, arc.radius - length));
        if (i % step == 0) {
            const QPointF c = arc.at(f, arc.radius + 9 * u);
            painter.drawText(QRectF(c.x() - 20 * u, c.y() - 8 * u, 40 * u, 16 * u), Qt::AlignCenter,
                             QString::number(i));
        }
    }
    painter.setPen(QPen(kInk, 1.0 * u));
    {
        const QRectF r(arc.pivot - QPointF(arc.radius, arc.radius),
                       QSizeF(2 * arc.radius, 2 * arc.radius));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(r, 45 * 16, 90 * 16);
    }

    // The letter and kind of current, the range, the class.
    QFont big = font;
    big.setPixelSize(std::max(1, int(std::lround(26 * u))));
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(kInk);
    // Out of the pointer's way: the letter and class at the lower left, the range and the value
    // of a division at the lower right.
    painter.drawText(QRectF(14 * u, 100 * u, 70 * u, 32 * u), Qt::AlignLeft | Qt::AlignVCenter,
                     Letter(face.role) +
                         (face.alternating ? QStringLiteral("~") : QStringLiteral("—")));
    painter.setFont(font);
    const std::string unit = MeterUnit(face.role);
    painter.drawText(QRectF(14 * u, 140 * u, 60 * u, 16 * u), Qt::AlignLeft | Qt::AlignVCenter,
                     Q(FixedText(face.accuracyClass, 1, separator)));
    painter.drawText(QRectF(w - 104 * u, 116 * u, 90 * u, 16 * u),
                     Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("межа ") + Q(RangeText(face.range, unit.c_str(), separator)));
    painter.drawText(
        QRectF(w - 104 * u, 140 * u, 90 * u, 16 * u), Qt::AlignRight | Qt::AlignVCenter,
        Q(RangeText(face.range / n, unit.c_str(), separator)) + QStringLiteral("/под."));
    if (face.overloaded) {
        QFont warning = font;
        warning.setBold(true);
        painter.setFont(warning);
        painter.setPen(kOverload);
        painter.drawText(QRectF(0, 88 * u, w, 16 * u), Qt::AlignCenter,
                         QStringLiteral("Перевантаження"));
    }

    // The pointer, from under its cap to just over the scale.
    const double f = std::clamp(std::isfinite(pointer) ? pointer : 0.0, PointerMotion::kLowStop,
                                PointerMotion::kHighStop);
    painter.setPen(QPen(kInk, 1.6 * u, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(arc.at(f, 18 * u), arc.at(f, arc.radius + 2 * u));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCase);
    painter.drawEllipse(arc.pivot, 9 * u, 9 * u);
    painter.restore();
}

void PaintScaleLens(QPainter &painter, const QRectF &area, const MeterFace &face, double pointer,
                    double spanDivisions)
{
    if (!(area.width() > 8) || !(area.height() > 8) || !(spanDivisions > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    painter.fillRect(area, kFace);
    const int n = std::max(1, face.divisions);
    const double f = std::clamp(std::isfinite(pointer) ? pointer : 0.0, PointerMotion::kLowStop,
                                PointerMotion::kHighStop);
    const double at = f * n;  // the pointer, in divisions
    const double perDivision = area.width() / spanDivisions;
    const auto x = [&](double division) {
        return area.center().x() + (division - at) * perDivision;
    };
    const double base = area.top() + area.height() * 0.55;
    PaintMirror(painter, QRectF(area.left(), base + 6, area.width(), area.height() * 0.18));
    QFont font(QStringLiteral("PT Sans"));
    font.setPixelSize(std::max(8, int(area.height() * 0.16)));
    painter.setFont(font);
    const int first = std::max(0, int(std::floor(at - spanDivisions / 2)) - 1);
    const int last = std::min(n, int(std::ceil(at + spanDivisions / 2)) + 1);
    for (int i = first; i <= last; ++i) {
        const double length = area.height() * (i % 10 == 0 ? 0.32 : i % 5 == 0 ? 0.24 : 0.16);
        painter.setPen(QPen(kInk, i % 10 == 0 ? 2.0 : 1.2));
        painter.drawLine(QPointF(x(i), base), QPointF(x(i), base - length));
        if (i % 10 == 0)
            painter.drawText(QRectF(x(i) - 30, area.top() + 2, 60, area.height() * 0.2),
                             Qt::AlignCenter, QString::number(i));
    }
    painter.setPen(QPen(kInk, 1.0));
    painter.drawLine(QPointF(x(0), base), QPointF(x(n), base));
    // The pointer's knife edge and its image in the mirror, one over the other when read
    // straight on.
    painter.setPen(QPen(kInk, 2.0));
    painter.drawLine(QPointF(area.center().x(), area.top() + area.height() * 0.2),
                     QPointF(area.center().x(), area.bottom()));
    if (face.overloaded) {
        painter.setPen(kOverload);
        painter.drawText(QRectF(area.left() + 6, area.bottom() - area.height() * 0.22,
                                area.width() - 12, area.height() * 0.2),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Перевантаження"));
    }
    painter.restore();
}

AnalogMeter::AnalogMeter(MeterRole role, QWidget *parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(MeterInterface);
        return true;
    }();
    (void)installed;
    face_.role = role;
    setObjectName(QStringLiteral("meter_") + QString::fromLatin1(MeterKey(role)));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(240, 180);
    setToolTip(QStringLiteral("Подвійне клацання або Enter: збільшити прилад"));
    describe();
}

void AnalogMeter::setMeter(const BenchMeter &meter, bool alternating)
{
    face_.accuracyClass = meter.accuracyClass;
    face_.divisions = meter.divisions;
    face_.alternating = alternating;
    if (!meter.ranges.empty())
        face_.range = meter.ranges.back();
    update();
    emit changed();
    describe();
}

bool AnalogMeter::setReading(const MeterReading &reading, bool jump)
{
    reading_ = reading;
    const bool faceChanged = face_.range != reading.range || face_.divisions != reading.divisions ||
                             face_.overloaded != reading.overloaded;
    face_.range = reading.range;
    face_.divisions = reading.divisions;
    face_.overloaded = reading.overloaded;
    pointer_.setTarget(reading.scaleFraction);
    if (jump)
        pointer_.settle();
    if (faceChanged || jump) {
        update();
        emit changed();
    }
    describe();
    return pointer_.moving();
}

bool AnalogMeter::advance(double seconds)
{
    if (!pointer_.moving())
        return false;
    const bool moving = pointer_.advance(seconds);
    update();
    emit changed();
    if (!moving)
        describe();
    return moving;
}

QString AnalogMeter::description() const
{
    MeterReading shown = reading_;
    shown.range = face_.range;
    shown.divisions = face_.divisions;
    shown.overloaded = face_.overloaded;
    if (pointer_.moving())
        return Q(MovingMeterDescription(face_.role, shown, DecimalSeparator()));
    return Q(MeterDescription(face_.role, shown, pointer_.position(), DecimalSeparator()));
}

void AnalogMeter::describe()
{
    const QString text = description();
    if (accessibleName() != text)
        setAccessibleName(text);
}

void AnalogMeter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    PaintMeter(painter, QRectF(rect()).adjusted(2, 2, -2, -2), face_, pointer_.position(),
               DecimalSeparator());
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void AnalogMeter::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit enlargeRequested();
}

void AnalogMeter::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        emit enlargeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}
