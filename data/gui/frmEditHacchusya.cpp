/*
 * Client editor. Picking a name from the box loads that client into hacchusya_ and shows its
 * officer. 登録 and 削除 reload the client by the typed name, put the typed officer over the loaded
 * one, and then save or delete. 新規 clears the record and shows it. A reported error leaves the
 * screen as it was.
 */
#include "data/gui/frmEditHacchusya.h"

#include <QLineEdit>
#include <QPushButton>

#include "data/gui/RegistryLists.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/ReportErrors.h"
#include "ui_frmEditHacchusya.h"

TfrmEditHacchusya::TfrmEditHacchusya(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmEditHacchusya>())
{
    ui->setupUi(this);
    setFixedSize(size());
    ui->ComboBox1->SetSorted(false);  // the table lists them in order
    CentreOnScreen(this);
    connect(ui->ComboBox1, &TComboBox::DropDown, this, &TfrmEditHacchusya::ComboBox1DropDown);
    connect(ui->ComboBox1, &TComboBox::Click, this, &TfrmEditHacchusya::ComboBox1Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditHacchusya::Button1Click);
    connect(ui->New1, &QAction::triggered, this, &TfrmEditHacchusya::New1Click);
    connect(ui->Delete1, &QAction::triggered, this, &TfrmEditHacchusya::Delete1Click);
    connect(ui->Close1, &QAction::triggered, this, &QDialog::reject);
    // ヘルプ (F1) stays without effect: no help file ships with the program.
}

TfrmEditHacchusya::~TfrmEditHacchusya()
{
    // The box is deleted later by the QDialog base, after this class's members are gone. Cutting
    // its connections first keeps any signal it sends then from reaching these handlers.
    ui->ComboBox1->disconnect(this);
}

void TfrmEditHacchusya::ShowHacchusya()
{
    ui->ComboBox1->SetText(hacchusya_.Hacchusyamei);
    ui->Edit1->setText(hacchusya_.Syokusimei);
}

void TfrmEditHacchusya::ComboBox1DropDown()
{
    ListIntoBox(ui->ComboBox1, THacchusya::ListHacchusya);
}

void TfrmEditHacchusya::ComboBox1Click()
{
    // The screen is updated only when the load succeeded.
    if (ReportErrors([&] { hacchusya_.LoadHacchusya(ui->ComboBox1->Text()); }))
        ShowHacchusya();
}

void TfrmEditHacchusya::Button1Click()
{
    const QString officer = ui->Edit1->text();
    ReportErrors([&] {
        // The officer is read before the reload and set after it, so the text on screen is what
        // gets saved.
        hacchusya_.LoadHacchusya(ui->ComboBox1->Text());
        hacchusya_.Syokusimei = officer;
        hacchusya_.SaveHacchusya();
    });
}

void TfrmEditHacchusya::New1Click()
{
    hacchusya_.ClearHacchusya();
    ShowHacchusya();
}

void TfrmEditHacchusya::Delete1Click()
{
    const QString officer = ui->Edit1->text();
    ReportErrors([&] {
        hacchusya_.LoadHacchusya(ui->ComboBox1->Text());
        hacchusya_.Syokusimei = officer;
        hacchusya_.DeleteHacchusya();
    });
}
