#pragma once
// The phasor diagram of one experiment and the triangles of conductances beside it, painted by
// one function onto any paint device, and the widget that shows it.

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

#include "lab/phasors/phasor_geometry.h"

class QPainter;
class QPaintDevice;

// What one diagram shows: the geometry's input and the texts of its labels, as the journal
// writes them (value and unit, current decimal separator), so the diagram says exactly what the
// table and the quantities beside it say.
struct PhasorDiagramContent {
    PhasorInput input;             // U in V; gk, bk, bc in S
    QString U, I, Ik, Ic;          // e.g. "200 В", "0,8862 А"
    QString IkActive, IkReactive;  // U·gк and U·bк, e.g. "0,4800 А"
    QString phi, phik;             // e.g. "−36,870°" / "53,13°" (given with the degree sign)
    QString gk, bk, Yk, g, b, Y;   // conductances with "См"
    QString caption;               // what is shown, drawn above the diagram
    QString note;                  // a sentence under the caption (resonance, or why nothing is
                                   // drawn); may be empty
    // The currents measured in the experiment, where all three were: their polygon is drawn
    // with thick light dashes and open heads over the calculated phasors, at their scale (see
    // MeasuredPhasors), with a line under the phasors that says so. None: the diagram is as it
    // is without them.
    std::optional<MeasuredPhasors> measured;
    QString description;  // what a screen reader says of it, every label's value
                          // included; none: the caption and the note
};

struct DiagramTexts;
// The content of a diagram whose texts the pure code has written.
PhasorDiagramContent DiagramContentOf(const DiagramTexts &texts);

// Paints the whole diagram (caption, note, phasors on the left ~60 %, the two conductance
// triangles on the right) into `area` of any paint device: the screen, an image, a PDF, a printer.
// It paints no background. Sizes are in the painter's units: fonts of 13 to 15 px, lines of 1 to
// 2.5 px; a printer or PDF scales the painter to its resolution first.
void PaintPhasorDiagram(QPainter &painter, const QRectF &area, const PhasorDiagramContent &content);

// Where PaintPhasorDiagram puts things in `area`, measured with the fonts of `device` (the
// screen's without one).
struct PhasorLabel {
    QString text;  // e.g. "Iк = 0,8862 А", "φк = 53,13°", "bк = 0,004 См"
    QRectF rect;
};
struct PhasorDiagramLayout {
    bool drawsPhasors = false;  // false: only the caption and the note, centred
    QList<QLineF> lines;        // every straight piece stroked (an arc as its chords)
    QLineF current;             // the total current I, the closing side of the polygon
    QList<QLineF> measured;     // the measured Iк, Iс from Iк's tip, and I, where drawn
    QList<PhasorLabel> labels;  // by the phasors, the angles and the sides, in the order placed
    QList<QRectF> texts;        // the caption, the note and the titles
};
PhasorDiagramLayout LayOutPhasorDiagram(const QRectF &area, const PhasorDiagramContent &content,
                                        const QPaintDevice *device = nullptr);

class PhasorDiagram : public QWidget {
    Q_OBJECT

public:
    explicit PhasorDiagram(QWidget *parent = nullptr);

    void setContent(const PhasorDiagramContent &content);  // repaints
    const PhasorDiagramContent &content() const;

    QSize sizeHint() const override;         // 640 x 420
    QSize minimumSizeHint() const override;  // 400 x 260

protected:
    void paintEvent(QPaintEvent *) override;  // white background, then PaintPhasorDiagram

private:
    PhasorDiagramContent content_;
};
