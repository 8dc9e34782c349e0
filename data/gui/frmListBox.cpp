#include "data/gui/frmListBox.h"

#include <QListWidget>
#include <QPushButton>

#include "foundation/gui/CentreOnScreen.h"
#include "ui_frmListBox.h"

TfrmListBox::TfrmListBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmListBox>())
{
    ui->setupUi(this);
    setFixedSize(size());
    ListBox1 = ui->ListBox1;
    Button1 = ui->Button1;
    CentreOnScreen(this);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, Button1, &QPushButton::click);
}

TfrmListBox::~TfrmListBox() = default;

QString TfrmListBox::PickedItem() const
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}
