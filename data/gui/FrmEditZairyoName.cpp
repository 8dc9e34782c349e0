/*
 * Edits an ordered list of names per kind, with one kind per tab. Showing the window loads the
 * current tab's list. The buttons add, remove and reorder entries in the list box only, and the
 * menu item replaces the list with the mix-definition names. OK writes the whole list back under
 * the tab's kind, and nothing is written before that.
 */
#include "data/gui/FrmEditZairyoName.h"

#include <QShowEvent>

#include "platform/ReportErrors.h"
#include "ui_FrmEditZairyoName.h"

GlobalWindow<TfrmEditZairyoName> frmEditZairyoName;

TfrmEditZairyoName::TfrmEditZairyoName(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEditZairyoName>()), index_(std::make_unique<TZairyoIndex>())
{
    ui->setupUi(this);
    ui->Button4->setVisible(false);
    // A database that cannot be opened is reported, not fatal to the start.
    ReportErrors([] { TZairyoIndex::CreateTable(); });

    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditZairyoName::Button1Click);
    // Enter in the box adds, as the button does.
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &TfrmEditZairyoName::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmEditZairyoName::Button2Click);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TfrmEditZairyoName::SpeedButton1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TfrmEditZairyoName::SpeedButton2Click);
    connect(ui->LoadNames1, &QAction::triggered, this, &TfrmEditZairyoName::LoadNames1Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TfrmEditZairyoName::Button4Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TfrmEditZairyoName::Button3Click);
    connect(ui->Close1, &QAction::triggered, this, &QDialog::close);
}

TfrmEditZairyoName::~TfrmEditZairyoName() = default;

void TfrmEditZairyoName::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TfrmEditZairyoName::FormActivate()
{
    // The kind is the tab's index.
    index_->ZKubun = ui->PageControl1->currentIndex();
    ui->ListBox1->clear();
    // The list is cleared before the read, so a failed read leaves it empty.
    ReportErrors([this] { ui->ListBox1->addItems(TZairyoIndex::ListKind(index_->ZKubun)); });
    ui->Edit1->setFocus();
}

void TfrmEditZairyoName::Button1Click()
{
    // Empty text is not added; a repeated name is.
    if (!ui->Edit1->text().isEmpty()) {
        ui->ListBox1->addItem(ui->Edit1->text());
        ui->Edit1->clear();
    }
    ui->Edit1->setFocus();
}

void TfrmEditZairyoName::Button2Click()
{
    const int row = ui->ListBox1->currentRow();
    if (row < 0)
        return;
    // takeItem gives up ownership, so the item is deleted here.
    delete ui->ListBox1->takeItem(row);
    // The selection stays at the same row, or moves to the new last one: removing the last of five
    // (row 4) selects row 3.
    if (ui->ListBox1->count() > 0)
        ui->ListBox1->setCurrentRow(qMin(row, ui->ListBox1->count() - 1));
}

void TfrmEditZairyoName::Swap(int from, int to)
{
    // With no selection (-1) or a target outside the list nothing moves, so the top item does not
    // go up nor the bottom one down.
    if (from < 0 || to < 0 || to >= ui->ListBox1->count())
        return;
    QListWidgetItem* item = ui->ListBox1->takeItem(from);
    ui->ListBox1->insertItem(to, item);
    ui->ListBox1->setCurrentRow(to);
}

void TfrmEditZairyoName::SpeedButton1Click()
{
    const int row = ui->ListBox1->currentRow();
    Swap(row, row - 1);
}

void TfrmEditZairyoName::SpeedButton2Click()
{
    const int row = ui->ListBox1->currentRow();
    Swap(row, row + 1);
}

void TfrmEditZairyoName::LoadNames1Click()
{
    ReportErrors([this] {
        const QStringList names = TGozaiDef::ListNames();
        ui->ListBox1->clear();
        ui->ListBox1->addItems(names);
    });
}

void TfrmEditZairyoName::Button4Click()
{
    ui->ListBox1->clear();
    LoadNames1Click();
}

void TfrmEditZairyoName::Button3Click()
{
    QStringList names;
    for (int i = 0; i < ui->ListBox1->count(); ++i)
        names << ui->ListBox1->item(i)->text();
    // The kind is read again, so the list is stored under the tab showing at OK.
    index_->ZKubun = ui->PageControl1->currentIndex();
    // The window closes only when storing went through.
    if (ReportErrors([&] { TZairyoIndex::StoreKind(index_->ZKubun, names); }))
        accept();
}
