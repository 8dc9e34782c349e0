/*
 * Shows one half of the chart simulation enlarged: a grid of six values per tested group and three
 * charts. The charts are density, air voids and saturation in mode 0, or stability, flow and S/F
 * in mode 1. A typed cell recomputes the values derived from its column in every row, and the
 * charts are then rebuilt from the grid. Dragging a point of the first or second chart writes the
 * moved values back into the grid and moves the dependent charts' points to match. The first
 * button ends the dialog with result 1 and the second rejects it.
 */
#include "simulation/gui/FormMrsZuhyoSim2_Zoom.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/EntryForm.h"
#include "foundation/FormatNumber.h"
#include "foundation/gui/FitToScreen.h"
#include "foundation/gui/MGraph.h"
#include "platform/ReportErrors.h"
#include "platform/gui/VaSpread.h"
#include "simulation/ChartSimCharts.h"
#include "simulation/ChartSimScreen.h"
#include "ui_FormMrsZuhyoSim2_Zoom.h"

using namespace Qt::StringLiterals;

GlobalWindow<TFormMrsZuhyoSim2_Zoom> FormMrsZuhyoSim2_Zoom;

namespace {

constexpr int kRows = kMarshallTestedGroups;
constexpr int kFirstValueCol = 2;
// Only these columns are typed sources; saturation (column 4) and S/F (column 7) are derived, so
// edits there recompute nothing.
enum ValueCol { DensityCol = 2, AirVoidsCol = 3, StabilityCol = 5, FlowCol = 6 };

// Indexed by mode_ for the row and by chart for the column: the labels over the three charts.
const char* const kCaptions[2][3] = {{"実際密度", "空隙率", "飽和度"}, {"安定度", "フロー値", "Ｓ／Ｆ"}};

}  // namespace

TFormMrsZuhyoSim2_Zoom::TFormMrsZuhyoSim2_Zoom(QWidget* owner)
    : QDialog(owner), ui(std::make_unique<Ui::TFormMrsZuhyoSim2_Zoom>())
{
    ui->setupUi(this);
    MGraph1 = ui->MGraph1;
    MGraph2 = ui->MGraph2;
    MGraph3 = ui->MGraph3;
    vaSpread11 = ui->vaSpread11;
    charts_ = {MGraph1, MGraph2, MGraph3};
    labels_ = {ui->Label1, ui->Label2, ui->Label3};

    TvaSpread* g = vaSpread11;
    // Seven columns: the test number in column 1, then the six values in columns 2 to 7.
    g->SetMaxCols(kFirstValueCol + 5);
    g->SetMaxRows(kRows);
    const char* headers[7] = {"試験番号", "実際密度", "空隙率", "飽和度", "安定度", "フロー値", "Ｓ／Ｆ"};
    for (int c = 1; c <= 7; ++c) {
        g->SetCellText(c, 0, QString::fromUtf8(headers[c - 1]));
        g->SetColumnWidth(c, c == 1 ? 7 : 6.5);
    }
    g->SetCellType(1, -1, TvaSpread::CellTypeStaticText);
    for (int row = 1; row <= kRows; ++row) {
        g->SetCellText(1, row, QString::number(row));
        g->SetCellAlignment(1, row, Qt::AlignCenter);
        for (int c = kFirstValueCol; c <= 7; ++c)
            g->SetCellAlignment(c, row, Qt::AlignRight | Qt::AlignVCenter);
    }
    connect(g, &TvaSpread::Change, this, [this](int col, int row) {
        ReportErrors([&] {
            // A text that is no number stays in its cell for the user to
            // mend; nothing is computed from it.
            const QString text = vaSpread11->GetCellText(col, row);
            double value = 0;
            // An empty cell passes and plots as 0. A text that is no number throws inside
            // ReportErrors, and GridChanged is then not reached.
            if (!text.trimmed().isEmpty() && !TryStrToFloat(text, value))
                throw EConvertError(UnreadableValue(
                    u"試験番号 %1 の%2"_s.arg(vaSpread11->GetCellText(1, row), vaSpread11->GetCellText(col, 0)), text));
            GridChanged(col);
        });
    });

    // The first two charts are dragged (Ctrl moves the whole curve); the
    // third follows them.
    for (int c = 0; c < 2; ++c) {
        // Only the first two charts take drags; the third is never moved by hand.
        charts_[c]->DragSetsValues = true;
        connect(charts_[c], &TMGraph::MouseUp, this, [this, c](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            ReportErrors([&] { PointReleased(c); });
        });
    }
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // On a small screen it scrolls above its buttons.
    FitToScreen(this, {ui->BitBtn1, ui->BitBtn2});
}

