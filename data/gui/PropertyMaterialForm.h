#pragma once
#include <QString>
#include <memory>
#include <type_traits>

#include "data/gui/MaterialForm.h"
#include "platform/gui/VaSpread.h"

// The registration window of a kind whose grid is one property per row: the
// title in column 0, the test record's measured value in column 1 ("性状値")
// and the header's standard value in column 2 ("規格値"). The kind gives
// Test.Value.Value[], Header.Standard.Value[] and PropertyTitle(i).
template <class Kind>
class TPropertyMaterialForm : public TMaterialForm {
protected:
    static constexpr int kValueCol = 1, kStandardCol = 2;
    static constexpr int kProperties = int(std::extent_v<decltype(Kind::Test.Value.Value)>);

    TPropertyMaterialForm(QWidget* parent, Kind*& working) : TMaterialForm(parent), kind_(working) {}

    // After Bind: the cells take no more than the record's fields hold.
    void LimitCells()
    {
        StringGrid1->SetCellBytes(kValueCol, -1, kFieldBytes<decltype(Kind::Test.Value.Value)>);
        StringGrid1->SetCellBytes(kStandardCol, -1, kFieldBytes<decltype(Kind::Header.Standard.Value)>);
    }

    void WriteTitles() override
    {
        StringGrid1->SetCellText(0, 0, QString::fromUtf8("項目"));
        StringGrid1->SetCellText(kValueCol, 0, QString::fromUtf8("性状値"));
        StringGrid1->SetCellText(kStandardCol, 0, QString::fromUtf8("規格値"));
        for (int i = 0; i < kProperties; ++i)
            StringGrid1->SetCellText(0, i + 1, Kind::PropertyTitle(i));
    }

    void StoreValues() override
    {
        for (int i = 0; i < kProperties; ++i) {
            kind_->Test.Value.Value[i].Set(StoredCell(kValueCol, i + 1));
            kind_->Header.Standard.Value[i].Set(StoredCell(kStandardCol, i + 1));
        }
    }

    void ShowValues() override
    {
        for (int i = 0; i < kProperties; ++i) {
            ShowCell(kValueCol, i + 1, kind_->Test.Value.Value[i].Str());
            ShowCell(kStandardCol, i + 1, kind_->Header.Standard.Value[i].Str());
        }
    }

    WorkingObject<Kind> kind_;
};
