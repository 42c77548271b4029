#include "lab/journal/qt/journal_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "lab/course_texts.h"
#include "lab/journal/qt/coil_box.h"
#include "lab/journal/qt/experiments_box.h"
#include "lab/journal/qt/exploring_panel.h"
#include "lab/journal/qt/instruments_page.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_settings.h"
#include "lab/journal/qt/kept_charts.h"
#include "lab/journal/qt/notice_banner.h"
#include "lab/journal/qt/recovery_banner.h"
#include "lab/journal/qt/replace_question.h"
#include "lab/journal/qt/shown_experiment.h"
#include "lab/phasors/qt/phasor_diagram.h"
#include "lab/protocol/protocol_content.h"
#include "lab/protocol/qt/protocol_page.h"
#include "lab/virtual_bench/qt/virtual_bench_link.h"
#include "lab/self_check/qt/self_check_page.h"
#include "toolkit/accessible_names.h"
#include "toolkit/fonts.h"
#include "toolkit/save_file.h"
#include "toolkit/utf8_text.h"

namespace {

const QString kJournalFilter = QStringLiteral("Журнал лабораторної роботи (*.rezonans)");
const QString kJournalSuffix = QStringLiteral("rezonans");
// The size the journal first opens at where the screen has room: the table, the diagram and the
// exploring panel side by side without scrolling.
constexpr QSize kFirstSize(1000, 820);
// Where the screen is lower than that, the journal opens this much wider instead, and its file
// buttons stand beside the tabs: the table keeps the height of their row.
constexpr int kShortScreenWidth = 1200;

}  // namespace

JournalWindow::JournalWindow(JournalDocument *document, QWidget *parent)
    : QWidget(parent, Qt::Window), document_(document), shown_(new ShownExperiment(this))
{
    setObjectName(QStringLiteral("JournalWindow"));
    setFont(LayoutFont(-13));
    // The journal never keeps the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *outer = new QVBoxLayout(this);
    // Narrow margins: on a low screen each pixel of height is the table's.
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);
    fileRow_ = buildFileRow();
    outer->addWidget(fileRow_);
    recoveryBanner_ = new RecoveryBanner(document_, this);
    noticeBanner_ = new NoticeBanner(document_, this);
    connect(recoveryBanner_, &RecoveryBanner::notice, noticeBanner_, &NoticeBanner::say);
    outer->addWidget(recoveryBanner_);
    outer->addWidget(noticeBanner_);

    // Two parts: the measurements, and the protocol made from them.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("journalTabs"));
    tabs_->setAccessibleName(QStringLiteral("Частини журналу"));
    outer->addWidget(tabs_, 1);
    tabs_->addTab(buildMeasurements(), QStringLiteral("Вимірювання"));

    // The instruments between the measurements and the protocol: set once, before the readings.
    auto *instrumentsScroll = new QScrollArea(tabs_);
    instrumentsScroll->setObjectName(QStringLiteral("instrumentsScroll"));
    instrumentsScroll->setWidgetResizable(true);
    instrumentsScroll->setFrameShape(QFrame::NoFrame);
    KeepFocusOffFrame(instrumentsScroll);
    instrumentsScroll->setWidget(new InstrumentsPage(document_, instrumentsScroll));
    tabs_->addTab(instrumentsScroll, QStringLiteral("Прилади"));

    // The student's own calculation, checked before the protocol hands it in; it checks the row
    // the measurements show.
    auto *selfCheckScroll = new QScrollArea(tabs_);
    selfCheckScroll->setObjectName(QStringLiteral("selfCheckScroll"));
    selfCheckScroll->setWidgetResizable(true);
    selfCheckScroll->setFrameShape(QFrame::NoFrame);
    KeepFocusOffFrame(selfCheckScroll);
    selfCheckScroll->setWidget(new SelfCheckPage(document_, shown_, selfCheckScroll));
    tabs_->addTab(selfCheckScroll, QStringLiteral("Самоперевірка"));

    protocol_ = new ProtocolPage(document_, tabs_);
    tabs_->addTab(protocol_, QStringLiteral("Протокол"));
    keptCharts_ = std::make_unique<KeptCharts>();
    protocol_->setCharts([this] { return protocolCharts(); });
    resize(kFirstSize);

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
    addKey(QKeySequence(Qt::CTRL | Qt::Key_B), &JournalWindow::openVirtualBench,
           "virtualBenchAction");

    connect(coilBox_, &CoilBox::resonanceMarkerChanged, this,
            &JournalWindow::resonanceMarkerChanged);
    connect(coilBox_, &CoilBox::measuredPointsChanged, this, &JournalWindow::measuredPointsChanged);
    // The charts drawn off the screen show what the pages' charts show.
    connect(this, &JournalWindow::resonanceMarkerChanged, this,
            [this](std::optional<double> microfarads, const QString &label) {
                keptCharts_->setMarker(microfarads, label);
            });
    connect(this, &JournalWindow::measuredPointsChanged, this,
            [this](const MeasuredChartPoints &points) { keptCharts_->setMeasured(points); });
    sayChartMarks();
    connect(experiments_, &ExperimentsBox::rowsChanged, this, &JournalWindow::fitTable);
    connect(document_, &JournalDocument::fileStateChanged, this, &JournalWindow::refreshTitle);
    connect(document_, &JournalDocument::changed, this, [this](unsigned parts) {
        if (parts & (kJournalCoilTests | kJournalRows))
            refreshTitle();
    });
    // The latest experiment is shown first, as it would have been had the window been open.
    if (!model().rows().empty())
        shown_->show(model().rows().back().number, false);
    if (document_->viewOnly())
        makeViewOnly();
    refreshTitle();
}

