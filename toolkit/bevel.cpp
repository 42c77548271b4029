#include "toolkit/bevel.h"

#include <QPainter>

namespace {

// The desktop scheme's bevel colours: the button shadow and the button highlight.
QColor ShadowColour(const QPalette &palette)
{
    return palette.color(QPalette::Dark);
}

QColor HighlightColour(const QPalette &palette)
{
    return palette.color(QPalette::Light);
}

// Outline of the pixels from (left, top) to (right, bottom), both corners included.
void Outline(QPainter &painter, int left, int top, int right, int bottom, const QColor &colour)
{
    painter.setPen(colour);
    painter.drawRect(left, top, right - left, bottom - top);
}

}  // namespace

void DrawBevelRect(QPainter &painter, const QRect &rect, const QPalette &palette,
                   Bevel::Style style)
{
    const bool lowered = style == Bevel::Style::Lowered;
    const QColor topLeft = lowered ? ShadowColour(palette) : HighlightColour(palette);
    const QColor bottomRight = lowered ? HighlightColour(palette) : ShadowColour(palette);
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    painter.setPen(topLeft);
    painter.drawLine(l, b - 1, l, t);
    painter.drawLine(l, t, r - 1, t);
    painter.setPen(bottomRight);
    painter.drawLine(r, t, r, b);
    painter.drawLine(r, b, l, b);
}

Bevel::Bevel(QWidget *parent, Shape shape, Style style)
    : QWidget(parent), shape_(shape), style_(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    if (r.width() < 2 || r.height() < 2)
        return;
    if (shape_ == Shape::Box) {
        DrawBevelRect(painter, r, palette(), style_);
        return;
    }
    // Etched frame: the highlight rectangle one pixel down and right, then the shadow rectangle
    // over it (a raised frame swaps the two).
    const bool lowered = style_ == Style::Lowered;
    const QColor under = lowered ? HighlightColour(palette()) : ShadowColour(palette());
    const QColor over = lowered ? ShadowColour(palette()) : HighlightColour(palette());
    Outline(painter, 1, 1, r.right(), r.bottom(), under);
    Outline(painter, 0, 0, r.right() - 1, r.bottom() - 1, over);
}
