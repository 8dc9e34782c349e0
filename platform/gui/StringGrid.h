#pragma once
#include <QMap>
#include <QRect>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

#include "platform/gui/ByteLimit.h"

class QAbstractItemView;
class QInputMethodEvent;
class TStringGrid;

// The input method in the cells of a grid. Entering a grid switches it off
// (ImeOff), so numbers are typed in single-byte characters; a cell that takes
// words (a name, or a standard such as "40を超え60以下とする") lets the user
// switch it on again. The cell editors of such cells carry this property.
inline constexpr char kTakesTextProperty[] = "takesText";
// A cell editor with the input method off, or allowed for words and starting
// in single-byte characters.
void SetEditorInputMethod(QWidget* editor, bool words);
// The view, while not editing, as its current cell wants it.
void SetViewInputMethod(QAbstractItemView* view, bool words);
// A composition begun on the current cell, not being edited, that takes
// words opens the cell's editor and goes on there; true when it did.
bool ComposeIntoCell(QAbstractItemView* view, QInputMethodEvent* event, bool words);

// The cell editor of a TStringGrid: it takes only what the cell's field
// holds (TStringGrid::SetCellBytes). A grid that draws its cells its own way
// derives its delegate from this one, so its cells keep their limits.
class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(TStringGrid* grid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    TStringGrid* grid_;
};

// The width, in whole pixels, that `text` takes as a cell draws it in `font`:
// laid out as a line of its own (each line where it has several), so that
// letters the font lacks count in the font that draws them, and rounded up,
// since a cell elides a text wider than its room by a fraction of a pixel.
int DrawnTextWidth(const QFont& font, const QString& text);

// The column width, in pixels, at which a cell of `view` shows `text` whole:
// the text in the view's font, the item's margin on both sides and the grid
// line.
int CellWidthForText(const QTableView& view, const QString& text);

// Ends the edit open in a cell of `view` (one in the editing state) as
// leaving the cell would: its delegate takes the editor's text and closes it.
void CommitOpenEditor(QAbstractItemView& view);

// A cell's name for a message: its column heading and, in brackets, its row
// heading, each on one line ("3列目" and "2行目" where the grid shows none).
QString CellNameOf(const QString& heading, const QString& label, int col, int row);

// What a paste says of the cells that kept their texts though it brought
// them others: `why` says what those cells hold ("次の欄には…"), then the
// first few of `names` follow, one a line, and how many more there are.
QString PasteLeftOutMessage(const QString& why, const QStringList& names);
// What a paste says of the values that fell beyond the table's edge, and
// the whole message with the cells left out (either may be none).
QString PasteBeyondEdgeText(int values);
QString PasteNotTakenMessage(const QString& why, const QStringList& names, int beyond);

