#pragma once
// The circuit of the bench's present stage: the source (the autotransformer or the DC source),
// its switch, the meters as circles with their letters where they stand in the circuit, the coil
// and, for the resonance, the capacitor bank in parallel with it. The switch is drawn closed while
// the circuit is on. Painted by one function for the window and for tests.

#include <QWidget>

#include "lab/virtual_bench/bench_circuit.h"

class QPainter;

void PaintCircuit(QPainter &painter, const QRectF &area, BenchStage stage, bool switchedOn,
                  const QString &capacitance);

class CircuitDrawing : public QWidget {
    Q_OBJECT

public:
    explicit CircuitDrawing(QWidget *parent = nullptr);

    // `capacitance`: the bank's nominal sum as the label writes it ("12,5 мкФ").
    void setCircuit(BenchStage stage, bool switchedOn, const QString &capacitance);
    QSize sizeHint() const override { return {360, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BenchStage stage_ = BenchStage::CoilAc;
    bool on_ = false;
    QString capacitance_;
};
