#pragma once
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QRect>
#include <QTableView>

#include "platform/gui/VaSpread.h"

// Where a grid draws a cell for the user: its rect in the grid's own
// coordinates, in the frozen rows' view or in the viewport, and whether all
// of it lies in view there. Columns and rows count from 1.
struct DrawnCell {
    QRect rect;
    bool whole = false;
};

inline DrawnCell Drawn(const TvaSpread& grid, int col, int row)
{
    const QAbstractItemView* view = &grid;
    if (row <= grid.RowsFrozen())
        view = grid.findChild<QTableView*>("FrozenRows", Qt::FindDirectChildrenOnly);
    if (!view || !view->isVisible())
        return {};
    const QRect area(view->viewport()->mapTo(&grid, QPoint(0, 0)), view->viewport()->size());
    const QRect cell = view->visualRect(grid.model()->index(row - 1, col - 1));
    if (cell.isEmpty())
        return {};
    const QRect rect = cell.translated(area.topLeft());
    return {rect, area.contains(rect)};
}

// Whether the grid shows its frozen rows whole, one under the other from
// the column headers down, and `row` whole right under them as its top
// row, in every column from the left one that is whole in view (but columns
// where `row` lies in a cell spanning rows).
inline ::testing::AssertionResult ShowsUnderFrozenRows(const TvaSpread& grid, int row)
{
    if (grid.TopRow() != row)
        return ::testing::AssertionFailure() << "the top row is " << grid.TopRow() << ", not " << row;
    const int frozen = grid.RowsFrozen();
    if (frozen < 1)
        return ::testing::AssertionFailure() << "no row is frozen";
    int top = grid.horizontalHeader()->isHidden() ? Drawn(grid, grid.LeftCol(), 1).rect.top()
                                                  : grid.horizontalHeader()->geometry().bottom() + 1;
    int columns = 0;
    for (int c = grid.LeftCol(); c <= grid.MaxCols(); ++c) {
        // A cell spanning rows is drawn whole from its first row.
        if (grid.isColumnHidden(c - 1) || grid.rowSpan(row - 1, c - 1) > 1)
            continue;
        if (!Drawn(grid, c, 1).whole)
            break;
        int y = top;
        for (int r = 1; r <= frozen + 1; ++r) {
            if (r <= frozen && grid.RowHidden(r))
                continue;
            const DrawnCell cell = Drawn(grid, c, r <= frozen ? r : row);
            const int shownRow = r <= frozen ? r : row;
            if (!cell.whole)
                return ::testing::AssertionFailure() << "cell " << c << "," << shownRow << " is not whole in view";
            if (cell.rect.top() != y)
                return ::testing::AssertionFailure()
                       << "cell " << c << "," << shownRow << " starts at " << cell.rect.top() << ", not " << y;
            // The grid line under a cell is no part of its rect.
            y = cell.rect.bottom() + 1 + (grid.showGrid() ? 1 : 0);
        }
        ++columns;
    }
    if (columns == 0)
        return ::testing::AssertionFailure() << "no column is whole in view";
    return ::testing::AssertionSuccess();
}
