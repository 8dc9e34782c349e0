/*
 * Configures a string grid for the summary sheet and keeps each cell's editability in step with
 * the shown-only rule whenever cells are added or the grid is resized. Row 1, from the column held
 * in paintFrom_, is drawn by Row1Delegate, which reads ShownText and StandardRowFont back from the
 * grid. The width methods measure cells through DrawnWidth, so they see the same text and font the
 * delegate paints. Column fitting works by setting standardScale_ to each of kStandardRowScales in
 * turn and keeping the first scale that fits, which leaves that scale set on the grid.
 */
#include "app/gui/SheetGrid.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <utility>

#include "report/ReportHelpers.h"

namespace {

// Paints row 1 of the grid on aqua from the grid's chosen column, the text
// two pixels from the left and vertically centred; the cells keep their
// limits.
class Row1Delegate : public StringGridDelegate {
public:
    explicit Row1Delegate(TSheetGrid* grid) : StringGridDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base options come first, so cells outside the painted range keep the base delegate's
        // look apart from the left, vertically centred alignment.
        StringGridDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        const int from = grid_->PaintedRow1From();
        if (from >= 0 && index.row() == 1 && index.column() >= from) {
            option->backgroundBrush = QColor(Qt::cyan);
            // Only the painted text is swapped for its printed form; the item keeps its stored
            // text, which is what editing and Cells() see.
            option->text = grid_->ShownText(index.column(), index.row());
            option->font = grid_->StandardRowFont();
            // The metrics must match the smaller font, or the text would be laid out as if drawn
            // at the grid's size.
            option->fontMetrics = QFontMetrics(option->font);
        }
    }

private:
    TSheetGrid* grid_;
};

}  // namespace

TSheetGrid::TSheetGrid(QWidget* parent) : TStringGrid(parent)
{
    // Contiguous selection allows only one rectangle, which is what Selection() and SelectBlock
    // work with.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // A selected cell is not in editing; a double click or a key starts it.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(10);
    setItemDelegate(new Row1Delegate(this));
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWordWrap(false);
    // Texts wider than their cell are clipped, not shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
}

void TSheetGrid::SetSize(int cols, int rows, int fixedCols, int fixedRows)
{
    // The fixed counts are stored before the resize, so IsFixedCell in the flag pass below uses
    // the new heading area.
    fixedCols_ = fixedCols;
    fixedRows_ = fixedRows;
    TStringGrid::SetSize(cols, rows, fixedCols, fixedRows);
    // Every cell is checked again, because a changed heading area can turn a data cell into a
    // fixed one or the other way round.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            FollowShownOnly(item(r, c), c, r);
}

void TSheetGrid::SetShownOnlyCells(CellRule cells)
{
    shownOnly_ = std::move(cells);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            FollowShownOnly(item(r, c), c, r);
}

bool TSheetGrid::IsShownOnlyCell(int col, int row) const
{
    // An unset rule marks no cell, and heading cells are never shown-only whatever the rule
    // answers.
    return shownOnly_ && !IsFixedCell(col, row) && shownOnly_(col, row);
}

void TSheetGrid::FollowShownOnly(QTableWidgetItem* it, int col, int row) const
{
    // Heading cells keep the flags MakeItems gave them (enabled only), so they never become
    // editable.
    if (!it || IsFixedCell(col, row))
        return;
    const Qt::ItemFlags flags = it->flags();
    // Only the editable bit is changed; selecting and copying keep working on shown-only cells.
    it->setFlags(IsShownOnlyCell(col, row) ? flags & ~Qt::ItemIsEditable : flags | Qt::ItemIsEditable);
}

// The empty override stops typed keys from moving the current cell to a matching row.
void TSheetGrid::keyboardSearch(const QString&) {}

void TSheetGrid::MakeItems()
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            // Existing items are skipped, so growing the grid keeps their texts and flags, and
            // only new positions get items.
            if (item(r, c))
                continue;
            auto* it = new QTableWidgetItem();
            if (IsFixedCell(c, r)) {
                it->setFlags(Qt::ItemIsEnabled);
                it->setBackground(palette().button());
            }
            it->setToolTip(LimitTip(c, r));
            FollowShownOnly(it, c, r);
            setItem(r, c, it);
        }
    }
}

