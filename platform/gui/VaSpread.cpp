#include "platform/gui/VaSpread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QTextOption>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <utility>

#include "platform/gui/ByteLimit.h"
#include "platform/gui/OpenEdit.h"
#include "platform/gui/StringGrid.h"

#include "platform/MessageDlg.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kTypeRole = Qt::UserRole + 1;
constexpr int kItemsRole = Qt::UserRole + 2;
constexpr int kWrapRole = Qt::UserRole + 3;
constexpr int kRawTextRole = Qt::UserRole + 4;  // header text as the program set it
constexpr double kDefaultWidth = 8.0;

// Texts come with Windows line breaks; the painter wants plain ones.
QString DisplayForm(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// What a computed cell says to a key, a paste, a cut or a clear.
const QString kComputedTyped = u"この欄には計算で求めた値が入ります。入力はできません。"_s;
const QString kComputedCleared = u"この欄には計算で求めた値が入ります。消去はできません。"_s;
// What a paste says of the computed cells among others that it left alone.
const QString kComputedHeld = u"次の欄には計算で求めた値が入ります。"_s;

struct Silence {
    int& n;
    explicit Silence(int& count) : n(count) { ++n; }
    ~Silence() { --n; }
};

}  // namespace

// Cell editors by cell type; the editor's keys go through the grid first so
// the key events and the Enter movement work while a cell is being edited.
class SpreadDelegate : public QStyledItemDelegate {
public:
    explicit SpreadDelegate(TvaSpread* grid) : QStyledItemDelegate(grid), grid_(grid)
    {
        // Ahead of the view's own handling, which may open the next editor.
        connect(this, &QAbstractItemDelegate::closeEditor, grid, [grid](QWidget* editor) { grid->EndTyping(editor); });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = nullptr;
        switch (TypeOf(index)) {
        case TvaSpread::CellTypeStaticText:
        case TvaSpread::CellTypeCheckBox: return nullptr;
        case TvaSpread::CellTypeComboBox: {
            auto* box = new QComboBox(parent);
            box->addItems(index.data(kItemsRole).toStringList());
            editor = box;
            break;
        }
        case TvaSpread::CellTypeEdit: {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
            const int bytes = grid_->CellBytes(index.column() + 1, index.row() + 1);
            if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                bytes > 0 ? LimitBytes(line, bytes) : LimitToStorable(line);
                grid_->WatchTyping(line, index.column() + 1, index.row() + 1);
            }
            break;
        }
        }
        if (editor)
            SetInputMethod(editor, index);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
        // The line edit may have switched it back on for its own reasons.
        SetInputMethod(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const int col = index.column() + 1, row = index.row() + 1;
        const QString before = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, box->currentText(), Qt::EditRole);
        } else {
            if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                const QString why = grid_->Refusal(col, row, line->text());
                if (!why.isEmpty()) {
                    grid_->Refuse(col, row, why);
                    return;
                }
                if (line->text() != before)
                    line->setText(grid_->Taken(col, row, line->text()));
            }
            QStyledItemDelegate::setModelData(editor, model, index);
        }
        if (index.data(Qt::EditRole).toString() != before)
            grid_->NoteEntry(col, row);
    }

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        if (value.userType() == QMetaType::QString)
            return DisplayForm(value.toString());
        return QStyledItemDelegate::displayText(value, locale);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cell's rect leaves out the grid line, as a row of the band's
        // height would.
        const int band = grid_->RowTextHeight(index.row() + 1) - (grid_->showGrid() ? 1 : 0);
        if (band <= 0 || band >= option.rect.height())
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem top(option);
        top.rect.setHeight(band);
        QStyledItemDelegate::paint(painter, top, index);
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        // A cell with a byte limit and no tip of its own names the limit.
        const int bytes = grid_->CellBytes(index.column() + 1, index.row() + 1);
        if (event->type() == QEvent::ToolTip && bytes > 0 && index.data(Qt::ToolTipRole).toString().isEmpty()) {
            QToolTip::showText(event->globalPos(), ByteLimitTip(bytes), view, view->visualRect(index));
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(kWrapRole).toBool())
            option->features |= QStyleOptionViewItem::WrapText;
        else
            option->features &= ~QStyleOptionViewItem::WrapText;
        // Only the grid that takes the keys shows its cursor and selection
        // in the highlight colour: in another grid of the window they would
        // say typing goes there. There they stay in view, pale.
        if ((option->state & QStyle::State_Selected) && !grid_->TakesKeys()) {
            option->palette.setColor(QPalette::Highlight, option->palette.color(QPalette::Midlight));
            option->palette.setColor(QPalette::HighlightedText, option->palette.color(QPalette::Text));
        }
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress && !grid_->forwardingKey_) {
            if (grid_->HandleKeyPress(static_cast<QKeyEvent*>(event), editor))
                return true;
        } else if (editor && event->type() == QEvent::KeyRelease) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (!ke->isAutoRepeat()) {
                int key = ke->key();
                if (grid_->SwallowRefusedEnter(key))
                    return true;
                emit grid_->KeyUp(key, ke->modifiers());
                if (key == 0)
                    return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // Numbers are typed in single-byte characters; a cell that takes words
    // lets the input method be switched on.
    void SetInputMethod(QWidget* editor, const QModelIndex& index) const
    {
        SetEditorInputMethod(editor,
                             grid_->TakesText(index.column() + 1, index.row() + 1) && qobject_cast<QLineEdit*>(editor));
    }
    static TvaSpread::CellTypes TypeOf(const QModelIndex& index)
    {
        return TvaSpread::CellTypes(index.data(kTypeRole).toInt());
    }
    TvaSpread* grid_;
};

// The frozen rows: a second view of the grid's cells, laid between the
// column headers and the viewport. It shares the grid's model, selection,
// cursor and cell editors; the grid sets its column widths, row heights and
// horizontal offset, and takes its keys, wheel and mouse signals.
class FrozenRowsView : public QTableView {
public:
    explicit FrozenRowsView(TvaSpread* grid) : QTableView(grid), grid_(grid)
    {
        setObjectName("FrozenRows");
        setModel(grid->model());
        QItemSelectionModel* own = selectionModel();
        setSelectionModel(grid->selectionModel());
        delete own;
        // A delegate of its own: a view takes only its own editors' ends.
        setItemDelegate(new SpreadDelegate(grid));
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->setHighlightSections(false);
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(grid->horizontalScrollMode());
        setSelectionMode(grid->selectionMode());
        setSelectionBehavior(grid->selectionBehavior());
        setEditTriggers(grid->editTriggers());
        setWordWrap(grid->wordWrap());
        setCornerButtonEnabled(false);
        // The grid scrolls; this view only follows it.
        setAutoScroll(false);
        // Keys go to the grid, which moves the cursor and scrolls.
        setFocusPolicy(grid->focusPolicy());
        setFocusProxy(grid);
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }

