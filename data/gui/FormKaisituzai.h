#pragma once
#include <memory>

#include "data/Kaisituzai.h"
#include "data/gui/PropertyMaterialForm.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class FormKaisituzai;
}

// "改質剤の登録": the registration window of the modifiers. It owns the
// working instance `Kaisituzai`. All seven properties have a row of their own,
// so every value saved is one the user saw.
class TFormKaisituzai : public TPropertyMaterialForm<TKaisituzai> {
    Q_OBJECT

public:
    explicit TFormKaisituzai(QWidget* parent = nullptr);
    ~TFormKaisituzai() override;

private:
    std::unique_ptr<Ui::FormKaisituzai> ui;
};

extern GlobalWindow<TFormKaisituzai> FormKaisituzai;
