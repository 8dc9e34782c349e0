#pragma once
#include <memory>

#include "data/Tenkazai.h"
#include "data/gui/PropertyMaterialForm.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class FormTenkazai;
}

// "再生添加剤の登録": the registration window of the recycling additives. It
// owns the working instance `Tenkazai`.
class TFormTenkazai : public TPropertyMaterialForm<TTenkazai> {
    Q_OBJECT

public:
    explicit TFormTenkazai(QWidget* parent = nullptr);
    ~TFormTenkazai() override;

private:
    std::unique_ptr<Ui::FormTenkazai> ui;
};

extern GlobalWindow<TFormTenkazai> FormTenkazai;
