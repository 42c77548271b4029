#include "lab/journal/journal_window.h"

#include <QKeyEvent>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/failure.h"
#include "core/number_text.h"
#include "core/working_values.h"
#include "lab/circuit_steps.h"
#include "lab/constants.h"
#include "lab/course_texts.h"
#include "lab/journal/phasor_diagram.h"
#include "lab/journal/protocol_page.h"
#include "lab/resonance/circuit.h"
#include "lab/resonance/quantities.h"
#include "toolkit/accessible_names.h"
#include "toolkit/fonts.h"
#include "toolkit/utf8_text.h"

namespace {

// Column of the quantities in the table, after №, coil test №, U and C.
constexpr int kFirstQuantityColumn = 4;
// Below this angle the current is in phase with the voltage as far as the captions can tell.
constexpr double kResonanceDegrees = 0.5;
const QString kResonanceText =
    QStringLiteral("Резонанс струмів: струм I збігається за фазою з напругою U.");

// A quantity of the record as its caption writes it, with its unit: "0,8862 А".
QString QuantityWithUnit(const ExperimentRecord &record, int quantity)
{
    return QStringFromUtf8(
        NumberWithUnit(QuantityText(record, quantity), kExperimentQuantities[quantity].unit));
}

// A value of the same kind as the quantity at `quantity` (a part of a current, a conductance as
// an admittance, a susceptance), rounded and written as that quantity's caption writes it.
QString AsQuantity(int quantity, double value)
{
    return QStringFromUtf8(QuantityValueText(quantity, value));
}

QString NoCoilText()
{
    return QStringLiteral("Котушку ще не випробувано: виконайте випробування на сторінці "
                          "«Випробування котушки», і тут з'являться її параметри та діаграми.");
}

// Why the exploring point has no quantities, in words a student understands.
QString FailureReason(const Failure &failure)
{
    // No text here fails to read: the voltage is read before, and every other text is one the
    // journal wrote itself.
    switch (failure.kind()) {
    case Failure::Kind::DivisionByZero: return QStringLiteral("ділення на нуль.");
    case Failure::Kind::Overflow: return QStringLiteral("числа завеликі (переповнення).");
    case Failure::Kind::Conversion:
    case Failure::Kind::InvalidOperation:
    case Failure::Kind::Other: break;
    }
    return QStringLiteral("величина не визначена.");
}

// The exploring point: the circuit's quantities computed as the experiment page computes them,
// or why they are missing, and what the diagram can draw.
struct ExploringPoint {
    std::optional<ExperimentRecord> record;
    PhasorInput input;
    QString why;
};

ExploringPoint Explore(const CoilTestRecord *coil, const QString &voltage, int hundredths)
{
    ExploringPoint point;
    if (!coil) {
        point.why = NoCoilText();
        return point;
    }
    const CoilParameters &p = coil->parameters;
    const std::string U = Utf8FromQString(voltage);
    const std::string C = HundredthsText(hundredths);
    double u = 0;
    try {
        u = ReadNumberText(U);
    } catch (const Failure &) {
        point.why = QStringLiteral("Напруга «%1» не є числом: величини не обчислено.").arg(voltage);
        return point;
    }
    const double c = hundredths / 100.0;
    point.input = {u, p.gk, p.bk,
                   static_cast<double>(kAngularFactor) * coil->f * c *
                       static_cast<double>(kMicrofaradsToFarads)};
    try {
        WorkingValues scratch;
        const CircuitResults r =
            ComputeCircuit({U, C, FullNumberText(coil->f), FullNumberText(p.Zk),
                            FullNumberText(p.Rk), FullNumberText(p.Xk), FullNumberText(p.Yk),
                            FullNumberText(p.gk), FullNumberText(p.bk)},
                           scratch);
        point.record = RecordOfResults(U, C, r);
        point.input.bc = r.bc;
    } catch (const Failure &failure) {
        if (hundredths == 0)
            point.why = QStringLiteral("При C = 0 конденсатора в колі немає: його опір Xc "
                                       "нескінченний, тож величин кола не обчислено. Діаграма "
                                       "показує самий струм котушки.");
        else if (u == 0)
            point.why = QStringLiteral("При U = 0 В струмів і потужностей немає, тож cos(ф) і "
                                       "кут(ф) не визначені.");
        else
            point.why = QStringLiteral("Величини кола для цих U і C не обчислюються: ") +
                        FailureReason(failure);
    }
    if (!std::isfinite(point.input.U) || !std::isfinite(point.input.bc))
        point.input = {};
    return point;
}

// The picture of one circuit: the texts of the labels from the record where there is one (so
// they read as the table and the captions do), else from the drawing's own input.
PhasorDiagramContent DiagramContent(const PhasorInput &in, const ExperimentRecord *record,
                                    const CoilTestRecord &coil, const QString &caption,
                                    QString note)
{
    PhasorDiagramContent picture;
    picture.input = in;
    const double gk = in.gk, bk = in.bk, bc = in.bc, U = in.U;
    const double b = bk - bc;
    const double Y = std::sqrt(gk * gk + b * b);
    const double phikDegrees = std::atan(bk / gk) * static_cast<double>(kDegreesPerRadian);
    picture.U = QStringFromUtf8(NumberWithUnit(record ? record->U : RoundedNumberText(U, 4), "В"));
    picture.IkActive = AsQuantity(qIk, U * gk);
    picture.IkReactive = AsQuantity(qIk, U * bk);
    picture.phik = AsQuantity(qPhi, phikDegrees);
    picture.gk = AsQuantity(qY, gk);
    picture.bk = AsQuantity(qBk, bk);
    picture.Yk = AsQuantity(qY, coil.parameters.Yk);
    picture.g = picture.gk;
    picture.b = AsQuantity(qBk, b);
    double phi = std::atan(b / gk) * static_cast<double>(kDegreesPerRadian);
    if (record) {
        picture.I = QuantityWithUnit(*record, qI);
        picture.Ik = QuantityWithUnit(*record, qIk);
        picture.Ic = QuantityWithUnit(*record, qIc);
        picture.phi = QuantityWithUnit(*record, qPhi);
        picture.Y = QuantityWithUnit(*record, qY);
        phi = record->values[qPhi];
    } else {
        picture.I = AsQuantity(qI, U * Y);
        picture.Ik = AsQuantity(qIk, U * coil.parameters.Yk);
        picture.Ic = AsQuantity(qIc, U * bc);
        picture.phi = AsQuantity(qPhi, phi);
        picture.Y = AsQuantity(qY, Y);
    }
    if (note.isEmpty() && U > 0 && std::abs(phi) < kResonanceDegrees)
        note = kResonanceText;
    picture.caption = caption;
    picture.note = note;
    return picture;
}

QLabel *WrappedLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

JournalWindow::JournalWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(QStringLiteral("Журнал лабораторної роботи №") +
                   QStringFromUtf8(kExerciseNumber));
    setFont(LayoutFont(-13));
    // The journal never keeps the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    // Two parts: the measurements, and the protocol made from them.
    auto *outer = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("journalTabs"));
    outer->addWidget(tabs_);
    // In a small window the measurements scroll rather than squeezing their lines.
    auto *measurementsScroll = new QScrollArea(tabs_);
    measurementsScroll->setObjectName(QStringLiteral("measurementsScroll"));
    measurementsScroll->setWidgetResizable(true);
    measurementsScroll->setFrameShape(QFrame::NoFrame);
    auto *measurements = new QWidget(measurementsScroll);
    measurements->setObjectName(QStringLiteral("measurementsPage"));
    measurementsScroll->setWidget(measurements);
    tabs_->addTab(measurementsScroll, QStringLiteral("Вимірювання"));

    auto *root = new QVBoxLayout(measurements);
    buildCoilBox();
    root->addWidget(coilBox_);

    auto *splitter = new QSplitter(Qt::Vertical, measurements);
    splitter->setObjectName(QStringLiteral("journalSplitter"));
    splitter->setChildrenCollapsible(false);
    root->addWidget(splitter, 1);

    auto *tableBox = new QGroupBox(QStringLiteral("Досліди"), splitter);
    tableBox->setObjectName(QStringLiteral("tableBox"));
    auto *tableLayout = new QVBoxLayout(tableBox);
    // One line each here: a wrapped text would make the scrolled page ask for its preferred
    // height rather than fit the window.
    auto *hint = new QLabel(QStringLiteral("Кожен дослід, усі 15 величин якого з'явилися, додає "
                                           "рядок. Виберіть рядок, щоб побачити його діаграму."),
                            tableBox);
    hint->setObjectName(QStringLiteral("tableHint"));
    hint->setToolTip(QStringLiteral(
        "Рядок додається, коли на сторінці «Дослідження резонансу струмів» з'явилися всі "
        "п'ятнадцять величин досліду; перерваний дослід рядка не додає."));
    tableLayout->addWidget(hint);
    buildTableBox();
    tableLayout->addWidget(table_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(deleteButton_);
    buttons->addWidget(clearButton_);
    buttons->addStretch(1);
    tableLayout->addLayout(buttons);

    auto *diagramArea = new QWidget(splitter);
    diagramArea->setObjectName(QStringLiteral("diagramArea"));
    auto *diagramLayout = new QHBoxLayout(diagramArea);
    diagramLayout->setContentsMargins(0, 0, 0, 0);
    diagram_ = new PhasorDiagram(diagramArea);
    diagram_->setObjectName(QStringLiteral("phasorDiagram"));
    SetAccessibleName(diagram_, QStringLiteral("Векторна діаграма і трикутники провідностей"));
    diagramLayout->addWidget(diagram_, 1);
    buildExploreBox();
    // On a small screen the exploring panel scrolls rather than squeezing its lines.
    auto *scroll = new QScrollArea(diagramArea);
    scroll->setObjectName(QStringLiteral("exploreScroll"));
    scroll->setWidget(findChild<QGroupBox *>(QStringLiteral("exploreBox")));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(330);
    diagramLayout->addWidget(scroll);

    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({230, 440});

    protocol_ = new ProtocolPage(this, tabs_);
    tabs_->addTab(protocol_, QStringLiteral("Протокол"));
    connect(this, &JournalWindow::contentChanged, protocol_, &ProtocolPage::journalChanged);
    resize(1000, 820);

    refreshTexts();
}

