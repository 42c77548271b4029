#include "lab/journal/qt/journal_table_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "lab/measurement/measurement_texts.h"
#include "lab/journal/qt/journal_document.h"
#include "lab/journal/journal_table.h"
#include "toolkit/spoken_text.h"
#include "toolkit/utf8_text.h"

namespace {

// A measured value the table cannot take, and one further from the calculation than both
// uncertainties allow: light enough that the typed text stays easy to read.
const QColor kRefusedCell(0xFF, 0xD0, 0xD0);
const QColor kBeyondCell(0xFF, 0xE8, 0xA8);

}  // namespace

JournalTableModel::JournalTableModel(JournalDocument *document, QObject *parent)
    : QAbstractTableModel(parent), document_(document)
{
    for (const JournalEntry &entry : document_->model().rows())
        numbers_.push_back(entry.number);
    connect(document_, &JournalDocument::changed, this, &JournalTableModel::journalChanged);
    connect(document_, &JournalDocument::textsChanged, this, &JournalTableModel::textsChanged);
}

void JournalTableModel::journalChanged(unsigned parts)
{
    if (parts & kJournalRows)
        rowsChanged();
    else if (parts & (kJournalInstruments | kJournalMeasured | kJournalCoilTests))
        measuredChanged();
}

int JournalTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(numbers_.size());
}

int JournalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant JournalTableModel::data(const QModelIndex &index, int role) const
{
    const JournalModel &journal = document_->model();
    if (!index.isValid() || index.row() >= int(journal.rows().size()))
        return {};
    const JournalEntry &entry = journal.rows()[index.row()];
    if (index.column() >= kMeasuredColumn) {
        const auto quantity = MeasuredQuantity(index.column() - kMeasuredColumn);
        const RowCheck &check = document_->checks().rowAt(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return QStringFromUtf8(MeasuredText(entry.measured, quantity));
        case Qt::AccessibleTextRole: {
            // A blank cell still says what goes into it.
            const std::string &typed = MeasuredText(entry.measured, quantity);
            return QStringFromUtf8(MeasuredHeading(quantity) + ": " +
                                   (typed.empty() ? std::string("не виміряно") : typed));
        }
        case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            switch (MeasuredCellState(check, quantity)) {
            case MeasuredCell::Refused: return QBrush(kRefusedCell);
            case MeasuredCell::Beyond: return QBrush(kBeyondCell);
            case MeasuredCell::Plain: return {};
            }
            return {};
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: {
            const std::string note =
                MeasuredCellNote(check, quantity, entry.measured, journal.separator());
            return note.empty() ? QVariant() : QVariant(QStringFromUtf8(note));
        }
        case kNumberRole: return entry.number;
        default: return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return QStringFromUtf8(JournalCells(entry.number, entry.row()).at(index.column()));
    case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
    case kNumberRole: return entry.number;
    default: return {};
    }
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
        return {};
    if (section >= kMeasuredColumn) {
        const auto quantity = MeasuredQuantity(section - kMeasuredColumn);
        if (role == Qt::DisplayRole)
            return QStringFromUtf8(MeasuredHeading(quantity));
        if (role == Qt::ToolTipRole)
            return QStringFromUtf8(MeasuredHeadingNote(quantity));
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    return QStringFromUtf8(JournalHeadings()[section]);
}

Qt::ItemFlags JournalTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() >= kMeasuredColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool JournalTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    JournalModel &journal = document_->model();
    if (role != Qt::EditRole || !index.isValid() || index.column() < kMeasuredColumn ||
        index.row() >= int(journal.rows().size()))
        return false;
    const int number = journal.rows()[index.row()].number;
    // The journal tells the document, whose checks then say how the cell is marked.
    return journal.setMeasured(number, MeasuredQuantity(index.column() - kMeasuredColumn),
                               Utf8FromQString(value.toString()));
}

QString JournalTableModel::spokenEdit(const QModelIndex &index) const
{
    const JournalModel &journal = document_->model();
    if (!index.isValid() || index.column() < kMeasuredColumn ||
        index.row() >= int(journal.rows().size()))
        return {};
    const auto quantity = MeasuredQuantity(index.column() - kMeasuredColumn);
    struct Heard {
        const char16_t *name;
        const char16_t *symbol;
        const char16_t *unit;
    };
    // Said in words, as the experiment's results are: espeak-ng would read "I" as an English
    // letter and spell "Вт".
    static const Heard kHeard[] = {
        {u"виміряний струм", u"I", u"А"},
        {u"виміряний струм котушки", u"Iк", u"А"},
        {u"виміряний струм конденсатора", u"Iс", u"А"},
        {u"виміряна потужність", u"P", u"Вт"},
    };
    const Heard &heard = kHeard[int(quantity)];
    const JournalEntry &entry = journal.rows()[index.row()];
    QString said =
        QStringLiteral("%1 %2, дослід № %3: ")
            .arg(QString::fromUtf16(heard.name), SpokenSymbol(QString::fromUtf16(heard.symbol)))
            .arg(entry.number);
    const QString typed = QStringFromUtf8(MeasuredText(entry.measured, quantity));
    if (typed.isEmpty())
        return said + QStringLiteral("не виміряно");
    const RowCheck &check = document_->checks().rowAt(index.row());
    switch (MeasuredCellState(check, quantity)) {
    case MeasuredCell::Refused: {
        // The cell's own note: "Не прийнято: " and why.
        QString note =
            QStringFromUtf8(MeasuredCellNote(check, quantity, entry.measured, journal.separator()));
        if (!note.isEmpty())
            note[0] = note[0].toLower();
        return said + typed + QStringLiteral(", ") + note;
    }
    case MeasuredCell::Beyond:
        return said + typed + u' ' + SpokenUnit(QString::fromUtf16(heard.unit), typed) +
               QStringLiteral(", прийнято; ") + QString::fromUtf8(kBeyondMark);
    case MeasuredCell::Plain: break;
    }
    return said + typed + u' ' + SpokenUnit(QString::fromUtf16(heard.unit), typed) +
           QStringLiteral(", прийнято");
}

void JournalTableModel::rowsChanged()
{
    std::vector<int> numbers;
    for (const JournalEntry &entry : document_->model().rows())
        numbers.push_back(entry.number);
    const bool appended = numbers.size() > numbers_.size() &&
                          std::equal(numbers_.begin(), numbers_.end(), numbers.begin());
    if (appended) {
        beginInsertRows({}, int(numbers_.size()), int(numbers.size()) - 1);
        numbers_ = std::move(numbers);
        endInsertRows();
    } else if (numbers != numbers_) {
        beginResetModel();
        numbers_ = std::move(numbers);
        endResetModel();
    } else {
        if (!numbers_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
    }
}

void JournalTableModel::textsChanged()
{
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
    if (!numbers_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

void JournalTableModel::measuredChanged()
{
    if (!numbers_.empty())
        emit dataChanged(index(0, kMeasuredColumn), index(rowCount() - 1, kColumns - 1));
}
