#include <gtest/gtest.h>

#include <string>

#include "foundation/Conv.h"
#include "foundation/EntryForm.h"

using namespace Qt::StringLiterals;

namespace {

using F = EntryForm;

const std::string kHuge(400, '9');  // beyond the double range

struct Case {
    F form;
    const char* text;  // UTF-8
    bool accepted;
    double lo = 0, hi = 0;  // what an accepted text reads as (a number: lo = hi)
};

const Case kCases[] = {
    // Blank is no value in every form.
    {F::Number, "", true},
    {F::WholeNumber, "  ", true},
    {F::Range, "", true},
    {F::Text, "11a4.8", true},
    // Numbers read as they show.
    {F::Number, "114.8", true, 114.8, 114.8},
    {F::Number, " -0.5 ", true, -0.5, -0.5},
    {F::Number, "+5", true, 5, 5},
    {F::Number, ".5", true, 0.5, 0.5},
    {F::Number, "12.", true, 12, 12},
    {F::Number, "1,234.5", true, 1234.5, 1234.5},
    {F::Number, "-1,234,567", true, -1234567, -1234567},
    // Texts the tolerant conversion would read as another number.
    {F::Number, "11a4.8", false},  // 114.8
    {F::Number, "abc", false},     // 0
    {F::Number, "2.5E3", false},   // 2.53
    {F::Number, "1 2", false},     // 12
    {F::Number, "12.5%", false},
    {F::Number, "1.2.3", false},
    {F::Number, "1-2", false},
    {F::Number, "12,34", false},  // not groups of three
    {F::Number, ",123", false},
    {F::Number, "-", false},
    {F::Number, "１２", false},  // full-width digits read as nothing
    {F::Number, kHuge.c_str(), false},
    // Without commas, for fields a strict conversion reads too.
    {F::PlainNumber, "2.45", true, 2.45, 2.45},
    {F::PlainNumber, "1,234", false},
    {F::PlainNumber, "-", false},
    {F::NumberOrDash, "-", true, 0, 0},
    {F::NumberOrDash, " - ", true, 0, 0},
    {F::NumberOrDash, "98.5", true, 98.5, 98.5},
    {F::NumberOrDash, "--", false},
    {F::NumberOrDash, "9O", false},
    // Whole numbers as the strict integer conversion reads them.
    {F::WholeNumber, "3", true, 3, 3},
    {F::WholeNumber, "-2", true, -2, -2},
    {F::WholeNumber, "2.5", false},
    {F::WholeNumber, "3a", false},
    {F::WholeNumber, "99999999999", false},
    // Ranges with both bounds, or a single value.
    {F::Range, "1210_1220", true, 1210, 1220},
    {F::Range, "-0.010_0.010", true, -0.01, 0.01},
    {F::Range, "20_10", true, 10, 20},
    {F::Range, "5", true, 5, 5},
    {F::Range, "3_", false},  // a missing bound reads as 1e12
    {F::Range, "_3", false},
    {F::Range, "1_2_3", false},
    {F::Range, "1～2", false},
    {F::Range, "a_b", false},
    {F::Range, "-", false},
    // Standards: a range, one bound, or "-" for none (lo = hi = 0: not read).
    {F::Standard, "95_100", true, 95, 100},
    {F::Standard, "100", true, 100, 100},
    {F::Standard, "2.50_", true, 2.5, kMissingUpper},
    {F::Standard, "_12", true, kMissingLower, 12},
    {F::Standard, " 3_6 ", true, 3, 6},
    {F::Standard, "   ", true},
    {F::Standard, "-", true},
    {F::Standard, "95～100", false},  // as the program shows a range, read as no limit
    {F::Standard, "3〜6", false},
    {F::Standard, "95-100", false},
    {F::Standard, "4,900_", false},     // a bound read as 1e12
    {F::Standard, "２．３５_", false},  // likewise
    {F::Standard, "_", false},
    {F::Standard, "1_2_3", false},
    {F::Standard, "--", false},
    // Ratios: shares of a blend, 0 to 100.
    {F::Ratio, "0", true, 0, 0},
    {F::Ratio, "100.0", true, 100, 100},
    {F::Ratio, "33.3", true, 33.3, 33.3},
    {F::Ratio, "100.1", false},
    {F::Ratio, "-0.1", false},
    {F::Ratio, "-0", false},  // kept as typed, so refused as a share below 0 is
    {F::Ratio, " -0.0", false},
    {F::Ratio, "1000000000000000", false},  // beyond what the fixed point of the calculations holds
    {F::Ratio, "1,0", false},
    // Amounts: masses and shares of a mix, never below 0.
    {F::Amount, "0", true, 0, 0},
    {F::Amount, "201.5", true, 201.5, 201.5},
    // A minus sign is kept as typed ("-0" printed in a weighing sheet), so
    // it is refused with a negative value.
    {F::Amount, "-0", false},
    {F::Amount, " -0.00", false},
    {F::Amount, "-20", false},
    {F::Amount, "-0.01", false},
    {F::Amount, "1,500", false},
    {F::Amount, "20kg", false},
};

TEST(EntryFormTest, AcceptedTextsReadAsTheyShowAndOthersAreRefusedWithTheReason)
{
    for (const Case& c : kCases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString() + " form " + std::to_string(int(c.form)));
        EXPECT_EQ(EntryAccepted(c.form, text), c.accepted);
        const QString why = EntryRefusal(c.form, text);
        if (!c.accepted) {
            EXPECT_TRUE(why.startsWith(u"「"_s + text + u"」"_s)) << why.toStdString();
            EXPECT_TRUE(why.contains(u"入力して下さい"_s)) << why.toStdString();
            continue;
        }
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        switch (c.form) {
        case F::Number: EXPECT_DOUBLE_EQ(StrToFloatSafe(text), c.lo); break;
        case F::PlainNumber:
        case F::Ratio:
        case F::Amount:
        case F::NumberOrDash: {
            // The strict reader agrees with the tolerant one ("-" is 0 to both).
            double strict = 0;
            TryStrToFloat(text, strict);
            EXPECT_DOUBLE_EQ(StrToFloatSafe(text), c.lo);
            EXPECT_DOUBLE_EQ(strict, c.lo);
            break;
        }
        case F::WholeNumber: EXPECT_EQ(StrToIntSafe(text), int32_t(c.lo)); break;
        case F::Range:
        case F::Standard:
            if (!text.trimmed().isEmpty() && text.trimmed() != u"-"_s) {
                EXPECT_DOUBLE_EQ(RangeLower(text), c.lo);
                EXPECT_DOUBLE_EQ(RangeUpper(text), c.hi);
            }
            break;
        case F::Text: break;
        }
    }
}

