#pragma once
// An analog meter of the virtual bench: the dial with its scale of 100 or 150 divisions and
// their numbers, the mirror strip under the scale, the pointer, the class mark, the meter's
// letter and kind of current and the range switched in, and "Перевантаження" while the pointer
// rests against its stop. One painter draws the dial at any size (the bench, the enlarged view,
// the benchmark); the pointer's motion is pure (PointerMotion) and moved by the bench's one timer.

#include <QWidget>

#include "lab/virtual_bench/bench_circuit.h"
#include "lab/virtual_bench/pointer_motion.h"

class QPainter;

// What a dial shows, apart from its pointer.
struct MeterFace {
    MeterRole role = MeterRole::Voltage;
    double accuracyClass = 1.5;
    int divisions = 100;
    double range = 1;
    bool alternating = true;  // "~" or "—" beside the letter
    bool overloaded = false;
};

// Paints the whole meter into `area` (kept at the dial's proportions, 4 : 3, and centred), the
// pointer at `pointer` (a fraction of the scale, held to the stops). `separator` writes the class
// and the range.
void PaintMeter(QPainter &painter, const QRectF &area, const MeterFace &face, double pointer,
                char32_t separator);

// A magnified strip of the scale about the pointer, as through a lens: `spanDivisions`
// divisions across `area`, each division's line and its number every ten, the pointer over the
// mirror strip; a fifth of a division is a few pixels wide there.
void PaintScaleLens(QPainter &painter, const QRectF &area, const MeterFace &face, double pointer,
                    double spanDivisions);

class AnalogMeter : public QWidget {
    Q_OBJECT

public:
    explicit AnalogMeter(MeterRole role, QWidget *parent = nullptr);

    MeterRole role() const { return face_.role; }
    const MeterFace &face() const { return face_; }
    const PointerMotion &pointer() const { return pointer_; }

    // The meter's class, scale and kind, from the variant.
    void setMeter(const BenchMeter &meter, bool alternating);
    // A new reading: the pointer starts towards it (at once when `jump`). Returns whether the
    // pointer moves.
    bool setReading(const MeterReading &reading, bool jump = false);
    // Moves the pointer on; returns whether it still moves. The description for screen readers
    // follows once the pointer has settled.
    bool advance(double seconds);

    QString description() const;
    QSize sizeHint() const override { return {240, 180}; }

signals:
    // A double click or Enter/Space on the dial: show it enlarged.
    void enlargeRequested();
    // The pointer moved or the face changed (the enlarged view follows).
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void describe();

    MeterFace face_;
    MeterReading reading_;
    PointerMotion pointer_;
};
