#pragma once
#include <QAbstractItemView>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

#include "platform/gui/VaSpread.h"

// Whether a cell of a grid shows a text whole: the text in the grid's font
// between the item's margins (the style's focus-frame margin and a pixel on
// each side), left of the column's grid line. `col` counts from 0.
inline bool ShowsWhole(const QTableView* grid, int col, const QString& text)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return grid->fontMetrics().horizontalAdvance(text) + 2 * margin <= grid->columnWidth(col) - 1;
}

namespace CellFitsDetail {
// The view's and the delegate's own preparation of a cell's drawing: the
// font, the text and the features a cell is drawn with, as the grid paints it.
struct ViewAccess : QAbstractItemView {
    using QAbstractItemView::initViewItemOption;
};
struct DelegateAccess : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};
}  // namespace CellFitsDetail

// The cells of a grid that do not show their text whole as the grid draws
// them: the text in the font the cell is drawn in is wider than the cell
// between its margins (the style's text rect less the focus-frame margin
// and a pixel on each side), or its lines (at line breaks, and where the
// cell wraps) are taller than the cell. Hidden columns and rows are left
// out; a cell spanning others counts their room, and a spread grid's row
// with a band of text (RowTextHeight) the band's. Each is named with its
// column and row from 0, its text and what it needs.
inline QStringList CutCells(const QTableView* view)
{
    QStringList cuts;
    const QAbstractItemModel* model = view->model();
    if (!model)
        return cuts;
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QSet<QPair<int, int>> covered;
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isRowHidden(r) || view->isColumnHidden(c) || covered.contains({r, c}))
                continue;
            // The first cell of a span met row by row is its origin.
            for (int dr = 0; dr < view->rowSpan(r, c); ++dr)
                for (int dc = 0; dc < view->columnSpan(r, c); ++dc)
                    covered.insert({r + dr, c + dc});
            const QModelIndex index = model->index(r, c);
            QStyleOptionViewItem option;
            (view->*(&CellFitsDetail::ViewAccess::initViewItemOption))(&option);
            option.rect = view->visualRect(index);
            auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegateForIndex(index));
            if (option.rect.isEmpty() || !delegate)
                continue;
            (delegate->*(&CellFitsDetail::DelegateAccess::initStyleOption))(&option, index);
            if (option.text.isEmpty())
                continue;
            // A spread grid's row with a band of text draws it in the band.
            if (auto* spread = qobject_cast<const TvaSpread*>(view); spread && view->rowSpan(r, c) == 1)
                if (const int band = spread->RowTextHeight(r + 1); band > 0 && band < option.rect.height())
                    option.rect.setHeight(band - (view->showGrid() ? 1 : 0));
            const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
            const int room = text.width() - 2 * margin;
            // Laid out as the style lays it: lines at line breaks, and within
            // the room at word boundaries where the cell wraps. A line wider
            // than the room by a fraction of a pixel is elided or clipped.
            QString shown = option.text;
            shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
            QTextOption layoutOption;
            layoutOption.setWrapMode((option.features & QStyleOptionViewItem::WrapText) ? QTextOption::WordWrap
                                                                                        : QTextOption::ManualWrap);
            QTextLayout layout(shown, option.font);
            layout.setTextOption(layoutOption);
            layout.beginLayout();
            int lines = 0;
            qreal width = 0, height = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) {
                line.setLineWidth(room);
                width = qMax(width, line.naturalTextWidth());
                height += line.height();
            }
            layout.endLayout();
            // One line is centred in its cell, which may clip the font's
            // leading but not its letters; further lines must fit below it.
            const bool tooHigh = lines > 1 && height > text.height();
            if (width > room || tooHigh)
                cuts << QStringLiteral("(%1,%2) %3: %4 px in %5, %6 lines %7 px high in %8")
                            .arg(c)
                            .arg(r)
                            .arg(option.text)
                            .arg(width, 0, 'f', 1)
                            .arg(room)
                            .arg(lines)
                            .arg(qCeil(height))
                            .arg(text.height());
        }
    }
    return cuts;
}