TEST(EntryFormTest, TheMessageSaysWhatTheFieldTakes)
{
    const struct {
        F form;
        const char* text;
        const char* says;
    } cases[] = {
        {F::Number, "11a4.8", "数値ではありません"},
        {F::PlainNumber, "1,234", "カンマを付けずに"},
        {F::NumberOrDash, "x", "空白か「-」"},
        {F::WholeNumber, "2.5", "整数で入力"},
        {F::Range, "3_", "下限と上限を「_」でつないだ形"},
        {F::Number, "１２．５", "半角の数字で"},
        {F::Standard, "95～100", "下限と上限を「_」でつないだ形（例 95_100）"},
        {F::Standard, "３５_５０", "半角の数字で"},
        {F::Ratio, "150", "0 から 100 までの数値で"},
        {F::Ratio, "abc", "数値ではありません"},
        {F::Ratio, "-0", "符号を付けずに"},
        {F::Amount, "-20", "0 以上の数値で"},
        {F::Amount, "-0", "符号を付けずに"},
        {F::Amount, "1,500", "カンマを付けずに"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(EntryRefusal(c.form, QString::fromUtf8(c.text)).contains(QString::fromUtf8(c.says))) << c.text;
}

}  // namespace

// A number typed with a "+" sign reads as the number every reader takes it
// for and is kept as that number: "+20" is kept, shown and printed as 20.
// A range's bounds alike; texts and refused entries as they are.
TEST(EntryFormTest, ANumberTypedWithAPlusSignIsKeptAsTheNumber)
{
    const struct {
        F form;
        const char* typed;
        const char* kept;
    } cases[] = {
        {F::Amount, "+20", "20"},         {F::Amount, " +20.50", " 20.50"}, {F::Number, "+1,234.5", "1,234.5"},
        {F::PlainNumber, "+0.5", "0.5"},  {F::Ratio, "+35.0", "35.0"},      {F::WholeNumber, "+2", "2"},
        {F::NumberOrDash, "+3", "3"},     {F::Range, "+1_+2", "1_2"},       {F::Standard, "_+12", "_12"},
        {F::Standard, "+2.50_", "2.50_"}, {F::Amount, "20", "20"},          {F::Text, "+20", "+20"},
        {F::Amount, "++20", "++20"},      {F::PlainNumber, "-5", "-5"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(typed.toStdString() + " form " + std::to_string(int(c.form)));
        const QString kept = EntryTaken(c.form, typed);
        EXPECT_EQ(kept, QString::fromUtf8(c.kept));
        if (c.form != F::Text && EntryAccepted(c.form, typed)) {
            EXPECT_TRUE(EntryAccepted(c.form, kept));
            EXPECT_EQ(StrToFloatSafe(kept), StrToFloatSafe(typed));
        }
    }
}
