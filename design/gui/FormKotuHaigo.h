#pragma once
#include <QList>
#include <memory>

#include "design/KotuHaigo.h"
#include "design/gui/StepWindow.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TStringGrid;
class TvaSpread;

namespace Ui {
class TFormKotuHaigo;
}

// Step 2 of the data-entry sequence: the aggregates of the mixture side by
// side with their gradings, the ratio of each, and the blended grading they
// give against the target. Next is offered only while the ratios make 100.
class TFormKotuHaigo : public StepWindow {
    Q_OBJECT
public:
    explicit TFormKotuHaigo(QWidget* owner = nullptr);
    ~TFormKotuHaigo() override;

    TvaSpread* vaSpread11;
    TvaSpread* vaSpread12;
    TStringGrid* StringGrid1;
    QLineEdit* Edit1;
    QCheckBox* CheckBoxes[9];
    QCheckBox* CheckBox10;
    QCheckBox* CheckBox11;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;

    // After any change: blended grading, ratios reformatted, chart, next.
    void RecalcGoseiRyudo();
    // RecalcGoseiRyudo as a computation of the step; "次へ＞" as it left it.
    void Recalc();
    void DrawChart();
    void EnableNext();
    // The aggregate columns with a name, as the blend reads them.
    QList<BlendColumn> NamedColumns() const;
    // Names and ratios of the grid's nine aggregate columns.
    QStringList ColumnNames() const;
    QStringList ColumnRatios() const;

    void CheckBox10Click();
    void CheckBox11Click();
    // "補完": the active ratio cell takes what the others leave to 100;
    // refused, with nothing written, when they already add up past 100.
    void N1Click();
    void Button1Click();
    void BitBtn2Click();

protected:
    void FormShow() override;
    void StoreStep() override;

private:
    void ClearForm();
    void LoadGrids();
    int SieveRows() const;
    std::unique_ptr<Ui::TFormKotuHaigo> ui;
    QList<int> sieves_;  // the used sieves, one per passing row
};

extern TFormKotuHaigo* FormKotuHaigo;
