/*
 * Stores one row of hot-bin ratios by id: the button loads the row of the typed id into row_,
 * overwrites every ratio with the grid's single row, and saves it, all under ReportErrors.
 */
#include "data/gui/FrmEditHotbinHaigoritu.h"

#include "foundation/Conv.h"
#include "foundation/gui/NValEdit.h"
#include "platform/ReportErrors.h"
#include "ui_FrmEditHotbinHaigoritu.h"

GlobalWindow<TfrmEditHotbinHaigoritu> frmEditHotbinHaigoritu;

TfrmEditHotbinHaigoritu::TfrmEditHotbinHaigoritu(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEditHotbinHaigoritu>()), row_(std::make_unique<THotbinHaigoritu>())
{
    ui->setupUi(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditHotbinHaigoritu::Button1Click);
}

TfrmEditHotbinHaigoritu::~TfrmEditHotbinHaigoritu() = default;

void TfrmEditHotbinHaigoritu::Button1Click()
{
    ReportErrors([this] {
        // The typed value is truncated to an id: 3.9 gives row 3.
        row_->LoadHotbinHaigoritu(TruncToInt(ui->NValEdit1->Value()));
        for (int c = 0; c < THotbinHaigoritu::kCount; ++c)
            row_->D[c] = StrToFloatLoose(ui->vaSpread1->GetCellText(c + 1, 1));
        row_->SaveHotbinHaigoritu();
    });
}
