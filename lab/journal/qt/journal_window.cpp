#include "lab/journal/qt/journal_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "lab/course_texts.h"
#include "lab/journal/journal_checks.h"
#include "lab/measurement/measurement_texts.h"
#include "lab/journal/journal_diagrams.h"
#include "lab/journal/exploring_point.h"
#include "lab/journal/qt/instruments_page.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_settings.h"
#include "lab/journal/qt/journal_table_model.h"
#include "lab/phasors/qt/phasor_diagram.h"
#include "lab/protocol/protocol_content.h"
#include "lab/protocol/qt/protocol_page.h"
#include "toolkit/accessible_names.h"
#include "toolkit/fonts.h"
#include "toolkit/save_file.h"
#include "toolkit/utf8_text.h"

namespace {

const QString kJournalFilter = QStringLiteral("Журнал лабораторної роботи (*.rezonans)");
const QString kJournalSuffix = QStringLiteral("rezonans");
// Where the folder of the last journal file saved or opened is kept between runs.
const QString kFolderKey = QStringLiteral("journal/folder");

// The editor of a measured cell: a line as long as any reading needs, named after its column.
class MeasuredCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setObjectName(QStringLiteral("measuredCellEditor"));
            line->setMaxLength(32);
            const QString heading =
                index.model()->headerData(index.column(), Qt::Horizontal).toString();
            line->setAccessibleName(QStringLiteral("%1, дослід № %2")
                                        .arg(heading)
                                        .arg(index.data(JournalTableModel::kNumberRole).toInt()));
        }
        return editor;
    }
};

QLabel *WrappedLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A strip across the top of the window that tells of something and waits for an answer.
QFrame *Banner(QWidget *parent, const char *name)
{
    auto *banner = new QFrame(parent);
    banner->setObjectName(QString::fromLatin1(name));
    banner->setFrameShape(QFrame::StyledPanel);
    banner->setAutoFillBackground(true);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::Window, QColor(255, 244, 200));
    palette.setColor(QPalette::WindowText, Qt::black);
    banner->setPalette(palette);
    banner->hide();
    return banner;
}

}  // namespace

JournalWindow::JournalWindow(JournalDocument *document, QWidget *parent)
    : QWidget(parent, Qt::Window), document_(document)
{
    setObjectName(QStringLiteral("JournalWindow"));
    setFont(LayoutFont(-13));
    // The journal never keeps the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(buildFileRow(this));
    buildBanners(this);
    outer->addWidget(recoveryBanner_);
    outer->addWidget(noticeBanner_);

    // Two parts: the measurements, and the protocol made from them.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("journalTabs"));
    tabs_->setAccessibleName(QStringLiteral("Частини журналу"));
    outer->addWidget(tabs_, 1);
    // In a small window the measurements scroll rather than squeezing their lines.
    auto *measurementsScroll = new QScrollArea(tabs_);
    measurementsScroll->setObjectName(QStringLiteral("measurementsScroll"));
    measurementsScroll->setWidgetResizable(true);
    measurementsScroll->setFrameShape(QFrame::NoFrame);
    KeepFocusOffFrame(measurementsScroll);
    auto *measurements = new QWidget(measurementsScroll);
    measurements->setObjectName(QStringLiteral("measurementsPage"));
    measurementsScroll->setWidget(measurements);
    tabs_->addTab(measurementsScroll, QStringLiteral("Вимірювання"));

    auto *root = new QVBoxLayout(measurements);
    buildCoilBox();
    root->addWidget(coilBox_);

    // The table over the diagram on the left, the exploring panel the whole height on the right.
    auto *lower = new QHBoxLayout;
    root->addLayout(lower, 1);
    splitter_ = new QSplitter(Qt::Vertical, measurements);
    splitter_->setObjectName(QStringLiteral("journalSplitter"));
    splitter_->setChildrenCollapsible(false);
    lower->addWidget(splitter_, 1);

    tableBox_ = new QGroupBox(QStringLiteral("Досліди"), splitter_);
    tableBox_->setObjectName(QStringLiteral("tableBox"));
    auto *tableLayout = new QVBoxLayout(tableBox_);
    // One line each here: a wrapped text would make the scrolled page ask for its preferred
    // height rather than fit the window.
    auto *hint = new QLabel(QStringLiteral("Кожен дослід, усі 15 величин якого з'явилися, додає "
                                           "рядок. Виберіть рядок, щоб побачити його діаграму."),
                            tableBox_);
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
    buttons->addWidget(undoButton_);
    buttons->addStretch(1);
    tableLayout->addLayout(buttons);

    diagram_ = new PhasorDiagram(splitter_);
    diagram_->setObjectName(QStringLiteral("phasorDiagram"));
    SetAccessibleName(diagram_, QStringLiteral("Векторна діаграма і трикутники провідностей"));
    buildExploreBox();
    // On a small screen the exploring panel scrolls rather than squeezing its lines.
    auto *scroll = new QScrollArea(measurements);
    scroll->setObjectName(QStringLiteral("exploreScroll"));
    scroll->setWidget(findChild<QGroupBox *>(QStringLiteral("exploreBox")));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(330);
    KeepFocusOffFrame(scroll);
    lower->addWidget(scroll);

    // The table is given the height its rows need, as far as the diagram keeps its share
    // (fitTable), until the student moves the handle between them.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    splitter_->installEventFilter(this);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { tableFitted_ = false; });

    // The instruments between the measurements and the protocol: set once, before the readings.
    auto *instrumentsScroll = new QScrollArea(tabs_);
    instrumentsScroll->setObjectName(QStringLiteral("instrumentsScroll"));
    instrumentsScroll->setWidgetResizable(true);
    instrumentsScroll->setFrameShape(QFrame::NoFrame);
    KeepFocusOffFrame(instrumentsScroll);
    instruments_ = new InstrumentsPage(document_, instrumentsScroll);
    instrumentsScroll->setWidget(instruments_);
    tabs_->addTab(instrumentsScroll, QStringLiteral("Прилади"));

    protocol_ = new ProtocolPage(document_, tabs_);
    tabs_->addTab(protocol_, QStringLiteral("Протокол"));
    resize(1000, 820);

    // The keys of the window, wherever the focus is in it.
    const auto addKey = [this](const QKeySequence &keys, void (JournalWindow::*handler)(),
                               const char *name) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    addKey(QKeySequence(Qt::CTRL | Qt::Key_S), &JournalWindow::save, "saveAction");
    addKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &JournalWindow::saveAs, "saveAsAction");
    addKey(QKeySequence(Qt::CTRL | Qt::Key_O), &JournalWindow::open, "openAction");
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Z), &JournalWindow::undo, "undoAction");

    connect(document_, &JournalDocument::changed, this, &JournalWindow::journalChanged);
    connect(document_, &JournalDocument::fileStateChanged, this, &JournalWindow::refreshTitle);
    // A recovery file that cannot be written is said at once: only a save keeps the journal then.
    connect(&document_->recovery(), &RecoveryWriter::failureChanged, this, [this] {
        const QString failure = document_->recovery().failure();
        if (!failure.isEmpty())
            showNotice(failure + QStringLiteral(" Це файл відновлення журналу: збережіть журнал "
                                                "у файл (Ctrl+S), щоб його не втратити."));
    });
    journalChanged(kJournalEverything);
    // The latest experiment is shown first, as it would have been had the window been open.
    if (!model().rows().empty()) {
        showRow(model().rows().back().number);
        refreshExploring();
        refreshDiagram();
    }
    refreshTitle();
}

