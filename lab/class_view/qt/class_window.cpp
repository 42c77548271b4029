#include "lab/class_view/qt/class_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "lab/class_view/qt/class_file.h"
#include "lab/class_view/qt/class_reader.h"
#include "lab/class_view/qt/class_table_model.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_window.h"
#include "toolkit/accessible_names.h"
#include "toolkit/save_file.h"
#include "toolkit/utf8_text.h"

struct ClassFolderResult {
    ClassFolderCheck check;
};

namespace {

ClassWindow::FolderChooser &Chooser()
{
    static ClassWindow::FolderChooser chooser;
    return chooser;
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The entries of the show filter, in the order of the list.
struct ShowChoice {
    const char *text;
    ClassFilterModel::Show show;
    ClassFlag flag;
};
const ShowChoice kShowChoices[] = {
    {"усі журнали", ClassFilterModel::Show::All, ClassFlag::Unreadable},
    {"з позначками", ClassFilterModel::Show::Flagged, ClassFlag::Unreadable},
    {"без позначок", ClassFilterModel::Show::Clean, ClassFlag::Unreadable},
    {"змінені числа", ClassFilterModel::Show::Flag, ClassFlag::Doctored},
    {"копії", ClassFilterModel::Show::Flag, ClassFlag::Copy},
    {"поза похибкою", ClassFilterModel::Show::Flag, ClassFlag::Beyond},
    {"закон Кірхгофа не виконується", ClassFilterModel::Show::Flag, ClassFlag::Kirchhoff},
    {"не свій варіант стенда", ClassFilterModel::Show::Flag, ClassFlag::Variant},
    {"помилки в самоперевірці", ClassFilterModel::Show::Flag, ClassFlag::SelfCheck},
    {"не заповнено протокол", ClassFilterModel::Show::Flag, ClassFlag::EmptyFields},
    {"не прочитано", ClassFilterModel::Show::Flag, ClassFlag::Unreadable},
};

const GradeScale kScales[] = {GradeScale::Points, GradeScale::FivePoint, GradeScale::Ects};
const MoodleIdentifier kIdentifiers[] = {MoodleIdentifier::Email, MoodleIdentifier::IdNumber};

}  // namespace

ClassWindow::ClassWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), model_(new ClassTableModel(this)),
      filter_(new ClassFilterModel(this)), table_(new QTableView(this)),
      folderLabel_(new QLabel(this)), status_(new QLabel(this)), progress_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("Скасувати"), this)),
      again_(new QPushButton(QStringLiteral("Перевірити знову"), this)),
      exportTable_(new QPushButton(QStringLiteral("Таблиця CSV…"), this)),
      gradebook_(new QPushButton(QStringLiteral("Журнал оцінок Moodle…"), this)),
      worksheet_(new QPushButton(QStringLiteral("Заповнити відомість Moodle…"), this)),
      show_(new QComboBox(this)), scale_(new QComboBox(this)), identifier_(new QComboBox(this)),
      search_(new QLineEdit(this)), assignment_(new QLineEdit(this)), key_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("classWindow"));
    setWindowTitle(QStringLiteral("Перевірка журналів групи"));
    resize(1100, 640);

    auto *open = new QPushButton(QStringLiteral("Відкрити папку…"), this);
    open->setObjectName(QStringLiteral("classOpenFolderButton"));
    const std::pair<QWidget *, const char *> names[] = {
        {folderLabel_, "classFolderLabel"},   {status_, "classStatus"},
        {progress_, "classProgress"},         {cancel_, "classCancelButton"},
        {again_, "classAgainButton"},         {exportTable_, "classExportTable"},
        {gradebook_, "classExportGradebook"}, {worksheet_, "classFillWorksheet"},
        {show_, "classShowFilter"},           {scale_, "classScale"},
        {identifier_, "classIdentifier"},     {search_, "classSearch"},
        {assignment_, "classAssignment"},     {table_, "classTable"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));

    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *top = new QHBoxLayout;
    top->addWidget(folderLabel_, 1);
    top->addWidget(open);
    top->addWidget(again_);

    progress_->setTextVisible(true);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(cancel_);
    progressRow->addWidget(status_, 2);

    for (const ShowChoice &choice : kShowChoices)
        show_->addItem(QString::fromUtf8(choice.text));
    search_->setPlaceholderText(QStringLiteral("Пошук: студент, група, учасник або файл"));
    search_->setClearButtonEnabled(true);
    for (GradeScale scale : kScales)
        scale_->addItem(QString::fromUtf8(GradeScaleName(scale)));
    auto *filters = new QHBoxLayout;
    auto *showLabel = new QLabel(QStringLiteral("Показати:"), this);
    showLabel->setBuddy(show_);
    filters->addWidget(showLabel);
    filters->addWidget(show_);
    filters->addWidget(search_, 1);
    // The course's variant key: typed for this session only, never shown or kept in a file.
    key_->setEchoMode(QLineEdit::Password);
    key_->setPlaceholderText(QStringLiteral("для перевірки варіантів стенда"));
    auto *keyLabel = new QLabel(QStringLiteral("Ключ курсу:"), this);
    keyLabel->setBuddy(key_);
    filters->addWidget(keyLabel);
    filters->addWidget(key_);
    auto *scaleLabel = new QLabel(QStringLiteral("Шкала оцінок:"), this);
    scaleLabel->setBuddy(scale_);
    filters->addWidget(scaleLabel);
    filters->addWidget(scale_);

    filter_->setSourceModel(model_);
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(int(ClassColumn::File), Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->horizontalHeader()->setDefaultSectionSize(110);
    table_->horizontalHeader()->resizeSection(int(ClassColumn::Student), 170);
    table_->horizontalHeader()->resizeSection(int(ClassColumn::Participant), 190);
    table_->horizontalHeader()->resizeSection(int(ClassColumn::File), 220);
    table_->horizontalHeader()->resizeSection(int(ClassColumn::Copies), 220);
    table_->horizontalHeader()->resizeSection(int(ClassColumn::Unreadable), 260);
    table_->horizontalHeader()->resizeSection(ClassTableModel::kGradeColumn, 130);
    table_->horizontalHeader()->resizeSection(ClassTableModel::kNationalColumn, 170);
    table_->horizontalHeader()->resizeSection(ClassTableModel::kEctsColumn, 50);
    table_->horizontalHeader()->resizeSection(ClassTableModel::kCommentColumn, 260);
    SetAccessibleName(table_, QStringLiteral("Таблиця групи"));
    SetAccessibleName(search_, QStringLiteral("Пошук у таблиці групи"));
    SetAccessibleName(progress_, QStringLiteral("Прочитано журналів"));
    // The grade and the comment are typed beside the checks, before what the journal holds.
    for (int c = ClassTableModel::kGradeColumn; c < ClassTableModel::kColumns; ++c)
        table_->horizontalHeader()->moveSection(c, int(ClassColumn::CoilTests) +
                                                       (c - ClassTableModel::kGradeColumn));

    for (MoodleIdentifier identifier : kIdentifiers)
        identifier_->addItem(identifier == MoodleIdentifier::Email
                                 ? QStringLiteral("адресою електронної пошти (Email address)")
                                 : QStringLiteral("номером залікової книжки (ID number)"));
    auto *bottom = new QHBoxLayout;
    auto *assignmentLabel = new QLabel(QStringLiteral("Завдання в Moodle:"), this);
    assignmentLabel->setBuddy(assignment_);
    bottom->addWidget(assignmentLabel);
    bottom->addWidget(assignment_, 1);
    auto *identifierLabel = new QLabel(QStringLiteral("Студентів упізнавати за:"), this);
    identifierLabel->setBuddy(identifier_);
    bottom->addWidget(identifierLabel);
    bottom->addWidget(identifier_);
    bottom->addWidget(exportTable_);
    bottom->addWidget(gradebook_);
    bottom->addWidget(worksheet_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(progressRow);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);

    open->setToolTip(QStringLiteral("Вибрати папку з журналами групи (Ctrl+O)"));
    again_->setToolTip(QStringLiteral("Прочитати папку ще раз (F5)"));
    const auto addKey = [this](const QKeySequence &keys, const char *name,
                               std::function<void()> handler) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, std::move(handler));
        addAction(action);
    };
    addKey(QKeySequence(Qt::CTRL | Qt::Key_O), "classOpenFolderAction", [this] { chooseFolder(); });
    addKey(QKeySequence(Qt::Key_F5), "classAgainAction", [this] {
        if (again_->isEnabled())
            openFolder(folder_);
    });
    connect(open, &QPushButton::clicked, this, &ClassWindow::chooseFolder);
    connect(again_, &QPushButton::clicked, this, [this] { openFolder(folder_); });
    connect(cancel_, &QPushButton::clicked, this, &ClassWindow::cancel);
    connect(exportTable_, &QPushButton::clicked, this, &ClassWindow::exportTable);
    connect(gradebook_, &QPushButton::clicked, this, &ClassWindow::exportGradebook);
    connect(worksheet_, &QPushButton::clicked, this, &ClassWindow::fillWorksheet);
    connect(show_, &QComboBox::currentIndexChanged, this, &ClassWindow::filterChanged);
    connect(search_, &QLineEdit::textChanged, this, &ClassWindow::filterChanged);
    connect(scale_, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_->setScale(kScales[std::max(0, index)]); });
    connect(identifier_, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_->setIdentifier(kIdentifiers[std::max(0, index)]); });
    connect(assignment_, &QLineEdit::editingFinished, this,
            [this] { model_->setAssignment(Utf8FromQString(assignment_->text().trimmed())); });
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!(index.flags() & Qt::ItemIsEditable))
            openJournalOfRow(filter_->mapToSource(index).row());
    });
    connect(table_, &QTableView::activated, this, [this](const QModelIndex &index) {
        if (!(index.flags() & Qt::ItemIsEditable))
            openJournalOfRow(filter_->mapToSource(index).row());
    });
    connect(key_, &QLineEdit::editingFinished, this, &ClassWindow::keyChanged);
    model_->setGradesListener([this] { saveGrades(); });

    folderLabel_->setText(QStringLiteral("Папку з журналами групи ще не вибрано."));
    progress_->setVisible(false);
    cancel_->setVisible(false);
    showSettings();
    updateStatus();
}

