/*
 * Edits one contractor record at a time through ukeoisya_, which sits between the fields and the
 * table. ShowUkeoisya copies it into the fields, and TakeScreen copies the trimmed fields back
 * before each save or delete. Choosing a name from the drop-down loads that record, New1 blanks
 * it, Button1 saves it and Delete1 deletes the record named in the box. An event filter on Edit2
 * gives an empty company name the contractor's name when the field gains focus.
 */
#include "data/gui/frmEditUkeoisya.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include "data/gui/RegistryLists.h"
#include "foundation/Trim.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/ReportErrors.h"
#include "ui_frmEditUkeoisya.h"

TfrmEditUkeoisya::TfrmEditUkeoisya(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmEditUkeoisya>())
{
    ui->setupUi(this);
    setFixedSize(size());
    ui->ComboBox1->SetSorted(false);  // the table lists them in order
    CentreOnScreen(this);
    ui->Edit2->installEventFilter(this);
    connect(ui->ComboBox1, &TComboBox::DropDown, this, &TfrmEditUkeoisya::ComboBox1DropDown);
    connect(ui->ComboBox1, &TComboBox::Click, this, &TfrmEditUkeoisya::ComboBox1Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditUkeoisya::Button1Click);
    connect(ui->New1, &QAction::triggered, this, &TfrmEditUkeoisya::New1Click);
    connect(ui->Delete1, &QAction::triggered, this, &TfrmEditUkeoisya::Delete1Click);
    connect(ui->Close1, &QAction::triggered, this, &QDialog::reject);
    // ヘルプ (F1) stays without effect: no help file ships with the program.
}

TfrmEditUkeoisya::~TfrmEditUkeoisya()
{
    // Undone first so that focus changes and choices during teardown no longer reach handlers that
    // use the controls.
    ui->Edit2->removeEventFilter(this);
    ui->ComboBox1->disconnect(this);
}

bool TfrmEditUkeoisya::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Edit2 && event->type() == QEvent::FocusIn)
        Edit2Enter();
    // The filter only watches; passing the event on lets Edit2 take the focus as usual.
    return QDialog::eventFilter(watched, event);
}

void TfrmEditUkeoisya::Edit2Enter()
{
    if (ui->Edit2->text().isEmpty())
        ui->Edit2->setText(ui->ComboBox1->Text());
}

void TfrmEditUkeoisya::ShowUkeoisya()
{
    ui->ComboBox1->SetText(ukeoisya_.Ukeoisyamei);
    ui->Edit1->setText(ukeoisya_.Jusyo);
    ui->Edit2->setText(ukeoisya_.Kaisya);
    ui->Edit3->setText(ukeoisya_.Daihyosya);
    ui->CheckBox1->setChecked(ukeoisya_.JVFlag);
}

void TfrmEditUkeoisya::TakeScreen()
{
    ukeoisya_.Ukeoisyamei = TrimBlanks(ui->ComboBox1->Text());
    ukeoisya_.Jusyo = TrimBlanks(ui->Edit1->text());
    ukeoisya_.Kaisya = TrimBlanks(ui->Edit2->text());
    ukeoisya_.Daihyosya = TrimBlanks(ui->Edit3->text());
    ukeoisya_.JVFlag = ui->CheckBox1->isChecked();
}

void TfrmEditUkeoisya::ComboBox1DropDown()
{
    ListIntoBox(ui->ComboBox1, TUkeoisya::ListUkeoisya);
}

void TfrmEditUkeoisya::ComboBox1Click()
{
    // The fields change only after a successful load; a failed one leaves the screen as typed.
    if (ReportErrors([&] { ukeoisya_.LoadUkeoisya(ui->ComboBox1->Text()); }))
        ShowUkeoisya();
}

void TfrmEditUkeoisya::Button1Click()
{
    TakeScreen();
    ReportErrors([&] { ukeoisya_.SaveUkeoisya(); });
}

void TfrmEditUkeoisya::New1Click()
{
    ukeoisya_.ClearUkeoisya();
    ShowUkeoisya();
}

void TfrmEditUkeoisya::Delete1Click()
{
    TakeScreen();
    ReportErrors([&] { ukeoisya_.DeleteUkeoisya(); });
}