JournalWindow::~JournalWindow()
{
    // The controls go after the window's own members: a field that commits its edit as it is
    // hidden must not call back into a half-destroyed journal.
    for (QObject *child : findChildren<QObject *>())
        child->blockSignals(true);
    disconnect(document_, nullptr, this, nullptr);
}

const JournalModel &JournalWindow::model() const
{
    return document_->model();
}

void JournalWindow::setCharts(std::function<QList<const ChartView *>()> charts)
{
    protocol_->setCharts(std::move(charts));
}

QHBoxLayout *JournalWindow::buildFileRow(QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("fileRow"));
    const auto button = [&](const QString &text, const QString &tip, const char *name,
                            void (JournalWindow::*handler)()) {
        auto *b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, handler);
        row->addWidget(b);
        return b;
    };
    button(QStringLiteral("Відкрити журнал…"),
           QStringLiteral("Відкрити збережений журнал (Ctrl+O)"), "openButton",
           &JournalWindow::open);
    button(QStringLiteral("Зберегти журнал…"),
           QStringLiteral("Зберегти журнал у файл, щоб дописати протокол удома чи передати "
                          "викладачеві (Ctrl+S)"),
           "saveButton", &JournalWindow::save);
    button(QStringLiteral("Зберегти журнал як…"),
           QStringLiteral("Зберегти журнал в інший файл (Ctrl+Shift+S)"), "saveAsButton",
           &JournalWindow::saveAs);
    row->addStretch(1);
    return row;
}

void JournalWindow::buildBanners(QWidget *parent)
{
    recoveryBanner_ = Banner(parent, "recoveryBanner");
    auto *recoveryLayout = new QHBoxLayout(recoveryBanner_);
    recoveryText_ = WrappedLabel(recoveryBanner_, "recoveryText");
    restoreButton_ = new QPushButton(QStringLiteral("Відновити"), recoveryBanner_);
    restoreButton_->setObjectName(QStringLiteral("restoreButton"));
    restoreButton_->setToolTip(QStringLiteral("Продовжити з цим журналом"));
    discardButton_ = new QPushButton(QStringLiteral("Відкинути"), recoveryBanner_);
    discardButton_->setObjectName(QStringLiteral("discardButton"));
    discardButton_->setToolTip(QStringLiteral("Видалити незбережений журнал назавжди"));
    recoveryCloseButton_ = new QPushButton(QStringLiteral("Зрозуміло"), recoveryBanner_);
    recoveryCloseButton_->setObjectName(QStringLiteral("recoveryCloseButton"));
    recoveryLayout->addWidget(recoveryText_, 1);
    recoveryLayout->addWidget(restoreButton_);
    recoveryLayout->addWidget(discardButton_);
    recoveryLayout->addWidget(recoveryCloseButton_);
    connect(restoreButton_, &QPushButton::clicked, this, &JournalWindow::restoreLeftJournal);
    connect(discardButton_, &QPushButton::clicked, this, &JournalWindow::discardLeftJournal);
    connect(recoveryCloseButton_, &QPushButton::clicked, recoveryBanner_, &QWidget::hide);

    noticeBanner_ = Banner(parent, "noticeBanner");
    auto *noticeLayout = new QHBoxLayout(noticeBanner_);
    noticeText_ = WrappedLabel(noticeBanner_, "noticeText");
    auto *close = new QPushButton(QStringLiteral("Зрозуміло"), noticeBanner_);
    close->setObjectName(QStringLiteral("noticeCloseButton"));
    noticeLayout->addWidget(noticeText_, 1);
    noticeLayout->addWidget(close);
    connect(close, &QPushButton::clicked, noticeBanner_, &QWidget::hide);
}

