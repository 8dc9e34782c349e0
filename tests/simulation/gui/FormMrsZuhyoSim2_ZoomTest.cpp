/*
 * Tests the enlarged chart dialog on its own, without the settings window. The fixture fills four
 * groups, sets the Marshall criteria, and hands the dialog four value rows as a caller would. Each
 * test picks a mode with Open, which sets the mode and draws the charts from the grid: mode 0
 * charts density, air voids and saturation, mode 1 stability, flow and S/F. Edits come from typed
 * cells, GridChanged, or dragged markers. Rows are compared as their six cells joined by |.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/gui/MGraph.h"
#include "platform/MessageDlg.h"
#include "platform/gui/VaSpread.h"
#include "simulation/ChartSimCharts.h"
#include "simulation/gui/FormMrsZuhyoSim2_Zoom.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/gui/StepWindowFixture.h"
#include "tests/support/gui/TypeKeys.h"

using namespace Qt::StringLiterals;

namespace {

// Four tested contents; the fourth group has no theoretical maximum density.
class FormMrsZuhyoSim2_ZoomTest : public StepWindowFixture<TFormMrsZuhyoSim2_Zoom> {
protected:
    void SetUp() override
    {
        StepWindowFixture::SetUp();
        WriteRegString("GraphColorMrs", "65535");
        GozaiRecord& r = mixture.Data;
        // The contents run from 4.5 to 6.0 in steps of 0.5; the empty maximum density of the
        // fourth group drives the empty-cell cases.
        const char* groups[4][2] = {{"4.5", "2.480"}, {"5.0", "2.462"}, {"5.5", "2.444"}, {"6.0", ""}};
        for (int i = 0; i < 4; ++i) {
            r.Marshall.Groups[i].AsphaltContent.Set(QString::fromLatin1(groups[i][0]));
            r.Marshall.Groups[i].MaxDensity.Set(QString::fromLatin1(groups[i][1]));
        }
        r.Marshall.AsphaltDensity.Set(u"1.030"_s);
        // Density and S/F have no criterion, stability only a lower bound 4.9, and the other three
        // a lower_upper range.
        const char* criteria[6] = {"", "3_6", "70_85", "4.9_", "20_40", ""};
        for (int k = 0; k < 6; ++k)
            r.MixStandardData.Marshall[k].Set(QString::fromLatin1(criteria[k]));
        // OverRange starts at 1, so the mode test can see that it is 0 after Open.
        r.MarshallChart.OverRange = 1;
        f = new TFormMrsZuhyoSim2_Zoom;
        // The rows are filled after the dialog exists, since SetRow writes into it.
        FillRows();
    }

    // The caller's rows: the targets of the four contents.
    void FillRows()
    {
        const ChartSimValueRow rows[4] = {{"2.380", "4.0", "70.9", "8.20", "25", "0.33"},
                                          {"2.395", "2.7", "82.0", "8.90", "28", "0.32"},
                                          {"2.392", "2.1", "86.2", "8.40", "33", "0.25"},
                                          {"2.370", "", "", "7.60", "36", "0.21"}};
        // Grid rows are 1-based, so content i goes to row i + 1.
        for (int i = 0; i < 4; ++i)
            f->SetRow(i + 1, rows[i]);
    }

    // The caller's way: mode, then the charts from the grid.
    void Open(int mode)
    {
        f->SetMode(mode);
        f->GridToCharts();
    }

    // Drags marker i of the chart by dy pixels and lets it go there.
    static void Drag(TMGraph* chart, int i, int dy, Qt::KeyboardModifiers mods = {})
    {
        // This is the same drag as in the settings window tests, but the modifiers go on both
        // events, so a Ctrl drag stays held through the release.
        TCir* marker = chart->Marker(i);
        const QPoint local = marker->mapFromParent(marker->geometry().center() + QPoint(0, dy));
        QMouseEvent move(QEvent::MouseMove, local, marker->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, mods);
        QApplication::sendEvent(marker, &move);
        QMouseEvent up(QEvent::MouseButtonRelease, local, marker->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                       mods);
        QApplication::sendEvent(marker, &up);
    }

    // Types into a cell as the user does, ending with Enter.
    void Type(int col, int row, const char* text) { TypeInCell(f->vaSpread11, col, row, QString::fromLatin1(text)); }

    static QStringList Cells(const ChartSimValueRow& v)
    {
        // The order follows the grid's columns 2 to 7, density first and S/F last.
        return {v.Density, v.AirVoids, v.Saturation, v.Stability, v.Flow, v.SF};
    }
    // The six cells as one readable text for the comparisons.
    static std::string Text(const QStringList& cells) { return cells.join(u'|').toStdString(); }
    static std::string Text(const ChartSimValueRow& v) { return Text(Cells(v)); }
};

TEST_F(FormMrsZuhyoSim2_ZoomTest, AChangedColumnSetsTheValuesThatFollowAndTheCharts)
{
    struct Case {
        int mode, row, column;
        const char* typed;
        QStringList cells;  // density ... S/F of the row afterwards
    };
    // Row 1: 2.400 against 2.480 gives voids (1 − 2.400 / 2.480) × 100 = 3.23, shown 3.2. Row 2:
    // voids 4.0 against 2.462 gives 2.462 × 0.96 = 2.3635, shown 2.364. In mode 1, 9.00 / 25 =
    // 0.36 and 8.90 / 30 = 0.297 shows 0.30, while flow 0 leaves S/F empty rather than dividing.
    const Case cases[] = {
        {0, 1, 2, "2.400", {"2.400", "3.2", "76.6", "8.20", "25", "0.33"}},
        {0, 2, 3, "4.0", {"2.364", "4.0", "74.2", "8.90", "28", "0.32"}},
        // Without a theoretical maximum density the air voids and the
        // saturation stay empty, and the density too when it comes from them.
        {0, 4, 2, "2.300", {"2.300", "", "", "7.60", "36", "0.21"}},
        {0, 4, 3, "4.0", {"", "4.0", "", "7.60", "36", "0.21"}},
        {1, 1, 5, "9.00", {"2.380", "4.0", "70.9", "9.00", "25", "0.36"}},
        {1, 2, 6, "30", {"2.395", "2.7", "82.0", "8.90", "30", "0.30"}},
        {1, 3, 6, "0", {"2.392", "2.1", "86.2", "8.40", "0", ""}},
    };
    for (const Case& c : cases) {
        // Rows are refilled for every case, so one case's edit does not carry into the next.
        FillRows();
        Open(c.mode);
        // The text is set and GridChanged called directly, without key handling or message checks.
        f->vaSpread11->SetCellText(c.column, c.row, QString::fromLatin1(c.typed));
        f->GridChanged(c.column);
        EXPECT_EQ(Text(f->Row(c.row)), Text(c.cells)) << c.mode << " " << c.row << " " << c.column;
        // The charts show the mode's three columns; an empty cell is 0.
        const TMGraph* charts[3] = {f->MGraph1, f->MGraph2, f->MGraph3};
        // cells[3 * mode + k] picks density, voids and saturation in mode 0, and stability, flow
        // and S/F in mode 1.
        for (int k = 0; k < 3; ++k)
            EXPECT_DOUBLE_EQ(charts[k]->DataPoints[c.row - 1].Y, StrToFloatSafe(c.cells[3 * c.mode + k]))
                << c.row << " " << c.column << " chart " << k;
    }
}

TEST_F(FormMrsZuhyoSim2_ZoomTest, TheModeChoosesTheChartsTheirBandsAndCaptions)
{
    // With manual ranges, the first chart of each mode takes the minimum of the mode's first
    // column: 2.30 for density, and ChartYMin[3]'s 4.00, read as 4.0, for stability.
    mixture.Data.ChartRangeManual = 1;
    const char* ranges[6][2] = {{"2.30", "2.45"},  {"0", "8"},   {"60", "100"},
                                {"4.00", "12.00"}, {"10", "50"}, {"0", "0.6"}};
    for (int k = 0; k < 6; ++k) {
        mixture.Data.ChartYMin[k].Set(QString::fromLatin1(ranges[k][0]));
        mixture.Data.ChartYMax[k].Set(QString::fromLatin1(ranges[k][1]));
    }
    struct Case {
        int mode;
        QStringList captions;
        double band[3][2];  // lower, upper per chart
        double firstY[3];
        double manualMin;  // of the first chart
    };
    // An empty criterion gives kMissingLower and kMissingUpper, and stability's 4.9_ gives only a
    // lower bound.
    const Case cases[] = {
        {0,
         {"実際密度", "空隙率", "飽和度"},
         {{kMissingLower, kMissingUpper}, {3, 6}, {70, 85}},
         {2.380, 4.0, 70.9},
         2.30},
        {1,
         {"安定度", "フロー値", "Ｓ／Ｆ"},
         {{4.9, kMissingUpper}, {20, 40}, {kMissingLower, kMissingUpper}},
         {8.20, 25, 0.33},
         4.0},
    };
    for (const Case& c : cases) {
        Open(c.mode);
        EXPECT_EQ(f->Mode(), c.mode);
        EXPECT_EQ(mixture.Data.MarshallChart.OverRange, 0);
        // Run shows the dialog, and reject closes it once the captions and enabled states are
        // read; the third chart is disabled in both modes.
        Run([&] {
            QStringList captions;
            for (const char* name : {"Label1", "Label2", "Label3"})
                captions << Child<QLabel>(f, name)->text();
            EXPECT_EQ(captions, c.captions);
            EXPECT_TRUE(f->MGraph1->isEnabled());
            EXPECT_TRUE(f->MGraph2->isEnabled());
            EXPECT_FALSE(f->MGraph3->isEnabled());
            SaveShot(f, u"FormMrsZuhyoSim2_Zoom_mode%1"_s.arg(c.mode));
            f->reject();
        });
        const TMGraph* charts[3] = {f->MGraph1, f->MGraph2, f->MGraph3};
        for (int k = 0; k < 3; ++k) {
            const TMGraph* chart = charts[k];
            // Every chart has four points, including content 6.0, which has no maximum density.
            EXPECT_EQ(chart->Count(), 4) << k;
            EXPECT_DOUBLE_EQ(chart->DataPoints[3].X, 6.0) << k;
            EXPECT_DOUBLE_EQ(chart->MarkerPoints[0].X, 4.5) << k;
            EXPECT_DOUBLE_EQ(chart->DataPoints[0].Y, c.firstY[k]) << k;
            EXPECT_DOUBLE_EQ(chart->BandLower, c.band[k][0]) << c.mode << k;
            EXPECT_DOUBLE_EQ(chart->BandUpper, c.band[k][1]) << c.mode << k;
            EXPECT_EQ(chart->ManualYAxis, true) << k;
        }
        EXPECT_DOUBLE_EQ(f->MGraph1->ManualYMin, c.manualMin);
    }
}

TEST_F(FormMrsZuhyoSim2_ZoomTest, ADraggedPointSetsItsCellsAndTheChartsThatFollow)
{
    struct Case {
        int mode, chart;
    };
    for (const Case c : {Case{0, 0}, Case{0, 1}, Case{1, 0}, Case{1, 1}}) {
        FillRows();
        Open(c.mode);
        Run([&] {
            TMGraph* charts[3] = {f->MGraph1, f->MGraph2, f->MGraph3};
            TMGraph* dragged = charts[c.chart];
            // A click leaves the cells as they were typed.
            const ChartSimValueRow before = f->Row(4);
            QTest::mouseClick(dragged, Qt::LeftButton, {}, QPoint(40, 40));
            EXPECT_EQ(Text(f->Row(4)), Text(before));

            // Marker 0 is content 4.5 in row 1, and dragging it 30 pixels up raises its value.
            Drag(dragged, 0, -30);
            SaveShot(f, u"FormMrsZuhyoSim2_Zoom_drag%1%2"_s.arg(c.mode).arg(c.chart));
            const double y = dragged->MarkerPoints[0].Y;
            EXPECT_DOUBLE_EQ(dragged->DataPoints[0].Y, y);
            EXPECT_DOUBLE_EQ(dragged->MarkerPoints[0].X, 4.5) << "the point keeps its content";
            const ChartSimValueRow row = f->Row(1);
            if (c.mode == 0) {
                // In mode 0 the dragged chart fixes either density or voids, and the other follows
                // against maximum 2.480; saturation uses content 4.5 and asphalt density 1.030. A
                // density drag lowers voids below row 1's 4.0, and a voids drag raises them above
                // it.
                const double density = c.chart == 0 ? y : ChartSimDensity(y, 2.480);
                const double voids = c.chart == 0 ? ChartSimVoids(y, 2.480) : y;
                if (c.chart == 0)
                    EXPECT_LT(voids, 4.0);
                else
                    EXPECT_GT(voids, 4.0);
                EXPECT_NEAR(f->MGraph1->DataPoints[0].Y, density, 1e-12);
                EXPECT_NEAR(f->MGraph2->DataPoints[0].Y, voids, 1e-12);
                EXPECT_NEAR(f->MGraph3->DataPoints[0].Y, ChartSimSaturation(voids, density, 4.5, 1.030), 1e-12);
                // The expected row is the shown row run through the matching derivation helper.
                // The dragged cell's own rounding is checked next: three places for density, one
                // for voids.
                ChartSimValueRow expected = row;
                if (c.chart == 0)
                    VoidsFromDensity(expected, 2.480, 4.5, 1.030);
                else
                    DensityFromVoids(expected, 2.480, 4.5, 1.030);
                EXPECT_EQ(Text(row), Text(expected));
                EXPECT_EQ(c.chart == 0 ? row.Density : row.AirVoids, c.chart == 0
                                                                         ? FormatFloat(u"0.000"_s, RoundDigits(3, y))
                                                                         : FormatFloat(u"0.0"_s, RoundDigits(1, y)));
            } else {
                // In mode 1 the dragged value rises above its target, and chart 3's S/F is
                // recomputed from the first two charts, so it no longer reads 0.33.
                EXPECT_GT(y, c.chart == 0 ? 8.20 : 25.0);
                const double stability = f->MGraph1->DataPoints[0].Y, flow = f->MGraph2->DataPoints[0].Y;
                EXPECT_NEAR(f->MGraph3->DataPoints[0].Y, stability / flow, 1e-12);
                EXPECT_EQ(c.chart == 0 ? row.Stability : row.Flow, c.chart == 0
                                                                       ? FormatFloat(u"0.00"_s, RoundDigits(2, y))
                                                                       : FormatFloat(u"0.0"_s, RoundDigits(1, y)));
                ChartSimValueRow expected = row;
                StabilityFlowRatio(expected);
                EXPECT_EQ(row.SF, expected.SF);
                EXPECT_NE(row.SF, u"0.33"_s);
            }
            // done(1) ends the modal run before the next case.
            f->done(1);
        });
    }
}

TEST_F(FormMrsZuhyoSim2_ZoomTest, ConfirmGivesTheEditedValuesBackAndCancelSaysSo)
{
    Open(0);
    // Run returns the dialog's result, and BitBtn2 cancels with Rejected.
    EXPECT_EQ(Run([&] { Click("BitBtn2"); }), QDialog::Rejected);

    QString dragged;
    const int answer = Run([&] {
        // Typed voids 5.0 in row 2 give density 2.462 × 0.95 = 2.3389, shown 2.339, before the
        // drag.
        Type(3, 2, "5.0");  // the air voids of the second content
        // Ctrl drags the whole density curve up.
        Drag(f->MGraph1, 2, -25, Qt::ControlModifier);
        dragged = f->Row(3).Density;
        Click("BitBtn1");
    });
    // BitBtn1 confirms with result 1, and the edited rows can still be read from the dialog
    // afterwards.
    EXPECT_EQ(answer, 1);
    const ChartSimValueRow second = f->Row(2);
    EXPECT_LT(StrToFloatSafe(second.AirVoids), 5.0) << "the whole curve went up, the voids down";
    EXPECT_GT(StrToFloatSafe(second.Density), 2.339);
    EXPECT_EQ(f->Row(3).Density, dragged);
    EXPECT_GT(StrToFloatSafe(dragged), 2.392);
    EXPECT_GT(StrToFloatSafe(f->Row(1).Density), 2.380) << "relative move";
    // Row 4 has no maximum density, so its voids stay empty after the move; stability is untouched
    // because mode 0 charts only the first three columns.
    EXPECT_EQ(f->Row(4).AirVoids, QString());
    EXPECT_EQ(f->Row(1).Stability, u"8.20"_s);
}

TEST_F(FormMrsZuhyoSim2_ZoomTest, ATypedTextThatIsNoNumberIsReportedAndKept)
{
    MessageScript::Enable();
    Open(0);
    Run([&] {
        // A comma is not read as a decimal point: the message names test number 1 and the column,
        // the text stays in the cell, and the chart keeps 2.380. A valid 2.400 afterwards updates
        // voids and saturation as usual.
        Type(2, 1, "2,40");
        EXPECT_EQ(MessageScript::ShownTexts(),
                  QStringList{u"試験番号 1 の実際密度\n「2,40」は数値ではありません。\n数値で入力して下さい。"_s});
        EXPECT_EQ(Text(f->Row(1)), "2,40|4.0|70.9|8.20|25|0.33");
        EXPECT_DOUBLE_EQ(f->MGraph1->DataPoints[0].Y, 2.380);
        Type(2, 1, "2.400");
        EXPECT_EQ(Text(f->Row(1)), "2.400|3.2|76.6|8.20|25|0.33");
        EXPECT_DOUBLE_EQ(f->MGraph1->DataPoints[0].Y, 2.400);
        Click("BitBtn1");
    });
    // Resets the message script after the test.
    MessageScript::Reset();
}

}  // namespace
