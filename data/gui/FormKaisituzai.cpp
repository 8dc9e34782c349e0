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
    SetGridSizes({123, 67, 66}, 15);
    NewEntry();
}

TFormKaisituzai::~TFormKaisituzai()
{
    if (Kaisituzai == kind_.get())
        Kaisituzai = nullptr;
}
