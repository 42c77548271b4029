#include "lab/virtual_bench/qt/virtual_bench_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "lab/virtual_bench/bench_texts.h"
#include "lab/virtual_bench/qt/analog_meter.h"
#include "lab/virtual_bench/qt/circuit_drawing.h"
#include "lab/virtual_bench/qt/meter_lens.h"
#include "toolkit/accessible_names.h"

namespace {

QString Q(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// The sources are set in tenths of a volt: the autotransformer's knob and the DC source's are
// smooth, and the student sets them by the voltmeter, as at the bench.
constexpr int kTenths = 10;
// A frame of the pointers: 60 Hz.
constexpr int kFrameMs = 16;

const char *StageName(BenchStage stage)
{
    switch (stage) {
    case BenchStage::CoilAc: return "Котушка на змінному струмі";
    case BenchStage::CoilDc: return "Котушка на постійному струмі";
    case BenchStage::Resonance: break;
    }
    return "Резонанс струмів";
}

QLabel *Message(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: #c00000;"));
    label->setWordWrap(true);
    label->hide();
    return label;
}

}  // namespace

VirtualBenchWindow::VirtualBenchWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("virtualBench"));
    setWindowTitle(QStringLiteral("Віртуальний стенд"));
    for (int m = 0; m < kMeterCount; ++m)
        settings_.range[m] = 0;
    auto *layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);
    pages_->addWidget(buildForm());
    pages_->addWidget(buildBench());
    frames_.setInterval(kFrameMs);
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, &VirtualBenchWindow::frame);
}

VirtualBenchWindow::~VirtualBenchWindow() = default;

QWidget *VirtualBenchWindow::buildForm()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *intro = new QLabel(
        QStringLiteral("Стенд вашого варіанта: котушка, батарея конденсаторів і прилади, "
                       "визначені номером вашої залікової книжки і ключем варіанта, який дав "
                       "викладач. Той самий номер і ключ завжди дають той самий стенд."),
        page);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *form = new QFormLayout;
    recordBookField_ = new QLineEdit(page);
    recordBookField_->setObjectName(QStringLiteral("recordBookField"));
    SetAccessibleName(recordBookField_, QStringLiteral("Номер залікової книжки"));
    keyField_ = new QLineEdit(page);
    keyField_->setObjectName(QStringLiteral("variantKeyField"));
    SetAccessibleName(keyField_, QStringLiteral("Ключ варіанта"));
    keyField_->setPlaceholderText(QStringLiteral("наприклад, ЕА-21 весна 2027"));
    recordBookMessage_ = Message(page, QStringLiteral("recordBookMessage"));
    keyMessage_ = Message(page, QStringLiteral("variantKeyMessage"));
    form->addRow(QStringLiteral("Номер залікової книжки:"), recordBookField_);
    form->addRow(QString(), recordBookMessage_);
    form->addRow(QStringLiteral("Ключ варіанта:"), keyField_);
    form->addRow(QString(), keyMessage_);
    layout->addLayout(form);
    auto *start = new QPushButton(QStringLiteral("Почати"), page);
    start->setObjectName(QStringLiteral("startBenchButton"));
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this,
            [this] { startVariant(recordBookField_->text(), keyField_->text()); });
    connect(recordBookField_, &QLineEdit::returnPressed, start, &QPushButton::click);
    connect(keyField_, &QLineEdit::returnPressed, start, &QPushButton::click);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(start);
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

