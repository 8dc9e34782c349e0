#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/DateTime.h"
#include "platform/FormatDateTime.h"

namespace {
// 2009-06-05 12:34:56.007
TDateTime Sample()
{
    return DateToDateTime(QDate(2009, 6, 5)) + (12 * 3600 + 34 * 60 + 56 + 0.007) / 86400.0;
}
}  // namespace

TEST(FormatDateTimeTest, PatternsOfThePlatform)
{
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"yyyy/mm/dd", "2009/06/05"},     {"yy/m/d", "09/6/5"},
        {"hh:nn:ss", "12:34:56"},         {"h:mm", "12:34"},  // m after an hour is the minute
        {"hh:nn:ss.zzz", "12:34:56.007"}, {"yyyy'年'm'月'", "2009年6月"},
        {"hh:nn:ss.lll", "12:34:56.lll"},  // no milliseconds here
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), Sample()), QString::fromUtf8(c.expected)) << c.format;
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd", 1e9), "");
}

TEST(FormatDateTimeTest, MillisecondsReplaceTheFirstLll)
{
    EXPECT_EQ(FormatDateTimeMs("hh:nn:ss.lll", Sample()), "12:34:56.007");
    EXPECT_EQ(FormatDateTimeMs("hh:nn:ss.LLL", Sample()), "12:34:56.007");
    // Only the first: lower case before upper case.
    EXPECT_EQ(FormatDateTimeMs("LLL lll lll", Sample()), "LLL 007 lll");
    EXPECT_EQ(FormatDateTimeMs("yyyy/mm/dd", Sample()), "2009/06/05");
    // 0.9996 of a second is 1000 ms rounded: the next second, never "1000".
    const TDateTime late = DateToDateTime(QDate(2009, 6, 5)) + (59.9996) / 86400.0;
    EXPECT_EQ(FormatDateTimeMs("nn:ss.lll", late), "01:00.000");
}

TEST(FormatDateTimeTest, ShortDateTextsAreTheCalendarsOwn)
{
    // Zero-padded four-digit years and two-digit months and days, the years
    // outside 1 to 9999 included, and the day of a time of day.
    const QDate dates[] = {{1899, 12, 30}, {1, 1, 1},     {999, 9, 9}, {1000, 10, 10}, {2026, 12, 14},
                           {9999, 12, 31}, {10000, 1, 1}, {-5, 3, 4},  {2000, 2, 29}};
    for (const QDate& d : dates)
        EXPECT_EQ(DateToStr(DateToDateTime(d)), d.toString("yyyy/MM/dd")) << d.toJulianDay();
    EXPECT_EQ(DateToStr(DateToDateTime(QDate(2024, 5, 6)) + 0.75), "2024/05/06");
    EXPECT_EQ(DateToStr(1.0e7), "");
}