    void scrollTo(const QModelIndex&, ScrollHint) override {}
    // Below the frozen rows lie the grid's scrolling rows, as drawn there.
    QModelIndex indexAt(const QPoint& p) const override
    {
        if (p.y() >= viewport()->height())
            return grid_->indexAt(QPoint(p.x(), p.y() - viewport()->height()));
        return QTableView::indexAt(p);
    }
    bool Editing() const { return state() == EditingState; }
    bool EditCell(const QModelIndex& index, EditTrigger trigger, QEvent* event)
    {
        return QTableView::edit(index, trigger, event);
    }

protected:
    // Its editors open, and Tab moves out of them, as the grid's do (Qt's
    // closeEditor calls this view's own moveCursor and edit).
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        return grid_->OpenEditor(index, trigger, event);
    }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        return grid_->moveCursor(action, modifiers);
    }
    void keyPressEvent(QKeyEvent* e) override { grid_->keyPressEvent(e); }
    void keyReleaseEvent(QKeyEvent* e) override { grid_->keyReleaseEvent(e); }
    void wheelEvent(QWheelEvent* e) override { grid_->wheelEvent(e); }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!grid_->PressMouse(e, InGrid(e)))
            QTableView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::RightButton)
            QTableView::mouseReleaseEvent(e);
        grid_->ReleaseMouse(e, InGrid(e));
    }

private:
    // The grid's viewport coordinates, where the frozen rows lie above 0.
    QPoint InGrid(const QMouseEvent* e) const
    {
        return grid_->viewport()->mapFromGlobal(viewport()->mapToGlobal(e->position().toPoint()));
    }
    TvaSpread* grid_;
};

TvaSpread::TvaSpread(QWidget* parent) : QTableWidget(parent), delegate_(new SpreadDelegate(this))
{
    setItemDelegate(delegate_);
    new TOpenEdit(this, this, [this] { return CommitEdit(); });
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Labels are drawn alike whichever cell is current: the label column is
    // as wide as its texts, and a current row's label drawn bold would lose
    // its end.
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(qRound(kDefaultWidth * CharWidth() + 4));

    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) { OnDataChanged(a, b); });
    connect(model(), &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) { OnColumnsInserted(first, last); });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] {
        if (!currentIndex().isValid() && columnCount() > 0)
            selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        FollowInputMethod();
        if (oldRow >= 0 && oldCol >= 0)
            emit LeaveCell(oldCol + 1, oldRow + 1, col + 1, row + 1);
    });
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool inNow = now && (now == this || isAncestorOf(now));
        const bool inOld = old && (old == this || isAncestorOf(old));
        if (inNow && !inOld)
            emit Enter();
        if (inNow != inOld) {
            viewport()->update();
            if (frozen_)
                frozen_->viewport()->update();
        }
    });
}

// The focus leaves the grid's children while QWidget's destructor runs, when
// the grid is no longer a view to redraw.
TvaSpread::~TvaSpread()
{
    disconnect(focusWatch_);
}

// ---------------------------------------------------------------- cells

bool TvaSpread::TakesKeys() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

bool TvaSpread::IsCell(int col, int row) const
{
    return col >= 0 && row >= 0 && col <= columnCount() && row <= rowCount();
}

QTableWidgetItem* TvaSpread::CellItem(int col, int row, bool create)
{
    if (col < 1 || row < 1 || col > columnCount() || row > rowCount())
        return nullptr;
    QTableWidgetItem* it = item(row - 1, col - 1);
    if (!it && create) {
        Silence s(silent_);
        it = new QTableWidgetItem();
        setItem(row - 1, col - 1, it);
    }
    return it;
}

QString TvaSpread::CellText(int col, int row) const
{
    if (!IsCell(col, row))
        return QString();
    if (row == 0 && col == 0)
        return cornerText_;
    if (row == 0 || col == 0) {
        const QTableWidgetItem* h = row == 0 ? horizontalHeaderItem(col - 1) : verticalHeaderItem(row - 1);
        if (h) {
            // Headings from a .ui file come without the text as set.
            const QVariant raw = h->data(kRawTextRole);
            return raw.isValid() ? raw.toString() : h->text();
        }
        return model()->headerData(row == 0 ? col - 1 : row - 1, row == 0 ? Qt::Horizontal : Qt::Vertical).toString();
    }
    const QTableWidgetItem* it = item(row - 1, col - 1);
    if (!it)
        return CellType(col, row) == CellTypeCheckBox ? QStringLiteral("0") : QString();
    if (it->data(kTypeRole).toInt() == CellTypeCheckBox)
        return it->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return it->text();
}

void TvaSpread::WriteCell(int col, int row, const QString& text)
{
    if (!IsCell(col, row))
        return;
    Silence s(silent_);
    if (row == 0 && col == 0) {
        cornerText_ = text;
        ShowCornerText();
        return;
    }
    if (row == 0 || col == 0) {
        auto* h = new QTableWidgetItem(DisplayForm(text));
        h->setData(kRawTextRole, text);
        if (row == 0)
            setHorizontalHeaderItem(col - 1, h);
        else
            setVerticalHeaderItem(row - 1, h);
        return;
    }
    QTableWidgetItem* it = CellItem(col, row, true);
    if (it->data(kTypeRole).toInt() == CellTypeCheckBox)
        it->setCheckState(text.trimmed() == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    else
        it->setText(text);
}

void TvaSpread::ShowCornerText()
{
    // The view's corner button paints no text of its own: a label laid over
    // it shows the heading of the row-header column.
    auto* button = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (!button)
        return;
    auto* label = button->findChild<QLabel*>("CornerText");
    if (!label) {
        label = new QLabel(button);
        label->setObjectName("CornerText");
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* layout = new QHBoxLayout(button);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
    }
    label->setText(cornerText_);
}

bool TvaSpread::IsLabelCell(int col, int row) const
{
    return CellType(col, row) == CellTypeStaticText;
}

QString TvaSpread::GetCellText(int col, int row)
{
    col_ = col;
    row_ = row;
    return Text();
}

void TvaSpread::SetCellText(int col, int row, const QString& text)
{
    col_ = col;
    row_ = row;
    SetText(text);
}

QString TvaSpread::Text() const
{
    return CellText(col_, row_);
}

void TvaSpread::SetText(const QString& text)
{
    if (!blockMode_) {
        WriteCell(col_, row_, text);
        return;
    }
    const Block b = Normalised(col_, row_, col2_, row2_);
    for (int r = b.r1; r <= b.r2; ++r)
        for (int c = b.c1; c <= b.c2; ++c)
            WriteCell(c, r, text);
}

// ---------------------------------------------------------------- blocks

TvaSpread::Block TvaSpread::Normalised(int c1, int r1, int c2, int r2) const
{
    Block b;
    if (c1 == -1 || c2 == -1) {
        c1 = 1;
        c2 = columnCount();
    }
    if (r1 == -1 || r2 == -1) {
        r1 = 1;
        r2 = rowCount();
    }
    b.c1 = qMax(1, qMin(c1, c2));
    b.c2 = qMin(columnCount(), qMax(c1, c2));
    b.r1 = qMax(1, qMin(r1, r2));
    b.r2 = qMin(rowCount(), qMax(r1, r2));
    return b;
}

TvaSpread::Block TvaSpread::SelectedBlock() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    Block b;
    if (ranges.isEmpty()) {
        b.c1 = b.c2 = ActiveCol();
        b.r1 = b.r2 = ActiveRow();
        return b;
    }
    b.c1 = b.r1 = INT_MAX;
    b.c2 = b.r2 = 0;
    for (const QTableWidgetSelectionRange& r : ranges) {
        b.c1 = qMin(b.c1, r.leftColumn() + 1);
        b.c2 = qMax(b.c2, r.rightColumn() + 1);
        b.r1 = qMin(b.r1, r.topRow() + 1);
        b.r2 = qMax(b.r2, r.bottomRow() + 1);
    }
    return b;
}