void JournalWindow::setCharts(std::function<QList<const ChartView *>()> charts)
{
    // The window makes no use of the charts itself; the function is handed on to the protocol
    // page.
    protocol_->setCharts(std::move(charts));
}

JournalWindow::~JournalWindow()
{
    // The controls go after the window's own members: a field that commits its edit as it is
    // hidden must not call back into a half-destroyed journal.
    for (QObject *child : findChildren<QObject *>())
        child->blockSignals(true);
}

void JournalWindow::buildCoilBox()
{
    coilBox_ = new QGroupBox(QStringLiteral("Випробування котушки"), this);
    coilBox_->setObjectName(QStringLiteral("coilBox"));
    auto *layout = new QVBoxLayout(coilBox_);
    coilReadings_ = new QLabel(coilBox_);
    coilReadings_->setObjectName(QStringLiteral("coilReadings"));
    coilReadings_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(coilReadings_);
    auto *grid = new QGridLayout;
    // Three columns as on the coil test page: impedances, admittances, the rest.
    for (int i = 0; i < CoilTestRecord::kParameters; ++i) {
        auto *label = new QLabel(coilBox_);
        label->setObjectName(QStringLiteral("coilParameter%1").arg(i));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(label, i % 3, i / 3);
        coilParameters_.append(label);
    }
    layout->addLayout(grid);

    // The resonance capacitance belongs to the coil: beside it, the line on the charts.
    auto *resonanceRow = new QHBoxLayout;
    resonanceLabel_ = new QLabel(coilBox_);
    resonanceLabel_->setObjectName(QStringLiteral("resonanceLabel"));
    resonanceLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resonanceLabel_->setToolTip(QStringLiteral(
        "C₀ = bк / ω: при цій ємності струм I найменший, cos(ф) = 1, кут(ф) = 0. Cрез на сторінці "
        "котушки (1 / (ω²Lк)) — резонансна ємність ідеальної котушки без активного опору."));
    markerBox_ = new QCheckBox(QStringLiteral("Позначати резонанс на графіках"), coilBox_);
    markerBox_->setObjectName(QStringLiteral("resonanceMarkerBox"));
    resonanceRow->addWidget(resonanceLabel_, 1);
    resonanceRow->addWidget(markerBox_);
    layout->addLayout(resonanceRow);
    connect(markerBox_, &QCheckBox::toggled, this, &JournalWindow::refreshMarker);
}

