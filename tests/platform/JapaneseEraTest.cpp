/*
 * Checks the Japanese era calendar: FormatEraDateTime across each era change, EraYear and EraOf on
 * their own, and the format codes. An era's first day is its year 1. A date before the first era
 * gets neither name nor year, and a value too far out to be a date gives an empty string.
 */
#include <gtest/gtest.h>

#include "platform/JapaneseEra.h"

using namespace Qt::StringLiterals;

namespace {

// The closing quote after 日 is kept here and left off in kMonth, where the open quote takes the
// rest of the pattern as text.
const char* const kFull = "ggge\"年\"m\"月\"d\"日\"";
const char* const kMonth = "ggge\"年\"m\"月";

}  // namespace

TEST(JapaneseEraTest, EraNameAndYearAtTheBoundaries)
{
    struct Case {
        QDate date;
        const char* full;
    };
    const Case cases[] = {
        {QDate(1867, 12, 31), "年12月31日"},  // before the first era: no era name or year
        {QDate(1868, 1, 1), "明治1年1月1日"},     {QDate(1912, 7, 29), "明治45年7月29日"},
        {QDate(1912, 7, 30), "大正1年7月30日"},   {QDate(1926, 12, 24), "大正15年12月24日"},
        {QDate(1926, 12, 25), "昭和1年12月25日"}, {QDate(1927, 1, 1), "昭和2年1月1日"},
        {QDate(1989, 1, 7), "昭和64年1月7日"},    {QDate(1989, 1, 8), "平成1年1月8日"},
        {QDate(2004, 3, 15), "平成16年3月15日"},  {QDate(2019, 4, 30), "平成31年4月30日"},
        {QDate(2019, 5, 1), "令和1年5月1日"},     {QDate(2024, 12, 31), "令和6年12月31日"},
    };
    for (const Case& c : cases) {
        const QString got = FormatEraDateTime(QString::fromUtf8(kFull), DateToDateTime(c.date));
        EXPECT_EQ(got, QString::fromUtf8(c.full)) << c.date.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(EraYear(QDate(1989, 1, 8)), 1);
    EXPECT_EQ(EraOf(QDate(1800, 1, 1)), nullptr);
}

TEST(JapaneseEraTest, FormatCodes)
{
    const TDateTime t = DateToDateTime(QDate(1997, 3, 5));
    EXPECT_EQ(FormatEraDateTime(QString::fromUtf8(kMonth), t), u"平成9年3月"_s);  // an open quote runs to the end
    EXPECT_EQ(FormatEraDateTime("g ee/mm/dd yyyy yy", t), u"平 09/03/05 1997 97"_s);
    // The quoted e stays text; only the unquoted one becomes the era year, 9 for 1997.
    EXPECT_EQ(FormatEraDateTime("'e'e", t), "e9");
    // The time of day does not move the date.
    EXPECT_EQ(FormatEraDateTime(QString::fromUtf8(kFull), t + 0.99), u"平成9年3月5日"_s);
    EXPECT_EQ(FormatEraDateTime(QString::fromUtf8(kFull), 1e300), "");
}
