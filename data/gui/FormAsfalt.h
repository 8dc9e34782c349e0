#pragma once
#include <memory>

#include "data/Asfalt.h"
#include "data/gui/MaterialForm.h"
#include "platform/gui/GlobalWindow.h"

class QCheckBox;
namespace Ui {
class FormAsfalt;
}

// "アスファルトの登録": the registration window of the asphalt binders. It
// owns the working instance `Asfalt`. CheckBox1 to CheckBox3 tell the main
// window which columns to take into the mixture ("新アス", "混合後", and the
// standard values when CheckBox3 is checked); CheckBox4 is the type H-F.
class TFormAsfalt : public TMaterialForm {
    Q_OBJECT

public:
    explicit TFormAsfalt(QWidget* parent = nullptr);
    ~TFormAsfalt() override;

    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;

protected:
    void WriteTitles() override;
    void StoreValues() override;
    void ShowValues() override;
    void FormActivate() override;

    void CheckBox4Click();
    // Rows 12 and 13 carry the titles of the type the box shows.
    void WriteTypeTitles();

private:
    std::unique_ptr<Ui::FormAsfalt> ui;
    WorkingObject<TAsfalt> asfalt_;
};

extern GlobalWindow<TFormAsfalt> FormAsfalt;
