#include <gtest/gtest.h>
#include <cstring>
#include <initializer_list>

#include "design/HaigorituData.h"
#include "tests/support/TestEnv.h"

namespace {

// A problem of aggregates given by their passings over the used sieves,
// their ratios and fixed marks, and the target.
struct Problem {
    THaigorituData d;
    int n = 0, nS = 0;
    Problem(std::initializer_list<std::initializer_list<double>> passings, std::initializer_list<double> target)
    {
        std::memset(&d, 0, sizeof d);
        for (const auto& p : passings) {
            int s = 0;
            for (double v : p)
                d.passing[n][s++] = v;
            nS = s;
            ++n;
        }
        int s = 0;
        for (double v : target)
            d.target[s++] = v;
    }
    Problem& Fix(int k, double ratio)
    {
        d.fixed[k] = true;
        d.ratio[k] = ratio;
        return *this;
    }
    double Sum() const
    {
        double sum = 0;
        for (int k = 0; k < n; ++k)
            sum += d.ratio[k];
        return sum;
    }
};

}  // namespace

class HaigorituDataTest : public TestEnv {};

TEST_F(HaigorituDataTest, BlendCountsLeadingBlanksAsWholePassing)
{
    Problem p({{0, 0, 100, 98, 60}, {100, 80, 40, 0, 0}}, {});
    p.d.ratio[0] = 50;
    p.d.ratio[1] = 50;
    CalcGoseiRyudo(p.d, p.n, p.nS);
    const double expected[] = {100, 90, 70, 49, 30};
    for (int s = 0; s < 5; ++s)
        EXPECT_DOUBLE_EQ(p.d.blended[s], expected[s]) << s;
    // Blending leaves the passings as they are; the solver writes them.
    EXPECT_EQ(p.d.passing[0][0], 0);
    SolveHaigoritu(p.n, p.nS, 1, 3, p.d);
    EXPECT_EQ(p.d.passing[0][0], 100);
    EXPECT_EQ(p.d.passing[0][1], 100);
    EXPECT_EQ(p.d.passing[1][3], 0);
}

TEST_F(HaigorituDataTest, ExactSolveOfTheFreeAggregates)
{
    struct Case {
        const char* what;
        Problem p;
        int d, c;
        std::initializer_list<double> ratios;
    };
    Case cases[] = {
        // 20 x + 90 y = 61 at the control sieve, x + y = 1.
        {"two free", Problem({{100, 20, 5}, {100, 90, 40}}, {100, 61, 20}), 1, 2, {41.4, 58.6}},
        // Thirds each, rounded to 33: the missing 1 goes to the first largest.
        {"three free", Problem({{100, 100, 2}, {50, 100, 3}, {6, 10, 4}}, {52, 70, 3}), 0, 2, {34, 33, 33}},
        // A fixed stone powder first: the system is that of the two others.
        {"fixed first",
         Problem({{100, 100, 90}, {100, 20, 5}, {100, 90, 40}}, {100, 61, 20}).Fix(0, 5),
         1,
         2,
         {5, 42.1, 52.9}},
        // One free aggregate takes what the fixed ones leave.
        {"one free", Problem({{100, 100, 90}, {100, 30, 5}}, {100, 50, 20}).Fix(0, 6), 1, 2, {6, 94}},
        // All fixed: the difference to 100 goes to the largest.
        {"all fixed",
         Problem({{100, 100, 90}, {100, 30, 5}, {100, 60, 8}}, {}).Fix(0, 30).Fix(1, 25).Fix(2, 35),
         1,
         2,
         {30, 25, 45}},
    };
    for (Case& c : cases) {
        SolveHaigoritu(c.p.n, c.p.nS, c.d, c.c, c.p.d);
        int k = 0;
        for (double r : c.ratios)
            EXPECT_NEAR(c.p.d.ratio[k++], r, 1e-9) << c.what << " " << k - 1;
        EXPECT_NEAR(c.p.Sum(), 100, 1e-9) << c.what;
    }
}

TEST_F(HaigorituDataTest, EqualPassingsAtTheControlSieveLeaveTheFreeRatiosEmpty)
{
    Problem p({{100, 100, 90}, {100, 50, 5}, {100, 50, 40}}, {100, 61, 20});
    p.Fix(0, 4);
    SolveHaigoritu(p.n, p.nS, 1, 2, p.d);
    EXPECT_EQ(p.d.ratio[0], 4);
    EXPECT_EQ(p.d.ratio[1], 0);
    EXPECT_EQ(p.d.ratio[2], 0);
    // The blend is that of the fixed aggregate alone.
    EXPECT_DOUBLE_EQ(p.d.blended[2], 3.6);
}

TEST_F(HaigorituDataTest, AnUnreachableTargetFallsBackToTheAdjustment)
{
    Problem solved({{100, 20, 5, 1}, {100, 90, 40, 10}}, {100, 95, 50, 12});
    Problem adjusted = solved;
    SolveHaigoritu(solved.n, solved.nS, 1, 2, solved.d);
    AdjustHaigoritu(adjusted.n, adjusted.nS, 1, 2, adjusted.d);
    for (int k = 0; k < 2; ++k)
        EXPECT_DOUBLE_EQ(solved.d.ratio[k], adjusted.d.ratio[k]) << k;
    for (int s = 0; s < 4; ++s)
        EXPECT_DOUBLE_EQ(solved.d.blended[s], adjusted.d.blended[s]) << s;
}

TEST_F(HaigorituDataTest, GreedyStrategiesCloseTheSumOnTheCoarsestFreeAggregate)
{
    // Coarse, medium and fine aggregates with a fixed stone powder.
    const std::initializer_list<std::initializer_list<double>> passings = {
        {100, 100, 100, 100, 95},  // stone powder
        {100, 40, 5, 2, 1},        // coarse
        {100, 95, 60, 30, 8},      // medium
        {100, 100, 90, 55, 12},    // sand
    };
    const std::initializer_list<double> target = {100, 70, 45, 28, 7};
    for (int strategy = 0; strategy < 2; ++strategy) {
        Problem p(passings, target);
        p.Fix(0, 5);
        if (strategy == 0)
            AdjustHaigoritu(p.n, p.nS, 1, 3, p.d);
        else
            IterateHaigoritu(p.n, p.nS, 1, 3, p.d);
        EXPECT_EQ(p.d.ratio[0], 5) << strategy;
        EXPECT_NEAR(p.Sum(), 100, 1e-9) << strategy;
        for (int k = 1; k < 4; ++k)
            EXPECT_GE(p.d.ratio[k], 0.1) << strategy << " " << k;
        // The blend at the control sieve comes near the target.
        EXPECT_NEAR(p.d.blended[2], 45, 5) << strategy;
    }
}

TEST_F(HaigorituDataTest, LUFactorsSolveWithRowExchanges)
{
    LUFactors lu;
    lu.m = 3;
    lu.a = {0, 2, 1, 4, 1, 0, 2, 3, 5};
    ASSERT_TRUE(LUDecompose(lu));
    // The first column's largest entry (row 1) became the first pivot.
    EXPECT_EQ(lu.perm[0], 1);
    const std::vector<double> x = LUSolve(lu, {5, 6, 23});
    const double a[3][3] = {{0, 2, 1}, {4, 1, 0}, {2, 3, 5}};
    const double b[3] = {5, 6, 23};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i][0] * x[0] + a[i][1] * x[1] + a[i][2] * x[2], b[i], 1e-12) << i;

    LUFactors singular;
    singular.m = 2;
    singular.a = {100, 100, 37, 37};
    EXPECT_FALSE(LUDecompose(singular));
}