void JournalWindow::buildTableBox()
{
    table_ = new QTableWidget(0, kJournalColumns, this);
    table_->setObjectName(QStringLiteral("measurementTable"));
    SetAccessibleName(table_, QStringLiteral("Таблиця дослідів"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->setWordWrap(false);

    deleteButton_ = new QPushButton(QStringLiteral("Видалити вибрані"), this);
    deleteButton_->setObjectName(QStringLiteral("deleteButton"));
    deleteButton_->setToolTip(QStringLiteral("Видалити вибрані досліди з журналу (Delete)"));
    clearButton_ = new QPushButton(QStringLiteral("Очистити журнал…"), this);
    clearButton_->setObjectName(QStringLiteral("clearButton"));
    clearButton_->setToolTip(QStringLiteral("Видалити з журналу всі досліди"));

    table_->installEventFilter(this);
    connect(deleteButton_, &QPushButton::clicked, this, &JournalWindow::deleteSelectedRows);
    connect(clearButton_, &QPushButton::clicked, this, &JournalWindow::askToClear);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        deleteButton_->setEnabled(!table_->selectionModel()->selectedRows().isEmpty());
        if (selectedRow() >= 0)
            shown_ = Shown::Latest;
        refreshDiagram();
    });
}

void JournalWindow::buildExploreBox()
{
    auto *box = new QGroupBox(QStringLiteral("Дослідження при будь-якій ємності"), this);
    box->setObjectName(QStringLiteral("exploreBox"));
    auto *layout = new QVBoxLayout(box);

    auto *fieldRow = new QHBoxLayout;
    auto *fieldLabel = new QLabel(QStringLiteral("С ="), box);
    capacitanceField_ = new QDoubleSpinBox(box);
    capacitanceField_->setObjectName(QStringLiteral("capacitanceField"));
    capacitanceField_->setDecimals(2);
    capacitanceField_->setSingleStep(0.01);
    capacitanceField_->setSuffix(QStringLiteral(" мкФ"));
    capacitanceField_->setKeyboardTracking(false);
    fieldLabel->setBuddy(capacitanceField_);
    SetAccessibleName(capacitanceField_, QStringLiteral("Ємність конденсатора, мкФ"));
    fieldRow->addWidget(fieldLabel);
    fieldRow->addWidget(capacitanceField_, 1);
    layout->addLayout(fieldRow);

    capacitanceSlider_ = new QSlider(Qt::Horizontal, box);
    capacitanceSlider_->setObjectName(QStringLiteral("capacitanceSlider"));
    capacitanceSlider_->setSingleStep(1);
    capacitanceSlider_->setPageStep(100);
    SetAccessibleName(capacitanceSlider_, QStringLiteral("Ємність конденсатора"));
    layout->addWidget(capacitanceSlider_);
    rangeLabel_ = WrappedLabel(box, "rangeLabel");
    layout->addWidget(rangeLabel_);

    auto *grid = new QGridLayout;
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i) {
        auto *label = new QLabel(box);
        label->setObjectName(QStringLiteral("exploringQuantity%1").arg(i));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(label, i / 2, i % 2);
        quantities_.append(label);
    }
    layout->addLayout(grid);
    exploringNote_ = WrappedLabel(box, "exploringNote");
    layout->addWidget(exploringNote_);
    layout->addStretch(1);

    connect(capacitanceSlider_, &QSlider::valueChanged, this, &JournalWindow::exploringMoved);
    connect(capacitanceField_, &QDoubleSpinBox::valueChanged, this,
            [this](double microfarads) { exploringMoved(int(std::lround(microfarads * 100))); });
}

