// A table view told to assistive technology as the screen shows it: its columns in the order of
// the moved header sections with a hidden one left out, each cell's row and column and heading
// where it stands, the selection and the current cell; the cells numbered as the view's own
// events number them, kept across rows that come and go.
#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include "toolkit/accessible_interfaces.h"
#include "toolkit/accessible_table.h"

namespace {

// Three rows of five columns "r0c0" … "r2c4" under "H0" … "H4", shown as H0 H4 H1 H3: H4 moved
// to the second place, H2 hidden.
struct Fixture {
    QStandardItemModel model{3, 5};
    QTableView view;
    QTableView plain;  // the same, told by Qt's own interface

    Fixture()
    {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        for (int c = 0; c < 5; ++c)
            model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("H%1").arg(c)));
        for (QTableView *v : {&view, &plain}) {
            v->setModel(&model);
            v->verticalHeader()->hide();
            v->setSelectionBehavior(QAbstractItemView::SelectRows);
            v->horizontalHeader()->moveSection(4, 1);
            v->setColumnHidden(2, true);
            v->resize(600, 200);
        }
        PresentInScreenOrder(&view);
        view.show();
    }
    QAccessibleInterface *table() { return QAccessible::queryAccessibleInterface(&view); }
};

QStringList Row(QAccessibleTableInterface *table, int row)
{
    QStringList names;
    for (int c = 0; c < table->columnCount(); ++c)
        names << table->cellAt(row, c)->text(QAccessible::Name);
    return names;
}

}  // namespace

