/*
 * Table-driven tests of three number formatters: FormatFloat with a mask such as "#,##0.0",
 * FormatC with a printf-style format holding exactly one floating conversion, and FloatToStr
 * giving the shortest form. All of them round halves away from zero on the decimal digits as
 * written, so 2.675 gives 2.68 where printf gives 2.67. A result that rounds to zero carries no
 * minus sign. Very large values switch to E notation, and NaN and infinities print as NAN and INF.
 * The stored variants return the same text for finite values and an empty string otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/FormatNumber.h"
#include "platform/Errors.h"

namespace {

// Picks which formatter a row goes through.
enum class Kind { Mask, C, Shortest };

struct Case {
    Kind kind;
    const char* format;
    double value;
    // The expected output; format is ignored for Shortest rows.
    const char* text;
};

// Halves go away from zero on the decimal form; printf would give the
// binary-rounded results noted on the right.
const Case kCases[] = {
    {Kind::Mask, "0.0", 0.25, "0.3"},        // printf 0.2
    {Kind::Mask, "0.00", 1.005, "1.01"},     // printf 1.00
    {Kind::Mask, "0.00", 2.675, "2.68"},     // printf 2.67
    {Kind::Mask, "0.0", 0.95, "1.0"},        // printf 0.9
    {Kind::Mask, "0.000", 0.0745, "0.075"},  // printf 0.074
    {Kind::Mask, "0.000", 1.0005, "1.001"},
    {Kind::Mask, "0.00", 0.125, "0.13"},  // printf 0.12
    {Kind::Mask, "0.00", -0.125, "-0.13"},
    {Kind::Mask, "0.0", -0.05, "-0.1"},
    {Kind::Mask, "0.0", -0.04, "0.0"},  // no "-0.0"
    {Kind::Mask, "0.0", -0.0, "0.0"},
    {Kind::Mask, "0", -0.4, "0"},
    {Kind::Mask, "0", 2.5, "3"},
    {Kind::Mask, "0", -2.5, "-3"},
    {Kind::Mask, "0", 0, "0"},
    {Kind::Mask, "0", 1e12, "1000000000000"},
    {Kind::Mask, "0.0", 123456789012.345, "123456789012.3"},
    {Kind::Mask, "0.000", 1e-10, "0.000"},
    {Kind::Mask, "0.0000000", 0.12345675, "0.1234568"},
    {Kind::Mask, "##0.0", 5, "5.0"},
    {Kind::Mask, "##0.0", 0.04, "0.0"},
    {Kind::Mask, "##0.00", 12.345, "12.35"},
    {Kind::Mask, "##0.000", 1234.5678, "1234.568"},
    {Kind::Mask, "##0", 0.4, "0"},
    {Kind::Mask, "#", 0, ""},
    {Kind::Mask, "#,##0.0", 1234567.891, "1,234,567.9"},
    {Kind::Mask, "#,##0.0", -1234.56, "-1,234.6"},
    {Kind::Mask, "#,##0.0", 999.95, "1,000.0"},
    {Kind::Mask, "#,##0.0", 0, "0.0"},
    {Kind::Mask, "#,##0", 1e12, "1,000,000,000,000"},
    {Kind::Mask, "0000", 12, "0012"},
    {Kind::Mask, "0000.0", 3.14159, "0003.1"},
    {Kind::Mask, "0μ", 600, "600μ"},
    {Kind::Mask, "0.##############", 1.5, "1.5"},
    {Kind::Mask, "0.##############", 2, "2"},
    {Kind::Mask, "0.##############", 0.1 + 0.2, "0.3"},
    {Kind::Mask, "0.##", 0, "0"},
    {Kind::Mask, "0.0", 1e18, "1E18"},
    {Kind::Mask, "0.0", NAN, "NAN"},
    {Kind::Mask, "0.0", -INFINITY, "-INF"},
    {Kind::Mask, "", 2.5, "2.5"},
    {Kind::C, "%1.2f", 1.005, "1.01"},
    {Kind::C, "%1.2f", 2.675, "2.68"},
    {Kind::C, "%.1f", 0.25, "0.3"},
    {Kind::C, "%1.1f", -0.05, "-0.1"},
    {Kind::C, "%1.1f", -0.04, "0.0"},
    {Kind::C, "%1.0f", 2.5, "3"},
    {Kind::C, "%1.0f", -0.4, "0"},
    {Kind::C, "%1.3f", 2.0005, "2.001"},
    {Kind::C, "%5.1f", 3.14159, "  3.1"},
    {Kind::C, "%-6.1f|", 2, "2.0   |"},
    {Kind::C, "%f", 1.5, "1.50"},
    {Kind::C, "%.2n", 1234567.125, "1,234,567.13"},
    {Kind::C, "%1.2f%%", 12.345, "12.35%"},
    {Kind::C, "%1.1f", 1e12, "1000000000000.0"},
    {Kind::C, "%1.2f", 1e20, "1E20"},
    {Kind::C, "%1.2f", NAN, "NAN"},
    {Kind::Shortest, "", 2.5, "2.5"},
    {Kind::Shortest, "", 100, "100"},
    {Kind::Shortest, "", 0.1 + 0.2, "0.3"},
    {Kind::Shortest, "", -0.0, "0"},
    {Kind::Shortest, "", 0.0001, "0.0001"},
    {Kind::Shortest, "", 0.00001, "1E-5"},
    {Kind::Shortest, "", 1.5e-7, "1.5E-7"},
    {Kind::Shortest, "", 1e14, "100000000000000"},
    {Kind::Shortest, "", 1e15, "1E15"},
    {Kind::Shortest, "", -123456789012345678.0, "-1.23456789012346E17"},
    {Kind::Shortest, "", INFINITY, "INF"},
};

}  // namespace

// Each row is checked on its own, and a failure names its format and value.
TEST(FormatNumberTest, Table)
{
    for (const Case& c : kCases) {
        const QString format = QString::fromUtf8(c.format);
        QString got;
        switch (c.kind) {
        // Mask rows show zero digits, "#" optional digits, and "," grouping; an empty mask prints
        // like FloatToStr.
        case Kind::Mask: got = FormatFloat(format, c.value); break;
        // "%f" without a precision gives two decimals, "%n" adds thousands separators, and width
        // and "-" pad as printf does.
        case Kind::C: got = FormatC(format, c.value); break;
        // Plain notation holds up to 1e14; from 1e15, and below 0.0001, the E form is used.
        case Kind::Shortest: got = FloatToStr(c.value); break;
        }
        EXPECT_EQ(got, QString::fromUtf8(c.text)) << "format '" << c.format << "' value " << c.value;
    }
}

TEST(FormatNumberTest, FormatWithoutOneNumberConversionIsAnError)
{
    // No conversion, an integer conversion, two conversions and a bare "%" all throw
    // EConvertError.
    EXPECT_THROW(FormatC("abc", 1), EConvertError);
    EXPECT_THROW(FormatC("%d", 1), EConvertError);
    EXPECT_THROW(FormatC("%1.2f %1.2f", 1), EConvertError);
    EXPECT_THROW(FormatC("%", 1), EConvertError);
}

// What a record keeps of a number: as formatted, or no value when the number
// is not finite.
TEST(FormatNumberTest, StoredNumbersAreFiniteOrNone)
{
    // FormatStored rounds the same way as FormatFloat, so 1.005 still gives 1.01.
    EXPECT_EQ(FormatStored("0.00", 1.005), "1.01");
    EXPECT_EQ(FormatStored("", 1e15), "1E15");
    EXPECT_EQ(FormatCStored("%1.1f", 2.25), "2.3");
    // NaN and both infinities are stored as an empty string by both variants.
    for (const double v : {double(INFINITY), -double(INFINITY), std::nan("")}) {
        EXPECT_EQ(FormatStored("0.00", v), "") << v;
        EXPECT_EQ(FormatCStored("%1.2f", v), "") << v;
    }
}
