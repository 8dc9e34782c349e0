/*
 * Builds the recycling-additive window on the shared property-material form. It binds the kind
 * object to the client area, sizes the grid and admits numbers only in the density cell. It starts
 * with an empty entry.
 */
#include "data/gui/FormTenkazai.h"

#include "platform/gui/ComboBox.h"
#include "ui_FormTenkazai.h"

GlobalWindow<TFormTenkazai> FormTenkazai;

TFormTenkazai::TFormTenkazai(QWidget* parent)
    : TPropertyMaterialForm(parent, ::Tenkazai), ui(std::make_unique<Ui::FormTenkazai>())
{
    ui->setupUi(this);
    Options options;
    options.weekdayLabel = "Label7";
    options.trimTexts = true;
    Bind(kind_.get(), ui->ClientArea, options);
    SetGridSizes({123, 79, 78}, 15);
    NumbersIn(StringGrid1, {kValueCol}, {1});  // the density
    LimitCells();
    // The weekday follows every change of the name as well.
    connect(ComboBox1, &QComboBox::editTextChanged, this, &TFormTenkazai::ShowWeekday);
    // Starts blank: the name, the date and the weekday label begin empty.
    NewEntry();
}

TFormTenkazai::~TFormTenkazai() = default;
