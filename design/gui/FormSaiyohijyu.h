#pragma once
#include <memory>

#include "design/gui/StepWindow.h"

class QButtonGroup;
class TvaSpread;

namespace Ui {
class TFormSaiyohijyu;
}

// Step 6 of the data-entry sequence: the density every later calculation
// uses for each material of the mixture. Owns the lookup SaiyoHijyu.
class TFormSaiyohijyu : public StepWindow {
    Q_OBJECT
public:
    explicit TFormSaiyohijyu(QWidget* owner = nullptr);
    ~TFormSaiyohijyu() override;

    TvaSpread* vaSpread11;
    QButtonGroup* RadioGroup1;

    // The table again from the material slots under the chosen rule.
    void Refill();

protected:
    void FormShow() override;
    void StoreStep() override;
    bool event(QEvent* event) override;

private:
    std::unique_ptr<Ui::TFormSaiyohijyu> ui;
};

extern TFormSaiyohijyu* FormSaiyohijyu;
