#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

#include "toolkit/chart_painter.h"
#include "toolkit/chart_view.h"
#include "toolkit/chart_view_private.h"
#include "toolkit/error_box.h"

// The student's hands on a chart: a left drag zooms into its rectangle (or back, dragged the
// other way), a right drag pans, a right click or the menu key opens the chart's menu.

void ChartView::copyFromMenu()
{
    copyToClipboard();
}

void ChartView::openMenu(const QPoint &globalPos)
{
    if (!d->menu) {
        d->menu = new QMenu(this);
        d->menu->setObjectName(QStringLiteral("chartMenu"));
        const auto add = [this](const char *name, const QString &text, void (ChartView::*run)()) {
            QAction *action = d->menu->addAction(text);
            action->setObjectName(QLatin1String(name));
            // Through the guard as the copy buttons are: a clipboard that refuses the image is
            // said in the error box.
            connect(action, &QAction::triggered, this, Guarded(this, run));
        };
        add("copyAction", QStringLiteral("Копіювати"), &ChartView::copyFromMenu);
        add("saveImageAction", QStringLiteral("Зберегти зображення…"), &ChartView::saveImage);
        add("savePointsAction", QStringLiteral("Зберегти точки (CSV)…"), &ChartView::savePoints);
    }
    d->menu->popup(globalPos);
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    if (d->drag != Private::Drag::None)
        return;
    if (event->button() == Qt::LeftButton) {
        d->drag = Private::Drag::Zoom;
    } else if (event->button() == Qt::RightButton) {
        d->finishAnimation();
        d->drag = Private::Drag::Pan;
        d->panFrom = d->shownRanges();
        d->manualBeforePan = d->manual;
        d->panMoved = false;
        setCursor(Qt::ClosedHandCursor);
    } else {
        return;
    }
    d->pressPos = d->currentPos = event->position().toPoint();
}

void ChartView::mouseMoveEvent(QMouseEvent *event)
{
    if (d->drag == Private::Drag::None)
        return;
    d->currentPos = event->position().toPoint();
    if (d->drag == Private::Drag::Zoom) {
        update();  // the dragged rectangle only: the chart shows what it showed
        return;
    }
    d->panMoved = d->panMoved || BeyondDragThreshold(d->currentPos - d->pressPos);
    // The view follows the pointer: the value under the pointer at the press stays under it.
    const ChartLayout l = ChartPainter(d->model, d->shownRanges(), QSizeF(size())).layout();
    const QPoint moved = d->currentPos - d->pressPos;
    const double bx = d->panFrom.bottom.span() / std::max(1.0, l.front.width());
    const double ly = d->panFrom.left.span() / std::max(1.0, l.front.height());
    ChartRanges ranges = d->panFrom;
    ranges.bottom.minimum -= moved.x() * bx;
    ranges.bottom.maximum -= moved.x() * bx;
    ranges.left.minimum += moved.y() * ly;
    ranges.left.maximum += moved.y() * ly;
    d->manual = ranges;
    showChange();
}

void ChartView::mouseReleaseEvent(QMouseEvent *event)
{
    const Private::Drag drag = d->drag;
    if (drag == Private::Drag::None)
        return;
    if ((drag == Private::Drag::Zoom && event->button() != Qt::LeftButton) ||
        (drag == Private::Drag::Pan && event->button() != Qt::RightButton))
        return;
    d->drag = Private::Drag::None;
    if (drag == Private::Drag::Pan) {
        unsetCursor();
        if (d->panMoved || BeyondDragThreshold(event->position().toPoint() - d->pressPos))
            return;
        d->manual = d->manualBeforePan;
        showChange();
        openMenu(event->globalPosition().toPoint());
        return;
    }
    d->currentPos = event->position().toPoint();
    const QPoint moved = d->currentPos - d->pressPos;
    if (moved.x() > kDragThreshold && moved.y() > kDragThreshold) {
        // Top left to bottom right: zoom into the rectangle.
        const ChartLayout l = ChartPainter(d->model, d->shownRanges(), QSizeF(size())).layout();
        ChartRanges target;
        target.bottom = {l.bottom.toValue(d->pressPos.x()), l.bottom.toValue(d->currentPos.x())};
        target.left = {l.left.toValue(d->currentPos.y()), l.left.toValue(d->pressPos.y())};
        if (target.bottom.span() > 0 && target.left.span() > 0) {
            const ChartRanges from = d->shownRanges();
            d->finishAnimation();
            d->manual = target;
            d->animateFrom(from);
        }
    } else if (moved.x() < -kDragThreshold || moved.y() < -kDragThreshold) {
        // Dragged the other way: back to the axes as they were before the first zoom.
        if (d->manual) {
            const ChartRanges from = d->shownRanges();
            d->finishAnimation();
            d->manual.reset();
            d->animateFrom(from);
        }
    }
    // The dragged rectangle goes; the animation's frames show the new ranges.
    update();
}

void ChartView::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse's right button opens the menu at its release, so that a right drag pans; the
    // keyboard's menu key opens it over the chart's middle.
    if (event->reason() == QContextMenuEvent::Keyboard)
        openMenu(mapToGlobal(rect().center()));
    event->accept();
}