int TvaSpread::SelBlockCol() const
{
    return SelectedBlock().c1;
}
int TvaSpread::SelBlockCol2() const
{
    return SelectedBlock().c2;
}
int TvaSpread::SelBlockRow() const
{
    return SelectedBlock().r1;
}
int TvaSpread::SelBlockRow2() const
{
    return SelectedBlock().r2;
}

void TvaSpread::SelectBlock(const Block& b)
{
    clearSelection();
    if (b.c1 > b.c2 || b.r1 > b.r2)
        return;
    setRangeSelected(QTableWidgetSelectionRange(b.r1 - 1, b.c1 - 1, b.r2 - 1, b.c2 - 1), true);
}

void TvaSpread::ClearCells(const Block& b)
{
    for (int r = b.r1; r <= b.r2; ++r)
        for (int c = b.c1; c <= b.c2; ++c)
            if (!IsLabelCell(c, r) && !KeepComputed(c, r, QString()))
                WriteCell(c, r, QString());
}

bool TvaSpread::KeepComputed(int col, int row, const QString& text)
{
    if (!userCommand_ || !IsComputed(col, row))
        return false;
    if (text != CellText(col, row) && !computedKept_.contains(QPoint(col, row)))
        computedKept_ << QPoint(col, row);
    return true;
}

template <typename F>
void TvaSpread::AsUserChange(const Block& area, const QString& refusal, bool nameKept, F command)
{
    const Block a = Normalised(area.c1, area.r1, area.c2, area.r2);
    QStringList before;
    for (int r = a.r1; r <= a.r2; ++r)
        for (int c = a.c1; c <= a.c2; ++c)
            before << CellText(c, r);
    // A user's command leaves what the window computes as it is, as a key
    // typed there does: the cells around it take what they are given, and
    // the window computes the rest from them.
    computedKept_.clear();
    pastedBeyond_ = 0;
    {
        Silence user(userCommand_);
        command();
    }
    const QList<QPoint> kept = std::exchange(computedKept_, {});
    const int beyond = std::exchange(pastedBeyond_, 0);
    // Told once the whole block is in, so a window that recomputes on a
    // change reads the block as the command left it.
    QList<QPoint> changed;
    qsizetype i = 0;
    for (int r = a.r1; r <= a.r2; ++r)
        for (int c = a.c1; c <= a.c2; ++c)
            if (CellText(c, r) != before[i++])
                changed << QPoint(c, r);
    if (changed.isEmpty()) {
        // Aimed at computed cells alone: said as a key typed there is.
        if (!kept.isEmpty() || beyond > 0) {
            MessageBeep();
            MessageDlg(kept.isEmpty() ? PasteBeyondEdgeText(beyond)
                                      : refusal + (beyond > 0 ? u"\n"_s + PasteBeyondEdgeText(beyond) : QString()),
                       MsgType::Warning, mbOK);
        }
        return;
    }
    Block hit{INT_MAX, INT_MAX, 0, 0};
    for (const QPoint& p : changed) {
        hit = {qMin(hit.c1, p.x()), qMin(hit.r1, p.y()), qMax(hit.c2, p.x()), qMax(hit.r2, p.y())};
        EmitChange(p.x(), p.y());
    }
    emit BlockChanged(hit.c1, hit.r1, hit.c2, hit.r2);
    // Values that went nowhere are told, once the window has taken in the
    // others (a cut or a clear leaves nothing behind: the window computes
    // those cells again from the ones emptied).
    if ((nameKept && !kept.isEmpty()) || beyond > 0) {
        QStringList names;
        for (const QPoint& p : kept)
            names << CellName(p.x(), p.y());
        MessageBeep();
        MessageDlg(PasteNotTakenMessage(kComputedHeld, nameKept ? names : QStringList(), beyond), MsgType::Warning,
                   mbOK);
    }
}

void TvaSpread::CopySelection()
{
    const Block b = SelectedBlock();
    QList<QStringList> rows;
    for (int r = b.r1; r <= b.r2; ++r) {
        QStringList cells;
        for (int c = b.c1; c <= b.c2; ++c)
            cells << CellText(c, r);
        rows << cells;
    }
    QGuiApplication::clipboard()->setText(BlockToClipboardText(rows));
}

template <typename F>
void TvaSpread::ForPasteCells(const Block& b, const QList<QStringList>& rows, F f) const
{
    if (b.c1 < 1 || b.r1 < 1)
        return;
    const bool oneCell = b.c1 == b.c2 && b.r1 == b.r2;
    const int lastRow = oneCell ? rowCount() : b.r2;
    const int lastCol = oneCell ? columnCount() : b.c2;
    for (int i = 0; i < rows.size() && b.r1 + i <= lastRow; ++i)
        for (int j = 0; j < rows[i].size() && b.c1 + j <= lastCol; ++j)
            if (!IsLabelCell(b.c1 + j, b.r1 + i))
                f(b.c1 + j, b.r1 + i, rows[i][j]);
}

void TvaSpread::PasteClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const Block b = SelectedBlock();
    const QList<QStringList> rows = ClipboardTextToBlock(text);
    ForPasteCells(b, rows, [this](int c, int r, const QString& t) {
        if (!KeepComputed(c, r, t))
            WriteCell(c, r, t == CellText(c, r) ? t : Taken(c, r, t));
    });
    // From one cell a block reaches as far as the grid does: what lies
    // beyond its edge is told. A chosen block takes what fits it.
    if (!userCommand_ || b.c1 != b.c2 || b.r1 != b.r2 || b.c1 < 1 || b.r1 < 1)
        return;
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows[i].size(); ++j)
            if ((b.r1 + i > rowCount() || b.c1 + j > columnCount()) && !rows[i][j].trimmed().isEmpty())
                ++pastedBeyond_;
}

void TvaSpread::SetAction(Actions action)
{
    switch (action) {
    case ActionActiveCell: SetActiveCell(col_, row_); break;
    case ActionSelectBlock: SelectBlock(Normalised(col_, row_, col2_, row2_)); break;
    case ActionClear:
        ClearCells(blockMode_ ? Normalised(col_, row_, col2_, row2_) : Normalised(col_, row_, col_, row_));
        break;
    case ActionClipboardCopy: CopySelection(); break;
    case ActionClipboardCut:
        CopySelection();
        ClearCells(SelectedBlock());
        break;
    case ActionClipboardPaste: PasteClipboard(); break;
    }
}

void TvaSpread::AddressBlock(const Block& b)
{
    col_ = b.c1;
    col2_ = b.c2;
    row_ = b.r1;
    row2_ = b.r2;
    SetAction(ActionSelectBlock);
}

void TvaSpread::CutBlock()
{
    const Block b = SelectedBlock();
    AsUserChange(b, kComputedCleared, false, [&] {
        AddressBlock(b);
        SetAction(ActionClipboardCut);
    });
}

void TvaSpread::CopyBlock()
{
    AddressBlock(SelectedBlock());
    SetAction(ActionClipboardCopy);
}

