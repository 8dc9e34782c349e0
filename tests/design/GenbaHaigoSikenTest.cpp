#include <gtest/gtest.h>
#include <cstring>

#include "data/Gozai.h"
#include "data/PlantRecord.h"
#include "design/GenbaHaigoSiken.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

// Used sieves 13.2, 4.75, 2.36, 0.600, 0.075; the others are blank.
void UseSieves(GozaiRecord& r, const QMap<int, QString>& ranges)
{
    for (int j = 1; j <= 19; ++j)
        RecordText<16>(r, 706 + 17 * (j - 1)).Set(ranges.value(j));
}
const QMap<int, QString> kRanges = {
    {9, u"95_100"_s}, {11, u"55_70"_s}, {12, u"35_50"_s}, {14, u"18_30"_s}, {18, u"4_8"_s}};

void SetBin(GozaiRecord& r, int c, const QString& name, const QString& ratio, const QStringList& passing)
{
    HotBinRecord& bin = r.SiteMixTestBlock.HotBin[c];
    bin.Name.Set(name);
    bin.Ratio.Set(ratio);
    for (int i = 0; i < passing.size(); ++i)
        bin.Passing[i].Set(passing[i]);
}

QStringList Texts(const ShortString<8>* texts, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << texts[i].Str();
    return out;
}

}  // namespace

class GenbaHaigoSikenTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        std::memset(&r, 0, sizeof r);
        WriteRegString("value1", "false");
        UseSieves(r, kRanges);
    }
    GozaiRecord r;
};

TEST_F(GenbaHaigoSikenTest, TheBlendCountsLeadingEmptyPassingsAsWholeAndLaterOnesAsNothing)
{
    // Bin 1: two empty coarse cells, then values, a 0 after them and blanks.
    SetBin(r, 0, u"1番ビン"_s, u"30.0"_s, {u""_s, u""_s, u"80"_s, u"40"_s, u"0"_s});
    // Bin 2: nothing entered: it passes whole at every position.
    SetBin(r, 1, u"2番ビン"_s, u"50.0"_s, {});
    // Bin 3: a leading 0 passes whole, a negative passing counts as a value.
    SetBin(r, 2, u"3番ビン"_s, u"20.0"_s, {u"0"_s, u"-5"_s, u""_s, u"30"_s});
    // A column without a name takes no part.
    SetBin(r, 3, QString(), u"90"_s, {u"100"_s});
    TGenbaHaigoSiken::ComputeHotBinBlend(r);

    const HotBinRecord* bins = r.SiteMixTestBlock.HotBin;
    EXPECT_EQ(Texts(bins[0].Weighted, 6), (QStringList{"30.0", "30.0", "24.0", "12.0", "", ""}));
    EXPECT_EQ(Texts(bins[1].Weighted, 3), (QStringList{"50.0", "50.0", "50.0"}));
    EXPECT_EQ(bins[1].Weighted[17].Str(), u"50.0"_s);
    EXPECT_EQ(Texts(bins[2].Weighted, 5), (QStringList{"20.0", "-1.0", "", "6.0", ""}));
    EXPECT_TRUE(bins[3].Weighted[0].IsEmpty());
    EXPECT_EQ(Texts(r.SiteMixTestBlock.BlendedGrading, 5), (QStringList{"100.0", "79.0", "74.0", "68.0", "50.0"}));

    // Two decimals from value2.
    WriteRegString("value2", "2");
    TGenbaHaigoSiken::ComputeHotBinBlend(r);
    EXPECT_EQ(bins[0].Weighted[2].Str(), u"24.00"_s);
    EXPECT_EQ(r.SiteMixTestBlock.BlendedGrading[0].Str(), u"100.00"_s);
}

