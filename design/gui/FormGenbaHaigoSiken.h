#pragma once
#include <QList>
#include <memory>

#include "data/Gozai.h"
#include "design/GenbaHaigoSiken.h"
#include "design/StepMadeFrom.h"
#include "design/gui/StepWindow.h"

class QAction;
class QCheckBox;
class QMenu;
class TvaSpread;

namespace Ui {
class TFormGenbaHaigoSiken;
}

// Step 12 of the data-entry sequence: the plant's hot bins with the materials
// that bypass them, their ratios and gradings, the blended grading of the
// plant mix against the target of the cold-aggregate design, and two
// automatic calculations of the bin ratios. Every recomputation stores the
// table into the record; back gives the block back as it was at show. The
// recycled, stone-powder and pigment columns are the laboratory mix's; when
// the show took new ones, back and close give the test back as it was made.
class TFormGenbaHaigoSiken : public StepWindow {
    Q_OBJECT
public:
    explicit TFormGenbaHaigoSiken(QWidget* owner = nullptr);
    ~TFormGenbaHaigoSiken() override;

    TvaSpread* vaSpread11;  // the hot-bin table
    TvaSpread* vaSpread12;  // labels, blended and target grading
    QCheckBox* CheckBox1;   // recycled aggregate as one bin
    // CheckBox2 to CheckBox11: the ratio of grid column 3 to 12 is kept by
    // the automatic calculations.
    QCheckBox* FixBoxes[kHotBinColumns];
    QMenu* PopupMenu1;
    QAction* I1;

    // Store the table, compute the blend, show the record, draw the chart.
    void Recompute();
    // After the record's passings were changed from outside (simulated
    // gradings): compute the blend, show the record, draw, Next check.
    void ShowComputedRecord();
    void NextCheck();
    void DrawGradingCurves();

    void I1Click();
    void Button2Click();
    void Button4Click();
    // "シミュレーション" (developer mode): the hot-bin simulation window.
    void Button3Click();
    void BitBtn2Click();
    void CheckBox1MouseUp();
    void CheckBox12Click();

protected:
    void FormShow() override;
    void StoreStep() override;
    // "閉じる" keeps the ratios and gradings typed, as the test stands, and
    // leaves the step unmade; not over a show that took new laboratory
    // values, which only "次へ＞" passes.
    bool KeepsEnteredOn(int answer) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The table into the record, with the blend it gives.
    void StoreTest();
    void ResetTables();
    void BuildTable();
    void PutStoredBins();
    void PutSieveLabels();
    void PutMaterialColumns();
    void PlaceFixBoxes();
    HotBinTable ReadTable();
    void ShowRecord();
    int SieveRows() const;
    // A grid column of one of the plant's bins (typed by the user), not one
    // taken from the laboratory mix.
    bool IsBinColumn(int col) const;
    QList<BinRatioColumn> NamedColumns(bool forSolver);
    bool RecycledSharesUndefined();

    std::unique_ptr<Ui::TFormGenbaHaigoSiken> ui;
    std::unique_ptr<TGenbaHaigoSiken> genbaHaigoSiken_;
    // Shown over a test whose laboratory mix changed after it passed.
    bool madeFromEarlierLabMix_ = false;
    // Passed for bins the plant no longer has, the laboratory mix as it was.
    bool madeForEarlierBins_ = false;
    // The show took laboratory values the stored test did not hold.
    bool tookLabValues_ = false;
    // What the bin ratios were fitted to, as found on the show.
    StepMadeFromState madeFrom_{12};
    int binCount_ = 0;
};

extern TFormGenbaHaigoSiken* FormGenbaHaigoSiken;
