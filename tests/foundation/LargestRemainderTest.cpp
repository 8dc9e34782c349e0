#include <gtest/gtest.h>

#include "foundation/LargestRemainder.h"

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

}  // namespace