void TvaSpread::PasteBlock()
{
    // One selected cell takes a block as far as it reaches.
    const Block b = SelectedBlock();
    const bool oneCell = b.c1 == b.c2 && b.r1 == b.r2;
    AsUserChange(oneCell ? Block{b.c1, b.r1, columnCount(), rowCount()} : b, kComputedTyped, true,
                 [&] { PasteInto(b); });
}

void TvaSpread::PasteInto(const Block& b)
{
    AddressBlock(b);
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const QList<QStringList> clip = ClipboardTextToBlock(text);
    const bool oneValue = clip.size() == 1 && clip[0].size() == 1;
    const bool fill = (b.c1 == b.c2 || b.r1 == b.r2) && oneValue;
    // A paste goes in whole or not at all.
    QString why;
    auto check = [&](int c, int r, const QString& t) {
        // A computed cell takes nothing, so what it would be given is no entry.
        if (why.isEmpty() && !IsComputed(c, r))
            why = Refusal(c, r, t);
    };
    if (fill) {
        // Each cell of the range takes the value as a paste of its own.
        for (int r = b.r1; r <= b.r2; ++r)
            for (int c = b.c1; c <= b.c2; ++c)
                ForPasteCells(Block{c, r, c, r}, clip, check);
    } else {
        ForPasteCells(b, clip, check);
    }
    if (!why.isEmpty()) {
        MessageBeep();
        MessageDlg(why, MsgType::Warning, mbOK);
        return;
    }
    if (fill) {
        // One copied value fills a column or row range, cell by cell.
        for (int r = b.r1; r <= b.r2; ++r) {
            for (int c = b.c1; c <= b.c2; ++c) {
                AddressBlock(Block{c, r, c, r});
                SetAction(ActionClipboardPaste);
            }
        }
        AddressBlock(b);
        return;
    }
    // A block of several values goes in once: filling cell by cell would lay
    // it down again from every cell and spill it over the rows below.
    SetAction(ActionClipboardPaste);
}

QString TvaSpread::Refusal(int col, int row, const QString& text) const
{
    if (text == CellText(col, row))
        return {};
    if (QString why = EntryRefusal(text, CellBytes(col, row)); !why.isEmpty())
        return why;
    return entryCheck_ ? entryCheck_(col, row, text) : QString();
}

void TvaSpread::SetCellBytes(int col, int row, int bytes)
{
    SetCellLimit(cellBytes_, col, row, bytes);
}

int TvaSpread::CellBytes(int col, int row) const
{
    return CellLimit(cellBytes_, col, row);
}

void TvaSpread::SetTextCells(TextCells cells)
{
    textCells_ = std::move(cells);
    FollowInputMethod();
}

bool TvaSpread::TakesText(int col, int row) const
{
    if (!textCells_ || col < 1 || row < 1 || col > columnCount() || row > rowCount())
        return false;
    return CellType(col, row) == CellTypeEdit && textCells_(col, row);
}

bool TvaSpread::IsComputed(int col, int row) const
{
    if (!computedCells_ || col < 1 || row < 1 || col > columnCount() || row > rowCount())
        return false;
    return CellType(col, row) == CellTypeEdit && computedCells_(col, row);
}

QString TvaSpread::CellName(int col, int row)
{
    if (cellNames_) {
        // The rule reads the headings through GetCellText; the addressed
        // cell stays where the window left it.
        const int c = col_, r = row_;
        const QString name = cellNames_(col, row);
        col_ = c;
        row_ = r;
        if (!name.isEmpty())
            return name;
    }
    const QString heading = DisplayColHeaders() && horizontalHeaderItem(col - 1) ? CellText(col, 0) : QString();
    const QString label = DisplayRowHeaders() && verticalHeaderItem(row - 1) ? CellText(0, row) : QString();
    return CellNameOf(heading, label, col, row);
}

void TvaSpread::FollowInputMethod()
{
    const QModelIndex current = currentIndex();
    SetViewInputMethod(this, current.isValid() && TakesText(current.column() + 1, current.row() + 1));
}

void TvaSpread::inputMethodEvent(QInputMethodEvent* e)
{
    const QModelIndex current = currentIndex();
    // A frozen row's editor is the frozen rows' view's.
    QAbstractItemView* view = IsFrozenRow(current.row()) ? static_cast<QAbstractItemView*>(frozen_) : this;
    if (!ComposeIntoCell(view, e, current.isValid() && TakesText(current.column() + 1, current.row() + 1)))
        QTableWidget::inputMethodEvent(e);
}

void TvaSpread::Refuse(int col, int row, const QString& message)
{
    // The editor is still closing (a focus change may be under way): the
    // message waits until the grid is settled.
    refusal_.col = col;
    refusal_.row = row;
    refusal_.message = message;
    QMetaObject::invokeMethod(this, &TvaSpread::ShowRefusal, Qt::QueuedConnection);
}

void TvaSpread::NoteEntry(int col, int row)
{
    if (enterEnds_)
        return;
    // The editor is still closing, and the cursor may be on its way to
    // another cell: the entry is told once the grid has settled.
    if (!entries_.contains(QPoint(col, row)))
        entries_ << QPoint(col, row);
    QMetaObject::invokeMethod(this, &TvaSpread::TellEntries, Qt::QueuedConnection);
}

void TvaSpread::TellEntries()
{
    const QList<QPoint> entries = std::exchange(entries_, {});
    // A window that has closed meanwhile computes nothing more.
    if (!window()->isVisible())
        return;
    for (const QPoint& cell : entries)
        emit EnteredWithoutEnter(cell.x(), cell.y());
}

void TvaSpread::ShowRefusal()
{
    if (refusal_.message.isEmpty())
        return;
    const QString message = refusal_.message;
    refusal_.message.clear();
    SetActiveCell(refusal_.col, refusal_.row);
    MessageBeep();
    MessageDlg(message, MsgType::Warning, mbOK);
}

void TvaSpread::ClearBlock()
{
    const Block b = SelectedBlock();
    AsUserChange(b, kComputedCleared, false, [&] {
        blockMode_ = true;
        AddressBlock(b);
        SetAction(ActionClear);
        blockMode_ = false;
    });
}

void TvaSpread::ClearRange(int col, int row, int col2, int row2)
{
    const Block b = Normalised(col, row, col2, row2);
    for (int r = b.r1; r <= b.r2; ++r)
        for (int c = b.c1; c <= b.c2; ++c)
            WriteCell(c, r, QString());
}

QString TvaSpread::BlockToClipboardText(const QList<QStringList>& rows)
{
    QString out;
    for (const QStringList& row : rows) {
        for (int j = 0; j < row.size(); ++j) {
            if (j > 0)
                out += QLatin1Char('\t');
            QString cell = row[j];
            if (cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\n')) ||
                cell.contains(QLatin1Char('\r')) || cell.startsWith(QLatin1Char('"'))) {
                cell.replace(QLatin1String("\""), QLatin1String("\"\""));
                cell = QLatin1Char('"') + cell + QLatin1Char('"');
            }
            out += cell;
        }
        out += QLatin1Char('\n');
    }
    return out;
}

