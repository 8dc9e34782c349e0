#include "data/gui/FrmEditRyudoRange.h"

#include "foundation/Conv.h"
#include "foundation/gui/CentreOnScreen.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/NValEdit.h"
#include "platform/ReportErrors.h"
#include "ui_FrmEditRyudoRange.h"

GlobalWindow<TfrmEditRyudoRange> frmEditRyudoRange;

TfrmEditRyudoRange::TfrmEditRyudoRange(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmEditRyudoRange>()), row_(std::make_unique<TRyudoRange>())
{
    ui->setupUi(this);
    connect(ui->NValEdit1, &TNValEdit::Change, this, &TfrmEditRyudoRange::NValEdit1Change);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditRyudoRange::Button1Click);
    // Its grid scrolls its own columns: on a narrow screen the window is
    // made narrower, down to what its layout needs.
    // Made narrower, it opens whole on the screen rather than over its owner.
    if (FitToScreen(this, {}, minimumSizeHint()))
        CentreOnScreen(this);
}

TfrmEditRyudoRange::~TfrmEditRyudoRange() = default;

void TfrmEditRyudoRange::NValEdit1Change()
{
    ReportErrors([this] {
        row_->LoadRyudoRange(TruncToInt(ui->NValEdit1->Value()));
        for (int c = 0; c < TRyudoRange::kCount; ++c)
            ui->vaSpread1->SetCellText(c + 1, 1, row_->R[c]);
    });
}

void TfrmEditRyudoRange::Button1Click()
{
    ReportErrors([this] {
        row_->LoadRyudoRange(TruncToInt(ui->NValEdit1->Value()));
        for (int c = 0; c < TRyudoRange::kCount; ++c)
            row_->R[c] = ui->vaSpread1->GetCellText(c + 1, 1);
        row_->SaveRyudoRange();
    });
}
