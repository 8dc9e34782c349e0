#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <functional>

#include "platform/gui/ByteLimit.h"

#include <QMenu>
class QLineEdit;
class SpreadDelegate;
class FrozenRowsView;

// TvaSpread: the data-entry grid of the step, test and registration windows.
//
// Addressing. Columns and rows count from 1; row 0 is the column-header row
// and column 0 the row-header column, so GetCellText(c, 0) is the heading of
// column c and GetCellText(0, r) the label of row r. A cell outside the grid
// reads as an empty text and ignores writes.
//
// The grid works like the spreadsheet control the windows were designed for:
// the properties Col/Row (and Col2/Row2 for the far corner of a block) address
// a cell or block, Text reads or writes the addressed cell, and SetAction
// performs an action on it. The addressed cell is independent of the cursor
// (ActiveCol/ActiveRow) and of the block the user has selected (SelBlock*).
//
//     grid->SetCol(3); grid->SetRow(5); grid->SetText("12.5");
//     grid->SetCellText(3, 5, "12.5");            // the same, in one call
//     QString s = grid->GetCellText(3, 5);        // leaves Col/Row at 3 and 5
//
// Block operations (the pop-up menu commands): CutBlock, CopyBlock, PasteBlock
// and ClearBlock act on the block the user has selected. The clipboard holds
// the block as tab-separated text, one line per row, so blocks paste to and
// from a spreadsheet. Cells of the static-text type are labels: block
// operations never change them.
//
// Cell types (SetCellType): edit (the default), static text (shown, not
// editable), check box (its text is "1" when checked and "0" when not) and
// combo box (a drop-down of the items given by SetComboItems; its text is the
// chosen item). Setters that take a column and a row accept -1 for "every
// column" or "every row" of the grid as it is now.
//
// Sizes. ColumnWidth is in characters of the grid's font (a double; 0 hides
// the column, like ColHidden); RowHeight is in pixels. New columns are 8
// characters wide.
//
// Keys and mouse. Enter ends an edit and moves the cursor as EditEnterAction
// says (EnterActionDown: one row down, EnterActionNext: the next cell to the
// right, then the start of the next row; anything else: stays). Ctrl+C, Ctrl+X
// and Ctrl+V copy, cut and paste the selected block, and releasing Delete
// outside an edit cuts it too (after KeyUp, which may swallow it). One step of the mouse
// wheel scrolls one row when the grid shows a vertical scroll bar. A right
// click leaves the cursor and the selection as they are (so a pop-up menu acts
// on the selected block) and opens the PopupMenu when one is set. The input
// method is always off in the cell editor, so numbers are typed in single-byte
// characters. Only the grid that has the keyboard focus draws its cursor and
// selection in the highlight colour; another draws them pale.
//
// Events are signals. Key signals pass the key by reference: a handler that
// sets it to 0 swallows the key. KeyDown and KeyUp carry Qt::Key codes (the
// Delete key is Qt::Key_Delete, Enter Qt::Key_Return); KeyPress carries the
// typed character ('\r' for Enter). Change fires when the user changes a cell's
// text: typing, a check box, a combo box, and the block commands CutBlock,
// PasteBlock and ClearBlock (so Delete, Ctrl+X, Ctrl+V and the pop-up menus),
// which raise it for each cell whose text they changed, once the whole block
// is written, then BlockChanged once. Texts set by the program (SetCellText,
// SetText, ClearRange, SetAction) never raise it. In KeyPress for Enter the
// typed text is already in the cell and ActiveCol/ActiveRow are still the
// cell where Enter was pressed.
//
// Entries. A text typed into a cell counts as entered however its editor
// closed. Enter raises KeyPress and KeyUp as above; a text the cell took as
// the editor closed by anything else (Tab, an arrow, a click on another cell
// or outside the grid, a command of the window) raises EnteredWithoutEnter
// for that cell once the editor has closed and the grid has settled, and in
// any case before another cell's editor opens (Tab opens the next one at
// once) and before a command of the window runs (CommitEdit). A window that
// computes from a cell on Enter computes from it there too, so what a cell
// shows is what the window computes and stores. A cell left with the text it
// had raises nothing.
//
// Typing. A cell's editor opens on the cell's text, all of it selected, so
// the first key replaces it; what an entry computes or fills in is written
// before the next editor opens, never into an editor being typed in.
// Tab and Shift+Tab go to the next and the previous cell that takes typing,
// row by row, passing over labels (static-text cells), cells the window
// computes (SetComputedCells), cells it has Tab pass (SetTabPassedCells) and
// hidden ones; where one cell alone takes
// typing, they stay on it and open its editor again. A computed cell opens no
// editor: a key typed there, F2 or a double click says why it takes nothing.
// Typed characters never move the cursor to a cell that begins with them.
//
// Entry check. A window may give the grid a rule for what the user enters
// (SetEntryCheck): a text typed or pasted into an edit cell passes it before
// the cell takes it. A refused text leaves the cell as it was and raises no
// Change; the cursor goes back to the cell and the rule's message is shown
// once the cell editor has closed (at once when Enter ended the edit; a
// refused Enter does not move the cursor
// and raises neither KeyPress nor, at its release, KeyUp; before the next cell's editor would
// open, which then does not open), or before a command of the window runs,
// which it stops (CommitEdit). A refused paste changes no cell.
// Texts the program writes, and a cell left with the text it had, are never
// checked, so values read from files stay as they are.
//
// Byte limits. The grids' texts go into records kept in Shift-JIS, so no
// cell takes a character that CP932 lacks (it would be stored as "?"). A cell whose text is stored in a record field of
// a few bytes takes no more than the field holds (SetCellBytes, counted in CP932 bytes, a full-width character two).
// The editor refuses a key or paste that would overflow or brings such a character as it comes, as a name box does; a
// block paste or an edit that still does not fit is refused as the entry
// check refuses, with a message naming the limit or the character; the
// cell's tip names the limit. Texts the program writes are not cut.
//
// A window places the grid from its .ui file as a promoted QTableWidget (class
// TvaSpread, header "platform/gui/VaSpread.h"); MaxCols, MaxRows,
// EditEnterAction, ScrollBars, DisplayColHeaders and DisplayRowHeaders can be
// set there as properties.
class TvaSpread : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int MaxCols READ MaxCols WRITE SetMaxCols)
    Q_PROPERTY(int MaxRows READ MaxRows WRITE SetMaxRows)
    Q_PROPERTY(int EditEnterAction READ EditEnterAction WRITE SetEditEnterAction)
    Q_PROPERTY(int ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(bool DisplayColHeaders READ DisplayColHeaders WRITE SetDisplayColHeaders)
    Q_PROPERTY(bool DisplayRowHeaders READ DisplayRowHeaders WRITE SetDisplayRowHeaders)

public:
    enum CellTypes { CellTypeEdit, CellTypeStaticText, CellTypeCheckBox, CellTypeComboBox };
    enum Actions {
        ActionActiveCell,      // move the cursor to (Col, Row)
        ActionSelectBlock,     // select Col..Col2 x Row..Row2
        ActionClear,           // empty the addressed cell, or the block in BlockMode
        ActionClipboardCopy,   // copy the selected block
        ActionClipboardCut,    // copy, then empty the selected block
        ActionClipboardPaste,  // paste into the selected block (see PasteBlock)
    };
    enum ScrollBarKinds { ScrollBarsNone = 0, ScrollBarsHorizontal = 1, ScrollBarsVertical = 2, ScrollBarsBoth = 3 };
    static constexpr int EnterActionNone = 0;
    static constexpr int EnterActionDown = 2;
    static constexpr int EnterActionNext = 5;

    explicit TvaSpread(QWidget* parent = nullptr);
    ~TvaSpread() override;
    using QTableWidget::edit;
    // With frozen rows, the viewport's coordinates reach above it into the
    // frozen rows as they are drawn: y from -(their height) to 0.
    QModelIndex indexAt(const QPoint& p) const override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // ---- the program's own operations ----
    // Sets Col and Row, returns Text; the addressed cell stays at (col, row).
    QString GetCellText(int col, int row);
    // Sets Col and Row, then Text.
    void SetCellText(int col, int row, const QString& text);
    void CutBlock();
    void CopyBlock();
    // A single copied value fills every cell of a one-column or one-row
    // selection; any other clipboard block is pasted once from the selection's
    // top-left cell, reaching as far as the block when one cell is selected and
    // clipped to the selection otherwise. An empty clipboard changes nothing.
    void PasteBlock();
    void ClearBlock();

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
    // Ends an edit still open in a cell as leaving the cell would (the entry
    // check applies) and tells the entries still to be told
    // (EnteredWithoutEnter), so the command reads what they computed. False
    // when what was typed is refused, now or as the focus left the cell,
    // after the message (said now, not once the editor has closed): the
    // command that ended the edit goes no further. The grid's commands pass
    // through it first (platform/gui/OpenEdit.h).
    bool CommitEdit();
    // The cell's text as the user is typing it: what an editor open on the
    // cell holds, else the cell's text. A window that shows what follows
    // from a value (a total, whether "次へ＞" is offered) before the value
    // is entered reads it here on TypedTextChanged.
    QString TypedText(int col, int row) const;
    // The cells that take words (a name, or a standard such as
    // "40を超え60以下とする"), not numbers only. Entering the grid switches
    // the input method off for all cells; in these the user may switch it on
    // again and commit text into the cell, within its byte limit. Without a
    // rule no cell takes words.
    using TextCells = std::function<bool(int col, int row)>;
    void SetTextCells(TextCells cells);
    bool TakesText(int col, int row) const;
    // The edit cells that show what the window computes from the others: the
    // user changes nothing there, by a key (see Typing above) or by a block
    // command: a paste, a cut, Delete or a clear passes them over and the
    // other cells of the block take it; one that reaches computed cells alone
    // changes nothing and says why. A paste lays its block out as it came,
    // each value in its own cell: a value a computed cell did not take goes
    // nowhere else, and once the other cells have taken theirs a message
    // names the cells it left (CellName). The program writes them as any
    // cell. Without a rule no cell is computed.
    using ComputedCells = std::function<bool(int col, int row)>;
    void SetComputedCells(ComputedCells cells) { computedCells_ = std::move(cells); }
    bool IsComputed(int col, int row) const;
    // The name the user knows a cell by, for a message about it. Without a
    // rule (or where it gives none), the cell's column heading and, in
    // brackets, its row heading, as the headers show them ("3列目" and
    // "2行目" where they show none). The rule may read the grid's cells
    // with GetCellText: the addressed cell stays as it was.
    using CellNames = std::function<QString(int col, int row)>;
    void SetCellNames(CellNames names) { cellNames_ = std::move(names); }
    QString CellName(int col, int row);
    // Edit cells Tab passes by though they take typing: a value that stands
    // for a block of rows, which a user typing row after row at a steady
    // rhythm must not overwrite; a click or the arrows still reach it.
    // Without a rule Tab stops at every cell that takes typing.
    using TabPassedCells = std::function<bool(int col, int row)>;
    void SetTabPassedCells(TabPassedCells cells) { tabPassedCells_ = std::move(cells); }
    // Lets the input method work in the current cell only when it takes
    // words, and then starting in single-byte characters.
    void FollowInputMethod();
    // The room, in bytes, of the field the cell's text is stored in; -1 for
    // col or row means every column or every row, now and after a resize; a
    // cell's own limit comes before its column's, a column's before its
    // row's. 0 removes the limit.
    void SetCellBytes(int col, int row, int bytes);
    int CellBytes(int col, int row) const;

    // ---- addressing ----
    int Col() const { return col_; }
    int Row() const { return row_; }
    int Col2() const { return col2_; }
    int Row2() const { return row2_; }
    void SetCol(int col) { col_ = col; }
    void SetRow(int row) { row_ = row; }
    void SetCol2(int col) { col2_ = col; }
    void SetRow2(int row) { row2_ = row; }
    bool BlockMode() const { return blockMode_; }
    void SetBlockMode(bool on) { blockMode_ = on; }
    // Text of the addressed cell; in BlockMode SetText writes every cell of the block.
    QString Text() const;
    void SetText(const QString& text);
    void SetAction(Actions action);

    // ---- cursor and selection ----
    int ActiveCol() const;
    int ActiveRow() const;
    void SetActiveCell(int col, int row);
    // The selected block, or the cursor's cell when nothing else is selected;
    // a selected whole column or row gives its full range.
    int SelBlockCol() const;
    int SelBlockCol2() const;
    int SelBlockRow() const;
    int SelBlockRow2() const;

    // ---- size, visibility, scrolling ----
    int MaxCols() const { return columnCount(); }
    int MaxRows() const { return rowCount(); }
    void SetMaxCols(int n);
    void SetMaxRows(int n);
    bool ColHidden(int col) const;
    bool RowHidden(int row) const;
    void SetColHidden(int col, bool hidden);
    void SetRowHidden(int row, bool hidden);
    double ColumnWidth(int col) const;
    void SetColumnWidth(int col, double width);
    // The column width (in ColumnWidth's units) at which `text` shows whole.
    double WidthForText(const QString& text) const;
    // Every text of the grid shows whole in the grid's font, whatever its
    // size: a column narrower than a text of its cells that does not wrap
    // is widened to it (a cell spanning columns widens the last of them),
    // and a row lower than the lines of a text (line breaks, and wrapping
    // where the cell wraps) is raised to them (with its band of text).
    // Columns and rows are never narrowed or lowered. Hidden cells and check
    // boxes are left as they are.
    void FitCellsToTexts();
    int RowHeight(int row) const;
    void SetRowHeight(int row, int pixels);
    // A row that also spans a gap under it: its texts are centred in its
    // first `pixels` pixels, level with rows of that height beside it
    // (0: the whole row, the default).
    int RowTextHeight(int row) const { return textHeights_.value(row); }
    void SetRowTextHeight(int row, int pixels);
    int LeftCol() const;
    int TopRow() const;
    void SetLeftCol(int col);
    void SetTopRow(int row);
    // Frozen rows: rows 1 to n stay drawn under the column headers while
    // the rows after them scroll, as a spreadsheet keeps its title rows in
    // view (0, the default, freezes none). They are cells like the others:
    // their texts, types and looks, the selection, the cursor and editing
    // work there as anywhere. TopRow and SetTopRow count the scrolling rows:
    // SetTopRow(r) puts row r right under the frozen ones, and the grid
    // scrolled to the top shows row n + 1 there. When the rows do not all
    // fit, any row can be brought up there, the last one too (the wheel and
    // the scroll bar go as far). The cursor moved up past the top row
    // scrolls the grid; it reaches the frozen rows only at the top. The
    // frozen rows are drawn by a view of their own (objectName "FrozenRows")
    // between the column headers and the viewport; cells joined by setSpan
    // are joined in the scrolling rows only.
    int RowsFrozen() const { return frozenRows_; }
    void SetRowsFrozen(int rows);
    int ScrollBars() const { return scrollBars_; }
    void SetScrollBars(int kind);
    bool DisplayColHeaders() const;
    bool DisplayRowHeaders() const;
    void SetDisplayColHeaders(bool on);
    void SetDisplayRowHeaders(bool on);
    int EditEnterAction() const { return enterAction_; }
    void SetEditEnterAction(int action) { enterAction_ = action; }

    // ---- cell types and looks (col or row -1: all of them) ----
    CellTypes CellType(int col, int row) const;
    void SetCellType(int col, int row, CellTypes type);
    QStringList ComboItems(int col, int row) const;
    void SetComboItems(int col, int row, const QStringList& items);
    // Horizontal and vertical text alignment of a cell (TypeHAlign, TypeTextAlignVert).
    void SetCellAlignment(int col, int row, Qt::Alignment alignment);
    Qt::Alignment CellAlignment(int col, int row) const;
    // Texts may hold line breaks ("\r\n"); with word wrap long texts wrap too.
    void SetCellWordWrap(int col, int row, bool wrap);
    QColor CellBackColor(int col, int row) const;
    void SetCellBackColor(int col, int row, const QColor& color);
    // Empties the texts of a block (check boxes become unchecked); headers and
    // static-text cells keep their texts.
    void ClearRange(int col, int row, int col2, int row2);

    // Shown at the mouse when the right button is released over the grid.
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* PopupMenu() const { return popupMenu_; }

    // The block as clipboard text (tab between cells, "\n" after each row;
    // cells holding a tab, a line break or a quote are quoted) and back.
    static QString BlockToClipboardText(const QList<QStringList>& rows);
    static QList<QStringList> ClipboardTextToBlock(const QString& text);

signals:
    void Enter();
    void KeyPress(QChar& key);
    void KeyDown(int& key, Qt::KeyboardModifiers shift);
    void KeyUp(int& key, Qt::KeyboardModifiers shift);
    void Change(int col, int row);
    // After the Changes of a block command: the cells it changed lie within
    // col..col2 x row..row2. A window that takes what is typed in on Enter
    // rather than on Change takes the block in here.
    void BlockChanged(int col, int row, int col2, int row2);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ButtonClicked(int col, int row, bool checked);
    void BlockSelected(int col, int row, int col2, int row2);
    void LeaveCell(int col, int row, int newCol, int newRow);
    // A text typed into the cell was taken as its editor closed by anything
    // but Enter (see Entries above).
    void EnteredWithoutEnter(int col, int row);
    // The text of the editor open on the cell changed, or the editor closed
    // (the cell then holds what was taken, or what it held).
    void TypedTextChanged(int col, int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyboardSearch(const QString&) override {}

private:
    friend class SpreadDelegate;
    friend class FrozenRowsView;
    struct Block {
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    };

    bool IsCell(int col, int row) const;
    // The keyboard focus is in the grid (in a cell editor too).
    bool TakesKeys() const;
    QTableWidgetItem* CellItem(int col, int row, bool create);
    QString CellText(int col, int row) const;
    void WriteCell(int col, int row, const QString& text);
    bool IsLabelCell(int col, int row) const;
    Block Normalised(int c1, int r1, int c2, int r2) const;
    Block SelectedBlock() const;
    void SelectBlock(const Block& b);
    // Addresses the block (Col, Row to Col2, Row2) and selects it.
    void AddressBlock(const Block& b);
    void ClearCells(const Block& b);
    // Runs a block command that may write the cells of `area`, then tells
    // of the cells it changed as the user's changes; when it changed none
    // because the cells it aimed at are computed, says `refusal`, and when
    // it changed others, with `nameKept` names the computed cells it left.
    template <typename F>
    void AsUserChange(const Block& area, const QString& refusal, bool nameKept, F command);
    // Within a user's command: the cell is computed and keeps its text
    // (noting when `text` would have changed it).
    bool KeepComputed(int col, int row, const QString& text);
    void EmitChange(int col, int row);
    void CopySelection();
    void PasteClipboard();
    // PasteBlock into the selected block b.
    void PasteInto(const Block& b);
    // Calls f(col, row, text) for each cell a paste of `rows` into the block
    // writes (labels left out).
    template <typename F>
    void ForPasteCells(const Block& b, const QList<QStringList>& rows, F f) const;
    // What the entry check says to a typed or pasted text: empty when the
    // cell takes it (always for the text the cell holds).
    QString Refusal(int col, int row, const QString& text) const;
    // Keeps the cell as it was; the message follows once the editor closed.
    void Refuse(int col, int row, const QString& message);
    void ShowRefusal();
    // A typed text the cell (col, row) has taken: an entry to tell once the
    // editor has closed, unless Enter ended the edit.
    void NoteEntry(int col, int row);
    void TellEntries();
    // The way into a cell editor, of the viewport or of the frozen rows: an
    // editor about to open first has what is still to be said or told done.
    bool OpenEditor(const QModelIndex& index, EditTrigger trigger, QEvent* event);
    // The edit request would open an editor on the cell.
    bool WouldOpenEditor(const QModelIndex& index, EditTrigger trigger) const;
    // A cell Tab stops at: shown, not covered by a joined cell, and taking typing.
    bool TabStop(int modelRow, int modelCol) const;
    template <typename F>
    void ForCells(int col, int row, F f);
    void ApplyWidth(int col);
    int CharWidth() const;
    void MoveAfterEnter();
    // Returns true when the key was used up (swallowed by a handler or acted on).
    bool HandleKeyPress(QKeyEvent* e, QWidget* editor);
    // Whether the release of `key` is that of an Enter refused (it is then
    // passed to no handler).
    bool SwallowRefusedEnter(int key);
    // The mouse as the grid takes it, in the viewport's coordinates, for the
    // viewport and the frozen rows alike: true when the press is used up.
    bool PressMouse(QMouseEvent* e, QPoint at);
    void ReleaseMouse(QMouseEvent* e, QPoint at);
    // A cell editor is open, in the viewport or in the frozen rows.
    bool Editing() const;
    // The line editor just opened on (col, row) is followed by TypedText.
    void WatchTyping(QLineEdit* line, int col, int row);
    void EndTyping(QWidget* editor);
    bool IsFrozenRow(int modelRow) const;
    // Lays the frozen rows out above the viewport and sets how far the rows
    // below them scroll.
    void LayOutFrozenRows();
    // Puts the scrolling rows and the frozen rows' columns where the scroll
    // values say.
    void FollowScrollValues();
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnColumnsInserted(int first, int last);
    void ShowCornerText();

    int col_ = 1, row_ = 1, col2_ = 1, row2_ = 1;
    bool blockMode_ = false;
    int enterAction_ = EnterActionNone;
    int scrollBars_ = ScrollBarsBoth;
    int frozenRows_ = 0;
    FrozenRowsView* frozen_ = nullptr;
    bool layingOut_ = false;
    bool forwardingKey_ = false;  // the view hands its key to a fresh editor
    QString cornerText_;
    QHash<int, double> widths_;
    QHash<int, bool> hiddenCols_;
    QHash<int, int> textHeights_;
    QPointer<QMenu> popupMenu_;
    SpreadDelegate* delegate_ = nullptr;
    int silent_ = 0;              // > 0 while the program itself writes cells
    int userCommand_ = 0;         // > 0 while a user's block command writes cells
    QList<QPoint> computedKept_;  // computed cells a user's command would have changed
    int pastedBeyond_ = 0;        // values a paste from one cell had beyond the grid's edge
    EntryCheck entryCheck_;
    EntryTaken entryTaken_;
    TextCells textCells_;
    ComputedCells computedCells_;
    CellNames cellNames_;
    TabPassedCells tabPassedCells_;
    CellLimits cellBytes_;
    struct {
        int col = 0, row = 0;
        QString message;
    } refusal_;                  // a refused edit whose message is still to be shown
    QList<QPoint> entries_;      // cells entered without Enter, still to be told
    bool enterEnds_ = false;     // Enter is ending the edit
    bool enterRefused_ = false;  // the Enter pressed last was refused: its release goes no further
    QMetaObject::Connection focusWatch_;
    QPointer<QLineEdit> typing_;  // the line editor open on typingCell_
    QPoint typingCell_;
};

// The grids on the windows are of this subclass, which adds nothing.
using TvaSpread1 = TvaSpread;
