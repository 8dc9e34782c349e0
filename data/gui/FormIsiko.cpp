/*
 * Registers stone powders in the working instance `Isiko`. The sieve-value form binds the rows of
 * TIsiko to the test values and the standard.
 */
#include "data/gui/FormIsiko.h"

#include "ui_FormIsiko.h"

GlobalWindow<TFormIsiko> FormIsiko;

TFormIsiko::TFormIsiko(QWidget* parent)
    : TSieveValueForm(parent), ui(std::make_unique<Ui::FormIsiko>()), isiko_(::Isiko)
{
    ui->setupUi(this);
    Bind(isiko_.get(), ui->ClientArea, SieveValueOptions());
    BindRows(TIsiko::Rows, isiko_->Test.Value, isiko_->Header.Standard);
    // Wide enough for the full-width titles.
    SetGridSizes({132, 78, 74}, 18);
    NewEntry();
}

TFormIsiko::~TFormIsiko() = default;
