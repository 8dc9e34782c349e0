#include "data/gui/frmEditSimei.h"

#include <QLineEdit>
#include <QPushButton>

#include "data/Simei.h"
#include "platform/ReportErrors.h"
#include "ui_frmEditSimei.h"

TfrmEditSimei::TfrmEditSimei(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmEditSimei>())
{
    ui->setupUi(this);
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Button1 = ui->Button1;
    connect(Button1, &QPushButton::clicked, this, &TfrmEditSimei::Button1Click);
}

TfrmEditSimei::~TfrmEditSimei() = default;

void TfrmEditSimei::Button1Click()
{
    // A failed save keeps the window open, so the name is not taken as registered.
    const bool saved = ReportErrors([this] {
        TSimei simei;
        simei.Furigana = Edit1->text();
        simei.Name = Edit2->text();
        simei.Save();
    });
    if (saved)
        done(1);
}
