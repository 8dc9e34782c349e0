/*
 * A table of text cells whose edits, pastes and cuts are held to each cell's byte limit and to a
 * check the program may set. An edited text goes through the delegate's setModelData. A storage
 * refusal is shown at once as a tip and the cell keeps its value; a check refusal is queued for a
 * message once the editor has closed; otherwise the text passes through Taken into the model. A
 * TOpenEdit makes CommitEdit run before each command, so either refusal stops the command. The
 * free functions steer the input method cell by cell, measure cell text and word the paste
 * messages.
 */
#include "platform/gui/StringGrid.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolTip>
#include <QtMath>

#include "platform/MessageDlg.h"
#include "platform/gui/ByteLimit.h"
#include "platform/gui/OpenEdit.h"

// True turns the input method on and marks the editor with kTakesTextProperty; false turns it off,
// so keys go in as typed.
void SetEditorInputMethod(QWidget* editor, bool words)
{
    editor->setAttribute(Qt::WA_InputMethodEnabled, words);
    editor->setProperty(kTakesTextProperty, words);
    editor->setInputMethodHints(words ? Qt::ImhPreferLatin : Qt::ImhNone);
}

void SetViewInputMethod(QAbstractItemView* view, bool words)
{
    // Nothing changes when the kind stays the same, so moving between cells of one kind sends the
    // input method no update.
    if (words == view->testAttribute(Qt::WA_InputMethodEnabled))
        return;
    view->setAttribute(Qt::WA_InputMethodEnabled, words);
    view->setInputMethodHints(words ? Qt::ImhPreferLatin : Qt::ImhNone);
    // Only a focused view asks the input method to read its enabled state and hints again.
    if (view->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

// While no editor is open the view has the focus, so composed text reaches the view. This opens
// the current cell's editor and hands it the event, so the first composition lands in the cell. It
// answers false, leaving the event to the view, when the cell takes no words, there is no current
// cell, an editor is already open or the event brings no text.
bool ComposeIntoCell(QAbstractItemView* view, QInputMethodEvent* event, bool words)
{
    const QModelIndex current = view->currentIndex();
    if (!words || !current.isValid() || view->indexWidget(current) ||
        (event->commitString().isEmpty() && event->preeditString().isEmpty()))
        return false;
    view->edit(current);
    QWidget* editor = view->indexWidget(current);
    // The cell may open no editor, for instance when it is not editable.
    if (!editor)
        return false;
    // The focus moves first, so the editor also gets the composition's later events.
    editor->setFocus();
    QCoreApplication::sendEvent(editor, event);
    return true;
}

StringGridDelegate::StringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* StringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const int bytes = grid_->CellBytes(index.column(), index.row());
    // A cell with a byte limit gets LimitBytes; any other cell gets LimitToStorable.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        bytes > 0 ? LimitBytes(line, bytes) : LimitToStorable(line);
    // Only a grid with text cells steers its editors' input method.
    if (editor && grid_->HasTextCells())
        SetEditorInputMethod(editor, grid_->TakesText(index.column(), index.row()));
    return editor;
}

void StringGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // An editor text the program set is not checked as it goes in: the cell
    // still takes only what its field holds.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->text() != index.data(Qt::EditRole).toString()) {
        // An unchanged text skips both checks, so a text the program set is never refused. A
        // storage refusal sets editRefused_ for CommitEdit and returns before the model is
        // written, so the cell keeps its value.
        if (const QString why = grid_->Refusal(index.column(), index.row(), line->text()); !why.isEmpty()) {
            grid_->editRefused_ = true;
            grid_->RefuseEntry(index.column(), index.row(), why);
            return;
        }
        if (const QString why = grid_->CheckEntry(index.column(), index.row(), line->text()); !why.isEmpty()) {
            // The editor is still closing (a focus change may be under way):
            // the message waits until the grid is settled.
            grid_->checkRefusal_ = {index.column(), index.row(), why};
            // Queued this way, ShowCheckRefusal runs after the editor has closed. If CommitEdit
            // shows the message first, it clears it, and this call then finds nothing.
            QMetaObject::invokeMethod(grid_, &TStringGrid::ShowCheckRefusal, Qt::QueuedConnection);
            return;
        }
        // The base class then writes Taken's form of the text into the model.
        line->setText(grid_->Taken(index.column(), index.row(), line->text()));
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

int DrawnTextWidth(const QFont& font, const QString& text)
{
    // The font's metrics measure a text in that font alone; the cell lays it
    // out, and a Japanese word in a Latin font is drawn in a fallback font,
    // which can take a pixel more.
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(line, font);
        layout.beginLayout();
        QTextLine laid = layout.createLine();
        if (laid.isValid()) {
            // As many columns as characters keeps the line unbroken, so naturalTextWidth is its
            // whole width; 41.3 pixels rounds up to 42.
            laid.setNumColumns(int(line.size()));
            width = qMax(width, qCeil(laid.naturalTextWidth()));
        }
        layout.endLayout();
    }
    // This is the widest of the lines, each laid out on its own.
    return width;
}

