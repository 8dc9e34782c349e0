#pragma once
#include <QApplication>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QWheelEvent>

#include "design/GenbaHaigoHyo.h"
#include "platform/gui/VaSpread.h"

// The weighing-order column of the two site mix table windows as the user
// sees it beside the table.

// The codes that do not stand on their materials' rows of the table where
// the user sees them, one line each: the middle of a code's text band
// against the middle of its material's row, in the window, for every row
// the table shows; and a shown row whose code lies out of the column's view.
inline QStringList CodesOffTheirRows(QWidget* window, TvaSpread* table, TvaSpread* order)
{
    QStringList off;
    auto middle = [&](TvaSpread* grid, int row, int band) {
        return grid->viewport()->mapTo(window, QPoint(0, grid->rowViewportPosition(row - 1) + band / 2)).y();
    };
    for (int k = 0; k < GenbaHaigoHyo::kSiteRows; ++k) {
        const int row = GenbaHaigoHyo::GridRowOf(k);
        const int top = table->rowViewportPosition(row - 1);
        if (top < 0 || top + table->rowHeight(row) > table->viewport()->height())
            continue;
        const int band = order->RowTextHeight(k + 2) > 0 ? order->RowTextHeight(k + 2) : order->RowHeight(k + 2);
        const int codeTop = order->rowViewportPosition(k + 1);
        const int tableMiddle = middle(table, row, table->rowHeight(row));
        const int codeMiddle = middle(order, k + 2, band);
        if (codeMiddle != tableMiddle)
            off << QStringLiteral("code %1 (%2) at %3, its material %4 at %5")
                       .arg(k)
                       .arg(order->GetCellText(1, k + 2))
                       .arg(codeMiddle)
                       .arg(table->GetCellText(1, row))
                       .arg(tableMiddle);
        else if (codeTop < 0 || codeTop + band > order->viewport()->height())
            off << QStringLiteral("code %1 out of the column's view").arg(k);
    }
    return off;
}

// One turn of the mouse wheel over the grid (negative: toward the user,
// down the rows).
inline void TurnWheel(TvaSpread* grid, int steps)
{
    const QPointF at = grid->viewport()->rect().center();
    QWheelEvent turn(at, grid->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &turn);
}
