#include "lab/protocol/qt/protocol_page.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/number_text.h"
#include "lab/course_texts.h"
#include "lab/journal/journal_diagrams.h"
#include "lab/journal/journal_checks.h"
#include "lab/measurement/measurement_texts.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_settings.h"
#include "lab/phasors/qt/phasor_diagram.h"
#include "lab/protocol/qt/protocol_document.h"
#include "lab/virtual_bench/variant.h"
#include "toolkit/accessible_names.h"
#include "toolkit/announcement.h"
#include "toolkit/chart_view.h"
#include "toolkit/save_file.h"
#include "toolkit/utf8_text.h"

namespace {

// The date of the protocol and its CSV file, as a title page writes it: "16.12.2026".
std::string TodayText()
{
    return Utf8FromQString(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

constexpr int kPreviewGap = 12;  // px around and between the pages of the preview
constexpr int kRefreshDelayMs = 150;

}  // namespace

ProtocolPreview::ProtocolPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(20);
}

void ProtocolPreview::setDocument(std::shared_ptr<const ProtocolDocument> document)
{
    document_ = std::move(document);
    updateScrollBars();
    viewport()->update();
}

QSize ProtocolPreview::sizeHint() const
{
    return {460, 600};
}

QSizeF ProtocolPreview::pageSize() const
{
    const QSizeF a4 = ProtocolDocument::pageSize();
    const double width = std::max(1, viewport()->width() - 2 * kPreviewGap);
    return {width, width * a4.height() / a4.width()};
}

void ProtocolPreview::updateScrollBars()
{
    const int pages = document_ ? document_->pageCount() : 0;
    const QSizeF page = pageSize();
    const int height = int(std::ceil(pages * (page.height() + kPreviewGap) + kPreviewGap));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
}

void ProtocolPreview::resizeEvent(QResizeEvent *)
{
    updateScrollBars();
}

void ProtocolPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (!document_)
        return;
    const QSizeF page = pageSize();
    const double top = kPreviewGap - verticalScrollBar()->value();
    for (int i = 0; i < document_->pageCount(); ++i) {
        const QRectF rect(kPreviewGap, top + i * (page.height() + kPreviewGap), page.width(),
                          page.height());
        if (rect.intersects(QRectF(event->rect())))
            document_->paintPage(painter, i, rect);
    }
}