std::optional<double> JournalWindow::resonanceMicrofarads() const
{
    if (coilTests_.empty())
        return std::nullopt;
    return ResonanceMicrofarads(coilTests_.back());
}

void JournalWindow::addCoilTest(const CoilTestRecord &record)
{
    const bool first = coilTests_.empty();
    coilTests_.push_back(record);
    const int maximum = ExploringMaximum(resonanceMicrofarads());
    {
        const QSignalBlocker sliderBlocker(capacitanceSlider_);
        const QSignalBlocker fieldBlocker(capacitanceField_);
        capacitanceSlider_->setMaximum(maximum);
        capacitanceField_->setMaximum(maximum / 100.0);
        // The first coil test puts the exploring point at resonance; later ones keep it.
        if (first && resonanceMicrofarads())
            capacitanceSlider_->setValue(int(std::lround(*resonanceMicrofarads() * 100)));
        capacitanceField_->setValue(capacitanceSlider_->value() / 100.0);
    }
    refreshCoil();
    refreshExploring();
    refreshDiagram();
    refreshMarker();
    emit contentChanged();
}

void JournalWindow::addExperiment(const ExperimentRecord &record)
{
    rows_.push_back({int(coilTests_.size()), record});
    refreshTable();
    if (selectedRow() < 0)
        shown_ = Shown::Latest;
    refreshDiagram();
    table_->scrollToBottom();
    emit contentChanged();
}