int CellWidthForText(const QTableView& view, const QString& text)
{
    // The item delegates lay their text out this far inside the cell.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // With a margin of 3 on each side, 40 pixels of text need 40 + 6 + 1 = 47 when the grid lines
    // show.
    return DrawnTextWidth(view.font(), text) + 2 * margin + (view.showGrid() ? 1 : 0);
}

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent)
{
    // The fixed rows and columns serve as headings and are drawn as cells (see SetSize), so the
    // headers stay hidden.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setDefaultSectionSize(64);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key or click on a cell opens its editor.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegate(new StringGridDelegate(this));
    // The grid is both owner and control of its open edit, so the gate ends it through CommitEdit.
    new TOpenEdit(this, this, [this] { return CommitEdit(); });
    // The input method follows each move to a cell of the other kind.
    connect(this, &QTableWidget::currentCellChanged, this, [this] { FollowInputMethod(); });
}

// Every cell gets a new empty item, so earlier texts are gone. Fixed cells are only enabled,
// neither editable nor selectable, and take the button color.
void TStringGrid::SetSize(int cols, int rows, int fixedCols, int fixedRows)
{
    fixedCols_ = fixedCols;
    fixedRows_ = fixedRows;
    setColumnCount(cols);
    setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto* item = new QTableWidgetItem();
            if (IsFixed(c, r)) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            }
            setItem(r, c, item);
        }
    }
    // The new cells name their limits too.
    ShowLimitTips();
}

QString TStringGrid::Cells(int col, int row) const
{
    // The column comes first here, unlike in QTableWidget; a cell without an item reads as empty.
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    if (QTableWidgetItem* it = item(row, col))
        it->setText(text);
}

void TStringGrid::SetCellBytes(int col, int row, int bytes)
{
    // Each cell's limit tip is taken before the change, in the order the second loop walks, so
    // before[i] matches cell (c, r).
    QStringList before;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            before << LimitTip(c, r);
    SetCellLimit(cellBytes_, col, row, bytes);
    // A cell whose limit went keeps a tip of its own, not the limit's.
    for (int r = 0, i = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c, ++i) {
            QTableWidgetItem* it = item(r, c);
            const QString now = LimitTip(c, r);
            // A tip is replaced only where the limit tip changed. It then gets the new limit tip,
            // or, when the limit went, is cleared only if the cell still showed the old one:
            // removing a 10-byte limit clears that tip but keeps one the program set.
            if (it && now != before[i] && (!now.isEmpty() || it->toolTip() == before[i]))
                it->setToolTip(now);
        }
    }
}

int TStringGrid::CellBytes(int col, int row) const
{
    return CellLimit(cellBytes_, col, row);
}

QString TStringGrid::Refusal(int col, int row, const QString& text) const
{
    return EntryRefusal(text, CellBytes(col, row));
}

QString TStringGrid::LimitTip(int col, int row) const
{
    // Fixed cells show no limit tip.
    const int bytes = IsFixed(col, row) ? 0 : CellBytes(col, row);
    return bytes > 0 ? ByteLimitTip(bytes) : QString();
}

void TStringGrid::RefuseEntry(int col, int row, const QString& why) const
{
    MessageBeep();
    const QRect cell = visualRect(model()->index(row, col));
    // The tip stands under the cell's bottom-left corner; the cell itself is not changed.
    QToolTip::showText(viewport()->mapToGlobal(cell.bottomLeft()), why, viewport());
}

QString TStringGrid::CheckEntry(int col, int row, const QString& text) const
{
    // With no check set, or an empty answer from it, the text is taken.
    return entryCheck_ ? entryCheck_(col, row, text) : QString();
}

void TStringGrid::RefuseByCheck(int col, int row, const QString& why)
{
    // The refused cell becomes current before the modal warning.
    setCurrentCell(row, col);
    MessageBeep();
    MessageDlg(why, MsgType::Warning, mbOK);
}

void TStringGrid::ShowCheckRefusal()
{
    if (checkRefusal_.message.isEmpty())
        return;
    // The refusal is copied and cleared before it is shown, so each one is shown once, by
    // CommitEdit or by the queued call, whichever comes first.
    const auto refusal = checkRefusal_;
    checkRefusal_.message.clear();
    RefuseByCheck(refusal.col, refusal.row, refusal.message);
}

void TStringGrid::SetTextCells(TextCells cells)
{
    textCells_ = std::move(cells);
    // The setting applies to the current cell at once, not only at the next move.
    FollowInputMethod();
}