ProtocolPage::ProtocolPage(JournalDocument *journal, QWidget *parent)
    : QWidget(parent), journal_(journal)
{
    setObjectName(QStringLiteral("protocolPage"));
    auto *root = new QHBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("protocolSplitter"));
    splitter->setChildrenCollapsible(false);
    root->addWidget(splitter);

    auto *form = new QWidget(splitter);
    form->setObjectName(QStringLiteral("protocolForm"));
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QFormLayout;
    nameField_ = new QLineEdit(form);
    nameField_->setObjectName(QStringLiteral("studentNameField"));
    nameField_->setPlaceholderText(QStringLiteral("Прізвище та ім'я"));
    groupField_ = new QLineEdit(form);
    groupField_->setObjectName(QStringLiteral("studentGroupField"));
    groupField_->setPlaceholderText(QStringLiteral("Наприклад, ЕА-21"));
    emailField_ = new QLineEdit(form);
    emailField_->setObjectName(QStringLiteral("studentEmailField"));
    emailField_->setPlaceholderText(
        QStringLiteral("Необов'язково: адреса, за якою вас знає Moodle"));
    teacherField_ = new QLineEdit(form);
    teacherField_->setObjectName(QStringLiteral("teacherField"));
    teacherField_->setPlaceholderText(QStringLiteral("Необов'язково: прізвище та ініціали"));
    fields->addRow(QStringLiteral("&Студент:"), nameField_);
    fields->addRow(QStringLiteral("&Група:"), groupField_);
    fields->addRow(QStringLiteral("Е-&пошта:"), emailField_);
    fields->addRow(QStringLiteral("Ви&кладач:"), teacherField_);
    recordBookField_ = new QLineEdit(form);
    recordBookField_->setObjectName(QStringLiteral("recordBookField"));
    recordBookField_->setPlaceholderText(QStringLiteral("Номер залікової книжки"));
    recordBookField_->setMaxLength(kVariantTextLimit);
    fields->addRow(QStringLiteral("&Залікова книжка №:"), recordBookField_);
    SetAccessibleName(recordBookField_, QStringLiteral("Номер залікової книжки"));
    SetAccessibleName(nameField_, QStringLiteral("Прізвище та ім'я студента"));
    SetAccessibleName(groupField_, QStringLiteral("Група"));
    SetAccessibleName(emailField_, QStringLiteral("Адреса електронної пошти студента"));
    SetAccessibleName(teacherField_, QStringLiteral("Викладач, який перевіряє роботу"));
    formLayout->addLayout(fields);

    auto *rowsLabel =
        new QLabel(QStringLiteral("&Діаграми дослідів у протоколі (до трьох):"), form);
    rowsList_ = new QListWidget(form);
    rowsList_->setObjectName(QStringLiteral("diagramRowsList"));
    rowsLabel->setBuddy(rowsList_);
    SetAccessibleName(rowsList_, QStringLiteral("Досліди, діаграми яких є в протоколі"));
    TellCurrentItemOnFocus(rowsList_);
    rowsNote_ = new QLabel(form);
    rowsNote_->setObjectName(QStringLiteral("diagramRowsNote"));
    rowsNote_->setWordWrap(true);
    formLayout->addWidget(rowsLabel);
    formLayout->addWidget(rowsList_, 1);
    formLayout->addWidget(rowsNote_);

    auto *conclusionsLabel = new QLabel(QStringLiteral("&Висновки:"), form);
    conclusionsField_ = new QPlainTextEdit(form);
    conclusionsField_->setObjectName(QStringLiteral("conclusionsField"));
    conclusionsField_->setTabChangesFocus(true);
    conclusionsLabel->setBuddy(conclusionsField_);
    SetAccessibleName(conclusionsField_, QStringLiteral("Висновки"));
    formLayout->addWidget(conclusionsLabel);
    formLayout->addWidget(conclusionsField_, 2);

    // How the charts go onto paper: drawn for a printer by default (white, flat, the series told
    // apart by line and marks as well as colour), or as they look on the screen; remembered.
    auto *chartsRow = new QHBoxLayout;
    auto *chartsLabel = new QLabel(QStringLiteral("Гра&фіки у протоколі:"), form);
    chartsLook_ = new QComboBox(form);
    chartsLook_->setObjectName(QStringLiteral("chartsLookBox"));
    chartsLook_->addItems({QStringLiteral("для друку"), QStringLiteral("як на екрані")});
    chartsLook_->setCurrentIndex(ChartsAsOnScreen() ? 1 : 0);
    chartsLabel->setBuddy(chartsLook_);
    SetAccessibleName(chartsLook_, QStringLiteral("Графіки у протоколі"));
    chartsRow->addWidget(chartsLabel);
    chartsRow->addWidget(chartsLook_);
    chartsRow->addStretch(1);
    formLayout->addLayout(chartsRow);

    auto *buttons = new QHBoxLayout;
    pdfButton_ = new QPushButton(QStringLiteral("Зберегти PDF…"), form);
    pdfButton_->setObjectName(QStringLiteral("savePdfButton"));
    printButton_ = new QPushButton(QStringLiteral("Друк…"), form);
    printButton_->setObjectName(QStringLiteral("printButton"));
    csvButton_ = new QPushButton(QStringLiteral("Зберегти CSV…"), form);
    csvButton_->setObjectName(QStringLiteral("saveCsvButton"));
    csvButton_->setToolTip(QStringLiteral(
        "Випробування котушки, таблицю вимірювань і точки графіків — в один файл для "
        "електронної таблиці"));
    for (QPushButton *button : {pdfButton_, printButton_, csvButton_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    formLayout->addLayout(buttons);

    preview_ = new ProtocolPreview(splitter);
    preview_->setObjectName(QStringLiteral("protocolPreview"));
    SetAccessibleName(preview_, QStringLiteral("Перегляд протоколу"));
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({380, 560});

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(kRefreshDelayMs);
    connect(refreshTimer_, &QTimer::timeout, this, &ProtocolPage::refresh);
    // The charts grow while a sweep runs and change as they are zoomed or given other looks;
    // the preview follows while it is shown, laid out once for all the changes of one turn of
    // the event loop (a sweep tick adds three points).
    chartsFollow_ = new QTimer(this);
    chartsFollow_->setSingleShot(true);
    chartsFollow_->setInterval(0);
    connect(chartsFollow_, &QTimer::timeout, this, &ProtocolPage::refresh);

    connect(nameField_, &QLineEdit::textChanged, this, &ProtocolPage::fieldsEdited);
    connect(groupField_, &QLineEdit::textChanged, this, &ProtocolPage::fieldsEdited);
    connect(teacherField_, &QLineEdit::textChanged, this, &ProtocolPage::fieldsEdited);
    connect(emailField_, &QLineEdit::textChanged, this, &ProtocolPage::fieldsEdited);
    connect(recordBookField_, &QLineEdit::textChanged, this, &ProtocolPage::fieldsEdited);
    connect(conclusionsField_, &QPlainTextEdit::textChanged, this, &ProtocolPage::fieldsEdited);
    connect(rowsList_, &QListWidget::itemChanged, this, &ProtocolPage::diagramRowTicked);
    connect(pdfButton_, &QPushButton::clicked, this, &ProtocolPage::savePdf);
    connect(printButton_, &QPushButton::clicked, this, &ProtocolPage::print);
    connect(csvButton_, &QPushButton::clicked, this, &ProtocolPage::saveCsv);
    connect(chartsLook_, &QComboBox::currentIndexChanged, this, [this](int index) {
        RememberChartsAsOnScreen(index == 1);
        refresh();
    });

    connect(journal_, &JournalDocument::changed, this, &ProtocolPage::journalChanged);
    journalChanged(kJournalEverything);
}

ProtocolPage::~ProtocolPage() = default;

void ProtocolPage::setCharts(ChartsSource charts)
{
    charts_ = std::move(charts);
    followCharts();
    refresh();
}

void ProtocolPage::followCharts()
{
    for (const QMetaObject::Connection &connection : chartConnections_)
        disconnect(connection);
    chartConnections_.clear();
    const ProtocolCharts shown = charts_ ? charts_() : ProtocolCharts();
    QList<const ChartView *> followed = shown.followed;
    for (const ChartView *chart : shown.charts)
        if (!followed.contains(chart))
            followed.append(chart);
    for (const ChartView *chart : followed)
        if (chart)
            chartConnections_.append(
                connect(chart, &ChartView::changed, this, &ProtocolPage::chartChanged));
}

void ProtocolPage::chartChanged()
{
    if (isVisible())
        chartsFollow_->start();
}

ProtocolCharts ProtocolPage::charts() const
{
    ProtocolCharts charts = charts_ ? charts_() : ProtocolCharts();
    charts.charts.removeAll(nullptr);
    return charts;
}

ProtocolContent ProtocolPage::content() const
{
    return MakeProtocolContent(journal_->model(), journal_->checks(), TodayText(),
                               DecimalSeparator());
}

std::vector<int> ProtocolPage::diagramRows() const
{
    const JournalModel &journal = journal_->model();
    std::vector<int> positions;
    for (int number : journal.diagramNumbers())
        if (const int position = journal.positionOf(number); position >= 0)
            positions.push_back(position);
    return positions;
}

std::shared_ptr<const ProtocolDocument> ProtocolPage::document() const
{
    const JournalModel &journal = journal_->model();
    const ProtocolContent c = content();
    QList<DiagramTexts> diagrams;
    for (int position : c.diagramRows) {
        const JournalEntry &entry = journal.rows()[position];
        DiagramTexts diagram = RowDiagram(entry, journal.coilTest(entry.coilTest));
        diagram.measured = MeasuredPhasorsOf(journal_->checks().row(entry.number));
        diagrams.append(diagram);
    }
    return std::make_shared<const ProtocolDocument>(c, diagrams, charts(),
                                                    chartsLook_->currentIndex() == 1);
}

void ProtocolPage::journalChanged(unsigned parts)
{
    if (parts & kJournalFields)
        refillFields();
    if (parts & (kJournalRows | kJournalDiagrams))
        refillDiagramRows();
    // Typing into the fields, the table "Прилади" and the measured cells is laid out a moment
    // later, once the typing pauses.
    if (!(parts & ~unsigned(kJournalFields | kJournalInstruments | kJournalMeasured)))
        scheduleRefresh();
    else
        refresh();
}

void ProtocolPage::refillFields()
{
    // Only a field that says something else is written: the one being typed into keeps its
    // cursor.
    const ProtocolFields &fields = journal_->model().fields();
    const QSignalBlocker nameBlocker(nameField_), groupBlocker(groupField_),
        teacherBlocker(teacherField_), emailBlocker(emailField_),
        recordBookBlocker(recordBookField_), conclusionsBlocker(conclusionsField_);
    if (Utf8FromQString(nameField_->text()) != fields.student)
        nameField_->setText(QStringFromUtf8(fields.student));
    if (Utf8FromQString(groupField_->text()) != fields.group)
        groupField_->setText(QStringFromUtf8(fields.group));
    if (Utf8FromQString(teacherField_->text()) != fields.teacher)
        teacherField_->setText(QStringFromUtf8(fields.teacher));
    if (Utf8FromQString(emailField_->text()) != fields.email)
        emailField_->setText(QStringFromUtf8(fields.email));
    if (Utf8FromQString(recordBookField_->text()) != fields.recordBook)
        recordBookField_->setText(QStringFromUtf8(fields.recordBook));
    if (Utf8FromQString(conclusionsField_->toPlainText()) != fields.conclusions)
        conclusionsField_->setPlainText(QStringFromUtf8(fields.conclusions));
}

void ProtocolPage::fieldsEdited()
{
    ProtocolFields fields = journal_->model().fields();
    fields.student = Utf8FromQString(nameField_->text());
    fields.group = Utf8FromQString(groupField_->text());
    fields.teacher = Utf8FromQString(teacherField_->text());
    fields.email = Utf8FromQString(emailField_->text());
    fields.recordBook = Utf8FromQString(recordBookField_->text());
    fields.conclusions = Utf8FromQString(conclusionsField_->toPlainText());
    journal_->model().setFields(fields);
}

void ProtocolPage::refillDiagramRows()
{
    // The items stay and only their texts and ticks change, so the item a screen reader stands
    // on outlives the tick it has just given (a list made anew would leave it on a dead item).
    const JournalModel &journal = journal_->model();
    const std::vector<int> shown = journal.diagramNumbers();
    const QSignalBlocker blocker(rowsList_);
    const std::vector<JournalEntry> &rows = journal.rows();
    while (rowsList_->count() > int(rows.size()))
        delete rowsList_->takeItem(rowsList_->count() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JournalEntry &entry = rows[i];
        QListWidgetItem *item = rowsList_->item(int(i));
        if (!item) {
            item = new QListWidgetItem(rowsList_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        }
        const QString text =
            QStringLiteral("Дослід № %1: U = %2 В, C = %3 мкФ")
                .arg(entry.number)
                .arg(QStringFromUtf8(entry.experiment.U), QStringFromUtf8(entry.experiment.C));
        if (item->text() != text)
            item->setText(text);
        item->setData(Qt::UserRole, entry.number);
        const bool ticked = std::find(shown.begin(), shown.end(), entry.number) != shown.end();
        const Qt::CheckState state = ticked ? Qt::Checked : Qt::Unchecked;
        // A new item has no tick box until its state is set, unticked included.
        if (!item->data(Qt::CheckStateRole).isValid() || item->checkState() != state)
            item->setCheckState(state);
    }
    rowsNote_->setText(rows.empty() ? QStringLiteral("Дослідів ще немає.")
                       : journal.diagramChoice().automatic
                           ? QStringLiteral("Вибрано досліди, найближчі до резонансу (C₀).")
                           : QString());
}

void ProtocolPage::diagramRowTicked(QListWidgetItem *item)
{
    const bool shown = item->checkState() == Qt::Checked;
    if (!journal_->model().tickDiagram(item->data(Qt::UserRole).toInt(), shown)) {
        const QSignalBlocker blocker(rowsList_);
        item->setCheckState(shown ? Qt::Unchecked : Qt::Checked);
        rowsNote_->setText(QStringLiteral("У протоколі не більше трьох діаграм: спершу зніміть "
                                          "позначку з іншого досліду."));
        Announce(rowsList_, rowsNote_->text());
        return;
    }
    // A listener hears the tick the key gave, in the words said of a check box: Qt tells of the
    // item's new state by no event a screen reader speaks.
    if (rowsList_->hasFocus())
        Announce(rowsList_, shown ? QStringLiteral("позначено") : QStringLiteral("не позначено"));
}

void ProtocolPage::scheduleRefresh()
{
    refreshTimer_->start();
}

void ProtocolPage::refresh()
{
    refreshTimer_->stop();
    chartsFollow_->stop();
    // Laid out again only where it is seen; showing the page lays it out.
    if (!isVisible())
        return;
    preview_->setDocument(document());
}

QString ProtocolPage::suggestedName(const QString &suffix) const
{
    const QString iso = QDate::currentDate().toString(Qt::ISODate);
    const QString name =
        QFileInfo(SuggestedSavePath(QStringFromUtf8(ProtocolFileName(
                                        journal_->model().fields().student, Utf8FromQString(iso))),
                                    QStringLiteral("Протокол"), suffix))
            .fileName();
    // In the folder the protocol was last saved to in this kind.
    return QDir(LastProtocolFolder(suffix == QLatin1String("csv") ? ProtocolFile::Csv
                                                                  : ProtocolFile::Pdf))
        .filePath(name);
}

void ProtocolPage::savePdf()
{
    const SavePathChoice choice = ChooseSavePath(this, QStringLiteral("Зберегти протокол"),
                                                 suggestedName(QStringLiteral("pdf")),
                                                 {QStringLiteral("Документ PDF (*.pdf)")});
    if (choice.path.isEmpty())
        return;
    writePdf(choice.path);
}

bool ProtocolPage::writePdf(const QString &path)
{
    const QByteArray bytes = document()->pdf();
    QString failure;
    if (bytes.isEmpty()) {
        ShowSaveFailure(this, QStringLiteral("Не вдалося створити документ PDF протоколу."));
        return false;
    }
    if (!SaveFileAtomically(path, bytes, &failure)) {
        ShowSaveFailure(this, failure);
        return false;
    }
    RememberProtocolFolder(ProtocolFile::Pdf, path);
    return true;
}

bool ProtocolPage::printTo(QPagedPaintDevice &device) const
{
    return document()->print(device);
}

void ProtocolPage::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    // The print dialog offers the document's name for printing to a file, its last dot taken
    // for the start of an extension: the name of the saved PDF, whole, with its own.
    printer.setDocName(QFileInfo(suggestedName(QStringLiteral("pdf"))).fileName());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // Printing to a file is offered in the folder the protocol was last saved to, once the
    // dialog has written its own suggestion (in the home folder) into its field of the file's
    // name.
    const QString offered = suggestedName(QStringLiteral("pdf"));
    QTimer::singleShot(0, &dialog, [&dialog, offered] {
        if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
            name->setText(QDir::toNativeSeparators(offered));
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A PDF file is the very document «Зберегти PDF» writes, page for page, whatever the
    // printer's resolution and margins.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writePdf(printer.outputFileName());
        return;
    }
    // The job's name in the printer's queue, and the title of a PDF printed to a file.
    printer.setDocName(QStringLiteral("Протокол лабораторної роботи №") +
                       QStringFromUtf8(kExerciseNumber));
    if (!printTo(printer)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Помилка друку"),
                        QStringLiteral("Не вдалося надрукувати протокол на принтері «%1».")
                            .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                 : printer.printerName()),
                        QMessageBox::Ok, window());
        box.setObjectName(QStringLiteral("printFailureBox"));
        box.exec();
    }
}