ClassWindow::~ClassWindow()
{
    stopReading();
}

ClassWindow *ClassWindow::showWindow(const QString &folder)
{
    static QPointer<ClassWindow> window;
    const bool made = !window;
    if (made) {
        window = new ClassWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Beside the main window, the class view never keeps the program running on its own.
        window->setAttribute(Qt::WA_QuitOnClose, false);
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (!folder.isEmpty())
        window->openFolder(folder);
    else if (made)
        window->chooseFolder();
    return window;
}

void ClassWindow::setFolderChooserForTests(FolderChooser chooser)
{
    Chooser() = std::move(chooser);
}

void ClassWindow::chooseFolder()
{
    const QString start = folder_.isEmpty() ? QDir::homePath() : folder_;
    const QString folder =
        Chooser()
            ? Chooser()(this, start)
            : QFileDialog::getExistingDirectory(this, QStringLiteral("Папка з журналами групи"),
                                                start, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        openFolder(folder);
}

void ClassWindow::openFolder(const QString &folder)
{
    stopReading();
    folder_ = QFileInfo(folder).absoluteFilePath();
    folderLabel_->setText(QStringLiteral("Папка: %1").arg(Shown(folder_)));
    setWindowTitle(
        QStringLiteral("Перевірка журналів групи — %1").arg(QFileInfo(folder_).fileName()));
    arrived_.clear();
    total_ = done_ = 0;
    cancelled_ = false;
    notes_.clear();
    model_->setRows({});

    // The grades first: the rows come in with theirs.
    const ClassFileReading grades = ReadClassFileOf(folder_);
    classFileRefused_ = !grades.grades;
    model_->setGrades(grades.grades.value_or(ClassGrades{}));
    showSettings();
    if (classFileRefused_)
        QMessageBox::warning(this, QStringLiteral("Файл оцінок не прочитано"),
                             grades.failure +
                                 QStringLiteral("\nОцінки почнуться наново; той файл буде "
                                                "відкладено поруч, коли їх буде записано."));

    const int generation = ++generation_;
    stop_ = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<ClassFolderResult>();
    const std::shared_ptr<std::atomic<bool>> stop = stop_;
    ClassWindow *window = this;
    // One thread is left to the window, so it stays quick while the others read.
    const int threads = std::max(1, QThread::idealThreadCount() - 1);
    // What the reading tells the window goes through its event loop, marked with the reading's
    // generation: a reading stopped for another one may still have told something on its way.
    thread_ = QThread::create([folder = folder_, stop, result, window, threads, generation,
                               key = Utf8FromQString(key_->text())] {
        ClassFolderOptions options;
        options.key = key;
        options.threads = threads;
        options.cancel = stop.get();
        options.entryRead = [window, generation](int index, const ClassEntry &entry) {
            QMetaObject::invokeMethod(
                window,
                [window, index, entry, generation] {
                    if (generation == window->generation_)
                        window->entryRead(index, entry);
                },
                Qt::QueuedConnection);
        };
        options.progress = [window, generation](int done, int total) {
            QMetaObject::invokeMethod(
                window,
                [window, done, total, generation] {
                    if (generation == window->generation_)
                        window->progress(done, total);
                },
                Qt::QueuedConnection);
        };
        result->check = CheckClassFolder(folder, options);
    });
    connect(thread_, &QThread::finished, this, [this, result, generation] {
        if (generation == generation_)
            finished(result);
    });
    progress_->setRange(0, 0);
    progress_->setVisible(true);
    cancel_->setVisible(true);
    cancel_->setEnabled(true);
    again_->setEnabled(false);
    status_->setText(QStringLiteral("Шукаю журнали…"));
    thread_->start();
}

void ClassWindow::entryRead(int index, ClassEntry entry)
{
    if (!thread_)
        return;
    if (index >= int(arrived_.size()))
        arrived_.resize(std::size_t(index) + 1);
    arrived_[std::size_t(index)] = entry;
    model_->addRow(std::move(entry));
}

void ClassWindow::progress(int done, int total)
{
    if (!thread_)
        return;
    done_ = done;
    total_ = total;
    progress_->setRange(0, total);
    progress_->setValue(done);
    status_->setText(QStringLiteral("Прочитано %1 з %2").arg(done).arg(total));
}

void ClassWindow::finished(std::shared_ptr<ClassFolderResult> result)
{
    if (!thread_)
        return;
    thread_->deleteLater();
    thread_ = nullptr;
    progress_->setVisible(false);
    cancel_->setVisible(false);
    again_->setEnabled(true);
    const ClassFolderCheck &check = result->check;
    notes_ = check.notes.join(u' ');
    if (!check.failure.isEmpty()) {
        model_->setRows({});
        status_->setText(check.failure);
        QMessageBox::warning(this, QStringLiteral("Папку не прочитано"), check.failure);
    } else if (check.cancelled) {
        // The rows read so far, checked among themselves.
        std::vector<ClassEntry> entries;
        for (ClassEntry &entry : arrived_)
            if (!entry.file.empty())
                entries.push_back(std::move(entry));
        std::sort(entries.begin(), entries.end(),
                  [](const ClassEntry &a, const ClassEntry &b) { return a.file < b.file; });
        cancelled_ = true;
        model_->setRows(ClassRowsOf(std::move(entries), Utf8FromQString(key_->text())));
    } else {
        model_->setRows(check.rows);
    }
    arrived_.clear();
    updateStatus();
    emit readingFinished();
}

void ClassWindow::cancel()
{
    if (stop_)
        *stop_ = true;
    cancel_->setEnabled(false);
}

void ClassWindow::stopReading()
{
    if (!thread_)
        return;
    ++generation_;
    *stop_ = true;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    progress_->setVisible(false);
    cancel_->setVisible(false);
    again_->setEnabled(true);
}

void ClassWindow::closeEvent(QCloseEvent *event)
{
    stopReading();
    QWidget::closeEvent(event);
}

void ClassWindow::updateStatus()
{
    const std::vector<ClassRow> &rows = model_->rows();
    const long flagged = long(std::count_if(rows.begin(), rows.end(), Flagged));
    QString text;
    if (folder_.isEmpty())
        text = QStringLiteral("Виберіть папку, у якій лежать журнали студентів (наприклад, "
                              "завантажені з Moodle).");
    else if (rows.empty())
        text = QStringLiteral("У папці немає жодного файлу журналу (*.rezonans).");
    else
        text = QStringLiteral("Журналів: %1, з позначками: %2.").arg(rows.size()).arg(flagged);
    if (cancelled_)
        text = QStringLiteral("Перевірку скасовано: прочитано %1 з %2 файлів. ")
                   .arg(done_)
                   .arg(total_) +
               text;
    if (!notes_.isEmpty())
        text += u' ' + notes_;
    status_->setText(text);
    const bool any = !rows.empty();
    again_->setEnabled(!folder_.isEmpty() && !thread_);
    exportTable_->setEnabled(any);
    gradebook_->setEnabled(any);
    worksheet_->setEnabled(any);
}

void ClassWindow::keyChanged()
{
    // The rows are checked again against the variants of this key; nothing is read again.
    if (thread_ || model_->rows().empty())
        return;
    std::vector<ClassEntry> entries;
    for (const ClassRow &row : model_->rows())
        entries.push_back(row.entry);
    model_->setRows(ClassRowsOf(std::move(entries), Utf8FromQString(key_->text())));
    updateStatus();
}

void ClassWindow::showSettings()
{
    const ClassGrades &grades = model_->grades();
    const QSignalBlocker a(scale_), b(identifier_), c(assignment_);
    scale_->setCurrentIndex(
        int(std::find(std::begin(kScales), std::end(kScales), grades.scale) - std::begin(kScales)));
    identifier_->setCurrentIndex(grades.identifier == MoodleIdentifier::Email ? 0 : 1);
    assignment_->setText(QStringFromUtf8(grades.assignment));
}

void ClassWindow::filterChanged()
{
    const ShowChoice &choice = kShowChoices[std::max(0, show_->currentIndex())];
    filter_->setShow(choice.show, choice.flag);
    filter_->setText(search_->text());
}

void ClassWindow::saveGrades()
{
    if (folder_.isEmpty())
        return;
    const QString path = ClassFilePath(folder_);
    // A class file that could not be read is set aside, never written over unread.
    if (classFileRefused_ && QFileInfo::exists(path)) {
        const QString aside =
            path + QStringLiteral(".непрочитаний-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (!QFile::rename(path, aside)) {
            ShowSaveFailure(this, QStringLiteral("Не вдалося відкласти непрочитаний файл «%1», "
                                                 "тож оцінки в нього не записано.")
                                      .arg(Shown(path)));
            return;
        }
    }
    classFileRefused_ = false;
    QString failure;
    if (!SaveFileAtomically(path, ClassFileBytes(model_->grades()), &failure))
        ShowSaveFailure(this, failure);
}

void ClassWindow::exportTable()
{
    const SavePathChoice choice = ChooseSavePath(
        this, QStringLiteral("Зберегти таблицю групи"),
        QDir(QDir::homePath())
            .filePath(QStringLiteral("Журнали групи %1.csv").arg(QFileInfo(folder_).fileName())),
        {QStringLiteral("Таблиці CSV (*.csv)")});
    if (choice.path.isEmpty())
        return;
    const std::string text =
        CsvText(ClassCsvTable(model_->rows(), model_->grades(), DecimalSeparator()));
    QString failure;
    if (!SaveFileAtomically(choice.path, QByteArray::fromStdString(text), &failure))
        ShowSaveFailure(this, failure);
}

void ClassWindow::exportGradebook()
{
    int skipped = 0;
    const std::string csv = MoodleGradebookOf(model_->rows(), model_->grades(), &skipped);
    const bool email = model_->grades().identifier == MoodleIdentifier::Email;
    const QString without = email ? QStringLiteral("адреси електронної пошти")
                                  : QStringLiteral("номера залікової книжки");
    if (csv.find('\n') == csv.size() - 1) {
        QMessageBox::information(
            this, QStringLiteral("Журнал оцінок Moodle"),
            skipped > 0 ? QStringLiteral("Немає що записати: у протоколах оцінених журналів "
                                         "немає %1.")
                              .arg(without)
                        : QStringLiteral("Немає що записати: жодного журналу ще не оцінено."));
        return;
    }
    const SavePathChoice choice =
        ChooseSavePath(this, QStringLiteral("Зберегти журнал оцінок для Moodle"),
                       QDir(QDir::homePath()).filePath(QStringLiteral("Оцінки для Moodle.csv")),
                       {QStringLiteral("Таблиці CSV (*.csv)")});
    if (choice.path.isEmpty())
        return;
    QString failure;
    if (!SaveFileAtomically(choice.path, QByteArray::fromStdString(csv), &failure)) {
        ShowSaveFailure(this, failure);
        return;
    }
    if (skipped > 0)
        QMessageBox::information(this, QStringLiteral("Журнал оцінок Moodle"),
                                 QStringLiteral("Не записано оцінок: %1 — у протоколах цих "
                                                "журналів немає %2.")
                                     .arg(skipped)
                                     .arg(without));
}

void ClassWindow::fillWorksheet()
{
    const QString path = ChooseOpenPath(this, QStringLiteral("Відомість оцінювання з Moodle"),
                                        QDir::homePath(), {QStringLiteral("Таблиці CSV (*.csv)")});
    if (path.isEmpty())
        return;
    QFile file(path);
    const QString shown = Shown(path);
    const auto refused = [&](const QString &why) {
        QMessageBox::warning(this, QStringLiteral("Відомість не прочитано"),
                             QStringLiteral("Файл «%1» не відкрито: %2").arg(shown, why));
    };
    if (QFileInfo(path).size() > qint64(kMostWorksheetBytes))
        return refused(QStringLiteral("він завеликий для відомості оцінювання."));
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString() + u'.');
    const QByteArray sheet = file.read(qint64(kMostWorksheetBytes) + 1);
    const WorksheetFilling filling =
        FillGradingWorksheet(std::string_view(sheet.constData(), std::size_t(sheet.size())),
                             WorksheetGradesOf(model_->rows(), model_->grades()));
    if (!filling.failure.empty())
        return refused(QStringFromUtf8(filling.failure));

    const QFileInfo info(path);
    const SavePathChoice choice = ChooseSavePath(
        this, QStringLiteral("Зберегти заповнену відомість"),
        info.dir().filePath(info.completeBaseName() + QStringLiteral(" (заповнена).csv")),
        {QStringLiteral("Таблиці CSV (*.csv)")});
    if (choice.path.isEmpty())
        return;
    if (QFileInfo(choice.path).absoluteFilePath() == info.absoluteFilePath()) {
        QMessageBox::warning(this, QStringLiteral("Відомість не записано"),
                             QStringLiteral("Заповнену відомість записують в інший файл, щоб "
                                            "завантажена з Moodle лишилася як є."));
        return;
    }
    QString failure;
    if (!SaveFileAtomically(choice.path, QByteArray::fromStdString(filling.bytes), &failure)) {
        ShowSaveFailure(this, failure);
        return;
    }
    QString summary = QStringLiteral("Оцінок записано у відомість: %1.").arg(filling.filled);
    if (!filling.unmatched.empty()) {
        QStringList ids;
        for (const std::string &id : filling.unmatched)
            ids.append(QStringFromUtf8(id));
        summary += QStringLiteral("\nУ відомості немає учасників: %1.").arg(ids.join(u", "));
    }
    QMessageBox::information(this, QStringLiteral("Відомість оцінювання"), summary);
}

void ClassWindow::openJournalOfRow(int row)
{
    if (row < 0 || row >= int(model_->rows().size()))
        return;
    const ClassRow &shown = model_->rows()[std::size_t(row)];
    if (!shown.entry.journal) {
        QMessageBox::information(this, QStringLiteral("Журнал не прочитано"),
                                 QStringFromUtf8(shown.entry.failure));
        return;
    }
    // A document of its own, view-only: no recovery file, nothing remembered, nothing saved.
    auto *document = new JournalDocument;
    document->setViewOnly();
    auto *journal = new JournalWindow(document);
    document->setParent(journal);
    journal->setAttribute(Qt::WA_DeleteOnClose);
    if (!journal->openFile(QDir(folder_).filePath(QStringFromUtf8(shown.entry.file)))) {
        delete journal;
        return;
    }
    journal->showBeside(this);
}
