/*
 * Tests ComputeGokaku, which takes 14 mix ratios, a kind (Kosyu), a method and a plant's bin order
 * and batch weight, and fills a GokakuResult with batch symbols, a per-bin weighing table and
 * GokakuCheck reference, upper and lower values. A table of worked cases picks each check through
 * a pointer to member and compares all three numbers for plain and recycled ratio sets across
 * kinds and methods. Further tests cover the derived symbols, the 1 % rounding balance, the bin
 * nearest 2.36 mm, the recycled aggregate rules and the failure paths. The fixture tests check
 * CalcGokakuHanteiti with the stored standard plant and its message, and the display mask setting.
 */
#include <gtest/gtest.h>

#include "data/GozaiDef.h"
#include "data/Plant.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "quality/GokakuHanteiti.h"
#include "tests/support/GokakuSamples.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

// order chooses SamplePlant's bin layout; the tests' own comments use 0 for fine aggregate weighed
// first and 1 for coarse first.
GokakuInput Input(const std::array<double, 14>& d, int kosyu, int method = 0, int order = 0)
{
    GokakuInput in;
    in.D = d;
    in.Kosyu = kosyu;
    in.Method = method;
    in.Plant = SamplePlant(order);
    return in;
}

// A false return is recorded as a non-fatal failure and the partly filled result is still
// returned, so the caller keeps checking.
GokakuResult Compute(const GokakuInput& in)
{
    GokakuResult r;
    EXPECT_TRUE(ComputeGokaku(in, r));
    return r;
}

// Each row selects one GokakuCheck member of the result through check; recycled selects
// RecycledRatios rather than PlainRatios, and kosyu and method are passed to Input.
struct CheckCase {
    const char* what;
    bool recycled;
    int kosyu;
    int method;
    GokakuCheck GokakuResult::*check;
    double ref, up, low;
};

