#include "data/gui/FormKaisituzai.h"

#include "ui_FormKaisituzai.h"

GlobalWindow<TFormKaisituzai> FormKaisituzai;

TFormKaisituzai::TFormKaisituzai(QWidget* parent)
    : TPropertyMaterialForm(parent, ::Kaisituzai), ui(std::make_unique<Ui::FormKaisituzai>())
{
    ui->setupUi(this);
    Options options;
    options.weekdayLabel = "Label7";
    options.trimTexts = true;
    Bind(kind_.get(), ui->ClientArea, options);
    // The title column is wider than designed so "ＢＦ粘度[ＢＭ型25℃]" is
    // not cut in the fonts we have.
    SetGridSizes({142, 67, 66}, 15);
    NumbersIn(StringGrid1, {kValueCol}, {kKaisituzaiDensity + 1});
    LimitCells();
    NewEntry();
}

TFormKaisituzai::~TFormKaisituzai() = default;
