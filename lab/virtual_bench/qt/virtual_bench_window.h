#pragma once
// The window "Віртуальний стенд": a bench of the student's own for the exercise away from the
// lab. It asks once for the record-book number and the course's variant key, then shows the
// stage's circuit with its analog meters: the student sets the autotransformer or the DC
// source, switches capacitors in, picks each meter's range, switches the circuit on and reads
// the pointers, and types the readings into the pages as at the real bench. The bench never
// types into the main window.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

#include "lab/virtual_bench/bench_circuit.h"

class AnalogMeter;
class CircuitDrawing;
class MeterLens;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;

class VirtualBenchWindow : public QWidget {
    Q_OBJECT

public:
    explicit VirtualBenchWindow(QWidget *parent = nullptr);
    ~VirtualBenchWindow() override;

    // Takes the record-book number and the key as typed; a text that cannot be taken is said
    // beside its field, and nothing starts (false).
    bool startVariant(const QString &recordBook, const QString &key);
    const std::optional<Variant> &variant() const { return variant_; }
    const BenchSettings &settings() const { return settings_; }

    // What the student's hands do on the bench (the controls call these too).
    void setStage(BenchStage stage);
    void setSwitchedOn(bool on);
    void setAcVoltage(double volts);
    void setDcVoltage(double volts);
    void setCapacitor(int index, bool in);
    void setRange(MeterRole role, int index);

    AnalogMeter *meter(MeterRole role) const { return meters_[static_cast<int>(role)]; }
    // Whether a pointer moves (the frame timer runs only then).
    bool moving() const { return frames_.isActive(); }
    // One frame: every moving pointer on by `seconds`.
    void advancePointers(double seconds);
    // The enlarged view of a meter, shown.
    MeterLens *enlarge(MeterRole role);

signals:
    // A variant was taken: its fingerprint and the record-book number as trimmed.
    void variantStarted(const QString &fingerprint, const QString &recordBook);
    // The circuit was switched on, or a meter of the circuit switched on had its range
    // switched: the meters read and their ranges changed (InstrumentsRead).
    void rangesUsed();

private:
    QWidget *buildForm();
    QWidget *buildBench();
    void refresh(bool jump = false);
    void frame();

    std::optional<Variant> variant_;
    BenchSettings settings_;

    QStackedWidget *pages_ = nullptr;
    QLineEdit *recordBookField_ = nullptr;
    QLineEdit *keyField_ = nullptr;
    QLabel *recordBookMessage_ = nullptr;
    QLabel *keyMessage_ = nullptr;
    QLabel *variantLine_ = nullptr;
    std::array<QRadioButton *, kBenchStageCount> stageButtons_{};
    QSlider *autotransformer_ = nullptr;
    QSlider *dcSource_ = nullptr;
    QWidget *acBox_ = nullptr;
    QWidget *dcBox_ = nullptr;
    QWidget *bankBox_ = nullptr;
    std::array<QCheckBox *, kCapacitorCount> capacitorBoxes_{};
    QLabel *bankSum_ = nullptr;
    QPushButton *switchButton_ = nullptr;
    CircuitDrawing *circuit_ = nullptr;
    std::array<AnalogMeter *, kMeterCount> meters_{};
    std::array<QComboBox *, kMeterCount> ranges_{};
    std::array<QWidget *, kMeterCount> meterCells_{};
    QGridLayout *meterGrid_ = nullptr;
    std::array<MeterLens *, kMeterCount> lenses_{};

    QTimer frames_;
    QElapsedTimer clock_;
};