void JournalWindow::setVoltageText(const QString &text)
{
    voltageText_ = text;
    refreshExploring();
    if (shown_ == Shown::Exploring || rows_.empty())
        refreshDiagram();
}

void JournalWindow::showBeside(QWidget *window)
{
    // The place is worked out once; after that the window opens wherever it was last left. Without
    // a main window to stand beside, it stays unplaced.
    if (!placed_ && window) {
        placed_ = true;
        const QRect main = window->frameGeometry();
        const QRect screen = window->screen() ? window->screen()->availableGeometry() : main;
        // Never larger than the screen's free area, which keeps the calculations below inside it.
        const QSize size = this->size().boundedTo(screen.size());
        resize(size);
        constexpr int kGap = 8;
        // QRect::right() is the last pixel inside, hence the + 1. A main window at 100 and 800
        // wide has right() 899, so x is 908, and a journal 1000 wide fits a 1920 screen. If it
        // does not fit, the left side is tried, and failing that the journal stands against the
        // screen's right edge, over the main window.
        int x = main.right() + 1 + kGap;
        if (x + size.width() > screen.right() + 1)
            x = main.left() - kGap - size.width() >= screen.left()
                    ? main.left() - kGap - size.width()
                    : screen.right() + 1 - size.width();
        // std::clamp needs its lower bound not above the upper one; the inner std::max keeps that
        // true when the height fills the screen.
        const int y = std::clamp(main.top(), screen.top(),
                                 std::max(screen.top(), screen.bottom() + 1 - size.height()));
        move(x, y);
    }
    show();
    // The window may already be open behind others, where show() alone changes nothing.
    raise();
    activateWindow();
}

void JournalWindow::removeRows(QList<int> positions)
{
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int position : positions)
        if (position >= 0 && position < int(rows_.size()))
            rows_.erase(rows_.begin() + position);
    refreshTable();
    refreshDiagram();
    emit contentChanged();
}

void JournalWindow::deleteSelectedRows()
{
    QList<int> positions;
    for (const QModelIndex &index : table_->selectionModel()->selectedRows())
        positions.append(index.row());
    if (!positions.isEmpty())
        removeRows(positions);
}

void JournalWindow::askToClear()
{
    if (rows_.empty())
        return;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Очистити журнал"),
                         QStringLiteral("Видалити з журналу всі досліди (%1)? Їх не можна буде "
                                        "повернути.")
                             .arg(rows_.size()),
                         QMessageBox::NoButton, this);
    question.setObjectName(QStringLiteral("clearQuestion"));
    QPushButton *clear = question.addButton(QStringLiteral("Очистити"), QMessageBox::AcceptRole);
    QPushButton *keep = question.addButton(QStringLiteral("Скасувати"), QMessageBox::RejectRole);
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    question.exec();
    if (question.clickedButton() != clear)
        return;
    rows_.clear();
    refreshTable();
    refreshDiagram();
    emit contentChanged();
}

