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
// "＜前へ" and "閉じる" give the record's blend back as the show found it
// (the show lays the table out anew for the materials of now), asking first
// when ratios or other values were typed since.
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
    // The aggregate columns with a name, as the blend reads them; `typed`:
    // with a ratio still being typed as it stands in its editor.
    QList<BlendColumn> NamedColumns(bool typed = false) const;
    // The blended grading and the chart of the ratios as they are being
    // typed, as the total beside them counts them; nothing is rewritten in
    // the ratios until they are entered.
    void FollowTypedRatios();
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
    QString HeldValues() const override;

private:
    void ClearForm();
    // The blended grading of `columns` into the grid and the chart.
    void ShowBlend(const QList<BlendColumn>& columns, const BlendDecimals& dec);
    void LoadGrids();
    int SieveRows() const;
    std::unique_ptr<Ui::TFormKotuHaigo> ui;
    QList<int> sieves_;  // the used sieves, one per passing row
};

extern TFormKotuHaigo* FormKotuHaigo;