TEST_F(GenbaHaigoSikenTest, TheTargetComesFromTheColdAggregateDesignWithItsChosenRatios)
{
    // Two aggregates of the blending step; the density correction holds the
    // ratio ① and the corrected ratio of each.
    r.KotuHaigoTable[0][0].Set(u"6号砕石"_s);
    r.KotuHaigoTable[1][0].Set(u"細目砂"_s);
    const char* coarse[5] = {"90", "20", "0", "", ""};
    const char* fine[5] = {"", "", "95", "60", "0.04"};
    for (int k = 0; k < 5; ++k) {
        r.KotuHaigoTable[0][k + 2].Set(coarse[k]);
        r.KotuHaigoTable[1][k + 2].Set(fine[k]);
    }
    r.HijyuhoseiTable[1][1].Set(u"60"_s);
    r.HijyuhoseiTable[2][1].Set(u"40"_s);
    r.HijyuhoseiTable[1][4].Set(u"55"_s);
    r.HijyuhoseiTable[2][4].Set(u"45"_s);
    const struct {
        int choice;
        QStringList target;
    } cases[] = {
        // Coarse: 54, 12, then a 0 after its first value adds nothing. Fine:
        // its blank coarse sieves add its ratio; 0.04 % of 40 rounds to 0.0
        // after its first value and adds nothing.
        {1, {"94.0", "52.0", "38.0", "24.0", "0.0"}},
        {0, {"94.5", "56.0", "42.8", "27.0", "0.0"}},
    };
    for (const auto& c : cases) {
        r.HijyuhoseiSentaku = c.choice;
        TGenbaHaigoSiken::ComputeHotBinBlend(r);
        EXPECT_EQ(Texts(r.SiteMixTestBlock.TargetGrading, 5), c.target) << c.choice;
    }
}

TEST_F(GenbaHaigoSikenTest, SievesWithoutAStandardShowADashOnlyWhenTheyAreNotComputed)
{
    WriteRegString("value1", "true");
    QMap<int, QString> ranges = kRanges;
    ranges[10] = u"-"_s;  // 9.5 between 13.2 and 4.75
    UseSieves(r, ranges);
    SetBin(r, 0, u"1番ビン"_s, u"100"_s, {u"100"_s, u"90"_s, u"60"_s});
    for (const char* setting : {"TRUE", "FALSE"}) {
        WriteRegString("CalcNoneRyudoKikaku", setting);
        TGenbaHaigoSiken::ComputeHotBinBlend(r);
        const bool dash = QString(setting) == "TRUE";
        EXPECT_EQ(r.SiteMixTestBlock.TargetGrading[1].Str(), dash ? u"-"_s : u"0.0"_s) << setting;
        EXPECT_EQ(r.SiteMixTestBlock.BlendedGrading[1].Str(), dash ? u"-"_s : u"90.0"_s) << setting;
        EXPECT_EQ(r.SiteMixTestBlock.BlendedGrading[2].Str(), u"60.0"_s) << setting;
    }
}

TEST_F(GenbaHaigoSikenTest, NextNeedsTheWholeBlendAtTheCoarsestSieveAndCompletionFillsTo100)
{
    const struct {
        const char* blend;
        bool next;
    } cases[] = {{"100", true}, {"100.0", true}, {" - ", true}, {"99.9", false}, {"100.1", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TGenbaHaigoSiken::NextEnabled(c.blend), c.next) << c.blend;

    // Others beyond 100 leave no share: a ratio below 0 is refused.
    try {
        TGenbaHaigoSiken::CompletedRatio({"50.0", "53.5", "", "x"}, "");
        ADD_FAILURE() << "completed beyond 100";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Message(), u"ほかの配合率の合計が 103.5 で、すでに 100 を超えているため、補完できません。"_s);
    }
    EXPECT_EQ(TGenbaHaigoSiken::CompletedRatio({"50.0", "50.0"}, ""), u"0.0"_s);
    EXPECT_EQ(TGenbaHaigoSiken::CompletedRatio({"33.33"}, "2"), u"66.67"_s);
    EXPECT_EQ(TGenbaHaigoSiken::CompletedRatio({"30"}, "0"), u"70"_s);
}

TEST_F(GenbaHaigoSikenTest, TwoRecycledAggregatesAsOneBinShareTheirGradingsByTheirLabRatios)
{
    r.RecycledMaster[0].Name.Set(u"再生13-0"_s);
    r.RecycledMaster[1].Name.Set(u"再生5-0"_s);
    r.RecycledAsOneBin = 1;
    r.LabMix.Recycled[0].Outer.Set(u"20"_s);
    r.LabMix.Recycled[1].Outer.Set(u"10"_s);
    // Sieve 9 (13.2): the second has nothing yet, so it passes whole there;
    // sieve 11 (4.75): 80 and 50; sieve 12: the second's blank now passes nothing.
    r.RecycledTest[0].Value.Passing[8].Set(u"80"_s);
    r.RecycledTest[0].Value.Passing[10].Set(u"80"_s);
    r.RecycledTest[1].Value.Passing[10].Set(u"50"_s);
    r.RecycledTest[0].Value.Passing[11].Set(u"45"_s);
    ASSERT_TRUE(TGenbaHaigoSiken::RecycledTreatedAsOneBin(r));
    const HotBinColumn col = TGenbaHaigoSiken::RecycledAsOneBinColumn(r);
    EXPECT_EQ(col.name, u"再生骨材"_s);
    EXPECT_EQ(col.ratio, u"30.0"_s);
    EXPECT_EQ(col.passing.mid(0, 3), (QStringList{"86.7", "70.0", "30.0"}));

    // The flag alone does not join a single recycled aggregate.
    r.RecycledMaster[1].Name.Clear();
    EXPECT_FALSE(TGenbaHaigoSiken::RecycledTreatedAsOneBin(r));
}

