#include "lab/phasors/qt/phasor_painter.h"

#include <QPainter>

#include "lab/phasors/qt/phasor_scene.h"
#include "toolkit/colours.h"

namespace {

// An open head's outline, px.
constexpr double kOpenHeadWidth = 1.3;

}  // namespace

void PaintPhasorDiagram(QPainter &painter, const QRectF &area, const DiagramTexts &texts)
{
    const PhasorScene scene = ComposePhasorScene(area, texts, painter.device());
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const PhasorStroke &s : scene.strokes) {
        QPen pen(s.colour, s.width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        if (s.dashed)
            pen.setDashPattern({4, 2.5});  // in pen widths: 5 px dashes for the 1.3 px parts
        painter.setPen(pen);
        painter.drawPolyline(s.points);
    }
    for (const PhasorHead &head : scene.heads) {
        if (head.open) {
            painter.setPen(
                QPen(head.colour, kOpenHeadWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.setBrush(clWhite);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(head.colour);
        }
        painter.drawPolygon(head.points);
    }
    painter.setBrush(Qt::NoBrush);
    for (const std::vector<PhasorText> *texts : {&scene.texts, &scene.labels})
        for (const PhasorText &t : *texts) {
            painter.setFont(t.font);
            painter.setPen(t.colour);
            painter.drawText(t.rect, t.flags, t.text);
        }
    painter.restore();
}
