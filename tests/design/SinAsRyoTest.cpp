#include <gtest/gtest.h>
#include <cstring>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/SinAsRyo.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace SinAsRyoGrid;

namespace {
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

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
    RecordText<32>(r, FileOffsets::RecycledName).Set(U("再生骨材"));
    RecordText<8>(r, 9074 + 183).Set(U("5.0"));
    r.KotuIndex[7] = 2;
    r.HijyuhoseiTable[2][1].Set(U("30.0"));
    r.HijyuhoseiTable[2][4].Set(U("28.0"));
    return r;
}

TextGrid Contents(std::initializer_list<const char*> contents)
{
    TextGrid g(Cols, Rows);
    int c = FirstCase;
    for (const char* x : contents)
        g.SetCells(c++, Content, U(x));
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
        r.SaiyoTenkaRyo.Set(U("10.0"));
        TextGrid g = Contents({"5.0"});
        TSinAsRyo::Calculate(r, g, U(c.rate));
        const int rows[] = {Outer, Old, Additive, NewAsphalt, ModifierOuter, ModifierInner};
        for (int k = 0; k < 6; ++k) {
            const int col = rows[k] == Old || rows[k] == Additive ? SingleValueCol : FirstCase;
            EXPECT_EQ(g.Cells(col, rows[k]), U(c.rows[k])) << c.what << " row " << rows[k];
        }
    }
}

TEST_F(SinAsRyoTest, CorrectedRatiosAreUsedWhenTheCorrectionIsChosen)
{
    GozaiRecord r = WithRecycled();
    EXPECT_DOUBLE_EQ(TSinAsRyo::OldAsphalt(r), 1.58);
    r.HijyuhoseiSentaku = 0;
    // 28 / 0.95 - 28 = 1.4737
    EXPECT_DOUBLE_EQ(TSinAsRyo::OldAsphalt(r), 1.47);
    r.KotuIndex[7] = 0;
    EXPECT_DOUBLE_EQ(TSinAsRyo::OldAsphalt(r), 0);
}

TEST_F(SinAsRyoTest, ModifierFromItsRateOrFromTheTypedOuterAmount)
{
    GozaiRecord r = Empty();
    RecordText<32>(r, FileOffsets::ModifierName).Set(U("改質剤"));
    TextGrid g = Contents({"5.0", "0"});
    g.SetCells(FirstCase + 1, Outer, U("stale"));
    TSinAsRyo::Calculate(r, g, U("5"));
    EXPECT_EQ(g.Cells(FirstCase, ModifierOuter), U("0.26"));
    EXPECT_EQ(g.Cells(FirstCase, ModifierInner), U("0.25"));
    EXPECT_EQ(g.Cells(FirstCase, NewAsphalt), U("5.00"));
    // A content of 0 empties its results.
    EXPECT_EQ(g.Cells(FirstCase + 1, Outer), QString());

    g.SetCells(FirstCase, ModifierOuter, U("0.30"));
    TSinAsRyo::Calculate(r, g, QString());
    EXPECT_EQ(g.Cells(FirstCase, ModifierOuter), U("0.30"));
    EXPECT_EQ(g.Cells(FirstCase, ModifierInner), U("0.30"));  // 0.30 / 100.30 x 100

    WriteRegString("KaisituKetaCheck", "true");
    TSinAsRyo::Calculate(r, g, U("5"));
    EXPECT_EQ(g.Cells(FirstCase, Outer), U("5.263"));
    EXPECT_EQ(g.Cells(FirstCase, ModifierOuter), U("0.263"));
    EXPECT_EQ(g.Cells(FirstCase, ModifierInner), U("0.250"));

    // Without a modifier rows 6 and 7 stay empty, whatever the rate.
    GozaiRecord none = Empty();
    TSinAsRyo::Calculate(none, g, U("5"));
    EXPECT_EQ(g.Cells(FirstCase, ModifierOuter), QString());
    EXPECT_EQ(g.Cells(FirstCase, NewAsphalt), U("5.26"));
}

TEST_F(SinAsRyoTest, AContentOf100FailsAndLeavesTheGrid)
{
    GozaiRecord r = Empty();
    TextGrid g = Contents({"5.0", "100"});
    g.SetCells(FirstCase, Outer, U("old"));
    EXPECT_THROW(TSinAsRyo::Calculate(r, g, QString()), EZeroDivide);
    EXPECT_EQ(g.Cells(FirstCase, Outer), U("old"));
}

TEST_F(SinAsRyoTest, EnterFillsTheNextFourEmptyContents)
{
    TextGrid g = Contents({"5.0", "", "4.8"});
    TSinAsRyo::FillFollowingContents(g);
    const char* expected[] = {"5.0", "5.5", "4.8", "6.5", "7.0", ""};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(g.Cells(FirstCase + k, Content), U(expected[k])) << k;
    TextGrid zero = Contents({"0"});
    TSinAsRyo::FillFollowingContents(zero);
    EXPECT_EQ(zero.Cells(FirstCase + 1, Content), QString());
}

TEST_F(SinAsRyoTest, StoreAndLoadRoundTrip)
{
    GozaiRecord r = WithRecycled();
    r.SaiyoTenkaRyo.Set(U("10.0"));
    TextGrid g = Contents({"5", "0", "5.5"});
    TSinAsRyo::Calculate(r, g, U("5"));
    TSinAsRyo::Store(r, g, U("5"));
    EXPECT_EQ(r.AsRyo[0].Str(), U("5.0"));
    EXPECT_TRUE(r.AsRyo[1].IsEmpty());
    EXPECT_EQ(r.AsRyo[2].Str(), U("5.5"));
    EXPECT_EQ(r.SotowariAsRyo[2].Str(), U("5.82"));
    EXPECT_EQ(r.KyuAsRyo.Str(), U("1.58"));
    EXPECT_EQ(r.TenkazaiRyo.Str(), U("0.16"));
    EXPECT_EQ(r.SinAsRyoSotowari[0].Str(), U("3.52"));
    EXPECT_EQ(r.KaisituKonnyuRitu.Str(), U("5"));

    TextGrid back(Cols, Rows);
    QString rate;
    TSinAsRyo::Load(r, back, rate);
    EXPECT_EQ(rate, U("5"));
    EXPECT_EQ(back.Cells(FirstCase, Content), U("5.0"));
    EXPECT_EQ(back.Cells(SingleValueCol, Old), U("1.58"));
    EXPECT_EQ(back.Cells(FirstCase + 2, NewAsphalt), r.SinAsRyoSotowari[2].Str());
}
