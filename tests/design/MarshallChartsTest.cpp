#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "data/Sokatuhyo.h"
#include "design/MarshallCharts.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

class MarshallChartsTest : public TestEnv {};

namespace {
// Standards of the sample mixture: density none, air voids 3 to 6,
// saturation 70 to 85, stability from 4.90, flow 20 to 40, S/F none.
const QString kStandards[kMarshallCharts] = {"", "3_6", "70_85", "4.90_", "20_40", ""};
}  // namespace

TEST_F(MarshallChartsTest, CommonRangeIsTheIntersectionAndItsMiddleTheDesignContent)
{
    const struct {
        const char* name;
        bool halfSteps;
        ChartBand bands[kMarshallCharts];
        QStringList lower, upper;  // the four properties with a standard
        const char *common0, *common1, *design, *shown;
        bool next;
        // What the window says: where there is no common range, what to change.
        const char* note = "";
    } cases[] = {
        {"plain",
         false,
         {{0, 0}, {4.85, 5.80}, {4.60, 5.50}, {3.80, 6.20}, {4.00, 6.00}, {0, 0}},
         {"4.85", "4.60", "3.80", "4.00"},
         {"5.80", "5.50", "6.20", "6.00"},
         "4.85",
         "5.50",
         "5.2",
         "5.2(5.18)",
         true},
        {"to 0.05 steps",
         true,
         {{0, 0}, {4.87, 5.80}, {4.88, 5.52}, {3.80, 6.20}, {4.00, 6.00}, {0, 0}},
         {"4.85", "4.90", "3.80", "4.00"},
         {"5.80", "5.50", "6.20", "6.00"},
         "4.90",
         "5.50",
         "5.2",
         "5.2(5.20)",
         true},
        {"a curve never inside its band",
         false,
         {{0, 0}, {4.80, 5.80}, {0, 0}, {3.80, 6.20}, {4.00, 6.00}, {0, 0}},
         {"4.80", "0.00", "3.80", "4.00"},
         {"5.80", "0.00", "6.20", "6.00"},
         "4.80",
         "0.00",
         "",
         "",
         false,
         "共通範囲がありません。\n飽和度の曲線が規格値の範囲に入りません。"},
        {"ranges that do not meet",
         false,
         {{0, 0}, {4.10, 5.20}, {4.00, 5.50}, {5.60, 6.40}, {4.00, 6.00}, {0, 0}},
         {"4.10", "4.00", "5.60", "4.00"},
         {"5.20", "5.50", "6.40", "6.00"},
         "5.60",
         "5.20",
         "",
         "",
         false,
         "共通範囲がありません。\n"
         "空隙率（4.10～5.20 %）・飽和度（4.00～5.50 %）と安定度（5.60～6.40 %）の範囲が重なりません。"},
        {"one range below another only",
         false,
         {{0, 0}, {3.80, 4.60}, {4.00, 5.50}, {4.70, 6.20}, {4.00, 6.00}, {0, 0}},
         {"3.80", "4.00", "4.70", "4.00"},
         {"4.60", "5.50", "6.20", "6.00"},
         "4.70",
         "4.60",
         "",
         "",
         false,
         "共通範囲がありません。\n空隙率（3.80～4.60 %）と安定度（4.70～6.20 %）の範囲が重なりません。"},
    };
    for (const auto& c : cases) {
        const CommonRange r = DetermineCommonRange(kStandards, c.bands, c.halfSteps);
        const QStringList lower = {r.Lower[1], r.Lower[2], r.Lower[3], r.Lower[4]};
        const QStringList upper = {r.Upper[1], r.Upper[2], r.Upper[3], r.Upper[4]};
        EXPECT_EQ(lower, c.lower) << c.name;
        EXPECT_EQ(upper, c.upper) << c.name;
        EXPECT_TRUE(r.Lower[0].isEmpty() && r.Lower[5].isEmpty()) << c.name << ": no standard, no range";
        EXPECT_EQ(r.CommonLower, c.common0) << c.name;
        EXPECT_EQ(r.CommonUpper, c.common1) << c.name;
        EXPECT_EQ(r.Design, c.design) << c.name;
        EXPECT_EQ(r.DesignShown, c.shown) << c.name;
        EXPECT_EQ(r.NextEnabled, c.next) << c.name;
        EXPECT_EQ(r.Note.isEmpty(), c.next) << c.name;
        if (!c.next) {
            EXPECT_EQ(r.Note.toStdString(), c.note) << c.name;
        }
    }
}

