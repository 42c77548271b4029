/*
 * Extends QLabel with a fitted size, a drawn edge and change signals. Text and colours stay in
 * QLabel and the palette; only the sunken and auto-size flags are held here. While auto-size is
 * on, text, font and edge changes all end in fitToText(), which reads the current flags, so a
 * setter stores its value before calling it.
 */
#include "toolkit/static_text.h"

#include <QEvent>
#include <QPainter>

#include "toolkit/colours.h"

namespace {
// Width of the sunken edge in pixels, on every side.
constexpr int kEdge = 1;
}  // namespace

StaticText::StaticText(QWidget *parent) : QLabel(parent)
{
    // A caption is never read as markup: "<" or "&" in a text are shown as they are.
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
}

// QLabel::setText() is not virtual: a call through a QLabel pointer skips the refit and the
// signal.
void StaticText::setText(const QString &text)
{
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    if (autoSize_)
        fitToText();
    // Emitted after the resize, so slots see the fitted size.
    emit textChanged();
}

QColor StaticText::backgroundColour() const
{
    return palette().color(QPalette::Window);
}

void StaticText::setBackgroundColour(const QColor &colour)
{
    // Comparing rgba() treats equal colours as equal even when their QColor specs differ, such as
    // HSV and RGB.
    if (colour.rgba() == this->backgroundColour().rgba())
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
    emit backgroundColourChanged();
}

QColor StaticText::textColour() const
{
    return palette().color(QPalette::WindowText);
}

void StaticText::setTextColour(const QColor &colour)
{
    if (colour.rgba() == textColour().rgba())
        return;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void StaticText::setSunken(bool sunken)
{
    if (sunken == sunken_)
        return;
    sunken_ = sunken;
    const int m = sunken ? kEdge : 0;
    setContentsMargins(m, m, m, m);
    if (autoSize_)
        fitToText();
    update();
}

void StaticText::setAutoSize(bool on)
{
    autoSize_ = on;
    // Switching off keeps the last fitted size.
    if (on)
        fitToText();
}

void StaticText::fitToText()
{
    const QFontMetrics metrics(font());
    // Both sides count: a 40 by 13 text becomes 42 by 15.
    const int m = sunken_ ? 2 * kEdge : 0;
    resize(metrics.horizontalAdvance(text()) + m, metrics.height() + m);
}

void StaticText::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!sunken_)
        return;
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(clBtnShadow);
    painter.drawLine(0, 0, right - 1, 0);
    painter.drawLine(0, 0, 0, bottom - 1);
    // Highlight takes the shared corners: at 10 by 5, shadow stops at x 8 and y 3.
    painter.setPen(clBtnHighlight);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

void StaticText::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && autoSize_)
        fitToText();
}