TFormMrsZuhyoSim2_Zoom::~TFormMrsZuhyoSim2_Zoom()
{
    // Clears the global handle only when it still names this window, so a later window held there
    // is left in place.
    if (FormMrsZuhyoSim2_Zoom == this)
        FormMrsZuhyoSim2_Zoom = nullptr;
}

void TFormMrsZuhyoSim2_Zoom::SetMode(int mode)
{
    // Any nonzero mode becomes 1, so mode_ can index kCaptions and serve in the 3 * mode_ column
    // and chart offsets.
    mode_ = mode == 0 ? 0 : 1;
}

int TFormMrsZuhyoSim2_Zoom::Mode() const
{
    return mode_;
}

void TFormMrsZuhyoSim2_Zoom::SetRow(int row, const ChartSimValueRow& values)
{
    // Rows outside 1 to kRows are ignored here, and Row reads them as an empty row.
    if (row < 1 || row > kRows)
        return;
    const QString* cells[6] = {&values.Density,   &values.AirVoids, &values.Saturation,
                               &values.Stability, &values.Flow,     &values.SF};
    for (int k = 0; k < 6; ++k)
        vaSpread11->SetCellText(kFirstValueCol + k, row, *cells[k]);
}

ChartSimValueRow TFormMrsZuhyoSim2_Zoom::Row(int row) const
{
    if (row < 1 || row > kRows)
        return {};
    TvaSpread* g = vaSpread11;
    const int c = kFirstValueCol;
    return {g->GetCellText(c, row),     g->GetCellText(c + 1, row), g->GetCellText(c + 2, row),
            g->GetCellText(c + 3, row), g->GetCellText(c + 4, row), g->GetCellText(c + 5, row)};
}

void TFormMrsZuhyoSim2_Zoom::SetUpCharts()
{
    GozaiRecord& r = Gozai->Data;
    // OverRange is cleared before the three charts are set up; chart kind 3 * mode_ + c gives
    // kinds 0 to 2 in mode 0 and 3 to 5 in mode 1.
    r.MarshallChart.OverRange = 0;
    for (int c = 0; c < 3; ++c) {
        SetUpChartSimChart(r, 3 * mode_ + c, *charts_[c]);
        charts_[c]->SetPointCount(charts_[c]->PointCount);
    }
}

void TFormMrsZuhyoSim2_Zoom::GridToCharts()
{
    SetUpCharts();
    for (int c = 0; c < 3; ++c) {
        TMGraph* chart = charts_[c];
        // Example: mode 1, chart 2 reads column 2 + 3 + 2 = 7, the S/F column.
        const int col = kFirstValueCol + 3 * mode_ + c;
        for (int row = 1; row <= kRows; ++row) {
            // Empty or unreadable cells plot as 0.
            const double y = StrToFloatDef0(vaSpread11->GetCellText(col, row));
            chart->DataPoints[row - 1].Y = y;
            // Data and marker points are set alike, so PointReleased sees no change until a point
            // is dragged.
            chart->MarkerPoints[row - 1].Y = y;
        }
    }
    Redraw();
}

void TFormMrsZuhyoSim2_Zoom::GridChanged(int column)
{
    // Every row is recomputed from the edited column, not only the row that changed, each with the
    // basis of its own group (row - 1).
    for (int row = 1; row <= kRows; ++row) {
        ChartSimValueRow values = Row(row);
        const ChartSimGroupBasis b = GroupBasis(Gozai->Data, row - 1);
        switch (column) {
        case DensityCol: VoidsFromDensity(values, b.Tmd, b.Content, b.A); break;
        case AirVoidsCol: DensityFromVoids(values, b.Tmd, b.Content, b.A); break;
        case StabilityCol:
        case FlowCol: StabilityFlowRatio(values); break;
        // Other columns write nothing back, but the charts are still rebuilt below.
        default: continue;
        }
        SetRow(row, values);
    }
    GridToCharts();
}

