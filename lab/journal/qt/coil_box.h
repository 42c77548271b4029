#pragma once
// The journal window's "Випробування котушки": the latest coil test's readings and parameters,
// the parameters with their uncertainties from the meters, the resonance capacitance C₀ and the
// two boxes that put C₀ and the measured values onto the charts. It follows the journal itself.

#include <QGroupBox>
#include <QList>
#include <optional>

#include "lab/graphs/measured_points.h"

class JournalDocument;
class QCheckBox;
class QLabel;

class CoilBox : public QGroupBox {
    Q_OBJECT

public:
    explicit CoilBox(JournalDocument *document, QWidget *parent = nullptr);

    // Says both signals again with what they stand at now, for charts that start listening
    // after the journal already holds a coil test and rows.
    void sayChartMarks();

signals:
    // The line at C₀ on the charts: a capacitance and its label while "Позначати резонанс на
    // графіках" is ticked and a coil test gives C₀, none otherwise.
    void resonanceMarkerChanged(std::optional<double> microfarads, const QString &label);
    // The measured points of the charts while "Показувати виміряні точки" is ticked, none
    // otherwise; said only when they differ from the ones said last.
    void measuredPointsChanged(const MeasuredChartPoints &points);

private:
    void journalChanged(unsigned parts);
    void refreshCoil();
    void refreshUncertainty();
    void refreshMarker();
    void refreshMeasuredPoints();

    JournalDocument *document_;
    QLabel *readings_ = nullptr;
    QList<QLabel *> parameters_;
    QLabel *uncertaintyHeading_ = nullptr;
    QList<QLabel *> uncertainties_;  // Zк … Cрез and C₀
    QLabel *uncertaintyMissing_ = nullptr;
    QLabel *resonanceLabel_ = nullptr;
    QLabel *resonanceNote_ = nullptr;  // why Cрез and C₀ differ
    QCheckBox *markerBox_ = nullptr;
    QCheckBox *pointsBox_ = nullptr;
    MeasuredChartPoints shownPoints_;
};