void JournalWindow::exploringMoved(int hundredths)
{
    {
        const QSignalBlocker sliderBlocker(capacitanceSlider_);
        const QSignalBlocker fieldBlocker(capacitanceField_);
        capacitanceSlider_->setValue(hundredths);
        capacitanceField_->setValue(capacitanceSlider_->value() / 100.0);
    }
    shown_ = Shown::Exploring;
    {
        const QSignalBlocker blocker(table_->selectionModel());
        table_->clearSelection();
        deleteButton_->setEnabled(false);
    }
    refreshExploring();
    refreshDiagram();
}

int JournalWindow::selectedRow() const
{
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return -1;
    const int current = table_->currentRow();
    for (const QModelIndex &index : selected)
        if (index.row() == current)
            return current;
    return selected.last().row();
}

const CoilTestRecord *JournalWindow::coilOf(const JournalRow &row) const
{
    if (row.coilTest < 1 || row.coilTest > int(coilTests_.size()))
        return nullptr;
    return &coilTests_[row.coilTest - 1];
}

void JournalWindow::refreshCoil()
{
    if (coilTests_.empty()) {
        coilBox_->setTitle(QStringLiteral("Випробування котушки"));
        coilReadings_->setText(QStringLiteral("Котушку ще не випробувано: виконайте випробування "
                                              "на сторінці «Випробування котушки»."));
        for (QLabel *label : coilParameters_) {
            label->clear();
            label->hide();
        }
        return;
    }
    const CoilTestRecord &coil = coilTests_.back();
    coilBox_->setTitle(QStringLiteral("Випробування котушки № %1").arg(coilTests_.size()));
    coilReadings_->setText(QStringFromUtf8(CoilReadingsText(coil)));
    for (int i = 0; i < CoilTestRecord::kParameters; ++i) {
        coilParameters_[i]->setText(QStringFromUtf8(coil.shownTexts[i]));
        coilParameters_[i]->show();
    }
}

