#pragma once
// Which experiment the journal window shows: the row of the table whose phasor diagram, quantities
// and comparison are shown, or the exploring point of the slider. One object the table's
// selection writes and every part that shows the experiment reads; none keeps a copy of its own.

#include <QObject>

class ShownExperiment : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The number of the row shown; 0: the exploring point of the slider.
    int number() const { return number_; }
    // The row shown is the one selected in the table (not only the latest one added).
    bool selected() const { return selected_; }

    // Shows row № `number` (0: the exploring point), selected in the table or not; `changed` is
    // emitted when either differs from what was shown. True when it did.
    bool show(int number, bool selected);
    bool showExploringPoint() { return show(0, false); }

signals:
    void changed();

private:
    int number_ = 0;
    bool selected_ = false;
};