// Worked examples: a 2000 kg batch weighing fine aggregate first.
// Plain: Wa 1800, S 27.78 %, F 4.5, A 5.5. Recycled (R1 40 %): Wa 1100, W' 1200,
// S 27.27 %, F' 2.5, A' 5.833, R' 40.
const CheckCase kCases[] = {
    {"plain kind 2 last bin", false, 2, 0, &GokakuResult::LastBinI, 1800, 108, -108},
    {"plain kind 2 2.36 I", false, 2, 0, &GokakuResult::Bin236I, 500, 155.4, -155.4},
    {"plain kind 2 2.36 II", false, 2, 0, &GokakuResult::Bin236II, 500.0 / 18.0, 11, -11},
    {"plain kind 2 filler I", false, 2, 0, &GokakuResult::FillerI, 90, 29.52, -21.735},
    {"plain kind 2 filler II", false, 2, 0, &GokakuResult::FillerII, 4.5, 1.86075, -1.287},
    {"plain kind 2 asphalt I", false, 2, 0, &GokakuResult::AsphaltI, 110, 10.4, -10.4},
    {"plain kind 2 asphalt II", false, 2, 0, &GokakuResult::AsphaltII, 5.5, 0.8, -0.8},
    {"plain kind 0 2.36 I", false, 0, 0, &GokakuResult::Bin236I, 500, 189.6, -189.6},
    {"plain kind 0 2.36 II", false, 0, 0, &GokakuResult::Bin236II, 500.0 / 18.0, 13, -13},
    {"plain kind 0 filler I capped at 4", false, 0, 0, &GokakuResult::FillerI, 90, 0, -4.0},
    {"plain kind 0 filler II by 390/W", false, 0, 0, &GokakuResult::FillerII, 4.5, 0, -0.465},
    {"plain kind 0 asphalt I", false, 0, 0, &GokakuResult::AsphaltI, 110, 0, -14.6},
    {"plain kind 0 asphalt II", false, 0, 0, &GokakuResult::AsphaltII, 5.5, 0, -1.0},
    {"plain kind 1 no 2.36", false, 1, 0, &GokakuResult::Bin236I, 0, 0, 0},
    {"plain kind 1 filler I uncapped", false, 1, 0, &GokakuResult::FillerI, 90, 0, -28.035},
    {"plain kind 1 filler II", false, 1, 0, &GokakuResult::FillerII, 4.5, 0, -1.602},
    {"plain kind 1 still the last bin", false, 1, 0, &GokakuResult::LastBinI, 1800, 108, -108},
    {"plain kind 5 common part only", false, 5, 0, &GokakuResult::FillerI, 90, 0, 0},
    {"plain kind 5 no 2.36", false, 5, 0, &GokakuResult::Bin236II, 0, 0, 0},

    {"recycled kind 2 m0 last bin", true, 2, 0, &GokakuResult::LastBinI, 1100, 66, -66},
    {"recycled kind 2 m0 2.36 I", true, 2, 0, &GokakuResult::Bin236I, 300, 106.3, -106.3},
    {"recycled kind 2 m0 2.36 II", true, 2, 0, &GokakuResult::Bin236II, 300.0 / 11.0, 12, -12},
    {"recycled kind 2 m0 filler I", true, 2, 0, &GokakuResult::FillerI, 30, 8.025, -8.025},
    {"recycled kind 2 m0 filler II", true, 2, 0, &GokakuResult::FillerII, 1.5, 0.775, -0.775},
    {"recycled kind 2 m0 asphalt I", true, 2, 0, &GokakuResult::AsphaltI, 70, 7.2, -7.2},
    {"recycled kind 2 m0 asphalt II", true, 2, 0, &GokakuResult::AsphaltII, 3.5, 0.9, -0.9},
    {"recycled kind 2 m0 mixture", true, 2, 0, &GokakuResult::RecycledMixI, 2000, 120, -120},
    {"recycled kind 2 m0 aggregate", true, 2, 0, &GokakuResult::RecycledAggI, 800, 40.8, -40.8},
    {"recycled kind 2 m0 ratio", true, 2, 0, &GokakuResult::RecycledRatioII, 40, 6, -6},
    {"recycled kind 2 m2 aggregate", true, 2, 2, &GokakuResult::RecycledAggI, 800, 64.8, -64.8},
    {"recycled kind 2 m1 2.36 I", true, 2, 1, &GokakuResult::Bin236I, 300, 95.3, -95.3},
    {"recycled kind 2 m1 2.36 II", true, 2, 1, &GokakuResult::Bin236II, 300.0 / 11.0, 11, -11},
    {"recycled kind 2 m1 filler I", true, 2, 1, &GokakuResult::FillerI, 30, 10.8, -8.025},
    {"recycled kind 2 m1 filler II", true, 2, 1, &GokakuResult::FillerII, 1.5, 1.11875, -0.775},
    {"recycled kind 2 m1 asphalt I", true, 2, 1, &GokakuResult::AsphaltI, 70, 6, -6},
    {"recycled kind 1 m1 asphalt II", true, 1, 1, &GokakuResult::AsphaltII, 3.5, 0.8, -0.8},
    {"recycled kind 0 m1 2.36 I", true, 0, 1, &GokakuResult::Bin236I, 300, 116.2, -116.2},
    {"recycled kind 0 m1 filler I capped", true, 0, 1, &GokakuResult::FillerI, 30, 0, -4.0},
    {"recycled kind 0 m1 filler II by 390/Wa", true, 0, 1, &GokakuResult::FillerII, 1.5, 0, -(390.0 / 1100.0 + 0.15)},
    {"recycled kind 0 m1 asphalt I", true, 0, 1, &GokakuResult::AsphaltI, 70, 0, -8.52},
    {"recycled kind 0 m1 asphalt II", true, 0, 1, &GokakuResult::AsphaltII, 3.5, 0, -1.0},
    {"recycled kind 0 m0 2.36 I", true, 0, 0, &GokakuResult::Bin236I, 300, 137.1, -137.1},
    {"recycled kind 0 m0 2.36 II", true, 0, 0, &GokakuResult::Bin236II, 300.0 / 11.0, 15, -15},
    {"recycled kind 0 m2 filler I", true, 0, 2, &GokakuResult::FillerI, 30, 10.125, -10.125},
    {"recycled kind 0 m0 filler II", true, 0, 0, &GokakuResult::FillerII, 1.5, 0.95, -0.95},
    {"recycled kind 0 m0 asphalt I", true, 0, 0, &GokakuResult::AsphaltI, 70, 11.04, -11.04},
    {"recycled kind 0 m0 asphalt II", true, 0, 0, &GokakuResult::AsphaltII, 3.5, 0, -1.2},
    {"recycled kind 4 references only", true, 4, 0, &GokakuResult::RecycledAggI, 800, 0, 0},
    {"recycled kind 4 no 2.36", true, 4, 0, &GokakuResult::Bin236I, 0, 0, 0},
};

}  // namespace

