/*
 * Checks the laboratory mix table. ComputeLabMix turns the blend, the densities and a set asphalt
 * content into outer and inner shares stored as record texts. LabMixGrid lays those texts out with
 * each material's K and the maximum density, and LabMixKValue looks K up by name. The maximum
 * density is checked against CalcRironMaxTable and CalcRironMaxAt so the three routes agree.
 * Records are built with the RironMaxSamples helpers.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "design/MarshallTest.h"
#include "design/RironMax.h"
#include "design/Situnai.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/RironMaxSamples.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;
using namespace FileOffsets;
using namespace RironMaxSamples;

namespace {

QString At(const GozaiRecord& r, int offset)
{
    return RecordText<12>(r, offset).Str();
}

// A stored row: name, then its texts.
QStringList Row(const GozaiRecord& r, int offset, int texts)
{
    QStringList row{RecordText<32>(r, offset).Str()};
    // Texts start 33 past the name and lie 13 apart.
    for (int i = 0; i < texts; ++i)
        row << At(r, offset + 33 + 13 * i);
    return row;
}

// Counts the digits after the first point. A text with no point, or an empty one, gives 0.
int Decimals(const QString& s)
{
    const qsizetype point = s.indexOf('.');
    return point < 0 ? 0 : int(s.size() - point - 1);
}

}  // namespace

class SitunaiTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        UseDecimalSettings();
    }
    // Two aggregates with densities, set up as the blending and density
    // steps leave them.
    void TwoAggregates()
    {
        Build(r, {{"6号砕石", "55.0", "2.650"}, {"細目砂", "45.0", "2.600"}});
        RecordText<32>(r, NewAggregateName).Set(u"6号砕石"_s);
        RecordText<32>(r, NewAggregateName + 340).Set(u"細目砂"_s);
        SetContents(r, {5.0});
    }
    GozaiRecord r;
};

TEST_F(SitunaiTest, TwoAggregatesAtFivePercent)
{
    TwoAggregates();
    // A stale total that ComputeLabMix must overwrite.
    RecordText<12>(r, LabMixTotals).Set(u"old"_s);
    ComputeLabMix(r, 5.0);

    EXPECT_EQ(RecordText<8>(r, LabMixSetContent).Str(), u"5.0"_s);
    // In the asphalt row, the 5.0 inner gives 5.0 / 95 × 100 = 5.26 outer.
    EXPECT_EQ(Row(r, LabMixAsphalt, 2), (QStringList{QString::fromUtf8(kBinder), u"5.26"_s, u"5.0"_s}));
    // Inner: 95 × 55 / 100 = 52.25 → 52.3, 95 × 45 / 100 = 42.75 → 42.8; the
    // 0.1 over 100 comes off the largest share.
    EXPECT_EQ(Row(r, LabMixNewAggregate + 1, 2), (QStringList{u"6号砕石"_s, u"55.0"_s, u"52.2"_s}));
    EXPECT_EQ(Row(r, LabMixNewAggregate + 60 + 1, 2), (QStringList{u"細目砂"_s, u"45.0"_s, u"42.8"_s}));
    // The third aggregate row has no material and stays empty.
    EXPECT_EQ(Row(r, LabMixNewAggregate + 120 + 1, 2), (QStringList{u""_s, u""_s, u""_s}));
    // Asphalt outer, asphalt inner, all outer, all inner.
    EXPECT_EQ((QStringList{At(r, LabMixTotals), At(r, LabMixTotals + 13), At(r, LabMixTotals + 26),
                           At(r, LabMixTotals + 39)}),
              (QStringList{u"5.26"_s, u"5.0"_s, u"105.26"_s, u"100.0"_s}));

    const LabMixTable t = LabMixGrid(r);
    // Row 2 of the grid holds the fixed mark, name, outer, a blank, inner, a blank and K, where K
    // = 52.2 / 2.650 = 19.698.
    const QStringList aggregateRow{u"0"_s, u"6号砕石"_s, u"55.0"_s, u""_s, u"52.2"_s, u""_s, u"19.698"_s};
    QStringList shown;
    for (int c = 1; c <= kLabMixCols; ++c)
        shown << t.Cell(c, 2);
    EXPECT_EQ(shown, aggregateRow);
    EXPECT_EQ(t.Cell(2, 3), u"細目砂"_s);
    // 42.8 / 2.600 = 16.462.
    EXPECT_EQ(t.Cell(7, 3), u"16.462"_s);
    EXPECT_EQ(t.Cell(2, 4), u""_s);
    // The binder in its own row with the asphalt it is.
    EXPECT_EQ(t.Cell(2, 12), QString::fromUtf8(kBinder));
    EXPECT_EQ(t.Cell(3, 12), u""_s);
    EXPECT_EQ(t.Cell(4, 12), u"5.26"_s);
    EXPECT_EQ(t.Cell(6, 12), u"5.0"_s);
    EXPECT_EQ(t.Cell(7, 12), u"4.854"_s);
    EXPECT_EQ(t.Cell(3, 15), u"5.26"_s);
    EXPECT_EQ(t.Cell(5, 16), u"100.0"_s);
    // 4.854 + 19.698 + 16.462
    EXPECT_EQ(t.Cell(7, 16), u"ΣＫ=41.014"_s);
    // 100 / ΣK = 100 / 41.014 = 2.438.
    EXPECT_EQ(t.MaxDensity, u"2.438"_s);

    // The same density through the step of its own and the Marshall test.
    MixProportionInputs in = StoredMixInputs(r);
    // The inputs are taken from the record ComputeLabMix filled. The step must find the one
    // content 5.0 with the same density, and so must CalcRironMaxAt once formatted to three
    // decimals.
    const RironMaxTable step = CalcRironMaxTable(r, in);
    ASSERT_EQ(step.Cases.size(), 1);
    EXPECT_EQ(step.Cases[0].MaxDensity, t.MaxDensity);
    const std::optional<double> marshall = CalcRironMaxAt(r, 5.0);
    ASSERT_TRUE(marshall.has_value());
    EXPECT_EQ(FormatFloat(u"0.000"_s, *marshall), t.MaxDensity);
}

TEST_F(SitunaiTest, DecimalsFollowTheSettingsAndTheMaterials)
{
    const struct {
        const char* name;
        const char* oneDecimal;  // Prn_HaigoVKetaFloat1
        const char* value2;
        const char* threeDecimals;  // KaisituKetaCheck
        bool modifier;
        // Each case sets all three settings before ComputeLabMix. With one decimal the aggregates
        // keep one, the asphalt inner rises to two once a modifier is present, and
        // KaisituKetaCheck gives three to both the asphalt and modifier inner. In every listed
        // case the modifier inner has two or three.
        int aggregateOuter, aggregateInner, asphaltInner, modifierInner;
    } cases[] = {
        {"one decimal", "true", "1", "false", false, 1, 1, 1, 2},
        {"modifier keeps the asphalt at two", "true", "1", "false", true, 1, 1, 2, 2},
        {"two decimals", "false", "2", "false", false, 2, 2, 2, 2},
        {"modifier rates with three", "true", "1", "true", true, 1, 1, 3, 3},
    };
    for (const auto& c : cases) {
        WriteRegString("Prn_HaigoVKetaFloat1", c.oneDecimal);
        WriteRegString("value2", c.value2);
        WriteRegString("KaisituKetaCheck", c.threeDecimals);
        TwoAggregates();
        if (c.modifier) {
            SetModifier(r, u"改質材"_s);
            AddDensity(r, u"改質材"_s, u"1.020"_s);
            r.KaisituKonnyuRitu.Set("10");
        }
        ComputeLabMix(r, 5.0);
        // +34 and +47 are the outer and inner texts of the first aggregate row, whose name is at
        // LabMixNewAggregate + 1. +46 is the inner text of the asphalt and modifier rows, 33 + 13
        // past their names.
        EXPECT_EQ(Decimals(At(r, LabMixNewAggregate + 34)), c.aggregateOuter) << c.name;
        EXPECT_EQ(Decimals(At(r, LabMixNewAggregate + 47)), c.aggregateInner) << c.name;
        EXPECT_EQ(Decimals(At(r, LabMixAsphalt + 46)), c.asphaltInner) << c.name;
        EXPECT_EQ(Decimals(At(r, LabMixModifier + 46)), c.modifierInner) << c.name;
        if (c.modifier) {
            // 10 % of the 5.0 % binder is modifier.
            EXPECT_EQ(StrToFloatSafe(At(r, LabMixModifier + 46)), 0.5) << c.name;
            EXPECT_EQ(StrToFloatSafe(At(r, LabMixAsphalt + 46)), 4.5) << c.name;
        }
        // The three ways to the density agree, modifier or not.
        const QString density = LabMixGrid(r).MaxDensity;
        MixProportionInputs in = StoredMixInputs(r);
        const RironMaxTable step = CalcRironMaxTable(r, in);
        ASSERT_EQ(step.Cases.size(), 1) << c.name;
        EXPECT_EQ(step.Cases[0].MaxDensity, density) << c.name;
        EXPECT_EQ(FormatFloat(u"0.000"_s, CalcRironMaxAt(r, 5.0).value_or(0)), density) << c.name;
    }
}

TEST_F(SitunaiTest, RecycledAggregateShowsItsOldAsphaltApart)
{
    Build(r, {{"6号砕石", "40.0", "2.650"}, {"細目砂", "30.0", "2.600"}, {"再生骨材", "30.0", "2.550"}});
    RecordText<32>(r, NewAggregateName).Set(u"6号砕石"_s);
    RecordText<32>(r, NewAggregateName + 340).Set(u"細目砂"_s);
    SetRecycled(r, 0, u"再生骨材"_s, u"5.0"_s);
    // 30 / 0.95 − 30 = 1.58 of old asphalt per 100 of aggregate.
    SetContents(r, {5.0}, u"1.58"_s);
    ComputeLabMix(r, 5.0);

    // Name, outer without old asphalt, old asphalt outer, inner without, old inner.
    EXPECT_EQ(Row(r, LabMixRecycled, 4), (QStringList{u"再生骨材"_s, u"30.0"_s, u"1.58"_s, u"28.50"_s, u"1.50"_s}));
    // The binder row holds only new asphalt: outer 5.26 − 1.58 = 3.68 and inner 5.00 − 1.50 =
    // 3.50.
    EXPECT_EQ(Row(r, LabMixAsphalt, 2), (QStringList{QString::fromUtf8(kBinder), u"3.68"_s, u"3.50"_s}));
    // +85 is the second recycled row, 33 + 13 × 4 past the first, and it stays empty.
    EXPECT_EQ(Row(r, LabMixRecycled + 85, 4), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s}));
    // The asphalt totals take the old asphalt in.
    EXPECT_EQ((QStringList{At(r, LabMixTotals), At(r, LabMixTotals + 13), At(r, LabMixTotals + 26),
                           At(r, LabMixTotals + 39)}),
              (QStringList{u"5.26"_s, u"5.00"_s, u"105.26"_s, u"100.00"_s}));
    // K of the recycled aggregate is of its whole inner share: 30.00 / 2.550.
    EXPECT_EQ(LabMixKValue(r, u"再生骨材"_s), u"11.765"_s);

    const LabMixTable t = LabMixGrid(r);
    QStringList recycledRow;
    for (int c = 2; c <= 7; ++c)
        recycledRow << t.Cell(c, 10);
    // Grid row 10 is the recycled row, with K in its last column.
    EXPECT_EQ(recycledRow, (QStringList{u"再生骨材"_s, u"30.0"_s, u"1.58"_s, u"28.50"_s, u"1.50"_s, u"11.765"_s}));
    EXPECT_EQ(t.Cell(2, 4), u""_s);

    // The same density as the theoretical-maximum-density step.
    MixProportionInputs in = StoredMixInputs(r);
    const RironMaxTable step = CalcRironMaxTable(r, in);
    ASSERT_EQ(step.Cases.size(), 1);
    EXPECT_EQ(step.Cases[0].MaxDensity, t.MaxDensity);
    EXPECT_EQ(FormatFloat(u"0.000"_s, CalcRironMaxAt(r, 5.0).value_or(0)), t.MaxDensity);
}

TEST_F(SitunaiTest, FixedMarksAndMaterialsWithoutARow)
{
    TwoAggregates();
    // The density step marked 細目砂 fixed (its row follows the binder row).
    RecordText<32>(r, DensityRowNames).Set(QString::fromUtf8(kBinder));
    RecordText<32>(r, DensityRowNames + 33).Set(u"6号砕石"_s);
    RecordText<32>(r, DensityRowNames + 66).Set(u"細目砂"_s);
    r.RironKotei[1] = 1;
    // A stone powder the blend does not hold.
    SetStonePowder(r, 0, u"石灰石粉"_s);
    ComputeLabMix(r, 5.0);

    EXPECT_EQ(r.LabMix.NewAggregate[0].Fixed, 0);
    EXPECT_EQ(r.LabMix.NewAggregate[1].Fixed, 1);
    // The fixed aggregate's inner share equals its blend ratio, 45.0, and the inner total below
    // still comes to 100.0.
    EXPECT_EQ(Row(r, LabMixNewAggregate + 60 + 1, 2), (QStringList{u"細目砂"_s, u"45.0"_s, u"45.0"_s}));
    // The stone powder gets a row with its name but no shares, because the blend holds no share
    // for it.
    EXPECT_EQ(Row(r, LabMixStonePowder, 2), (QStringList{u"石灰石粉"_s, u""_s, u""_s}));
    EXPECT_EQ(At(r, LabMixTotals + 39), u"100.0"_s);

    const LabMixTable t = LabMixGrid(r);
    // The grid lists the stone powder first, with fixed mark 0 and no values, so the aggregates
    // move down a row and 細目砂 shows its fixed mark 1 in row 4.
    EXPECT_EQ((QStringList{t.Cell(1, 2), t.Cell(2, 2), t.Cell(3, 2), t.Cell(7, 2)}),
              (QStringList{u"0"_s, u"石灰石粉"_s, u""_s, u""_s}));
    EXPECT_EQ((QStringList{t.Cell(1, 4), t.Cell(2, 4)}), (QStringList{u"1"_s, u"細目砂"_s}));
}

TEST_F(SitunaiTest, NoDensityLeavesTheMaximumDensityEmpty)
{
    TwoAggregates();
    // Clearing every adopted density leaves no density to divide by.
    for (auto& density : r.SaiyoMitudo)
        density.Clear();
    ComputeLabMix(r, 5.0);
    const LabMixTable t = LabMixGrid(r);
    // With no density the K cells stay empty, ΣK is 0.000, and no maximum density is shown rather
    // than 100 / 0.
    EXPECT_EQ(t.Cell(7, 2), u""_s);
    EXPECT_EQ(t.Cell(7, 16), u"ΣＫ=0.000"_s);
    EXPECT_EQ(t.MaxDensity, u""_s);
    EXPECT_EQ(LabMixKValue(r, u"6号砕石"_s), u""_s);
    EXPECT_EQ(LabMixKValue(r, u"ない材料"_s), u""_s);
}

TEST_F(SitunaiTest, TheContentIsComputedAsItIsStored)
{
    TwoAggregates();
    // 5.25 is stored as 5.3, and that stored 5.3, not 5.25, is used for the asphalt inner and its
    // total.
    ComputeLabMix(r, 5.25);
    EXPECT_EQ(RecordText<8>(r, LabMixSetContent).Str(), u"5.3"_s);
    EXPECT_EQ(At(r, LabMixAsphalt + 46), u"5.3"_s);
    EXPECT_EQ(At(r, LabMixTotals + 13), u"5.3"_s);

    // Emptied for a new show, all but the set content.
    ClearLabMix(r.LabMix);
    EXPECT_EQ(RecordText<8>(r, LabMixSetContent).Str(), u"5.3"_s);
    for (int offset : {LabMixAsphalt, LabMixNewAggregate + 1, LabMixNewAggregate + 47, LabMixModifier + 33,
                       LabMixTotals, LabMixTotals + 39})
        EXPECT_EQ(RecordText<12>(r, offset).Str(), u""_s) << offset;
}

TEST_F(SitunaiTest, SetContentComparedAsANumber)
{
    // Texts are compared as numbers, so "5" equals "5.0", and an empty text on either side never
    // counts as a difference.
    const struct {
        const char *set, *design;
        bool differs;
    } cases[] = {
        {"5", "5.0", false}, {"5.0", "5.0", false}, {"5.5", "5.0", true}, {"", "5.0", false}, {"5.5", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(SetContentDiffersFromDesign(QString::fromLatin1(c.set), QString::fromLatin1(c.design)), c.differs)
            << c.set << " / " << c.design;
}
