#include <gtest/gtest.h>
#include <cmath>

#include "simulation/ChartSimCharts.h"

namespace {

// A moved point must give finite values for every group: a missing
// theoretical maximum density, asphalt density or flow gives 0, never an
// infinity or NaN that the chart's scale cannot take.
TEST(ChartSimChartsTest, DerivedPointsAreFiniteAndZeroWhereNothingDivides)
{
    struct Case {
        const char* what;
        double value, expected;
    };
    const Case cases[] = {
        {"voids", ChartSimVoids(2.400, 2.480), (1 - 2.400 / 2.480) * 100},
        {"voids without TMD", ChartSimVoids(2.400, 0), 0},
        {"density", ChartSimDensity(4.0, 2.462), 0.96 * 2.462},
        {"saturation", ChartSimSaturation(4.0, 2.4, 5.0, 1.03), 100 / (4.0 / (5.0 * 2.4 / 1.03) + 1)},
        {"saturation at 0 voids", ChartSimSaturation(0, 2.4, 5.0, 1.03), 100},
        {"saturation without A", ChartSimSaturation(4.0, 2.4, 5.0, 0), 0},
        {"saturation without voids or A", ChartSimSaturation(0, 2.4, 5.0, 0), 0},
        {"saturation at voids = -Va", ChartSimSaturation(-10, 2.06, 5.0, 1.03), 0},
        {"S/F", ChartSimRatio(9.0, 30), 0.3},
        {"S/F at flow 0", ChartSimRatio(9.0, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(std::isfinite(c.value)) << c.what;
        EXPECT_NEAR(c.value, c.expected, 1e-9) << c.what;
    }
}

}  // namespace
