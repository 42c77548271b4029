#pragma once
// A meter of the bench enlarged, to be read to a fifth of a division: the whole dial large, and
// under it the scale about the pointer magnified as through a lens, with the mirror strip in
// which the pointer and its image are seen one over the other when read straight on. It follows
// its meter's pointer as it moves.

#include <QDialog>

class AnalogMeter;

class MeterLens : public QDialog {
    Q_OBJECT

public:
    MeterLens(AnalogMeter *meter, QWidget *parent);
    AnalogMeter *meter() const { return meter_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnalogMeter *meter_;
};
