#pragma once
// The chart on the screen, frame after frame. What does not change from one frame to the next
// is painted once into two images at the screen's pixel ratio and reused:
// - the backdrop: the background (its colour or the gradient), the 3D walls and the titles,
//   renewed when the size, the settings, the place of the plot or of the chart change;
// - over the backdrop, the upper image holds either the left axis's part of the scale (its grid
//   lines, marks and texts), made when two frames in a row show the same left axis, or the
//   whole scale (the layer), made when a frame repeats; renewed as well when the ranges the
//   axes show change (zoom, panning, an automatic maximum that a new point moves) or the
//   decimal separator of the marks.
// What neither holds is painted over them every frame, the series, the marker and the measured
// points always.
//
// A sweep moves the bottom axis's automatic maximum at every tick, so each of its frames has a
// scale of its own, while the left axis mostly stays: a tick lays the left axis over the
// backdrop and paints the bottom axis's part of the scale. A repaint with nothing new, the
// rectangle of a zoom being dragged, lays the layer. The layout of the chart is kept with the
// frame it was worked out for.
//
// What the screen shows is pixel for pixel what ChartPainter::paint() draws: the images are
// painted by the same functions at the same scale, with the chart where the device has it
// (Qt's gradients are not the same a few rows lower, so an image holds the device's rows and
// columns from its origin to the chart's end), and laid on whole device pixels. Where that
// cannot hold (a painter that turns, shears or lays the chart between device pixels or beyond
// the device's origin, or a background that lets what is beneath show through), the chart is
// painted whole.

#include <QImage>
#include <QRectF>
#include <QPoint>
#include <QSize>
#include <optional>

#include "toolkit/chart_model.h"
#include "toolkit/chart_painter.h"

class QPainter;

class ChartLayer {
public:
    // Paints the chart, the axes showing `ranges`, into the rectangle of `size` at the painter's
    // origin, with the images where they hold. The first frame after clear() paints it whole.
    void paint(QPainter &painter, const ChartModel &model, const ChartRanges &ranges,
               const QSizeF &size);
    // Lets the images go (the chart is hidden, or painted whole from now on).
    void clear();
    // What the images hold now, in bytes.
    qsizetype bytes() const;

    // Where a painter puts the chart on its device: the scale from the chart's pixels to the
    // device's, and the device pixel of the chart's origin.
    struct Placement {
        qreal scale = 0;
        QPoint origin;
        bool operator==(const Placement &) const = default;
    };

private:
    // What a frame's layout and scale are painted from.
    struct Frame {
        QSizeF size;
        ChartSettings settings;
        ChartRanges ranges;
        char32_t separator = 0;
        Placement placement;
        QSize pixels;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Frame &) const = default;
    };
    // What the backdrop is painted from: the frame but its ranges, and where the plot lies.
    struct Backdrop {
        QSizeF size;
        ChartSettings settings;
        Placement placement;
        QSize pixels;
        QImage::Format format = QImage::Format_Invalid;
        QRectF plot;
        QRectF front;
        bool operator==(const Backdrop &) const = default;
    };

    // What the left axis's part of the scale is painted from: the backdrop's frame and the
    // left axis's range.
    struct LeftScale {
        Backdrop backdrop;
        AxisRange left;
        char32_t separator = 0;
        bool operator==(const LeftScale &) const = default;
    };
    // What the upper image holds over the backdrop: nothing yet, the left axis's part of the
    // scale for upperLeft_, or the whole scale for frame_ (the layer).
    enum class Upper { Nothing, LeftScale, Layer };

    std::optional<Frame> frame_;         // of the last frame painted
    ChartLayout layout_;                 // of frame_
    bool frameRepeated_ = false;         // frame_ has been painted before the last frame
    std::optional<LeftScale> lastLeft_;  // of the last frame painted
    QImage backdrop_;
    std::optional<Backdrop> backdropKey_;
    QImage upper_;
    Upper upperHolds_ = Upper::Nothing;
    std::optional<LeftScale> upperLeft_;
};
