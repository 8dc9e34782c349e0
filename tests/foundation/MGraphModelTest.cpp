#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Conv.h"
#include "foundation/MGraphModel.h"
#include "tests/support/GraphSamples.h"
#include "tests/support/TestEnv.h"

namespace {

// A 300 x 200 chart whose font measures "0000" as 28 and "0" as 12 pixels.
constexpr ChartFrame kFrame{0, 0, 300, 200, 28, 12};

class MGraphModelTest : public TestEnv {};

// ---- scale ----

struct ScaleCase {
    const char* name;
    std::vector<TGraphPoint> points;
    double bandLower, bandUpper;
    double xMin, xMax, yMin, yMax;
};

class CalcScaleTable : public MGraphModelTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CalcScaleTable, SetsAxes)
{
    const ScaleCase& c = GetParam();
    TMGraphModel g;
    FillChart(g, c.points);
    g.BandLower = c.bandLower;
    g.BandUpper = c.bandUpper;
    g.CalcScale(kFrame);
    EXPECT_NEAR(g.XMin, c.xMin, 1e-12);
    EXPECT_NEAR(g.XMax, c.xMax, 1e-12);
    EXPECT_DOUBLE_EQ(g.YMin, c.yMin);
    EXPECT_DOUBLE_EQ(g.YMax, c.yMax);
    EXPECT_NEAR(g.XScale, (300 - 28) / (c.xMax - c.xMin), 1e-9);
    if (c.yMax != c.yMin)
        EXPECT_NEAR(g.YScale, (200 - 12) / (c.yMax - c.yMin), 1e-9);
    else
        EXPECT_EQ(g.YScale, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcScaleTable,
    ::testing::Values(
        ScaleCase{"DensityNoBand", {{4.0, 2.30}, {5.0, 2.35}, {6.0, 2.40}}, -1e12, 1e12, 3.8, 6.2, 2.20, 2.50},
        // The band widens the range to 3 .. 5 before the span is added.
        ScaleCase{"BandWidens", {{4.0, 3.5}, {5.0, 4.5}}, 3, 5, 3.8, 5.2, 1.00, 7.00},
        ScaleCase{"NegativeMinIsZero", {{4.0, 1.0}, {5.0, 3.0}}, -1e12, 1e12, 3.8, 5.2, 0, 5.00},
        ScaleCase{"UpperBandOnly", {{4.0, 2.0}, {5.0, 3.0}}, -1e12, 4, 3.8, 5.2, 0, 6.00},
        // All values equal and no band: an empty y range with a zero scale.
        ScaleCase{"FlatNoBand", {{4.0, 2.0}, {5.0, 2.0}}, -1e12, 1e12, 3.8, 5.2, 2.0, 2.0},
        // No point: the band limits alone, or nothing at all.
        ScaleCase{"BandOnly", {}, 1, 2, -0.2, 0.2, 0, 3.0}, ScaleCase{"Nothing", {}, -1e12, 1e12, -0.2, 0.2, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MGraphModelTest, ManualAxisAndZeroScaleGiveFiniteValues)
{
    TMGraphModel g;
    FillChart(g, {{4.0, 2.3}, {5.0, 2.4}});
    g.ManualYAxis = true;
    g.ManualYMax = 3;
    g.ManualYMin = 3;
    g.CalcScale(kFrame);
    EXPECT_EQ(g.YMax, 3);
    EXPECT_EQ(g.YScale, 0);
    EXPECT_EQ(g.PixelToY(50, 200, 12), 3);
    EXPECT_EQ(g.YToPixel(kFrame, 2.4), 188);

    g.ManualYMin = 2;
    g.CalcScale(kFrame);
    EXPECT_DOUBLE_EQ(g.YScale, 188);
    EXPECT_DOUBLE_EQ(g.PixelToY(200 - 12 - 94, 200, 12), 2.5);
    EXPECT_DOUBLE_EQ(g.PixelToX(28, 28), g.XMin);
}

TEST_F(MGraphModelTest, PixelMappingRoundTrips)
{
    TMGraphModel g;
    FillChart(g, {{4.0, 2.30}, {6.0, 2.40}});
    g.CalcScale(kFrame);
    // x at the plot's left edge plus the truncated offset, y up from the bottom margin.
    EXPECT_EQ(g.XToPixel(kFrame, 3.8), 28);
    EXPECT_EQ(g.XToPixel(kFrame, 5.0), 28 + 136);
    EXPECT_EQ(g.YToPixel(kFrame, 2.20), 188);
    EXPECT_EQ(g.YToPixel(kFrame, 2.50), 0);
    const TGraphPoint p = g.PointAtPixel(164, 94, 200, kFrame, false);
    EXPECT_DOUBLE_EQ(p.X, 5.0);
    EXPECT_DOUBLE_EQ(p.Y, 2.35);
    // One pixel right of 5.0 is 5.0088...: two decimals, or one with Shift.
    EXPECT_DOUBLE_EQ(g.PointAtPixel(165, 94, 200, kFrame, false).X, 5.01);
    EXPECT_DOUBLE_EQ(g.PointAtPixel(168, 94, 200, kFrame, true).X, 5.0);
}

// ---- ticks ----

struct TickCase {
    double yMin, yMax;
    int64_t step4;
    std::vector<QString> labels;
};

class YTicksTable : public ::testing::TestWithParam<TickCase> {};

TEST_P(YTicksTable, StepsAndLabels)
{
    const TickCase& c = GetParam();
    TMGraphModel g;
    g.YMin = c.yMin;
    g.YMax = c.yMax;
    const auto ticks = g.YTicks();
    EXPECT_EQ(TMGraphModel::TickStep4(std::llround((c.yMax - c.yMin) * 10000)), c.step4);
    std::vector<QString> labels;
    for (const YTick& t : ticks)
        labels.push_back(t.Label);
    EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, YTicksTable,
    ::testing::Values(TickCase{2.20, 2.50, 500, {"2.20", "2.25", "2.30", "2.35", "2.40", "2.45"}},
                      // 2.40 - 2.20 is 0.1999... in binary; counted in fixed point it is 0.2.
                      TickCase{2.20, 2.40, 500, {"2.20", "2.25", "2.30", "2.35"}},
                      TickCase{1.00, 7.00, 10000, {"1", "2", "3", "4", "5", "6"}},
                      TickCase{0, 4.0, 5000, {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5"}},
                      TickCase{2.0, 3.6, 2000, {"2.0", "2.2", "2.4", "2.6", "2.8", "3.0", "3.2", "3.4"}},
                      TickCase{0, 120, 200000, {"0", "20", "40", "60", "80", "100"}},
                      TickCase{4.95, 5.05, 200, {"4.96", "4.98", "5.00", "5.02", "5.04"}},
                      TickCase{1.00, 1.05, 100, {"1.00", "1.01", "1.02", "1.03", "1.04"}},
                      // A manual minimum off the step starts at the next multiple; no label below 0.
                      TickCase{-0.3, 0.7, 2000, {"", "0.0", "0.2", "0.4", "0.6"}}, TickCase{3, 3, 100, {}},
                      // Past the table the steps go on 1, 2, 5 apart: a handful of lines, not hundreds.
                      TickCase{0, 300, 500000, {"0", "50", "100", "150", "200", "250"}},
                      TickCase{
                          0, 30000000, 50000000000, {"0", "5000000", "10000000", "15000000", "20000000", "25000000"}}));

// Drawn into a frame, the grid lines stay apart and no label touches another or
// leaves the margin; a label that does not fit is left out, its line kept.
TEST_F(MGraphModelTest, AxesLaidOutWithoutCrowding)
{
    const auto width = [](const QString& text) { return int(text.size()) * 7; };
    const auto checkApart = [](const std::vector<AxisLabel>& labels, bool vertical) {
        for (size_t i = 1; i < labels.size(); ++i) {
            const QRect& a = labels[i - 1].Box;
            const QRect& b = labels[i].Box;
            EXPECT_FALSE(a.intersects(b)) << labels[i - 1].Text.toStdString() << " / " << labels[i].Text.toStdString();
            if (vertical) {
                EXPECT_LT(b.bottom(), a.top());
            }
        }
    };

    TMGraphModel huge;  // S/F of a stability slipped by several zeros
    FillChart(huge, {{4.0, 2.7}, {4.5, 1000000}, {5.0, 3.1}});
    huge.CalcScale(kFrame);
    const ChartAxes a = huge.LayoutAxes(kFrame, width);
    ASSERT_GE(a.Rows.size(), 2u);
    EXPECT_LE(a.Rows.size(), 12u);
    for (size_t i = 1; i < a.Rows.size(); ++i)
        EXPECT_GE(a.Rows[i - 1] - a.Rows[i], 8);
    // "200000" is wider than the margin of "0000": only "0" fits.
    ASSERT_EQ(a.YLabels.size(), 1u);
    EXPECT_EQ(a.YLabels[0].Text, "0");

    TMGraphModel dense;  // 0.00 to 0.10 in steps of 0.01 on a 60 pixel chart
    FillChart(dense, {{4.0, 0.0}, {4.05, 0.05}, {4.1, 0.1}, {6.0, 0.1}});
    const ChartFrame low{0, 0, 300, 60, 32, 12};  // "0.00" of 28 and air of 2 either side
    dense.CalcScale(low);
    const ChartAxes d = dense.LayoutAxes(low, width);
    EXPECT_GT(d.Rows.size(), d.YLabels.size());
    EXPECT_GT(d.Columns.size(), d.XLabels.size());
    checkApart(d.YLabels, true);
    checkApart(d.XLabels, false);
    // Air between label and axis and between label and the margin's edge.
    ASSERT_FALSE(d.YLabels.empty());
    for (const AxisLabel& l : d.YLabels) {
        EXPECT_GE(l.Box.left(), low.Left + 2);
        EXPECT_EQ(l.Box.right(), low.PlotLeft() - 1 - 2);
    }
    // The x labels stand a character (7) apart at least.
    for (size_t i = 1; i < d.XLabels.size(); ++i)
        EXPECT_GT(d.XLabels[i].Box.left() - d.XLabels[i - 1].Box.right(), 7) << d.XLabels[i].Text.toStdString();
}

// A row of labels keeps those that stand more than a character clear of the
// last one kept: evenly crowded labels keep every other one, the first kept.
TEST(LabelsKeptApartTest, LeavesOutLabelsThatWouldRunTogether)
{
    const std::vector<double> widths(5, 4.0);
    struct Case {
        std::vector<double> centres;
        double space;
        std::vector<bool> kept;
    };
    const Case cases[] = {
        {{0, 5, 10, 15, 20}, 2.0, {true, false, true, false, true}},  // 1 apart: every other
        {{0, 7, 14, 21, 28}, 2.0, {true, true, true, true, true}},    // 3 apart: all
        {{0, 6, 12, 18, 24}, 2.0, {true, false, true, false, true}},  // exactly a space apart: too close
        {{0, 1, 2, 9, 10}, 2.0, {true, false, false, true, false}},   // a cluster keeps its first
    };
    for (const Case& k : cases)
        EXPECT_EQ(LabelsKeptApart(k.centres, widths, k.space), k.kept) << k.centres[1];
}

// ---- interpolation ----

TEST(LagrangeValueTest, PolynomialThroughPoints)
{
    const TGraphPoint pts[] = {{4, 1}, {5, 2}, {6, 5}, {6, 9}};
    EXPECT_DOUBLE_EQ(*LagrangeValue(pts, 3, 5.5), 3.25);
    EXPECT_DOUBLE_EQ(*LagrangeValue(pts, 3, 5.0), 2.0);
    EXPECT_DOUBLE_EQ(*LagrangeValue(pts, 3, 7.0), 10.0);
    EXPECT_DOUBLE_EQ(*LagrangeValue(pts, 0, 7.0), 0.0);
    // Two points at x = 6: no polynomial, except at a point itself.
    EXPECT_FALSE(LagrangeValue(pts, 4, 5.5).has_value());
    EXPECT_DOUBLE_EQ(*LagrangeValue(pts, 4, 4.0), 1.0);
}

TEST_F(MGraphModelTest, FitsDataToMarkersAndBack)
{
    TMGraphModel g;
    FillChart(g, {{4, 1}, {5, 2}, {6, 5}});
    g.DataPoints[1] = {5.5, 0};
    g.FitDataToMarkerCurve();
    EXPECT_DOUBLE_EQ(g.DataPoints[1].Y, 3.25);
    EXPECT_DOUBLE_EQ(g.DataPoints[0].Y, 1);

    g.MarkerPoints[2].X = 5.0;  // markers now share x = 5: the data stay
    g.DataPoints[1] = {5.5, 7};
    g.FitDataToMarkerCurve();
    EXPECT_DOUBLE_EQ(g.DataPoints[1].Y, 7);

    FillChart(g, {{4, 1}, {5, 2}, {6, 5}});
    g.MarkerPoints[1] = {5.5, 0};
    g.FitMarkersToDataCurve();
    EXPECT_DOUBLE_EQ(g.MarkerPoints[1].Y, 3.25);
}

// ---- curves and the band ----

struct BandCase {
    const char* name;
    const char* rag2;  // MrsLineIsRag2
    bool smooth;
    std::vector<TGraphPoint> points;
    double lower, upper;
    double first, last;       // expected BandFirstX, BandLastX
    double tolerance = 1e-9;  // the spline's samples fall between hundredths
};

class BandTable : public MGraphModelTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandTable, RangeInsideBand)
{
    const BandCase& c = GetParam();
    WriteRegString("MrsLineIsRag2", c.rag2);
    TMGraphModel g;
    FillChart(g, c.points);
    g.SmoothCurve = c.smooth;
    g.BandLower = c.lower;
    g.BandUpper = c.upper;
    const SampledCurve curve = g.SampleCurve();
    EXPECT_NEAR(g.BandFirstX, c.first, c.tolerance);
    EXPECT_NEAR(g.BandLastX, c.last, c.tolerance);
    EXPECT_EQ(curve.BandFound, c.first != 0 || c.last != 0);
    for (const CurveSample& s : curve.Samples)
        ASSERT_TRUE(std::isfinite(s.X) && std::isfinite(s.Y));
}

INSTANTIATE_TEST_SUITE_P(
    Curves, BandTable,
    ::testing::Values(BandCase{"RisingRegression", "", true, {{4, 4}, {5, 5}, {6, 6}}, 4.505, 5.495, 4.51, 5.49},
                      BandCase{"FallingRegression", "", true, {{4, 6}, {5, 5}, {6, 4}}, 5.005, 5.555, 4.45, 4.99},
                      // 3 - (x - 5)^2 above 2.5: |x - 5| < 0.7071.
                      BandCase{"HumpedRegression", "", true, {{4, 2}, {5, 3}, {6, 2}}, 2.5, 1e12, 4.30, 5.70},
                      BandCase{"HumpedInterpolation", "true", true, {{4, 2}, {5, 3}, {6, 2}}, 2.5, 1e12, 4.30, 5.70},
                      // A band given upside down is turned over.
                      BandCase{"SwappedBand", "", true, {{4, 4}, {5, 5}, {6, 6}}, 5.495, 4.505, 4.51, 5.49},
                      // Regression with a band never reached: 0 and 0.
                      BandCase{"NeverInBand", "", true, {{4, 2}, {5, 3}, {6, 2}}, 3.5, 1e12, 0, 0},
                      // Three markers at one x cannot be fitted: no curve.
                      BandCase{"SingularFit", "", true, {{5, 2}, {5, 3}, {5, 4}}, -1e12, 1e12, 0, 0},
                      BandCase{"RepeatedXInterpolation", "true", true, {{4, 2}, {5, 3}, {5, 2}}, -1e12, 1e12, 0, 0},
                      BandCase{"SinglePoint", "", false, {{5, 2}}, -1e12, 1e12, 0, 0},
                      // Spline: rising and falling monotone data, the band at the middle.
                      BandCase{"RisingSpline", "", false, {{4, 4}, {5, 5}, {6, 6}}, 4.505, 5.495, 4.51, 5.49, 0.01},
                      BandCase{"FallingSpline", "", false, {{4, 6}, {5, 5}, {6, 4}}, 5.005, 5.555, 4.45, 4.99, 0.01},
                      // Coincident markers keep the segment straight: no NaN.
                      BandCase{"CoincidentSpline", "", false, {{4, 4}, {4, 4}, {6, 6}}, -1e12, 1e12, 4.0, 6.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MGraphModelTest, SplineHumpPassesThroughMarkers)
{
    TMGraphModel g;
    FillChart(g, {{4, 2}, {5, 3}, {6, 2}});
    g.BandLower = 2.5;
    const SampledCurve curve = g.SampleCurve();
    ASSERT_EQ(curve.Samples.size(), 300u);  // 100 per segment, the last of length 0
    EXPECT_DOUBLE_EQ(curve.Samples[99].X, 5);
    EXPECT_NEAR(curve.Samples[99].Y, 3, 1e-12);
    EXPECT_DOUBLE_EQ(curve.Start.X, 4);
    // Inside the band from somewhere left of 5 to somewhere right of it.
    EXPECT_GT(g.BandFirstX, 4.2);
    EXPECT_LT(g.BandFirstX, 4.8);
    EXPECT_GT(g.BandLastX, 5.2);
    EXPECT_LT(g.BandLastX, 5.8);
}

TEST_F(MGraphModelTest, RegressionSamplesEveryHundredthAndFixesZeroMarkerX)
{
    TMGraphModel g;
    FillChart(g, {{4, 1}, {5, 2}, {6, 5}});
    g.SmoothCurve = true;
    g.MarkerPoints[2].X = 0;  // an unmoved last marker takes its data x
    const SampledCurve curve = g.SampleCurve();
    EXPECT_EQ(g.MarkerPoints[2].X, 6);
    ASSERT_EQ(curve.Samples.size(), 201u);
    EXPECT_DOUBLE_EQ(curve.Samples[150].X, 5.5);
    EXPECT_NEAR(curve.Samples[150].Y, 3.25, 1e-9);

    g.CurveKind = 5;  // not a kind: no curve
    EXPECT_TRUE(g.SampleCurve().Samples.empty());
}

TEST_F(MGraphModelTest, InterpolationUsesMarkerYAtMarkerX)
{
    WriteRegString("MrsLineIsRag2", "true");
    TMGraphModel g;
    FillChart(g, {{4, 1}, {5, 2}, {6, 5}});
    g.SmoothCurve = true;
    const SampledCurve curve = g.SampleCurve();
    EXPECT_EQ(curve.Mode, CurveMode::Interpolation);
    ASSERT_EQ(curve.Samples.size(), 201u);
    EXPECT_EQ(curve.Samples[100].Y, 2);
    EXPECT_DOUBLE_EQ(curve.Samples[150].Y, 3.25);
    // Only the exact text "true" picks the interpolation.
    WriteRegString("MrsLineIsRag2", "TRUE");
    EXPECT_EQ(g.Mode(), CurveMode::Regression);
}

struct TargetCase {
    const char* name;
    bool smooth;
    double target;
    std::optional<double> crossing;
};

class TargetTable : public MGraphModelTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetTable, Crossing)
{
    const TargetCase& c = GetParam();
    TMGraphModel g;
    // Air voids falling with the asphalt content: 4 + 1.75 (5 - x) + 0.25 (x - 5)^2.
    FillChart(g, {{4, 6}, {5, 4}, {6, 2.5}});
    g.SmoothCurve = c.smooth;
    g.TargetLine = true;
    g.TargetY = c.target;
    const SampledCurve curve = g.SampleCurve();
    ASSERT_EQ(curve.TargetCrossingX.has_value(), c.crossing.has_value());
    if (c.crossing) {
        EXPECT_NEAR(*curve.TargetCrossingX, *c.crossing, 0.011);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, TargetTable,
                         ::testing::Values(TargetCase{"Regression", true, 4.2, 4.89},
                                           TargetCase{"Spline", false, 4.0, 5.0},
                                           // Starts below the target: no line.
                                           TargetCase{"StartsBelow", true, 7.0, std::nullopt},
                                           TargetCase{"StartsBelowSpline", false, 7.0, std::nullopt},
                                           // Target left blank (0): never reached.
                                           TargetCase{"Blank", true, 0.0, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- band colour ----

TEST_F(MGraphModelTest, BandColourFromSettings)
{
    WriteRegString("GraphColorMrs", "65535");
    EXPECT_EQ(GraphColorMrs(), QColor(255, 255, 0));
    WriteRegString("GraphColorMrs", "32768");
    EXPECT_EQ(GraphColorMrs(), QColor(0, 128, 0));
    WriteRegString("GraphColorMrs", "yellow");
    EXPECT_EQ(GraphColorMrs(), QColor(0, 0, 0));
    WriteRegString("GraphColorMrs", "");
    EXPECT_EQ(GraphColorMrs(), QColor(0, 0, 0));
}

TEST(MGraphModelLabels, XAndCrossingTexts)
{
    EXPECT_EQ(TMGraphModel::XLabel(4.0), "4.0");
    EXPECT_EQ(TMGraphModel::XLabel(5.25), "5.3");
    EXPECT_EQ(TMGraphModel::CrossingLabel(4.89), "4.9");
}

}  // namespace
