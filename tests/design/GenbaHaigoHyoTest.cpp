#include <gtest/gtest.h>
#include <cstring>
#include <functional>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;
using namespace GenbaHaigoHyo;
using namespace SiteTableSamples;

namespace {

class GenbaHaigoHyoTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        WriteRegString(u"value2"_s, u"1"_s);
        FillThreeBinMixture(r);
    }
    QString V(int row, int value) const { return r.SiteTables[0].Row[row].Value[value].Str(); }
    QString Total(int value) const { return r.SiteTables[0].Total[value].Str(); }
    void SetV(int row, int value, const char* text)
    {
        r.SiteTables[0].Row[row].Value[value].Set(QString::fromUtf8(text));
    }
    // Column `value` of rows 0 to 14, "" for an empty cell.
    QStringList Column(int value) const
    {
        QStringList texts;
        for (int k = 0; k < kSiteRows; ++k)
            texts << V(k, value);
        return texts;
    }
    GozaiRecord r;
};

QStringList Texts(std::initializer_list<const char*> list)
{
    QStringList texts;
    for (const char* t : list)
        texts << QString::fromUtf8(t);
    return texts;
}

}  // namespace

TEST_F(GenbaHaigoHyoTest, ThreeBinsAStonePowderAndTheLabAsphaltAtABatchOf1500kg)
{
    FullComputation(r);
    const SiteTableRecord& t = r.SiteTables[0];
    EXPECT_EQ(t.Row[0].Name.Str(), u"1番ビン"_s);
    EXPECT_EQ(t.Row[kStonePowder1].Name.Str(), u"石灰石粉"_s);
    EXPECT_EQ(t.Row[kNewAsphalt].Name.Str(), u"ストアス60/80"_s);
    EXPECT_TRUE(t.Row[3].Name.IsEmpty());

    //                     bins 1-3           4-6  R1  R2  add pig  SP1     SP2 As      mod rec
    EXPECT_EQ(Column(kSiteA), Texts({"45.0", "33.0", "16.5", "", "", "", "", "", "", "", "5.5", "", "", "", ""}));
    EXPECT_EQ(Total(kSiteA), u"100.0"_s);
    EXPECT_EQ(Column(kSiteB),
              Texts({"45.00", "33.00", "16.50", "", "", "", "", "", "", "", "5.50", "", "5.82", "", ""}));
    EXPECT_EQ(Total(kSiteB), u"105.82"_s);
    // 100/⑥ of each bin; the stone powder (100 - 5.5) x 5.5 / 100; the total
    // came to 100.01, so the largest bin gives back 0.01 (42.53 -> 42.52).
    EXPECT_EQ(Column(kSiteMixture),
              Texts({"42.52", "31.19", "15.59", "", "", "", "", "", "", "", "5.20", "", "5.50", "", ""}));
    EXPECT_EQ(Total(kSiteMixture), u"100.00"_s);
    EXPECT_EQ(Column(kSiteWeighed),
              Texts({"637.80", "467.85", "233.85", "", "", "", "", "", "", "", "78.00", "", "82.50", "", ""}));
    EXPECT_EQ(Total(kSiteWeighed), u"1500.00"_s);
    // Bins cumulate by codes 1, 2, 3; stone powder and asphalt each start a
    // group of their own.
    EXPECT_EQ(Column(kSiteRecorded),
              Texts({"637.80", "1105.65", "1339.50", "", "", "", "", "", "", "", "78.00", "", "82.50", "", ""}));
    EXPECT_EQ(Total(kSiteRecorded), u"1500.00"_s);

    // Weighed in the order 3, 1, 2: bin 2 first, then bin 3, then bin 1.
    SetOrder(r, 0, 3);
    SetOrder(r, 1, 1);
    SetOrder(r, 2, 2);
    ComputeRecorded(r);
    EXPECT_EQ(V(1, kSiteRecorded), u"467.85"_s);
    EXPECT_EQ(V(2, kSiteRecorded), u"701.70"_s);
    EXPECT_EQ(V(0, kSiteRecorded), u"1339.50"_s);
}