// The expected values follow from the 2000 kg batch: the plain last bin is 1800 ± 0.06×1800 =
// ±108, asphalt II is 110/2000 = 5.5 %, and the recycled method 2 aggregate bound is
// 0.01×2000×(5.64−0.06×40) = 64.8.
TEST(GokakuCalc, ChecksOfTheWorkedExamples)
{
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const GokakuResult r = Compute(Input(c.recycled ? RecycledRatios() : PlainRatios(), c.kosyu, c.method));
        const GokakuCheck& k = r.*(c.check);
        // A tolerance is used because references such as 500/18 or 300/11 have no exact double
        // value.
        EXPECT_NEAR(k.Reference, c.ref, 1e-9);
        EXPECT_NEAR(k.Upper, c.up, 1e-9);
        EXPECT_NEAR(k.Lower, c.low, 1e-9);
    }
}

TEST(GokakuCalc, SymbolsAndWeighingTable)
{
    // In the plain mix the bins add up to 90 % of the batch, so Cumulative[4] = Wa = 1800 and
    // PctLastBin is 90; filler is 4.5 % of 2000 = 90 kg, and the total row gives 2000 kg at 100 %.
    GokakuResult r = Compute(Input(PlainRatios(), 2));
    EXPECT_DOUBLE_EQ(r.W, 2000);
    EXPECT_DOUBLE_EQ(r.Wa, 1800);
    EXPECT_DOUBLE_EQ(r.WDash, 0);
    EXPECT_DOUBLE_EQ(r.H, 0);
    EXPECT_DOUBLE_EQ(r.Pct236, 25);
    EXPECT_DOUBLE_EQ(r.PctLastBin, 90);
    EXPECT_EQ(r.Cumulative[4], 1800);
    EXPECT_EQ(r.Weight[gcFiller], 90);
    EXPECT_EQ(r.Weight[gcTotal], 2000);
    EXPECT_EQ(r.Cumulative[gcTotal], 2000);
    EXPECT_EQ(r.Ratio[gcTotal], 100);

    // The recycled values are ratios of the 1200 kg W': A = 70/1200 = 5.833 %, F = 30/1200 = 2.5
    // %, and S = 300/1100 = 27.27 % of Wa.
    r = Compute(Input(RecycledRatios(), 2));
    EXPECT_DOUBLE_EQ(r.WDash, 1200);
    EXPECT_DOUBLE_EQ(r.H, 40);
    EXPECT_NEAR(r.A, 70.0 / 12.0, 1e-12);
    EXPECT_DOUBLE_EQ(r.F, 2.5);
    EXPECT_NEAR(r.S, 300.0 / 11.0, 1e-12);
    EXPECT_DOUBLE_EQ(r.PctLastBin, 55);  // without Ruiseki the recycled part is not on the bin scale
}

// The ratios add up to 99 %, so 1980 kg is weighed; the 20 kg shortfall goes to bin 1, the first
// of the two 25 % bins, which makes 520 kg, and the cumulative weights still reach Wa = 1800.
TEST(GokakuCalc, TheLargestBinAbsorbsTheBalance)
{
    // 99 % for a 2000 kg batch: 20 kg go to the first of the two largest bins.
    std::array<double, 14> d = {20, 25, 25, 15, 4, 0, 0, 0, 4.5, 0, 0, 5.5, 0, 0};
    GokakuResult r = Compute(Input(d, 2));
    EXPECT_DOUBLE_EQ(r.Weight[1], 520);
    EXPECT_DOUBLE_EQ(r.Weight[2], 500);
    EXPECT_DOUBLE_EQ(r.Cumulative[0], 400);
    EXPECT_DOUBLE_EQ(r.Cumulative[1], 920);
    EXPECT_DOUBLE_EQ(r.Cumulative[4], 1800);
    EXPECT_DOUBLE_EQ(r.Wa, 1800);
    EXPECT_DOUBLE_EQ(r.Weight[gcTotal], 2000);

    // A bin of ratio 0 keeps cumulative 0.
    d = {20, 0, 25, 25, 20, 0, 0, 0, 4.5, 0, 0, 5.5, 0, 0};
    // With bin 1 at 0 % its cumulative is 0 rather than bin 0's 400, while bin 2 continues from
    // bin 0: (20 + 25) % of 2000 = 900.
    r = Compute(Input(d, 2));
    EXPECT_EQ(r.Cumulative[1], 0);
    EXPECT_EQ(r.Cumulative[2], 900);
}