// A plain text grid addressed as Cells(col, row) from 0, whose first
// FixedCols columns and FixedRows rows are headings the user cannot edit.
// Releasing Delete outside an edit cuts the selected block (CutBlock, or what
// SetCutBlock put in its place), as in the data grids; in a cell being edited
// Delete takes a character only, and a grid the user cannot type into leaves
// it alone.
//
// Entry check. A window may give the grid a rule for what the user enters
// (SetEntryCheck), as the data grids have: a text typed, pasted or set into a
// cell's editor passes it when the edit ends. A refused text leaves the cell
// as it was; the cell becomes current again and the rule's message is shown
// once the editor has closed, or before a command of the window runs, which
// it stops (CommitEdit). Texts the program writes, and a cell left with the
// text it had, are never checked, so values read from files stay as they are.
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
    // The cell (col, row) holds a record field of `bytes` bytes: what the
    // user types into it is kept within that many CP932 bytes as it comes,
    // as in a name box (LimitBytes), and the cell names the limit in its
    // tooltip, also after SetSize. A text set into a cell's editor that does
    // not fit is refused when the edit ends. Texts the program sets are not
    // cut. Whatever its limit, no cell takes a character that CP932 lacks:
    // the grids' texts go into records kept in Shift-JIS, where it would
    // become "?". -1 for col or row means every column or every row, now and after
    // a resize; a cell's own limit comes before its column's, a column's
    // before its row's. 0 removes the limit.
    void SetCellBytes(int col, int row, int bytes);
    // Every cell of column `col`.
    void SetColBytes(int col, int bytes) { SetCellBytes(col, -1, bytes); }
    // The limit of a cell, 0 when it has none.
    int CellBytes(int col, int row) const;
    // Why the cell cannot take the text (a character CP932 lacks, or more
    // than its field holds); empty when it can.
    QString Refusal(int col, int row, const QString& text) const;
    // Tells the user why an entry was refused, with a beep and a tip at the
    // cell.
    void RefuseEntry(int col, int row, const QString& why) const;
    // The message refusing `text` for the cell (col, row), or an empty text
    // when the cell takes it.
    using EntryCheck = std::function<QString(int col, int row, const QString& text)>;
    void SetEntryCheck(EntryCheck check) { entryCheck_ = std::move(check); }
    // What the cell (col, row) keeps of a text typed or pasted into it that
    // it takes ("+20" as 20, say); without a rule, the text itself.
    using EntryTaken = std::function<QString(int col, int row, const QString& text)>;
    void SetEntryTaken(EntryTaken taken) { entryTaken_ = std::move(taken); }
    QString Taken(int col, int row, const QString& text) const
    {
        return entryTaken_ ? entryTaken_(col, row, text) : text;
    }
    // A pasted block's texts go into their cells as typing enters them, each
    // in its own cell: a text the cell's field cannot hold or its entry
    // check refuses changes no cell (with the refusal, on that cell), and
    // the others are kept as typing keeps them (Taken). Headings keep their
    // texts, and so do the other cells that take no typing: what was meant
    // for them goes nowhere else, and once the rest is in a message says
    // `leftOutWhy` and names them (CellName).
    struct PastedText {
        int col, row;
        QString text;
    };
    void PasteTexts(const QList<PastedText>& block, const QString& leftOutWhy);
    // The name the user knows a cell by, for a message about it. Without a
    // rule (or where it gives none), its column's heading in row 0 and, in
    // brackets, what column 0 shows in its row.
    using CellNames = std::function<QString(int col, int row)>;
    void SetCellNames(CellNames names) { cellNames_ = std::move(names); }
    QString CellName(int col, int row) const;
    // Why the entry check refuses the text for the cell; empty when it takes
    // it or the grid has no check.
    QString CheckEntry(int col, int row, const QString& text) const;
    // Tells the user why the entry check refused a text: the cell becomes
    // current, then a beep and the message.
    void RefuseByCheck(int col, int row, const QString& why);
    // The tip that names the cell's limit, empty without one.
    QString LimitTip(int col, int row) const;
    // The cells that take words (kTakesTextProperty); with a rule, the other
    // cells keep the input method off. Without one the grid leaves the input
    // method to its window.
    using TextCells = std::function<bool(int col, int row)>;
    void SetTextCells(TextCells cells);
    bool HasTextCells() const { return bool(textCells_); }
    bool TakesText(int col, int row) const;
    // Lets the input method work in the current cell only when it takes words.
    void FollowInputMethod();
    // Fixes the grid's size to show every cell without scroll bars.
    void FitToCells();
    // Ends an edit still open in a cell as leaving the cell would: what was
    // typed goes into the cell (within its limit and its entry check). False
    // when the cell refused it, now or as the focus left it, after telling
    // the user (the check's message is said now, not once the editor has
    // closed). The grid's commands pass through it first
    // (platform/gui/OpenEdit.h).
    bool CommitEdit();
    // The cell takes typing: not a heading, editable and in a grid that
    // opens editors.
    bool IsEditableCell(int col, int row) const;
    // The selected block (columns x, rows y): the current cell when nothing
    // is selected, empty without one.
    QRect SelectedBlock() const;
    // The selected block goes to the clipboard, the cells of a row after
    // tabs and the rows after line feeds (one cell as its text alone, as
    // Ctrl+C copies it, so its editor pastes it back whole); its cells that
    // take typing are emptied, headings and the others keep their texts.
    void CutBlock();
    // Delete cuts with `cut` in place of CutBlock (a window with a clipboard
    // of its own); an empty one brings CutBlock back.
    void SetCutBlock(std::function<void()> cut) { cutBlock_ = std::move(cut); }

signals:
    // The grid received the focus.
    void entered();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Gives the cells that have a limit its tip (new cells, say).
    void ShowLimitTips();

private:
    friend class StringGridDelegate;
    bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    // The entry check's refusal waiting for the editor to close.
    void ShowCheckRefusal();
    bool editRefused_ = false;  // the editor's text just did not fit its cell
    EntryCheck entryCheck_;
    EntryTaken entryTaken_;
    CellNames cellNames_;
    struct {
        int col = 0, row = 0;
        QString message;
    } checkRefusal_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    CellLimits cellBytes_;
    TextCells textCells_;
    std::function<void()> cutBlock_;
};
