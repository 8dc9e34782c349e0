/*
 * Binds the additive-material working object to the form through TMaterialForm, with a single
 * value column in StringGrid1. StoreValues and ShowValues copy grid row i+1 to and from value i,
 * because row 0 holds the headings. The options keep the typed texts untrimmed and keep the form's
 * contents from one showing to the next.
 */
#include "data/gui/FormTenkaZairyo.h"

#include "platform/gui/VaSpread.h"
#include "ui_FormTenkaZairyo.h"

GlobalWindow<TFormTenkaZairyo> FormTenkaZairyo;

namespace {
constexpr int kValueCol = 1;
}

TFormTenkaZairyo::TFormTenkaZairyo(QWidget* parent)
    : TMaterialForm(parent), ui(std::make_unique<Ui::FormTenkaZairyo>()), tenkaZairyo_(::TenkaZairyo)
{
    ui->setupUi(this);
    Options options;
    options.weekdayLabel = "Label3";
    options.trimTexts = false;
    options.clearOnShow = false;
    options.deleteDateCaption = "データ削除";
    Bind(tenkaZairyo_.get(), ui->ClientArea, options);
    SetGridSizes({90, 84}, 15);
    // Of the value column, only row 1 is limited to numbers.
    NumbersIn(StringGrid1, {kValueCol}, {1});  // the density
    StringGrid1->SetCellBytes(kValueCol, -1, kFieldBytes<decltype(tenkaZairyo_->Test.Value.Value)>);
    NewEntry();
}

TFormTenkaZairyo::~TFormTenkaZairyo() = default;

void TFormTenkaZairyo::WriteTitles()
{
    StringGrid1->SetCellText(kValueCol, 0, QString::fromUtf8("性状値"));
    StringGrid1->SetCellText(0, 1, QString::fromUtf8("密度"));
    // Rows after the density get blank titles. When kTenkaZairyoValues is 1, this loop writes
    // nothing.
    for (int row = 2; row <= kTenkaZairyoValues; ++row)
        StringGrid1->SetCellText(0, row, {});
}

void TFormTenkaZairyo::StoreValues()
{
    // Texts go through StoredCell untrimmed, because trimTexts was set to false in the
    // constructor.
    for (int i = 0; i < kTenkaZairyoValues; ++i)
        tenkaZairyo_->Test.Value.Value[i].Set(StoredCell(kValueCol, i + 1));
}

void TFormTenkaZairyo::ShowValues()
{
    for (int i = 0; i < kTenkaZairyoValues; ++i)
        ShowCell(kValueCol, i + 1, tenkaZairyo_->Test.Value.Value[i].Str());
}