// Both stone powders of one name: each row takes its own column of the site
// mix test, in order, and the total counts each column once.
TEST_F(GenbaHaigoHyoTest, StonePowdersOfOneNameTakeTheirColumnsInTurn)
{
    r.StonePowderMaster[1].Name.Set(u"石灰石粉"_s);
    SetHotBins(
        r, {{"1番ビン", "45.0"}, {"2番ビン", "33.0"}, {"3番ビン", "16.5"}, {"石灰石粉", "3.5"}, {"石灰石粉", "2.0"}});
    FullComputation(r);
    EXPECT_EQ(V(kStonePowder1, kSiteA), u"3.5"_s);
    EXPECT_EQ(V(kStonePowder2, kSiteA), u"2.0"_s);
    EXPECT_EQ(Total(kSiteA), u"100.0"_s);
    EXPECT_EQ(Total(kSiteMixture), u"100.00"_s);
}

TEST_F(GenbaHaigoHyoTest, TheLargestRowAloneTakesWhatRoundingLeft)
{
    struct Case {
        const char* batch;
        std::initializer_list<const char*> mixture;
        std::initializer_list<const char*> masses;
    };
    const Case cases[] = {
        {"1000", {"45.00", "30.00", "19.23", "5.77"}, {"450.00", "300.00", "192.30", "57.70"}},
        // 333.63 + 333.63 + 333.73 = 1000.99: only the largest row takes the 0.01.
        {"1001", {"33.33", "33.33", "33.34"}, {"333.63", "333.63", "333.74"}},
        // Two equal largest rows: the first takes it, the second stays as rounded.
        {"1001", {"33.34", "33.34", "33.32"}, {"333.74", "333.73", "333.53"}},
        // No row to weigh: hot bin 1 is given the whole batch.
        {"1500", {}, {"1500.00"}},
        // A batch of 0 weighs nothing and no row takes a remainder.
        {"0", {"45.00", "55.00"}, {}},
    };
    for (const Case& c : cases) {
        MixturePlant(r).BatchWeight.Set(QString::fromUtf8(c.batch));
        for (int k = 0; k < kSiteRows; ++k)
            SetV(k, kSiteMixture, "");
        int k = 0;
        for (const char* m : c.mixture)
            SetV(k++, kSiteMixture, m);
        ComputeWeighed(r);
        QStringList expected = Texts(c.masses);
        while (expected.size() < kSiteRows)
            expected << QString();
        EXPECT_EQ(Column(kSiteWeighed), expected) << c.batch;
        EXPECT_EQ(Total(kSiteWeighed), FormatFloat(u"0.00"_s, StrToFloatSafe(QString::fromUtf8(c.batch))));
    }
}

