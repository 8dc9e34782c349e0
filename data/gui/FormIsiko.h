#pragma once
#include <memory>

#include "data/Isiko.h"
#include "data/gui/SieveValueForm.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class FormIsiko;
}

// "石粉の登録": the registration window of the stone powders. It owns the
// working instance `Isiko` and serves both stone-powder slots of a mixture:
// the caller decides which slot receives what was saved.
class TFormIsiko : public TSieveValueForm {
    Q_OBJECT

public:
    explicit TFormIsiko(QWidget* parent = nullptr);
    ~TFormIsiko() override;

private:
    std::unique_ptr<Ui::FormIsiko> ui;
    WorkingObject<TIsiko> isiko_;
};

extern GlobalWindow<TFormIsiko> FormIsiko;
