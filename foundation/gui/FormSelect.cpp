/*
 * A modal one-list chooser: its buttons end it with 1 (choose) or 2 (close), and a double-click on
 * a line acts as a press of the choose button.
 */
#include "foundation/gui/FormSelect.h"

#include <QListWidget>
#include <QPushButton>

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormSelect.h"

GlobalWindow<TFormSelect> FormSelect;

TFormSelect::TFormSelect(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormSelect>())
{
    ui->setupUi(this);
    ListBox1 = ui->ListBox1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    // It is centred once, when it is made, not each time it is shown.
    CentreOnScreen(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, BitBtn1, &QPushButton::click);
}

TFormSelect::~TFormSelect()
{
    if (FormSelect == this)
        FormSelect = nullptr;
}