QList<QStringList> TvaSpread::ClipboardTextToBlock(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool atFieldStart = true;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (atFieldStart && ch == QLatin1Char('"')) {
            // A quoted cell may hold tabs and line breaks; "" is one quote.
            ++i;
            for (; i < n; ++i) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        cell += QLatin1Char('"');
                        ++i;
                    } else {
                        break;
                    }
                } else {
                    cell += text[i];
                }
            }
            atFieldStart = false;
            continue;
        }
        atFieldStart = false;
        if (ch == QLatin1Char('\t')) {
            row << cell;
            cell.clear();
            atFieldStart = true;
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            if (ch == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            atFieldStart = true;
        } else {
            cell += ch;
        }
    }
    if (!atFieldStart || !row.isEmpty() || !cell.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

// ---------------------------------------------------------------- cursor

int TvaSpread::ActiveCol() const
{
    return currentColumn() + 1;
}

int TvaSpread::ActiveRow() const
{
    return currentRow() + 1;
}

void TvaSpread::SetActiveCell(int col, int row)
{
    if (col >= 1 && row >= 1 && col <= columnCount() && row <= rowCount())
        setCurrentCell(row - 1, col - 1);
}

void TvaSpread::MoveAfterEnter()
{
    const int c = currentColumn();
    const int r = currentRow();
    if (c < 0 || r < 0)
        return;
    auto nextRow = [this](int from) {
        for (int i = from; i < rowCount(); ++i)
            if (!isRowHidden(i))
                return i;
        return -1;
    };
    auto nextCol = [this](int from) {
        for (int i = from; i < columnCount(); ++i)
            if (!isColumnHidden(i))
                return i;
        return -1;
    };
    if (enterAction_ == EnterActionDown) {
        const int nr = nextRow(r + 1);
        if (nr >= 0)
            setCurrentCell(nr, c);
    } else if (enterAction_ == EnterActionNext) {
        const int nc = nextCol(c + 1);
        if (nc >= 0) {
            setCurrentCell(r, nc);
            return;
        }
        const int nr = nextRow(r + 1);
        const int first = nextCol(0);
        if (nr >= 0 && first >= 0)
            setCurrentCell(nr, first);
    }
}

// ---------------------------------------------------------------- size and scrolling

void TvaSpread::SetMaxCols(int n)
{
    Silence s(silent_);
    setColumnCount(qMax(0, n));
}

void TvaSpread::SetMaxRows(int n)
{
    Silence s(silent_);
    setRowCount(qMax(0, n));
}

void TvaSpread::OnColumnsInserted(int first, int last)
{
    for (int c = first; c <= last; ++c)
        ApplyWidth(c + 1);
    if (!currentIndex().isValid() && rowCount() > 0)
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

int TvaSpread::CharWidth() const
{
    return qMax(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

void TvaSpread::ApplyWidth(int col)
{
    const double w = ColumnWidth(col);
    const int px = w > 0 ? qRound(w * CharWidth() + 4) : 0;
    if (col == 0) {
        if (widths_.contains(0))
            verticalHeader()->setFixedWidth(px);
        return;
    }
    if (col > columnCount())
        return;
    if (px > 0)
        horizontalHeader()->resizeSection(col - 1, px);
    setColumnHidden(col - 1, hiddenCols_.value(col) || px == 0);
}

double TvaSpread::ColumnWidth(int col) const
{
    if (col == 0 && !widths_.contains(0))
        return double(verticalHeader()->width() - 4) / CharWidth();
    return widths_.value(col, kDefaultWidth);
}

void TvaSpread::SetColumnWidth(int col, double width)
{
    if (col < 0 || col > columnCount())
        return;
    widths_[col] = qMax(0.0, width);
    ApplyWidth(col);
}

bool TvaSpread::ColHidden(int col) const
{
    return hiddenCols_.value(col);
}

void TvaSpread::SetColHidden(int col, bool hidden)
{
    if (col < 1 || col > columnCount())
        return;
    hiddenCols_[col] = hidden;
    ApplyWidth(col);
}

bool TvaSpread::RowHidden(int row) const
{
    return row >= 1 && row <= rowCount() && isRowHidden(row - 1);
}

void TvaSpread::SetRowHidden(int row, bool hidden)
{
    if (row >= 1 && row <= rowCount())
        setRowHidden(row - 1, hidden);
}

int TvaSpread::RowHeight(int row) const
{
    if (row == 0)
        return horizontalHeader()->height();
    return row >= 1 && row <= rowCount() ? rowHeight(row - 1) : 0;
}

void TvaSpread::SetRowTextHeight(int row, int pixels)
{
    textHeights_[row] = qMax(0, pixels);
    viewport()->update();
}

double TvaSpread::WidthForText(const QString& text) const
{
    // The inverse of ApplyWidth, rounded up to a whole character.
    return std::ceil(double(CellWidthForText(*this, text) - 4) / CharWidth());
}

void TvaSpread::FitCellsToTexts()
{
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int line = showGrid() ? 1 : 0;
    // The last shown column or row of a span, and the pixels the span's
    // shown columns or rows take.
    auto lastShown = [](int first, int count, auto hidden) {
        int last = -1;
        for (int k = first; k < first + count; ++k)
            if (!hidden(k))
                last = k;
        return last;
    };
    auto spanWidth = [this](int c, int n) {
        int w = 0;
        for (int k = c; k < c + n; ++k)
            w += isColumnHidden(k) ? 0 : columnWidth(k);
        return w;
    };
    auto spanHeight = [this](int r, int n) {
        int h = 0;
        for (int k = r; k < r + n; ++k)
            h += isRowHidden(k) ? 0 : rowHeight(k);
        return h;
    };
    QSet<QPair<int, int>> covered;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (covered.contains({r, c}))
                continue;
            const int rows = rowSpan(r, c), cols = columnSpan(r, c);
            // The first cell of a span met row by row is its origin.
            for (int dr = 0; dr < rows; ++dr)
                for (int dc = 0; dc < cols; ++dc)
                    covered.insert({r + dr, c + dc});
            const QTableWidgetItem* it = item(r, c);
            const int lastCol = lastShown(c, cols, [this](int k) { return isColumnHidden(k); });
            const int lastRow = lastShown(r, rows, [this](int k) { return isRowHidden(k); });
            if (!it || lastCol < 0 || lastRow < 0 || it->data(kTypeRole).toInt() == CellTypeCheckBox)
                continue;
            const QString text = DisplayForm(it->text());
            if (text.isEmpty())
                continue;
            const bool wrap = it->data(kWrapRole).toBool();
            if (const int short_ = CellWidthForText(*this, text) - spanWidth(c, cols); !wrap && short_ > 0)
                SetColumnWidth(lastCol + 1, std::ceil(double(columnWidth(lastCol) + short_ - 4) / CharWidth()));
            // Its lines as the cell lays them out.
            QString shown = text;
            shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
            QTextLayout layout(shown, font());
            QTextOption option;
            option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            int lines = 0;
            qreal height = 0;
            const int room = spanWidth(c, cols) - line - 2 * margin;
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine(), ++lines) {
                l.setLineWidth(room);
                height += l.height();
            }
            layout.endLayout();
            const int band = rows == 1 ? RowTextHeight(r + 1) : 0;
            const int shownHeight = (band > 0 ? band : spanHeight(r, rows)) - line;
            const int low = int(std::ceil(height)) - shownHeight;
            if (lines < 2 || low <= 0)
                continue;
            if (band > 0)
                SetRowTextHeight(r + 1, band + low);
            SetRowHeight(lastRow + 1, rowHeight(lastRow) + low);
        }
    }
}

void TvaSpread::SetRowHeight(int row, int pixels)
{
    if (row == 0)
        horizontalHeader()->setFixedHeight(qMax(0, pixels));
    else if (row >= 1 && row <= rowCount())
        setRowHeight(row - 1, qMax(0, pixels));
}

int TvaSpread::TopRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 0 : r + 1;
}