void JournalWindow::buildCoilBox()
{
    coilBox_ = new QGroupBox(QStringLiteral("Випробування котушки"), this);
    coilBox_->setObjectName(QStringLiteral("coilBox"));
    auto *layout = new QVBoxLayout(coilBox_);
    coilReadings_ = new QLabel(coilBox_);
    coilReadings_->setObjectName(QStringLiteral("coilReadings"));
    coilReadings_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LetKeyboardRead(coilReadings_);
    layout->addWidget(coilReadings_);
    auto *grid = new QGridLayout;
    // Three columns as on the coil test page: impedances, admittances, the rest.
    for (int i = 0; i < CoilTestRecord::kParameters; ++i) {
        auto *label = new QLabel(coilBox_);
        label->setObjectName(QStringLiteral("coilParameter%1").arg(i));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        LetKeyboardRead(label);
        grid->addWidget(label, i % 3, i / 3);
        coilParameters_.append(label);
    }
    layout->addLayout(grid);
    // The parameters with their uncertainties from the meters (the table "Прилади"),
    // one line each as above: a wrapped text would make the scrolled page ask for its
    // preferred height rather than fit the window.
    uncertaintyHeading_ = new QLabel(coilBox_);
    uncertaintyHeading_->setObjectName(QStringLiteral("coilUncertaintyHeading"));
    layout->addWidget(uncertaintyHeading_);
    auto *uncertaintyGrid = new QGridLayout;
    for (int i = 0; i <= CoilTestRecord::kParameters; ++i) {
        auto *label = new QLabel(coilBox_);
        label->setObjectName(QStringLiteral("coilUncertainty%1").arg(i));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        LetKeyboardRead(label);
        uncertaintyGrid->addWidget(label, i / 3, i % 3);
        coilUncertainties_.append(label);
    }
    layout->addLayout(uncertaintyGrid);
    uncertaintyMissing_ = new QLabel(coilBox_);
    uncertaintyMissing_->setObjectName(QStringLiteral("coilUncertaintyMissing"));
    LetKeyboardRead(uncertaintyMissing_);
    layout->addWidget(uncertaintyMissing_);

    // The resonance capacitance belongs to the coil: beside it, the line on the charts.
    auto *resonanceRow = new QHBoxLayout;
    resonanceLabel_ = new QLabel(coilBox_);
    resonanceLabel_->setObjectName(QStringLiteral("resonanceLabel"));
    resonanceLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LetKeyboardRead(resonanceLabel_);
    resonanceLabel_->setToolTip(QStringLiteral(
        "C₀ = bк / ω: при цій ємності струм I найменший, cos(ф) = 1, кут(ф) = 0. Cрез на сторінці "
        "котушки (1 / (ω²Lк)) — резонансна ємність ідеальної котушки без активного опору."));
    markerBox_ = new QCheckBox(QStringLiteral("Позначати резонанс на графіках"), coilBox_);
    markerBox_->setObjectName(QStringLiteral("resonanceMarkerBox"));
    pointsBox_ = new QCheckBox(QStringLiteral("Показувати виміряні точки"), coilBox_);
    pointsBox_->setObjectName(QStringLiteral("measuredPointsBox"));
    pointsBox_->setToolTip(QStringLiteral(
        "Виміряні на стенді значення рядків останнього випробування котушки — точками з "
        "похибками на трьох графіках"));
    resonanceRow->addWidget(resonanceLabel_, 1);
    resonanceRow->addWidget(markerBox_);
    resonanceRow->addWidget(pointsBox_);
    layout->addLayout(resonanceRow);
    connect(markerBox_, &QCheckBox::toggled, this, &JournalWindow::refreshMarker);
    connect(pointsBox_, &QCheckBox::toggled, this, &JournalWindow::refreshMeasuredPoints);
}

