/*
 * Registers pigments in the working instance `Ganryo`. The sieve-value form binds the rows of
 * TGanryo to the test values and the standard.
 */
#include "data/gui/FormGanryo.h"

#include "ui_FormGanryo.h"

GlobalWindow<TFormGanryo> FormGanryo;

TFormGanryo::TFormGanryo(QWidget* parent)
    : TSieveValueForm(parent), ui(std::make_unique<Ui::FormGanryo>()), ganryo_(::Ganryo)
{
    ui->setupUi(this);
    Bind(ganryo_.get(), ui->ClientArea, SieveValueOptions());
    BindRows(TGanryo::Rows, ganryo_->Test.Value, ganryo_->Header.Standard);
    // Wide enough for the full-width titles.
    SetGridSizes({140, 71, 70}, 18);
    NewEntry();
}

TFormGanryo::~TFormGanryo() = default;
