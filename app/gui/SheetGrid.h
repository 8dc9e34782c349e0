#pragma once
#include <QRect>
#include <functional>

#include "data/SummaryTables.h"
#include "platform/gui/StringGrid.h"

// A text grid of the summary sheet. Beyond the plain grid it changes its
// column and row counts keeping its cells, selects blocks for the sheet's
// cut/copy/paste, edits a cell only after a double click or a key, and can
// paint its first data row (the standard values) in aqua, its ranges shown
// as the printed sheet writes them.
class TSheetGrid : public TStringGrid {
    Q_OBJECT
public:
    explicit TSheetGrid(QWidget* parent = nullptr);

    void SetSize(int cols, int rows, int fixedCols = 1, int fixedRows = 1);
    void SetColCount(int cols);
    void SetRowCount(int rows);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    bool IsFixedCell(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }

    // The current cell; a grid without one answers its first data cell.
    int Col() const;
    int Row() const;
    void SetCell(int col, int row);
    void SetRow(int row) { SetCell(Col(), row); }
    // The selected block (columns x, rows y), at least the current cell.
    QRect Selection() const;
    void SelectBlock(const QRect& block);

    // Cells that only show what the sheet takes from elsewhere (a chosen
    // material, a standard) and never stores: the user can select and copy
    // them but not type, paste or cut into them, since whatever went in
    // would be lost at the next showing. Cells added later follow the rule.
    using CellRule = std::function<bool(int col, int row)>;
    void SetShownOnlyCells(CellRule cells);
    bool IsShownOnlyCell(int col, int row) const;

    // Row 1 from column `fromCol` on is drawn on aqua (-1: not painted).
    void SetPaintedRow1(int fromCol);
    int PaintedRow1From() const { return paintFrom_; }
    // The text a cell shows: a standard of the painted row in the printed
    // sheet's words ("95_100" as "95～100", "2.45_" as "2.45以上"); any other
    // cell its text. The cell keeps its text, which is what a double click
    // edits and what is stored.
    QString ShownText(int col, int row) const;
    // The font the painted row is drawn in: the grid's, set smaller (to 75 %
    // at the least) by FitColumnsToTexts where the printed sheet's words
    // would not show whole at its size.
    QFont StandardRowFont() const;
    void SetStandardRowScale(double scale);
    // For columns of a set width: the painted row as large as lets each of
    // its texts show whole in its column (75 % at the least).
    void FitStandardRowToColumns();
    // The sizes the painted row is tried at, largest first.
    static constexpr double kStandardRowScales[] = {1.0, 0.95, 0.9, 0.85, 0.8, 0.75};
    // The width a cell's shown text takes in the font it is drawn in, with
    // the cell's margins (CellWidthForText).
    int DrawnWidth(int col, int row) const;

    // Empties every cell that is not a heading.
    void ClearDataCells();
    // Empties the non-heading cells of one row.
    void ClearRow(int row);
    // Fixes the width to the columns: the sum of (width + 1), plus 4.
    void FitWidth();
    // The width the window laid the grid out at, before HoldColumns widened
    // it.
    int LaidOutWidth() const;
    // As wide as laid out, or wider where its columns (and its vertical
    // scroll bar, when its rows need one) take more: no column is hidden
    // under the grid's edge.
    void HoldColumns();
    // Sizes columns first to last so that each shows its texts whole and is
    // at least minWidth wide, within `room` pixels (as ColumnsWidth counts
    // them) where it can, the painted row set smaller where that lets them
    // keep within it. Columns whose texts need more than the room take what
    // they need, the painted row at the grid's size: the grid is widened to
    // them (FitWidth, HoldColumns) rather than cut a text.
    void FitColumnsToTexts(int first, int last, int room, int minWidth);
    // The same sum without the 4 pixels, over columns first to last.
    int ColumnsWidth(int first, int last) const;
    void SetDefaultColWidth(int width);

    // Every cell as text, and back: SetTexts takes the other's column and row
    // counts, so computations work on plain cells and the grid follows.
    TextGrid Texts() const;
    void SetTexts(const TextGrid& texts);

protected:
    // A key typed on a cell that takes no typing does not move the current
    // cell to another whose text starts with it.
    void keyboardSearch(const QString& search) override;

private:
    void MakeItems();
    // The cell takes typing or not as the rules say.
    void FollowShownOnly(QTableWidgetItem* item, int col, int row) const;
    CellRule shownOnly_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int paintFrom_ = -1;
    double standardScale_ = 1;
    int laidOutWidth_ = -1;
};