TEST_F(GenbaHaigoHyoTest, RecordedMassesFollowTheGroupsCodesAndOptions)
{
    // Weighed: bins 100, 200; recycled 1 50; additive 5; pigment 3; stone
    // powders 7 and 11; asphalt 40, modifier 2, recycling additive 1.
    const std::pair<int, const char*> masses[] = {{0, "100.00"},
                                                  {1, "200.00"},
                                                  {kRecycled1, "50.00"},
                                                  {kAdditiveMaterial, "5.00"},
                                                  {kPigment, "3.00"},
                                                  {kStonePowder1, "7.00"},
                                                  {kStonePowder2, "11.00"},
                                                  {kNewAsphalt, "40.00"},
                                                  {kModifier, "2.00"},
                                                  {kRecyclingAdditive, "1.00"}};
    for (const auto& [row, m] : masses)
        SetV(row, kSiteWeighed, m);
    const int32_t codes[15] = {1, 2, 4, 5, 6, 7, 3, 8, 0, 2, 1, 2, 1, 3, 2};
    for (int k = 0; k < 15; ++k)
        SetOrder(r, k, codes[k]);

    // "再生のみで累積" No: the recycled row (code 3) records bin 1 + bin 2 + its own.
    r.SiteTables[0].RecycledOnlyCumulative = 1;
    r.SiteTables[0].BindersCumulative = 0;
    ComputeRecorded(r);
    EXPECT_EQ(V(0, kSiteRecorded), u"100.00"_s);
    EXPECT_EQ(V(1, kSiteRecorded), u"300.00"_s);
    EXPECT_EQ(V(kRecycled1, kSiteRecorded), u"350.00"_s);
    // The additive material (code 0) alone; stone powders 1 then 2 cumulate;
    // the pigment records its own mass although its code is 2.
    EXPECT_EQ(V(kAdditiveMaterial, kSiteRecorded), u"5.00"_s);
    EXPECT_EQ(V(kStonePowder1, kSiteRecorded), u"7.00"_s);
    EXPECT_EQ(V(kStonePowder2, kSiteRecorded), u"18.00"_s);
    EXPECT_EQ(V(kPigment, kSiteRecorded), u"3.00"_s);
    // "アス+改質+添加" Yes with codes 1, 3, 2: the additive records asphalt +
    // additive, the modifier all three.
    EXPECT_EQ(V(kNewAsphalt, kSiteRecorded), u"40.00"_s);
    EXPECT_EQ(V(kRecyclingAdditive, kSiteRecorded), u"41.00"_s);
    EXPECT_EQ(V(kModifier, kSiteRecorded), u"43.00"_s);
    EXPECT_EQ(Total(kSiteRecorded), u"419.00"_s);

    // Yes: the recycled aggregate is recorded alone; binders each alone.
    r.SiteTables[0].RecycledOnlyCumulative = 0;
    r.SiteTables[0].BindersCumulative = 1;
    ComputeRecorded(r);
    EXPECT_EQ(V(kRecycled1, kSiteRecorded), u"50.00"_s);
    EXPECT_EQ(V(1, kSiteRecorded), u"300.00"_s);
    EXPECT_EQ(V(kModifier, kSiteRecorded), u"2.00"_s);
    EXPECT_EQ(V(kRecyclingAdditive, kSiteRecorded), u"1.00"_s);
    EXPECT_EQ(Total(kSiteRecorded), u"419.00"_s);

    // A row that no longer weighs anything shows no reading.
    SetV(kStonePowder1, kSiteWeighed, "");
    ComputeRecorded(r);
    EXPECT_EQ(V(kStonePowder1, kSiteRecorded), QString());
    EXPECT_EQ(V(kStonePowder2, kSiteRecorded), u"11.00"_s);
}

TEST_F(GenbaHaigoHyoTest, WithoutOuterPercentagesNothingIsSharedOut)
{
    // No hot-bin ratios and no laboratory asphalt: ⑥ is 0.
    SetHotBins(r, {});
    SetLabAsphalt(r, u"5.5"_s, QString(), QString());
    // Stale values of an earlier computation.
    SetV(0, kSiteMixture, "42.00");
    SetV(kStonePowder1, kSiteMixture, "5.20");
    FullComputation(r);
    EXPECT_EQ(Total(kSiteB), u"0.00"_s);
    for (int k = 0; k < kSiteRows; ++k) {
        EXPECT_EQ(V(k, kSiteMixture), QString()) << k;
        EXPECT_EQ(V(k, kSiteWeighed), k == 0 ? u"1500.00"_s : QString()) << k;
    }
    EXPECT_EQ(Total(kSiteMixture), u"0.00"_s);

    // The asphalt changed to a value that makes ⑥ 0 again divides nothing.
    AsphaltChange(r, u"0"_s);
    EXPECT_EQ(V(kNewAsphalt, kSiteMixture), QString());
}