void JournalWindow::buildTableBox()
{
    tableModel_ = new JournalTableModel(document_->model(), &document_->model(), this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("measurementTable"));
    table_->setModel(tableModel_);
    SetAccessibleName(table_, QStringLiteral("Таблиця дослідів"));
    LetTabLeave(table_);
    // Only the measured cells take typing: a double click, F2 or the first key typed.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setItemDelegate(new MeasuredCellDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->setWordWrap(false);
    // The measured values stand after U and C, before the calculated ones, as in a lab
    // journal; the model keeps them last, so every other column keeps its place in it.
    for (int q = 0; q < kMeasuredCount; ++q)
        table_->horizontalHeader()->moveSection(JournalTableModel::kMeasuredColumn + q, 4 + q);

    deleteButton_ = new QPushButton(QStringLiteral("Видалити вибрані"), this);
    deleteButton_->setObjectName(QStringLiteral("deleteButton"));
    deleteButton_->setToolTip(QStringLiteral("Видалити вибрані досліди з журналу (Delete)"));
    clearButton_ = new QPushButton(QStringLiteral("Очистити журнал…"), this);
    clearButton_->setObjectName(QStringLiteral("clearButton"));
    clearButton_->setToolTip(QStringLiteral("Видалити з журналу всі досліди"));
    undoButton_ = new QPushButton(QStringLiteral("Повернути видалене"), this);
    undoButton_->setObjectName(QStringLiteral("undoButton"));

    table_->installEventFilter(this);
    connect(deleteButton_, &QPushButton::clicked, this, &JournalWindow::deleteSelectedRows);
    connect(clearButton_, &QPushButton::clicked, this, &JournalWindow::askToClear);
    connect(undoButton_, &QPushButton::clicked, this, &JournalWindow::undo);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &JournalWindow::selectionChanged);
    // A reset forgets the selection without a word: what is shown follows.
    connect(tableModel_, &QAbstractItemModel::modelReset, this, &JournalWindow::selectionChanged);
}

void JournalWindow::buildExploreBox()
{
    auto *box = new QGroupBox(QStringLiteral("Дослідження при будь-якій ємності"), this);
    box->setObjectName(QStringLiteral("exploreBox"));
    auto *layout = new QVBoxLayout(box);

    auto *fieldRow = new QHBoxLayout;
    auto *fieldLabel = new QLabel(QStringLiteral("С ="), box);
    capacitanceField_ = new QLineEdit(box);
    capacitanceField_->setObjectName(QStringLiteral("capacitanceField"));
    capacitanceField_->setToolTip(
        QStringLiteral("Ємність у мікрофарадах, з кроком 0,01: кома чи крапка однаково; Enter — "
                       "показати"));
    fieldLabel->setBuddy(capacitanceField_);
    SetAccessibleName(capacitanceField_, QStringLiteral("Ємність конденсатора, мкФ"));
    fieldRow->addWidget(fieldLabel);
    fieldRow->addWidget(capacitanceField_, 1);
    fieldRow->addWidget(new QLabel(QStringLiteral("мкФ"), box));
    layout->addLayout(fieldRow);
    capacitanceMessage_ = WrappedLabel(box, "capacitanceMessage");
    QPalette warning = capacitanceMessage_->palette();
    warning.setColor(QPalette::WindowText, QColor(176, 0, 0));
    capacitanceMessage_->setPalette(warning);
    capacitanceMessage_->hide();
    layout->addWidget(capacitanceMessage_);

    capacitanceSlider_ = new QSlider(Qt::Horizontal, box);
    capacitanceSlider_->setObjectName(QStringLiteral("capacitanceSlider"));
    capacitanceSlider_->setSingleStep(1);
    capacitanceSlider_->setPageStep(100);
    capacitanceSlider_->setMaximum(ExploringMaximum(std::nullopt));
    capacitanceField_->setText(QStringFromUtf8(FieldHundredthsText(0)));
    SetAccessibleName(capacitanceSlider_, QStringLiteral("Ємність конденсатора"));
    SetSliderValueText(capacitanceSlider_, 0.01, [](int hundredths) {
        return QStringFromUtf8(FieldHundredthsText(hundredths)) + QStringLiteral(" мкФ");
    });
    layout->addWidget(capacitanceSlider_);
    rangeLabel_ = WrappedLabel(box, "rangeLabel");
    layout->addWidget(rangeLabel_);
    pointLabel_ = WrappedLabel(box, "exploringPoint");
    QFont bold = pointLabel_->font();
    bold.setBold(true);
    pointLabel_->setFont(bold);
    layout->addWidget(pointLabel_);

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
    comparison_ = WrappedLabel(box, "measuredComparison");
    comparison_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LetKeyboardRead(comparison_);
    comparison_->hide();
    layout->addWidget(comparison_);
    layout->addStretch(1);

    connect(capacitanceSlider_, &QSlider::valueChanged, this, &JournalWindow::sliderMoved);
    connect(capacitanceField_, &QLineEdit::returnPressed, this, &JournalWindow::fieldCommitted);
    connect(capacitanceField_, &QLineEdit::editingFinished, this, [this] {
        if (capacitanceField_->isModified())
            fieldCommitted();
    });
}

std::optional<double> JournalWindow::resonanceMicrofarads() const
{
    return model().resonanceMicrofarads();
}

