/*
 * Checks that CopyCorrectedRatios writes each named ratio into grid row 1 under the column whose
 * row-0 heading matches that name, puts "-" under headings with no ratio, and leaves column 0
 * empty.
 */
#include <gtest/gtest.h>

#include "data/DataEntrySequence.h"
#include "design/Hijyuhosei.h"
#include "tests/support/TestEnv.h"

class CorrectedRatiosTest : public TestEnv {};

TEST_F(CorrectedRatiosTest, AggregateRowTakesTheRatiosInForceUnderTheirHeadings)
{
    THijyuhosei lists;
    lists.Names[0] = QString::fromUtf8("6号砕石");
    lists.Ratios[0] = "41.2";
    lists.Names[1] = QString::fromUtf8("砂");
    lists.Ratios[1] = "58.8";
    lists.Names[2] = QString::fromUtf8("合計");
    lists.Ratios[2] = "100.0";
    TextGrid grid9(5, 3);
    const char* headings[] = {"", "新アスファルト", "砂", "6号砕石", "石粉"};
    for (int c = 0; c < 5; ++c)
        grid9.SetCells(c, 0, QString::fromUtf8(headings[c]));
    // A stale value under a heading with no ratio must be replaced by "-".
    grid9.SetCells(4, 1, "old");
    CopyCorrectedRatios(lists, grid9);
    EXPECT_EQ(grid9.Cells(1, 1), "-");
    EXPECT_EQ(grid9.Cells(2, 1), "58.8");
    EXPECT_EQ(grid9.Cells(3, 1), "41.2");
    EXPECT_EQ(grid9.Cells(4, 1), "-");
    EXPECT_EQ(grid9.Cells(0, 1), QString());
}
