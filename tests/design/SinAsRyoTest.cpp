/*
 * Checks the new-asphalt step. From each content typed in a TextGrid, Calculate derives the outer
 * asphalt, the old asphalt of a recycled aggregate, its additive, the new asphalt and the modifier
 * amounts. Store and Load move those cells to and from the record. Empty gives a zeroed record
 * with HijyuhoseiSentaku 1, WithRecycled adds one recycled aggregate, and Contents types contents
 * from FirstCase rightwards.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/SinAsRyo.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

using namespace SinAsRyoGrid;

namespace {

GozaiRecord Empty()
{
    GozaiRecord r;
    std::memset(&r, 0, sizeof r);
    r.HijyuhoseiSentaku = 1;
    return r;
}

// Recycled aggregate 1 in blend column 2 with ratio 30.0 (corrected 28.0)
// and 5.0 % old asphalt.
GozaiRecord WithRecycled()
{
    GozaiRecord r = Empty();
    RecordText<32>(r, FileOffsets::RecycledName).Set(u"再生骨材"_s);
    RecordText<8>(r, 9074 + 183).Set(u"5.0"_s);
    r.KotuIndex[7] = 2;
    r.HijyuhoseiTable[2][1].Set(u"30.0"_s);
    r.HijyuhoseiTable[2][4].Set(u"28.0"_s);
    return r;
}

TextGrid Contents(std::initializer_list<const char*> contents)
{
    TextGrid g(Cols, Rows);
    int c = FirstCase;
    for (const char* x : contents)
        g.SetCells(c++, Content, QString::fromUtf8(x));
    return g;
}
}  // namespace

class SinAsRyoTest : public TestEnv {};

TEST_F(SinAsRyoTest, NewAsphaltOfOneContent)
{
    const struct {
        const char* what;
        GozaiRecord record;
        const char* rate;
        const char* modifierOuter;  // typed into row 6 beforehand
        bool threeDecimals;
        const char* rows[7];  // rows 2, 3, 4, 5, 6, 7 of the first case (3 and 4 from column 4)
    } cases[] = {
        {"plain", Empty(), "", "", false, {"5.26", "0.00", "0.00", "5.26", "", ""}},
        {"recycled", WithRecycled(), "", "", false, {"5.26", "1.58", "0.16", "3.52", "", ""}},
    };
    for (const auto& c : cases) {
        GozaiRecord r = c.record;
        r.SaiyoTenkaRyo.Set(u"10.0"_s);
        TextGrid g = Contents({"5.0"});
        // With content 5.0 the outer is 5.0 / 95 × 100 = 5.263 → 5.26, and the old asphalt is 30 /
        // 0.95 − 30 = 1.579 → 1.58. The additive is 10 % of 1.58 = 0.16, leaving new asphalt of
        // 5.26 − 1.58 − 0.16 = 3.52. Without a recycled aggregate the old asphalt and additive are
        // 0.00, and all 5.26 is new.
        TSinAsRyo::Calculate(r, g, QString::fromUtf8(c.rate));
        const int rows[] = {Outer, Old, Additive, NewAsphalt, ModifierOuter, ModifierInner};
        for (int k = 0; k < 6; ++k) {
            // Old asphalt and additive are one value for all cases, shown in SingleValueCol. The
            // other rows are read from the first case.
            const int col = rows[k] == Old || rows[k] == Additive ? SingleValueCol : FirstCase;
            EXPECT_EQ(g.Cells(col, rows[k]), QString::fromUtf8(c.rows[k])) << c.what << " row " << rows[k];
        }
    }
}

TEST_F(SinAsRyoTest, CorrectedRatiosAreUsedWhenTheCorrectionIsChosen)
{
    GozaiRecord r = WithRecycled();
    // With HijyuhoseiSentaku 1 the ratio 30.0 is used, and the result is rounded to two decimals,
    // so 1.5789 becomes 1.58.
    EXPECT_DOUBLE_EQ(TSinAsRyo::OldAsphalt(r), 1.58);
    r.HijyuhoseiSentaku = 0;
    // 28 / 0.95 - 28 = 1.4737
    EXPECT_DOUBLE_EQ(TSinAsRyo::OldAsphalt(r), 1.47);
    // With KotuIndex[7] at 0 the old asphalt is 0.
    r.KotuIndex[7] = 0;
    EXPECT_DOUBLE_EQ(TSinAsRyo::OldAsphalt(r), 0);
}

TEST_F(SinAsRyoTest, ModifierFromItsRateOrFromTheTypedOuterAmount)
{
    GozaiRecord r = Empty();
    RecordText<32>(r, FileOffsets::ModifierName).Set(u"改質剤"_s);
    TextGrid g = Contents({"5.0", "0"});
    g.SetCells(FirstCase + 1, Outer, u"stale"_s);
    // With rate 5 on content 5.0, the modifier outer is 5 % of 5.263 = 0.263 → 0.26 and the inner
    // is 5 % of 5.0 = 0.25. The new asphalt is the outer less the modifier, 5.26 − 0.26 = 5.00.
    TSinAsRyo::Calculate(r, g, u"5"_s);
    EXPECT_EQ(g.Cells(FirstCase, ModifierOuter), u"0.26"_s);
    EXPECT_EQ(g.Cells(FirstCase, ModifierInner), u"0.25"_s);
    EXPECT_EQ(g.Cells(FirstCase, NewAsphalt), u"5.00"_s);
    // A content of 0 empties its results.
    EXPECT_EQ(g.Cells(FirstCase + 1, Outer), QString());

    g.SetCells(FirstCase, ModifierOuter, u"0.30"_s);
    // An empty rate keeps the modifier outer typed in the grid and derives the inner from it.
    TSinAsRyo::Calculate(r, g, QString());
    EXPECT_EQ(g.Cells(FirstCase, ModifierOuter), u"0.30"_s);
    EXPECT_EQ(g.Cells(FirstCase, ModifierInner), u"0.30"_s);  // 0.30 / 100.30 x 100

    WriteRegString("KaisituKetaCheck", "true");
    TSinAsRyo::Calculate(r, g, u"5"_s);
    // KaisituKetaCheck switches the outer and modifier rows to three decimals.
    EXPECT_EQ(g.Cells(FirstCase, Outer), u"5.263"_s);
    EXPECT_EQ(g.Cells(FirstCase, ModifierOuter), u"0.263"_s);
    EXPECT_EQ(g.Cells(FirstCase, ModifierInner), u"0.250"_s);

    // Without a modifier rows 6 and 7 stay empty, whatever the rate.
    GozaiRecord none = Empty();
    // The new asphalt is again the whole outer, 5.26, once the record names no modifier.
    TSinAsRyo::Calculate(none, g, u"5"_s);
    EXPECT_EQ(g.Cells(FirstCase, ModifierOuter), QString());
    EXPECT_EQ(g.Cells(FirstCase, NewAsphalt), u"5.26"_s);
}

TEST_F(SinAsRyoTest, AContentOf100FailsAndLeavesTheGrid)
{
    GozaiRecord r = Empty();
    TextGrid g = Contents({"5.0", "100"});
    g.SetCells(FirstCase, Outer, u"old"_s);
    // 100 − 100 leaves a zero divisor. The throw comes before any cell is written, so even the
    // first case keeps "old".
    EXPECT_THROW(TSinAsRyo::Calculate(r, g, QString()), EZeroDivide);
    EXPECT_EQ(g.Cells(FirstCase, Outer), u"old"_s);
}

TEST_F(SinAsRyoTest, EnterFillsTheNextFourEmptyContents)
{
    TextGrid g = Contents({"5.0", "", "4.8"});
    // Each of the four cells after the first that is empty gets the first content plus 0.5 per
    // step: 5.5, 6.5 and 7.0. The typed 4.8 is kept, and the fifth cell stays empty.
    TSinAsRyo::FillFollowingContents(g);
    const char* expected[] = {"5.0", "5.5", "4.8", "6.5", "7.0", ""};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(g.Cells(FirstCase + k, Content), QString::fromUtf8(expected[k])) << k;
    TextGrid zero = Contents({"0"});
    // A first content of 0 fills nothing.
    TSinAsRyo::FillFollowingContents(zero);
    EXPECT_EQ(zero.Cells(FirstCase + 1, Content), QString());
    // A content the record would keep cut is not filled in.
    TextGrid wide = Contents({"9999999"});
    TSinAsRyo::FillFollowingContents(wide);
    EXPECT_EQ(wide.Cells(FirstCase + 1, Content), QString());
}

TEST_F(SinAsRyoTest, StoreAndLoadRoundTrip)
{
    GozaiRecord r = WithRecycled();
    r.SaiyoTenkaRyo.Set(u"10.0"_s);
    TextGrid g = Contents({"5", "0", "5.5"});
    TSinAsRyo::Calculate(r, g, u"5"_s);
    // Contents are stored with one decimal, so "5" becomes "5.0", and the zero content leaves its
    // slot empty. The 5.5 case's outer is 5.5 / 94.5 × 100 = 5.82.
    TSinAsRyo::Store(r, g, u"5"_s);
    EXPECT_EQ(r.AsRyo[0].Str(), u"5.0"_s);
    EXPECT_TRUE(r.AsRyo[1].IsEmpty());
    EXPECT_EQ(r.AsRyo[2].Str(), u"5.5"_s);
    EXPECT_EQ(r.SotowariAsRyo[2].Str(), u"5.82"_s);
    EXPECT_EQ(r.KyuAsRyo.Str(), u"1.58"_s);
    EXPECT_EQ(r.TenkazaiRyo.Str(), u"0.16"_s);
    EXPECT_EQ(r.SinAsRyoSotowari[0].Str(), u"3.52"_s);
    EXPECT_EQ(r.KaisituKonnyuRitu.Str(), u"5"_s);

    TextGrid back(Cols, Rows);
    QString rate;
    // Load gives back the rate and the stored texts, so the grid shows "5.0" where "5" was typed.
    TSinAsRyo::Load(r, back, rate);
    EXPECT_EQ(rate, u"5"_s);
    EXPECT_EQ(back.Cells(FirstCase, Content), u"5.0"_s);
    EXPECT_EQ(back.Cells(SingleValueCol, Old), u"1.58"_s);
    EXPECT_EQ(back.Cells(FirstCase + 2, NewAsphalt), r.SinAsRyoSotowari[2].Str());
}
