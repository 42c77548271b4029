#include "toolkit/accessible_table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <algorithm>
#include <utility>

namespace {

const char *const kScreenOrder = "accessibleScreenOrder";

// The sections of one header in the order the screen shows them, the hidden ones left out: a
// position on the screen for each logical section and back. A header whose sections are neither
// moved nor hidden shows them as the model has them.
class ShownSections {
public:
    explicit ShownSections(const QHeaderView *header) : header_(header) {}

    int count() const { return header_->count() - header_->hiddenSectionCount(); }

    // The logical section at `position`; -1 beyond the sections shown.
    int logical(int position) const
    {
        if (position < 0 || position >= count())
            return -1;
        if (plain())
            return position;
        for (int visual = 0, shown = 0; visual < header_->count(); ++visual) {
            const int section = header_->logicalIndex(visual);
            if (header_->isSectionHidden(section))
                continue;
            if (shown++ == position)
                return section;
        }
        return -1;
    }

    // The position of `section` on the screen; -1 for a hidden one.
    int position(int section) const
    {
        if (section < 0 || section >= header_->count() || header_->isSectionHidden(section))
            return -1;
        if (plain())
            return section;
        const int visual = header_->visualIndex(section);
        int hiddenBefore = 0;
        for (int v = 0; v < visual; ++v)
            hiddenBefore += header_->isSectionHidden(header_->logicalIndex(v)) ? 1 : 0;
        return visual - hiddenBefore;
    }

private:
    bool plain() const { return !header_->sectionsMoved() && header_->hiddenSectionCount() == 0; }
    const QHeaderView *header_;
};

QRect GlobalRect(const QWidget *widget, QRect local)
{
    local.translate(widget->mapToGlobal(QPoint(0, 0)));
    return local;
}

QAccessibleInterface *TableOf(QTableView *view)
{
    return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

// A heading of a column or a row as the header shows it, or the corner where the two headers meet
// (`section` -1).
class HeaderCellAccessible : public QAccessibleInterface {
public:
    HeaderCellAccessible(QTableView *view, int section, Qt::Orientation orientation)
        : view_(view), section_(section), orientation_(orientation)
    {}

    const QTableView *view() const { return view_; }
    int section() const { return section_; }
    Qt::Orientation orientation() const { return orientation_; }

    bool isValid() const override
    {
        return view_ && view_->model() && section_ < header()->count();
    }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return TableOf(view_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (section_ < 0 || !isValid())
            return QString();
        switch (t) {
        case QAccessible::Name:
            return view_->model()->headerData(section_, orientation_).toString();
        case QAccessible::Description:
            return view_->model()->headerData(section_, orientation_, Qt::ToolTipRole).toString();
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (section_ < 0 || !isValid())
            return QRect();
        return GlobalRect(header()->viewport(), localRect());
    }

    QAccessible::Role role() const override
    {
        if (section_ < 0)
            return QAccessible::Pane;
        return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = section_ < 0 || !isValid() || !header()->isVisible() ||
                      header()->isSectionHidden(section_) ||
                      !header()->viewport()->rect().intersects(localRect());
        s.readOnly = true;
        return s;
    }

private:
    // Where the header's viewport shows the section.
    QRect localRect() const
    {
        const QHeaderView *h = header();
        const int start = h->sectionViewportPosition(section_);
        const int size = h->sectionSize(section_);
        return orientation_ == Qt::Horizontal ? QRect(start, 0, size, h->viewport()->height())
                                              : QRect(0, start, h->viewport()->width(), size);
    }

    const QHeaderView *header() const
    {
        return orientation_ == Qt::Horizontal ? view_->horizontalHeader() : view_->verticalHeader();
    }

    QPointer<QTableView> view_;
    int section_;
    Qt::Orientation orientation_;
};

// The presented view whose cell `editor` edits, and the cell.
QTableView *ViewOfEditor(const QWidget *editor, QModelIndex *index)
{
    const QWidget *viewport = editor ? editor->parentWidget() : nullptr;
    auto *view = qobject_cast<QTableView *>(viewport ? viewport->parentWidget() : nullptr);
    if (!view || view->viewport() != viewport || !view->property(kScreenOrder).toBool() ||
        editor->isWindow())
        return nullptr;
    // An editor stands over its cell from the cell's left edge; it may be wider than the cell.
    const QRect at = editor->geometry();
    *index = view->indexAt(QPoint(at.left() + 1, at.center().y()));
    return index->isValid() ? view : nullptr;
}

// A cell: its text as the model gives it to assistive technology, its row and column where the
// screen shows them, the headings above it and beside it that the screen shows.
class TableCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
public:
    TableCellAccessible(QTableView *view, const QModelIndex &index) : view_(view), index_(index) {}

    const QTableView *view() const { return view_; }
    QModelIndex index() const { return index_; }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    bool isValid() const override { return view_ && index_.isValid(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return TableOf(view_); }
    // Its one child is the editor open on it. An editor closed a moment ago, not yet gone, still
    // says where it stood, so a screen reader that asks after the focus it just left finds it
    // there and not dead; it is no longer a child that is read with the cell.
    QAccessibleInterface *child(int number) const override
    {
        QWidget *editor = number == 0 ? this->editor() : nullptr;
        return editor && editor->isVisible() ? QAccessible::queryAccessibleInterface(editor)
                                             : nullptr;
    }
    int childCount() const override
    {
        QWidget *editor = this->editor();
        return editor && editor->isVisible() ? 1 : 0;
    }
    int indexOfChild(const QAccessibleInterface *iface) const override
    {
        QWidget *editor = this->editor();
        return editor && iface && iface->object() == editor ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override
    {
        QWidget *editor = this->editor();
        return editor && editor->hasFocus() ? QAccessible::queryAccessibleInterface(editor)
                                            : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name: {
            const QString told = index_.data(Qt::AccessibleTextRole).toString();
            return told.isEmpty() ? index_.data(Qt::DisplayRole).toString() : told;
        }
        case QAccessible::Description: return index_.data(Qt::AccessibleDescriptionRole).toString();
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        return isValid() ? GlobalRect(view_->viewport(), view_->visualRect(index_)) : QRect();
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QRect shownPart = GlobalRect(view_->viewport(), view_->viewport()->rect());
        s.invisible = !view_->isVisible() || !shownPart.intersects(rect()) ||
                      view_->isColumnHidden(index_.column()) || view_->isRowHidden(index_.row());
        const Qt::ItemFlags flags = index_.flags();
        if (flags & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            s.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
            s.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        s.selected = isSelected();
        s.focused = view_->currentIndex() == QModelIndex(index_);
        s.editable = bool(flags & Qt::ItemIsEditable);
        s.readOnly = !s.editable;
        const QVariant check = index_.data(Qt::CheckStateRole);
        if (check.isValid()) {
            s.checkable = true;
            s.checked = check.toInt() == Qt::Checked;
            s.checkStateMixed = check.toInt() == Qt::PartiallyChecked;
        }
        return s;
    }

    // As a cell of the table.
    bool isSelected() const override
    {
        return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        return headingOf(view_ ? view_->horizontalHeader() : nullptr);
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        return headingOf(view_ ? view_->verticalHeader() : nullptr);
    }
    int columnIndex() const override
    {
        return isValid() ? ShownSections(view_->horizontalHeader()).position(index_.column()) : -1;
    }
    int rowIndex() const override
    {
        return isValid() ? ShownSections(view_->verticalHeader()).position(index_.row()) : -1;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return TableOf(view_); }

    // Its one action selects it or takes it out of the selection, as the view selects: the row,
    // the column or the cell.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &name) override
    {
        if (name != toggleAction() || !isValid() || !view_->selectionModel() ||
            view_->selectionMode() == QAbstractItemView::NoSelection)
            return;
        QItemSelectionModel::SelectionFlags how =
            isSelected() ? QItemSelectionModel::Deselect : QItemSelectionModel::Select;
        if (view_->selectionBehavior() == QAbstractItemView::SelectRows)
            how |= QItemSelectionModel::Rows;
        else if (view_->selectionBehavior() == QAbstractItemView::SelectColumns)
            how |= QItemSelectionModel::Columns;
        if (!isSelected() && view_->selectionMode() == QAbstractItemView::SingleSelection)
            how |= QItemSelectionModel::Clear;
        view_->selectionModel()->select(index_, how);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QWidget *editor() const
    {
        if (!isValid())
            return nullptr;
        for (QWidget *w : view_->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QModelIndex edited;
            if (ViewOfEditor(w, &edited) == view_ && edited == QModelIndex(index_))
                return w;
        }
        return nullptr;
    }

    // The heading the header shows beside the cell: none while the header is hidden.
    QList<QAccessibleInterface *> headingOf(const QHeaderView *header) const
    {
        QAccessibleInterface *table = TableOf(view_);
        if (!isValid() || !header || header->isHidden() || !table)
            return {};
        const int stride = view_->model()->columnCount() + 1;
        const int child = header->orientation() == Qt::Horizontal ? index_.column() + 1
                                                                  : (index_.row() + 1) * stride;
        QAccessibleInterface *heading = table->child(child);
        return heading ? QList<QAccessibleInterface *>{heading} : QList<QAccessibleInterface *>{};
    }

    QPointer<QTableView> view_;
    QPersistentModelIndex index_;
};

// Counts the changes of a model's rows and columns (their order included), so that the children
// a table knows are put under new numbers only after one.
class ShapeWatch : public QObject {
public:
    // Whether the model has changed its shape since `seen` (or is another model); `seen` then
    // takes the count of now.
    bool changedSince(const QAbstractItemModel *model, int *seen)
    {
        if (model != model_) {
            if (model_)
                QObject::disconnect(model_, nullptr, this, nullptr);
            model_ = model;
            if (model) {
                const auto count = [this] { ++changes_; };
                connect(model, &QAbstractItemModel::rowsInserted, this, count);
                connect(model, &QAbstractItemModel::rowsRemoved, this, count);
                connect(model, &QAbstractItemModel::rowsMoved, this, count);
                connect(model, &QAbstractItemModel::columnsInserted, this, count);
                connect(model, &QAbstractItemModel::columnsRemoved, this, count);
                connect(model, &QAbstractItemModel::columnsMoved, this, count);
                connect(model, &QAbstractItemModel::modelReset, this, count);
                connect(model, &QAbstractItemModel::layoutChanged, this, count);
            }
            ++changes_;
        }
        const bool changed = *seen != changes_;
        *seen = changes_;
        return changed;
    }

private:
    QPointer<const QAbstractItemModel> model_;
    int changes_ = 0;
};

// The table. Its children are numbered as Qt numbers those of a table: a row of headings (the
// corner first), then each row with its heading first and its cells in the model's order, since
// the view's own events name a cell by that number. Everything else it tells is in the order of
// the screen.
class ScreenOrderTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ScreenOrderTable(QTableView *view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~ScreenOrderTable() override
    {
        for (QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The children, as the view's events count them.
    int childCount() const override
    {
        const QAbstractItemModel *model = view()->model();
        return model ? (model->rowCount(view()->rootIndex()) + 1) *
                           (model->columnCount(view()->rootIndex()) + 1)
                     : 0;
    }

    QAccessibleInterface *child(int number) const override
    {
        if (number < 0 || number >= childCount())
            return nullptr;
        if (QAccessibleInterface *known = knownChild(number))
            return known;
        // Rows may have come or gone untold (while no assistive technology listened): the
        // interfaces known are put under their numbers of now before one is made anew.
        if (shape_.changedSince(view()->model(), &numberedShape_)) {
            renumber();
            if (QAccessibleInterface *known = knownChild(number))
                return known;
        }
        const int stride = view()->model()->columnCount(view()->rootIndex()) + 1;
        const int row = number / stride - 1;
        const int column = number % stride - 1;
        QAccessibleInterface *made = nullptr;
        if (row < 0)
            made = new HeaderCellAccessible(view(), column, Qt::Horizontal);
        else if (column < 0)
            made = new HeaderCellAccessible(view(), row, Qt::Vertical);
        else
            made = new TableCellAccessible(
                view(), view()->model()->index(row, column, view()->rootIndex()));
        // What was known under the number stands elsewhere now, or is gone.
        if (const auto stale = children_.constFind(number); stale != children_.constEnd())
            if (QAccessible::accessibleInterface(*stale))
                QAccessible::deleteAccessibleInterface(*stale);
        children_.insert(number, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int indexOfChild(const QAccessibleInterface *iface) const override { return numberOf(iface); }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint point(x, y);
        const QWidget *viewport = view()->viewport();
        if (viewport->rect().contains(viewport->mapFromGlobal(point))) {
            const QModelIndex index = view()->indexAt(viewport->mapFromGlobal(point));
            return index.isValid() ? child(AccessibleChildOfCell(view(), index)) : nullptr;
        }
        const QHeaderView *header = view()->horizontalHeader();
        const QPoint onHeader = header->mapFromGlobal(point);
        if (header->isVisible() && header->rect().contains(onHeader)) {
            const int section = header->logicalIndexAt(onHeader.x());
            return section >= 0 ? child(section + 1) : nullptr;
        }
        return nullptr;
    }

    // Where the focus is inside the table: the editor of a cell while one is open, else the
    // current cell.
    QAccessibleInterface *focusChild() const override
    {
        QWidget *focused = QApplication::focusWidget();
        if (focused && focused != view() && view()->isAncestorOf(focused))
            return QAccessible::queryAccessibleInterface(focused);
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? child(AccessibleChildOfCell(view(), current)) : nullptr;
    }

    // As a table, in the order of the screen.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    int columnCount() const override { return view()->model() ? columns().count() : 0; }
    int rowCount() const override { return view()->model() ? rows().count() : 0; }

    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const QModelIndex index = indexAt(row, column);
        return index.isValid() ? child(AccessibleChildOfCell(view(), index)) : nullptr;
    }

    QString columnDescription(int column) const override
    {
        const int section = columns().logical(column);
        return section >= 0 ? view()->model()->headerData(section, Qt::Horizontal).toString()
                            : QString();
    }
    QString rowDescription(int row) const override
    {
        const int section = rows().logical(row);
        return section >= 0 ? view()->model()->headerData(section, Qt::Vertical).toString()
                            : QString();
    }

    int selectedCellCount() const override { return int(shownSelected().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &index : shownSelected())
            cells.append(child(AccessibleChildOfCell(view(), index)));
        return cells;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> found;
        if (view()->selectionModel())
            for (const QModelIndex &index : view()->selectionModel()->selectedColumns())
                if (const int column = columns().position(index.column()); column >= 0)
                    found.append(column);
        std::sort(found.begin(), found.end());
        return found;
    }
    QList<int> selectedRows() const override
    {
        QList<int> found;
        if (view()->selectionModel())
            for (const QModelIndex &index : view()->selectionModel()->selectedRows())
                if (const int row = rows().position(index.row()); row >= 0)
                    found.append(row);
        std::sort(found.begin(), found.end());
        return found;
    }
    bool isColumnSelected(int column) const override
    {
        const int section = columns().logical(column);
        return section >= 0 && view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(section, view()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        const int section = rows().logical(row);
        return section >= 0 && view()->selectionModel() &&
               view()->selectionModel()->isRowSelected(section, view()->rootIndex());
    }

    bool selectRow(int row) override
    {
        return view()->selectionBehavior() != QAbstractItemView::SelectColumns &&
               select(indexAt(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    bool selectColumn(int column) override
    {
        return view()->selectionBehavior() != QAbstractItemView::SelectRows &&
               select(indexAt(0, column),
                      QItemSelectionModel::Select | QItemSelectionModel::Columns);
    }
    bool unselectRow(int row) override
    {
        return select(indexAt(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    bool unselectColumn(int column) override
    {
        return select(indexAt(0, column),
                      QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
    }

    // Rows or columns came or went: each child known keeps its interface under its new number.
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            renumber();
    }

private:
    QTableView *view() const { return static_cast<QTableView *>(object()); }
    ShownSections columns() const { return ShownSections(view()->horizontalHeader()); }
    ShownSections rows() const { return ShownSections(view()->verticalHeader()); }

    QModelIndex indexAt(int row, int column) const
    {
        const int r = rows().logical(row);
        const int c = columns().logical(column);
        if (!view()->model() || r < 0 || c < 0)
            return {};
        return view()->model()->index(r, c, view()->rootIndex());
    }

    // The interface known under `number`, if it still stands there.
    QAccessibleInterface *knownChild(int number) const
    {
        const auto known = children_.constFind(number);
        if (known == children_.constEnd())
            return nullptr;
        QAccessibleInterface *iface = QAccessible::accessibleInterface(*known);
        return iface && iface->isValid() && numberOf(iface) == number ? iface : nullptr;
    }

    // Every interface known under the number of its cell or heading now; those whose cell is
    // gone are forgotten.
    void renumber() const
    {
        QHash<int, QAccessible::Id> renumbered;
        for (QAccessible::Id id : std::as_const(children_)) {
            QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
            const int number = iface && iface->isValid() ? numberOf(iface) : -1;
            if (number >= 0 && !renumbered.contains(number))
                renumbered.insert(number, id);
            else if (iface)
                QAccessible::deleteAccessibleInterface(id);
        }
        children_ = renumbered;
    }

    int numberOf(const QAccessibleInterface *iface) const
    {
        if (!view()->model() || !iface)
            return -1;
        if (const auto *cell = dynamic_cast<const TableCellAccessible *>(iface))
            return cell->view() == view() ? AccessibleChildOfCell(view(), cell->index()) : -1;
        if (const auto *heading = dynamic_cast<const HeaderCellAccessible *>(iface)) {
            if (heading->view() != view())
                return -1;
            if (heading->section() < 0)
                return 0;
            const int stride = view()->model()->columnCount(view()->rootIndex()) + 1;
            return heading->orientation() == Qt::Horizontal ? heading->section() + 1
                                                            : (heading->section() + 1) * stride;
        }
        return -1;
    }

    // The selected cells the screen shows, row by row as they stand.
    QList<QModelIndex> shownSelected() const
    {
        QList<QModelIndex> shown;
        if (!view()->selectionModel())
            return shown;
        for (const QModelIndex &index : view()->selectionModel()->selectedIndexes())
            if (columns().position(index.column()) >= 0 && rows().position(index.row()) >= 0)
                shown.append(index);
        std::sort(shown.begin(), shown.end(), [this](const QModelIndex &a, const QModelIndex &b) {
            const auto at = [this](const QModelIndex &i) {
                return std::pair(rows().position(i.row()), columns().position(i.column()));
            };
            return at(a) < at(b);
        });
        return shown;
    }

    bool select(const QModelIndex &index, QItemSelectionModel::SelectionFlags how)
    {
        if (!index.isValid() || !view()->selectionModel() ||
            view()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        if (view()->selectionMode() == QAbstractItemView::SingleSelection &&
            (how & QItemSelectionModel::Select))
            how |= QItemSelectionModel::Clear;
        view()->selectionModel()->select(index, how);
        return true;
    }

    mutable QHash<int, QAccessible::Id> children_;
    mutable ShapeWatch shape_;
    mutable int numberedShape_ = -1;  // the model's shape the children were numbered by
};

QAccessibleInterface *ScreenOrderInterface(const QString &key, QObject *object)
{
    auto *view = qobject_cast<QTableView *>(object);
    if (!view || !view->property(kScreenOrder).toBool() ||
        key != QString::fromLatin1(object->metaObject()->className()))
        return nullptr;
    return new ScreenOrderTable(view);
}

}  // namespace

void PresentInScreenOrder(QTableView *view)
{
    static const bool installed = (QAccessible::installFactory(ScreenOrderInterface), true);
    Q_UNUSED(installed);
    view->setProperty(kScreenOrder, true);
    // An interface Qt made of the view already gives way to ours at the next question.
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
        iface && !dynamic_cast<ScreenOrderTable *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

int AccessibleChildOfCell(const QTableView *view, const QModelIndex &index)
{
    if (!view || !view->model() || !index.isValid() || index.model() != view->model())
        return -1;
    // A row of headings above and a column of them before, counted whether they show or not.
    return (index.row() + 1) * (view->model()->columnCount(view->rootIndex()) + 1) +
           index.column() + 1;
}

QAccessibleInterface *AccessibleCellOfEditor(QWidget *editor)
{
    QModelIndex index;
    QTableView *view = ViewOfEditor(editor, &index);
    QAccessibleInterface *table = view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    return table ? table->child(AccessibleChildOfCell(view, index)) : nullptr;
}
