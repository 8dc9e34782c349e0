#pragma once
#include <memory>

#include "data/SummaryTables.h"
#include "design/StepMadeFrom.h"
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
    // A result measured on a trial mix at another content than the trial
    // mix's now is the user's to keep or clear; kept, it keeps its content.
    void AskAboutOtherContent();
    // A result of a trial mix of another mix than the one in force: the
    // user clears it to test again or keeps it (the default). True when it
    // was cleared.
    bool AskAboutMix();

    std::unique_ptr<Ui::TFormSikenneriChusyutu> ui;
    // The content the result on the screen was measured at, while it is one
    // kept from a trial mix at another content; empty once it is cleared.
    QString keptFrom_;
    // What the result was made from, as found on the show.
    StepMadeFromState madeFrom_{14};
};

extern TFormSikenneriChusyutu* FormSikenneriChusyutu;