void TFormMrsZuhyoSim2_Zoom::PointReleased(int chart)
{
    TMGraph* moved = charts_[chart];
    const int n = moved->Count();
    bool changed = false;
    for (int i = 0; i < n; ++i)
        changed = changed || moved->MarkerPoints[i].Y != moved->DataPoints[i].Y ||
                  moved->MarkerPoints[i].X != moved->DataPoints[i].X;
    // A click without a drag leaves the cells as typed.
    if (!changed)
        return;
    auto setPoint = [](TMGraph* c, int i, double y) {
        c->DataPoints[i].Y = y;
        c->MarkerPoints[i].Y = y;
    };
    for (int i = 0; i < n; ++i) {
        // A target belongs to its group's content: only the height moves.
        moved->MarkerPoints[i].X = moved->DataPoints[i].X;
        const double y = moved->MarkerPoints[i].Y;
        moved->DataPoints[i].Y = y;
        const ChartSimGroupBasis b = GroupBasis(Gozai->Data, i);
        ChartSimValueRow values = Row(i + 1);
        if (mode_ == 0) {
            ChartSimTargets t{};
            // In mode 0 the dragged property seeds the targets, and FollowDensity or
            // FollowAirVoids fills in the other property and saturation from the group basis.
            if (chart == 0) {
                t[SimDensity] = y;
                FollowDensity(t, b);
            } else {
                t[SimAirVoids] = y;
                FollowAirVoids(t, b);
            }
            setPoint(charts_[1 - chart], i, chart == 0 ? t[SimAirVoids] : t[SimDensity]);
            setPoint(MGraph3, i, t[SimSaturation]);
            if (chart == 0) {
                // The grid gets the rounded target: a dragged density of 2.34567 is written as
                // "2.346", and the air voids are then worked out from that text.
                values.Density = FormatFloat(u"0.000"_s, RoundDigits(3, t[SimDensity]));
                VoidsFromDensity(values, b.Tmd, b.Content, b.A);
            } else {
                values.AirVoids = FormatFloat(u"0.0"_s, RoundDigits(1, t[SimAirVoids]));
                DensityFromVoids(values, b.Tmd, b.Content, b.A);
            }
        } else {
            // In mode 1 both curves are read after the drag, so S/F follows whichever one moved.
            // Only the dragged property's cell is rewritten; for example, a flow of 31.46 becomes
            // "31.5".
            const double stability = MGraph1->DataPoints[i].Y, flow = MGraph2->DataPoints[i].Y;
            setPoint(MGraph3, i, ChartSimRatio(stability, flow));
            if (chart == 0)
                values.Stability = FormatFloat(u"0.00"_s, RoundDigits(2, stability));
            else
                values.Flow = FormatFloat(u"0.0"_s, RoundDigits(1, flow));
            StabilityFlowRatio(values);
        }
        // Every point is written back, so unmoved points also have their cells reset to the
        // rounded chart value.
        SetRow(i + 1, values);
    }
    Redraw();
}

void TFormMrsZuhyoSim2_Zoom::Redraw()
{
    for (int c = 0; c < 2; ++c) {
        // Scaling errors of the two dragged charts are not caught here; they pass to the caller.
        charts_[c]->CalcScale();
        charts_[c]->DrawGraph();
    }
    try {
        MGraph3->CalcScale();
        MGraph3->DrawGraph();
    } catch (const AppError&) {
        // The derived chart may not scale (a value beyond the rounding): it
        // keeps its old picture, the values stand.
    }
}

void TFormMrsZuhyoSim2_Zoom::showEvent(QShowEvent* event)
{
    // Captions are set only on shows the program requests, after SetMode has chosen the half.
    if (!event->spontaneous())
        for (int c = 0; c < 3; ++c)
            labels_[c]->setText(QString::fromUtf8(kCaptions[mode_][c]));
    QDialog::showEvent(event);
}