TEST_F(GenbaHaigoSikenTest, MaterialColumnsFollowTheBinsAndAnEleventhIsNamedNotDropped)
{
    for (int i = 0; i < 6; ++i)
        r.PlantData.BinName[i].Set(i == 2 ? u"  "_s : QString::number(i + 1) + u"番ビン"_s);
    r.RecycledMaster[0].Name.Set(u"再生13-0"_s);
    r.LabMix.Recycled[0].Outer.Set(u"25.0"_s);
    r.RecycledTest[0].Value.Passing[8].Set(u"97"_s);
    r.StonePowderMaster[0].Name.Set(u"石灰石粉"_s);
    r.StonePowderMaster[1].Name.Set(u"回収ダスト"_s);
    r.StonePowderTest[0].Value.Sieve[13].Set(u"100"_s);
    r.LabMix.StonePowder[0].Outer.Set(u"3"_s);
    r.LabMix.StonePowder[1].Outer.Set(u"1"_s);
    r.LabMix.SetAsphaltContent.Set(u"5.0"_s);
    r.PigmentMaster.Name.Set(u"ベンガラ"_s);
    r.LabMix.Pigment.Outer.Set(u"0.5"_s);

    // F/A 1.2 at 5.0 %: 6.0 % of the mix, 6.3158 % of the aggregate, less the
    // pigment: 5.8158, shared 3 : 1. value2 is missing: one decimal.
    r.FARitu.Set(u"1.2"_s);
    MaterialColumns m = TGenbaHaigoSiken::BuildMaterialColumns(r);
    EXPECT_EQ(m.binCount, 5);
    ASSERT_EQ(m.columns.size(), 9);
    EXPECT_EQ(m.columns[2].name, u"4番ビン"_s);
    EXPECT_EQ(m.columns[5].name, u"再生13-0"_s);
    EXPECT_EQ(m.columns[5].ratio, u"25.0"_s);
    EXPECT_EQ(m.columns[5].passing.value(0), u"97"_s);
    EXPECT_EQ(m.columns[6].ratio, u"4.4"_s);
    EXPECT_EQ(m.columns[6].passing.value(3), u"100"_s);  // 600μ, the fourth row
    EXPECT_EQ(m.columns[7].ratio, u"1.5"_s);
    EXPECT_EQ(m.columns[8].name, u"ベンガラ"_s);
    EXPECT_EQ(m.columns[8].ratio, u"0.50"_s);
    EXPECT_TRUE(m.leftOut.isEmpty());

    // Without F/A each stone powder takes its laboratory percentage.
    r.FARitu.Clear();
    WriteRegString("value2", "2");
    m = TGenbaHaigoSiken::BuildMaterialColumns(r);
    EXPECT_EQ(m.columns[6].ratio, u"3.00"_s);

    // Six bins, two recycled aggregates, two stone powders and a pigment:
    // the pigment finds no column and is named.
    r.PlantData.BinName[2].Set(u"3番ビン"_s);
    r.RecycledMaster[1].Name.Set(u"再生5-0"_s);
    m = TGenbaHaigoSiken::BuildMaterialColumns(r);
    EXPECT_EQ(m.columns.size(), kHotBinColumns);
    EXPECT_EQ(m.leftOut, QStringList{u"ベンガラ"_s});
    // As one bin the recycled aggregates free a column.
    r.RecycledAsOneBin = 1;
    m = TGenbaHaigoSiken::BuildMaterialColumns(r);
    EXPECT_EQ(m.columns[6].name, u"再生骨材"_s);
    EXPECT_TRUE(m.leftOut.isEmpty());
}

