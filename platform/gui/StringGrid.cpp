#include "platform/gui/StringGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"
#include "platform/gui/ByteLimit.h"

namespace {

// Gives the editor of a cell the byte limit of its column.
class CellEditorDelegate : public QStyledItemDelegate {
public:
    explicit CellEditorDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const int bytes = grid_->ColBytes(index.column());
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && bytes > 0)
            LimitBytes(line, bytes);
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // An editor text the program set is not checked as it goes in: the
        // cell still takes only what its field holds.
        const int bytes = grid_->ColBytes(index.column());
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && bytes > 0 && !NameLimit::Fits(line->text(), bytes) &&
                                                           line->text() != index.data(Qt::EditRole).toString()) {
            MessageBeep();
            QToolTip::showText(line->mapToGlobal(QPoint(0, line->height())), ByteLimitMessage(bytes), line);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TStringGrid* grid_;
};

}  // namespace

int CellWidthForText(const QTableView& view, const QString& text)
{
    // The item delegates lay their text out this far inside the cell.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return view.fontMetrics().horizontalAdvance(text) + 2 * margin + (view.showGrid() ? 1 : 0);
}

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setDefaultSectionSize(64);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegate(new CellEditorDelegate(this));
}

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
    // The new cells name their column's limit too.
    const QMap<int, int> limits = colBytes_;
    for (auto it = limits.cbegin(); it != limits.cend(); ++it)
        SetColBytes(it.key(), it.value());
}

QString TStringGrid::Cells(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    if (QTableWidgetItem* it = item(row, col))
        it->setText(text);
}

void TStringGrid::SetColBytes(int col, int bytes)
{
    if (bytes > 0)
        colBytes_.insert(col, bytes);
    else
        colBytes_.remove(col);
    const QString tip = bytes > 0 ? ByteLimitTip(bytes) : QString();
    for (int r = fixedRows_; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, col))
            it->setToolTip(tip);
}

void TStringGrid::ClearCells()
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c)
            SetCells(c, r, QString());
    }
}

void TStringGrid::FitToCells()
{
    int w = 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c)
        w += columnWidth(c);
    int h = 2 * frameWidth();
    for (int r = 0; r < rowCount(); ++r)
        h += rowHeight(r);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedSize(w, h);
}

void TStringGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    emit entered();
}
