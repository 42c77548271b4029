#pragma once
// The lab journal: a window of its own beside the main window, a view of the journal of the run
// (JournalDocument). It shows the latest coil test, the table of experiments, the phasor diagram
// and conductance triangles of one of them or of any capacitance, and marks the resonance
// capacitance on the charts on request; its "Протокол" part makes the protocol of the exercise.
// It saves the journal to a file of the student's and opens one, and offers the journal a
// program left unsaved when it ended.

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "lab/graphs/measured_points.h"
#include "lab/journal/qt/journal_recovery.h"
#include "lab/journal/journal_table.h"
#include "lab/records.h"

class ChartView;
class InstrumentsPage;
class JournalDocument;
class JournalModel;
class JournalTableModel;
class PhasorDiagram;
class ProtocolPage;
class QCheckBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSplitter;
class QTabWidget;
class QTableView;
struct ExploringPoint;

class JournalWindow : public QWidget {
    Q_OBJECT

public:
    explicit JournalWindow(JournalDocument *document, QWidget *parent = nullptr);
    ~JournalWindow() override;

    JournalDocument *document() const { return document_; }
    const JournalModel &model() const;

    // The experiment's voltage as typed: the exploring point is computed at it.
    void setVoltageText(const QString &text);

    // Shows the window, the first time beside `window` (to its right where the screen has room,
    // else to its left, else over it), and brings it to the front.
    void showBeside(QWidget *window);

    // The resonance capacitance of the latest coil test, in microfarads.
    std::optional<double> resonanceMicrofarads() const;

    // Where the protocol finds the charts it shows: asked each time the protocol is made.
    void setCharts(std::function<QList<const ChartView *>()> charts);

    // What the buttons and keys do. Saving asks for a name the first time, then saves to the
    // same file; opening asks first when the journal has something in it.
    void save();
    void saveAs();
    void open();
    // Opens the journal file at `path` without a dialog (the file given to the program).
    void openFile(const QString &path);
    void undo();

    // Looks for a journal a program left unsaved when it ended, and offers it at the top.
    void lookForLeftJournal();
    void restoreLeftJournal();
    void discardLeftJournal();

signals:
    // The line at C₀ on the charts: a capacitance and its label while the check box is ticked
    // and a coil test gives C₀, none otherwise.
    void resonanceMarkerChanged(std::optional<double> microfarads, const QString &label);
    // The measured points of the charts: those of the latest coil test's rows while "Показувати
    // виміряні точки" is ticked, none otherwise.
    void measuredPointsChanged(const MeasuredChartPoints &points);

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *buildFileRow(QWidget *parent);
    void buildBanners(QWidget *parent);
    void buildCoilBox();
    void buildTableBox();
    void buildExploreBox();

    void journalChanged(unsigned parts);
    void refreshTitle();
    void refreshCoil();
    void refreshCoilUncertainty();
    void refreshComparison();
    void refreshMeasuredPoints();
    void refreshRange();
    void refreshExploring();
    void refreshDiagram();
    void refreshMarker();
    void refreshButtons();
    void refreshTexts();  // everything, after the decimal separator changed
    void fitTable();

    void deleteSelectedRows();
    void askToClear();
    void sliderMoved(int hundredths);
    void fieldCommitted();
    void selectionChanged();
    void showRow(int number);
    bool saveTo(const QString &path);
    // Asks before what would replace a journal with something in it; true: go on.
    bool mayReplace(const QString &title, const QString &action);
    void showNotice(const QString &text);
    void chosenOpenPath(const QString &path);

    const CoilTestRecord *coilOf(int number) const;
    int selectedNumber() const;  // the number of the current selected row, 0 for none
    QString lastFolder() const;
    void rememberFolder(const QString &path);

    JournalDocument *document_;
    QString voltageText_ = QStringLiteral("200");
    // The row whose diagram and quantities are shown, 0: the exploring point of the slider.
    int shownNumber_ = 0;
    int knownCoilTests_ = 0;
    bool placed_ = false;
    std::optional<LeftJournal> left_;

    QTabWidget *tabs_ = nullptr;
    ProtocolPage *protocol_ = nullptr;
    QFrame *recoveryBanner_ = nullptr;
    QLabel *recoveryText_ = nullptr;
    QPushButton *restoreButton_ = nullptr;
    QPushButton *discardButton_ = nullptr;
    QPushButton *recoveryCloseButton_ = nullptr;
    QFrame *noticeBanner_ = nullptr;
    QLabel *noticeText_ = nullptr;
    QGroupBox *coilBox_ = nullptr;
    QLabel *coilReadings_ = nullptr;
    QList<QLabel *> coilParameters_;
    QSplitter *splitter_ = nullptr;
    QGroupBox *tableBox_ = nullptr;
    bool tableFitted_ = true;  // false once the student has moved the splitter's handle
    JournalTableModel *tableModel_ = nullptr;
    QTableView *table_ = nullptr;
    QPushButton *deleteButton_ = nullptr;
    QPushButton *clearButton_ = nullptr;
    QPushButton *undoButton_ = nullptr;
    PhasorDiagram *diagram_ = nullptr;
    QLineEdit *capacitanceField_ = nullptr;
    QLabel *capacitanceMessage_ = nullptr;
    QSlider *capacitanceSlider_ = nullptr;
    QLabel *rangeLabel_ = nullptr;
    QLabel *pointLabel_ = nullptr;
    QList<QLabel *> quantities_;
    QLabel *exploringNote_ = nullptr;
    QCheckBox *markerBox_ = nullptr;
    QLabel *resonanceLabel_ = nullptr;
    QLabel *uncertaintyHeading_ = nullptr;
    QList<QLabel *> coilUncertainties_;  // Zк … Cрез and C₀
    QLabel *uncertaintyMissing_ = nullptr;
    QCheckBox *pointsBox_ = nullptr;
    QLabel *comparison_ = nullptr;
    MeasuredChartPoints shownPoints_;
    InstrumentsPage *instruments_ = nullptr;
};