QWidget *VirtualBenchWindow::buildBench()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    variantLine_ = new QLabel(page);
    variantLine_->setObjectName(QStringLiteral("variantLine"));
    LetKeyboardRead(variantLine_);
    layout->addWidget(variantLine_);

    auto *body = new QHBoxLayout;
    layout->addLayout(body, 1);
    auto *left = new QVBoxLayout;
    body->addLayout(left);

    auto *stages = new QGroupBox(QStringLiteral("Дослід"), page);
    auto *stageLayout = new QHBoxLayout(stages);
    auto *group = new QButtonGroup(stages);
    for (int s = 0; s < kBenchStageCount; ++s) {
        auto *button =
            new QRadioButton(QString::fromUtf8(StageName(static_cast<BenchStage>(s))), stages);
        button->setObjectName(QStringLiteral("stage%1").arg(s));
        group->addButton(button, s);
        stageLayout->addWidget(button);
        stageButtons_[s] = button;
    }
    stageButtons_[0]->setChecked(true);
    // However the stage is chosen: a click, the arrow keys, a screen reader's toggle.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            setStage(static_cast<BenchStage>(id));
    });
    left->addWidget(stages);

    circuit_ = new CircuitDrawing(page);
    left->addWidget(circuit_, 1);

    // The sources and the switch.
    auto *supply = new QGroupBox(QStringLiteral("Живлення"), page);
    auto *supplyLayout = new QVBoxLayout(supply);
    const auto slider = [&](const QString &name, const QString &caption, int maxVolts,
                            int tickVolts, QWidget **box) {
        auto *holder = new QWidget(supply);
        auto *h = new QVBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(caption, holder));
        auto *s = new QSlider(Qt::Horizontal, holder);
        s->setObjectName(name);
        s->setRange(0, maxVolts * kTenths);
        s->setSingleStep(1);
        s->setPageStep(5 * kTenths);
        s->setTickPosition(QSlider::TicksBelow);
        s->setTickInterval(tickVolts * kTenths);
        h->addWidget(s);
        auto *marks = new QHBoxLayout;
        for (int v = 0; v <= maxVolts; v += tickVolts) {
            marks->addWidget(new QLabel(QString::number(v), holder));
            if (v < maxVolts)
                marks->addStretch();
        }
        h->addLayout(marks);
        SetAccessibleName(s, caption);
        SetSliderValueText(s, 1.0 / kTenths, [](int tenths) {
            return QStringLiteral("близько %1 В").arg(std::lround(tenths / double(kTenths)));
        });
        supplyLayout->addWidget(holder);
        *box = holder;
        return s;
    };
    autotransformer_ =
        slider(QStringLiteral("autotransformer"),
               QStringLiteral("Автотрансформатор (ЛАТР), 0…250 В"), 250, 50, &acBox_);
    connect(autotransformer_, &QSlider::valueChanged, this,
            [this](int tenths) { setAcVoltage(tenths / double(kTenths)); });
    dcSource_ = slider(QStringLiteral("dcSource"),
                       QStringLiteral("Джерело постійного струму, 0…30 В"), 30, 5, &dcBox_);
    connect(dcSource_, &QSlider::valueChanged, this,
            [this](int tenths) { setDcVoltage(tenths / double(kTenths)); });
    switchButton_ = new QPushButton(QStringLiteral("Увімкнути коло"), supply);
    switchButton_->setObjectName(QStringLiteral("switchButton"));
    switchButton_->setCheckable(true);
    // Its text says what a press does; a screen reader hears a switch and whether it is on.
    SetAccessibleName(switchButton_, QStringLiteral("Вимикач кола"));
    connect(switchButton_, &QPushButton::toggled, this, &VirtualBenchWindow::setSwitchedOn);
    supplyLayout->addWidget(switchButton_);
    left->addWidget(supply);

    // The capacitor bank.
    auto *bank = new QGroupBox(QStringLiteral("Батарея конденсаторів"), page);
    bankBox_ = bank;
    auto *bankLayout = new QGridLayout(bank);
    for (int i = 0; i < kCapacitorCount; ++i) {
        auto *box =
            new QCheckBox(Q(RangeText(kNominalCapacitors[i], "мкФ", DecimalSeparator())), bank);
        box->setObjectName(QStringLiteral("capacitor%1").arg(i));
        connect(box, &QCheckBox::toggled, this, [this, i](bool in) { setCapacitor(i, in); });
        bankLayout->addWidget(box, 0, i);
        capacitorBoxes_[i] = box;
    }
    bankSum_ = new QLabel(bank);
    bankSum_->setObjectName(QStringLiteral("bankSum"));
    LetKeyboardRead(bankSum_);
    bankLayout->addWidget(bankSum_, 1, 0, 1, kCapacitorCount);
    left->addWidget(bank);

    // The meters, each with its range switch and its enlarging button.
    auto *meterBox = new QWidget(page);
    meterGrid_ = new QGridLayout(meterBox);
    for (int m = 0; m < kMeterCount; ++m) {
        const auto role = static_cast<MeterRole>(m);
        auto *cell = new QWidget(meterBox);
        auto *v = new QVBoxLayout(cell);
        v->setContentsMargins(2, 2, 2, 2);
        auto *title = new QLabel(QString::fromUtf8(MeterName(role)), cell);
        title->setAlignment(Qt::AlignCenter);
        v->addWidget(title);
        meters_[m] = new AnalogMeter(role, cell);
        v->addWidget(meters_[m], 1);
        auto *row = new QHBoxLayout;
        auto *rangeLabel = new QLabel(QStringLiteral("Межа:"), cell);
        row->addWidget(rangeLabel);
        ranges_[m] = new QComboBox(cell);
        // A screen reader names a combo box by its label and says its range as the value.
        rangeLabel->setBuddy(ranges_[m]);
        rangeLabel->setAccessibleName(QStringLiteral("Межа: ") +
                                      QString::fromUtf8(MeterName(role)));
        ranges_[m]->setObjectName(QStringLiteral("range_") + QString::fromLatin1(MeterKey(role)));
        SetAccessibleName(ranges_[m],
                          QStringLiteral("Межа: ") + QString::fromUtf8(MeterName(role)));
        row->addWidget(ranges_[m], 1);
        auto *enlarger = new QToolButton(cell);
        enlarger->setObjectName(QStringLiteral("enlarge_") + QString::fromLatin1(MeterKey(role)));
        enlarger->setText(QStringLiteral("Збільшити"));
        SetAccessibleName(enlarger,
                          QStringLiteral("Збільшити: ") + QString::fromUtf8(MeterName(role)));
        row->addWidget(enlarger);
        v->addLayout(row);
        connect(ranges_[m], &QComboBox::currentIndexChanged, this,
                [this, role](int index) { setRange(role, index); });
        connect(enlarger, &QToolButton::clicked, this, [this, role] { this->enlarge(role); });
        connect(meters_[m], &AnalogMeter::enlargeRequested, this,
                [this, role] { this->enlarge(role); });
        meterCells_[m] = cell;
        cell->hide();
    }
    auto *right = new QVBoxLayout;
    right->addWidget(meterBox);
    right->addStretch(1);
    body->addLayout(right, 1);
    return page;
}