// Wa returns to 1100 after the 20 kg balance, and Ruiseki adds R1 (40 % of 2000 = 800) on the bin
// scale to give 1900, which becomes the reference for both the recycled aggregate and the last
// bin; PctLastBin, 94, comes from the ratios without the balance.
TEST(GokakuCalc, RecycledOnTheLastBinStartsFromTheBalancedAggregate)
{
    // 99 %: the balancing adds 20 kg to bin 2; Ruiseki weighs R1 on top of it.
    std::array<double, 14> d = RecycledRatios();
    d[0] = 14;
    GokakuInput in = Input(d, 2);
    in.Ruiseki = true;
    GokakuResult r = Compute(in);
    EXPECT_DOUBLE_EQ(r.Wa, 1100);
    EXPECT_DOUBLE_EQ(r.Cumulative[gcRecycled1], 1900);
    EXPECT_DOUBLE_EQ(r.RecycledAggI.Reference, 1900);
    EXPECT_DOUBLE_EQ(r.LastBinI.Reference, 1900);
    EXPECT_DOUBLE_EQ(r.PctLastBin, 94);
}

TEST(GokakuCalc, TheBinNearest236mm)
{
    // Coarse first, bins 1 to 5: the bin before the last one (bin 4).
    GokakuInput in = Input(PlainRatios(), 2, 0, 1);
    // G is Kg236 as a percentage of Wa, 1600/1800 = 88.89, and the 2.36 mm II reference is 100 −
    // G; S stays 0 in this layout.
    GokakuResult r = Compute(in);
    EXPECT_DOUBLE_EQ(r.Kg236, 1600);
    EXPECT_DOUBLE_EQ(r.Pct236, 80);
    EXPECT_NEAR(r.G, 1600.0 / 18.0, 1e-12);
    EXPECT_NEAR(r.Bin236II.Reference, 100 - 1600.0 / 18.0, 1e-12);
    EXPECT_DOUBLE_EQ(r.S, 0);

    // Bin 5 unused: bin 3, unless the setting keeps the bin before the last.
    std::array<double, 14> d = PlainRatios();
    // The 35 % moved into bin 0 keeps the total at 100 % after bin 4 is zeroed, so bin 3's
    // cumulative is 1500 kg (75 %) and the second-from-end bin's is 1800 kg (90 %).
    d[4] = 0;
    d[0] = 35;
    in = Input(d, 2, 0, 1);
    r = Compute(in);
    EXPECT_DOUBLE_EQ(r.Kg236, 1500);
    EXPECT_DOUBLE_EQ(r.Pct236, 75);
    in.Bin236AlwaysSecondFromEnd = true;
    r = Compute(in);
    EXPECT_DOUBLE_EQ(r.Kg236, 1800);
    EXPECT_DOUBLE_EQ(r.Pct236, 90);

    // Fine first with bin 1 unused: nothing up to the 2.36 mm bin.
    d = PlainRatios();
    // The ratio of bin 0 is moved to bin 1, which keeps the total while leaving bin 0 empty.
    d[1] += d[0];
    d[0] = 0;
    r = Compute(Input(d, 2));
    EXPECT_EQ(r.Kg236, 0);
    EXPECT_EQ(r.S, 0);
    EXPECT_EQ(r.Pct236, 0);
    EXPECT_EQ(r.Bin236I.Reference, 0);
}

