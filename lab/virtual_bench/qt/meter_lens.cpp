#include "lab/virtual_bench/qt/meter_lens.h"

#include <QPainter>

#include "core/number_text.h"
#include "lab/virtual_bench/qt/analog_meter.h"

namespace {

// Divisions across the lens: about 50 px a division, so a fifth is 10 px.
constexpr double kLensSpan = 12;
constexpr int kDialWidth = 560, kDialHeight = 420, kLensHeight = 110, kMargin = 12;

}  // namespace

MeterLens::MeterLens(AnalogMeter *meter, QWidget *parent) : QDialog(parent), meter_(meter)
{
    setObjectName(QStringLiteral("lens_") + meter->objectName());
    setWindowTitle(QStringLiteral("Прилад збільшено: ") +
                   QString::fromUtf8(MeterName(meter->role())));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kDialWidth + 2 * kMargin, kDialHeight + kLensHeight + 3 * kMargin);
    connect(meter, &AnalogMeter::changed, this, qOverload<>(&QWidget::update));
    connect(meter, &QObject::destroyed, this, &QWidget::close);
}

void MeterLens::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    PaintMeter(painter, QRectF(kMargin, kMargin, kDialWidth, kDialHeight), meter_->face(),
               meter_->pointer().position(), DecimalSeparator());
    const QRectF lens(kMargin, 2 * kMargin + kDialHeight, kDialWidth, kLensHeight);
    PaintScaleLens(painter, lens, meter_->face(), meter_->pointer().position(), kLensSpan);
    painter.setPen(QPen(QColor(0x3a, 0x3d, 0x42), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(lens);
}