TEST_F(MarshallChartsTest, WithoutAnyStandardThereIsNoRangeAndNoDesignContentButTheStepGoesOn)
{
    const QString none[kMarshallCharts] = {"", "  ", "_", "_", "", ""};
    const ChartBand bands[kMarshallCharts] = {{4, 6}, {4, 6}, {4, 6}, {4, 6}, {4, 6}, {4, 6}};
    const CommonRange r = DetermineCommonRange(none, bands, false);
    EXPECT_FALSE(r.AnyUsed);
    EXPECT_EQ(r.CommonLower, "");
    EXPECT_EQ(r.Design, "") << "never 0.0: the laboratory mix would be made without binder";
    EXPECT_EQ(r.DesignShown, "");
    EXPECT_TRUE(r.NextEnabled) << "the set content is typed in the laboratory mix";
    EXPECT_TRUE(r.Note.contains(u"規格値"_s)) << r.Note.toStdString();

    GozaiRecord rec{};
    rec.MarshallChart.DesignAsphaltContent.Set("5.1");
    CommonRange wide = r;
    wide.CommonLower = "-1000000000000.00";
    StoreCommonRange(rec, wide);
    EXPECT_EQ(rec.MarshallChart.CommonRange[0].Str(), "") << "never cut to the field";
    EXPECT_EQ(rec.MarshallChart.DesignAsphaltContent.Str(), "");
}

TEST_F(MarshallChartsTest, ReCalcFromDensityOrFromAirVoids)
{
    ChartColumn fromDensity{"5.0", "2.450", "2.401", "9.9", "", "9.5", "31", ""};
    ASSERT_TRUE(ReCalcColumn(fromDensity, 1.030, ReCalcDensity));
    EXPECT_EQ(fromDensity.AirVoids, "2.0");
    EXPECT_EQ(fromDensity.Density, "2.401");
    EXPECT_EQ(fromDensity.Saturation, "85.4");  // Va 11.7
    EXPECT_EQ(fromDensity.Stability, "9.50");
    EXPECT_EQ(fromDensity.Flow, "31");
    EXPECT_EQ(fromDensity.SF, "0.31");

    ChartColumn fromVoids{"5.0", "2.450", "9.999", "4.0", "", "9.5", "0", ""};
    ASSERT_TRUE(ReCalcColumn(fromVoids, 1.030, ReCalcAirVoids));
    EXPECT_EQ(fromVoids.Density, "2.352");    // 2.450 x 0.96
    EXPECT_EQ(fromVoids.Saturation, "74.0");  // Va 11.4
    EXPECT_EQ(fromVoids.SF, "") << "no flow, no ratio";

    const ChartColumn before{"5.0", "2.450", "2.401", "2.0", "85.4", "9.50", "31", "0.31"};
    for (const auto& [a, tmd] : {std::pair{0.0, "2.450"}, std::pair{1.030, ""}}) {
        ChartColumn c = before;
        c.MaxDensity = tmd;
        EXPECT_FALSE(ReCalcColumn(c, a, ReCalcDensity));
        EXPECT_EQ(c.Saturation, before.Saturation);
    }
}

