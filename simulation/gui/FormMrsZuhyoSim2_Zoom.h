#pragma once
#include <QDialog>
#include <array>
#include <memory>

#include "platform/gui/GlobalWindow.h"
#include "simulation/ChartSim.h"

namespace Ui {
class TFormMrsZuhyoSim2_Zoom;
}
class QLabel;
class TMGraph;
class TvaSpread;

// "グラフ拡大": three target charts of the chart-method simulation enlarged
// with their values for the tested contents (mode 0: density, air voids,
// saturation; mode 1: stability, flow, S/F). The first two charts are
// dragged, the third follows; typed values move the charts. "確定" closes
// with 1, "キャンセル" with 0; the caller copies the grid back.
class TFormMrsZuhyoSim2_Zoom : public QDialog {
    Q_OBJECT
public:
    explicit TFormMrsZuhyoSim2_Zoom(QWidget* owner = nullptr);
    ~TFormMrsZuhyoSim2_Zoom() override;

    TMGraph* MGraph1;
    TMGraph* MGraph2;
    TMGraph* MGraph3;  // derived: on a disabled panel
    TvaSpread* vaSpread11;

    // 0: density, air voids, saturation; 1: stability, flow, S/F.
    void SetMode(int mode);
    int Mode() const;
    // Row 1-9 of the grid (groups 0-8), columns 2 to 7.
    void SetRow(int row, const ChartSimValueRow& values);
    ChartSimValueRow Row(int row) const;

    // The mode's three charts set up from the open mixture (points, band,
    // range, curve), their heights from the mode's three grid columns.
    void GridToCharts();
    // The values that follow from a changed column (2 density, 3 air voids,
    // 5 and 6 stability and flow), then GridToCharts.
    void GridChanged(int column);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpCharts();
    // A point of the chart (0 or 1 of the mode) was let go.
    void PointReleased(int chart);
    void Redraw();

    std::unique_ptr<Ui::TFormMrsZuhyoSim2_Zoom> ui;
    std::array<TMGraph*, 3> charts_{};
    std::array<QLabel*, 3> labels_{};
    int mode_ = 0;
};

extern GlobalWindow<TFormMrsZuhyoSim2_Zoom> FormMrsZuhyoSim2_Zoom;
