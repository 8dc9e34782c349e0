/*
 * Tests NValEditModel, which builds a number from typed keys and formats a set value. Each case
 * starts from a fresh model, applies a Setup through its setters, then either types keys or calls
 * SetValue, TextToValue or a key method. It then checks the shown Text(), the stored Value() and,
 * for typing, which keys were refused. The tables cover typing, SetValue formatting and clamping,
 * and parsing of pasted text; the TEST blocks cover selections, Delete and the setters acting on a
 * value already held.
 */
#include "foundation/NValEditModel.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// Defaults are nine digits, free decimals (-1), negatives allowed, thousands separators on, and
// zero shown as empty. The default blank leading character never appears in the expected texts.
struct Setup {
    int maxDigits = 9;
    int fixDecimal = -1;
    bool prmtNegative = true;
    bool putAComma = true;
    bool zeroDisplay = false;
    QChar leadingChar = u' ';
};

// Max digits is set while fixDecimal is still the model's -1. The setters test shows SetMaxDigits
// is ignored when it would leave no integer digit beside the fixed decimals.
void Apply(NValEditModel& m, const Setup& s)
{
    m.SetMaxDigits(s.maxDigits);
    m.SetFixDecimal(s.fixDecimal);
    m.SetPrmtNegative(s.prmtNegative);
    m.SetPutAComma(s.putAComma);
    m.SetZeroDisplay(s.zeroDisplay);
    m.SetLeadingChar(s.leadingChar);
}

// Types the keys ('\b' is Backspace) and lists the positions of refused keys.
std::vector<int> Type(NValEditModel& m, const std::string& keys)
{
    // Positions index the whole key string, Backspaces included, so "1.2.3" reports the second
    // point as 3.
    std::vector<int> refused;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Backspace has no result to record. The false argument means no selection is active, so
        // each key extends the number rather than replacing it.
        if (keys[i] == '\b')
            m.KeyBackspace(false);
        else if (!m.KeyChar(QChar::fromLatin1(keys[i]), false))
            refused.push_back(int(i));
    }
    return refused;
}

// The expected text, value and refused positions are checked together after all keys are typed.
struct TypingCase {
    const char* name;
    Setup setup;
    std::string keys;
    QString text;
    double value;
    std::vector<int> refused;
};

// Lets gtest print a failing case by its name.
void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << c.name;
}

class NValTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(NValTyping, KeysBuildTheNumber)
{
    const TypingCase& c = GetParam();
    NValEditModel m;
    Apply(m, c.setup);
    const std::vector<int> refused = Type(m, c.keys);
    EXPECT_EQ(m.Text(), c.text);
    EXPECT_DOUBLE_EQ(m.Value(), c.value);
    EXPECT_EQ(refused, c.refused);
}

// Only these two settings differ from the defaults, so a case varies just the digit limits.
Setup Digits(int maxDigits, int fixDecimal)
{
    Setup s;
    s.maxDigits = maxDigits;
    s.fixDecimal = fixDecimal;
    return s;
}

Setup NoNegative()
{
    Setup s;
    s.prmtNegative = false;
    return s;
}

Setup NoComma()
{
    Setup s;
    s.putAComma = false;
    return s;
}

Setup ShowZero()
{
    Setup s;
    s.zeroDisplay = true;
    return s;
}

Setup Leading(QChar c)
{
    Setup s;
    s.leadingChar = c;
    return s;
}

