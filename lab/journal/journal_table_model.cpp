#include "lab/journal/journal_table_model.h"

#include <algorithm>

#include "lab/journal/journal_model.h"
#include "lab/journal/journal_table.h"
#include "toolkit/utf8_text.h"

JournalTableModel::JournalTableModel(const JournalModel &journal, QObject *parent)
    : QAbstractTableModel(parent), journal_(journal)
{
    for (const JournalEntry &entry : journal_.rows())
        numbers_.push_back(entry.number);
}

int JournalTableModel::rowCount(const QModelIndex &parent) const
{
    // The count comes from numbers_, not from the journal, so a view keeps the old count until
    // rowsChanged() announces the new one.
    return parent.isValid() ? 0 : int(numbers_.size());
}

int JournalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kJournalColumns;
}

QVariant JournalTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(journal_.rows().size()))
        return {};
    const JournalEntry &entry = journal_.rows()[index.row()];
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
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kJournalColumns)
        return {};
    return QStringFromUtf8(JournalHeadings()[section]);
}

void JournalTableModel::rowsChanged()
{
    std::vector<int> numbers;
    for (const JournalEntry &entry : journal_.rows())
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
    } else if (!numbers_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, kJournalColumns - 1));
    }
}

void JournalTableModel::textsChanged()
{
    emit headerDataChanged(Qt::Horizontal, 0, kJournalColumns - 1);
    if (!numbers_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kJournalColumns - 1));
}