TEST_F(GenbaHaigoSikenTest, StoreFormatsTheTableAndShowGivesItBack)
{
    HotBinTable t;
    t.columns.append({u"1番ビン"_s, u"45"_s, {u"100"_s, u"x"_s, u""_s, u"3.14"_s, u"2"_s, u"9"_s}});
    t.columns.append({u"2番ビン"_s, u"-2"_s, {}});
    t.labels = {u"13.2"_s, u"4.75"_s};
    t.blended = {u"100.0"_s};
    TGenbaHaigoSiken::StoreTable(r, t);
    const HotBinRecord& bin = r.SiteMixTestBlock.HotBin[0];
    EXPECT_EQ(bin.Ratio.Str(), u"45.0"_s);
    // Five used sieves: the sixth cell is not stored.
    EXPECT_EQ(Texts(bin.Passing, 6), (QStringList{"100.0", "0.0", "", "3.1", "2.0", ""}));
    EXPECT_TRUE(r.SiteMixTestBlock.HotBin[1].Ratio.IsEmpty());
    EXPECT_EQ(r.SiteMixTestBlock.SieveLabel[1].Str(), u"4.75"_s);

    WriteRegString("value2", "0");
    const HotBinTable shown = TGenbaHaigoSiken::ShowTable(r);
    EXPECT_EQ(shown.columns[0].ratio, u"45"_s);
    EXPECT_EQ(shown.columns[0].passing.mid(0, 3), (QStringList{"100", "0", ""}));
    EXPECT_EQ(shown.blended[0], u"100.0"_s);
}

// ---- the automatic adjustment ----

class BinAdjustTest : public ::testing::Test {
protected:
    // A coarse and a fine bin; 44 : 56 gives 69.2, 52.6 and 6.0 at 4.75,
    // 2.36 and 75μ.
    QStringList labels{u"13.2"_s, u"4.75"_s, u"2.36"_s, u"75μ"_s};
    QList<BinRatioColumn> columns{
        {false, u"1番ビン"_s, u"60"_s, {u"90"_s, u"30"_s, u"5"_s, u"1"_s}},
        {false, u"2番ビン"_s, u"40"_s, {u""_s, u"100"_s, u"90"_s, u"10"_s}},
    };
    QStringList targets{u"95.6"_s, u"69.2"_s, u"52.6"_s, u"6.0"_s};
};

TEST_F(BinAdjustTest, TwoBinsConvergeOnTheTargetAtTheControlSieves)
{
    const BinAdjustResult result = TGenbaHaigoSiken::AdjustBinRatios(labels, columns, targets);
    EXPECT_TRUE(result.missingSieve.isEmpty());
    EXPECT_TRUE(result.converged);
    EXPECT_EQ(result.rounds, 3);
    EXPECT_EQ(result.ratios, (QStringList{"44.0", "56.0"}));
}

TEST_F(BinAdjustTest, ATargetTheOneDecimalBlendCannotMeetStopsAfterElevenRounds)
{
    targets[3] = u"6.05"_s;
    const BinAdjustResult result = TGenbaHaigoSiken::AdjustBinRatios(labels, columns, targets);
    EXPECT_FALSE(result.converged);
    EXPECT_EQ(result.rounds, 11);
    EXPECT_EQ(result.ratios.size(), 2);
}

TEST_F(BinAdjustTest, FixedColumnsKeepTheirRatios)
{
    columns[0].fixed = columns[1].fixed = true;
    BinAdjustResult result = TGenbaHaigoSiken::AdjustBinRatios(labels, columns, targets);
    EXPECT_EQ(result.ratios, (QStringList{"60", "40"}));

    // One free column takes what the fixed one leaves.
    columns[1].fixed = false;
    result = TGenbaHaigoSiken::AdjustBinRatios(labels, columns, targets);
    EXPECT_EQ(result.ratios, (QStringList{"60", "40.0"}));
}

TEST_F(BinAdjustTest, AMissingControlSieveChangesNothingAndIsNamed)
{
    labels[3] = u"150μ"_s;
    const BinAdjustResult result = TGenbaHaigoSiken::AdjustBinRatios(labels, columns, targets);
    EXPECT_EQ(result.missingSieve, u"75μ"_s);
    EXPECT_EQ(result.ratios, (QStringList{"60", "40"}));
}

