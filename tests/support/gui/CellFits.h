#pragma once
#include <QString>
#include <QStyle>
#include <QTableView>

// Whether a cell of a grid shows a text whole: the text in the grid's font
// between the item's margins (the style's focus-frame margin and a pixel on
// each side), left of the column's grid line. `col` counts from 0.
inline bool ShowsWhole(const QTableView* grid, int col, const QString& text)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return grid->fontMetrics().horizontalAdvance(text) + 2 * margin <= grid->columnWidth(col) - 1;
}