void JournalWindow::journalChanged(unsigned parts)
{
    // What was measured and the instruments: the measured cells, the uncertainties, the points.
    if (parts & (kJournalInstruments | kJournalMeasured | kJournalCoilTests | kJournalRows)) {
        if (parts & kJournalInstruments)
            instruments_->refresh();
        if (!(parts & kJournalRows))
            tableModel_->measuredChanged();
        if (!(parts & kJournalCoilTests))
            refreshCoilUncertainty();
        refreshComparison();
        refreshMeasuredPoints();
        if (shownNumber_ != 0 && !(parts & (kJournalCoilTests | kJournalRows)))
            refreshDiagram();
    }
    // The protocol's fields and diagram choice are the protocol's part to show.
    if (!(parts & (kJournalCoilTests | kJournalRows)))
        return;
    const JournalModel &journal = model();
    if (parts & kJournalCoilTests) {
        const int coilTests = int(journal.coilTests().size());
        refreshRange();
        // The first coil test puts the exploring point at resonance; later ones keep it.
        if (knownCoilTests_ == 0 && coilTests > 0 && resonanceMicrofarads()) {
            const QSignalBlocker blocker(capacitanceSlider_);
            capacitanceSlider_->setValue(int(std::lround(*resonanceMicrofarads() * 100)));
            capacitanceField_->setText(
                QStringFromUtf8(FieldHundredthsText(capacitanceSlider_->value())));
        }
        knownCoilTests_ = coilTests;
        refreshCoil();
        refreshMarker();
    }
    if (parts & kJournalRows) {
        const std::size_t before = std::size_t(tableModel_->rowCount());
        const bool added = journal.rows().size() > before;
        tableModel_->rowsChanged();
        if (added && selectedNumber() == 0) {
            // A new experiment is shown, unless the student looks at a row of the table.
            showRow(journal.rows().back().number);
            table_->scrollToBottom();
        } else if (shownNumber_ != 0 && !journal.row(shownNumber_)) {
            if (journal.rows().empty())
                shownNumber_ = 0;
            else
                showRow(journal.rows().back().number);
        }
        table_->resizeColumnsToContents();
        fitTable();
    }
    refreshButtons();
    refreshExploring();
    refreshDiagram();
}

void JournalWindow::refreshTitle()
{
    const QString title =
        QStringLiteral("Журнал лабораторної роботи №") + QStringFromUtf8(kExerciseNumber);
    if (document_->filePath().isEmpty()) {
        setWindowTitle(title);
        setWindowModified(false);
        return;
    }
    setWindowTitle(QFileInfo(document_->filePath()).fileName() + QStringLiteral("[*] — ") + title);
    setWindowModified(document_->modified());
}

void JournalWindow::setVoltageText(const QString &text)
{
    voltageText_ = text;
    refreshRange();
    if (shownNumber_ == 0) {
        refreshExploring();
        refreshDiagram();
    }
}

void JournalWindow::showBeside(QWidget *window)
{
    if (!placed_ && window) {
        placed_ = true;
        const QRect main = window->frameGeometry();
        const QRect screen = window->screen() ? window->screen()->availableGeometry() : main;
        const QSize size = this->size().boundedTo(screen.size());
        resize(size);
        constexpr int kGap = 8;
        int x = main.right() + 1 + kGap;
        if (x + size.width() > screen.right() + 1)
            x = main.left() - kGap - size.width() >= screen.left()
                    ? main.left() - kGap - size.width()
                    : screen.right() + 1 - size.width();
        const int y = std::clamp(main.top(), screen.top(),
                                 std::max(screen.top(), screen.bottom() + 1 - size.height()));
        move(x, y);
    }
    show();
    raise();
    activateWindow();
}

void JournalWindow::deleteSelectedRows()
{
    std::vector<int> numbers;
    for (const QModelIndex &index : table_->selectionModel()->selectedRows())
        numbers.push_back(index.data(JournalTableModel::kNumberRole).toInt());
    if (!numbers.empty())
        document_->model().deleteRows(numbers);
}

void JournalWindow::askToClear()
{
    const int rows = int(model().rows().size());
    if (rows == 0)
        return;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Очистити журнал"),
                         QStringLiteral("Видалити з журналу всі досліди (%1)? Поки вікно журналу "
                                        "відкрите, їх можна повернути кнопкою «Повернути "
                                        "видалене» (Ctrl+Z).")
                             .arg(rows),
                         QMessageBox::NoButton, this);
    question.setObjectName(QStringLiteral("clearQuestion"));
    QPushButton *clear = question.addButton(QStringLiteral("Очистити"), QMessageBox::AcceptRole);
    QPushButton *keep = question.addButton(QStringLiteral("Скасувати"), QMessageBox::RejectRole);
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    question.exec();
    if (question.clickedButton() == clear)
        document_->model().clear();
}

void JournalWindow::undo()
{
    document_->model().undo();
}

void JournalWindow::sliderMoved(int hundredths)
{
    capacitanceField_->setText(QStringFromUtf8(FieldHundredthsText(hundredths)));
    capacitanceField_->setModified(false);
    capacitanceMessage_->hide();
    shownNumber_ = 0;
    {
        const QSignalBlocker blocker(table_->selectionModel());
        table_->clearSelection();
    }
    refreshButtons();
    refreshExploring();
    refreshDiagram();
}

void JournalWindow::fieldCommitted()
{
    capacitanceField_->setModified(false);
    const CapacitanceReading reading = ReadExploringCapacitance(
        Utf8FromQString(capacitanceField_->text()), capacitanceSlider_->maximum());
    if (!reading.refusal.empty()) {
        // What was typed stays as it was, beside the reason it was not taken.
        capacitanceMessage_->setText(QStringFromUtf8(reading.refusal));
        capacitanceMessage_->show();
        return;
    }
    const QString typed = capacitanceField_->text();
    {
        const QSignalBlocker blocker(capacitanceSlider_);
        capacitanceSlider_->setValue(reading.hundredths);
    }
    sliderMoved(reading.hundredths);
    // The field keeps the student's own text ("12.5" stays "12.5").
    capacitanceField_->setText(typed);
}

