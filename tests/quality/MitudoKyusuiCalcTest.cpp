#include <gtest/gtest.h>
#include <map>

#include "foundation/Conv.h"
#include "quality/MitudoKyusuiCalc.h"
#include "tests/support/TestEnv.h"

namespace {

using Cells = std::map<int, QString>;  // grid row -> text

MitudoKyusuiGrid Grid(const Cells& no1, const Cells& no2 = {})
{
    MitudoKyusuiGrid g;
    for (const auto& [row, text] : no1)
        g.Cell(4, row) = text;
    for (const auto& [row, text] : no2)
        g.Cell(5, row) = text;
    return g;
}

// The worked coarse example: ① 1523.4 ② 520.0 ④ 1630.0 ⑤ 1000.0 ⑦ 0.9970 ⑩ 993.5.
const Cells kCoarse{{2, "1523.4"}, {3, "520.0"}, {5, "1630.0"}, {6, "1000.0"}, {8, "0.9970"}, {12, "993.5"}};

class MitudoKyusuiCalcTest : public TestEnv {};

}  // namespace

TEST(InputDecimalsTest, CountsDecimalsOfNonZeroTexts)
{
    const struct {
        const char* text;
        int decimals;
        const char* mask;
    } cases[] = {
        {"1523.4", 1, "0.0"}, {"520.00", 2, "0.00"}, {"0.9970", 4, "0"}, {"12", 0, "0"},
        {"0.00", 0, "0"},     {"", 0, "0"},          {"ERR", 0, "0"},    {"1.125", 3, "0.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InputDecimals(c.text), c.decimals) << c.text;
        EXPECT_EQ(InputDecimalMask(c.text), c.mask) << c.text;
    }
}

TEST_F(MitudoKyusuiCalcTest, CoarseWorkedExampleBothSpecimensAndMeans)
{
    MitudoKyusuiGrid g = Grid(kCoarse, kCoarse);
    CalcCoarseDensity(g);
    const std::map<int, const char*> expected{{4, "1003.4"}, {9, "630.0"},  {10, "2.679"},
                                              {13, "2.653"}, {15, "2.725"}, {18, "1.00"}};
    for (const auto& [row, text] : expected) {
        EXPECT_EQ(g.Cell(4, row), text) << row;
        EXPECT_EQ(g.Cell(5, row), text) << row;
    }
    for (const auto& [mean, text] :
         std::map<int, const char*>{{11, "2.679"}, {14, "2.653"}, {17, "2.725"}, {19, "1.00"}})
        EXPECT_EQ(g.Cell(5, mean), text) << mean;
    EXPECT_EQ(g.Cell(4, 11), "");  // means only in column 5

    WriteRegString("MitudoKyusui_KyusuiketaThree", "true");
    g = Grid(kCoarse);
    CalcCoarseDensity(g);
    EXPECT_EQ(g.Cell(4, 18), "0.996");
    EXPECT_EQ(g.Cell(5, 19), "0.996");                       // one specimen: its own value as the mean
    WriteRegString("MitudoKyusui_KyusuiketaThree", "True");  // exactly "true" only
    g = Grid(kCoarse);
    CalcCoarseDensity(g);
    EXPECT_EQ(g.Cell(4, 18), "1.00");
}

TEST_F(MitudoKyusuiCalcTest, CoarseEdgeCases)
{
    // Mass differences as precise as the finer input; more than three decimals: none.
    MitudoKyusuiGrid g = Grid({{2, "1523.45"}, {3, "520.0"}, {5, "1630.1234"}, {6, "1000.0"}});
    CalcCoarseDensity(g);
    EXPECT_EQ(g.Cell(4, 4), "1003.45");
    EXPECT_EQ(g.Cell(4, 9), "630");
    // An operand that reads as 0 has no decimals.
    g = Grid({{2, "12"}, {3, "0.00"}});
    CalcCoarseDensity(g);
    EXPECT_EQ(g.Cell(4, 4), "12");

    // ③ equal to ⑧: ⑨ and ⑪ are errors, and so are their means.
    Cells equal = kCoarse;
    equal[5] = "2003.4";  // ⑧ = 1003.4 = ③
    g = Grid(equal, kCoarse);
    CalcCoarseDensity(g);
    EXPECT_EQ(g.Cell(4, 10), "ERR");
    EXPECT_EQ(g.Cell(4, 13), "ERR");
    EXPECT_EQ(g.Cell(5, 10), "2.679");
    EXPECT_EQ(g.Cell(5, 11), "ERR");
    EXPECT_EQ(g.Cell(5, 14), "ERR");

    // Cells whose guards are all empty keep their text; an empty grid stays empty.
    g = Grid({{10, "keep"}}, {{11, "stale"}});
    CalcCoarseDensity(g);
    EXPECT_EQ(g.Cell(4, 10), "keep");
    EXPECT_EQ(g.Cell(5, 11), "0.000") << "the one filled cell's text reads as 0";
    g = Grid({});
    CalcCoarseDensity(g);
    for (int row = 2; row <= 19; ++row)
        EXPECT_EQ(g.Cell(4, row) + g.Cell(5, row), "") << row;
}

TEST_F(MitudoKyusuiCalcTest, FineAggregateInFlask)
{
    // A = 500 cc: ① 1000.0 ② 500.0 ④ 1320.0 ⑦ 1.000 ⑨ 495.0.
    const Cells fine{{2, "1000.0"}, {3, "500.0"}, {5, "1320.0"}, {8, "1.000"}, {12, "495.0"}};
    MitudoKyusuiGrid g = Grid(fine, fine);
    CalcFineDensity(g, "500");
    const std::map<int, const char*> expected{
        {4, "500.0"},   // ③ = ① − ②
        {6, "320.0"},   // ⑤ = ④ − ①
        {9, "2.778"},   // ⑧ = 500 / (500 − 320)
        {13, "2.750"},  // ⑩ = 495 / 180
        {15, "5.0"},    // ⑪ = ③ − ⑨
        {16, "2.829"},  // ⑫ = 495 / (180 − 5)
        {18, "1.01"},   // ⑬ = 5 × 100 / 495
    };
    for (const auto& [row, text] : expected)
        EXPECT_EQ(g.Cell(4, row), text) << row;
    for (const auto& [mean, text] :
         std::map<int, const char*>{{11, "2.778"}, {14, "2.750"}, {17, "2.829"}, {19, "1.01"}})
        EXPECT_EQ(g.Cell(5, mean), text) << mean;

    // A blank water density leaves no volume: the densities are errors, not a crash.
    Cells noWater = fine;
    noWater.erase(8);
    g = Grid(noWater);
    CalcFineDensity(g, "500");
    EXPECT_EQ(g.Cell(4, 9), "ERR");
    EXPECT_EQ(g.Cell(4, 13), "ERR");
    EXPECT_EQ(g.Cell(4, 16), "ERR");
    EXPECT_EQ(g.Cell(4, 18), "1.01");
}

TEST_F(MitudoKyusuiCalcTest, SimulatedInputsGiveTheDrawnResults)
{
    SetRandomSeed(7);
    MitudoKyusuiSimRanges ranges;
    ranges[0] = {"1000_1200", "2.6_2.7", "0.5_1.5"};  // specimen No.2 has no ranges
    MitudoKyusuiGrid g = Grid({{3, "520.0"}, {6, "1000.0"}, {8, "0.997"}}, {{2, "keep"}, {4, "keep4"}});
    SimulateCoarseInputs(g, ranges);
    const QString mass = g.Cell(4, 4), density = g.Cell(4, 10), absorption = g.Cell(4, 18);
    EXPECT_GE(StrToFloatSafe(mass), 1000.0);
    EXPECT_LE(StrToFloatSafe(mass), 1200.0);
    EXPECT_EQ(g.Cell(5, 2), "keep");
    EXPECT_EQ(g.Cell(5, 4), "keep4");
    CalcCoarseDensity(g);
    // Worked back and computed again, the inputs give what was drawn (to rounding).
    EXPECT_EQ(g.Cell(4, 4), mass);
    EXPECT_NEAR(StrToFloatSafe(g.Cell(4, 10)), StrToFloatSafe(density), 0.002);
    EXPECT_NEAR(StrToFloatSafe(g.Cell(4, 18)), StrToFloatSafe(absorption), 0.02);

    // Fine: every specimen is drawn, an empty range drawing 0.
    ranges[0] = {"500", "2.65", "1.2"};
    g = Grid({{3, "150.0"}});
    SimulateFineInputs(g, ranges, "500");
    EXPECT_EQ(g.Cell(4, 8), "1.000");
    EXPECT_EQ(g.Cell(5, 4), "0.0");
    EXPECT_EQ(g.Cell(5, 9), "0.000");
    EXPECT_EQ(g.Cell(5, 18), "0.00");
    CalcFineDensity(g, "500");
    EXPECT_EQ(g.Cell(4, 4), "500.0");
    EXPECT_NEAR(StrToFloatSafe(g.Cell(4, 9)), 2.65, 0.002);
    EXPECT_NEAR(StrToFloatSafe(g.Cell(4, 18)), 1.2, 0.02);
    EXPECT_EQ(g.Cell(5, 18), "ERR");  // no oven-dry mass to divide by
}

// Masses a damaged table holds near the end of the double range: their
// difference is no value, never "-INF".
TEST_F(MitudoKyusuiCalcTest, ADifferenceBeyondTheDoubleRangeIsNoValue)
{
    const QString huge(308, u'9');
    MitudoKyusuiGrid g = Grid({{2, QStringLiteral("-") + huge}, {3, huge}});
    CalcCoarseDensity(g);
    EXPECT_EQ(g.Cell(4, 4), QString());
}
