#pragma once
#include <memory>

#include "design/RironMax.h"
#include "design/gui/StepWindow.h"

class QLineEdit;
class TvaSpread;

namespace Ui {
class TFormRironMax;
}

// Step 7 of the data-entry sequence: for every asphalt content of the new
// asphalt step, the inner share and K of each material, ΣK and the
// theoretical maximum density 100 / ΣK. Materials can be marked fixed (their
// ratio is taken as their share) and the stone powder can be set by an F/A
// ratio. The Marshall test and the laboratory mix compute their own mix
// proportions through CalcMixProportions with this window's marks and F/A.
class TFormRironMax : public StepWindow {
    Q_OBJECT
public:
    explicit TFormRironMax(QWidget* owner = nullptr);
    ~TFormRironMax() override;

    TvaSpread* vaSpread11;
    QLineEdit* Edit1;

    // The mix proportions of the last CalcMixProportions.
    MixProportions Mix;
    // Mix proportions at content x with the grid's fixed marks and the F/A
    // ratio of Edit1; a fixed stone powder empties Edit1.
    void CalcMixProportions(double x);
    // Lays out the grid and computes every case.
    void CalcRironMax();
    // Edit1 and the fixed marks from the record.
    void ShowInputs();
    // The grid and Edit1 into the record.
    void StoreGrid();
    void SetTitle();

protected:
    void FormShow() override;
    void StoreStep() override;

private:
    MixProportionInputs GridInputs();
    void Recalculate();
    std::unique_ptr<Ui::TFormRironMax> ui;
    bool busy_ = false;
};

extern TFormRironMax* FormRironMax;