void TSheetGrid::SetColCount(int cols)
{
    // A negative count becomes 0.
    setColumnCount(qMax(cols, 0));
    MakeItems();
}

void TSheetGrid::SetRowCount(int rows)
{
    setRowCount(qMax(rows, 0));
    MakeItems();
}

int TSheetGrid::Col() const
{
    const int c = currentColumn();
    // With no current cell, the answer is the first data column, clamped to the last column. For
    // example, 1 fixed column and 5 columns give 1; a grid with no columns gives -1.
    return c < 0 ? qMin(fixedCols_, columnCount() - 1) : c;
}

int TSheetGrid::Row() const
{
    const int r = currentRow();
    return r < 0 ? qMin(fixedRows_, rowCount() - 1) : r;
}

void TSheetGrid::SetCell(int col, int row)
{
    // Out-of-range positions are ignored and leave the current cell as it was.
    if (col >= 0 && col < columnCount() && row >= 0 && row < rowCount())
        setCurrentCell(row, col);
}

QRect TSheetGrid::Selection() const
{
    const QRect block = SelectedBlock();
    // With nothing selected, the answer is a 1x1 block at Col(), Row().
    return block.isEmpty() ? QRect(Col(), Row(), 1, 1) : block;
}

void TSheetGrid::SelectBlock(const QRect& block)
{
    clearSelection();
    // The current cell is moved first, since setting it can change the selection. QRect holds
    // columns in x and rows in y, while the range below takes top, left, bottom, right.
    SetCell(block.left(), block.top());
    setRangeSelected(QTableWidgetSelectionRange(block.top(), block.left(), block.bottom(), block.right()), true);
}

void TSheetGrid::SetPaintedRow1(int fromCol)
{
    paintFrom_ = fromCol;
    viewport()->update();
}

QString TSheetGrid::ShownText(int col, int row) const
{
    const QString text = Cells(col, row);
    // Only row 1 from paintFrom_ on is reworded; every other cell, and every cell when paintFrom_
    // is -1, shows its stored text.
    if (paintFrom_ < 0 || row != 1 || col < paintFrom_)
        return text;
    return FormatSpecRangeKeepShort(text);
}

void TSheetGrid::SetStandardRowScale(double scale)
{
    standardScale_ = scale;
    viewport()->update();
}

void TSheetGrid::FitStandardRowToColumns()
{
    // If no scale lets every column fit, the row stays at the last one tried, 75 %.
    for (double scale : kStandardRowScales) {
        SetStandardRowScale(scale);
        bool fits = true;
        for (int c = qMax(paintFrom_, 0); c < columnCount() && fits; ++c)
            fits = DrawnWidth(c, 1) <= columnWidth(c);
        if (fits)
            return;
    }
}

int TSheetGrid::DrawnWidth(int col, int row) const
{
    // Painted cells are measured in the scaled font; the width of an empty text adds the cell's
    // margins.
    if (row == 1 && paintFrom_ >= 0 && col >= paintFrom_)
        return DrawnTextWidth(StandardRowFont(), ShownText(col, row)) + CellWidthForText(*this, {});
    return CellWidthForText(*this, ShownText(col, row));
}

QFont TSheetGrid::StandardRowFont() const
{
    QFont f = font();
    // Scaling applies only below 1. A point-sized font is scaled directly (10 pt at 0.85 gives 8.5
    // pt); a pixel-sized one is rounded down, to at least 1 pixel (12 px at 0.75 gives 9).
    if (standardScale_ < 1 && f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * standardScale_);
    else if (standardScale_ < 1)
        f.setPixelSize(qMax(1, int(f.pixelSize() * standardScale_)));
    return f;
}

void TSheetGrid::ClearDataCells()
{
    for (int r = fixedRows_; r < rowCount(); ++r)
        ClearRow(r);
}

void TSheetGrid::ClearRow(int row)
{
    if (row < fixedRows_ || row >= rowCount())
        return;
    // Heading columns and heading rows are left untouched.
    for (int c = fixedCols_; c < columnCount(); ++c)
        SetCells(c, row, QString());
}

int TSheetGrid::ColumnsWidth(int first, int last) const
{
    int w = 0;
    // Each column adds one pixel for its grid line: widths 50 and 60 give 112.
    for (int c = first; c <= last && c < columnCount(); ++c)
        w += columnWidth(c) + 1;
    return w;
}