TEST_F(GenbaHaigoHyoTest, AnotherAsphaltChangesEveryPercentageAndTheLabValueBringsThemBack)
{
    FullComputation(r);
    AsphaltChange(r, u"6.00"_s);
    EXPECT_EQ(V(kNewAsphalt, kSiteB), u"6.00"_s);
    EXPECT_EQ(Total(kSiteB), u"106.00"_s);
    // Bin 2: 100/106 x 33; the asphalt 6 x 100 / 106.
    EXPECT_EQ(V(1, kSiteMixture), u"31.13"_s);
    EXPECT_EQ(V(kNewAsphalt, kSiteMixture), u"5.66"_s);
    EXPECT_EQ(V(kNewAsphalt, kSiteWeighed), u"84.90"_s);
    // The plant tests are made at the total binder of the changed table.
    EXPECT_EQ(PlantAsphaltContent(r), u"5.7"_s);

    AsphaltChange(r, u"5.82"_s);
    EXPECT_EQ(Total(kSiteB), u"105.82"_s);
    EXPECT_EQ(V(0, kSiteMixture), u"42.52"_s);
    EXPECT_EQ(V(kNewAsphalt, kSiteMixture), u"5.50"_s);
    EXPECT_EQ(PlantAsphaltContent(r), u"5.5"_s);
    SetPlantAsphaltContent(r);
    EXPECT_EQ(r.Marshall.Groups[kMarshallPlantStandardGroup].AsphaltContent.Str(), u"5.5"_s);
    EXPECT_EQ(r.Marshall.Groups[kMarshallPlantImmersionGroup].AsphaltContent.Str(), u"5.5"_s);
    EXPECT_TRUE(r.Marshall.Groups[kMarshallStandardGroup].AsphaltContent.IsEmpty());

    // Specimens of the plant standard test made at 5.5 % stay at 5.5 % when
    // the table changes; the immersion test, without specimens, follows.
    r.Marshall.Groups[kMarshallPlantStandardGroup].Specimens[0].MassInAir.Set(u"1180.5"_s);
    AsphaltChange(r, u"6.00"_s);
    SetPlantAsphaltContent(r);
    EXPECT_EQ(r.Marshall.Groups[kMarshallPlantStandardGroup].AsphaltContent.Str(), u"5.5"_s);
    EXPECT_EQ(r.Marshall.Groups[kMarshallPlantImmersionGroup].AsphaltContent.Str(), u"5.7"_s);
}

TEST_F(GenbaHaigoHyoTest, RecycledAggregateAddsItsOldAsphaltOutside)
{
    MixtureSamples::FillSampleMixture(r);
    FillSampleSiteMixTest(r);
    FullComputation(r);
    const SiteTableRecord& t = r.SiteTables[0];
    EXPECT_EQ(t.Row[kRecycled1].Name.Str(), u"再生骨材13-0"_s);
    EXPECT_EQ(V(kRecycled1, kSiteA), u"28.0"_s);
    // Its ratio plus its old asphalt (1.51).
    EXPECT_EQ(t.RecycledOuter[0].Str(), u"29.51"_s);
    EXPECT_EQ(V(kRecycled1, kSiteB), u"29.51"_s);
    // ⑥ = 20 + 18 + 15 + 10 + 4 + 29.51 + 3 + 2 + 3.98.
    EXPECT_EQ(Total(kSiteB), u"105.49"_s);
    // Recycled aggregate: 100/⑥ x B; the binders are the laboratory's.
    EXPECT_EQ(V(kRecycled1, kSiteMixture), u"27.97"_s);
    EXPECT_EQ(V(kNewAsphalt, kSiteMixture), u"3.83"_s);
    // Both stone powders without F/A: (100 - 5.3) x A / 100.
    EXPECT_EQ(V(kStonePowder1, kSiteMixture), u"2.84"_s);
    EXPECT_EQ(V(kStonePowder2, kSiteMixture), u"1.89"_s);
    EXPECT_EQ(Total(kSiteMixture), u"100.00"_s);
    // Changed asphalt: the plant content counts the old asphalt of the
    // recycled row (27.97 x 5.12 / 100 = 1.43).
    AsphaltChange(r, u"4.20"_s);
    const double asphalt = StrToFloatSafe(V(kNewAsphalt, kSiteMixture));
    const double old = StrToFloatSafe(FormatFloat(u"0.00"_s, StrToFloatSafe(V(kRecycled1, kSiteMixture)) * 5.12 / 100));
    EXPECT_EQ(PlantAsphaltContent(r), FormatFloat(u"0.0"_s, asphalt + old));
}

