#include "lab/class_view/qt/class_table_model.h"

#include <QBrush>
#include <QColor>

#include "core/number_text.h"
#include "toolkit/utf8_text.h"

namespace {

// A check that found something, and a grade the scale refuses.
const QColor kFlaggedColour(255, 214, 214);
const QColor kRefusedColour(255, 236, 179);

bool CountColumn(ClassColumn column)
{
    return column == ClassColumn::CoilTests || column == ClassColumn::Rows ||
           column == ClassColumn::MeasuredRows;
}

}  // namespace

ClassTableModel::ClassTableModel(QObject *parent) : QAbstractTableModel(parent) {}

int ClassTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ClassTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant ClassTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const ClassRow &row = rows_[std::size_t(index.row())];
    const int c = index.column();
    if (role == kFlaggedRole)
        return Flagged(row);
    if (role >= kFlagRole && role < kFlagRole + kClassFlagCount)
        return FlagCount(row, ClassFlag(role - kFlagRole)) > 0;

    if (c < kClassColumnCount) {
        const ClassColumn column = ClassColumn(c);
        const std::optional<ClassFlag> flag = FlagOfColumn(column);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: {
            const QString text = QStringFromUtf8(ClassCell(rows_, index.row(), column));
            if (role == Qt::ToolTipRole && (text.isEmpty() || !flag))
                return {};
            return text;
        }
        case kSortRole:
            if (flag)
                return FlagCount(row, *flag);
            if (column == ClassColumn::SavedAt)
                return qlonglong(row.entry.savedAtSeconds);
            if (CountColumn(column) && row.entry.journal)
                return std::stoi(ClassCell(rows_, index.row(), column));
            if (CountColumn(column))
                return -1;
            return QStringFromUtf8(ClassCell(rows_, index.row(), column)).toCaseFolded();
        case Qt::BackgroundRole:
            if (flag && FlagCount(row, *flag) > 0)
                return QBrush(kFlaggedColour);
            return {};
        case Qt::TextAlignmentRole:
            if (CountColumn(column))
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default: return {};
        }
    }

    const StudentGrade *given = grades_.gradeOf(row.entry.file);
    const GradeReading reading =
        ReadGrade(given ? given->grade : std::string(), grades_.scale, DecimalSeparator());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case kSortRole:
        if (c == kGradeColumn) {
            if (role == kSortRole && reading.grade)
                return reading.grade->points ? *reading.grade->points
                                             : double(reading.grade->national.value_or(0));
            return given ? QStringFromUtf8(reading.grade ? reading.grade->text : given->grade)
                         : QString();
        }
        if (c == kNationalColumn)
            return reading.grade && reading.grade->national
                       ? QStringLiteral("%1 (%2)")
                             .arg(*reading.grade->national)
                             .arg(QString::fromUtf8(NationalWord(*reading.grade->national)))
                       : QString();
        if (c == kEctsColumn)
            return reading.grade ? QStringFromUtf8(reading.grade->ects) : QString();
        if (c == kCommentColumn)
            return given ? QStringFromUtf8(given->comment) : QString();
        return {};
    case Qt::BackgroundRole:
        if (c == kGradeColumn && !reading.failure.empty())
            return QBrush(kRefusedColour);
        return {};
    case Qt::ToolTipRole:
        if (c == kGradeColumn && !reading.failure.empty())
            return QStringFromUtf8("Оцінку не прийнято: " + reading.failure + ".");
        if (c == kCommentColumn && given)
            return QStringFromUtf8(given->comment);
        return {};
    default: return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < kClassColumnCount)
        return QString::fromUtf8(ClassColumnHeading(ClassColumn(section)));
    switch (section) {
    case kGradeColumn:
        return QStringLiteral("Оцінка (%1)").arg(QString::fromUtf8(GradeScaleName(grades_.scale)));
    case kNationalColumn: return QStringLiteral("За національною шкалою");
    case kEctsColumn: return QStringLiteral("ECTS");
    case kCommentColumn: return QStringLiteral("Коментар");
    default: return {};
    }
}

Qt::ItemFlags ClassTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == kGradeColumn || index.column() == kCommentColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ClassTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= int(rows_.size()) ||
        (index.column() != kGradeColumn && index.column() != kCommentColumn))
        return false;
    const std::string &file = rows_[std::size_t(index.row())].entry.file;
    const StudentGrade *given = grades_.gradeOf(file);
    const StudentGrade before = given ? *given : StudentGrade{};
    StudentGrade grade = before;
    (index.column() == kGradeColumn ? grade.grade : grade.comment) =
        Utf8FromQString(value.toString());
    if (grade == before)
        return true;
    if (grade == StudentGrade{})
        grades_.grades.erase(file);
    else
        grades_.grades[file] = grade;
    emit dataChanged(this->index(index.row(), kGradeColumn),
                     this->index(index.row(), kColumns - 1));
    gradesChanged();
    return true;
}

void ClassTableModel::addRow(ClassEntry entry)
{
    const int at = int(rows_.size());
    beginInsertRows({}, at, at);
    rows_.push_back({std::move(entry), {}, {}});
    endInsertRows();
}

void ClassTableModel::setRows(std::vector<ClassRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void ClassTableModel::setGrades(ClassGrades grades)
{
    grades_ = std::move(grades);
    emit headerDataChanged(Qt::Horizontal, kGradeColumn, kGradeColumn);
    if (!rows_.empty())
        emit dataChanged(index(0, kGradeColumn), index(int(rows_.size()) - 1, kColumns - 1));
}

void ClassTableModel::setScale(GradeScale scale)
{
    if (grades_.scale == scale)
        return;
    ClassGrades grades = grades_;
    grades.scale = scale;
    setGrades(std::move(grades));
    gradesChanged();
}

void ClassTableModel::setAssignment(const std::string &assignment)
{
    if (grades_.assignment == assignment)
        return;
    grades_.assignment = assignment;
    gradesChanged();
}

void ClassTableModel::setIdentifier(MoodleIdentifier identifier)
{
    if (grades_.identifier == identifier)
        return;
    grades_.identifier = identifier;
    gradesChanged();
}

void ClassTableModel::gradesChanged()
{
    if (listener_)
        listener_();
}

ClassFilterModel::ClassFilterModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortRole(ClassTableModel::kSortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void ClassFilterModel::setShow(Show show, ClassFlag flag)
{
    show_ = show;
    flag_ = flag;
    invalidateFilter();
}

void ClassFilterModel::setText(const QString &text)
{
    text_ = text.trimmed();
    invalidateFilter();
}

bool ClassFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *model = sourceModel();
    const QModelIndex first = model->index(sourceRow, 0, sourceParent);
    switch (show_) {
    case Show::All: break;
    case Show::Flagged:
        if (!model->data(first, ClassTableModel::kFlaggedRole).toBool())
            return false;
        break;
    case Show::Clean:
        if (model->data(first, ClassTableModel::kFlaggedRole).toBool())
            return false;
        break;
    case Show::Flag:
        if (!model->data(first, ClassTableModel::kFlagRole + int(flag_)).toBool())
            return false;
        break;
    }
    if (text_.isEmpty())
        return true;
    for (ClassColumn column :
         {ClassColumn::Student, ClassColumn::Group, ClassColumn::Participant, ClassColumn::File})
        if (model->data(model->index(sourceRow, int(column), sourceParent))
                .toString()
                .contains(text_, Qt::CaseInsensitive))
            return true;
    return false;
}
