#include "data/gui/frmEditSimei.h"

#include <QLineEdit>
#include <QPushButton>

#include "data/gui/RegistryLists.h"
#include "foundation/gui/CentreOnScreen.h"
#include "platform/ReportErrors.h"
#include "ui_frmEditSimei.h"

TfrmEditSimei::TfrmEditSimei(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmEditSimei>())
{
    ui->setupUi(this);
    setFixedSize(size());
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    CentreOnScreen(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditSimei::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmEditSimei::Button2Click);
    connect(ui->New1, &QAction::triggered, this, &TfrmEditSimei::New1Click);
    connect(ui->Delete1, &QAction::triggered, this, &TfrmEditSimei::Delete1Click);
    connect(ui->Close1, &QAction::triggered, this, &QDialog::reject);
    // ヘルプ (F1) stays without effect: no help file ships with the program.
}

TfrmEditSimei::~TfrmEditSimei() = default;

void TfrmEditSimei::Button1Click()
{
    simei_.Furigana = Edit1->text();
    simei_.Name = Edit2->text();
    // A failed save keeps the window open with what was typed.
    if (ReportErrors([&] { simei_.Save(); }))
        done(1);
}

void TfrmEditSimei::Button2Click()
{
    const QString picked = PickFromList(this, QStringLiteral("氏名の選択"), TSimei::ListNames);
    if (picked.isEmpty())
        return;
    if (ReportErrors([&] { simei_.Load(picked); })) {
        Edit1->setText(simei_.Furigana);
        Edit2->setText(simei_.Name);
    }
}

void TfrmEditSimei::New1Click()
{
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TfrmEditSimei::Delete1Click()
{
    // The person last loaded or saved, whatever the boxes show now.
    ReportErrors([&] { simei_.Delete(); });
}
