/*
 * Project editor. koji_ holds the project being edited: the pick list behind Button1 fills it from
 * the database, and TakeScreen fills it from the screen before a save or delete. Button2's caption
 * is its state. Any edit of the texts, boxes or style buttons turns it to 登録, a successful save
 * turns it back to 閉じる, and pressing it as 閉じる accepts the window. The Simei1, Hacchusya1 and
 * Ukeoisya1 actions open the person, client and contractor editors modally over this one.
 */
#include "data/gui/frmEditKoji.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "data/gui/RegistryLists.h"
#include "data/gui/frmEditHacchusya.h"
#include "data/gui/frmEditSimei.h"
#include "data/gui/frmEditUkeoisya.h"
#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "ui_frmEditKoji.h"

namespace {
// Button2Click compares the caption with kRegister, so these strings must match what Changed and
// FormActivate set.
const QString kRegister = QStringLiteral("登録");
const QString kClose = QStringLiteral("閉じる");
}  // namespace

TfrmEditKoji::TfrmEditKoji(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEditKoji>()), styles_(new QButtonGroup(this))
{
    ui->setupUi(this);
    setFixedSize(size());
    // Button ids 0, 1 and 2 are the koji_.Yoshiki values that ShowKoji and TakeScreen exchange.
    styles_->addButton(ui->RadioButton1, 0);
    styles_->addButton(ui->RadioButton2, 1);
    styles_->addButton(ui->RadioButton3, 2);
    for (TComboBox* box : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3})
        box->SetSorted(false);  // the tables list them in order
    CentreOnScreen(this);
    // This call has no ReportErrors, so a database error here leaves the constructor and reaches
    // the caller.
    TKoji::CreateKojiTables();

    connect(ui->Edit1, &QLineEdit::textChanged, this, &TfrmEditKoji::Changed);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TfrmEditKoji::Changed);
    for (TComboBox* box : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3})
        connect(box, &QComboBox::editTextChanged, this, &TfrmEditKoji::Changed);
    // idClicked fires only on a user click, so the check that SetRadioGroup1Index makes from
    // ShowKoji does not count as a change.
    connect(styles_, &QButtonGroup::idClicked, this, &TfrmEditKoji::Changed);

    connect(ui->ComboBox3, &TComboBox::DropDown, this,
            [this] { ListIntoBox(ui->ComboBox3, THacchusya::ListHacchusya); });
    connect(ui->ComboBox2, &TComboBox::DropDown, this, [this] { ListIntoBox(ui->ComboBox2, TUkeoisya::ListUkeoisya); });
    connect(ui->ComboBox1, &TComboBox::DropDown, this, [this] { ListIntoBox(ui->ComboBox1, TSimei::ListNames); });
    // A pick from a box loads into koji_ at once; TakeScreen loads again by the box text before
    // any save.
    connect(ui->ComboBox3, &TComboBox::Click, this,
            [this] { ReportErrors([&] { koji_.Hacchusya.LoadHacchusya(ui->ComboBox3->Text()); }); });
    connect(ui->ComboBox2, &TComboBox::Click, this,
            [this] { ReportErrors([&] { koji_.Ukeoisya.LoadUkeoisya(ui->ComboBox2->Text()); }); });

    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditKoji::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmEditKoji::Button2Click);
    connect(ui->New1, &QAction::triggered, this, &TfrmEditKoji::New1Click);
    connect(ui->Delete1, &QAction::triggered, this, &TfrmEditKoji::Delete1Click);
    connect(ui->Close1, &QAction::triggered, this, &QDialog::reject);
    connect(ui->Simei1, &QAction::triggered, this, &TfrmEditKoji::Simei1Click);
    connect(ui->Hacchusya1, &QAction::triggered, this, &TfrmEditKoji::Hacchusya1Click);
    connect(ui->Ukeoisya1, &QAction::triggered, this, &TfrmEditKoji::Ukeoisya1Click);
    // 一覧印刷 has no list to print yet, and ヘルプ (F1) no help file: both
    // stay without effect.
}

TfrmEditKoji::~TfrmEditKoji()
{
    // The boxes are deleted by the QDialog base after this class's members are gone. Cutting their
    // connections keeps their last signals from reaching Changed or the lambdas.
    for (TComboBox* box : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3})
        box->disconnect(this);
}

