#include "data/gui/frmListBox.h"

#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <algorithm>

#include "foundation/gui/CentreOnScreen.h"
#include "platform/gui/WidestEntry.h"
#include "ui_frmListBox.h"

// The lines are laid out at one size, that of one line measured by the
// view: this gives it the width of the widest line, so every line can be
// scrolled into view whole.
class TfrmListBox::Lines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int width = 0;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::max(size.width(), width));
        return size;
    }
};

TfrmListBox::TfrmListBox(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmListBox>()), items_(new QStringListModel(this))
{
    ui->setupUi(this);
    setFixedSize(size());
    ListBox1 = ui->ListBox1;
    Button1 = ui->Button1;
    ListBox1->setModel(items_);
    lines_ = new Lines(ListBox1);
    ListBox1->setItemDelegate(lines_);
    // Lines are picked, never edited in place.
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CentreOnScreen(this);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(ListBox1, &QAbstractItemView::doubleClicked, Button1, &QPushButton::click);
}

TfrmListBox::~TfrmListBox() = default;

void TfrmListBox::SetItems(const QStringList& items)
{
    lines_->width = 0;
    items_->setStringList(items);
    lines_->width = WidestEntryWidth(ListBox1);
}

QStringList TfrmListBox::Items() const
{
    return items_->stringList();
}

bool TfrmListBox::SelectItem(const QString& text)
{
    const int row = int(items_->stringList().indexOf(text));
    if (row < 0)
        return false;
    ListBox1->setCurrentIndex(items_->index(row));
    return true;
}

QString TfrmListBox::PickedItem() const
{
    const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : selected.first().data().toString();
}
