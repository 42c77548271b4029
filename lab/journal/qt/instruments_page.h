#pragma once
// The "Прилади" part of the journal window: the meters with their accuracy classes and
// the ranges used, the frequency's uncertainty, the capacitor bank's tolerance and how the
// uncertainties are summed. It edits the journal's instruments (JournalModel::setInstruments),
// which the journal remembers for the next run and keeps in its file; it follows the journal's
// instruments itself.

#include <QWidget>
#include <array>

#include "lab/measurement/instruments.h"

class JournalDocument;
class QComboBox;
class QLabel;
class QLineEdit;

class InstrumentsPage : public QWidget {
    Q_OBJECT

public:
    explicit InstrumentsPage(JournalDocument *journal, QWidget *parent = nullptr);

private:
    // The fields show the journal's instruments again.
    void refresh();

    struct MeterRow {
        QLineEdit *accuracyClass = nullptr;  // typed, or chosen from the series by its arrow
        QLineEdit *range = nullptr;
        QLabel *delta = nullptr;
    };

    QWidget *buildMeters(const QString &title, int first, int last, QLineEdit **extra,
                         const QString &extraText, const QString &extraUnit,
                         const QString &extraName);
    // What the student typed into a field, taken into the table when it is a number the field
    // takes; otherwise the field is marked and says why, and the instruments stay as they were.
    void classEdited(int meter);
    void rangeEdited(int meter);
    void frequencyDeltaEdited();
    void toleranceEdited();
    void setInstruments(const Instruments &instruments);
    void refreshDeltas();

    JournalDocument *journal_;
    std::array<MeterRow, kMeterCount> rows_{};
    QLineEdit *frequencyDelta_ = nullptr;
    QLineEdit *tolerance_ = nullptr;
    QComboBox *sum_ = nullptr;
};