int TvaSpread::LeftCol() const
{
    const int c = columnAt(0);
    return c < 0 ? 0 : c + 1;
}

void TvaSpread::SetTopRow(int row)
{
    // Scrolling is per row: the scroll value counts the shown rows above.
    int shown = 0;
    for (int i = 0; i < row - 1 && i < rowCount(); ++i)
        shown += !isRowHidden(i);
    updateGeometries();
    verticalScrollBar()->setValue(shown);
}

void TvaSpread::SetLeftCol(int col)
{
    int shown = 0;
    for (int i = 0; i < col - 1 && i < columnCount(); ++i)
        shown += !isColumnHidden(i);
    updateGeometries();
    horizontalScrollBar()->setValue(shown);
}

void TvaSpread::SetRowsFrozen(int rows)
{
    frozenRows_ = qMax(0, rows);
    if (frozenRows_ > 0 && !frozen_) {
        frozen_ = new FrozenRowsView(this);
        // Their sizes follow the grid's at once, not at the next layout.
        connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row) {
            if (IsFrozenRow(row))
                updateGeometries();
        });
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometries(); });
    }
    if (frozen_)
        frozen_->setVisible(frozenRows_ > 0);
    updateGeometries();
}

bool TvaSpread::IsFrozenRow(int modelRow) const
{
    return frozen_ && modelRow >= 0 && modelRow < frozenRows_;
}

void TvaSpread::updateGeometries()
{
    if (frozenRows_ == 0) {
        QTableWidget::updateGeometries();
        return;
    }
    // The table lays the viewport out under the column headers; the frozen
    // rows then take the top of that room. Moving the viewport resizes it,
    // which asks for this layout again: that is done here, once more when
    // a scroll bar came or went.
    if (layingOut_)
        return;
    layingOut_ = true;
    // The table's own range ends with the last row at the bottom: the top
    // row beyond that is kept.
    const int top = verticalScrollBar()->value();
    QSize laidOut = viewport()->size();
    for (int pass = 0; pass < 3; ++pass) {
        QTableWidget::updateGeometries();
        LayOutFrozenRows();
        verticalScrollBar()->setValue(top);
        if (viewport()->size() == laidOut)
            break;
        laidOut = viewport()->size();
    }
    layingOut_ = false;
}

void TvaSpread::LayOutFrozenRows()
{
    FrozenRowsView* f = frozen_;
    f->setEditTriggers(editTriggers());
    f->setShowGrid(showGrid());
    f->setWordWrap(wordWrap());
    const int frozen = qMin(frozenRows_, rowCount());
    int height = 0, shownFrozen = 0;
    for (int r = 0; r < frozen; ++r) {
        f->setRowHidden(r, isRowHidden(r));
        if (isRowHidden(r))
            continue;
        f->setRowHeight(r, rowHeight(r));
        height += rowHeight(r);
        ++shownFrozen;
    }
    for (int c = 0; c < columnCount(); ++c) {
        f->setColumnHidden(c, isColumnHidden(c));
        if (!isColumnHidden(c))
            f->setColumnWidth(c, columnWidth(c));
    }
    const QMargins m = viewportMargins();
    setViewportMargins(m.left(), m.top() + height, m.right(), m.bottom());
    const QRect vg = viewport()->geometry();
    const int labels = verticalHeader()->isHidden() ? 0 : m.left();
    f->verticalHeader()->setVisible(labels > 0);
    f->verticalHeader()->setFixedWidth(labels);
    f->setGeometry(vg.left() - labels, vg.top() - height, vg.width() + labels, height);
    verticalHeader()->setGeometry(vg.left() - labels, vg.top(), labels, vg.height());

    // The scroll value counts the shown rows above the top row: it starts
    // with the first row after the frozen ones at the top and, when the rows
    // do not all fit, goes on until the last row is at the top, so that any
    // row can be brought right under the frozen ones.
    int shown = 0, inView = 0;
    for (int r = 0; r < rowCount(); ++r)
        shown += !isRowHidden(r);
    for (int r = rowCount() - 1, h = 0; r >= frozen; --r) {
        if (isRowHidden(r))
            continue;
        h += rowHeight(r);
        if (h > vg.height())
            break;
        ++inView;
    }
    inView = qMax(inView, 1);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(shownFrozen, shown - inView > shownFrozen ? shown - 1 : shownFrozen);
    bar->setPageStep(inView);
    FollowScrollValues();
}

void TvaSpread::FollowScrollValues()
{
    // The table puts the rows' offset back to 0 when every row fits, and at
    // the end of the range lines the last row up with the bottom: here the
    // top row is always the one the value names.
    const int before = verticalHeader()->offset();
    verticalHeader()->setOffsetToSectionPosition(verticalScrollBar()->value());
    if (verticalHeader()->offset() != before)
        viewport()->update();
    if (frozen_->horizontalHeader()->offset() != horizontalHeader()->offset()) {
        frozen_->horizontalHeader()->setOffset(horizontalHeader()->offset());
        frozen_->viewport()->update();
    }
}

QModelIndex TvaSpread::indexAt(const QPoint& p) const
{
    // Above the viewport lie the frozen rows, as drawn there.
    if (frozenRows_ > 0 && p.y() < 0 && p.y() >= -frozen_->height())
        return frozen_->indexAt(QPoint(p.x(), p.y() + frozen_->height()));
    return QTableWidget::indexAt(p);
}

QRect TvaSpread::visualRect(const QModelIndex& index) const
{
    if (IsFrozenRow(index.row()))
        return frozen_->visualRect(index).translated(0, -frozen_->height());
    return QTableWidget::visualRect(index);
}

void TvaSpread::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // A frozen row is in view whatever the top row: only sideways may the
    // grid have to scroll to it.
    if (IsFrozenRow(index.row())) {
        const int top = verticalScrollBar()->value();
        QTableWidget::scrollTo(index, hint);
        verticalScrollBar()->setValue(top);
        return;
    }
    QTableWidget::scrollTo(index, hint);
}

void TvaSpread::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    if (frozenRows_ > 0)
        FollowScrollValues();
}

bool TvaSpread::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    return OpenEditor(index, trigger, event);
}

bool TvaSpread::WouldOpenEditor(const QModelIndex& index, EditTrigger trigger) const
{
    if (!index.isValid() || Editing())
        return false;
    const Qt::ItemFlags flags = index.flags();
    if (!(flags & Qt::ItemIsEditable) || !(flags & Qt::ItemIsEnabled))
        return false;
    // AllEditTriggers is the program's own request (Tab's next cell among
    // them); a click on the selected cell would come back this way later.
    return trigger == AllEditTriggers || ((trigger & editTriggers()) && trigger != SelectedClicked);
}