void JournalWindow::refreshTable()
{
    const std::vector<std::string> headings = JournalHeadings();
    QStringList labels;
    for (const std::string &heading : headings)
        labels.append(QStringFromUtf8(heading));
    const QSignalBlocker blocker(table_->selectionModel());
    table_->clearContents();
    table_->setHorizontalHeaderLabels(labels);
    table_->setRowCount(int(rows_.size()));
    for (int row = 0; row < int(rows_.size()); ++row) {
        const std::vector<std::string> cells = JournalCells(row + 1, rows_[row]);
        for (int column = 0; column < int(cells.size()); ++column) {
            auto *item = new QTableWidgetItem(QStringFromUtf8(cells[column]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    table_->resizeColumnsToContents();
    table_->clearSelection();
    deleteButton_->setEnabled(false);
    clearButton_->setEnabled(!rows_.empty());
}

void JournalWindow::refreshExploring()
{
    applySeparatorToField();
    const CoilTestRecord *coil = coilTests_.empty() ? nullptr : &coilTests_.back();
    const ExploringPoint point = Explore(coil, voltageText_, capacitanceSlider_->value());
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i) {
        const QString name = QString::fromUtf8(kExperimentQuantities[i].name);
        quantities_[i]->setText(point.record ? name + QStringLiteral(" = ") +
                                                   QuantityWithUnit(*point.record, i)
                                             : name + QStringLiteral(" = —"));
    }
    exploringNote_->setText(point.why);
    const int maximum = capacitanceSlider_->maximum();
    rangeLabel_->setText((coil ? QStringLiteral("0 … %1 мкФ (2·C₀), крок 0,01 мкФ; U = %2 В")
                               : QStringLiteral("0 … %1 мкФ, крок 0,01 мкФ; U = %2 В"))
                             .arg(QStringFromUtf8(HundredthsText(maximum)), voltageText_));
    if (point.why.isEmpty() && point.record && point.input.U > 0 &&
        std::abs(point.record->values[qPhi]) < kResonanceDegrees)
        exploringNote_->setText(kResonanceText);
}

PhasorDiagramContent JournalWindow::exploringDiagram() const
{
    const int hundredths = capacitanceSlider_->value();
    const QString caption = QStringLiteral("Дослідження: U = %1 В, C = %2 мкФ")
                                .arg(voltageText_, QStringFromUtf8(HundredthsText(hundredths)));
    if (coilTests_.empty()) {
        PhasorDiagramContent picture;
        picture.caption = caption;
        picture.note = NoCoilText();
        return picture;
    }
    const CoilTestRecord &coil = coilTests_.back();
    const ExploringPoint point = Explore(&coil, voltageText_, hundredths);
    return DiagramContent(point.input, point.record ? &*point.record : nullptr, coil, caption,
                          point.why);
}

PhasorDiagramContent JournalWindow::diagramOfRow(int position) const
{
    if (position < 0 || position >= int(rows_.size()))
        return {};
    const JournalRow &row = rows_[position];
    const ExperimentRecord &e = row.experiment;
    QString caption = QStringLiteral("Дослід № %1: U = %2 В, C = %3 мкФ")
                          .arg(position + 1)
                          .arg(QStringFromUtf8(e.U), QStringFromUtf8(e.C));
    const CoilTestRecord *coil = coilOf(row);
    if (!coil) {
        PhasorDiagramContent picture;
        picture.caption = caption;
        picture.note = QStringLiteral("Для цього досліду немає даних випробування котушки.");
        return picture;
    }
    caption += QStringLiteral(" (котушка № %1)").arg(row.coilTest);
    double U = 0;
    try {
        U = ReadNumberText(e.U);
    } catch (const Failure &) {
        U = 0;  // the separator changed since: the record still has its values
    }
    const PhasorInput input{U, coil->parameters.gk, coil->parameters.bk, e.values[qBc]};
    return DiagramContent(input, &e, *coil, caption, {});
}

void JournalWindow::refreshDiagram()
{
    const int selected = selectedRow();
    if (selected >= 0)
        diagram_->setContent(diagramOfRow(selected));
    else if (shown_ == Shown::Latest && !rows_.empty())
        diagram_->setContent(diagramOfRow(int(rows_.size()) - 1));
    else
        diagram_->setContent(exploringDiagram());
}

// Writes the resonance text and tells the charts where the line goes. An empty optional means no
// line, sent when the box is cleared or no resonance is known.
void JournalWindow::refreshMarker()
{
    const std::optional<double> c0 = resonanceMicrofarads();
    resonanceLabel_->setText(
        c0 ? QStringLiteral("Резонанс струмів у цьому колі: ") +
                 QStringFromUtf8(ResonanceLabel(*c0)) + QStringLiteral(" (bк / ω)")
           : QStringLiteral("Резонансну ємність C₀ буде відомо після випробування котушки."));
    if (markerBox_->isChecked() && c0)
        emit resonanceMarkerChanged(c0, QStringFromUtf8(ResonanceLabel(*c0)));
    else
        emit resonanceMarkerChanged(std::nullopt, {});
}

void JournalWindow::applySeparatorToField()
{
    QLocale locale =
        DecimalSeparator() == U',' ? QLocale(QLocale::Ukrainian, QLocale::Ukraine) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (capacitanceField_->locale() == locale)
        return;
    capacitanceField_->setLocale(locale);
    const QSignalBlocker blocker(capacitanceField_);
    capacitanceField_->setValue(capacitanceField_->value());
}

void JournalWindow::refreshTexts()
{
    if (coilTests_.empty()) {
        const QSignalBlocker sliderBlocker(capacitanceSlider_);
        const QSignalBlocker fieldBlocker(capacitanceField_);
        capacitanceSlider_->setMaximum(ExploringMaximum(std::nullopt));
        capacitanceField_->setMaximum(capacitanceSlider_->maximum() / 100.0);
    }
    refreshCoil();
    refreshTable();
    refreshExploring();
    refreshDiagram();
    refreshMarker();
}

bool JournalWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key on the table deletes the selected rows.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        deleteSelectedRows();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void JournalWindow::changeEvent(QEvent *event)
{
    // The main window takes the new decimal separator on the same announcement; the texts are
    // written again once it has.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(0, this, &JournalWindow::refreshTexts);
    QWidget::changeEvent(event);
}
