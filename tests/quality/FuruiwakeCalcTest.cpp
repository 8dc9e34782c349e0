#include <gtest/gtest.h>

#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "quality/FuruiwakeCalc.h"
#include "tests/support/TestEnv.h"

namespace {

// A grid whose rows 3..7 are the used sieves (the rest hidden except the
// pan, row 21), as a standard with five ranges leaves it.
struct Sieves : FuruiwakeGrid {
    explicit Sieves(std::initializer_list<int> used, int w = 0, int p = 1)
    {
        hidden.fill(true);
        for (int r : used)
            hidden[r] = false;
        hidden[kPanRow] = false;
        W = w;
        P = p;
    }
    void Column(int col, std::initializer_list<std::pair<int, const char*>> values)
    {
        for (auto [row, text] : values)
            SetCell(col, row, QString::fromUtf8(text));
    }
};

class FuruiwakeCalcTest : public TestEnv {};

}  // namespace

TEST_F(FuruiwakeCalcTest, FromRetainedOneSample)
{
    Sieves g({3, 4, 5, 6});
    g.Column(2, {{3, "0"}, {4, "100"}, {5, "300"}, {6, "400"}, {21, "200"}});
    TukaPerArray tuka;
    RecalcFromRetained(g, tuka);
    const int rows[5] = {3, 4, 5, 6, 21};
    const char* cumulative[5] = {"0", "100", "400", "800", "1000"};
    const char* passing[5] = {"1,000", "900", "600", "200", "0"};
    const char* percent[5] = {"100.0", "90.0", "60.0", "20.0", "0.0"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(rows[k]);
        EXPECT_EQ(g.Cell(3, rows[k]), cumulative[k]);
        EXPECT_EQ(g.Cell(4, rows[k]), passing[k]);
        EXPECT_EQ(g.Cell(5, rows[k]), percent[k]);
        // One sample: the mean is its own percentage.
        EXPECT_EQ(g.Cell(10, rows[k]), percent[k]);
        EXPECT_EQ(tuka[rows[k] - 3], percent[k]);
    }
    EXPECT_EQ(g.total[0], "1000");
    EXPECT_EQ(g.Cell(2, FuruiwakeGrid::kSumRow), "1000");
    EXPECT_TRUE(g.total[1].isEmpty());
    // The passing mass with a separator reads back as 1000 in the next run.
    RecalcFromRetained(g, tuka);
    EXPECT_EQ(g.Cell(4, 3), "1,000");
    EXPECT_EQ(g.Cell(5, 3), "100.0");
}

// Retained masses beyond what the running sums' fixed point holds (a
// damaged table): a conversion error, never an overflowing sum.
TEST_F(FuruiwakeCalcTest, MassesBeyondTheFixedPointAreAConversionError)
{
    Sieves g({3, 4});
    g.Column(2, {{3, "99999999999999999"}, {4, "99999999999999999"}});
    TukaPerArray tuka;
    EXPECT_THROW(RecalcFromRetained(g, tuka), EConvertError);
}

TEST_F(FuruiwakeCalcTest, TwoSampleMeanFollowsRoundingSetting)
{
    for (const char* setting : {"TRUE", ""}) {
        SCOPED_TRACE(setting);
        WriteRegString("RoundON", setting);
        Sieves g({3});
        g.Column(2, {{3, "500"}, {21, "500"}});  // 50.0 % passing
        g.Column(6, {{3, "99"}, {21, "101"}});   // 50.5 % passing
        TukaPerArray tuka;
        RecalcFromRetained(g, tuka);
        EXPECT_EQ(g.Cell(5, 3), "50.0");
        EXPECT_EQ(g.Cell(9, 3), "50.5");
        EXPECT_EQ(tuka[0], QString(setting) == "TRUE" ? "50.2" : "50.3");
        EXPECT_EQ(g.Cell(10, 3), tuka[0]);
    }
}

TEST_F(FuruiwakeCalcTest, ErasedSampleKeepsItsCellsAndTheMeanComesFromTheOther)
{
    Sieves g({3});
    g.Column(2, {{3, "500"}, {21, "500"}});
    g.Column(6, {{3, "100"}, {21, "100"}});
    TukaPerArray tuka;
    RecalcFromRetained(g, tuka);
    EXPECT_EQ(tuka[0], "50.0");
    g.SetCell(2, 3, {});
    g.SetCell(2, 21, {});
    RecalcFromRetained(g, tuka);
    EXPECT_TRUE(g.total[0].isEmpty());
    EXPECT_EQ(g.Cell(5, 3), "50.0");  // left as it was
    EXPECT_EQ(tuka[0], "50.0");       // sample No.2 alone
    // With no sample at all the mean is emptied everywhere.
    g.SetCell(6, 3, {});
    g.SetCell(6, 21, {});
    RecalcFromRetained(g, tuka);
    EXPECT_TRUE(tuka[0].isEmpty());
    EXPECT_TRUE(g.Cell(10, 3).isEmpty());
}