bool TvaSpread::OpenEditor(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    QPersistentModelIndex cell(index);
    if (WouldOpenEditor(index, trigger)) {
        // A character typed, F2 or a double click asks for the cell; Tab
        // passes computed cells by, and Delete clears a block.
        const auto* key = event && event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        const bool asked = trigger == AnyKeyPressed ? key && !key->text().isEmpty() && key->text()[0].isPrint()
                                                    : trigger != AllEditTriggers;
        if (IsComputed(index.column() + 1, index.row() + 1)) {
            if (asked) {
                MessageBeep();
                MessageDlg(kComputedTyped, MsgType::Warning, mbOK);
            }
            return asked;
        }
        // What the last cell was left with is refused: the cursor goes back
        // there rather than into another cell's editor.
        if (!refusal_.message.isEmpty()) {
            ShowRefusal();
            return true;
        }
        // What the last cell's entry computes or fills in is written while no
        // editor is open, so the editor opens on it and typing replaces it.
        TellEntries();
        if (!cell.isValid() || cell != currentIndex())
            return false;
    }
    // A frozen row's editor opens where the row is drawn.
    if (IsFrozenRow(cell.row()))
        return frozen_->EditCell(cell, trigger, event);
    return QTableWidget::edit(cell, trigger, event);
}

QModelIndex TvaSpread::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const qsizetype cols = columnCount(), cells = cols * rowCount();
    if ((action != MoveNext && action != MovePrevious) || !current.isValid() || cells == 0)
        return QTableWidget::moveCursor(action, modifiers);
    // Tab goes from one cell that takes typing to the next, row by row, and
    // from the last round to the first; the only such cell is its own next.
    const qsizetype from = current.row() * cols + current.column();
    const qsizetype step = action == MoveNext ? 1 : -1;
    for (qsizetype i = 1; i <= cells; ++i) {
        const qsizetype at = ((from + step * i) % cells + cells) % cells;
        if (TabStop(int(at / cols), int(at % cols)))
            return model()->index(int(at / cols), int(at % cols));
    }
    // A grid with no such cell moves as a table does.
    return QTableWidget::moveCursor(action, modifiers);
}

bool TvaSpread::TabStop(int modelRow, int modelCol) const
{
    if (isRowHidden(modelRow) || isColumnHidden(modelCol))
        return false;
    const QModelIndex index = model()->index(modelRow, modelCol);
    const int col = modelCol + 1, row = modelRow + 1;
    if (!(index.flags() & Qt::ItemIsEnabled) || CellType(col, row) == CellTypeStaticText || IsComputed(col, row))
        return false;
    if (tabPassedCells_ && tabPassedCells_(col, row))
        return false;
    // Cells joined into one are reached at the first of them: the others
    // share its rectangle with the cell before them.
    const QRect rect = QTableWidget::visualRect(index);
    if (rowSpan(modelRow, modelCol) > 1 && modelRow > 0 &&
        QTableWidget::visualRect(model()->index(modelRow - 1, modelCol)) == rect)
        return false;
    if (columnSpan(modelRow, modelCol) > 1 && modelCol > 0 &&
        QTableWidget::visualRect(model()->index(modelRow, modelCol - 1)) == rect)
        return false;
    return true;
}