void JournalWindow::selectionChanged()
{
    const int number = selectedNumber();
    if (number != 0)
        showRow(number);
    refreshButtons();
    refreshExploring();
    refreshDiagram();
}

void JournalWindow::showRow(int number)
{
    shownNumber_ = number;
    const JournalEntry *entry = model().row(number);
    if (!entry)
        return;
    // The slider and the field go to the row's capacitance, so they say what is shown.
    const CapacitanceReading reading =
        ReadExploringCapacitance(entry->experiment.C, capacitanceSlider_->maximum());
    const QSignalBlocker blocker(capacitanceSlider_);
    if (reading.refusal.empty())
        capacitanceSlider_->setValue(reading.hundredths);
    capacitanceField_->setText(QStringFromUtf8(entry->experiment.C));
    capacitanceField_->setModified(false);
    capacitanceMessage_->hide();
}

int JournalWindow::selectedNumber() const
{
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return 0;
    const QModelIndex current = table_->currentIndex();
    for (const QModelIndex &index : selected)
        if (index.row() == current.row())
            return index.data(JournalTableModel::kNumberRole).toInt();
    return selected.last().data(JournalTableModel::kNumberRole).toInt();
}

const CoilTestRecord *JournalWindow::coilOf(int number) const
{
    const JournalEntry *entry = model().row(number);
    return entry ? model().coilTest(entry->coilTest) : nullptr;
}

void JournalWindow::refreshCoil()
{
    const CoilTestRecord *coil = model().latestCoilTest();
    if (!coil) {
        coilBox_->setTitle(QStringLiteral("Випробування котушки"));
        coilReadings_->setText(QStringLiteral("Котушку ще не випробувано: виконайте випробування "
                                              "на сторінці «Випробування котушки»."));
        for (QLabel *label : coilParameters_) {
            label->clear();
            label->hide();
        }
        return;
    }
    coilBox_->setTitle(QStringLiteral("Випробування котушки № %1").arg(model().coilTests().size()));
    coilReadings_->setText(QStringFromUtf8(CoilReadingsText(*coil)));
    for (int i = 0; i < CoilTestRecord::kParameters; ++i) {
        coilParameters_[i]->setText(QStringFromUtf8(coil->shownTexts[i]));
        coilParameters_[i]->show();
    }
    refreshCoilUncertainty();
}

void JournalWindow::refreshCoilUncertainty()
{
    const CoilTestRecord *coil = model().latestCoilTest();
    const CompactCoilUncertainty compact =
        coil ? CompactCoilUncertaintyOf(*coil, model().instruments(), model().separator())
             : CompactCoilUncertainty{};
    const bool shown = !compact.lines.empty();
    uncertaintyHeading_->setVisible(shown);
    uncertaintyHeading_->setText(
        QStringLiteral("З похибками приладів (%1):")
            .arg(QString::fromUtf8(UncertaintySumName(model().instruments().sum))));
    for (int i = 0; i < int(coilUncertainties_.size()); ++i) {
        coilUncertainties_[i]->setVisible(shown);
        coilUncertainties_[i]->setText(shown ? QStringFromUtf8(compact.lines.at(i)) : QString());
    }
    uncertaintyMissing_->setVisible(!compact.missing.empty());
    uncertaintyMissing_->setText(QStringFromUtf8(compact.missing));
}

void JournalWindow::refreshComparison()
{
    const JournalEntry *entry = shownNumber_ ? model().row(shownNumber_) : nullptr;
    if (!entry || entry->measured.empty()) {
        comparison_->clear();
        comparison_->hide();
        return;
    }
    const std::vector<std::string> lines = RowComparisonLines(
        document_->checks().row(entry->number), entry->measured, model().separator());
    QString text = QStringLiteral("Виміряне й розраховане (дослід № %1):").arg(entry->number);
    for (const std::string &line : lines)
        text += QLatin1Char('\n') + QStringFromUtf8(line);
    comparison_->setText(text);
    comparison_->show();
}

void JournalWindow::refreshMeasuredPoints()
{
    MeasuredChartPoints points;
    if (pointsBox_->isChecked())
        points = MeasuredPointsOf(model(), document_->checks());
    if (points == shownPoints_)
        return;
    shownPoints_ = points;
    emit measuredPointsChanged(shownPoints_);
}

void JournalWindow::refreshRange()
{
    const int maximum = ExploringMaximum(resonanceMicrofarads());
    if (capacitanceSlider_->maximum() != maximum) {
        const QSignalBlocker blocker(capacitanceSlider_);
        capacitanceSlider_->setMaximum(maximum);
        if (shownNumber_ == 0)
            capacitanceField_->setText(
                QStringFromUtf8(FieldHundredthsText(capacitanceSlider_->value())));
    }
    rangeLabel_->setText(QStringFromUtf8(ExploringRangeText(
        maximum, model().latestCoilTest() != nullptr, Utf8FromQString(voltageText_))));
}

