#pragma once
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QString>

// Reading and choosing the rows of a list view as a user sees them.

inline int RowCount(const QAbstractItemView* view)
{
    return view->model()->rowCount();
}

inline QString CellText(const QAbstractItemView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

// Adds a row to the selection, as a control-click does.
inline void SelectRow(QAbstractItemView* view, int row)
{
    view->selectionModel()->select(view->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
