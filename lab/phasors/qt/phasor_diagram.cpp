#include "lab/phasors/qt/phasor_diagram.h"

#include <QPainter>

#include "lab/phasors/phasor_description.h"
#include "toolkit/accessible_names.h"
#include "toolkit/colours.h"
#include "toolkit/utf8_text.h"

PhasorDiagram::PhasorDiagram(QWidget *parent) : QWidget(parent)
{
    // The paint covers every pixel, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Векторна діаграма і трикутники провідностей"));
    // A listener reaches the diagram with Tab and hears every value it shows.
    TakeFocusWhenListened(this);
}

void PhasorDiagram::setContent(const DiagramTexts &content)
{
    content_ = content;
    setAccessibleDescription(QStringFromUtf8(PhasorDescription(content)));
    update();
}

const DiagramTexts &PhasorDiagram::content() const
{
    return content_;
}

QSize PhasorDiagram::sizeHint() const
{
    return {640, 420};
}

QSize PhasorDiagram::minimumSizeHint() const
{
    return {400, 140};
}

void PhasorDiagram::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), clWhite);
    PaintPhasorDiagram(painter, QRectF(rect()), content_);
}