void TSheetGrid::FitWidth()
{
    setFixedWidth(ColumnsWidth(0, columnCount() - 1) + 4);
}

int TSheetGrid::LaidOutWidth() const
{
    return laidOutWidth_ < 0 ? width() : laidOutWidth_;
}

void TSheetGrid::HoldColumns()
{
    // Captured only on the first call, so later calls measure against the original layout and
    // never ratchet the width up.
    if (laidOutWidth_ < 0)
        laidOutWidth_ = width();
    int rows = 0;
    for (int r = 0; r < rowCount(); ++r)
        rows += isRowHidden(r) ? 0 : rowHeight(r);
    const int frame = 2 * frameWidth();
    int bar = 0;
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool vertical = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
                          (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && rows > height() - frame - bar);
    const int needed = ColumnsWidth(0, columnCount() - 1) + 4 +
                       (vertical ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0);
    // The grid never becomes narrower than it was laid out.
    setFixedWidth(qMax(laidOutWidth_, needed));
}

void TSheetGrid::FitColumnsToTexts(int first, int last, int room, int minWidth)
{
    // What each column needs for its texts (at least a short number), the
    // painted row's at `scale` of the grid's font.
    const int floor = CellWidthForText(*this, QStringLiteral("00.0"));
    // Each call sets the grid's row scale as a side effect, so the scale of the last call is the
    // one the painted row keeps.
    auto needs = [&](double scale) {
        SetStandardRowScale(scale);
        QList<int> need;
        for (int c = first; c <= last && c < columnCount(); ++c) {
            int w = floor;
            for (int r = 0; r < rowCount(); ++r)
                w = qMax(w, DrawnWidth(c, r));
            need << w;
        }
        return need;
    };
    auto sum = [](const QList<int>& widths) {
        int total = 0;
        for (int w : widths)
            total += w;
        return total;
    };
    QList<int> need = needs(1);
    const int n = int(need.size());
    if (n == 0)
        return;
    // For example, room 300 over 4 columns leaves 296 pixels for the columns themselves.
    const int space = room - n;  // each column's grid line
    // The standards in the printed sheet's words are longer than the
    // stored texts: the row is set smaller rather than widen the grid.
    for (double scale : kStandardRowScales) {
        if (scale < 1)
            need = needs(scale);
        // The loop stops at the first scale whose widths fit. At scale 1 it reuses the widths
        // measured above.
        if (sum(need) <= space)
            break;
    }
    // Texts that need more than the room whatever their size widen the
    // grid, and the standards show at the grid's size again.
    if (sum(need) > space)
        need = needs(1);
    int needed = 0, wanted = 0;
    for (int w : need) {
        needed += w;
        wanted += qMax(w, minWidth);
    }
    QList<int> widths;
    // Minimum widths are used when they all fit, or when even the bare needs overflow. Otherwise
    // the spare space is shared equally: needs 40 and 50, minWidth 60, space 110 gives 50 and 60,
    // and any remainder pixels from the division go unused.
    if (wanted <= space || needed > space) {
        for (int w : need)
            widths << qMax(w, minWidth);
    } else {
        // Every text shows whole; what is left goes to all alike.
        const int extra = (space - needed) / n;
        for (int w : need)
            widths << w + extra;
    }
    for (int i = 0; i < n; ++i)
        setColumnWidth(first + i, widths[i]);
}

void TSheetGrid::SetDefaultColWidth(int width)
{
    // The default size also applies to columns added later.
    horizontalHeader()->setDefaultSectionSize(width);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, width);
}

TextGrid TSheetGrid::Texts() const
{
    TextGrid t(columnCount(), rowCount());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            t.SetCells(c, r, Cells(c, r));
    return t;
}

void TSheetGrid::SetTexts(const TextGrid& texts)
{
    // The counts change only when they differ, through the methods that keep existing cells; after
    // that, only cells whose text differs are written.
    if (texts.ColCount() != columnCount())
        SetColCount(texts.ColCount());
    if (texts.RowCount() != rowCount())
        SetRowCount(texts.RowCount());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (Cells(c, r) != texts.Cells(c, r))
                SetCells(c, r, texts.Cells(c, r));
}