TEST_F(BinAdjustTest, ATenthColumnTakesPartLikeTheOthers)
{
    QList<BinRatioColumn> ten;
    for (int j = 0; j < 8; ++j)
        ten.append({true, QString::number(j), u"0"_s, {u"50"_s, u"50"_s, u"50"_s, u"0"_s}});
    ten.append(columns[0]);
    ten.append(columns[1]);
    const BinAdjustResult result = TGenbaHaigoSiken::AdjustBinRatios(labels, ten, targets);
    EXPECT_TRUE(result.converged);
    EXPECT_EQ(result.ratios.mid(8), (QStringList{"44.0", "56.0"}));
}

TEST_F(GenbaHaigoSikenTest, TheSolverKeepsStonePowdersAndSolvesTheBins)
{
    r.StonePowderMaster[0].Name.Set(u"石灰石粉"_s);
    EXPECT_TRUE(TGenbaHaigoSiken::SolverKeepsFixed(r, u"石灰石粉"_s));
    EXPECT_FALSE(TGenbaHaigoSiken::SolverKeepsFixed(r, u"1番ビン"_s));
    EXPECT_FALSE(TGenbaHaigoSiken::SolverKeepsFixed(r, QString()));

    const QStringList labels{u"13.2"_s, u"4.75"_s, u"2.36"_s, u"75μ"_s};
    const QList<BinRatioColumn> columns{
        {false, u"1番ビン"_s, u"50"_s, {u"90"_s, u"30"_s, u"5"_s, u"1"_s}},
        {false, u"2番ビン"_s, u"45"_s, {u"100"_s, u"100"_s, u"90"_s, u"10"_s}},
        {true, u"石灰石粉"_s, u"5"_s, {u""_s, u""_s, u""_s, u"80"_s}},
        {false, u""_s, u"7"_s, {}},  // no material: left as it is
    };
    const QStringList ratios =
        TGenbaHaigoSiken::SolveBinRatios(labels, columns, {u"95"_s, u"66"_s, u"50"_s, u"9"_s}, {}, 4, 1);
    ASSERT_EQ(ratios.size(), 4);
    EXPECT_EQ(ratios[2], u"5.0"_s);
    EXPECT_EQ(ratios[3], u"7"_s);
    EXPECT_DOUBLE_EQ(StrToFloatSafe(ratios[0]) + StrToFloatSafe(ratios[1]) + StrToFloatSafe(ratios[2]), 100.0);
    // At 2.36: 5 % of the first, 90 % of the second and the stone powder
    // passing whole there give 50.
    const double at236 = StrToFloatSafe(ratios[0]) * 0.05 + StrToFloatSafe(ratios[1]) * 0.9 + 5;
    EXPECT_NEAR(at236, 50.0, 0.1);
}

// A target far beyond any test, or a passing next to nothing at the control
// sieve, sends the solver's ratios beyond any number: the value is named,
// never the rounding's own text.
TEST_F(GenbaHaigoSikenTest, ASolverRatioBeyondAnyNumberNamesTheValue)
{
    const QStringList labels{u"13.2"_s, u"4.75"_s, u"2.36"_s, u"75μ"_s};
    const struct {
        const char* name;
        const char *first236, *second236;  // the bins' passings
        const char* target236;
        const char* told;
    } cases[] = {
        {"a target", "5", "90", "99999999",
         "フルイ目 2.36 の目標粒度 99999999 では、配合率が計算できる数値の範囲を超えます。"},
        {"a passing", "0.0001", "0.0001", "50",
         "「1番ビン」のフルイ目 2.36 の通過率 0.0001 では、配合率が計算できる数値の範囲を超えます。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<BinRatioColumn> columns{
            {false, u"1番ビン"_s, u"50"_s, {u"90"_s, u"30"_s, QString::fromLatin1(c.first236), u"1"_s}},
            {false, u"2番ビン"_s, u"45"_s, {u"100"_s, u"100"_s, QString::fromLatin1(c.second236), u"10"_s}},
            {true, u"石灰石粉"_s, u"5"_s, {u""_s, u""_s, u""_s, u"80"_s}},
        };
        try {
            TGenbaHaigoSiken::SolveBinRatios(labels, columns,
                                             {u"95"_s, u"66"_s, QString::fromLatin1(c.target236), u"9"_s}, {}, 4, 1);
            ADD_FAILURE() << "no refusal";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().startsWith(u"自動計算で配合率を求めることができませんでした。"_s))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.told))) << e.Message().toStdString();
        }
    }
}
