/*
 * Checks that SieveName and SieveSize give each index from 1 to 19 a label and an opening in
 * millimetres (the last, 19, has a label but no opening), give an empty label and zero outside
 * that range, and that openings 1 to 18 equal their labels read as numbers.
 */
#include <gtest/gtest.h>

#include "foundation/SieveTable.h"

TEST(SieveTableTest, NamesAndOpenings)
{
    const struct {
        int index;
        const char* name;
        double mm;
    } cases[] = {
        {1, "106.0", 106.0},  {7, "26.5", 26.5}, {10, "9.5", 9.5}, {13, "1.18", 1.18}, {14, "0.600", 0.6},
        {18, "0.075", 0.075}, {19, "受皿", 0.0}, {0, "", 0.0},     {20, "", 0.0},      {-1, "", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SieveName(c.index), QString::fromUtf8(c.name)) << c.index;
        EXPECT_DOUBLE_EQ(SieveSize(c.index), c.mm) << c.index;
    }
    // The opening is the label read as a number, down the whole table.
    for (int i = 1; i <= 18; ++i)
        EXPECT_DOUBLE_EQ(SieveSize(i), SieveName(i).toDouble()) << i;
}