void JournalWindow::refreshExploring()
{
    refreshComparison();
    const JournalEntry *entry = shownNumber_ ? model().row(shownNumber_) : nullptr;
    const std::string voltage = Utf8FromQString(voltageText_);
    const ExploringPoint point =
        entry ? PointOfRow(*entry)
              : Explore(model().latestCoilTest(), voltage, capacitanceSlider_->value());
    for (int i = 0; i < ExperimentRecord::kQuantities; ++i)
        quantities_[i]->setText(QStringFromUtf8(ExploringQuantityText(point, i)));
    exploringNote_->setText(QStringFromUtf8(ExploringNote(point)));
    pointLabel_->setText(
        QStringFromUtf8(entry ? RowPointText(*entry, selectedNumber() == entry->number)
                              : SliderPointText(voltage, capacitanceSlider_->value())));
}

void JournalWindow::refreshDiagram()
{
    const JournalEntry *entry = shownNumber_ ? model().row(shownNumber_) : nullptr;
    DiagramTexts content =
        entry ? RowDiagram(*entry, coilOf(entry->number))
              : ExploringDiagram(model().latestCoilTest(), Utf8FromQString(voltageText_),
                                 capacitanceSlider_->value());
    if (entry)
        content.measured = MeasuredPhasorsOf(document_->checks().row(entry->number));
    diagram_->setContent(content);
}

void JournalWindow::refreshMarker()
{
    const std::optional<double> c0 = resonanceMicrofarads();
    resonanceLabel_->setText(
        c0 ? QStringLiteral("Резонанс струмів у цьому колі: ") +
                 QStringFromUtf8(ResonanceLabel(*c0, DecimalSeparator())) +
                 QStringLiteral(" (bк / ω)")
           : QStringLiteral("Резонансну ємність C₀ буде відомо після випробування котушки."));
    if (markerBox_->isChecked() && c0)
        emit resonanceMarkerChanged(c0, QStringFromUtf8(ResonanceLabel(*c0, DecimalSeparator())));
    else
        emit resonanceMarkerChanged(std::nullopt, {});
}

void JournalWindow::refreshButtons()
{
    deleteButton_->setEnabled(!table_->selectionModel()->selectedRows().isEmpty());
    clearButton_->setEnabled(!model().rows().empty());
    const std::optional<JournalModel::UndoStep> step = model().nextUndo();
    undoButton_->setEnabled(bool(step));
    undoButton_->setText(step ? QStringLiteral("Повернути видалене (%1)")
                                    .arg(QStringFromUtf8(ExperimentsCountText(step->rows)))
                              : QStringLiteral("Повернути видалене"));
    undoButton_->setToolTip(QStringLiteral("Повернути досліди, видалені останніми (Ctrl+Z), поки "
                                           "вікно журналу відкрите"));
}

void JournalWindow::refreshTexts()
{
    document_->model().useCurrentSeparator();
    tableModel_->textsChanged();
    table_->resizeColumnsToContents();
    if (shownNumber_ == 0)
        capacitanceField_->setText(
            QStringFromUtf8(FieldHundredthsText(capacitanceSlider_->value())));
    refreshRange();
    refreshCoil();
    refreshExploring();
    refreshDiagram();
    refreshMarker();
}

// Files ------------------------------------------------------------------------------------------