void JournalWindow::makeViewOnly()
{
    // What would change the journal or its file goes; what shows it, explores it, prints it or
    // saves its protocol stays.
    for (const char *name : {"openButton", "saveButton", "saveAsButton", "classViewButton",
                             "deleteButton", "clearButton", "undoButton"})
        if (auto *button = findChild<QPushButton *>(QString::fromLatin1(name)))
            button->hide();
    for (QAction *action : actions())
        action->setEnabled(false);
    if (auto *table = findChild<QAbstractItemView *>(QStringLiteral("measurementTable")))
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (auto *instruments = findChild<InstrumentsPage *>())
        instruments->setEnabled(false);
    for (const char *name :
         {"studentNameField", "studentGroupField", "studentEmailField", "teacherField"})
        if (auto *field = protocol_->findChild<QLineEdit *>(QString::fromLatin1(name)))
            field->setReadOnly(true);
    if (auto *conclusions = protocol_->findChild<QPlainTextEdit *>("conclusionsField"))
        conclusions->setReadOnly(true);
    if (auto *rows = protocol_->findChild<QWidget *>("diagramRowsList"))
        rows->setEnabled(false);
}

QWidget *JournalWindow::buildMeasurements()
{
    // In a small window the measurements scroll rather than squeezing their lines.
    auto *measurementsScroll = new QScrollArea(tabs_);
    measurementsScroll->setObjectName(QStringLiteral("measurementsScroll"));
    measurementsScroll->setWidgetResizable(true);
    measurementsScroll->setFrameShape(QFrame::NoFrame);
    KeepFocusOffFrame(measurementsScroll);
    auto *measurements = new QWidget(measurementsScroll);
    measurements->setObjectName(QStringLiteral("measurementsPage"));
    measurementsScroll->setWidget(measurements);

    auto *root = new QVBoxLayout(measurements);
    // Every pixel of height is a row of the table on a small screen.
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);
    coilBox_ = new CoilBox(document_, measurements);
    root->addWidget(coilBox_);

    // The table over the diagram on the left, the exploring panel the whole height on the right.
    auto *lower = new QHBoxLayout;
    root->addLayout(lower, 1);
    splitter_ = new QSplitter(Qt::Vertical, measurements);
    splitter_->setObjectName(QStringLiteral("journalSplitter"));
    splitter_->setChildrenCollapsible(false);
    lower->addWidget(splitter_, 1);
    experiments_ = new ExperimentsBox(document_, shown_, splitter_);

    diagram_ = new PhasorDiagram(splitter_);
    diagram_->setObjectName(QStringLiteral("phasorDiagram"));
    SetAccessibleName(diagram_, QStringLiteral("Векторна діаграма і трикутники провідностей"));
    exploring_ = new ExploringPanel(document_, shown_, diagram_, measurements);
    // On a small screen the exploring panel scrolls rather than squeezing its lines.
    auto *scroll = new QScrollArea(measurements);
    scroll->setObjectName(QStringLiteral("exploreScroll"));
    scroll->setWidget(exploring_);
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
    return measurementsScroll;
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

std::optional<double> JournalWindow::resonanceMicrofarads() const
{
    return model().resonanceMicrofarads();
}

ProtocolCharts JournalWindow::protocolCharts() const
{
    return keptCharts_->charts(model(), pageCharts_ ? pageCharts_() : QList<const ChartView *>());
}

