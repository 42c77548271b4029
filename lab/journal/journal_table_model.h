#pragma once
// The journal's measurement table as a Qt item model: a thin view of the journal's rows, each
// cell the text the pure code writes for it (JournalCells). No data of its own but the numbers
// of the rows it showed last, to tell a row added at the end from any other change.

#include <QAbstractTableModel>
#include <vector>

class JournalModel;

class JournalTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The number of the row (its experiment's), under Qt::UserRole of every cell.
    static constexpr int kNumberRole = Qt::UserRole;

    explicit JournalTableModel(const JournalModel &journal, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The journal's rows changed: rows added at the end are inserted, anything else resets.
    void rowsChanged();
    // The texts changed (the decimal separator): every cell and heading again.
    void textsChanged();

private:
    const JournalModel &journal_;
    std::vector<int> numbers_;
};