TEST_F(GenbaHaigoHyoTest, TwoRecycledAggregatesAsOneBin)
{
    MixtureSamples::FillSampleMixture(r);
    FillSampleSiteMixTest(r);
    r.RecycledMaster[1].Name.Set(u"再生骨材5-0"_s);
    r.RecycledAsOneBin = 1;
    SetHotBin(r, 5, u"再生骨材"_s, u"28.0"_s);
    MixtureSamples::SetText(r, 40198 + 85 + 46, 12, u"0.49"_s);
    SetV(kRecycled2, kSiteA, "9.9");
    FullComputation(r);
    const SiteTableRecord& t = r.SiteTables[0];
    EXPECT_EQ(t.Row[kRecycled1].Name.Str(), u"再生骨材"_s);
    EXPECT_TRUE(t.Row[kRecycled2].Name.IsEmpty());
    // 28.0 + 1.51 + 0.49 of old asphalt.
    EXPECT_EQ(t.RecycledOuter[0].Str(), u"30.00"_s);
    EXPECT_TRUE(t.RecycledOuter[1].IsEmpty());
    EXPECT_EQ(V(kRecycled1, kSiteB), u"30.00"_s);
    EXPECT_EQ(V(kRecycled2, kSiteB), QString());
    // Changed asphalt: the plant content counts both old asphalts of the one
    // row, 2.00 of its 30.00.
    AsphaltChange(r, u"4.20"_s);
    const double old =
        StrToFloatSafe(FormatFloat(u"0.00"_s, StrToFloatSafe(V(kRecycled1, kSiteMixture)) * 2.00 / 30.00));
    EXPECT_GT(old, 1.0);
    EXPECT_EQ(PlantAsphaltContent(r), FormatFloat(u"0.0"_s, StrToFloatSafe(V(kNewAsphalt, kSiteMixture)) + old));
}

// Two recycled aggregates of one name, each with its own old asphalt: each
// row takes its own column of the site mix test, and the plant content counts
// each row's old asphalt once, at its own aggregate's content.
TEST_F(GenbaHaigoHyoTest, TwoRecycledAggregatesOfOneNameCountTheirOldAsphaltOnce)
{
    MixtureSamples::FillSampleMixture(r);
    FillSampleSiteMixTest(r);
    SetRecycledAlike(r);
    FullComputation(r);
    EXPECT_EQ(V(kRecycled1, kSiteA), u"18.0"_s);
    EXPECT_EQ(V(kRecycled2, kSiteA), u"10.0"_s);
    AsphaltChange(r, u"4.20"_s);
    auto old = [&](int row, double content) {
        return StrToFloatSafe(FormatFloat(u"0.00"_s, StrToFloatSafe(V(row, kSiteMixture)) * content / 100));
    };
    const double binder = StrToFloatSafe(V(kNewAsphalt, kSiteMixture)) + old(kRecycled1, 5.12) + old(kRecycled2, 4.00);
    EXPECT_EQ(PlantAsphaltContent(r), FormatFloat(u"0.0"_s, binder));
}