TEST(GokakuCalc, RecycledAggregateReferenceAndMethodTwoThreshold)
{
    GokakuInput in = Input(RecycledRatios(), 2, 0);
    in.Ruiseki = true;
    GokakuResult r = Compute(in);
    // 1900 = Wa 1100 + R1 800, counted on the bin scale because Ruiseki is set.
    EXPECT_DOUBLE_EQ(r.RecycledAggI.Reference, 1900);  // Wa + R1 on the bin scale

    // R1 50 %: the (5.64 - 0.06 R) rule; 50.5 %: 0.06 W R / 100.
    std::array<double, 14> d = {10, 10, 10, 10, 5, 0, 50, 0, 1.5, 0, 0, 3.3, 0, 0.2};
    r = Compute(Input(d, 2, 2));
    EXPECT_NEAR(r.RecycledAggI.Upper, 20 * (5.64 - 3.0), 1e-9);
    d[6] = 50.5;
    d[4] = 4.5;
    r = Compute(Input(d, 2, 2));
    EXPECT_NEAR(r.RecycledAggI.Upper, 0.06 * 2000 * 0.505, 1e-9);

    // A second recycled aggregate: its cumulative is the reference.
    d = RecycledRatios();
    // R1 and R2 split the 40 %: the reference is still 800 kg and H still counts both, 30 + 10 =
    // 40.
    d[6] = 30;
    d[7] = 10;
    r = Compute(Input(d, 2, 0));
    EXPECT_DOUBLE_EQ(r.RecycledAggI.Reference, 800);
    EXPECT_DOUBLE_EQ(r.H, 40);
}

TEST(GokakuCalc, NoAggregateStopsAfterTheBins)
{
    GokakuResult r;
    GokakuInput in = Input(PlainRatios(), 2);
    // A batch weight that cannot be read stops the calculation before anything is filled, leaving
    // W, the bin weights and the checks at 0.
    in.Plant.BatchWeight.Set("abc");
    EXPECT_FALSE(ComputeGokaku(in, r));
    EXPECT_EQ(r.W, 0);
    EXPECT_EQ(r.Weight[gcFiller], 0);
    EXPECT_EQ(r.LastBinI.Reference, 0);

    // With filler as the only ratio, W is set but the calculation stops after the bins, so the
    // filler weight stays 0.
    std::array<double, 14> d{};
    d[8] = 4.5;
    in = Input(d, 2);
    EXPECT_FALSE(ComputeGokaku(in, r));
    EXPECT_EQ(r.W, 2000);
    EXPECT_EQ(r.Weight[gcFiller], 0);
}

class GokakuCalcEnv : public TestEnv {};

// GokakuPlant points at a local TPlant that CalcGokakuHanteiti fills from the stored standard
// plant, giving W = 3000; it is reset to null at the end so that no later test reaches this stack
// object.
TEST_F(GokakuCalcEnv, UsesTheStandardPlantAndTellsWhenWaIsZero)
{
    SaveStandardPlant(SamplePlant(0, {"1", "2", "3", "4", "5"}, "3000", "本社"));
    MessageScript::Reset();
    TGozaiDef def(nullptr, TGozaiDef::NoTables);
    FillDefinition(def, PlainRatios(), 2);
    def.Haigoritu[0]->D[6] = 10;  // the first row does not count for the calculation
    TPlant plant;
    GokakuPlant = &plant;
    TGokakuHanteiti h;
    GokakuResult r;
    CalcGokakuHanteiti(h, def, def.Kosyu, r);
    EXPECT_EQ(r.W, 3000);
    EXPECT_EQ(r.WDash, 0);
    EXPECT_EQ(plant.Name(), u"本社"_s);
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
    // MixHasRecycled still sees the recycled ratio set in the first row, even though the
    // calculation ignored that row and WDash stayed 0.
    EXPECT_TRUE(MixHasRecycled(def));

    // Clearing row 1 leaves no aggregate, and the no-aggregate message is then shown exactly once.
    def.Haigoritu[1]->D = {};
    CalcGokakuHanteiti(h, def, def.Kosyu, r);
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{GokakuNoAggregateMessage()});
    GokakuPlant = nullptr;
}

TEST_F(GokakuCalcEnv, DisplayMaskFollowsTheSetting)
{
    // Only the exact text "true" switches a plain mix to one decimal; "TRUE" gives two decimals
    // again, and the true argument keeps two decimals either way.
    EXPECT_EQ(GokakuDisplayMask(false), "0.00");
    WriteRegString(kGokakuV1ketaSetting, "true");
    EXPECT_EQ(GokakuDisplayMask(false), "0.0");
    EXPECT_EQ(GokakuDisplayMask(true), "0.00");
    WriteRegString(kGokakuV1ketaSetting, "TRUE");
    EXPECT_EQ(GokakuDisplayMask(false), "0.00");
}
