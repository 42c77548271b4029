#pragma once
// The lab journal: a window of its own beside the main window. It keeps the latest coil test and
// every experiment whose captions all showed their values, draws the phasor diagram and the
// conductance triangles of one of them, lets the student explore the circuit at any capacitance,
// and marks the resonance capacitance on the charts on request. It learns what happened only from
// the records the main window gives it. Its "Протокол" part makes the protocol of the exercise
// from them (PDF, printer, CSV); nothing is written to disk unless the student asks, and nothing
// outlives the run.

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "lab/journal/journal_table.h"
#include "lab/journal/records.h"

class ChartView;
class PhasorDiagram;
class ProtocolPage;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableWidget;
struct PhasorDiagramContent;

class JournalWindow : public QWidget {
    Q_OBJECT

public:
    explicit JournalWindow(QWidget *parent = nullptr);
    ~JournalWindow() override;

    void addCoilTest(const CoilTestRecord &record);
    void addExperiment(const ExperimentRecord &record);
    // The experiment's voltage as typed: the exploring point is computed at it.
    void setVoltageText(const QString &text);

    // Shows the window, the first time beside `window` (to its right where the screen has room,
    // else to its left, else over it), and brings it to the front.
    void showBeside(QWidget *window);

    const std::vector<JournalRow> &rows() const { return rows_; }
    const std::vector<CoilTestRecord> &coilTests() const { return coilTests_; }
    // The resonance capacitance of the latest coil test, in microfarads.
    std::optional<double> resonanceMicrofarads() const;

    // The rows at these 0-based positions leave the table.
    void removeRows(QList<int> positions);

    // The phasor diagram and conductance triangles of the row at this 0-based position.
    PhasorDiagramContent diagramOfRow(int position) const;
    // Where the protocol finds the charts it shows: asked each time the protocol is made.
    void setCharts(std::function<QList<const ChartView *>()> charts);

signals:
    // The line at C₀ on the charts: a capacitance and its label while the check box is ticked
    // and a coil test gives C₀, none otherwise.
    void resonanceMarkerChanged(std::optional<double> microfarads, const QString &label);
    // The coil test or the table changed.
    void contentChanged();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the diagram shows: the selected row, else the latest experiment (until the student
    // moves the exploring capacitance), else the exploring point.
    enum class Shown { Latest, Exploring };

    void buildCoilBox();
    void buildTableBox();
    void buildExploreBox();

    void refreshCoil();
    void refreshTable();
    void refreshExploring();
    void refreshDiagram();
    void refreshMarker();
    void refreshTexts();  // everything, after the decimal separator changed

    void deleteSelectedRows();
    void askToClear();
    void exploringMoved(int hundredths);
    void applySeparatorToField();

    const CoilTestRecord *coilOf(const JournalRow &row) const;
    PhasorDiagramContent exploringDiagram() const;
    int selectedRow() const;  // the current selected row, -1 for none

    std::vector<CoilTestRecord> coilTests_;
    std::vector<JournalRow> rows_;
    QString voltageText_ = QStringLiteral("200");
    Shown shown_ = Shown::Latest;
    bool placed_ = false;

    QTabWidget *tabs_ = nullptr;
    ProtocolPage *protocol_ = nullptr;
    QGroupBox *coilBox_ = nullptr;
    QLabel *coilReadings_ = nullptr;
    QList<QLabel *> coilParameters_;
    QTableWidget *table_ = nullptr;
    QPushButton *deleteButton_ = nullptr;
    QPushButton *clearButton_ = nullptr;
    PhasorDiagram *diagram_ = nullptr;
    QDoubleSpinBox *capacitanceField_ = nullptr;
    QSlider *capacitanceSlider_ = nullptr;
    QLabel *rangeLabel_ = nullptr;
    QList<QLabel *> quantities_;
    QLabel *exploringNote_ = nullptr;
    QCheckBox *markerBox_ = nullptr;
    QLabel *resonanceLabel_ = nullptr;
};
