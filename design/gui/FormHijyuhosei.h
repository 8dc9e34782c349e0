#pragma once
#include <memory>

#include "design/Hijyuhosei.h"
#include "design/gui/StepWindow.h"

class QRadioButton;
class TStringGrid;

namespace Ui {
class TFormHijyuhosei;
}

// Step 3 of the data-entry sequence: each aggregate's ratio with its
// density, the ratios corrected by volume, and the choice whether the
// correction applies. Only the choice can be changed.
class TFormHijyuhosei : public StepWindow {
    Q_OBJECT
public:
    explicit TFormHijyuhosei(QWidget* owner = nullptr);
    ~TFormHijyuhosei() override;

    TStringGrid* StringGrid1;
    QRadioButton* RadioButton1;  // "する"
    QRadioButton* RadioButton2;  // "しない"

    // 0 "する", 1 "しない".
    int Choice() const;

protected:
    void FormShow() override;
    void StoreStep() override;

private:
    void ShowGrid();
    std::unique_ptr<Ui::TFormHijyuhosei> ui;
    HijyuhoseiGrid grid_;
};

extern TFormHijyuhosei* FormHijyuhosei;
