#pragma once
// A table view heard as it is seen. Qt tells assistive technology of a table's columns in the
// model's order, so a view whose header has moved or hidden sections is read otherwise than it
// shows: a row with its columns in another order, "column 20 of 23" for the fifth column on the
// screen. A view presented here tells of its rows and columns as the screen shows them (hidden
// ones left out): their count, the cell at a row and column, a cell's row and column, the
// headings, the selection. Nothing that is painted or typed changes.

class QAccessibleInterface;
class QModelIndex;
class QTableView;
class QWidget;

// Presents `view` in the order of its headers' sections on the screen, from now on.
void PresentInScreenOrder(QTableView *view);

// The index of the cell `index` among the children of the view's accessible interface, Qt's own
// or the one above: the one by which the view's own events name the cell (the current cell, the
// selection). -1 for an index not of the view's model.
int AccessibleChildOfCell(const QTableView *view, const QModelIndex &index);

// The cell a widget on a presented view's cells edits (an editor the delegate opened), to which
// it belongs for assistive technology; nullptr for any other widget.
QAccessibleInterface *AccessibleCellOfEditor(QWidget *editor);
