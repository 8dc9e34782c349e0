/*
 * Checks the helpers behind the chart-simulation screen. They keep a group's density, air voids
 * and saturation in step when one of them is moved. They turn targets into grid texts and parse
 * them back, cap thickness scatters, pick the groups a step generates, and take a group's basis
 * from the mixture record. All of them are free functions on plain values, so each case builds its
 * input and checks the result directly.
 */
#include <gtest/gtest.h>

#include "data/Gozai.h"
#include "simulation/ChartSimScreen.h"

using namespace Qt::StringLiterals;

namespace {

// Fills density, air voids, stability and flow in the order the row uses. Saturation and SF start
// at zero, so a check sees only what the function under test writes.
ChartSimTargets Targets(double density, double voids, double stability, double flow)
{
    return {density, voids, 0, stability, flow, 0};
}

TEST(ChartSimScreenTest, AMovedPointCarriesItsGroupsOtherProperties)
{
    // The comment further down ties the first value to the theoretical maximum density and the
    // third to the asphalt density; 5.0 is the asphalt content.
    const ChartSimGroupBasis b{2.500, 5.0, 1.020};
    // Density at the theoretical maximum: no air voids, all voids filled.
    ChartSimTargets t = Targets(2.500, 9, 0, 0);
    FollowDensity(t, b);
    EXPECT_EQ(t[SimAirVoids], 0);
    EXPECT_DOUBLE_EQ(t[SimSaturation], 100);

    t = Targets(2.400, 0, 0, 0);
    FollowDensity(t, b);
    // The asphalt's volume share is 5.0 × 2.400 / 1.020 ≈ 11.76. Saturation is 100 × va / (va +
    // voids), written here as 100 / (voids / va + 1).
    const double va = 5.0 * 2.400 / 1.020;
    // Air voids are (1 − 2.400 / 2.500) × 100 = 4.0.
    EXPECT_DOUBLE_EQ(t[SimAirVoids], 4.0);
    EXPECT_DOUBLE_EQ(t[SimSaturation], 100 / (4.0 / va + 1));

    t = Targets(0, 4.0, 0, 0);
    FollowAirVoids(t, b);
    // The inverse: 4.0 % voids gives 2.500 × 0.96 = 2.400.
    EXPECT_DOUBLE_EQ(t[SimDensity], 2.400);
    EXPECT_DOUBLE_EQ(t[SimSaturation], 100 / (4.0 / va + 1));

    // Without a theoretical maximum density or an asphalt density nothing
    // is divided by zero.
    t = Targets(2.400, 7, 0, 0);
    FollowDensity(t, {0, 5.0, 0});
    EXPECT_EQ(t[SimAirVoids], 0);
    EXPECT_EQ(t[SimSaturation], 0);

    // SF is stability over flow, so 9 / 30 = 0.3. A zero flow gives 0 instead of a division.
    for (auto [stability, flow, sf] : {std::tuple{9.0, 30.0, 0.3}, {9.0, 0.0, 0.0}}) {
        t = Targets(0, 0, stability, flow);
        FollowStabilityFlow(t);
        EXPECT_DOUBLE_EQ(t[SimSF], sf) << flow;
    }
}

TEST(ChartSimScreenTest, ValueRowTextsAndBack)
{
    const ChartSimTargets t = {2.38149, 3.04, 75.0, 9.8765, 27.46, 0.35966};
    // With tenths, flow keeps one decimal; without them it is a whole number, so 27.46 gives 27.
    // Density keeps three decimals, voids and saturation one, stability and SF two.
    const ChartSimValueRow tenths = ValueRowOf(t, true);
    EXPECT_EQ(tenths.Density, u"2.381"_s);
    EXPECT_EQ(tenths.AirVoids, u"3.0"_s);
    EXPECT_EQ(tenths.Saturation, u"75.0"_s);
    EXPECT_EQ(tenths.Stability, u"9.88"_s);
    EXPECT_EQ(tenths.Flow, u"27.5"_s);
    EXPECT_EQ(tenths.SF, u"0.36"_s);
    EXPECT_EQ(ValueRowOf(t, false).Flow, u"27"_s);

    ChartSimTargets noSaturation = t;
    // The no-saturation marker blanks only its own cell.
    noSaturation[SimSaturation] = kNoSaturation;
    EXPECT_EQ(ValueRowOf(noSaturation, false).Saturation, QString());
    EXPECT_EQ(ValueRowOf(noSaturation, false).Density, u"2.381"_s);

    // No density: the group has no curve point and its row stays empty.
    ChartSimTargets none = t;
    none[SimDensity] = 0;
    const ChartSimValueRow empty = ValueRowOf(none, false);
    for (const QString& cell : {empty.Density, empty.AirVoids, empty.Saturation, empty.Stability, empty.Flow, empty.SF})
        EXPECT_TRUE(cell.isEmpty());

    // Unparsable text such as "x" and an empty cell both read back as 0.
    const ChartSimTargets back = TargetsOfRow({u"2.381"_s, u"x"_s, QString(), u"9.88"_s, u"27"_s, u"0.36"_s});
    EXPECT_EQ(back, (ChartSimTargets{2.381, 0, 0, 9.88, 27, 0.36}));
}

TEST(ChartSimScreenTest, AThicknessScatterAboveSixMillimetresBecomesTwoHundredths)
{
    ChartSimSettingsRecord s{};
    // Values up to 0.6 are kept and larger ones become 0.02, as does "±1". Empty and non-numeric
    // text stay as they are.
    const char* cases[][2] = {{"0.8", "0.02"}, {"0.5", "0.5"}, {"0.6", "0.6"}, {"0.61", "0.02"},
                              {"", ""},        {"x", "x"},     {"±1", "0.02"}};
    for (size_t i = 0; i < std::size(cases); ++i)
        s.ThicknessScatter[i].Set(QString::fromUtf8(cases[i][0]));
    // Returns true because some value changed. Run again, nothing is left to cap, so it returns
    // false.
    EXPECT_TRUE(LimitThicknessScatters(s));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(s.ThicknessScatter[i].Str(), QString::fromUtf8(cases[i][1])) << cases[i][0];
    EXPECT_FALSE(LimitThicknessScatters(s));
}

TEST(ChartSimScreenTest, TheStepDecidesWhichGroupsAreGenerated)
{
    // Collects the indices of the groups the returned ticks set.
    auto ticked = [](int mode, int tested) {
        QList<int> groups;
        const auto ticks = ChartSimTicks(mode, tested);
        for (int i = 0; i < kChartSimGroups; ++i)
            if (ticks[size_t(i)])
                groups << i;
        return groups;
    };
    // Step 0 ticks the first `tested` groups. Steps 1 and 2 tick the fixed pairs 9–10 and 11–12,
    // whatever the count.
    EXPECT_EQ(ticked(0, 3), (QList<int>{0, 1, 2}));
    EXPECT_EQ(ticked(0, 9), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ticked(0, 0), QList<int>{});
    EXPECT_EQ(ticked(1, 3), (QList<int>{9, 10}));
    EXPECT_EQ(ticked(2, 3), (QList<int>{11, 12}));
}

TEST(ChartSimScreenTest, TheStandardTestsTakeTheLaboratoryMixsAsphaltContent)
{
    // Group 9 takes the laboratory mix's content (5.3), not its own 9.9, but still its own maximum
    // density.
    GozaiRecord r{};
    r.Marshall.AsphaltDensity.Set(u"1.030"_s);
    r.LabMix.SetAsphaltContent.Set(u"5.3"_s);
    r.Marshall.Groups[0].AsphaltContent.Set(u"4.5"_s);
    r.Marshall.Groups[0].MaxDensity.Set(u"2.480"_s);
    r.Marshall.Groups[9].AsphaltContent.Set(u"9.9"_s);
    r.Marshall.Groups[9].MaxDensity.Set(u"2.455"_s);
    const ChartSimGroupBasis tested = GroupBasis(r, 0), standard = GroupBasis(r, 9);
    EXPECT_EQ(tested.Content, 4.5);
    EXPECT_EQ(tested.Tmd, 2.480);
    EXPECT_EQ(standard.Content, 5.3);
    EXPECT_EQ(standard.Tmd, 2.455);
    EXPECT_EQ(standard.A, 1.030);
}

}  // namespace