// A stability over a flow so small that their ratio overflows (a damaged or
// hand-edited file) gives no S/F, as no flow does: never "INF" in the file.
// Nor does a ratio whose whole part the field cannot hold: cut to fit, 3.57E306
// would read 3.571428. One that keeps its whole part loses only decimals.
TEST_F(MarshallChartsTest, AnOverflowingStabilityFlowRatioIsNoValue)
{
    for (const bool roundSF : {false, true}) {
        SCOPED_TRACE(roundSF);
        GozaiRecord r;
        const char* groups[5][3] = {{"5.0", "1E308", "1E-300"},
                                    {"5.5", "8.90", "28"},
                                    {"6.0", "1E308", "28"},
                                    {"6.5", "99999999", "1"},
                                    {"7.0", "30000000", "28"}};
        for (int j = 0; j < 5; ++j) {
            MarshallGroup& g = r.Marshall.Groups[j];
            g.AsphaltContent.Set(QString::fromLatin1(groups[j][0]));
            g.MeanStability.Set(QString::fromLatin1(groups[j][1]));
            g.MeanFlow.Set(QString::fromLatin1(groups[j][2]));
        }
        r.MarshallChart.Points[0].SF.Set(u"1.00"_s);
        BuildChartPoints(r, roundSF);
        EXPECT_EQ(r.MarshallChart.Points[0].SF.Str(), QString());
        EXPECT_EQ(r.MarshallChart.Points[1].SF.Str(), u"0.32"_s);
        EXPECT_EQ(r.MarshallChart.Points[2].SF.Str(), QString());
        EXPECT_EQ(r.MarshallChart.Points[3].SF.Str(), QString());
        EXPECT_EQ(r.MarshallChart.Points[4].SF.Str(), u"1071428."_s);
    }
    // The chart window's recalculation of a column alike.
    ChartColumn column{"5.0", "2.450", "2.401", "2.0", "", "1E308", "1E-300", "1.00"};
    ASSERT_TRUE(ReCalcColumn(column, 1.030, ReCalcDensity));
    EXPECT_EQ(column.SF, "");
}

// Bands of contents beyond any mixture (a value typed far outside any test)
// cannot be put to steps: the charts' property and the contents are named,
// never the rounding's own text. Not put to steps, they meet no range and
// give no middle to find.
TEST_F(MarshallChartsTest, ACommonRangeBeyondAnyNumberIsNamedByItsProperty)
{
    const struct {
        const char* name;
        bool halfSteps;
        double lower, upper;
        const char* told;
    } cases[] = {
        {"to 0.05 steps", true, 1.7e308, 1.75e308, "空隙率の規格を満たすアスファルト量"},
        {"its middle", false, 1.7e308, 1.75e308, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartBand bands[kMarshallCharts];
        for (ChartBand& b : bands)
            b = {c.lower, c.upper};
        try {
            const CommonRange r = DetermineCommonRange(kStandards, bands, c.halfSteps);
            if (c.told)
                ADD_FAILURE() << "no refusal";
            EXPECT_FALSE(r.NextEnabled);
            EXPECT_EQ(r.Design, QString());
        } catch (const EConvertError& e) {
            ASSERT_NE(c.told, nullptr) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.told))) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(u"整数ではありません"_s)) << e.Message().toStdString();
        }
    }
}

namespace {
// Three tested contents drawn and stored as the chart step stores them:
// the points from the groups, every marker on its point but the stability
// marker at 5.0 %, which the user moved up to 9.50.
GozaiRecord DrawnCharts()
{
    GozaiRecord r{};
    MixtureSamples::FillMarshallChartGroups(r);
    BuildChartPoints(r);
    for (int k = 0; k < kMarshallCharts; ++k) {
        TMGraphModel m;
        FillChartModel(r, k, kMarshallChartPoints, m);
        for (int j = 0; j < kMarshallChartPoints; ++j)
            SetMarker(r, k, j, j < 3 ? m.DataPoints[j].X : 0, j < 3 ? m.DataPoints[j].Y : 0);
    }
    SetMarker(r, 3, 1, 5.0, 9.50);
    return r;
}
}  // namespace