void JournalWindow::setCharts(std::function<QList<const ChartView *>()> charts)
{
    pageCharts_ = std::move(charts);
    // Followed anew: the page's charts come with them.
    protocol_->setCharts([this] { return protocolCharts(); });
}

void JournalWindow::setVoltageText(const QString &text)
{
    exploring_->setVoltageText(text);
}

void JournalWindow::undo()
{
    // A journal only shown is neither changed, saved nor replaced.
    if (document_->viewOnly())
        return;
    document_->model().undo();
}

QWidget *JournalWindow::buildFileRow()
{
    auto *parent = new QWidget(this);
    parent->setObjectName(QStringLiteral("fileRow"));
    auto *row = new QHBoxLayout(parent);
    row->setContentsMargins(0, 0, 0, 0);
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
    // The teacher's view of a group's hand-ins, at the other end from the student's own file.
    button(QStringLiteral("Перевірка журналів групи…"),
           QStringLiteral("Для викладача: перевірити всі журнали з папки (наприклад, завантажені "
                          "з Moodle) та виставити оцінки"),
           "classViewButton", &JournalWindow::classViewRequested);
    button(QStringLiteral("Віртуальний стенд…"),
           QStringLiteral("Виміряти на віртуальному стенді свого варіанта, якщо роботу виконують "
                          "не в лабораторії (Ctrl+B)"),
           "virtualBenchButton", &JournalWindow::openVirtualBench);
    return parent;
}

void JournalWindow::placeFileRow()
{
    // Beside the tabs only with room for both and a gap; the row keeps its place in the Tab
    // order either way (it stays in this window).
    auto *outer = static_cast<QVBoxLayout *>(layout());
    const QMargins margins = outer->contentsMargins();
    const int wanted = tabs_->tabBar()->sizeHint().width() + fileRow_->sizeHint().width() + 40;
    const bool beside = width() - margins.left() - margins.right() >= wanted;
    if (beside == fileRowBesideTabs_)
        return;
    fileRowBesideTabs_ = beside;
    if (beside) {
        outer->removeWidget(fileRow_);
        tabs_->setCornerWidget(fileRow_, Qt::TopRightCorner);
    } else {
        tabs_->setCornerWidget(nullptr, Qt::TopRightCorner);
        outer->insertWidget(0, fileRow_);
    }
    fileRow_->show();
}

void JournalWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFileRow();
}

void JournalWindow::openVirtualBench()
{
    if (!virtualBench_)
        virtualBench_ = new VirtualBenchLink(document_, this);
    virtualBench_->open();
}

void JournalWindow::refreshTitle()
{
    const QString title =
        QStringLiteral("Журнал лабораторної роботи №") + QStringFromUtf8(kExerciseNumber);
    if (document_->viewOnly()) {
        setWindowTitle(QFileInfo(document_->filePath()).fileName() +
                       QStringLiteral(" (лише перегляд) — ") + title);
        return;
    }
    if (document_->filePath().isEmpty()) {
        // Without a file, whatever it holds is not saved yet (a recovered journal too).
        setWindowTitle(model().empty() ? title : title + QStringLiteral(" (не збережено)"));
        setWindowModified(false);
        return;
    }
    setWindowTitle(QFileInfo(document_->filePath()).fileName() + QStringLiteral("[*] — ") + title);
    setWindowModified(document_->modified());
}

void JournalWindow::showBeside(QWidget *window)
{
    if (!placed_ && window) {
        placed_ = true;
        const QRect main = window->frameGeometry();
        placeOn(window->screen() ? window->screen()->availableGeometry() : main, main);
    }
    show();
    raise();
    activateWindow();
}

void JournalWindow::placeOn(const QRect &screen, const QRect &main)
{
    // The frame of a window not shown yet is not known: room for a title bar and borders.
    const QMargins frame = isVisible() ? QMargins(geometry().left() - frameGeometry().left(),
                                                  geometry().top() - frameGeometry().top(),
                                                  frameGeometry().right() - geometry().right(),
                                                  frameGeometry().bottom() - geometry().bottom())
                                       : QMargins(4, 30, 4, 4);
    const QSize room = screen.size().shrunkBy(frame);
    const QSize first = room.height() < kFirstSize.height()
                            ? QSize(kShortScreenWidth, kFirstSize.height())
                            : kFirstSize;
    const QSize size = first.boundedTo(room);
    resize(size);
    const QSize outer = size.grownBy(frame);
    constexpr int kGap = 8;
    int x = main.right() + 1 + kGap;
    if (x + outer.width() > screen.right() + 1)
        x = main.left() - kGap - outer.width() >= screen.left()
                ? main.left() - kGap - outer.width()
                : screen.right() + 1 - outer.width();
    x = std::max(x, screen.left());
    const int y = std::clamp(main.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - outer.height()));
    move(x, y);
}

