#include <gtest/gtest.h>

#include <optional>

#include "foundation/Conv.h"
#include "foundation/LargestRemainder.h"
#include "tests/support/TestEnv.h"

namespace {

// The parts of a total shown with a few decimals: each moves less than a
// step, and they add up to the total rounded once.
TEST(LargestRemainderTest, PartsAddUpToTheirTotalRoundedOnce)
{
    const struct {
        int decimals;
        QList<double> amounts, parts;
        double total;
    } cases[] = {
        // A blend's row at 4.75: rounded one by one they would make 59.0.
        {1, {3, 22.977, 12.779, 1.975, 18.216}, {3.0, 23.0, 12.8, 1.9, 18.2}, 58.9},
        {0, {3, 22.977, 12.779, 1.975, 18.216}, {3, 23, 13, 2, 18}, 59},
        {3, {3, 22.977, 12.779, 1.975, 18.216}, {3, 22.977, 12.779, 1.975, 18.216}, 58.947},
        // Below zero the loss is what the amount lost going down too.
        {1, {-1.25, 2.5}, {-1.2, 2.5}, 1.3},
        {0, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<double>(c.amounts.begin(), c.amounts.end())));
        SCOPED_TRACE(c.decimals);
        const RoundedParts rounded = RoundToTotal(c.amounts, c.decimals);
        ASSERT_EQ(rounded.parts.size(), c.parts.size());
        for (qsizetype i = 0; i < c.parts.size(); ++i)
            EXPECT_DOUBLE_EQ(rounded.parts[i], c.parts[i]) << i;
        EXPECT_DOUBLE_EQ(rounded.total, c.total);
    }
}

class RoundToGivenTotalTest : public TestEnv {};

// A total already shown (stored): each part rounds as the program rounds it
// on its own, and only what that misses of the total moves, a step at a
// time; a total no part moving less than a step can meet is refused.
TEST_F(RoundToGivenTotalTest, PartsRoundOnTheirOwnAndMoveOnlyToMeetTheTotal)
{
    const QList<double> row{3, 22.977, 12.779, 1.975, 18.216};
    const struct {
        const char* what;
        const char* roundOn;  // the rounding setting
        int decimals;
        QList<double> amounts;
        double total;
        std::optional<QList<double>> parts;
    } cases[] = {
        {"the total of the parts rounded one by one", "", 1, row, 59.0, QList<double>{3.0, 23.0, 12.8, 2.0, 18.2}},
        {"the total rounded once: RoundToTotal's parts", "", 1, row, 58.9, QList<double>{3.0, 23.0, 12.8, 1.9, 18.2}},
        {"two steps below", "", 1, row, 58.8, QList<double>{3.0, 22.9, 12.8, 1.9, 18.2}},
        {"a step up: the one that lost most", "", 1, row, 59.1, QList<double>{3.0, 23.0, 12.8, 2.0, 18.3}},
        {"past the ceilings", "", 1, row, 59.3, std::nullopt},
        {"below the floors", "", 1, row, 58.6, std::nullopt},
        {"more decimals than the parts", "", 1, row, 58.95, std::nullopt},
        {"whole numbers", "", 0, row, 59, QList<double>{3, 23, 13, 2, 18}},
        // 11.25 and 1.35 lose alike going down: the smaller goes down.
        {"halves up", "", 1, {11.25, 1.35}, 12.6, QList<double>{11.3, 1.3}},
        // Each rounded to even on its own already makes 12.6.
        {"halves to even", "TRUE", 1, {11.25, 1.35}, 12.6, QList<double>{11.2, 1.4}},
        {"halves up, nothing to move", "", 1, {11.25, 1.35}, 12.7, QList<double>{11.3, 1.4}},
        // Below zero halves round away from zero, as any figure does.
        {"below zero", "", 1, {-1.25, 2.5}, 1.2, QList<double>{-1.3, 2.5}},
        // Amounts whose steps no 32-bit whole number holds (a ratio of 1e7
        // over a third passing): rounded on their own all the same.
        {"beyond 32 bits", "", 3, {3333333.3333, 1.0005}, 3333334.334, QList<double>{3333333.333, 1.001}},
        {"beyond 32 bits, halves up", "", 3, {2333333.3325}, 2333333.333, QList<double>{2333333.333}},
        {"beyond 32 bits, halves to even",
         "TRUE",
         3,
         {2333333.3325, 1.0015},
         2333334.334,
         QList<double>{2333333.332, 1.002}},
        {"none", "", 1, {}, 0, QList<double>{}},
        {"none, and a total", "", 1, {}, 0.1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRegString("RoundON", c.roundOn);
        const std::optional<QList<double>> parts = RoundToGivenTotal(c.amounts, c.decimals, c.total);
        ASSERT_EQ(parts.has_value(), c.parts.has_value());
        if (!parts)
            continue;
        ASSERT_EQ(parts->size(), c.parts->size());
        for (qsizetype i = 0; i < parts->size(); ++i)
            EXPECT_DOUBLE_EQ((*parts)[i], (*c.parts)[i]) << i;
    }
    WriteRegString("RoundON", "");
    // With the total RoundToTotal gives, its own parts.
    for (int decimals = 0; decimals <= 3; ++decimals) {
        const RoundedParts once = RoundToTotal(row, decimals);
        EXPECT_EQ(RoundToGivenTotal(row, decimals, once.total), once.parts) << decimals;
    }
}

}  // namespace
