#pragma once
#include <memory>

#include "design/gui/StepWindow.h"

class QLineEdit;
class TvaSpread;

namespace Ui {
class TFormSitunai;
}

// Step 10 of the data-entry sequence: the laboratory mix at the set asphalt
// content (by default the design asphalt content of the Marshall charts).
// The window writes the record's lab-mix block when it is shown and at every
// recalculation, and gives nothing back on "＜前へ" or "閉じる".
class TFormSitunai : public StepWindow {
    Q_OBJECT
public:
    explicit TFormSitunai(QWidget* owner = nullptr);
    ~TFormSitunai() override;

    TvaSpread* vaSpread11;
    QLineEdit* Edit1;  // the set asphalt content
    QLineEdit* Edit2;  // the theoretical maximum density

    void ClearLabMix();
    void ClearGrid();
    void StoreSetContent();
    void ShowLabMix();

protected:
    void FormShow() override;
    void StoreStep() override;
    // The laboratory mix keeps what the window computed however it is left:
    // the set content entered (also the design content taken when asked as
    // it opened) and the mix made at it, which the sheet's mix row then
    // shows. A content typed and not yet entered is asked about instead.
    bool KeepsEnteredOn(int answer) const override;

private:
    // The content of Edit1 as a number; false, after a message, when it is not one.
    bool TypedContent(double& x);
    void Recalculate();
    // The typed content stored, the mix computed at x and shown.
    void ComputeAt(double x);
    void DesignContentClick();
    std::unique_ptr<Ui::TFormSitunai> ui;
};

extern TFormSitunai* FormSitunai;