QString JournalWindow::lastFolder() const
{
    const QString folder = JournalSettings().value(kFolderKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void JournalWindow::rememberFolder(const QString &path)
{
    QSettings settings = JournalSettings();
    settings.setValue(kFolderKey, QFileInfo(path).absolutePath());
}

void JournalWindow::save()
{
    if (document_->filePath().isEmpty())
        saveAs();
    else
        saveTo(document_->filePath());
}

void JournalWindow::saveAs()
{
    const QString suggested =
        document_->filePath().isEmpty()
            ? QDir(lastFolder())
                  .filePath(
                      QFileInfo(SuggestedSavePath(QStringFromUtf8(ProtocolFileName(
                                                      model().fields().student,
                                                      Utf8FromQString(QDate::currentDate().toString(
                                                          Qt::ISODate)))),
                                                  QStringLiteral("Журнал"), kJournalSuffix))
                          .fileName())
            : document_->filePath();
    const SavePathChoice choice =
        ChooseSavePath(this, QStringLiteral("Зберегти журнал"), suggested, {kJournalFilter});
    if (!choice.path.isEmpty())
        saveTo(choice.path);
}

bool JournalWindow::saveTo(const QString &path)
{
    QString failure;
    if (!document_->save(path, &failure)) {
        ShowSaveFailure(this, failure);
        return false;
    }
    rememberFolder(path);
    return true;
}

bool JournalWindow::mayReplace(const QString &title, const QString &action)
{
    const JournalModel &journal = model();
    if (journal.empty())
        return true;
    QString what = QStringLiteral("У журналі є ") +
                   (journal.rows().empty()
                        ? QStringLiteral("випробування котушки")
                        : QStringFromUtf8(ExperimentsCountText(int(journal.rows().size()))));
    what += document_->modified() ? QStringLiteral(", не збережені у файл.")
                                  : QStringLiteral(", збережені у файлі «%1».")
                                        .arg(QFileInfo(document_->filePath()).fileName());
    QMessageBox question(QMessageBox::Question, title,
                         what + QStringLiteral(" %1 замість нього?").arg(action),
                         QMessageBox::NoButton, this);
    question.setObjectName(QStringLiteral("replaceQuestion"));
    QPushButton *go = question.addButton(QStringLiteral("Замінити"), QMessageBox::AcceptRole);
    QPushButton *keep = question.addButton(QStringLiteral("Скасувати"), QMessageBox::RejectRole);
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    question.exec();
    return question.clickedButton() == go;
}

void JournalWindow::open()
{
    const QString path =
        ChooseOpenPath(this, QStringLiteral("Відкрити журнал"), lastFolder(), {kJournalFilter});
    if (!path.isEmpty())
        chosenOpenPath(path);
}

void JournalWindow::chosenOpenPath(const QString &path)
{
    if (!mayReplace(QStringLiteral("Відкрити журнал"), QStringLiteral("Відкрити файл")))
        return;
    openFile(path);
}

void JournalWindow::openFile(const QString &path)
{
    const JournalFileReading reading = document_->open(path);
    if (!reading.opened) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Журнал не відкрито"), reading.failure,
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("openFailureBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    rememberFolder(path);
    noticeBanner_->hide();
    if (!reading.opened->differences.isEmpty())
        showNotice(QStringLiteral("Числа деяких дослідів у файлі відрізняються від розрахунку "
                                  "програми; показано розраховані:\n") +
                   reading.opened->differences.join(u'\n'));
}

void JournalWindow::showNotice(const QString &text)
{
    noticeText_->setText(text);
    noticeBanner_->show();
}

// The journal a program left ---------------------------------------------------------------------

void JournalWindow::lookForLeftJournal()
{
    LeftJournalSearch search = FindLeftJournal(RecoveryFolder(), document_->recovery().path());
    left_ = std::move(search.found);
    QStringList lines;
    if (left_) {
        const JournalModel &journal = left_->opened.journal;
        const int rows = int(journal.rows().size());
        lines.append(QStringLiteral("Незбережений журнал попереднього запуску: %1, %2")
                         .arg(left_->lastChange.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                              rows > 0 ? QStringFromUtf8(ExperimentsCountText(rows))
                                       : QStringLiteral("випробування котушки без дослідів")));
    }
    for (const QString &aside : search.setAside)
        lines.append(
            QStringLiteral("Файл відновлення журналу не вдалося прочитати: %1").arg(aside));
    restoreButton_->setVisible(bool(left_));
    discardButton_->setVisible(bool(left_));
    recoveryCloseButton_->setVisible(!left_);
    recoveryText_->setText(lines.join(u'\n'));
    recoveryBanner_->setVisible(!lines.isEmpty());
}

void JournalWindow::restoreLeftJournal()
{
    if (!left_)
        return;
    if (!mayReplace(QStringLiteral("Відновити журнал"),
                    QStringLiteral("Відновити незбережений журнал")))
        return;
    document_->restore(left_->opened.journal);
    const QStringList differences = left_->opened.differences;
    RemoveLeftJournal(*left_);
    left_.reset();
    lookForLeftJournal();
    if (!differences.isEmpty())
        showNotice(QStringLiteral("Числа деяких дослідів відновленого журналу відрізняються від "
                                  "розрахунку програми; показано розраховані:\n") +
                   differences.join(u'\n'));
}

void JournalWindow::discardLeftJournal()
{
    if (!left_)
        return;
    RemoveLeftJournal(*left_);
    left_.reset();
    lookForLeftJournal();
}

// Events -----------------------------------------------------------------------------------------

void JournalWindow::fitTable()
{
    if (!tableFitted_ || splitter_->height() <= 0)
        return;
    const int total = splitter_->height() - splitter_->handleWidth();
    // The diagram keeps a third of the height, and never less than it needs.
    const int diagram = std::max(diagram_->minimumSizeHint().height(), total / 3);
    // At least a few rows' room, even before there are rows.
    constexpr int kLeastRows = 4;
    const int rows = std::max(kLeastRows, tableModel_->rowCount());
    const int chrome = tableBox_->height() - table_->height();
    const int wanted = chrome + table_->horizontalHeader()->sizeHint().height() +
                       rows * table_->verticalHeader()->defaultSectionSize() +
                       2 * table_->frameWidth() +
                       table_->horizontalScrollBar()->sizeHint().height();
    const int table =
        std::max(tableBox_->minimumSizeHint().height(), std::min(wanted, total - diagram));
    const QSignalBlocker blocker(splitter_);
    splitter_->setSizes({table, total - table});
}

bool JournalWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == splitter_ && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &JournalWindow::fitTable);
    // The Delete key on the table deletes the selected rows.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        deleteSelectedRows();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void JournalWindow::hideEvent(QHideEvent *event)
{
    // What was deleted can be brought back only while the window is open.
    if (!event->spontaneous()) {
        document_->model().forgetUndo();
        refreshButtons();
    }
    QWidget::hideEvent(event);
}

void JournalWindow::changeEvent(QEvent *event)
{
    // The main window takes the new decimal separator on the same announcement; the texts are
    // written again once it has.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(0, this, &JournalWindow::refreshTexts);
    QWidget::changeEvent(event);
}
