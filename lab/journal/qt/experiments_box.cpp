#include "lab/journal/qt/experiments_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "lab/journal/journal_table.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/qt/journal_table_model.h"
#include "lab/journal/qt/shown_experiment.h"
#include "toolkit/accessible_names.h"
#include "toolkit/accessible_table.h"
#include "toolkit/announcement.h"
#include "toolkit/utf8_text.h"

namespace {

// The editor of a measured cell: a line as long as any reading needs, named after its column.
// It keeps the cell whose typing it handed to the model last, for the box to confirm.
class MeasuredCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        QStyledItemDelegate::setModelData(editor, model, index);
        committed_ = index;
    }

    // The editor closed is kept, hidden, until the next one opens: a screen reader that asks
    // about the focus it had a moment ago finds it still in its cell, not a dead object.
    void destroyEditor(QWidget *editor, const QModelIndex &) const override
    {
        delete closed_;
        closed_ = editor;
    }

    // The cell last committed, once: invalid when none was since the last question.
    QModelIndex takeCommitted() const
    {
        const QModelIndex index = committed_;
        committed_ = QPersistentModelIndex();
        return index;
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        delete closed_;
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

private:
    mutable QPersistentModelIndex committed_;
    mutable QPointer<QWidget> closed_;
};

}  // namespace

ExperimentsBox::ExperimentsBox(JournalDocument *document, ShownExperiment *shown, QWidget *parent)
    : QGroupBox(QStringLiteral("Досліди (виберіть рядок, щоб побачити його діаграму)"), parent),
      document_(document), shown_(shown)
{
    setObjectName(QStringLiteral("tableBox"));
    auto *layout = new QVBoxLayout(this);
    // What a row is and what selecting one does is said in the box's title and its tooltip, not in
    // a line of its own: on a small screen every line goes to the table's rows.
    setToolTip(QStringLiteral(
        "Кожен дослід, усі 15 величин якого з'явилися, додає рядок: рядок додається, коли на "
        "сторінці «Дослідження резонансу струмів» з'явилися всі п'ятнадцять величин досліду; "
        "перерваний дослід рядка не додає."));

    // The table model follows the journal itself; it is made first, so the box reads the rows
    // it has taken.
    model_ = new JournalTableModel(document_, this);
    knownRows_ = model_->rowCount();
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("measurementTable"));
    table_->setModel(model_);
    SetAccessibleName(table_, QStringLiteral("Таблиця дослідів"));
    LetTabLeave(table_);
    // Only the measured cells take typing: a double click, F2 or the first key typed.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    auto *delegate = new MeasuredCellDelegate(table_);
    table_->setItemDelegate(delegate);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->setWordWrap(false);
    // The measured values stand after U and C, before the calculated ones, as in a lab
    // journal; the model keeps them last, so every other column keeps its place in it.
    for (int q = 0; q < kMeasuredCount; ++q)
        table_->horizontalHeader()->moveSection(JournalTableModel::kMeasuredColumn + q, 4 + q);
    // A listener hears the columns in that order too.
    PresentInScreenOrder(table_);

    deleteButton_ = new QPushButton(QStringLiteral("Видалити вибрані"), this);
    deleteButton_->setObjectName(QStringLiteral("deleteButton"));
    deleteButton_->setToolTip(QStringLiteral("Видалити вибрані досліди з журналу (Delete)"));
    clearButton_ = new QPushButton(QStringLiteral("Очистити журнал…"), this);
    clearButton_->setObjectName(QStringLiteral("clearButton"));
    clearButton_->setToolTip(QStringLiteral("Видалити з журналу всі досліди"));
    undoButton_ = new QPushButton(QStringLiteral("Повернути видалене"), this);
    undoButton_->setObjectName(QStringLiteral("undoButton"));
    layout->addWidget(table_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(deleteButton_);
    buttons->addWidget(clearButton_);
    buttons->addWidget(undoButton_);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    table_->installEventFilter(this);
    connect(deleteButton_, &QPushButton::clicked, this, &ExperimentsBox::deleteSelectedRows);
    connect(clearButton_, &QPushButton::clicked, this, &ExperimentsBox::askToClear);
    connect(undoButton_, &QPushButton::clicked, this, [this] { document_->model().undo(); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ExperimentsBox::selectionChanged);
    // A reset forgets the selection without a word: what is shown follows.
    connect(model_, &QAbstractItemModel::modelReset, this, &ExperimentsBox::selectionChanged);
    // A committed edit is confirmed to a listener, as the results are announced: after the
    // view has taken the focus back from the editor, so that what the screen reader says of
    // the cell does not cut the confirmation short.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this, delegate] {
        const QPersistentModelIndex committed = delegate->takeCommitted();
        if (committed.isValid())
            QMetaObject::invokeMethod(
                this, [this, committed] { Announce(table_, model_->spokenEdit(committed)); },
                Qt::QueuedConnection);
    });
    connect(shown_, &ShownExperiment::changed, this, &ExperimentsBox::shownChanged);
    connect(document_, &JournalDocument::changed, this, &ExperimentsBox::journalChanged);
    connect(document_, &JournalDocument::textsChanged, table_,
            &QTableView::resizeColumnsToContents);
    journalChanged(kJournalEverything);
}