// Files ------------------------------------------------------------------------------------------

void JournalWindow::save()
{
    if (document_->viewOnly())
        return;
    if (document_->filePath().isEmpty())
        return saveAs();
    // The file was written by someone else since, or is gone: where to save is asked again.
    if (const QString why = document_->fileChangedElsewhere(); !why.isEmpty()) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Зберегти журнал"), why,
                        QMessageBox::NoButton, this);
        box.setObjectName(QStringLiteral("fileChangedBox"));
        box.setTextFormat(Qt::PlainText);
        box.setInformativeText(QStringLiteral("Оберіть, куди зберегти журнал."));
        QPushButton *choose =
            box.addButton(QStringLiteral("Зберегти як…"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Скасувати"), QMessageBox::RejectRole);
        box.setDefaultButton(choose);
        box.exec();
        if (box.clickedButton() == choose)
            saveAs();
        return;
    }
    saveTo(document_->filePath());
}

void JournalWindow::saveAs()
{
    if (document_->viewOnly())
        return;
    const QString suggested =
        document_->filePath().isEmpty()
            ? QDir(LastJournalFolder())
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
    RememberJournalFolder(path);
    return true;
}

void JournalWindow::open()
{
    if (document_->viewOnly())
        return;
    const QString path = ChooseOpenPath(this, QStringLiteral("Відкрити журнал"),
                                        LastJournalFolder(), {kJournalFilter});
    if (!path.isEmpty())
        chosenOpenPath(path);
}

void JournalWindow::chosenOpenPath(const QString &path)
{
    if (!MayReplaceJournal(this, *document_, QStringLiteral("Відкрити журнал"),
                           QStringLiteral("Відкрити файл")))
        return;
    openFile(path);
}

bool JournalWindow::openFile(const QString &path)
{
    const JournalFileReading reading = document_->open(path);
    if (!reading.opened) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Журнал не відкрито"), reading.failure,
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("openFailureBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return false;
    }
    // The student's folder is where the next journal is looked for; a teacher's look at
    // someone else's changes nothing of theirs.
    if (!document_->viewOnly())
        RememberJournalFolder(path);
    noticeBanner_->hide();
    if (!reading.opened->differences.isEmpty())
        noticeBanner_->say(
            QStringLiteral("Числа деяких дослідів у файлі відрізняються від розрахунку "
                           "програми; показано розраховані:\n") +
            DifferencesNotice(*reading.opened));
    return true;
}

// The journal a program left ---------------------------------------------------------------------

void JournalWindow::sayChartMarks()
{
    coilBox_->sayChartMarks();
}

void JournalWindow::lookForLeftJournal()
{
    recoveryBanner_->lookForLeftJournal();
}

void JournalWindow::restoreLeftJournal()
{
    recoveryBanner_->restoreLeftJournal();
}

void JournalWindow::discardLeftJournal()
{
    recoveryBanner_->discardLeftJournal();
}

// Events -----------------------------------------------------------------------------------------

void JournalWindow::fitTable()
{
    if (!tableFitted_ || splitter_->height() <= 0)
        return;
    const int total = splitter_->height() - splitter_->handleWidth();
    // The diagram keeps a fifth of the height, and never less than it needs: the rest goes
    // to the rows, eight of them on a 1366 × 768 screen.
    const int diagram = std::max(diagram_->minimumSizeHint().height(), total / 5);
    const int table = std::max(experiments_->minimumSizeHint().height(),
                               std::min(experiments_->wantedHeight(), total - diagram));
    const QSignalBlocker blocker(splitter_);
    splitter_->setSizes({table, total - table});
}

bool JournalWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == splitter_ && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &JournalWindow::fitTable);
    return QWidget::eventFilter(watched, event);
}

void JournalWindow::hideEvent(QHideEvent *event)
{
    // What was deleted can be brought back only while the window is open.
    if (!event->spontaneous())
        experiments_->forgetUndo();
    QWidget::hideEvent(event);
}

void JournalWindow::changeEvent(QEvent *event)
{
    // The main window takes the new decimal separator on the same announcement; the texts are
    // written again once it has.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(0, document_, &JournalDocument::useCurrentSeparator);
    QWidget::changeEvent(event);
}
