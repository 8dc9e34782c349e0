#pragma once
#include <QDialog>
#include <functional>
#include <memory>

#include "data/GozaiDef.h"
#include "data/gui/WorkingObject.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class TfrmEditGozaiDefH;
}
class TvaSpread;
struct PlantRecord;

// The mix-definition editor "合材データの登録" of the quality-control master.
// It works on the definition object GozaiDefH and the plant object
// GozaiDefHPlant (which the main window lists its plants through): those the
// start-up made, else its own.
class TfrmEditGozaiDefH : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditGozaiDefH(QWidget* parent = nullptr);
    ~TfrmEditGozaiDefH() override;

    // Asks for a name (caption, prompt, proposed value); false on cancel.
    // Tests answer it in advance.
    std::function<bool(const QString&, const QString&, QString&)> InputQuery;

public slots:
    void FormShow();
    void FormActivate();
    void New1Click();
    void Open1Click();
    void Save1Click();  // also "登録"
    void SaveAs1Click();
    void Delete1Click();
    void BitBtn3Click();  // 合格判定値
    void Plant1Click();
    void Version1Click();
    void Ryudo1Click();   // the aggregate grading-standard window
    void Kankyo1Click();  // the data-folder dialog
    void Button1Click();  // Enter direction
    void ComboBox1DropDown();
    void ComboBox1Click();
    void ComboBox2DropDown();
    void ComboBox2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ResetScreen();
    void ShowPlantColumns(const PlantRecord& plant);
    void ShowStandardPlantColumns();
    void ShowSieveRows();
    void ShowRangeColumn(int column);
    void ShowDefinition();
    void StoreScreen();
    // The standard named in its box becomes the definition's, as a choice
    // from the list would make it; false (after a message) when the table
    // holds no standard of that name.
    bool TakeTypedStandard();
    void AddBlockMenu(TvaSpread* grid);

    std::unique_ptr<Ui::TfrmEditGozaiDefH> ui;
    WorkingObject<TGozaiDef> def_;
    WorkingObject<TPlant> plant_;
};

extern GlobalWindow<TfrmEditGozaiDefH> frmEditGozaiDefH;
