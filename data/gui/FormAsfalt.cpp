/*
 * Registers asphalt binders in the working object `Asfalt` through the material form's binding.
 * Each grid row is a property and the columns are new asphalt, after mixing, and the standard
 * values. StoreValues copies the cells into Test and Header and takes the H-F type from CheckBox4;
 * ShowValues does the reverse. Toggling CheckBox4 only retitles the two type-dependent rows.
 */
#include "data/gui/FormAsfalt.h"

#include <QCheckBox>

#include "platform/gui/VaSpread.h"
#include "ui_FormAsfalt.h"

GlobalWindow<TFormAsfalt> FormAsfalt;

namespace {
// Columns of the grid: the new asphalt, after mixing, the standard values.
constexpr int kNewCol = 1, kMixedCol = 2, kStandardCol = 3;
}  // namespace

TFormAsfalt::TFormAsfalt(QWidget* parent)
    : TMaterialForm(parent), ui(std::make_unique<Ui::FormAsfalt>()), asfalt_(::Asfalt)
{
    ui->setupUi(this);
    Options options;
    options.weekdayLabel = "Label7";
    options.trimTexts = true;
    options.clearOnNew = true;
    Bind(asfalt_.get(), ui->ClientArea, options);
    // Widths for the title column and the three value columns, with rows 15 pixels high.
    SetGridSizes({134, 57, 53, 53}, 15);
    // Row i + 1 holds property i because row 0 holds the headings.
    NumbersIn(StringGrid1, {kNewCol, kMixedCol}, {kAsfaltDensity + 1, kAsfaltDesignPenetration + 1});
    // Each column takes no more bytes than the field it is stored into.
    StringGrid1->SetCellBytes(kNewCol, -1, kFieldBytes<decltype(asfalt_->Test.Value.NewAsphalt)>);
    StringGrid1->SetCellBytes(kMixedCol, -1, kFieldBytes<decltype(asfalt_->Test.Value.AfterMixing)>);
    StringGrid1->SetCellBytes(kStandardCol, -1, kFieldBytes<decltype(asfalt_->Header.Standard.Value)>);

    CheckBox1 = ui->CheckBox1;
    CheckBox2 = ui->CheckBox2;
    CheckBox3 = ui->CheckBox3;
    CheckBox4 = ui->CheckBox4;
    // What the main window takes of the asphalt: a choice for the run, not a
    // value of the material.
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        box->setProperty("notData", true);
    connect(CheckBox4, &QCheckBox::clicked, this, &TFormAsfalt::CheckBox4Click);
    // The window starts on an empty entry with its titles written.
    NewEntry();
}

TFormAsfalt::~TFormAsfalt() = default;

void TFormAsfalt::WriteTitles()
{
    StringGrid1->SetCellText(kNewCol, 0, QString::fromUtf8("新アス"));
    StringGrid1->SetCellText(kMixedCol, 0, QString::fromUtf8("混合後"));
    StringGrid1->SetCellText(kStandardCol, 0, QString::fromUtf8("規格値"));
    for (int i = 0; i < kAsfaltProperties; ++i)
        StringGrid1->SetCellText(0, i + 1, TAsfalt::PropertyTitle(i, CheckBox4 && CheckBox4->isChecked()));
}

void TFormAsfalt::WriteTypeTitles()
{
    // Properties 11 and 12 sit in rows 12 and 13.
    for (int i : {11, 12})
        StringGrid1->SetCellText(0, i + 1, TAsfalt::PropertyTitle(i, CheckBox4->isChecked()));
}

void TFormAsfalt::StoreValues()
{
    for (int i = 0; i < kAsfaltProperties; ++i) {
        asfalt_->Test.Value.NewAsphalt[i].Set(StoredCell(kNewCol, i + 1));
        asfalt_->Test.Value.AfterMixing[i].Set(StoredCell(kMixedCol, i + 1));
        asfalt_->Header.Standard.Value[i].Set(StoredCell(kStandardCol, i + 1));
    }
    asfalt_->SetTypeHF(CheckBox4->isChecked());
}

void TFormAsfalt::ShowValues()
{
    for (int i = 0; i < kAsfaltProperties; ++i) {
        ShowCell(kNewCol, i + 1, asfalt_->Test.Value.NewAsphalt[i].Str());
        ShowCell(kMixedCol, i + 1, asfalt_->Test.Value.AfterMixing[i].Str());
        ShowCell(kStandardCol, i + 1, asfalt_->Header.Standard.Value[i].Str());
    }
    // setChecked does not emit clicked, so CheckBox4Click does not run here and the titles are
    // rewritten directly.
    CheckBox4->setChecked(asfalt_->IsTypeHF());
    WriteTypeTitles();
}

void TFormAsfalt::FormActivate()
{
    // The titles are rewritten on every activation.
    WriteTitles();
}

void TFormAsfalt::CheckBox4Click()
{
    WriteTypeTitles();
}
