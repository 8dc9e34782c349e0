#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/CurveFit.h"

namespace {

struct FitCase {
    const char* name;
    int kind;
    std::vector<double> x, y;
    uint8_t result;
    FitCoefficients expected;
};

class FitCurveTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitCurveTable, GivesCoefficients)
{
    const FitCase& c = GetParam();
    FitCoefficients got{9, 9, 9, 9};
    EXPECT_EQ(FitCurve(int(c.x.size()), c.x, c.y, c.kind, got), c.result);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], c.expected[i], 1e-9) << "c" << i;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FitCurveTable,
                         ::testing::Values(
                             // The quadratic through three points.
                             FitCase{"QuadraticThroughThree", 2, {4, 5, 6}, {1, 2, 5}, 0, {17, -8, 1, 0}},
                             FitCase{"LineOnLine", 1, {1, 2, 3, 4}, {3, 5, 7, 9}, 0, {1, 2, 0, 0}},
                             FitCase{"QuadraticOnLine", 2, {1, 2, 3, 4}, {3, 5, 7, 9}, 0, {1, 2, 0, 0}},
                             // Least squares proper: the line through a V is its mean.
                             FitCase{"LineThroughScatter", 1, {0, 1, 2}, {1, 0, 1}, 0, {2.0 / 3, 0, 0, 0}},
                             FitCase{"CubicThroughFour", 3, {0, 1, 2, 3}, {1, 2, 9, 28}, 0, {1, 0, 0, 1}},
                             FitCase{"SquareRoot", 4, {1, 4, 9}, {3, 5, 7}, 0, {1, 2, 0, 0}},
                             // Singular systems: one x only, too few distinct x, unknown kinds.
                             FitCase{"AllSameX", 2, {5, 5, 5}, {1, 2, 3}, 1, {0, 0, 0, 0}},
                             FitCase{"TwoDistinctForQuadratic", 2, {4.5, 4.5, 5.0}, {2.3, 2.31, 2.35}, 1, {0, 0, 0, 0}},
                             FitCase{"SinglePointLine", 1, {5}, {2}, 1, {0, 0, 0, 0}},
                             FitCase{"NoPoints", 2, {}, {}, 1, {0, 0, 0, 0}},
                             FitCase{"KindFive", 5, {4, 5, 6}, {1, 2, 5}, 1, {0, 0, 0, 0}},
                             FitCase{"KindZero", 0, {4, 5, 6}, {1, 2, 5}, 1, {0, 0, 0, 0}},
                             FitCase{"NegativeRoot", 4, {-1, 4, 9}, {3, 5, 7}, 1, {0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitCurveTest, MarshallDensityCurveIsClose)
{
    // A typical density curve over five asphalt contents: the quadratic fit
    // stays within a few thousandths of the measured values.
    const double x[] = {4.0, 4.5, 5.0, 5.5, 6.0};
    const double y[] = {2.351, 2.368, 2.377, 2.374, 2.362};
    FitCoefficients c{};
    ASSERT_EQ(FitCurve(5, x, y, 2, c), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(FitCurveValue(2, c, x[i]), y[i], 0.003);
    EXPECT_LT(c[2], 0);  // a hump
}

TEST(FitCurveTest, CountIsClampedToThePointsGiven)
{
    const double x[] = {4, 5, 6};
    const double y[] = {1, 2, 5};
    FitCoefficients c{};
    EXPECT_EQ(FitCurve(25, x, y, 2, c), 0);
    EXPECT_NEAR(c[0], 17, 1e-9);
}

TEST(SolveGaussTest, PivotsAndReportsSingular)
{
    // A zero on the diagonal needs the row exchange.
    double a[] = {0, 1, 1, 1};
    double b[] = {2, 3};
    double s[4] = {};
    EXPECT_EQ(PickPivotRow(2, a, 0), 1);
    EXPECT_EQ(SolveGauss(2, a, b, s), 0);
    EXPECT_DOUBLE_EQ(s[0], 1);
    EXPECT_DOUBLE_EQ(s[1], 2);

    double sing[] = {1, 2, 2, 4};
    double rhs[] = {1, 2};
    double sol[4] = {};
    EXPECT_EQ(SolveGauss(2, sing, rhs, sol), 1);
    EXPECT_EQ(sol[0], 0);

    // Ties keep the first row.
    const double tie[] = {-3, 0, 3, 0};
    EXPECT_EQ(PickPivotRow(2, tie, 0), 0);
}

TEST(SolveGaussTest, ZeroColumnOrLastDiagonalIsSingular)
{
    // Column 0 all zero: the elimination stops at once.
    double a[] = {0, 1, 0, 0, 2, 1, 0, 0, 4};
    double b[] = {1, 1, 8};
    double s[4] = {};
    EXPECT_EQ(SolveGauss(3, a, b, s), 1);

    // A zero last diagonal: the back substitution stops before any unknown.
    double c[] = {1, 1, 0, 0};
    double d[] = {3, 0};
    double t[4] = {};
    EXPECT_EQ(SolveGauss(2, c, d, t), 1);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 0);
}

}  // namespace
