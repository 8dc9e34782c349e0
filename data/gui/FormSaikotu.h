#pragma once
#include <memory>

#include "data/SaiSeikotuzai.h"
#include "data/gui/AggregateForm.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class FormSaikotu;
}

// "再生骨材の登録": the registration window of the recycled aggregates. It owns
// the working instance `SaiSeikotuzai`; StringGrid2 holds the four
// properties of the old material with their standards.
class TFormSaikotu : public TAggregateForm {
    Q_OBJECT

public:
    explicit TFormSaikotu(QWidget* parent = nullptr);
    ~TFormSaikotu() override;

    void SetHeadings() override;

protected:
    void StoreValues() override;
    void ShowValues() override;
    void FormActivate() override;

private:
    std::unique_ptr<Ui::FormSaikotu> ui;
    WorkingObject<TSaiSeikotuzai> saikotu_;
};

extern GlobalWindow<TFormSaikotu> FormSaikotu;
