#pragma once
// What a ChartView keeps, shared by its two halves: chart_view.cpp (the model, the painting, the
// layer) and chart_view_input.cpp (the student's zoom, panning and menu). Only they include it.

#include <QMenu>
#include <QTimer>

#include <cmath>
#include <optional>

#include "toolkit/chart_layer.h"
#include "toolkit/chart_view.h"
#include "toolkit/colours.h"
#include "toolkit/fonts.h"

// The zoom moves the axes from where they were to the dragged rectangle in this many frames,
// one every kZoomFrameMs, so the whole move takes about a fifth of a second.
inline constexpr int kZoomSteps = 8;
inline constexpr int kZoomFrameMs = 25;
// A drag shorter than this either way is a click, not a zoom; with the right button, a click
// opens the menu.
inline constexpr int kDragThreshold = 5;

inline bool BeyondDragThreshold(QPoint moved)
{
    return std::abs(moved.x()) > kDragThreshold || std::abs(moved.y()) > kDragThreshold;
}

inline ChartModel InitialModel()
{
    ChartModel model;
    ChartSettings &s = model.settings;
    s.titleFont = ArialFont(-13);
    s.titleColour = clBlue;
    s.axisTitleFont = ArialFont(-12);
    s.markFont = ArialFont(-11);
    s.bottomAxis.minorGridColour = clSilver;
    s.leftAxis.minorGridColour = clSilver;
    s.gradientTop = FromBgr(0xFFFF80);
    s.gradientBottom = clSilver;
    s.background = clBtnFace;
    return model;
}

// What the widget keeps: the model it shows, and the state of the student's input.
struct ChartView::Private {
    ChartModel model = InitialModel();
    QString fileTitle;
    QList<LineSeries *> series;  // the handles of model.series, in its order

    // Zoom and panning: while set, the axes show these ranges instead of their own.
    std::optional<ChartRanges> manual;

    // The zoom animation: the ranges move from `animationFrom` to the target (the manual ones,
    // or the axes' own when the zoom is being undone) over kZoomSteps frames.
    QTimer *animation = nullptr;  // a child of the chart, "zoomAnimation"
    int frame = kZoomSteps;
    ChartRanges animationFrom;

    enum class Drag { None, Zoom, Pan };
    Drag drag = Drag::None;
    QPoint pressPos;
    QPoint currentPos;
    ChartRanges panFrom;
    // A right press released before the pointer has gone beyond the drag threshold is a click:
    // the view goes back to what it was before the press (small moves panned it a little) and
    // the menu opens.
    bool panMoved = false;
    std::optional<ChartRanges> manualBeforePan;

    QMenu *menu = nullptr;  // made at its first use, "chartMenu"

    ChartLayer layer;
    bool layerCached = true;

    ChartRanges targetRanges() const { return manual ? *manual : model.ownRanges(); }

    ChartRanges shownRanges() const
    {
        if (animation->isActive())
            return Interpolate(animationFrom, targetRanges(), double(frame) / kZoomSteps);
        return targetRanges();
    }

    void finishAnimation()
    {
        animation->stop();
        frame = kZoomSteps;
    }

    // Starts moving the shown ranges towards the target, from where they are now.
    void animateFrom(const ChartRanges &from)
    {
        animationFrom = from;
        frame = 0;
        animation->start();
    }
};
