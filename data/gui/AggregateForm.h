#pragma once
#include <memory>

#include "data/Aggregate.h"
#include "data/gui/MaterialForm.h"
#include "data/uRyudoKikaku.h"

class QGroupBox;
class QRadioButton;

// What the registration windows of new and recycled aggregates share: the
// grading standard (ComboBox3, a name of "RyudoKikaku.Dat"), the class
// (RadioGroup1 "区分": 粗骨材, 細骨材), the grading grid StringGrid1 whose rows
// are the sieves the standard uses (label, % passing, standard range), the
// property grid StringGrid2 and the menu "規格" with "粒度規格登録".
class TAggregateForm : public TMaterialForm {
    Q_OBJECT

public:
    TComboBox* ComboBox3 = nullptr;     // grading-standard name
    QGroupBox* RadioGroup1 = nullptr;   // "区分"
    TvaSpread* StringGrid2 = nullptr;   // the properties
    QAction* KikakuTouroku1 = nullptr;  // "粒度規格登録"
    std::unique_ptr<uRyudoKikaku::TRyudoKikaku> GradingStandard;

    // The class chosen in RadioGroup1: 0 coarse, 1 fine.
    int ClassIndex() const;
    void SetClassIndex(int index);

    // Row 0 of both grids and the titles of the property rows.
    virtual void SetHeadings() = 0;
    // Rows of the grading grid for the standard named in ComboBox3.
    void ShowStandard();
    // The working instance's % passing into the rows of the used sieves.
    void ShowPassing();

protected:
    // The parts of the working instance the grading grid edits.
    struct Grading {
        AggregateStandards* standards = nullptr;
        ShortString<8>* passing = nullptr;  // 19 values, sieve 1 first
        bool storeRanges = false;           // the standard's ranges go into the header
        bool passingNeedsName = false;      // no % passing shown without a name
    };

    explicit TAggregateForm(QWidget* parent = nullptr);

    // Bind of the material form, then the aggregate controls and the menu "規格".
    void BindAggregate(TMaterial* material, const Grading& grading, QWidget* client, const Options& options);

    void NewEntry() override;
    void WriteTitles() override;
    // Class, standard name, (ranges) and % passing from the window.
    void StoreGrading();
    // Class, standard name, grading rows and % passing into the window.
    void ShowGrading();

    void ComboBox3DropDown();
    void ComboBox3Change();
    void ComboBox3Click();
    void KikakuTouroku1Click();

    // Sets ComboBox3 without the reaction to a typed change.
    void SetStandardName(const QString& name);
    // A name the file does not hold keeps the standard loaded before.
    void LoadStandard();

private:
    Grading grading_;
    QRadioButton* coarse_ = nullptr;
    QRadioButton* fine_ = nullptr;
};