// A table keeps the content it was made at when its recycled aggregates
// are swapped after: a row that no longer bears its aggregate's name counts
// the old asphalt its own outer percentage carries over its ratio, as it
// did when the table was made. By hand: the recycled row is 27.97 % of the
// mixture, 1.51 of its 29.51 old asphalt, 1.43; with the new asphalt's 3.83
// 5.26, "5.3"; without it "3.8".
TEST_F(GenbaHaigoHyoTest, ATableKeepsTheOldAsphaltOfARecycledAggregateSwappedSince)
{
    struct Swap {
        const char* what;
        std::function<void(GozaiRecord&)> make;
    };
    const Swap swaps[] = {
        {"nothing", [](GozaiRecord&) {}},
        {"another aggregate in the slot, with less old asphalt",
         [](GozaiRecord& g) {
             g.RecycledMaster[0].Name.Set(u"再生骨材20-0"_s);
             g.RecycledTest[0].Value.Property[kOldAsphaltContent].Set(u"4.00"_s);
             g.LabMix.Recycled[0].Name.Set(u"再生骨材20-0"_s);
             g.LabMix.Recycled[0].OldAsphaltOuter.Set(u"1.17"_s);
         }},
        {"the aggregate taken out", [](GozaiRecord& g) { g.RecycledMaster[0].Name.Clear(); }},
    };
    for (const Swap& swap : swaps) {
        SCOPED_TRACE(swap.what);
        MixtureSamples::FillSampleMixture(r);
        FillSampleSiteMixTest(r);
        FullComputation(r);
        const SiteTableRecord made = r.SiteTables[0];
        ASSERT_EQ(made.Row[kRecycled1].Value[kSiteMixture].Str(), u"27.97"_s);
        ASSERT_EQ(BinderContent(r, made), u"5.3"_s);
        swap.make(r);
        EXPECT_EQ(BinderContent(r, made), u"5.3"_s);
    }

    // Two aggregates made one bin, then weighed apart again: the one row
    // carries both old asphalts, 2.00 of its 30.00.
    MixtureSamples::FillSampleMixture(r);
    FillSampleSiteMixTest(r);
    r.RecycledMaster[1].Name.Set(u"再生骨材5-0"_s);
    r.RecycledAsOneBin = 1;
    SetHotBin(r, 5, u"再生骨材"_s, u"28.0"_s);
    MixtureSamples::SetText(r, 40198 + 85 + 46, 12, u"0.49"_s);
    FullComputation(r);
    const SiteTableRecord oneBin = r.SiteTables[0];
    const QString content = BinderContent(r, oneBin);
    const double old = StrToFloatSafe(
        FormatFloat(u"0.00"_s, StrToFloatSafe(oneBin.Row[kRecycled1].Value[kSiteMixture].Str()) * 2.00 / 30.00));
    ASSERT_EQ(content, FormatFloat(u"0.0"_s, StrToFloatSafe(oneBin.Row[kNewAsphalt].Value[kSiteMixture].Str()) + old));
    r.RecycledAsOneBin = 0;
    EXPECT_EQ(BinderContent(r, oneBin), content);
}

TEST_F(GenbaHaigoHyoTest, FaRatioSharesTheAggregateOutOfWhatTheBinderLeaves)
{
    // Plain mixture with F/A 1.2 at 5.5 % asphalt: bins share
    // 100 - 5.5 x 1.2 - 5.5 = 87.9 by their part of B over the aggregates.
    r.FARitu.Set(u"1.2"_s);
    FullComputation(r);
    // The bins' parts of their B sum (94.5): 47.62, 34.92, 17.46 %.
    EXPECT_EQ(V(0, kSiteMixture), u"41.86"_s);
    EXPECT_EQ(V(1, kSiteMixture), u"30.69"_s);
    EXPECT_EQ(V(2, kSiteMixture), u"15.35"_s);
    // One stone powder with F/A: AC x FA - the pigment.
    EXPECT_EQ(V(kStonePowder1, kSiteMixture), u"6.60"_s);
    EXPECT_EQ(Total(kSiteMixture), u"100.00"_s);
}

TEST_F(GenbaHaigoHyoTest, OneDecimalRuleWithoutRecycledAggregate)
{
    WriteRegString(u"Prn_HaigoVKetaFloat1"_s, u"true"_s);
    FullComputation(r);
    EXPECT_EQ(V(0, kSiteB), u"45.0"_s);
    EXPECT_EQ(Total(kSiteB), u"105.8"_s);
    EXPECT_EQ(V(kStonePowder1, kSiteMixture), u"5.2"_s);
    EXPECT_EQ(Total(kSiteMixture), u"100.0"_s);
    // Masses keep two decimals.
    EXPECT_EQ(Total(kSiteWeighed), u"1500.00"_s);
}
