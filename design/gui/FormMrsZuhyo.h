#pragma once
#include <array>
#include <functional>
#include <memory>

#include "data/Gozai.h"
#include "design/MarshallCharts.h"
#include "design/gui/StepWindow.h"

class QPainter;
class QRect;
class QString;
class TMGraph;
class TvaSpread;

namespace Ui {
class TFormMrsZuhyo;
}

// Step 9 of the data-entry sequence: the Marshall results of the tested
// asphalt contents on six charts (density, air voids, saturation, stability,
// flow, S/F) with the mixture standard's bands. The user may move curve
// points, or correct a result in the data grid, which moves its curve point
// alike and is kept as one; the asphalt-content interval in which each
// curve meets its standard, the common range of all and its middle, the
// design asphalt content, follow.
class TFormMrsZuhyo : public StepWindow {
    Q_OBJECT
public:
    explicit TFormMrsZuhyo(QWidget* owner = nullptr);
    ~TFormMrsZuhyo() override;

    TvaSpread* vaSpread11;  // data grid: one column per tested content
    TvaSpread* vaSpread12;  // range table
    std::array<TMGraph*, kMarshallCharts> MGraph;

    void ClearGrids();
    void ClearChartPoints();
    void ShowStandards();
    void LoadCharts();
    void ShowChartData();
    // The charts drawn again from the Marshall test (a recalculation, other
    // y ranges), with every value typed and every marker moved kept: what
    // the window holds is stored first, and the grid shown from the record
    // as the charts are.
    void ReloadCharts();
    // The data grid's point columns from the record: the tested contents
    // and densities, and each value as typed, else as tested (GridValue).
    void ShowGridValues();
    void StoreScreen();
    void DetermineCommonRange();
    void DrawRangeBars();
    // The charts drawn from the grid. `keepMoved`: a marker whose grid cell
    // still holds the value it was last drawn from stays where the user may
    // have dragged it, so an entry in one cell moves only what it changed.
    void RefreshGraphs(bool keepMoved = false);
    // Recomputes data-grid column col after its density (kind 3) or air
    // voids (kind 4) changed; false, with the message, when it cannot.
    bool ReCalc(int col, int kind);
    // A value entered in the data grid, by Enter or any other way out of
    // its cell: its column, the charts and the ranges follow it.
    void CellEntered(int col, int row);
    // "グラフリセット" and a double click on a chart: every marker back onto
    // what the grid shows; where the grid holds values typed, the user is
    // asked whether they go back to the test's as well (いいえ, the default,
    // keeps them).
    void GraphReset();
    // "印刷": the results with the six charts and the common range, after
    // the window is stored, through the print-settings dialog.
    void PrintMarshallCharts();
    // "逆計算" only in developer mode, with the mixture's simulation set
    // complete for every tested content.
    void EnableGyakuKeisan();

    void done(int result) override;

protected:
    void FormShow() override;
    void StoreStep() override;
    QString HeldValues() const override;
    // The charts' ranges set by hand are the record's at once.
    void KeepOnLeaving(const GozaiRecord& left, GozaiRecord& givenBack) const override;

private:
    // Everything shown from the record, as when the window opens.
    void ShowRecord();
    // Before the points are taken from the Marshall test again: the markers
    // the user never moved follow their points, and where moved ones stand
    // on points that changed the user says whether they stay (いいえ, the
    // default, puts them on the new points).
    void FollowTestedPoints();
    // A computation of the charts and the ranges (Compute), then "次へ＞"
    // and the note as it left them.
    void Recompute(const std::function<void()>& computation);
    void ShowComputationState();
    // Two values of chart k alike as the chart stores them.
    bool SameResult(int chart, const QString& a, double b) const;
    // Whether the grid's cell of chart k at point j (the chart's point i)
    // holds another value than the test's, and whether that value was typed:
    // the chart's marker stands on it.
    bool CellCorrected(int chart, int point, int i) const;
    bool CellTyped(int chart, int point, int i) const;
    // After chart k's markers were dragged (or set in the enlarged chart): a
    // cell whose typed value its marker left shows the test's value again,
    // and a marker put at 0 stays just above it.
    void GridFollowsMarkers(int chart);
    // The data grid's columns of the drawn points shown, the others hidden.
    void ShowDrawnColumns();
    // Each chart scaled through `scale` and drawn, one whose values cannot
    // be scaled as an empty frame; then the refusals, if any, as the error.
    void ScaleAndDraw(const std::function<void(TMGraph&)>& scale);
    void Ranges();
    void ChartClicked(int chart);
    // Developer mode: the chart's points onto its marker curve.
    void SnapToMarkers(int chart);
    void BackCalculate();
    void RangeManualClicked();
    void DrawRangeBars(QPainter& canvas, const QRect& rect);
    std::unique_ptr<Ui::TFormMrsZuhyo> ui;
    // The drawn points and the grid text each chart's marker was last set
    // from (RefreshGraphs).
    QList<int> refreshedPoints_;
    QString refreshedText_[kMarshallCharts][kMarshallChartPoints];
    bool snapped_ = false;  // the charts no longer open the enlarged chart
};

extern TFormMrsZuhyo* FormMrsZuhyo;

// The admissible asphalt contents of each property that has a standard as a
// bar, the common range of the six charts and the tested contents, drawn
// into rect; the chart step and the chart-method simulation share it.
// The range table of the charts: "下限値" and "上限値" of the six properties
// and "共通範囲", rows 2 to 8.
void SetUpRangeTable(TvaSpread* table);
// Each property's admissible range as its chart reports it, the common range
// and its middle, shown in the range table.
CommonRange ShowCommonRange(TvaSpread* table, const std::array<TMGraph*, kMarshallCharts>& charts,
                            const QString (&standards)[kMarshallCharts]);
void DrawMarshallRangeBars(QPainter& canvas, const QRect& rect, const std::array<TMGraph*, kMarshallCharts>& charts,
                           const QString (&standards)[kMarshallCharts]);