bool TStringGrid::TakesText(int col, int row) const
{
    // Fixed cells never take text, and without textCells_ no cell does.
    return textCells_ && !IsFixed(col, row) && textCells_(col, row);
}

void TStringGrid::FollowInputMethod()
{
    if (HasTextCells())
        SetViewInputMethod(this, TakesText(currentColumn(), currentRow()));
}

void TStringGrid::inputMethodEvent(QInputMethodEvent* event)
{
    // Composition in a text cell opens that cell's editor; any other composition is handled by the
    // view.
    if (!ComposeIntoCell(this, event, TakesText(currentColumn(), currentRow())))
        QTableWidget::inputMethodEvent(event);
}

void TStringGrid::ShowLimitTips()
{
    // Only non-fixed cells with a limit get a tip; other cells keep theirs.
    for (int r = fixedRows_; r < rowCount(); ++r)
        for (int c = fixedCols_; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c); it && CellBytes(c, r) > 0)
                it->setToolTip(LimitTip(c, r));
}

void TStringGrid::ClearCells()
{
    // Fixed cells are emptied too.
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c)
            SetCells(c, r, QString());
    }
}

void CommitOpenEditor(QAbstractItemView& view)
{
    // The delegate's editors are the viewport's own children; one closed
    // earlier may still wait, hidden, to be deleted.
    for (QWidget* editor : view.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue;
        // commitData runs setModelData and its checks before closeEditor closes the editor. Only
        // the first visible child is treated as the editor.
        emit view.itemDelegate()->commitData(editor);
        emit view.itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

QString CellNameOf(const QString& heading, const QString& label, int col, int row)
{
    // Line breaks are removed rather than replaced, and the ends are trimmed.
    const auto oneLine = [](QString s) {
        s.remove(QLatin1Char('\r'));
        s.remove(QLatin1Char('\n'));
        return s.trimmed();
    };
    QString h = oneLine(heading), l = oneLine(label);
    if (h.isEmpty())
        h = QString::fromUtf8("%1列目").arg(col);
    if (l.isEmpty())
        l = QString::fromUtf8("%1行目").arg(row);
    // With an empty heading, column 3 and the label "A", this gives "3列目（A）".
    return h + QString::fromUtf8("（") + l + QString::fromUtf8("）");
}

QString PasteLeftOutMessage(const QString& why, const QStringList& names)
{
    // A long block over a computed column names each cell once, and the
    // message stays short enough to read.
    constexpr qsizetype kShown = 8;
    // Duplicates are dropped and the first order is kept; 11 distinct names show 8 lines plus one
    // line counting the other 3.
    QStringList distinct;
    for (const QString& name : names)
        if (!distinct.contains(name))
            distinct << name;
    QString text = why + QString::fromUtf8("貼り付けた値は入れていません。");
    for (qsizetype i = 0; i < qMin(distinct.size(), kShown); ++i)
        text += QString::fromUtf8("\n　") + distinct[i];
    if (distinct.size() > kShown)
        text += QString::fromUtf8("\n　ほか %1 欄").arg(distinct.size() - kShown);
    return text;
}

QString PasteBeyondEdgeText(int values)
{
    return QString::fromUtf8("貼り付けた値のうち %1 個は表の外にあたるため、入れていません。").arg(values);
}

QString PasteNotTakenMessage(const QString& why, const QStringList& names, int beyond)
{
    // Either part may be missing; the result is empty when both are.
    QStringList parts;
    if (!names.isEmpty())
        parts << PasteLeftOutMessage(why, names);
    if (beyond > 0)
        parts << PasteBeyondEdgeText(beyond);
    return parts.join(QString::fromUtf8("\n"));
}

QString TStringGrid::CellName(int col, int row) const
{
    if (cellNames_)
        if (QString name = cellNames_(col, row); !name.isEmpty())
            return name;
    // A name from cellNames_ wins. Otherwise row 0 gives the heading and column 0 the label, and a
    // cell in row 0 or column 0 falls back to its number.
    return CellNameOf(row > 0 ? Cells(col, 0) : QString(), col > 0 ? Cells(0, row) : QString(), col, row);
}

// The block goes through three passes: its cells are sorted, every changed one is checked, and
// then all are written.
void TStringGrid::PasteTexts(const QList<PastedText>& block, const QString& leftOutWhy)
{
    QList<PastedText> cells;
    QStringList leftOut;
    int beyond = 0;
    for (const PastedText& p : block) {
        // Cells beyond the edge and headings are no part of the data; a
        // value that falls beyond the edge is told.
        if (p.col >= ColCount() || p.row >= RowCount()) {
            // Only values with visible text count, so a blank value beyond the edge is not
            // reported.
            beyond += !p.text.trimmed().isEmpty();
            continue;
        }
        // Missing items and fixed cells drop out without a message.
        if (!item(p.row, p.col) || IsFixed(p.col, p.row))
            continue;
        // A cell that cannot be edited is named only when the paste would change it.
        if (IsEditableCell(p.col, p.row))
            cells << p;
        else if (p.text != Cells(p.col, p.row))
            leftOut << CellName(p.col, p.row);
    }
    // The block goes in whole or not at all: nothing pasted is cut, stored
    // as "?" or read as another number.
    for (const PastedText& p : cells) {
        if (p.text == Cells(p.col, p.row))
            continue;
        if (const QString why = Refusal(p.col, p.row, p.text); !why.isEmpty()) {
            RefuseEntry(p.col, p.row, why);
            // The first refusal stops the paste before anything is written, and the left-out
            // message is then not shown.
            return;
        }
        if (const QString why = CheckEntry(p.col, p.row, p.text); !why.isEmpty()) {
            RefuseByCheck(p.col, p.row, why);
            return;
        }
    }
    for (const PastedText& p : cells)
        if (p.text != Cells(p.col, p.row))
            SetCells(p.col, p.row, Taken(p.col, p.row, p.text));
    if (!leftOut.isEmpty() || beyond > 0) {
        MessageBeep();
        MessageDlg(PasteNotTakenMessage(leftOutWhy, leftOut, beyond), MsgType::Warning, mbOK);
    }
}

bool TStringGrid::CommitEdit()
{
    // The flag is reset so that it reports only on this commit.
    editRefused_ = false;
    if (state() == QAbstractItemView::EditingState)
        CommitOpenEditor(*this);
    if (checkRefusal_.message.isEmpty())
        return !editRefused_;
    // A check refusal found now is shown before the command, and the command does not run.
    ShowCheckRefusal();
    return false;
}

bool TStringGrid::IsEditableCell(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    // A grid with no edit triggers is read-only, so it takes neither a paste nor a cut.
    return it && !IsFixed(col, row) && (it->flags() & Qt::ItemIsEditable) && editTriggers() != NoEditTriggers;
}

QRect TStringGrid::SelectedBlock() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        // Only the first range counts; QRect's x is the column and its y the row.
        const QTableWidgetSelectionRange& s = ranges.first();
        return QRect(s.leftColumn(), s.topRow(), s.columnCount(), s.rowCount());
    }
    // Without a selection the block is the current cell, or an empty rectangle when there is none.
    if (currentColumn() < 0 || currentRow() < 0)
        return {};
    return QRect(currentColumn(), currentRow(), 1, 1);
}