// What the user moved on a chart is told from what only followed its point
// by the markers' place beside the points they were stored with; after the
// Marshall test changes, the markers never moved take the new points, a
// moved one stays where its point did not change, and one on a changed
// point is named, kept or put on the new point as the user says.
TEST_F(MarshallChartsTest, AMarkerFollowsItsPointUnlessTheUserMovedIt)
{
    const GozaiRecord drawn = DrawnCharts();
    for (int k = 0; k < kMarshallCharts; ++k)
        for (int j = 0; j < kMarshallChartPoints; ++j) {
            EXPECT_EQ(MarkerMoved(drawn, k, j), k == 3 && j == 1) << k << " " << j;
            EXPECT_FALSE(ChartPointChanged(drawn, k, j)) << k << " " << j;
        }
    const struct {
        const char* name;
        std::function<void(GozaiRecord&)> change;
        std::vector<int> changedPoints;  // on the stability chart
        QStringList named;
    } cases[] = {
        {"nothing changed", [](GozaiRecord&) {}, {}, {}},
        {"a flow within its stored decimals",
         [](GozaiRecord& r) { r.Marshall.Groups[0].MeanFlow.Set(u"25.3"_s); },
         {},
         {}},
        {"the first group's stability raised by a half",
         [](GozaiRecord& r) { r.Marshall.Groups[0].MeanStability.Set(u"12.30"_s); },
         {0},
         {}},
        {"the moved point's stability",
         [](GozaiRecord& r) { r.Marshall.Groups[1].MeanStability.Set(u"5.60"_s); },
         {1},
         {u"安定度：5.0％"_s}},
        {"the contents +0.5",
         [](GozaiRecord& r) {
             for (int j = 0; j < 3; ++j) {
                 ShortString<8>& content = r.Marshall.Groups[j].AsphaltContent;
                 content.Set(FormatFloat(u"0.0"_s, StrToFloatDef0(content.Str()) + 0.5));
             }
         },
         {0, 1, 2},
         {u"安定度：5.0％"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool keep : {false, true}) {
            SCOPED_TRACE(keep ? "moved markers kept" : "moved markers on the new points");
            GozaiRecord r = drawn;
            c.change(r);
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(ChartPointChanged(r, 3, j), std::count(c.changedPoints.begin(), c.changedPoints.end(), j) > 0)
                    << j;
            EXPECT_EQ(MovedMarkersOnChangedPoints(r), c.named);
            MarkersFollowTestedPoints(r, keep);
            BuildChartPoints(r);
            for (int k = 0; k < kMarshallCharts; ++k) {
                TMGraphModel m;
                FillChartModel(r, k, 3, m);
                for (int j = 0; j < 3; ++j) {
                    const bool movedStays = k == 3 && j == 1 && (keep || c.named.isEmpty());
                    const TGraphPoint expected = movedStays ? TGraphPoint{5.0, 9.50} : m.DataPoints[j];
                    EXPECT_EQ(m.MarkerPoints[j].X, expected.X) << k << " " << j;
                    EXPECT_EQ(m.MarkerPoints[j].Y, expected.Y) << k << " " << j;
                }
            }
        }
    }
}

// Which markers were typed is kept beside the markers: a typed one is shown
// (and printed) as its value, a dragged one never, and a mark the marker no
// longer bears out (moved off its content, or back on its point) is not
// read; a marker following its changed point loses its mark with it.
TEST_F(MarshallChartsTest, OnlyATypedMarkerIsShownAsItsPointsValue)
{
    GozaiRecord r{};
    MarshallChartPoint& p = r.MarshallChart.Points[1];
    p.AsphaltContent.Set(u"5.0"_s);
    p.Stability.Set(u"8.90"_s);
    r.Marshall.Groups[1].AsphaltContent.Set(u"5.0"_s);
    r.Marshall.Groups[1].MeanStability.Set(u"8.90"_s);
    const struct {
        const char* name;
        double x, y;
        bool typed;
        const char* shown;
    } cases[] = {
        {"typed", 5.0, 9.3, true, "9.30"},
        {"dragged straight up", 5.0, 9.3, false, "8.90"},
        {"marked, but dragged off its content", 5.12, 9.3, true, "8.90"},
        {"marked, but on its point", 5.0, 8.9, true, "8.90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetMarker(r, 3, 1, c.x, c.y);
        SetMarkerTyped(r, 3, 1, c.typed);
        SetMarkerTyped(r, 5, 1, true);  // another chart's mark beside it
        EXPECT_EQ(GridValue(r, 3, 1), QString::fromLatin1(c.shown));
        EXPECT_EQ(MarkerTyped(r, 3, 1), QString::fromLatin1(c.shown) != u"8.90"_s);
        // Marked again as it is, the record keeps its bytes.
        const GozaiRecord before = r;
        SetMarkerTyped(r, 3, 1, c.typed);
        SetMarkerTyped(r, 4, 1, false);
        EXPECT_EQ(0, std::memcmp(&before, &r, sizeof r));
    }
    SetMarker(r, 3, 1, 5.0, 9.3);
    SetMarkerTyped(r, 3, 1, true);
    r.Marshall.Groups[1].MeanStability.Set(u"9.00"_s);
    MarkersFollowTestedPoints(r, false);
    SetMarker(r, 3, 1, 5.0, 9.3);
    EXPECT_FALSE(MarkerTyped(r, 3, 1)) << "the mark went with the marker";
}