// Digits(5, 2) leaves 5 - 2 = 3 integer digits, so in "1234" the fourth key (position 3) is
// refused and the text stays "123". With Digits(3, -1), "12.34" fills its three digits at "12.3",
// and the '4' at position 4 is refused.
const TypingCase kTyping[] = {
    {"DigitsWithSeparators", {}, "1234567", "1,234,567", 1234567, {}},
    {"SeparatorsOff", NoComma(), "1234567", "1234567", 1234567, {}},
    {"DecimalPart", {}, "12.5", "12.5", 12.5, {}},
    {"PointFirstShowsZero", {}, ".", "0.", 0, {}},
    {"PointFirstThenDigit", {}, ".5", "0.5", 0.5, {}},
    {"ZerosAfterThePoint", {}, "0.05", "0.05", 0.05, {}},
    {"SecondPointRefused", {}, "1.2.3", "1.23", 1.23, {3}},
    {"FixTwoFourthIntegerDigit", Digits(5, 2), "1234", "123", 123, {3}},
    {"FixTwoThirdDecimal", Digits(5, 2), "12.345", "12.34", 12.34, {5}},
    {"FixZeroRefusesPoint", Digits(9, 0), "12.5", "125", 125, {2}},
    {"MaxDigitsReached", Digits(3, -1), "1234", "123", 123, {3}},
    {"MaxDigitsCountsDecimals", Digits(3, -1), "12.34", "12.3", 12.3, {4}},
    {"PointRefusedWhenFull", Digits(3, -1), "123.", "123", 123, {3}},
    {"MinusAloneShowsMinus", {}, "-", "-", 0, {}},
    {"MinusThenDigits", {}, "-12", "-12", -12, {}},
    {"MinusThenDecimals", {}, "-.25", "-0.25", -0.25, {}},
    {"MinusAfterDigits", {}, "5-", "-5", -5, {}},
    {"MinusTwice", {}, "-5-", "5", 5, {}},
    {"MinusRefused", NoNegative(), "-5", "5", 5, {0}},
    {"ZeroShownWhenAsked", ShowZero(), "0", "0", 0, {}},
    {"LeadingZeroDropped", {}, "007", "7", 7, {}},
    {"LeadingCharInFront", Leading(u'$'), "12", "$12", 12, {}},
    {"BackspaceDecimal", {}, "12.5\b", "12.", 12, {}},
    {"BackspacePoint", {}, "12.5\b\b", "12", 12, {}},
    {"BackspaceInteger", {}, "12.5\b\b\b", "1", 1, {}},
    {"BackspaceToEmpty", {}, "12\b\b\b", "", 0, {}},
    {"BackspaceNegativeToEmpty", {}, "-1\b", "", 0, {}},
    {"BackspaceNegativeDecimal", {}, "-0.5\b", "-0.", 0, {}},
    {"BackspaceThenDigit", {}, "12.5\b7", "12.7", 12.7, {}},
    // After Backspace the typed minus is gone but the value is still negative:
    // "-" must make both positive, not show a minus over a positive value.
    {"MinusAfterBackspaceKeepsTextAndValueAgreed", {}, "-12\b-", "1", 1, {}},
};

// Names each instance after its case, matching PrintTo.
INSTANTIATE_TEST_SUITE_P(Keys, NValTyping, ::testing::ValuesIn(kTyping),
                         [](const auto& info) { return std::string(info.param.name); });

// The text and the stored value can differ: the text may round while the value keeps every digit.
struct ValueCase {
    const char* name;
    Setup setup;
    double value;
    QString text;
    double stored;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class NValSetValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NValSetValue, ValueShowsAndClamps)
{
    const ValueCase& c = GetParam();
    NValEditModel m;
    Apply(m, c.setup);
    m.SetValue(c.value);
    EXPECT_EQ(m.Text(), c.text);
    EXPECT_DOUBLE_EQ(m.Value(), c.stored);
}

// Clamping keeps the largest value that fits. With nine digits, 1e12 becomes 999,999,999; with
// Digits(5, 2), 1e6 becomes 999.99. A value as small as 1e-12 shows as empty yet stays stored.
const ValueCase kValues[] = {
    {"Separators", {}, 1234567, "1,234,567", 1234567},
    {"NoSeparators", NoComma(), 1234567, "1234567", 1234567},
    {"FreeDecimals", {}, 12.25, "12.25", 12.25},
    {"ClampedToMaxDigits", {}, 1e12, "999,999,999", 999999999},
    {"SurplusDecimalsCut", {}, 1.23456789012, "1.23456789", 1.23456789},
    {"FixedDecimalsPadded", Digits(5, 2), 12, "12.00", 12},
    {"FixedDecimalsRoundedInText", Digits(5, 2), 12.345, "12.35", 12.345},
    {"ClampedWithFixedDecimals", Digits(5, 2), 1e6, "999.99", 999.99},
    {"FixZeroRounds", Digits(9, 0), 12.7, "13", 12.7},
    {"ZeroIsEmpty", {}, 0, "", 0},
    {"ZeroShown", ShowZero(), 0, "0", 0},
    {"TinyIsZero", {}, 1e-12, "", 1e-12},
    {"Negative", {}, -12.5, "-12.5", -12.5},
    {"NegativeWithSeparators", {}, -1234.5, "-1,234.5", -1234.5},
    {"NegativeNotAllowed", NoNegative(), -12.5, "12.5", 12.5},
    {"LeadingChar", Leading(u'$'), 5, "$5", 5},
    {"LeadingCharNotOnEmpty", Leading(u'$'), 0, "", 0},
    {"LeadingCharBelowBlankIgnored", Leading(QChar(9)), 5, "5", 5},
};