std::string ProtocolPage::csvText() const
{
    const JournalModel &journal = journal_->model();
    // Whose work and when first, so that a file found alone still says it.
    std::vector<CsvSection> sections = {CsvHeadSection(journal.fields(), TodayText())};
    std::vector<int> numbers;
    for (const JournalEntry &entry : journal.rows())
        numbers.push_back(entry.number);
    const ProtocolContent c = content();
    if (!c.coilTests.empty())
        sections.push_back(
            {"Випробування котушки", CoilTestsCsvTable(c.coilTests, journal.coilTests())});
    sections.push_back(
        {"Таблиця вимірювань", MeasurementCsvTable(journal.rows(), c.usesInstruments)});
    if (c.usesInstruments) {
        sections.push_back({"Прилади", InstrumentsCsvTable(c)});
        if (!c.comparison.rows.empty())
            sections.push_back({"Виміряне й розраховане", ComparisonCsvTable(c)});
        if (!c.rowChecks.rows.empty())
            sections.push_back({"Виміряні cos φ і φ, перший закон Кірхгофа", RowChecksCsvTable(c)});
    }
    if (!c.selfChecks.empty())
        sections.push_back(
            {"Самоперевірка розрахунків", SelfCheckCsvTable(journal, journal_->checks())});
    for (const ChartView *chart : charts().charts) {
        const QList<LineSeries *> series = chart->series();
        if (std::any_of(series.begin(), series.end(),
                        [](const LineSeries *s) { return s->count() > 0; }))
            sections.push_back({SpeltRight(Utf8FromQString(chart->title())), chart->pointsTable()});
    }
    return CsvSectionsText(sections);
}

void ProtocolPage::saveCsv()
{
    const SavePathChoice choice = ChooseSavePath(this, QStringLiteral("Зберегти таблиці CSV"),
                                                 suggestedName(QStringLiteral("csv")),
                                                 {QStringLiteral("Таблиця CSV (*.csv)")});
    if (choice.path.isEmpty())
        return;
    QString failure;
    if (!SaveFileAtomically(choice.path, QByteArray::fromStdString(csvText()), &failure))
        ShowSaveFailure(this, failure);
    else
        RememberProtocolFolder(ProtocolFile::Csv, choice.path);
}

void ProtocolPage::changeEvent(QEvent *event)
{
    // The cells are written again with the new decimal separator.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(0, this, [this] { journalChanged(kJournalEverything); });
    QWidget::changeEvent(event);
}

void ProtocolPage::showEvent(QShowEvent *event)
{
    refresh();
    QWidget::showEvent(event);
}

void ProtocolPage::hideEvent(QHideEvent *event)
{
    chartsFollow_->stop();
    QWidget::hideEvent(event);
}
