#pragma once
#include <memory>

#include "data/SaiSeikotuzai.h"
#include "data/gui/MaterialForm.h"
#include "data/uRyudoKikaku.h"

class QGroupBox;
class QRadioButton;
namespace Ui {
class FormSaikotu;
}

// "再生骨材の登録": the registration window of the recycled aggregates. It owns
// the working instance `SaiSeikotuzai` and a grading standard of
// "RyudoKikaku.Dat", whose used sieves are the rows of the grading grid
// StringGrid1; StringGrid2 holds the four properties of the old material.
class TFormSaikotu : public TMaterialForm {
    Q_OBJECT

public:
    explicit TFormSaikotu(QWidget* parent = nullptr);
    ~TFormSaikotu() override;

    TComboBox* ComboBox3 = nullptr;     // grading-standard name
    QGroupBox* RadioGroup1 = nullptr;   // "区分": 粗骨材, 細骨材
    TvaSpread* StringGrid2 = nullptr;   // the properties
    QAction* KikakuTouroku1 = nullptr;  // "粒度規格登録"
    std::unique_ptr<uRyudoKikaku::TRyudoKikaku> GradingStandard;

    // The class chosen in RadioGroup1: 0 coarse, 1 fine.
    int ClassIndex() const;
    void SetClassIndex(int index);

    void SetHeadings();
    // Rows of the grading grid for the standard named in ComboBox3.
    void ShowStandard();
    // The working instance's % passing into the rows of the used sieves.
    void ShowPassing();

protected:
    void NewEntry() override;
    void WriteTitles() override;
    void StoreValues() override;
    void ShowValues() override;
    void FormActivate() override;

    void ComboBox3DropDown();
    void ComboBox3Change();
    void ComboBox3Click();
    void KikakuTouroku1Click();

private:
    // Sets ComboBox3 without the reaction to a typed change.
    void SetStandardName(const QString& name);
    void LoadStandard();

    std::unique_ptr<Ui::FormSaikotu> ui;
    std::unique_ptr<TSaiSeikotuzai> saikotu_;
};

extern TFormSaikotu* FormSaikotu;