class TestAccessibleTable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallAccessibleInterfaces(*qApp); }

    // Rows, columns, headings and each cell's place as the screen shows them.
    void columnsInTheScreensOrder()
    {
        Fixture f;
        QAccessibleTableInterface *table = f.table()->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(Row(table, 1), QStringList({"r1c0", "r1c4", "r1c1", "r1c3"}));
        QStringList headings;
        for (int c = 0; c < table->columnCount(); ++c)
            headings << table->columnDescription(c);
        QCOMPARE(headings, QStringList({"H0", "H4", "H1", "H3"}));
        QVERIFY(!table->cellAt(0, 4));

        QAccessibleTableCellInterface *cell = table->cellAt(2, 1)->tableCellInterface();
        QCOMPARE(cell->rowIndex(), 2);
        QCOMPARE(cell->columnIndex(), 1);
        QCOMPARE(cell->columnHeaderCells().size(), 1);
        QCOMPARE(cell->columnHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("H4"));
        // The row headings are hidden: none is told.
        QVERIFY(cell->rowHeaderCells().isEmpty());
        QCOMPARE(table->cellAt(2, 3)->tableCellInterface()->columnIndex(), 3);

        // The hidden column's cells are still the view's children, not showing.
        QAccessibleInterface *hidden =
            f.table()->child(AccessibleChildOfCell(&f.view, f.model.index(0, 2)));
        QVERIFY(hidden && hidden->state().invisible);
    }

    // A cell has the number the view's own events give it (Qt's numbering, which its focus and
    // selection events use), and that number leads back to the same cell.
    void cellsNumberedAsTheViewsEvents()
    {
        Fixture f;
        f.plain.show();
        QAccessibleInterface *ours = f.table();
        QAccessibleInterface *qts = QAccessible::queryAccessibleInterface(&f.plain);
        QVERIFY(ours != qts);
        QCOMPARE(ours->childCount(), qts->childCount());
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) {
                const int number = AccessibleChildOfCell(&f.view, f.model.index(r, c));
                QAccessibleInterface *qtCell = qts->tableInterface()->cellAt(r, c);
                QCOMPARE(qts->indexOfChild(qtCell), number);
                QAccessibleInterface *cell = ours->child(number);
                QCOMPARE(cell->text(QAccessible::Name), qtCell->text(QAccessible::Name));
                QCOMPARE(ours->indexOfChild(cell), number);
            }
        QCOMPARE(AccessibleChildOfCell(&f.view, QModelIndex()), -1);
        QStandardItemModel other(1, 1);
        QCOMPARE(AccessibleChildOfCell(&f.view, other.index(0, 0)), -1);
    }

    // The current cell is the focus in the table; the selected rows and cells as they stand.
    void currentAndSelectedWhereTheyStand()
    {
        Fixture f;
        f.view.selectionModel()->setCurrentIndex(f.model.index(1, 4),
                                                 QItemSelectionModel::NoUpdate);
        QAccessibleInterface *focus = f.table()->focusChild();
        QVERIFY(focus);
        QCOMPARE(focus->text(QAccessible::Name), QStringLiteral("r1c4"));
        QVERIFY(focus->state().focused);
        QCOMPARE(focus->tableCellInterface()->columnIndex(), 1);

        QAccessibleTableInterface *table = f.table()->tableInterface();
        QVERIFY(table->selectRow(2));
        QCOMPARE(table->selectedRows(), QList<int>{2});
        QVERIFY(table->isRowSelected(2) && !table->isRowSelected(1));
        QStringList selected;
        for (QAccessibleInterface *cell : table->selectedCells())
            selected << cell->text(QAccessible::Name);
        QCOMPARE(selected, QStringList({"r2c0", "r2c4", "r2c1", "r2c3"}));
        QVERIFY(!table->selectColumn(1));  // the view selects rows
        // A cell's action selects its row, as a click would.
        QAccessibleInterface *cell = table->cellAt(0, 2);
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(f.view.selectionModel()->isRowSelected(0, {}));
        QVERIFY(cell->state().selected);
    }

    // The editor open on a cell is that cell's child; the table's viewport, which holds it on
    // the screen, is no part of what a listener meets.
    void editorInItsCell()
    {
        Fixture f;
        f.view.setCurrentIndex(f.model.index(1, 4));
        f.view.edit(f.model.index(1, 4));
        auto *editor = f.view.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QAccessibleInterface *cell = f.table()->tableInterface()->cellAt(1, 1);
        QAccessibleInterface *edited = QAccessible::queryAccessibleInterface(editor);
        QCOMPARE(edited->parent(), cell);
        QCOMPARE(cell->childCount(), 1);
        QCOMPARE(cell->child(0), edited);
        QCOMPARE(cell->indexOfChild(edited), 0);
        QCOMPARE(f.table()->tableInterface()->cellAt(1, 0)->childCount(), 0);
        // Closed, it is read no more with the cell, but still knows its place.
        editor->hide();
        QCOMPARE(cell->childCount(), 0);
        QCOMPARE(cell->indexOfChild(edited), 0);
        delete editor;
        QCOMPARE(cell->childCount(), 0);
    }

    // Rows inserted before a known cell and a row removed: each cell told of keeps its interface
    // under its new number; the removed row's are gone.
    void cellsKeptWhileRowsComeAndGo()
    {
        Fixture f;
        QAccessibleInterface *table = f.table();
        QAccessibleInterface *kept = table->tableInterface()->cellAt(1, 1);  // r1c4
        QAccessibleInterface *gone = table->tableInterface()->cellAt(2, 0);  // r2c0
        const QAccessible::Id keptId = QAccessible::uniqueId(kept);
        const QAccessible::Id goneId = QAccessible::uniqueId(gone);

        f.model.insertRow(0);
        QAccessibleTableModelChangeEvent inserted(&f.view,
                                                  QAccessibleTableModelChangeEvent::RowsInserted);
        inserted.setFirstRow(0);
        inserted.setLastRow(0);
        table->tableInterface()->modelChange(&inserted);
        QCOMPARE(table->tableInterface()->cellAt(2, 1), kept);
        QCOMPARE(kept->tableCellInterface()->rowIndex(), 2);

        f.model.removeRow(3);  // what was row 2
        QAccessibleTableModelChangeEvent removed(&f.view,
                                                 QAccessibleTableModelChangeEvent::RowsRemoved);
        removed.setFirstRow(3);
        removed.setLastRow(3);
        table->tableInterface()->modelChange(&removed);
        QVERIFY(!QAccessible::accessibleInterface(goneId));
        QCOMPARE(QAccessible::accessibleInterface(keptId), kept);
        QCOMPARE(table->tableInterface()->rowCount(), 3);

        // Untold of a change (no assistive technology listened), a number still leads to its
        // cell of now, whichever is asked for first.
        f.model.insertRow(0);
        QCOMPARE(table->tableInterface()->cellAt(2, 1)->text(QAccessible::Name),
                 QStringLiteral("r0c4"));
        QCOMPARE(table->tableInterface()->cellAt(3, 1), kept);
    }
};

QTEST_MAIN(TestAccessibleTable)
#include "tst_accessible_table.moc"
