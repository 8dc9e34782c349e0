#pragma once
#include <memory>

#include "data/TenkaZairyo.h"
#include "data/gui/MaterialForm.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class FormTenkaZairyo;
}

// "添加材料の登録": the registration window of the additive materials. It
// owns the working instance `TenkaZairyo`. Unlike the other kinds it keeps
// what it showed between showings, stores the texts as typed, and has one
// button "登録" that saves and closes.
class TFormTenkaZairyo : public TMaterialForm {
    Q_OBJECT

public:
    explicit TFormTenkaZairyo(QWidget* parent = nullptr);
    ~TFormTenkaZairyo() override;

protected:
    void WriteTitles() override;
    void StoreValues() override;
    void ShowValues() override;

private:
    std::unique_ptr<Ui::FormTenkaZairyo> ui;
    WorkingObject<TTenkaZairyo> tenkaZairyo_;
};

extern GlobalWindow<TFormTenkaZairyo> FormTenkaZairyo;
