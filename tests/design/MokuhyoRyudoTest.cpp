/*
 * Tests TMokuhyoRyudo on records whose grading standard ranges are written straight into the
 * record. CentreOfRange turns a range text into its midpoint, Load builds one row per used sieve
 * with label, centre and target, and Store writes edited targets and centres back. The "value1"
 * setting decides whether sieves whose range is "-" get rows, and "RoundON" changes the centre's
 * rounding.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/MokuhyoRyudo.h"
#include "foundation/Conv.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

// Zeroes the whole record, then writes each range as a 16-character text in 17-byte slots, sieve 1
// in the first.
GozaiRecord WithRanges(const QList<QPair<int, const char*>>& ranges)
{
    GozaiRecord r;
    std::memset(&r, 0, sizeof r);
    for (const auto& [sieve, text] : ranges)
        MixtureSamples::SetText(r, FileOffsets::GradingStandardRanges + 17 * (sieve - 1), 16, QString::fromUtf8(text));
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
    // A text end that is not a number counts as 0, so "abc_10" gives 5.0 and "2.50_" gives 1.25,
    // shown as 1.3; "-" and "_" come back as they are.
    for (const auto& c : cases)
        EXPECT_EQ(TMokuhyoRyudo::CentreOfRange(QString::fromUtf8(c.range)), QString::fromUtf8(c.centre)) << c.range;
    // With this setting on, the same 1.25 shows as 1.2.
    WriteRegString("RoundON", "TRUE");
    EXPECT_EQ(TMokuhyoRyudo::CentreOfRange(u"2.50_"_s), u"1.2"_s);
}

TEST_F(MokuhyoRyudoTest, LoadShowsUsedSievesAndTheCentreWhileNoTargetIsStored)
{
    WriteRegString("value1", "false");
    // With "value1" false, sieve 7's "-" range gets no row, so five ranges give four rows.
    GozaiRecord r = WithRanges({{5, "100"}, {6, "95_100"}, {7, "-"}, {16, "10_25"}, {18, "4_10"}});
    // Index 5 is sieve 6: a stored target replaces the centre only there, while sieve 5 shows its
    // centre 100.0.
    r.MokuhyoRyudo[5].Set(u"98"_s);
    const QList<MokuhyoRyudoRow> rows = TMokuhyoRyudo::Load(r);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].Sieve, 5);
    EXPECT_EQ(rows[0].Label, u"37.5"_s);
    EXPECT_EQ(rows[0].Target, u"100.0"_s);
    EXPECT_EQ(rows[1].Target, u"98"_s);
    EXPECT_EQ(rows[2].Label, u"300μ"_s);
    EXPECT_EQ(rows[3].Label, u"75μ"_s);
    // "4_10" gives (4 + 10) / 2 = 7.0.
    EXPECT_EQ(rows[3].Centre, u"7.0"_s);

    WriteRegString("value1", "true");
    const QList<MokuhyoRyudoRow> all = TMokuhyoRyudo::Load(r);
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[2].Centre, u"-"_s);
}

TEST_F(MokuhyoRyudoTest, StoreCollapsesLeadingWholePassingsAndLeavesOtherSieves)
{
    WriteRegString("value1", "false");
    GozaiRecord r = WithRanges({{3, "100"}, {4, "100"}, {5, "95_100"}, {6, "90_100"}, {8, "35_50"}});
    r.MokuhyoRyudo[0].Set(u"old"_s);
    r.ChuoRyudo[0].Set(u"old"_s);
    QList<MokuhyoRyudoRow> rows = TMokuhyoRyudo::Load(r);
    const char* targets[] = {"100", "100", "100", "95", "42.5"};
    for (int k = 0; k < rows.size(); ++k)
        rows[k].Target = QString::fromUtf8(targets[k]);
    TMokuhyoRyudo::Store(r, rows);
    // Sieves 3 and 4 open a run of 100 targets and are stored as "-", while sieve 5, the last 100
    // of the run, keeps its 100.
    EXPECT_EQ(r.MokuhyoRyudo[2].Str(), u"-"_s);
    EXPECT_EQ(r.MokuhyoRyudo[3].Str(), u"-"_s);
    EXPECT_EQ(r.MokuhyoRyudo[4].Str(), u"100"_s);
    EXPECT_EQ(r.MokuhyoRyudo[5].Str(), u"95"_s);
    EXPECT_EQ(r.MokuhyoRyudo[7].Str(), u"42.5"_s);
    // Centres are written from the ranges: 95_100 gives 97.5, and 100 gives 100.0.
    EXPECT_EQ(r.ChuoRyudo[4].Str(), u"97.5"_s);
    EXPECT_EQ(r.ChuoRyudo[2].Str(), u"100.0"_s);
    EXPECT_EQ(GradingRangeText(r, 5), u"95_100"_s);
    // Sieves without a row keep what they held.
    EXPECT_EQ(r.MokuhyoRyudo[0].Str(), u"old"_s);
    EXPECT_EQ(r.ChuoRyudo[0].Str(), u"old"_s);

    // The last used sieve keeps a typed 100, as does the pan.
    QList<MokuhyoRyudoRow> last = {{18, "", "100", "100.0", "100"}, {19, "", "100", "100.0", "100"}};
    TMokuhyoRyudo::Store(r, last);
    EXPECT_EQ(r.MokuhyoRyudo[17].Str(), u"-"_s);
    EXPECT_EQ(r.MokuhyoRyudo[18].Str(), u"100"_s);
}
