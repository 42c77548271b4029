/*
 * Draws up to two nested bevels over a background that Qt fills from the palette's Window colour;
 * the bevel setters store an edge and schedule a repaint.
 */
#include "toolkit/panel.h"

#include <QPainter>

Panel::Panel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void Panel::setOuterBevel(Edge edge)
{
    outer_ = edge;
    update();
}

void Panel::setInnerBevel(Edge edge)
{
    inner_ = edge;
    update();
}

void Panel::setBackgroundColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor Panel::backgroundColour() const
{
    return palette().color(QPalette::Window);
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    for (Edge edge : {outer_, inner_}) {
        if (edge == Edge::None)
            continue;
        if (r.width() < 2 || r.height() < 2)
            return;
        DrawBevelRect(painter, r, palette(),
                      edge == Edge::Lowered ? Bevel::Style::Lowered : Bevel::Style::Raised);
        // Only a drawn bevel moves the rectangle inwards, so without an outer bevel the inner one
        // runs along the panel's own edge.
        r.adjust(1, 1, -1, -1);
    }
}
