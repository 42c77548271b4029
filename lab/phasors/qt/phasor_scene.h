#pragma once
// The scene of a phasor diagram: every stroke, arrow head, text and label of it, where and how,
// laid out by the rules of phasor_geometry.h for an area with the texts measured in the fonts of
// the device it is for, and the labels placed in rounds around the lines and each other.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

#include "lab/phasors/diagram_texts.h"

class QPaintDevice;

struct PhasorStroke {
    QPolygonF points;
    QColor colour;
    double width = 1;
    bool dashed = false;
};

struct PhasorHead {
    QPolygonF points;
    QColor colour;
    bool open = false;  // outlined in its colour over white; filled otherwise
};

struct PhasorText {
    QString text;
    QRectF rect;
    QFont font;
    QColor colour;
    int flags = Qt::AlignCenter;
};

// Everything the diagram paints, in the order it is painted: strokes, heads, texts, labels.
struct PhasorScene {
    bool drawsPhasors = false;  // false: only the caption and the note, centred
    std::vector<PhasorStroke> strokes;
    std::vector<PhasorHead> heads;   // each in the colour of the stroke it ends
    std::vector<PhasorText> texts;   // caption, note, titles
    std::vector<PhasorText> labels;  // placed by their anchors
    QLineF current;                  // the total current I, where drawn
    std::vector<QLineF> measured;    // the measured polygon's sides
    std::vector<QLineF> owners;      // each label's phasor or side; null for an angle's
};

// The diagram of `texts` in `area`, measured with the fonts of `device` (the screen's without
// one): caption and note above, the phasors on the left ~60 %, the two conductance triangles on
// the right; only the caption and the note, centred, where the input cannot be drawn or the area
// is too small for it.
PhasorScene ComposePhasorScene(const QRectF &area, const DiagramTexts &texts,
                               const QPaintDevice *device);

// Where the diagram puts things in `area`, for the tests and the benchmark: the scene's lines
// piece by piece and its texts' boxes.
struct PhasorLabel {
    QString text;  // e.g. "Iк = 0,8862 А", "φк = 53,13°", "bк = 0,004 См"
    QRectF rect;
    QLineF own;  // the phasor or the side it names; null for an angle's
};
struct PhasorDiagramLayout {
    bool drawsPhasors = false;  // false: only the caption and the note, centred
    QList<QLineF> lines;        // every straight piece stroked (an arc as its chords)
    QLineF current;             // the total current I, the closing side of the polygon
    QList<QLineF> measured;     // the measured Iк, Iс from Iк's tip, and I, where drawn
    QList<PhasorLabel> labels;  // by the phasors, the angles and the sides, in the order placed
    QList<QRectF> texts;        // the caption, the note and the titles
};
PhasorDiagramLayout LayOutPhasorDiagram(const QRectF &area, const DiagramTexts &texts,
                                        const QPaintDevice *device = nullptr);