INSTANTIATE_TEST_SUITE_P(Values, NValSetValue, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

// A leading character is added to zero only when zero is shown at all.
TEST(NValSetValue, LeadingCharOnZeroWhenZeroShown)
{
    NValEditModel m;
    m.SetZeroDisplay(true);
    m.SetLeadingChar(u'$');
    m.SetValue(0);
    EXPECT_EQ(m.Text(), "$0");
}

struct TextCase {
    QString text;
    double value;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.text.toStdString();
}

class NValTextToValue : public ::testing::TestWithParam<TextCase> {};

// Every parse runs on a default model, so the default leading character governs which signs may
// stand in front.
TEST_P(NValTextToValue, PlainNumbersOnly)
{
    NValEditModel m;
    EXPECT_DOUBLE_EQ(m.TextToValue(GetParam().text), GetParam().value) << GetParam().text.toStdString();
}

// Separators must fall every three digits after the first group: "1,234" parses, but "12,34",
// "1234,567" and ",123" give 0. Any text that does not parse gives 0 rather than an error.
// Full-width digits, comma, point and minus are read like ASCII, and "$" or "\" in front is
// skipped.
const TextCase kTexts[] = {
    {"", 0},
    {"1234", 1234},
    {"1,234", 1234},
    {"12,34", 0},
    {"1,234,567.5", 1234567.5},
    {"1234,567", 0},
    {"1,,234", 0},
    {",123", 0},
    {"1.2,34", 0},
    {"-1,234", -1234},
    {"+5", 5},
    {"5-", 0},
    {"12.", 12},
    {"abc", 0},
    {"12a", 0},
    {"1e3", 0},
    {" 12", 0},
    {"$12", 12},
    {"\\12", 12},
    {QString::fromUtf8("１２３"), 123},
    {QString::fromUtf8("１，２３４．５"), 1234.5},
    {QString::fromUtf8("－５"), -5},
};

// No name generator is given, so instances are numbered and PrintTo shows the text.
INSTANTIATE_TEST_SUITE_P(Texts, NValTextToValue, ::testing::ValuesIn(kTexts));

// Setting a leading character changes what may stand in front: once it is '#', "$12" no longer
// parses. With U+00A5 set, the full-width yen sign is also taken.
TEST(NValTextToValue, LeadingCharReplacesTheCurrencySigns)
{
    NValEditModel m;
    m.SetLeadingChar(u'#');
    EXPECT_DOUBLE_EQ(m.TextToValue("#12"), 12);
    EXPECT_DOUBLE_EQ(m.TextToValue("$12"), 0);
    m.SetLeadingChar(QChar(0xA5));  // yen sign
    EXPECT_DOUBLE_EQ(m.TextToValue(QString::fromUtf8("￥1,000")), 1000);
}

// With a selection, each key starts a new number instead of extending the old one. A point gives
// "0.", a minus gives "-", and Backspace empties the field.
TEST(NValKeys, TypingOverASelectionStartsAfresh)
{
    NValEditModel m;
    m.SetValue(-123.5);
    EXPECT_TRUE(m.KeyDigit(4, true));
    EXPECT_EQ(m.Text(), "4");
    EXPECT_DOUBLE_EQ(m.Value(), 4);

    m.SetValue(123);
    EXPECT_TRUE(m.KeyMinus(true));
    EXPECT_EQ(m.Text(), "-");
    m.SetValue(123);
    EXPECT_TRUE(m.KeyPoint(true));
    EXPECT_EQ(m.Text(), "0.");
    m.SetValue(123);
    m.KeyBackspace(true);
    EXPECT_EQ(m.Text(), "");
}

// Delete with both flags false leaves the value alone; either flag set clears it to 0 with empty
// text.
TEST(NValKeys, DeleteClearsOnlyASelectionUnlessAskedToClearAll)
{
    NValEditModel m;
    m.SetValue(42);
    m.KeyDelete(false, false);
    EXPECT_DOUBLE_EQ(m.Value(), 42);
    m.KeyDelete(true, false);
    EXPECT_DOUBLE_EQ(m.Value(), 0);
    EXPECT_EQ(m.Text(), "");
    m.SetValue(42);
    m.KeyDelete(false, true);
    EXPECT_DOUBLE_EQ(m.Value(), 0);
}

// Letters, plus, blank, comma, 'e' and slash are accepted as handled (true) but change neither
// text nor value.
TEST(NValKeys, OtherCharactersAreSwallowedWithoutChange)
{
    NValEditModel m;
    m.SetValue(12);
    for (QChar c : QStringLiteral("a+ ,e/"))
        EXPECT_TRUE(m.KeyChar(c, false));
    EXPECT_EQ(m.Text(), "12");
    EXPECT_DOUBLE_EQ(m.Value(), 12);
}

// SetValue leaves the number open for typing: 12 then '3' gives 123, and 12.5 then '3' gives
// 12.53.
TEST(NValKeys, SetValueThenTypingContinuesTheNumber)
{
    NValEditModel m;
    m.SetValue(12);
    Type(m, "3");
    EXPECT_DOUBLE_EQ(m.Value(), 123);
    m.SetValue(12.5);
    Type(m, "3");
    EXPECT_DOUBLE_EQ(m.Value(), 12.53);
    // Fixed decimals are all present after SetValue: nothing more fits.
    m.SetMaxDigits(5);
    m.SetFixDecimal(2);
    m.SetValue(12);
    EXPECT_EQ(Type(m, "3"), std::vector<int>{0});
    EXPECT_EQ(m.Text(), "12.00");
}

// Reducing the decimals truncates toward zero in both value and text: 12.789 becomes 12.7 then 12,
// and -3.456 becomes -3.45.
TEST(NValSetters, FixDecimalCutsWithoutRounding)
{
    NValEditModel m;
    m.SetValue(12.789);
    m.SetFixDecimal(1);
    EXPECT_DOUBLE_EQ(m.Value(), 12.7);
    EXPECT_EQ(m.Text(), "12.7");
    m.SetFixDecimal(0);
    EXPECT_DOUBLE_EQ(m.Value(), 12);
    EXPECT_EQ(m.Text(), "12");
    m.SetFixDecimal(-1);
    m.SetValue(-3.456);
    m.SetFixDecimal(2);
    EXPECT_DOUBLE_EQ(m.Value(), -3.45);
}

// fixDecimal is clamped to -1..8, while an out-of-range or impossible maxDigits is ignored and the
// previous 9 stays.
TEST(NValSetters, OutOfRangeSettingsAreClampedOrIgnored)
{
    NValEditModel m;
    m.SetFixDecimal(20);
    EXPECT_EQ(m.FixDecimal(), 8);
    m.SetFixDecimal(-5);
    EXPECT_EQ(m.FixDecimal(), -1);
    m.SetMaxDigits(16);
    EXPECT_EQ(m.MaxDigits(), 9);
    m.SetMaxDigits(0);
    EXPECT_EQ(m.MaxDigits(), 9);
    m.SetFixDecimal(3);
    m.SetMaxDigits(3);  // no room left for an integer digit
    EXPECT_EQ(m.MaxDigits(), 9);
}

// Narrowing a limit reclamps the held value: 12345 becomes 999 under three digits, and turning
// negatives off turns -5 into 5.
TEST(NValSetters, NarrowerLimitsClampTheValue)
{
    NValEditModel m;
    m.SetValue(12345);
    m.SetMaxDigits(3);
    EXPECT_DOUBLE_EQ(m.Value(), 999);
    m.SetValue(-5);
    m.SetPrmtNegative(false);
    EXPECT_DOUBLE_EQ(m.Value(), 5);
    EXPECT_FALSE(m.ShowsNegative());
}

// Display settings redraw the text at once, without a new SetValue.
TEST(NValSetters, ZeroDisplayAndSeparatorsRedrawTheText)
{
    NValEditModel m;
    m.SetValue(0);
    m.SetZeroDisplay(true);
    EXPECT_EQ(m.Text(), "0");
    m.SetValue(1234);
    m.SetPutAComma(false);
    EXPECT_EQ(m.Text(), "1234");
    m.SetPutAComma(true);
    EXPECT_EQ(m.Text(), "1,234");
}

}  // namespace
