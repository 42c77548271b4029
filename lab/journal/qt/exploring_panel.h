#pragma once
// The journal window's "Дослідження при будь-якій ємності": the capacitance field and slider, the
// fifteen quantities of the experiment shown and the comparison of its measured values, and the
// phasor diagram beside the table, which it draws. What is shown is the shown experiment's row,
// or the exploring point of the slider at the experiment's voltage; moving the slider or
// committing the field shows the exploring point. It follows the journal itself.

#include <QGroupBox>
#include <QList>
#include <QString>

class JournalDocument;
class PhasorDiagram;
class QLabel;
class QLineEdit;
class QSlider;
class ShownExperiment;
struct CoilTestRecord;

class ExploringPanel : public QGroupBox {
    Q_OBJECT

public:
    ExploringPanel(JournalDocument *document, ShownExperiment *shown, PhasorDiagram *diagram,
                   QWidget *parent = nullptr);

    // The experiment's voltage as typed: the exploring point is computed at it.
    void setVoltageText(const QString &text);

private:
    void journalChanged(unsigned parts);
    void shownChanged();
    void textsChanged();
    void sliderMoved(int hundredths);
    void fieldCommitted();
    // The slider and the field go to the shown row's capacitance, so they say what is shown.
    void followShownRow();
    void refreshRange();
    void refreshComparison();
    void refreshExploring();
    void refreshDiagram();
    const CoilTestRecord *coilOf(int number) const;

    JournalDocument *document_;
    ShownExperiment *shown_;
    PhasorDiagram *diagram_;
    QString voltageText_ = QStringLiteral("200");
    int knownCoilTests_ = 0;
    QLineEdit *field_ = nullptr;
    QLabel *message_ = nullptr;
    QSlider *slider_ = nullptr;
    QLabel *rangeLabel_ = nullptr;
    QLabel *rangeNote_ = nullptr;  // C₀ beyond the experiment page's capacitances
    QLabel *pointLabel_ = nullptr;
    QList<QLabel *> quantities_;
    QLabel *note_ = nullptr;
    QLabel *comparison_ = nullptr;
};