void ExperimentsBox::journalChanged(unsigned parts)
{
    if (!(parts & (kJournalCoilTests | kJournalRows)))
        return;
    if (parts & kJournalRows) {
        const JournalModel &journal = document_->model();
        const bool added = int(journal.rows().size()) > knownRows_;
        knownRows_ = int(journal.rows().size());
        const int shown = shown_->number();
        if (added && selectedNumber() == 0) {
            // A new experiment is shown, unless the student looks at a row of the table.
            shown_->show(journal.rows().back().number, false);
            table_->scrollToBottom();
        } else if (shown != 0 && !journal.row(shown)) {
            if (journal.rows().empty())
                shown_->showExploringPoint();
            else
                shown_->show(journal.rows().back().number, false);
        }
        table_->resizeColumnsToContents();
        emit rowsChanged();
    }
    refreshButtons();
}

void ExperimentsBox::shownChanged()
{
    // The slider's exploring point is no row of the table.
    // The view hears of the cleared selection (and paints the row plain again); this box does
    // not take it for the student's.
    if (shown_->number() == 0 && table_->selectionModel()->hasSelection()) {
        clearingSelection_ = true;
        table_->clearSelection();
        clearingSelection_ = false;
    }
    refreshButtons();
}

void ExperimentsBox::selectionChanged()
{
    if (clearingSelection_)
        return;
    const int number = selectedNumber();
    if (number != 0)
        shown_->show(number, true);
    else
        shown_->show(shown_->number(), false);
    refreshButtons();
}

void ExperimentsBox::refreshButtons()
{
    const JournalModel &journal = document_->model();
    deleteButton_->setEnabled(!table_->selectionModel()->selectedRows().isEmpty());
    clearButton_->setEnabled(!journal.rows().empty());
    const std::optional<JournalModel::UndoStep> step = journal.nextUndo();
    undoButton_->setEnabled(bool(step));
    undoButton_->setText(step ? QStringLiteral("Повернути видалене (%1)")
                                    .arg(QStringFromUtf8(ExperimentsCountText(step->rows)))
                              : QStringLiteral("Повернути видалене"));
    undoButton_->setToolTip(QStringLiteral("Повернути досліди, видалені останніми (Ctrl+Z), поки "
                                           "вікно журналу відкрите"));
}

void ExperimentsBox::forgetUndo()
{
    document_->model().forgetUndo();
    refreshButtons();
}

int ExperimentsBox::wantedHeight() const
{
    // At least a few rows' room, even before there are rows.
    constexpr int kLeastRows = 4;
    const int rows = std::max(kLeastRows, model_->rowCount());
    const int chrome = height() - table_->height();
    return chrome + table_->horizontalHeader()->sizeHint().height() +
           rows * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth() +
           table_->horizontalScrollBar()->sizeHint().height();
}

void ExperimentsBox::deleteSelectedRows()
{
    // A journal only shown (someone else's) keeps its rows.
    if (document_->viewOnly())
        return;
    std::vector<int> numbers;
    for (const QModelIndex &index : table_->selectionModel()->selectedRows())
        numbers.push_back(index.data(JournalTableModel::kNumberRole).toInt());
    if (!numbers.empty())
        document_->model().deleteRows(numbers);
}

void ExperimentsBox::askToClear()
{
    const int rows = int(document_->model().rows().size());
    if (rows == 0 || document_->viewOnly())
        return;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Очистити журнал"),
                         QStringLiteral("Видалити з журналу всі досліди (%1)? Поки вікно журналу "
                                        "відкрите, їх можна повернути кнопкою «Повернути "
                                        "видалене» (Ctrl+Z).")
                             .arg(rows),
                         QMessageBox::NoButton, window());
    question.setObjectName(QStringLiteral("clearQuestion"));
    QPushButton *clear = question.addButton(QStringLiteral("Очистити"), QMessageBox::AcceptRole);
    QPushButton *keep = question.addButton(QStringLiteral("Скасувати"), QMessageBox::RejectRole);
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    question.exec();
    if (question.clickedButton() == clear)
        document_->model().clear();
}

int ExperimentsBox::selectedNumber() const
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

bool ExperimentsBox::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key on the table deletes the selected rows.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        deleteSelectedRows();
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}
