#include "data/gui/FormTenkazai.h"

#include "platform/gui/ComboBox.h"
#include "ui_FormTenkazai.h"

TFormTenkazai* FormTenkazai = nullptr;

TFormTenkazai::TFormTenkazai(QWidget* parent) : TPropertyMaterialForm(parent), ui(std::make_unique<Ui::FormTenkazai>())
{
    Tenkazai = kind_.get();
    ui->setupUi(this);
    Options options;
    options.weekdayLabel = "Label7";
    options.trimTexts = true;
    Bind(kind_.get(), ui->ClientArea, options);
    SetGridSizes({123, 79, 78}, 15);
    // The weekday follows every change of the name as well.
    connect(ComboBox1, &QComboBox::editTextChanged, this, &TFormTenkazai::ShowWeekday);
    NewEntry();
}

TFormTenkazai::~TFormTenkazai()
{
    if (Tenkazai == kind_.get())
        Tenkazai = nullptr;
}
