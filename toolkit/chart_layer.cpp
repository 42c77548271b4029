#include "toolkit/chart_layer.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <cstring>

#include "core/number_text.h"

namespace {

// The painter's scale from the chart's pixels to the device's, where it maps them on whole
// device pixels: no turn or shear, the same scale both ways, the origin on a device pixel.
std::optional<qreal> WholePixelScale(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || !(t.m11() > 0) || t.m22() != t.m11())
        return std::nullopt;
    if (t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return std::nullopt;
    return t.m11();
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

// An image of `pixels` at the scale in `format`, reusing the one there is where it fits.
void Reshape(QImage &image, QSize pixels, qreal scale, QImage::Format format)
{
    if (image.size() != pixels || image.format() != format)
        image = QImage(pixels, format);
    image.setDevicePixelRatio(scale);
}

// Lays an image made at the painter's scale on the chart's rectangle, pixel on pixel. Where the
// screen's clip is not one rectangle (the widgets laid on the chart are cut out of it), Qt would
// lay the image through the clip's spans, several times slower than copying its rows; laid once
// within each of the clip's rectangles, it is copied.
void Lay(QPainter &painter, const QImage &image)
{
    const QRegion clip = painter.paintEngine() ? painter.paintEngine()->systemClip() : QRegion();
    if (clip.rectCount() <= 1 || painter.hasClipping()) {
        painter.drawImage(QPointF(0, 0), image);
        return;
    }
    const QTransform toChart = painter.deviceTransform().inverted();
    for (const QRect &rect : clip) {
        painter.save();
        painter.setClipRect(toChart.mapRect(QRectF(rect)));
        painter.drawImage(QPointF(0, 0), image);
        painter.restore();
    }
}

}  // namespace

void ChartLayer::paint(QPainter &painter, const ChartModel &model, const ChartRanges &ranges,
                       const QSizeF &size)
{
    const std::optional<qreal> scale = WholePixelScale(painter);
    const QSize pixels(int(std::ceil(size.width() * scale.value_or(0))),
                       int(std::ceil(size.height() * scale.value_or(0))));
    if (!scale || !Opaque(model.settings) || pixels.isEmpty()) {
        clear();
        ChartPainter(model, ranges, size).paint(painter);
        return;
    }

    const Frame frame{size,   model.settings,    ranges, DecimalSeparator(), *scale,
                      pixels, FormatFor(painter)};
    if (frame_ == frame) {
        frameRepeated_ = true;
    } else {
        frame_ = frame;
        layout_ = LayOutChart(model.settings, ranges, size);
        frameRepeated_ = false;
        layerMade_ = false;
    }
    const ChartPainter chart(model, ranges, size, layout_);

    if (!layerMade_) {
        const Backdrop backdrop{size,         model.settings, *scale,       pixels,
                                frame.format, layout_.plot,   layout_.front};
        if (backdropKey_ != backdrop) {
            Reshape(backdrop_, pixels, *scale, frame.format);
            QPainter onBackdrop(&backdrop_);
            chart.paintBackdrop(onBackdrop);
            backdropKey_ = backdrop;
        }
        if (frameRepeated_) {
            Reshape(layer_, pixels, *scale, frame.format);
            std::memcpy(layer_.bits(), backdrop_.constBits(), std::size_t(layer_.sizeInBytes()));
            QPainter onLayer(&layer_);
            chart.paintScale(onLayer);
            layerMade_ = true;
        } else {
            Lay(painter, backdrop_);
            chart.paintScale(painter);
        }
    }
    if (layerMade_)
        Lay(painter, layer_);
    chart.paintSeries(painter);
    chart.paintMarker(painter);
}

void ChartLayer::clear()
{
    frame_.reset();
    frameRepeated_ = false;
    backdrop_ = QImage();
    backdropKey_.reset();
    layer_ = QImage();
    layerMade_ = false;
}

qsizetype ChartLayer::bytes() const
{
    return backdrop_.sizeInBytes() + layer_.sizeInBytes();
}
