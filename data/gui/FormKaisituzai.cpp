#include "data/gui/FormKaisituzai.h"

#include "ui_FormKaisituzai.h"

TFormKaisituzai* FormKaisituzai = nullptr;

TFormKaisituzai::TFormKaisituzai(QWidget* parent)
    : TPropertyMaterialForm(parent), ui(std::make_unique<Ui::FormKaisituzai>())
{
    Kaisituzai = kind_.get();
    ui->setupUi(this);
    Options options;
    options.weekdayLabel = "Label7";
    options.trimTexts = true;
    Bind(kind_.get(), ui->ClientArea, options);
    // The title column is wider than designed so "ＢＦ粘度[ＢＭ型25℃]" is
    // not cut in the fonts we have.
    SetGridSizes({142, 67, 66}, 15);
    NewEntry();
}

TFormKaisituzai::~TFormKaisituzai()
{
    if (Kaisituzai == kind_.get())
        Kaisituzai = nullptr;
}