void TStringGrid::CutBlock()
{
    const QRect b = SelectedBlock();
    if (b.isEmpty())
        return;
    QStringList rows;
    for (int r = b.top(); r <= b.bottom(); ++r) {
        QStringList cells;
        for (int c = b.left(); c <= b.right(); ++c)
            cells << Cells(c, r);
        // Cells are tab-separated and rows are on separate lines. Every cell of the block is
        // copied, though only the editable ones are then emptied.
        rows << cells.join(QLatin1Char('\t'));
    }
    QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
    for (int r = b.top(); r <= b.bottom(); ++r)
        for (int c = b.left(); c <= b.right(); ++c)
            if (IsEditableCell(c, r))
                SetCells(c, r, QString());
}

namespace {

// Delete as the grid's own key, not a shortcut.
bool IsPlainDelete(const QKeyEvent* event)
{
    // The modifiers must be exactly none, so Shift+Delete and the like stay shortcuts.
    return event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier;
}

}  // namespace

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    // The window system gives Delete a text, so the press would open the
    // cell's editor and take a character there; the release cuts instead.
    if (IsPlainDelete(event) && state() != EditingState) {
        // The press is swallowed when no editor is open; while editing, Delete goes to the editor.
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TStringGrid::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeated releases are skipped, so holding Delete cuts only once; a read-only grid does
    // nothing.
    if (IsPlainDelete(event) && !event->isAutoRepeat() && state() != EditingState && editTriggers() != NoEditTriggers) {
        // A cutBlock_ set by the program takes the place of the grid's own cut.
        if (cutBlock_)
            cutBlock_();
        else
            CutBlock();
        event->accept();
        return;
    }
    QTableWidget::keyReleaseEvent(event);
}

void TStringGrid::FitToCells()
{
    // The width is the frame on both sides plus every column; the headers are hidden and add
    // nothing.
    int w = 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c)
        w += columnWidth(c);
    int h = 2 * frameWidth();
    for (int r = 0; r < rowCount(); ++r)
        h += rowHeight(r);
    // With the scroll bars off, all cells show at this fixed size.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedSize(w, h);
}

void TStringGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // The signal is sent after the base class has taken the focus.
    emit entered();
}
