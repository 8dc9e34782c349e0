#pragma once
#include <QMainWindow>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

#include "data/ChartSimSettings.h"
#include "data/MarshallRecord.h"
#include "platform/gui/GlobalWindow.h"
#include "simulation/ChartSim.h"
#include "simulation/ChartSimScreen.h"

namespace Ui {
class TFormMrsSim2;
}
class QCheckBox;
class QLineEdit;
class QTabWidget;
class TComboBox;
class TMGraph;
class TUpDown;
class TvaSpread;

// "シミュレーション設定": the chart-method simulation. The user shapes the
// curves of the six Marshall properties over the tested asphalt contents,
// sets how far each group's specimens scatter, and "実行" writes specimens
// whose results follow the curves into the Marshall test window, beside
// which it stands without blocking. It shows, like the chart step, the
// admissible range of every property, the common range and the design
// asphalt content, which goes into the mixture record.
class TFormMrsSim2 : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMrsSim2(QWidget* owner = nullptr);
    ~TFormMrsSim2() override;

    // The set being edited: the ".Gs3" file's record. The targets of groups
    // 0 to 8 live in the chart points while the window is open.
    ChartSimSettingsRecord ChartSimSettings{};

    TComboBox* ComboBox1;  // set name
    QLineEdit* Edit1;      // specimens per group
    TUpDown* UpDown1;
    QLineEdit* Edit2;                                    // design asphalt content
    QLineEdit* Edit3;                                    // collar diameter (cm)
    QCheckBox* CheckBox1;                                // caliper method
    QCheckBox* CheckBox2;                                // manual y ranges
    std::array<QCheckBox*, kChartSimGroups> GroupBoxes;  // CheckBox3 to CheckBox15
    TvaSpread* vaSpread11;                               // scatter grid
    TvaSpread* vaSpread12;                               // range table
    TvaSpread* vaSpread13;                               // value grid
    std::array<TMGraph*, kMarshallCharts> MGraph;
    QTabWidget* PageControl1;

    // Scatter grid columns: the tick, the group label, then the six tables.
    static constexpr int kCheckCol = 1;
    static constexpr int kLabelCol = 2;
    static constexpr int kFirstScatterCol = 3;
    static constexpr int kThirdRangeCol = 5;  // difference or diameter range
    // Value grid: the label, then density to S/F in columns 2 to 7.
    static constexpr int kFirstValueCol = 2;

    void SetUpCharts();
    void RecordToScreen();
    void ScreenToRecord();
    void DetermineCommonRange();
    void DrawRangeBars();
    // The value grid's own arithmetic over rows 1 to 13.
    void VoidsFromDensity();
    void DensityFromVoids();
    void StabilityFlowRatio();
    // After a value grid cell of column `col` changed.
    void ValuesGridChanged(int col);
    // Rows 1 to 9 of the value grid become the charts' points.
    void ValuesToCharts();
    // After a point of chart k was dragged and released.
    void ChartDragged(int chart);

    ChartSimValueRow ValueRow(int row);
    void SetValueRow(int row, const ChartSimValueRow& values);

    void GenerateSpecimens();
    void SaveSettings();
    void ToggleSize();
    void NewSet();
    void DeleteSet();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormShow();
    int Mode() const;
    void CaliperClicked();
    void RangeManualClicked();
    void ChartClicked(int chart);
    void PlaceGroupBoxes();
    void TickGroup(int group, bool on);
    // The y of point i of chart k (the target of group i), and setting it.
    double PointY(int chart, int point) const;
    void SetPointY(int chart, int point, double y);
    void RedrawCharts(std::initializer_list<int> charts);
    // The range bars' picture alone.
    void PaintRangeBars();
    // Value grid rows 1 to 9 into the targets of groups 0 to 8 and the
    // stability, flow and S/F charts, all six when `allCharts`.
    void ReadValueRows(bool allCharts);
    // Applies `rule` to value grid rows 1 to 13, passing over the rows whose
    // `source` cell is empty.
    void UpdateValueRows(const std::function<void(ChartSimValueRow&, const ChartSimGroupBasis&)>& rule,
                         QString ChartSimValueRow::*source);

    std::unique_ptr<Ui::TFormMrsSim2> ui;
    int points_ = 0;
    bool thirdIsDiameter_ = false;
};

extern GlobalWindow<TFormMrsSim2> FormMrsSim2;
