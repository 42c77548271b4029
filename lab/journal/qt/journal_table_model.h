#pragma once
// The journal's measurement table as a Qt item model: a thin view of the journal's rows, each
// cell the text the pure code writes for it (JournalCells), then the four values measured on the
// instruments (kMeasuredColumn on), which the student types into the table. No data of its own but
// the numbers of the rows it showed last, to tell a row added at the end from any other change; the
// marks of the measured cells are the journal's checks (JournalDocument::checks). It follows the
// journal document itself.

#include <QAbstractTableModel>
#include <vector>

#include "lab/journal/journal_table.h"
#include "lab/measurement/uncertainty.h"

class JournalDocument;

class JournalTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The number of the row (its experiment's), under Qt::UserRole of every cell.
    static constexpr int kNumberRole = Qt::UserRole;

    // The first of the measured columns: I, Iк, Iс, P (MeasuredQuantity).
    static constexpr int kMeasuredColumn = kJournalColumns;
    static constexpr int kColumns = kMeasuredColumn + kMeasuredCount;

    // The journal the table shows, which the student's typing goes to.
    explicit JournalTableModel(JournalDocument *document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A measured cell takes what is typed into it (JournalModel::setMeasured).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // What a listener hears once the student's typing into a measured cell is taken: the
    // quantity, the experiment and the value, and whether the journal can take it as a reading
    // ("виміряний струм котушки і ка, дослід № 1: 3,9 ампера, прийнято") or why not. Empty for
    // any other cell.
    QString spokenEdit(const QModelIndex &index) const;

private:
    void journalChanged(unsigned parts);
    // The journal's rows changed: rows added at the end are inserted, anything else resets.
    void rowsChanged();
    // The texts changed (the decimal separator): every cell and heading again.
    void textsChanged();
    // What was measured or the instruments changed: the measured cells and their marks again.
    void measuredChanged();

    JournalDocument *document_;
    std::vector<int> numbers_;
};
