/*
 * Edits the ordered list of kinds of work. Opening the window loads the stored names into
 * ListBox1. Button1 inserts the text of Edit2, while Button3 and the arrow buttons remove and move
 * rows; none of this touches the table. Button2 rewrites the whole table from the list in one
 * transaction and closes, while Delete1 removes one named kind from the table at once. Button1
 * being enabled marks text in Edit2 not yet added to the list.
 */
#include "data/gui/frmEditKosyu.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include "data/ProjectTables.h"
#include "data/gui/RegistryLists.h"
#include "foundation/Trim.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/MessageDlg.h"
#include "platform/ReportErrors.h"
#include "ui_frmEditKosyu.h"

TfrmEditKosyu::TfrmEditKosyu(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmEditKosyu>())
{
    ui->setupUi(this);
    setFixedSize(size());
    CentreOnScreen(this);
    TKosyu::CreateKosyuTable();
    connect(ui->Edit2, &QLineEdit::textChanged, this, [this] { ui->Button1->setEnabled(true); });
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditKosyu::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmEditKosyu::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TfrmEditKosyu::Button3Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { MoveSelectedItem(ui->ListBox1, -1); });
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { MoveSelectedItem(ui->ListBox1, +1); });
    connect(ui->New1, &QAction::triggered, this, &TfrmEditKosyu::New1Click);
    connect(ui->Delete1, &QAction::triggered, this, &TfrmEditKosyu::Delete1Click);
    connect(ui->Close1, &QAction::triggered, this, &QDialog::reject);
}

TfrmEditKosyu::~TfrmEditKosyu() = default;

void TfrmEditKosyu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once per opening, so switching windows never drops an edited list.
    if (!event->spontaneous())
        FormActivate();
}

void TfrmEditKosyu::FormActivate()
{
    QStringList names;
    ReportErrors([&] { TKosyu::ListKosyu(names); });
    ui->ListBox1->clear();
    ui->ListBox1->addItems(names);
    ui->Edit2->clear();
    // Disabled after the clear, because clearing Edit2 fires textChanged, which enables Button1
    // again.
    ui->Button1->setEnabled(false);
    if (ui->ListBox1->count() > 0)
        ui->ListBox1->setCurrentRow(0);
}

void TfrmEditKosyu::Button1Click()
{
    const int row = ui->ListBox1->currentRow();
    // The new name goes above the current row, or at the end when there is none: with A, B and B
    // current, the list becomes A, new, B.
    ui->ListBox1->insertItem(row < 0 ? ui->ListBox1->count() : row, ui->Edit2->text());
    ui->Edit2->clear();
    ui->Edit2->setFocus();
    ui->Button1->setEnabled(false);
}

void TfrmEditKosyu::Button3Click()
{
    // With no current row takeItem returns null, and deleting null does nothing.
    delete ui->ListBox1->takeItem(ui->ListBox1->currentRow());
}

void TfrmEditKosyu::Button2Click()
{
    // Text still waiting in Edit2 is added first, so it is stored rather than lost.
    if (ui->Button1->isEnabled())
        Button1Click();
    QStringList names;
    for (int i = 0; i < ui->ListBox1->count(); ++i)
        names << ui->ListBox1->item(i)->text();
    // All or nothing: a failure leaves the stored list and the window as
    // they were.
    const bool saved = ReportErrors([&] {
        ProjectTables::Rewrite([&] {
            TKosyu::DeleteAllKosyu();
            for (int i = 0; i < names.size(); ++i) {
                // IDs follow the list order from 1, so the first row gets 1 and the tenth gets 10.
                kosyu_.ID = i + 1;
                kosyu_.Load(names[i]);
                kosyu_.SaveKosyu();
            }
        });
    });
    if (saved)
        accept();
}

void TfrmEditKosyu::New1Click()
{
    kosyu_.Clear();
    ui->Edit2->setText(kosyu_.Kosyumei);
}

void TfrmEditKosyu::Delete1Click()
{
    // Removes the one kind of work named in 工種名, after asking.
    kosyu_.Kosyumei = TrimBlanks(ui->Edit2->text());
    // A blank name matches nothing to delete, so it only beeps.
    if (kosyu_.Kosyumei.isEmpty()) {
        MessageBeep();
        return;
    }
    if (MessageDlg(QStringLiteral("本当に削除しますか？"), MsgType::Warning, mbOKCancel, QString(), mbCancel) != mrOk)
        return;
    if (!ReportErrors([&] { kosyu_.DeleteKosyu(); }))
        return;
    // The rest of the list stays as edited.
    for (int i = ui->ListBox1->count() - 1; i >= 0; --i)
        if (TrimBlanks(ui->ListBox1->item(i)->text()) == kosyu_.Kosyumei)
            delete ui->ListBox1->takeItem(i);
}
