#pragma once
#include <memory>

#include "data/SummaryTables.h"
#include "design/gui/StepWindow.h"

class TvaSpread;

namespace Ui {
class TFormSikenneriChusyutu;
}

// Step 14 of the data-entry sequence (mixtures with recycled aggregate): the
// extraction test of the plant trial mix, entered as measured and shown over
// the site mix test's target grading for comparison.
class TFormSikenneriChusyutu : public StepWindow {
    Q_OBJECT
public:
    explicit TFormSikenneriChusyutu(QWidget* owner = nullptr);
    ~TFormSikenneriChusyutu() override;

    TvaSpread* vaSpread11;

    void ClearScreen();
    void ShowSieveColumns();
    void ShowExtraction();
    void StoreExtraction();

protected:
    void FormShow() override;
    void StoreStep() override;

private:
    std::unique_ptr<Ui::TFormSikenneriChusyutu> ui;
};

extern TFormSikenneriChusyutu* FormSikenneriChusyutu;
