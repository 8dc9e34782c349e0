/*
 * Sets up the tree picker. Choose ends the dialog with 1 and cancel with 2. Double-clicking a node
 * acts as choose, so callers read the selection only on answer 1.
 */
#include "quality/gui/FormSelectTree.h"

#include <QPushButton>
#include <QTreeWidget>

#include "foundation/gui/CentreOnScreen.h"
#include "ui_FormSelectTree.h"

TFormSelectTree::TFormSelectTree(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormSelectTree>())
{
    ui->setupUi(this);
    ttTreeView1 = ui->ttTreeView1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    CentreOnScreen(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
    connect(ttTreeView1, &QTreeWidget::itemDoubleClicked, BitBtn1, &QPushButton::click);
}

TFormSelectTree::~TFormSelectTree() = default;