void TvaSpread::SetScrollBars(int kind)
{
    scrollBars_ = kind & ScrollBarsBoth;
    setHorizontalScrollBarPolicy((scrollBars_ & ScrollBarsHorizontal) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((scrollBars_ & ScrollBarsVertical) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool TvaSpread::DisplayColHeaders() const
{
    return !horizontalHeader()->isHidden();
}
bool TvaSpread::DisplayRowHeaders() const
{
    return !verticalHeader()->isHidden();
}
void TvaSpread::SetDisplayColHeaders(bool on)
{
    horizontalHeader()->setVisible(on);
    if (frozenRows_ > 0)
        updateGeometries();
}
void TvaSpread::SetDisplayRowHeaders(bool on)
{
    verticalHeader()->setVisible(on);
    if (frozenRows_ > 0)
        updateGeometries();
}

// ---------------------------------------------------------------- cell types and looks

template <typename F>
void TvaSpread::ForCells(int col, int row, F f)
{
    const int c1 = col == -1 ? 1 : col, c2 = col == -1 ? columnCount() : col;
    const int r1 = row == -1 ? 1 : row, r2 = row == -1 ? rowCount() : row;
    Silence s(silent_);
    for (int r = qMax(1, r1); r <= qMin(r2, rowCount()); ++r)
        for (int c = qMax(1, c1); c <= qMin(c2, columnCount()); ++c)
            f(CellItem(c, r, true));
}

TvaSpread::CellTypes TvaSpread::CellType(int col, int row) const
{
    if (col < 1 || row < 1 || col > columnCount() || row > rowCount())
        return CellTypeEdit;
    const QTableWidgetItem* it = item(row - 1, col - 1);
    return it ? CellTypes(it->data(kTypeRole).toInt()) : CellTypeEdit;
}

void TvaSpread::SetCellType(int col, int row, CellTypes type)
{
    ForCells(col, row, [type](QTableWidgetItem* it) {
        const bool wasCheck = it->data(kTypeRole).toInt() == CellTypeCheckBox;
        it->setData(kTypeRole, int(type));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        switch (type) {
        case CellTypeEdit:
        case CellTypeComboBox: flags |= Qt::ItemIsEditable; break;
        case CellTypeStaticText: break;
        case CellTypeCheckBox: flags |= Qt::ItemIsUserCheckable; break;
        }
        it->setFlags(flags);
        if (type == CellTypeCheckBox && !wasCheck) {
            it->setCheckState(it->text().trimmed() == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
            it->setText(QString());
        } else if (type != CellTypeCheckBox && wasCheck) {
            it->setData(Qt::CheckStateRole, QVariant());
        }
    });
}

QStringList TvaSpread::ComboItems(int col, int row) const
{
    if (col < 1 || row < 1 || col > columnCount() || row > rowCount() || !item(row - 1, col - 1))
        return {};
    return item(row - 1, col - 1)->data(kItemsRole).toStringList();
}

void TvaSpread::SetComboItems(int col, int row, const QStringList& items)
{
    ForCells(col, row, [&items](QTableWidgetItem* it) { it->setData(kItemsRole, items); });
}

void TvaSpread::SetCellAlignment(int col, int row, Qt::Alignment alignment)
{
    ForCells(col, row, [alignment](QTableWidgetItem* it) { it->setTextAlignment(alignment); });
}

Qt::Alignment TvaSpread::CellAlignment(int col, int row) const
{
    if (col < 1 || row < 1 || col > columnCount() || row > rowCount() || !item(row - 1, col - 1))
        return Qt::AlignLeft | Qt::AlignVCenter;
    const QVariant v = item(row - 1, col - 1)->data(Qt::TextAlignmentRole);
    return v.isValid() ? Qt::Alignment(v.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TvaSpread::SetCellWordWrap(int col, int row, bool wrap)
{
    ForCells(col, row, [wrap](QTableWidgetItem* it) { it->setData(kWrapRole, wrap); });
}

QColor TvaSpread::CellBackColor(int col, int row) const
{
    if (col >= 1 && row >= 1 && col <= columnCount() && row <= rowCount()) {
        const QTableWidgetItem* it = item(row - 1, col - 1);
        if (it && it->background().style() != Qt::NoBrush)
            return it->background().color();
    }
    return palette().color(QPalette::Base);
}

void TvaSpread::SetCellBackColor(int col, int row, const QColor& color)
{
    ForCells(col, row, [&color](QTableWidgetItem* it) { it->setBackground(QBrush(color)); });
}

// ---------------------------------------------------------------- events

void TvaSpread::EmitChange(int col, int row)
{
    if (CellType(col, row) == CellTypeCheckBox)
        emit ButtonClicked(col, row, CellText(col, row) == QLatin1String("1"));
    emit Change(col, row);
}

void TvaSpread::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (silent_ > 0)
        return;
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
        for (int c = topLeft.column(); c <= bottomRight.column(); ++c)
            EmitChange(c + 1, r + 1);
}

QString TvaSpread::TypedText(int col, int row) const
{
    if (typing_ && typingCell_ == QPoint(col, row))
        return typing_->text();
    return CellText(col, row);
}

void TvaSpread::WatchTyping(QLineEdit* line, int col, int row)
{
    typing_ = line;
    typingCell_ = QPoint(col, row);
    connect(line, &QLineEdit::textChanged, this, [this, line, col, row] {
        if (typing_ == line)
            emit TypedTextChanged(col, row);
    });
}

void TvaSpread::EndTyping(QWidget* editor)
{
    if (!typing_ || typing_.data() != editor)
        return;
    typing_ = nullptr;
    emit TypedTextChanged(typingCell_.x(), typingCell_.y());
}

bool TvaSpread::Editing() const
{
    return state() == QAbstractItemView::EditingState || (frozen_ && frozen_->Editing());
}

bool TvaSpread::CommitEdit()
{
    if (state() == QAbstractItemView::EditingState)
        CommitOpenEditor(*this);
    else if (frozen_ && frozen_->Editing())
        CommitOpenEditor(*frozen_);
    if (!refusal_.message.isEmpty()) {
        ShowRefusal();
        return false;
    }
    // The command reads what the entries computed.
    TellEntries();
    return true;
}

bool TvaSpread::HandleKeyPress(QKeyEvent* e, QWidget* editor)
{
    enterRefused_ = false;
    int key = e->key();
    emit KeyDown(key, e->modifiers());
    if (key == 0)
        return true;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (editor) {
            // The editor is the viewport's or the frozen rows'.
            QAbstractItemDelegate* owner =
                frozen_ && frozen_->isAncestorOf(editor) ? frozen_->itemDelegate() : delegate_;
            // Enter's own handlers take this entry.
            enterEnds_ = true;
            emit owner->commitData(editor);
            enterEnds_ = false;
            emit owner->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        // A refused entry keeps the cursor on its cell and says why; the
        // window's handlers of Enter compute nothing from it.
        if (!refusal_.message.isEmpty()) {
            enterRefused_ = true;
            ShowRefusal();
            return true;
        }
        QChar ch(QLatin1Char('\r'));
        emit KeyPress(ch);
        if (!ch.isNull())
            MoveAfterEnter();
        return true;
    }
    if (!editor) {
        // Backspace on a computed cell asks to empty it, as Delete does.
        const QModelIndex current = currentIndex();
        if (key == Qt::Key_Backspace && e->modifiers() == Qt::NoModifier && current.isValid() &&
            IsComputed(current.column() + 1, current.row() + 1)) {
            MessageBeep();
            MessageDlg(kComputedCleared, MsgType::Warning, mbOK);
            return true;
        }
        if (e->matches(QKeySequence::Copy)) {
            CopyBlock();
            return true;
        }
        if (e->matches(QKeySequence::Cut)) {
            CutBlock();
            return true;
        }
        if (e->matches(QKeySequence::Paste)) {
            PasteBlock();
            return true;
        }
    }
    const QString t = e->text();
    if (!t.isEmpty() && (t[0].isPrint() || t[0] == QLatin1Char('\b') || t[0] == QChar(27))) {
        QChar ch = t[0];
        emit KeyPress(ch);
        if (ch.isNull())
            return true;
    }
    return false;
}

void TvaSpread::keyPressEvent(QKeyEvent* e)
{
    if (HandleKeyPress(e, nullptr)) {
        e->accept();
        return;
    }
    // A typed key opens the editor and is handed on to it; its events have
    // been sent already.
    forwardingKey_ = true;
    QTableWidget::keyPressEvent(e);
    forwardingKey_ = false;
}

bool TvaSpread::SwallowRefusedEnter(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const bool refused = enterRefused_;
    enterRefused_ = false;
    return refused;
}

void TvaSpread::keyReleaseEvent(QKeyEvent* e)
{
    if (!e->isAutoRepeat() && SwallowRefusedEnter(e->key())) {
        e->accept();
        return;
    }
    if (!e->isAutoRepeat()) {
        int key = e->key();
        emit KeyUp(key, e->modifiers());
        if (key == 0) {
            e->accept();
            return;
        }
        // Every grid clears its selection with Delete as the block menus'
        // "消去" does, so the values can still be pasted back; in a cell
        // being edited Delete only takes a character.
        if (key == Qt::Key_Delete && e->modifiers() == Qt::NoModifier && !Editing()) {
            CutBlock();
            e->accept();
            return;
        }
    }
    QTableWidget::keyReleaseEvent(e);
}

void TvaSpread::mousePressEvent(QMouseEvent* e)
{
    if (!PressMouse(e, e->position().toPoint()))
        QTableWidget::mousePressEvent(e);
}

bool TvaSpread::PressMouse(QMouseEvent* e, QPoint at)
{
    emit MouseDown(e->button(), e->modifiers(), at.x(), at.y());
    // The right button leaves cursor and selection alone: its menu acts on them.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return true;
    }
    return false;
}

void TvaSpread::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::RightButton)
        QTableWidget::mouseReleaseEvent(e);
    ReleaseMouse(e, e->position().toPoint());
}

void TvaSpread::ReleaseMouse(QMouseEvent* e, QPoint at)
{
    const bool right = e->button() == Qt::RightButton;
    emit MouseUp(e->button(), e->modifiers(), at.x(), at.y());
    if (right) {
        if (popupMenu_)
            popupMenu_->popup(e->globalPosition().toPoint());
        e->accept();
        return;
    }
    if (e->button() == Qt::LeftButton && !selectedRanges().isEmpty()) {
        const Block b = SelectedBlock();
        if (b.c1 != b.c2 || b.r1 != b.r2)
            emit BlockSelected(b.c1, b.r1, b.c2, b.r2);
    }
}

void TvaSpread::wheelEvent(QWheelEvent* e)
{
    if (!(scrollBars_ & ScrollBarsVertical)) {
        QTableWidget::wheelEvent(e);
        return;
    }
    // One row per step, whatever the desktop's wheel setting.
    const int dy = e->angleDelta().y();
    QScrollBar* bar = verticalScrollBar();
    if (dy > 0)
        bar->setValue(bar->value() - 1);
    else if (dy < 0)
        bar->setValue(bar->value() + 1);
    e->accept();
}