TEST_F(FuruiwakeCalcTest, FromCumulativeWritesZeroForAFallingValue)
{
    Sieves g({3, 4, 5});
    g.Column(3, {{3, "100"}, {4, "50"}, {5, "400"}, {21, "500"}});
    TukaPerArray tuka;
    RecalcFromCumulative(g, tuka);
    EXPECT_EQ(g.Cell(2, 3), "100");
    EXPECT_EQ(g.Cell(2, 4), "0");
    // The running sum follows the retained masses read back: 100, 100, 400.
    EXPECT_EQ(g.Cell(2, 5), "300");
    EXPECT_EQ(g.Cell(2, 21), "100");
    EXPECT_EQ(g.total[0], "500");
    EXPECT_EQ(g.Cell(4, 3), "400");
    EXPECT_EQ(g.Cell(5, 3), "80.0");
    EXPECT_EQ(g.Cell(5, 21), "0.0");
    EXPECT_EQ(tuka[0], "80.0");
}

TEST_F(FuruiwakeCalcTest, FromPassingSetsTotalAndCumulative)
{
    Sieves g({3, 4});
    g.Column(4, {{3, "1000"}, {4, "800"}, {21, "0"}});
    TukaPerArray tuka;
    RecalcFromPassing(g, tuka);
    EXPECT_EQ(g.total[0], "1000");
    EXPECT_EQ(g.Cell(3, 3), "0");
    EXPECT_EQ(g.Cell(3, 4), "200");
    EXPECT_EQ(g.Cell(3, 21), "1000");
    EXPECT_EQ(g.Cell(2, 4), "200");
    EXPECT_EQ(g.Cell(2, 21), "800");
    EXPECT_EQ(g.Cell(5, 4), "80.0");
    EXPECT_EQ(tuka[1], "80.0");
}

TEST_F(FuruiwakeCalcTest, FromPercentDerivesMasses)
{
    Sieves g({3, 4}, 1, 2);
    g.total = {"2000", "1000"};
    g.Column(5, {{3, "100"}, {4, "40"}});
    g.Column(9, {{3, "100"}, {4, "45"}});
    RecalcFromPercent(g);
    EXPECT_EQ(g.Cell(5, 4), "40.00");
    EXPECT_EQ(g.Cell(4, 4), "800.0");
    EXPECT_EQ(g.Cell(3, 4), "1200.0");
    EXPECT_EQ(g.Cell(2, 4), "1200.0");
    EXPECT_EQ(g.Cell(5, 21), "0.00");  // the pan passes nothing
    EXPECT_EQ(g.Cell(2, 21), "800.0");
    EXPECT_EQ(g.Cell(2, FuruiwakeGrid::kSumRow), "2000.0");
    EXPECT_EQ(g.Cell(10, 4), "42.50");
    EXPECT_EQ(g.Cell(10, 3), "100.00");
}

TEST_F(FuruiwakeCalcTest, FinenessModulusStartsAtTheFirstPassingSieve)
{
    // 75 and 37.5 mm are in the standard but empty; 19 mm passes 100 %.
    std::array<double, 19> pct{};
    std::array<bool, 19> used{};
    const std::pair<int, double> values[] = {{1, 0},   {4, 0},   {7, 100}, {9, 80}, {10, 50},
                                             {11, 30}, {12, 20}, {13, 12}, {15, 6}, {16, 2}};
    for (auto [row, v] : values) {
        used[row] = true;
        pct[row] = v;
    }
    EXPECT_EQ(FinenessModulus(pct, used), "5.00");
    // A sieve outside the standard takes no part.
    used[16] = false;
    EXPECT_EQ(FinenessModulus(pct, used), "4.02");
    pct.fill(0);
    EXPECT_TRUE(FinenessModulus(pct, used).isEmpty());
}

TEST_F(FuruiwakeCalcTest, DecimalMasks)
{
    EXPECT_EQ(HinDecimalMask(0), "0");
    EXPECT_EQ(HinDecimalMask(1), "0.0");
    EXPECT_EQ(HinDecimalMask(2), "0.00");
    EXPECT_EQ(HinDecimalMask(3), "0");
    EXPECT_EQ(HinDecimalMask(-1), "0");
}