int TfrmEditKoji::RadioGroup1Index() const
{
    return styles_->checkedId();
}

void TfrmEditKoji::SetRadioGroup1Index(int index)
{
    // An index with no button, such as -1, leaves the current check as it is.
    if (QAbstractButton* b = styles_->button(index))
        b->setChecked(true);
}

void TfrmEditKoji::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once per opening: coming back from the person, client or contractor
    // editor must not throw away what is being typed.
    if (!event->spontaneous())
        FormActivate();
}

void TfrmEditKoji::FormActivate()
{
    ReportErrors([] { TKoji::CreateKojiTables(); });
    ShowKoji();
    // The setText calls in ShowKoji can fire textChanged and so Changed, which sets 登録. The
    // caption is set afterwards so a freshly shown project offers 閉じる.
    ui->Button2->setText(kClose);
}

void TfrmEditKoji::ShowKoji()
{
    ui->Edit1->setText(koji_.Code);
    ui->Edit2->setText(koji_.Kojimei);
    ui->ComboBox3->SetText(koji_.Hacchusya.Hacchusyamei);
    ui->ComboBox2->SetText(koji_.Ukeoisya.Ukeoisyamei);
    ui->ComboBox1->SetText(koji_.Dairinin.Name);
    SetRadioGroup1Index(koji_.Yoshiki);
}

void TfrmEditKoji::TakeScreen()
{
    koji_.Code = ui->Edit1->text();
    koji_.Kojimei = ui->Edit2->text();
    koji_.Hacchusya.LoadHacchusya(ui->ComboBox3->Text());
    koji_.Ukeoisya.LoadUkeoisya(ui->ComboBox2->Text());
    // Runs inside the caller's ReportErrors. A failing load stops the save or deletion, leaving
    // koji_ with the fields set so far.
    koji_.Dairinin.Load(ui->ComboBox1->Text());
    koji_.Yoshiki = RadioGroup1Index();
}

void TfrmEditKoji::Changed()
{
    ui->Button2->setText(kRegister);
}

void TfrmEditKoji::Button1Click()
{
    const QString picked = PickFromList(this, QStringLiteral("工事選択"), TKoji::ListCodeNames);
    if (picked.isEmpty())
        return;
    // The project is loaded by the text before the colon of the picked entry; ShowKoji then
    // redraws every field.
    if (ReportErrors([&] { koji_.Load(TextBeforeColon(picked)); }))
        ShowKoji();
}

void TfrmEditKoji::Button2Click()
{
    // Any caption other than 登録 closes with accept and saves nothing.
    if (ui->Button2->text() != kRegister) {
        accept();
        return;
    }
    // A failed save keeps the offer to register what is on the screen.
    if (ReportErrors([&] {
            TakeScreen();
            koji_.SaveKoji();
        }))
        ui->Button2->setText(kClose);
}

void TfrmEditKoji::New1Click()
{
    // Only the texts are cleared; the style buttons and koji_ keep their values, and the clearing
    // fires Changed.
    ui->Edit1->clear();
    ui->Edit2->clear();
    for (TComboBox* box : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3})
        box->SetText({});
    ui->Edit1->setFocus();
}

void TfrmEditKoji::Delete1Click()
{
    if (MessageDlg(QStringLiteral("本当に削除しますか？"), MsgType::Warning, mbOKCancel, QString(), mbCancel) != mrOk)
        return;
    ReportErrors([&] {
        TakeScreen();
        koji_.DeleteKoji();
    });
}

void TfrmEditKoji::Simei1Click()
{
    // An editor's constructor can raise a database error, so each editor is built inside
    // ReportErrors.
    ReportErrors([&] {
        TfrmEditSimei editor(this);
        // On OK, the editor's Edit2 text goes into ComboBox1, which fires Changed.
        if (editor.exec() == 1)
            ui->ComboBox1->SetText(editor.Edit2->text());
    });
}

void TfrmEditKoji::Hacchusya1Click()
{
    ReportErrors([&] { TfrmEditHacchusya(this).exec(); });
}

void TfrmEditKoji::Ukeoisya1Click()
{
    ReportErrors([&] { TfrmEditUkeoisya(this).exec(); });
}
