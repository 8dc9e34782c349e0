#pragma once
#include <memory>

#include "design/SaisyuGenbaHaigoHyo.h"
#include "design/gui/StepWindow.h"

class TvaSpread;

namespace Ui {
class TFormSaisyuGenbaHaigoHyo;
}

// Step 16, the last of the data-entry sequence: the final site mix table.
// It starts from a copy of the site mix table, is edited freely, and rounds
// the masses to the decimals of the plant's batch recorder; "次へ＞" stores it
// as the record's second site table.
class TFormSaisyuGenbaHaigoHyo : public StepWindow {
    Q_OBJECT
public:
    explicit TFormSaisyuGenbaHaigoHyo(QWidget* owner = nullptr);
    ~TFormSaisyuGenbaHaigoHyo() override;

    TvaSpread* vaSpread11;  // the table
    TvaSpread* vaSpread12;  // the weighing order

    // "初期値": the site mix table again, the decimals from the settings.
    void BitBtn2Click();
    // The weighed masses again, then the recorder readings.
    void Edit1Change();
    // The box ticked: Edit1Change with every row; cleared: the rows it
    // rounded show again what they showed before it was ticked.
    void CheckBox1Click();
    // The recorder readings.
    void Edit2Change();
    // What was entered in grid columns `col` to `col2` (by Enter, or a block
    // cut or pasted there) taken in as one computation: the totals of its
    // value columns, then the recorder readings.
    void TableEnter(int col, int col2);

protected:
    void FormShow() override;
    void StoreStep() override;

private:
    void ShowFinalTable();
    void ReadDecimalsSettings();
    SaisyuGenbaHaigoHyo::Decimals CurrentDecimals() const;
    // Runs `f` on the sheet as the grid shows it and shows the result; what
    // `f` wrote before a failure is shown too.
    template <class F>
    void OnSheet(F&& f);

    // The recorded mass of table row `row` is one a recalculation writes.
    bool RecordedComputed(int row);

    std::unique_ptr<Ui::TFormSaisyuGenbaHaigoHyo> ui;
    bool showingStored_ = false;
    // The sheet as the box found it when ticked here, which clearing it
    // gives back (unknown for a table shown with the box ticked).
    SiteTableRecord beforeBox_{};
    bool beforeBoxKnown_ = false;
};

extern TFormSaisyuGenbaHaigoHyo* FormSaisyuGenbaHaigoHyo;
