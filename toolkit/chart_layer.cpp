#include "toolkit/chart_layer.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <cstring>

#include "core/number_text.h"

namespace {

// Where the painter puts the chart, where it maps the chart's pixels on whole device pixels:
// no turn or shear, the same scale both ways, the origin on a device pixel within the device.
std::optional<ChartLayer::Placement> PlacementOf(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || !(t.m11() > 0) || t.m22() != t.m11())
        return std::nullopt;
    if (t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()) || t.dx() < 0 || t.dy() < 0)
        return std::nullopt;
    return ChartLayer::Placement{t.m11(), QPoint(int(t.dx()), int(t.dy()))};
}

// Whether the background covers whatever lies beneath the chart.
bool Opaque(const ChartSettings &s)
{
    if (s.gradientVisible)
        return s.gradientTop.alpha() == 255 && s.gradientBottom.alpha() == 255;
    return s.background.alpha() == 255;
}

// The images take the format of the screen where the painter paints into an image (so that
// laying one on it is a copy), otherwise the usual one of an opaque screen.
QImage::Format FormatFor(const QPainter &painter)
{
    const QPaintDevice *device =
        painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage *>(device)->format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
            return format;
    }
    return QImage::Format_RGB32;
}

// An image that holds the chart's `pixels` where the painter puts them on its device, in
// `format`, reusing the one there is where it fits. Painted where they lie on the device, the
// chart's pixels come out as on the device: Qt's gradients are not the same a few rows lower.
void Reshape(QImage &image, const ChartLayer::Placement &placement, QSize pixels,
             QImage::Format format)
{
    const QSize size(placement.origin.x() + pixels.width(), placement.origin.y() + pixels.height());
    if (image.size() != size || image.format() != format)
        image = QImage(size, format);
    image.setDevicePixelRatio(placement.scale);
}

// A painter on such an image, with the chart's origin where the device has it.
void Begin(QPainter &painter, QImage &image, const ChartLayer::Placement &placement)
{
    painter.begin(&image);
    painter.translate(QPointF(placement.origin) / placement.scale);
}

// Lays the chart's pixels of such an image on the chart, pixel on pixel. Where the screen's clip
// is not one rectangle (the widgets laid on the chart are cut out of it), Qt would lay the image
// through the clip's spans, several times slower than copying its rows; laid once within each
// of the clip's rectangles, it is copied.
void Lay(QPainter &painter, const QImage &image, const ChartLayer::Placement &placement,
         QSize pixels)
{
    const QRectF target(QPointF(0, 0), QSizeF(pixels) / placement.scale);
    const QRectF source(QPointF(placement.origin), QSizeF(pixels));
    const QRegion clip = painter.paintEngine() ? painter.paintEngine()->systemClip() : QRegion();
    if (clip.rectCount() <= 1 || painter.hasClipping()) {
        painter.drawImage(target, image, source);
        return;
    }
    const QTransform toChart = painter.deviceTransform().inverted();
    for (const QRect &rect : clip) {
        painter.save();
        painter.setClipRect(toChart.mapRect(QRectF(rect)));
        painter.drawImage(target, image, source);
        painter.restore();
    }
}

}  // namespace

void ChartLayer::paint(QPainter &painter, const ChartModel &model, const ChartRanges &ranges,
                       const QSizeF &size)
{
    const std::optional<Placement> placement = PlacementOf(painter);
    const qreal scale = placement ? placement->scale : 0;
    const QSize pixels(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    if (!placement || !Opaque(model.settings) || pixels.isEmpty()) {
        clear();
        ChartPainter(model, ranges, size).paint(painter);
        return;
    }

    const Frame frame{size,   model.settings,    ranges, DecimalSeparator(), *placement,
                      pixels, FormatFor(painter)};
    if (frame_ == frame) {
        frameRepeated_ = true;
    } else {
        frame_ = frame;
        layout_ = LayOutChart(model.settings, ranges, size);
        frameRepeated_ = false;
        if (upperHolds_ == Upper::Layer)
            upperHolds_ = Upper::Nothing;
    }
    const ChartPainter chart(model, ranges, size, layout_);
    const Backdrop backdrop{size,         model.settings, *placement,   pixels,
                            frame.format, layout_.plot,   layout_.front};
    const LeftScale left{backdrop, ranges.left, frame.separator};

    if (upperHolds_ == Upper::Layer) {
        Lay(painter, upper_, *placement, pixels);
    } else {
        if (backdropKey_ != backdrop) {
            Reshape(backdrop_, *placement, pixels, frame.format);
            QPainter onBackdrop;
            Begin(onBackdrop, backdrop_, *placement);
            chart.paintBackdrop(onBackdrop);
            backdropKey_ = backdrop;
        }
        bool leftInUpper = upperHolds_ == Upper::LeftScale && upperLeft_ == left;
        if (!leftInUpper && (frameRepeated_ || lastLeft_ == left)) {
            // The left axis will be seen again: over the backdrop in the upper image.
            Reshape(upper_, *placement, pixels, frame.format);
            std::memcpy(upper_.bits(), backdrop_.constBits(), std::size_t(upper_.sizeInBytes()));
            QPainter onUpper;
            Begin(onUpper, upper_, *placement);
            chart.paintLeftScale(onUpper);
            upperHolds_ = Upper::LeftScale;
            upperLeft_ = left;
            leftInUpper = true;
        }
        if (leftInUpper && frameRepeated_) {
            // The whole scale will be seen again: the rest of it over the left axis.
            QPainter onUpper;
            Begin(onUpper, upper_, *placement);
            chart.paintBottomScale(onUpper);
            onUpper.end();
            upperHolds_ = Upper::Layer;
            Lay(painter, upper_, *placement, pixels);
        } else if (leftInUpper) {
            Lay(painter, upper_, *placement, pixels);
            chart.paintBottomScale(painter);
        } else {
            Lay(painter, backdrop_, *placement, pixels);
            chart.paintScale(painter);
        }
    }
    lastLeft_ = left;
    chart.paintSeries(painter);
    chart.paintMarker(painter);
    chart.paintMeasured(painter);
    chart.paintMeasuredKey(painter);
}

void ChartLayer::clear()
{
    frame_.reset();
    frameRepeated_ = false;
    backdrop_ = QImage();
    backdropKey_.reset();
    upper_ = QImage();
    upperHolds_ = Upper::Nothing;
    upperLeft_.reset();
    lastLeft_.reset();
}

qsizetype ChartLayer::bytes() const
{
    return backdrop_.sizeInBytes() + upper_.sizeInBytes();
}
