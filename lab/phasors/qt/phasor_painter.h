#pragma once
// The one painting of a phasor diagram, onto any paint device: the screen, an image, the
// clipboard's picture, a PDF, a printer.

#include <QRectF>

#include "lab/phasors/diagram_texts.h"

class QPainter;

// Paints the whole diagram (caption, note, phasors on the left ~60 %, the two conductance
// triangles on the right) into `area` of the painter's device. It paints no background. Sizes
// are in the painter's units: fonts of 13 to 15 px, lines of 1 to 2.5 px; a printer or PDF
// scales the painter to its resolution first.
void PaintPhasorDiagram(QPainter &painter, const QRectF &area, const DiagramTexts &texts);
