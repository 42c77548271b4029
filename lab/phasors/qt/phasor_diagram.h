#pragma once
// The widget that shows the phasor diagram of one experiment and the triangles of conductances
// beside it, painted by PaintPhasorDiagram; a screen reader reads every label's value.

#include <QWidget>

#include "lab/phasors/diagram_texts.h"
#include "lab/phasors/qt/phasor_painter.h"
#include "lab/phasors/qt/phasor_scene.h"

class PhasorDiagram : public QWidget {
    Q_OBJECT

public:
    explicit PhasorDiagram(QWidget *parent = nullptr);

    void setContent(const DiagramTexts &content);  // repaints
    const DiagramTexts &content() const;

    QSize sizeHint() const override;         // 640 x 420
    QSize minimumSizeHint() const override;  // 400 x 140

protected:
    void paintEvent(QPaintEvent *) override;  // white background, then PaintPhasorDiagram

private:
    DiagramTexts content_;
};
