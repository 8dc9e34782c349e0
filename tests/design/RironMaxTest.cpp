/*
 * Tests the mix proportion and theoretical maximum density calculations on records built by
 * RironMaxSamples with decimal settings. OuterPercent and InnerPercent convert percentages between
 * outer and inner terms, and CalcMixProportions splits 100 among the materials, modifier and
 * binder at one content. MixRatiosFromRecord picks the ratio column, and CalcRironMaxTable fills
 * grid rows and one case per content with shares, K values, their sum and the density. Most checks
 * trace worked numbers, including where a rounding residue lands.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "data/Sokatuhyo.h"
#include "design/RironMax.h"
#include "foundation/Conv.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/RironMaxSamples.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using namespace RironMaxSamples;

namespace {

// Ratios as the record gives them, plus an optional F/A text (empty leaves F/A off).
MixProportionInputs Inputs(const GozaiRecord& r, const QString& fa = {})
{
    MixProportionInputs in;
    in.Ratios = MixRatiosFromRecord(r);
    in.FA = fa;
    return in;
}

// Marks the material `name` fixed as the grid would (column 1 "1").
void Fix(MixProportionInputs& in, int row, const char* name)
{
    in.GridNames[row] = QString::fromUtf8(name);
    in.GridMarks[row] = "1";
}

// Adds the three binder-side shares to every material row up to the first unnamed one; each test
// expects 100.
double Total(const MixProportions& m)
{
    double sum = m.SinAsUchi + m.TenkaUchi + m.KaisituUchi;
    for (int k = 0; k < kMixRows && !m.MatName[k].isEmpty(); ++k)
        sum += m.MatUchi[k];
    return sum;
}
}  // namespace

class RironMaxTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Runs after the base set-up, so every test uses the decimal settings.
        UseDecimalSettings();
    }
    GozaiRecord r;
};

TEST_F(RironMaxTest, OuterAndInnerPercent)
{
    // 5 / (100 − 5) × 100 = 5.263, shown as 5.26; a content of 100 gives 0 instead of dividing by
    // zero.
    EXPECT_DOUBLE_EQ(OuterPercent(5.0), 5.26);
    EXPECT_DOUBLE_EQ(OuterPercent(100), 0);
    EXPECT_DOUBLE_EQ(InnerPercent(0, 5, false), 0);
    // 70 / 105.26 × 100 = 66.50, and 1.58 / 105.26 × 100 = 1.501, shown as 1.5; a total of 0 gives
    // 0.
    EXPECT_DOUBLE_EQ(InnerPercent(105.26, 70, false), 66.5);
    EXPECT_DOUBLE_EQ(InnerPercent(105.26, 70, true), 66.5);
    EXPECT_DOUBLE_EQ(InnerPercent(105.26, 1.58, false), 1.5);
}

// The shares of the materials at one content, one case per row.
TEST_F(RironMaxTest, MixProportionsOfTheWorkedCases)
{
    struct Case {
        const char* what;
        QList<Aggregate> aggregates;
        double content;
        const char* fa;
        const char* fixed;    // material marked fixed, or ""
        QList<double> inner;  // MatUchi of the rows
        double newAsphalt;
        bool faEmptied;
    };
    // Two aggregates, 60/40: 95 × 0.60 = 57.0 and 95 × 0.40 = 38.0. With F/A 1.2 at 5.0, the stone
    // powder takes 6.0 and 89 is split 55:40 into 51.5 and 37.5. A fixed stone powder keeps 5.0,
    // leaves 90 to split into 52.1 and 37.9, and empties F/A.
    const QList<Case> cases = {
        {"two aggregates, no F/A", {{"粗骨材", "60"}, {"細骨材", "40"}}, 5.0, "", "", {57.0, 38.0}, 5.0, false},
        {"stone powder by F/A 1.2",
         {{"粗骨材", "55"}, {"細骨材", "40"}, {"石粉", "5"}},
         5.0,
         "1.2",
         "",
         {51.5, 37.5, 6.0},
         5.0,
         false},
        {"fixed stone powder ends F/A",
         {{"粗骨材", "55"}, {"細骨材", "40"}, {"石粉", "5"}},
         5.0,
         "1.2",
         "石粉",
         {52.1, 37.9, 5.0},
         5.0,
         true},
        // 31.7 + 31.6 + 31.6 + 5.0 = 99.9: the largest share takes 0.1.
        {"residue to the largest aggregate",
         {{"A", "33.4"}, {"B", "33.3"}, {"C", "33.3"}},
         5.0,
         "",
         "",
         {31.8, 31.6, 31.6},
         5.0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(r, c.aggregates);
        SetStonePowder(r, 0, u"石粉"_s);
        MixProportionInputs in = Inputs(r, QString::fromUtf8(c.fa));
        if (*c.fixed)
            Fix(in, 0, c.fixed);
        const MixProportions m = CalcMixProportions(r, c.content, in);
        for (int k = 0; k < c.inner.size(); ++k)
            EXPECT_NEAR(m.MatUchi[k], c.inner[k], 1e-9) << k;
        // The row after the last material must be unnamed, so the calculation adds no extra row.
        EXPECT_TRUE(m.MatName[c.inner.size()].isEmpty());
        EXPECT_NEAR(m.SinAsUchi, c.newAsphalt, 1e-9);
        EXPECT_NEAR(Total(m), 100, 1e-9);
        EXPECT_EQ(m.UchiGokei, 100);
        EXPECT_EQ(m.FAEmptied, c.faEmptied);
    }
}

TEST_F(RironMaxTest, TheResidueCanGoToTheNewAsphalt)
{
    // Every aggregate fixed: 57.0 + 38.1 + 5.0 = 100.1, so the binder gives 0.1.
    Build(r, {{"粗骨材", "57.0"}, {"細骨材", "38.1"}});
    MixProportionInputs in = Inputs(r);
    Fix(in, 0, "粗骨材");
    Fix(in, 1, "細骨材");
    const MixProportions m = CalcMixProportions(r, 5.0, in);
    EXPECT_NEAR(m.MatUchi[0], 57.0, 1e-9);
    EXPECT_NEAR(m.MatUchi[1], 38.1, 1e-9);
    EXPECT_NEAR(m.SinAsUchi, 4.9, 1e-9);
}

TEST_F(RironMaxTest, RecycledAggregateCarriesItsOldAsphalt)
{
    Build(r, {{"粗骨材", "40"}, {"細骨材", "30"}, {"再生骨材", "30"}});
    // The recycled aggregate's old asphalt is 1.58 in outer terms, so its outer share is 30 + 1.58
    // = 31.58 and the new asphalt's is 5.26 − 1.58. In inner terms, 40, 30 and 31.58 over 105.26
    // give 38.0, 28.5 and 30.0, and 30.0 − 1.5 old asphalt leaves 28.5 recycled aggregate.
    SetRecycled(r, 0, u"再生骨材"_s, "5.0");
    SetContents(r, {5.0}, "1.58");
    const MixProportions m = CalcMixProportions(r, 5.0, Inputs(r));
    EXPECT_NEAR(m.KyuAsSoto[1], 1.58, 1e-9);
    EXPECT_NEAR(m.MatSoto[2], 31.58, 1e-9);
    EXPECT_NEAR(m.SinAsSoto, 5.26 - 1.58, 1e-9);
    EXPECT_NEAR(m.SotoGokei, 105.26, 1e-9);
    // Two decimals with recycled aggregate.
    EXPECT_NEAR(m.MatUchi[0], 38.0, 1e-9);
    EXPECT_NEAR(m.MatUchi[1], 28.5, 1e-9);
    EXPECT_NEAR(m.MatUchi[2], 30.0, 1e-9);
    EXPECT_NEAR(m.KyuAsUchi[1], 1.5, 1e-9);
    EXPECT_NEAR(m.SaiseiUchi[1], 28.5, 1e-9);
    EXPECT_NEAR(m.SinAsUchi, 5.0 - 1.5, 1e-9);
    EXPECT_NEAR(Total(m), 100, 1e-9);
}

TEST_F(RironMaxTest, PigmentSharesTheFiller)
{
    // F/A 1.0 at 5.0: 5.0 of filler over stone powder 4 and pigment 1.
    Build(r, {{"粗骨材", "55"}, {"細骨材", "40"}, {"石粉", "4"}, {"顔料", "1"}});
    SetStonePowder(r, 0, u"石粉"_s);
    SetPigment(r, u"顔料"_s);
    MixProportions m = CalcMixProportions(r, 5.0, Inputs(r, "1.0"));
    EXPECT_NEAR(m.MatUchi[2], 4.0, 1e-9);
    EXPECT_NEAR(m.MatUchi[3], 1.0, 1e-9);
    EXPECT_NEAR(Total(m), 100, 1e-9);

    // A fixed pigment keeps its ratio and the stone powder takes the rest.
    MixProportionInputs in = Inputs(r, "1.2");
    Fix(in, 3, "顔料");
    m = CalcMixProportions(r, 5.0, in);
    EXPECT_NEAR(m.MatUchi[3], 1.0, 1e-9);
    EXPECT_NEAR(m.MatUchi[2], 5.0, 1e-9);
    EXPECT_NEAR(Total(m), 100, 1e-9);
}

TEST_F(RironMaxTest, AnFARatioWithoutStonePowderLeavesThePigmentItsShare)
{
    Build(r, {{"粗骨材", "55"}, {"細骨材", "44"}, {"顔料", "1"}});
    SetPigment(r, u"顔料"_s);
    // With no stone powder, the F/A ratio has no row to fill and the pigment keeps its 1.0.
    const MixProportions m = CalcMixProportions(r, 5.0, Inputs(r, "1.2"));
    EXPECT_NEAR(m.MatUchi[2], 1.0, 1e-9);
    EXPECT_NEAR(Total(m), 100, 1e-9);
}

TEST_F(RironMaxTest, StonePowdersWithoutRatiosGetNoFiller)
{
    // A filler share split over two stone powders of ratio 0 stays a number.
    Build(r, {{"粗骨材", "60"}, {"細骨材", "40"}, {"石粉", "0"}});
    SetStonePowder(r, 0, u"石粉"_s);
    const MixProportions m = CalcMixProportions(r, 5.0, Inputs(r, "1.2"));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(std::isfinite(m.MatUchi[k])) << k;
}

TEST_F(RironMaxTest, ModifierAndAdditiveAreTakenFromTheBinder)
{
    WriteRegString("Prn_HaigoVKetaFloat1", "false");
    Build(r, {{"粗骨材", "60"}, {"細骨材", "40"}});
    SetModifier(r, u"改質材"_s);
    // With the "5" written here, the modifier takes 5 % of the binder: 0.25 of 5.0 in inner terms
    // and 0.263 of 5.26 in outer terms, shown as 0.26. That leaves 4.75 of new asphalt.
    RecordText<8>(r, 23664).Set("5");
    const MixProportions m = CalcMixProportions(r, 5.0, Inputs(r));
    EXPECT_NEAR(m.KaisituUchi, 0.25, 1e-9);
    EXPECT_NEAR(m.KaisituSoto, 0.26, 1e-9);
    EXPECT_NEAR(m.SinAsSoto, 5.26 - 0.26, 1e-9);
    EXPECT_NEAR(m.SinAsUchi, 4.75, 1e-9);
    EXPECT_NEAR(Total(m), 100, 1e-9);
}

TEST_F(RironMaxTest, RatiosFollowTheDensityCorrectionChoice)
{
    Build(r, {{"粗骨材", "60"}, {"細骨材", "40"}});
    r.HijyuhoseiTable[1][4].Set("61.0");
    r.HijyuhoseiTable[2][4].Set("39.0");
    MixRatioList list = MixRatiosFromRecord(r);
    EXPECT_EQ(list.Names[0], u"粗骨材"_s);
    EXPECT_EQ(list.Ratios[0], "60");
    // The names end with a total row, and the slot after it is empty.
    EXPECT_EQ(list.Names[2], u"合計"_s);
    EXPECT_TRUE(list.Names[3].isEmpty());
    // Setting 0 makes the ratios come from the correction table's column instead of the record's
    // ratios.
    r.HijyuhoseiSentaku = 0;
    list = MixRatiosFromRecord(r);
    EXPECT_EQ(list.Ratios[0], "61.0");
    EXPECT_EQ(list.Ratios[1], "39.0");
}

TEST_F(RironMaxTest, TableOfFiveContents)
{
    Build(r, {{"粗骨材", "60", "2.650"}, {"細骨材", "40", "2.600"}});
    SetContents(r, {4.0, 4.5, 5.0, 5.5, 6.0});
    MixProportionInputs in = Inputs(r);
    const RironMaxTable t = CalcRironMaxTable(r, in);
    EXPECT_EQ(t.BinderName, QString::fromUtf8(kBinder));
    ASSERT_EQ(t.Rows.size(), 2);
    EXPECT_EQ(t.Rows[0].Name, u"粗骨材"_s);
    EXPECT_TRUE(t.Rows[0].CheckBox);
    EXPECT_EQ(t.Rows[0].Col3, "60.0");
    EXPECT_EQ(t.Rows[0].Col4, "60.0");
    // The table fills the grid names of the inputs it is given.
    EXPECT_EQ(in.GridNames[1], u"細骨材"_s);
    ASSERT_EQ(t.Cases.size(), 5);
    const RironCase& c = t.Cases[2];  // 5.0
    EXPECT_EQ(c.Uchi[0], "5.0");
    // Each K is share / density: 57.0 / 2.650 = 21.509 and 38.0 / 2.600 = 14.615. Their sum with
    // the binder's 4.854 is 40.978, and 100 / 40.978 = 2.440.
    EXPECT_EQ(c.K[0], "4.854");
    EXPECT_EQ(c.Uchi[1], "57.0");
    EXPECT_EQ(c.K[1], "21.509");
    EXPECT_EQ(c.Uchi[2], "38.0");
    EXPECT_EQ(c.K[2], "14.615");
    EXPECT_EQ(c.SigmaK, "40.978");
    EXPECT_EQ(c.MaxDensity, "2.440");
}

TEST_F(RironMaxTest, AMaterialWithoutDensityLeavesTheCaseOpen)
{
    Build(r, {{"粗骨材", "60", "2.650"}, {"細骨材", "40"}});
    SetContents(r, {5.0});
    MixProportionInputs in = Inputs(r);
    const RironMaxTable t = CalcRironMaxTable(r, in);
    ASSERT_EQ(t.Cases.size(), 1);
    EXPECT_EQ(t.Cases[0].K[1], "21.509");
    // A material without a density gets no K, so the sum and the density stay empty too, while the
    // other K values are still filled.
    EXPECT_TRUE(t.Cases[0].K[2].isEmpty());
    EXPECT_TRUE(t.Cases[0].SigmaK.isEmpty());
    EXPECT_TRUE(t.Cases[0].MaxDensity.isEmpty());
}

TEST_F(RironMaxTest, RowOrderAndTheAggregateRatiosClosingAt100)
{
    WriteRegString("Prn_HaigoVKetaFloat1", "false");
    Build(r, {{"石粉", "10"}, {"A", "30"}, {"B", "30"}, {"C", "30"}});
    SetStonePowder(r, 0, u"石粉"_s);
    SetModifier(r, u"改質材"_s);
    SetContents(r, {5.0});
    MixProportionInputs in = Inputs(r);
    in.GridMarks[0] = "1";  // a mark on the row that becomes the modifier
    const RironMaxTable t = CalcRironMaxTable(r, in);
    QStringList names;
    for (const RironRow& row : t.Rows)
        names << row.Name;
    // The modifier row comes first, though it was not built as an aggregate.
    EXPECT_EQ(names, QStringList({u"改質材"_s, u"石粉"_s, "A", "B", "C"}));
    EXPECT_FALSE(t.Rows[0].CheckBox);
    EXPECT_EQ(t.Rows[1].Col3, "10.0");
    // The stone powder has no aggregate ratio, so A, B and C share the 100 alone: 30/90 each gives
    // 33.33.
    EXPECT_EQ(t.Rows[1].Col4, "-");
    // 33.33 x 3 = 99.99: the first of the largest closes the sum.
    EXPECT_EQ(t.Rows[2].Col4, "33.34");
    EXPECT_EQ(t.Rows[3].Col4, "33.33");
    // The mark on row 0 is cleared once that row becomes the modifier, which has no checkbox.
    EXPECT_TRUE(in.GridMarks[0].isEmpty());
}