bool VirtualBenchWindow::startVariant(const QString &recordBook, const QString &key)
{
    const std::optional<std::string> numberProblem = RecordBookProblem(recordBook.toStdString());
    const std::optional<std::string> keyProblem = VariantKeyProblem(key.toStdString());
    recordBookMessage_->setText(numberProblem ? Q(*numberProblem) : QString());
    recordBookMessage_->setVisible(bool(numberProblem));
    keyMessage_->setText(keyProblem ? Q(*keyProblem) : QString());
    keyMessage_->setVisible(bool(keyProblem));
    if (numberProblem || keyProblem) {
        (numberProblem ? recordBookField_ : keyField_)->setFocus();
        return false;
    }
    variant_ = MakeVariant(key.toStdString(), recordBook.toStdString());
    // The key is not kept: the fields are emptied once the variant is made.
    keyField_->clear();
    for (int m = 0; m < kMeterCount; ++m) {
        const BenchMeter &meter = variant_->meters[m];
        const auto role = static_cast<MeterRole>(m);
        const bool ac = role != MeterRole::CoilDcVoltage && role != MeterRole::CoilDcCurrent;
        meters_[m]->setMeter(meter, ac);
        const QSignalBlocker quiet(ranges_[m]);
        ranges_[m]->clear();
        for (const double range : meter.ranges)
            ranges_[m]->addItem(Q(RangeText(range, MeterUnit(role), DecimalSeparator())));
        // A meter is switched in on its highest range, as the lab's rule has it.
        settings_.range[m] = int(meter.ranges.size()) - 1;
        ranges_[m]->setCurrentIndex(settings_.range[m]);
    }
    variantLine_->setText(Q(VirtualBenchLine(variant_->fingerprint, variant_->recordBook)));
    pages_->setCurrentIndex(1);
    refresh(true);
    emit variantStarted(Q(variant_->fingerprint), Q(variant_->recordBook));
    return true;
}

void VirtualBenchWindow::setStage(BenchStage stage)
{
    if (stage == settings_.stage)
        return;
    // Another circuit is assembled with the power off.
    settings_.stage = stage;
    stageButtons_[static_cast<int>(stage)]->setChecked(true);
    setSwitchedOn(false);
    refresh(true);
}

void VirtualBenchWindow::setSwitchedOn(bool on)
{
    if (switchButton_->isChecked() != on)
        switchButton_->setChecked(on);  // comes back here through toggled
    switchButton_->setText(on ? QStringLiteral("Вимкнути коло") : QStringLiteral("Увімкнути коло"));
    if (settings_.switchedOn == on)
        return;
    settings_.switchedOn = on;
    refresh();
    if (on)
        emit rangesUsed();
}

