/*
 * Tests the report helpers that format specification ranges, add up the recycled aggregate ratios,
 * look up material print names and count table rows. The record's text fields are set directly at
 * fixed file offsets, and each helper is then checked with worked cases.
 */
#include <gtest/gtest.h>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "report/ReportHelpers.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

using ReportHelpersTest = ReportTestEnv;

// "_" between two values becomes "～". A trailing "_" means "以上" and a leading one means "以下". Only
// the first "_" is replaced, and a lone "_" stays as it is.
TEST(FormatSpecRangeKeepShort, RangesAndShortTexts)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"95_100", "95～100"},
                 {"2.50_", "2.50以上"},
                 {"_5.0", "5.0以下"},
                 {"-", "-"},
                 {"", ""},
                 {"100", "100"},
                 {"_", "_"},
                 {"a_b_c", "a～b_c"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatSpecRangeKeepShort(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The two recycled slots lie 340 bytes apart. Their ratios are found through summary rows 3 and 5,
// whose headings match the slot names.
TEST_F(ReportHelpersTest, RecycledRatioRoundedWithAndWithoutItsUnit)
{
    GozaiRecord& r = R();
    RecordText<32>(r, FileOffsets::RecycledName).Set("R1");
    RecordText<32>(r, FileOffsets::RecycledName + 340).Set("R2");
    const struct {
        const char* a;
        const char* b;
        const char* percent;
        const char* rounded;
    } cases[] = {{"12.6", "7.5", "20％", "20"}, {"12.6", "8.0", "21％", "21"}, {"", "", "0％", "0"}};
    for (const auto& c : cases) {
        r.SummaryMixHeadings[3].Set("R1");
        r.SummaryAggregateRatios[3].Set(c.a);
        r.SummaryMixHeadings[5].Set("R2");
        r.SummaryAggregateRatios[5].Set(c.b);
        EXPECT_EQ(RecycledRatioPercent(r), QString::fromUtf8(c.percent)) << c.a << "+" << c.b;
        EXPECT_EQ(RecycledRatioRounded(r), QString::fromUtf8(c.rounded)) << c.a << "+" << c.b;
    }
}

// Each print name sits 33 bytes after its name. Both slots are named 砕石, and the new-aggregate
// slot, looked at last, wins.
TEST_F(ReportHelpersTest, MaterialPrintNameTakesTheLastSlotOfThatName)
{
    GozaiRecord& r = R();
    RecordText<32>(r, FileOffsets::RecycledName).Set(u"砕石"_s);
    RecordText<32>(r, FileOffsets::RecycledName + 33).Set(u"再生の印刷名"_s);
    RecordText<32>(r, FileOffsets::NewAggregateName + 340).Set(u"砕石"_s);
    RecordText<32>(r, FileOffsets::NewAggregateName + 340 + 33).Set(u"新骨材の印刷名"_s);
    r.MixtureName.Set(u"混合物"_s);
    r.PrintName.Set(u"密粒度"_s);
    r.PrintNameSuffix.Set(u"(13)"_s);
    EXPECT_EQ(MaterialPrintName(r, u"砕石"_s), u"新骨材の印刷名"_s);
    // The mixture's name gives its print name followed by the suffix. An unknown name gives an
    // empty string.
    EXPECT_EQ(MaterialPrintName(r, u"混合物"_s), u"密粒度(13)"_s);
    EXPECT_EQ(MaterialPrintName(r, u"ない"_s), QString());
}

TEST_F(ReportHelpersTest, RowCounts)
{
    GozaiRecord& r = R();
    EXPECT_EQ(CountMarshallLevels(r), 0);
    // With nothing filled in, these counts report at least one row, while the raw Marshall count
    // is 0.
    EXPECT_EQ(MarshallLevelCount(r), 1);
    EXPECT_EQ(SieveRowCount(r), 1);
    EXPECT_EQ(AggregateRowCount(r), 1);
    EXPECT_EQ(DensityRowCount(r), 1);
    EXPECT_EQ(HotBinRowCount(r), 1);
    EXPECT_EQ(CountPropertyMaterials(r), 1);

    RecordText<8>(r, FileOffsets::AsphaltContents).Set("5.0");
    RecordText<8>(r, FileOffsets::AsphaltContents + 9).Set(" ");
    // The blank second content still counts here, yet MarshallLevelCount stays at 1.
    EXPECT_EQ(CountMarshallLevels(r), 2);
    EXPECT_EQ(MarshallLevelCount(r), 1);

    RecordText<16>(r, FileOffsets::GradingStandardRanges).Set("100");
    RecordText<16>(r, FileOffsets::GradingStandardRanges + 17).Set("-");
    RecordText<16>(r, FileOffsets::GradingStandardRanges + 34).Set("90_100");
    EXPECT_EQ(SieveRowCount(r), 2);
    WriteRegString("value1", "true");
    // With the registry value "value1" set to "true", the same three ranges give 3 rows instead of
    // 2.
    EXPECT_EQ(SieveRowCount(r), 3);

    for (int i : {0, 4})
        RecordText<32>(r, FileOffsets::AggregateTableRows + FileOffsets::AggregateTableRowSize * i).Set("A");
    for (int i : {1, 2, 10})
        RecordText<32>(r, FileOffsets::DensityRowNames + 33 * i).Set("D");
    for (int i : {0, 9})
        RecordText<32>(r, FileOffsets::HotBinNames + FileOffsets::HotBinSize * i).Set("B");
    RecordText<32>(r, FileOffsets::PigmentName).Set("P");
    RecordText<32>(r, FileOffsets::StonePowderName + 439).Set("S");
    RecordText<32>(r, FileOffsets::AsphaltName).Set("As");  // not a property material
    // The counts are the number of filled rows, not the last index plus one: rows 0 and 4 give 2,
    // and density rows 1, 2 and 10 give 3. The pigment and one stone-powder slot count as property
    // materials, but the asphalt does not.
    EXPECT_EQ(AggregateRowCount(r), 2);
    EXPECT_EQ(DensityRowCount(r), 3);
    EXPECT_EQ(HotBinRowCount(r), 2);
    EXPECT_EQ(CountPropertyMaterials(r), 2);
}

}  // namespace
