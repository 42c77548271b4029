#pragma once
// The class table as a Qt item model: a thin view of the class table's rows (ClassRow) and the
// teacher's grades (ClassGrades), each cell the text the pure code writes for it, the grade and
// comment typed into it. Rows can come one by one while the folder is read, and all at once when
// it is read (then with their copies). The proxy sorts every column by its value (a check by
// how much it found) and filters by a check and by a text.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <functional>
#include <vector>

#include "lab/class_view/class_grades.h"

class ClassTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // After the table's columns: the grade and the comment, which the teacher types, and the
    // national grade and ECTS letter the grade makes.
    static constexpr int kGradeColumn = kClassColumnCount;
    static constexpr int kNationalColumn = kGradeColumn + 1;
    static constexpr int kEctsColumn = kGradeColumn + 2;
    static constexpr int kCommentColumn = kGradeColumn + 3;
    static constexpr int kColumns = kGradeColumn + 4;
    // The value a column sorts by, under this role.
    static constexpr int kSortRole = Qt::UserRole;
    // Whether the row is flagged at all (bool), and by a check (kFlagRole + ClassFlag).
    static constexpr int kFlaggedRole = Qt::UserRole + 1;
    static constexpr int kFlagRole = Qt::UserRole + 2;

    explicit ClassTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The grade and the comment take what is typed; the grades' listener is told.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    const std::vector<ClassRow> &rows() const { return rows_; }
    const ClassGrades &grades() const { return grades_; }

    // A row read while the folder is still being read (no copies known yet).
    void addRow(ClassEntry entry);
    // The whole table, with its copies.
    void setRows(std::vector<ClassRow> rows);
    void setGrades(ClassGrades grades);
    // The course's scale or the assignment changed: the grades are read again.
    void setScale(GradeScale scale);
    void setAssignment(const std::string &assignment);
    void setIdentifier(MoodleIdentifier identifier);

    // Called after the teacher changed a grade, a comment or a setting.
    void setGradesListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    void gradesChanged();

    std::vector<ClassRow> rows_;
    ClassGrades grades_;
    std::function<void()> listener_;
};

// The filter: all rows, flagged ones, rows without flags, or those of one check; and a text the
// student, group, participant or file holds.
class ClassFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    enum class Show { All, Flagged, Clean, Flag };

    explicit ClassFilterModel(QObject *parent = nullptr);
    void setShow(Show show, ClassFlag flag = ClassFlag::Unreadable);
    void setText(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    Show show_ = Show::All;
    ClassFlag flag_ = ClassFlag::Unreadable;
    QString text_;
};