void VirtualBenchWindow::setAcVoltage(double volts)
{
    if (!std::isfinite(volts))
        return;
    settings_.acVoltage = std::clamp(volts, 0.0, kAutotransformerMax);
    const int tenths = int(std::lround(settings_.acVoltage * kTenths));
    if (autotransformer_->value() != tenths)
        autotransformer_->setValue(tenths);
    refresh();
}

void VirtualBenchWindow::setDcVoltage(double volts)
{
    if (!std::isfinite(volts))
        return;
    settings_.dcVoltage = std::clamp(volts, 0.0, kDcSourceMax);
    const int tenths = int(std::lround(settings_.dcVoltage * kTenths));
    if (dcSource_->value() != tenths)
        dcSource_->setValue(tenths);
    refresh();
}

void VirtualBenchWindow::setCapacitor(int index, bool in)
{
    if (index < 0 || index >= kCapacitorCount)
        return;
    const unsigned bit = 1u << index;
    settings_.capacitors = in ? settings_.capacitors | bit : settings_.capacitors & ~bit;
    if (capacitorBoxes_[index]->isChecked() != in)
        capacitorBoxes_[index]->setChecked(in);
    refresh();
}

void VirtualBenchWindow::setRange(MeterRole role, int index)
{
    const int m = static_cast<int>(role);
    if (!variant_ || index < 0 || index >= int(variant_->meters[m].ranges.size()))
        return;
    if (ranges_[m]->currentIndex() != index)
        ranges_[m]->setCurrentIndex(index);
    if (settings_.range[m] == index)
        return;
    settings_.range[m] = index;
    refresh();
    const std::vector<MeterRole> stage = StageMeters(settings_.stage);
    if (settings_.switchedOn && std::find(stage.begin(), stage.end(), role) != stage.end())
        emit rangesUsed();
}

void VirtualBenchWindow::refresh(bool jump)
{
    if (!variant_)
        return;
    const BenchStage stage = settings_.stage;
    const std::vector<MeterRole> shown = StageMeters(stage);
    acBox_->setVisible(stage != BenchStage::CoilDc);
    dcBox_->setVisible(stage == BenchStage::CoilDc);
    bankBox_->setVisible(stage == BenchStage::Resonance);
    const QString nominal =
        Q(RangeText(NominalCapacitance(settings_.capacitors), "мкФ", DecimalSeparator()));
    bankSum_->setText(QStringLiteral("Увімкнено (за номіналом): ") + nominal);
    circuit_->setCircuit(stage, settings_.switchedOn, nominal);
    // The stage's meters in two rows of at most three.
    for (int m = 0; m < kMeterCount; ++m) {
        const auto role = static_cast<MeterRole>(m);
        const auto at = std::find(shown.begin(), shown.end(), role);
        if (at == shown.end()) {
            if (meterCells_[m]->isVisible() || !meterCells_[m]->isHidden())
                meterCells_[m]->hide();
            meterGrid_->removeWidget(meterCells_[m]);
            continue;
        }
        const int place = int(at - shown.begin());
        if (meterGrid_->indexOf(meterCells_[m]) < 0)
            meterGrid_->addWidget(meterCells_[m], place / 3, place % 3);
        meterCells_[m]->show();
    }
    bool anyMoving = false;
    for (int m = 0; m < kMeterCount; ++m)
        anyMoving |= meters_[m]->setReading(
            ReadMeter(*variant_, settings_, static_cast<MeterRole>(m)), jump);
    if (anyMoving && !frames_.isActive()) {
        clock_.start();
        frames_.start();
    }
}

void VirtualBenchWindow::advancePointers(double seconds)
{
    bool anyMoving = false;
    for (AnalogMeter *meter : meters_)
        anyMoving |= meter->advance(seconds);
    if (!anyMoving)
        frames_.stop();
}

void VirtualBenchWindow::frame()
{
    const double seconds = clock_.restart() / 1000.0;
    advancePointers(seconds);
}

MeterLens *VirtualBenchWindow::enlarge(MeterRole role)
{
    const int m = static_cast<int>(role);
    if (!lenses_[m])
        lenses_[m] = new MeterLens(meters_[m], this);
    lenses_[m]->show();
    lenses_[m]->raise();
    lenses_[m]->activateWindow();
    return lenses_[m];
}
