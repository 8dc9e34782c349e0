#include <gtest/gtest.h>
#include <cstring>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/MokuhyoRyudo.h"
#include "foundation/Conv.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

namespace {
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

GozaiRecord WithRanges(const QList<QPair<int, const char*>>& ranges)
{
    GozaiRecord r;
    std::memset(&r, 0, sizeof r);
    for (const auto& [sieve, text] : ranges)
        MixtureSamples::SetText(r, FileOffsets::GradingStandardRanges + 17 * (sieve - 1), 16, U(text));
    return r;
}
}  // namespace

class MokuhyoRyudoTest : public TestEnv {};

TEST_F(MokuhyoRyudoTest, CentreOfARange)
{
    const struct {
        const char* range;
        const char* centre;
    } cases[] = {
        {"95_100", "97.5"}, {"2.50_", "1.3"},  {"100", "100.0"},  {"-", "-"},
        {"_", "_"},         {"abc_10", "5.0"}, {"35_50", "42.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMokuhyoRyudo::CentreOfRange(U(c.range)), U(c.centre)) << c.range;
    WriteRegString("RoundON", "TRUE");
    EXPECT_EQ(TMokuhyoRyudo::CentreOfRange(U("2.50_")), U("1.2"));
}

TEST_F(MokuhyoRyudoTest, LoadShowsUsedSievesAndTheCentreWhileNoTargetIsStored)
{
    WriteRegString("value1", "false");
    GozaiRecord r = WithRanges({{5, "100"}, {6, "95_100"}, {7, "-"}, {16, "10_25"}, {18, "4_10"}});
    r.MokuhyoRyudo[5].Set(U("98"));
    const QList<MokuhyoRyudoRow> rows = TMokuhyoRyudo::Load(r);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].Sieve, 5);
    EXPECT_EQ(rows[0].Label, U("37.5"));
    EXPECT_EQ(rows[0].Target, U("100.0"));
    EXPECT_EQ(rows[1].Target, U("98"));
    EXPECT_EQ(rows[2].Label, U("300μ"));
    EXPECT_EQ(rows[3].Label, U("75μ"));
    EXPECT_EQ(rows[3].Centre, U("7.0"));

    WriteRegString("value1", "true");
    const QList<MokuhyoRyudoRow> all = TMokuhyoRyudo::Load(r);
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[2].Centre, U("-"));
}

TEST_F(MokuhyoRyudoTest, StoreCollapsesLeadingWholePassingsAndLeavesOtherSieves)
{
    WriteRegString("value1", "false");
    GozaiRecord r = WithRanges({{3, "100"}, {4, "100"}, {5, "95_100"}, {6, "90_100"}, {8, "35_50"}});
    r.MokuhyoRyudo[0].Set(U("old"));
    r.ChuoRyudo[0].Set(U("old"));
    QList<MokuhyoRyudoRow> rows = TMokuhyoRyudo::Load(r);
    const char* targets[] = {"100", "100", "100", "95", "42.5"};
    for (int k = 0; k < rows.size(); ++k)
        rows[k].Target = U(targets[k]);
    TMokuhyoRyudo::Store(r, rows);
    EXPECT_EQ(r.MokuhyoRyudo[2].Str(), U("-"));
    EXPECT_EQ(r.MokuhyoRyudo[3].Str(), U("-"));
    EXPECT_EQ(r.MokuhyoRyudo[4].Str(), U("100"));
    EXPECT_EQ(r.MokuhyoRyudo[5].Str(), U("95"));
    EXPECT_EQ(r.MokuhyoRyudo[7].Str(), U("42.5"));
    EXPECT_EQ(r.ChuoRyudo[4].Str(), U("97.5"));
    EXPECT_EQ(r.ChuoRyudo[2].Str(), U("100.0"));
    EXPECT_EQ(GradingRangeText(r, 5), U("95_100"));
    // Sieves without a row keep what they held.
    EXPECT_EQ(r.MokuhyoRyudo[0].Str(), U("old"));
    EXPECT_EQ(r.ChuoRyudo[0].Str(), U("old"));

    // The last used sieve keeps a typed 100, as does the pan.
    QList<MokuhyoRyudoRow> last = {{18, "", "100", "100.0", "100"}, {19, "", "100", "100.0", "100"}};
    TMokuhyoRyudo::Store(r, last);
    EXPECT_EQ(r.MokuhyoRyudo[17].Str(), U("-"));
    EXPECT_EQ(r.MokuhyoRyudo[18].Str(), U("100"));
}
