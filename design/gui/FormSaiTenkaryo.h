#pragma once
#include <memory>

#include "design/StepMadeFrom.h"
#include "design/gui/StepWindow.h"

class QLineEdit;

namespace Ui {
class TFormSaiTenkaryo;
}

// Step 4 of the data-entry sequence: the recycling-additive dose read from a
// line through up to three test points on a semi-logarithmic chart.
class TFormSaiTenkaryo : public StepWindow {
    Q_OBJECT
public:
    explicit TFormSaiTenkaryo(QWidget* owner = nullptr);
    ~TFormSaiTenkaryo() override;

    // A point box changed: the binder's design penetration back into "設計針入度",
    // the boxes into the record, the chart drawn again.
    void Edit2Change();
    // "初期値": the boxes (the typed design penetration too) into the record and the chart again.
    void Button2Click();
    // "添加量" entered (Enter, or left with a new dose): the typed dose is kept and drawn.
    void Edit6Return();

protected:
    void FormShow() override;
    void StoreStep() override;

private:
    void StoreBoxes();
    void FillBoxes();
    // Redraws the chart from the record and says beside "次へ＞" why the
    // points give no dose, while they give none; a failing drawing is not
    // reported.
    void Redraw(bool useStored, bool reportErrors);
    // Test points measured on other recycled aggregates or another additive
    // than the mixture's now: the user clears them to test again or keeps
    // them (the default). True when they were cleared.
    bool AskAboutMaterials();
    std::unique_ptr<Ui::TFormSaiTenkaryo> ui;
    // What the test points were measured on, as found on the show.
    StepMadeFromState madeFrom_{4};
};

extern TFormSaiTenkaryo* FormSaiTenkaryo;
