#pragma once
#include <QMap>
#include <QTableWidget>

// The column width, in pixels, at which a cell of `view` shows `text` whole:
// the text in the view's font, the item's margin on both sides and the grid
// line.
int CellWidthForText(const QTableView& view, const QString& text);

// A plain text grid addressed as Cells(col, row) from 0, whose first
// FixedCols columns and FixedRows rows are headings the user cannot edit.
class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    void SetSize(int cols, int rows, int fixedCols = 1, int fixedRows = 1);
    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // Empties every cell, headings included.
    void ClearCells();
    void SetColWidth(int col, int width) { setColumnWidth(col, width); }
    // The cells of column `col` hold a record field of `bytes` bytes: what the
    // user types into one is kept within that many CP932 bytes as it comes,
    // as in a name box (LimitBytes), and the cells name the limit in their
    // tooltip, also after SetSize. A text set into a cell's editor that does
    // not fit is refused when the edit ends. Texts the program sets are not
    // cut. 0 removes the limit.
    void SetColBytes(int col, int bytes);
    int ColBytes(int col) const { return colBytes_.value(col); }
    // Fixes the grid's size to show every cell without scroll bars.
    void FitToCells();

signals:
    // The grid received the focus.
    void entered();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    QMap<int, int> colBytes_;
};
