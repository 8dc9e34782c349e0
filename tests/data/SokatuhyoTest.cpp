/*
 * Unit tests for the mixture-record helpers: text-to-number conversion, which sieves count as used
 * under the value1 setting, sieve headings, material slots, header validation with its messages,
 * remarks storage, recycling-dose clearing and clipboard block text. Tests that touch the record
 * use a fixture that zeroes a fresh GozaiRecord after TestEnv's setup, so each test starts with
 * every field empty. Registry strings written with WriteRegString steer the helpers that read
 * settings, and MessageScript records the texts and beeps that validation produces.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <cstring>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

struct Fixture : TestEnv {
    GozaiRecord r{};
    void SetUp() override
    {
        TestEnv::SetUp();
        // Zeroing after the base setup leaves every text field of the record empty, which
        // CountMaterials reads as no material in use.
        std::memset(&r, 0, sizeof r);
    }
};
}  // namespace

using SokatuhyoTest = Fixture;

TEST(SokatuhyoConversions, StandardConversionsOrZero)
{
    // Each text is paired with its expected double and int32, and 0 means refusal: a trailing unit
    // as in 1.5mm, a fraction for the int parse, and 2147483648, one past the int32 maximum, all
    // give 0; the float parse accepts surrounding spaces.
    struct Case {
        const char* text;
        double f;
        int32_t i;
    } cases[] = {
        {"1.5", 1.5, 0}, {" 2.25 ", 2.25, 0}, {"1e2", 100.0, 0},
        {"", 0, 0},      {"abc", 0, 0},       {"1.5mm", 0, 0},
        {"12", 12, 12},  {"-7", -7, -7},      {"2147483648", 2147483648.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(StrToFloatDef0(c.text), c.f) << c.text;
        EXPECT_EQ(SafeStrToInt(c.text), c.i) << c.text;
    }
}

TEST_F(SokatuhyoTest, SieveUseFollowsValue1ForDashAndUnderscore)
{
    // Only the exact text true turns dash entries on, while false and an empty value both leave
    // them off. Under every setting, blank texts never count, and a real range or a double dash
    // always counts.
    for (const char* v1 : {"true", "false", ""}) {
        WriteRegString("value1", v1);
        const bool on = QString(v1) == "true";
        EXPECT_FALSE(IsSieveUsed("   "));
        EXPECT_FALSE(IsSieveUsed(""));
        EXPECT_EQ(IsSieveUsed("-"), on);
        EXPECT_EQ(IsSieveUsed(" _ "), on);
        EXPECT_TRUE(IsSieveUsed("95_100"));
        EXPECT_TRUE(IsSieveUsed("--"));
    }
}

TEST_F(SokatuhyoTest, UsedSievesOfTheGradingStandard)
{
    MixtureSamples::FillSampleMixture(r);
    WriteRegString("value1", "false");
    // With value1 false only sieves holding a range count; setting it true adds 7, 10, 13 and 15,
    // the sieves the sample marks only with a dash or underscore.
    EXPECT_EQ(UsedSieves(r), (QList<int>{8, 9, 11, 12, 14, 16, 17, 18}));
    EXPECT_EQ(CountUsedSieves(r), MixtureSamples::kRangedSieveCount);
    WriteRegString("value1", "true");
    EXPECT_EQ(UsedSieves(r), (QList<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST(SokatuhyoSieves, ColumnHeadings)
{
    // Headings are indexed from 1, and openings below 1 mm switch to μ, as index 13 (1.18) against
    // 14 (600μ) shows; index 19, after the last sieve, is the pan column.
    EXPECT_EQ(SieveColumnHeading(1), "106.0");
    EXPECT_EQ(SieveColumnHeading(13), "1.18");
    EXPECT_EQ(SieveColumnHeading(14), u"600μ"_s);
    EXPECT_EQ(SieveColumnHeading(18), u"75μ"_s);
    EXPECT_EQ(SieveColumnHeading(19), u"受皿"_s);
}

TEST_F(SokatuhyoTest, MaterialsInUse)
{
    EXPECT_EQ(CountMaterials(r), 0);
    EXPECT_FALSE(UsesRecycledAggregate(r));
    // Name-field offsets of the 16 material slots; each one set raises CountMaterials by one, and
    // the last two, 9512 and 9852, are the only ones UsesRecycledAggregate reacts to here.
    const int names[] = {1551, 2069, 2417, 3272, 3711, 4418, 4903, 6694,
                         7034, 7374, 7714, 8054, 8394, 8734, 9512, 9852};
    int n = 0;
    for (int offset : names) {
        RecordText<32>(r, offset).Set("x");
        EXPECT_EQ(CountMaterials(r), ++n) << offset;
    }
    EXPECT_EQ(n, 16);  // every listed slot in use
    EXPECT_TRUE(UsesRecycledAggregate(r));
    // Either recycled slot alone is enough, so clearing 9512 keeps the answer true until 9852 is
    // cleared as well.
    RecordText<32>(r, 9512).Clear();
    EXPECT_TRUE(UsesRecycledAggregate(r));
    RecordText<32>(r, 9852).Clear();
    EXPECT_FALSE(UsesRecycledAggregate(r));
    // The print name alone does not put a slot in use.
    RecordText<32>(r, 9512 + 33).Set("p");
    EXPECT_FALSE(UsesRecycledAggregate(r));
}

TEST_F(SokatuhyoTest, ModifierRatesThreeDecimalsNeedsModifierAndSetting)
{
    WriteRegString("KaisituKetaCheck", "true");
    EXPECT_FALSE(ModifierRatesThreeDecimals(r));
    // A name made only of spaces counts as no modifier.
    RecordText<32>(r, 2069).Set("  ");
    EXPECT_FALSE(ModifierRatesThreeDecimals(r));
    RecordText<32>(r, 2069).Set(u"改質剤Ⅱ型"_s);
    EXPECT_TRUE(ModifierRatesThreeDecimals(r));
    // The setting must read exactly true, so the upper-case TRUE turns the three-decimal mode off
    // even with a modifier named.
    WriteRegString("KaisituKetaCheck", "TRUE");
    EXPECT_FALSE(ModifierRatesThreeDecimals(r));
}

TEST_F(SokatuhyoTest, HeaderCheckRefusesEachForbiddenCharacter)
{
    const QString charMessage = u"混合物名には \\/:,;*?\"<>| の文字は使用できません"_s;
    // Each forbidden character is placed inside an otherwise valid name and must give exactly one
    // message and one beep; resetting MessageScript for every character keeps the counts from
    // adding up.
    for (QChar c : QString::fromUtf16(kForbiddenNameCharacters)) {
        MessageScript::Reset();
        EXPECT_FALSE(ValidateMixtureHeader(u"密粒"_s + c + "13", "", r)) << QString(c).toStdString();
        EXPECT_EQ(MessageScript::ShownTexts(), QStringList{charMessage});
        EXPECT_EQ(MessageScript::Beeps(), 1);
    }
}

TEST_F(SokatuhyoTest, HeaderCheckCases)
{
    const QString noName = u"混合物名を入力して下さい"_s;
    const QString badDate = u"正しい日付を入力して下さい"_s;
    const QString charMessage = u"混合物名には \\/:,;*?\"<>| の文字は使用できません"_s;
    // Dates pass with or without leading zeros and may be left empty. An empty name ends the check
    // at its first message, but a forbidden character still lets the date be checked, so both
    // messages appear in that order.
    struct Case {
        QString name, date;
        bool ok;
        QStringList messages;
    } cases[] = {
        {u"密粒13"_s, "1999/4/5", true, {}},
        {u"密粒13"_s, "1999/04/05", true, {}},
        {u"密粒13"_s, "", true, {}},
        {"", "1999/13/01", false, {noName}},  // stops at the empty name
        {u"密粒13"_s, "1999/13/05", false, {badDate}},
        {u"密粒13"_s, "yesterday", false, {badDate}},
        {u"a/b"_s, "1999/13/05", false, {charMessage, badDate}},  // checking goes on
    };
    for (const Case& c : cases) {
        MessageScript::Reset();
        EXPECT_EQ(ValidateMixtureHeader(c.name, c.date, r), c.ok)
            << c.name.toStdString() << " " << c.date.toStdString();
        EXPECT_EQ(MessageScript::ShownTexts(), c.messages);
    }
}

TEST_F(SokatuhyoTest, HeaderCheckWantsDesignPenetrationWithRecyclingAdditive)
{
    const QString message = u"アスファルトの設計針入度を入力してください"_s;
    RecordText<32>(r, 9852).Set(u"再生骨材"_s);
    EXPECT_TRUE(ValidateMixtureHeader("a", "", r));
    // A recycled aggregate alone needs no design penetration, but adding the recycling additive at
    // 2417 makes the RecordText<16> penetration field at 1517 required.
    RecordText<32>(r, 2417).Set(u"再生用添加剤"_s);
    MessageScript::Reset();
    EXPECT_FALSE(ValidateMixtureHeader("a", "", r));
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{message});
    RecordText<16>(r, 1517).Set("45");
    EXPECT_TRUE(ValidateMixtureHeader("a", "", r));
}

TEST_F(SokatuhyoTest, RemarksLinesRoundTripAndCut)
{
    const QStringList lines = {u"一行目"_s, "", u"三行目"_s};
    StoreRemarks(r, lines);
    // Every line, the last included, is stored with a closing carriage return, so three lines give
    // three of them and the empty middle line survives.
    EXPECT_EQ(r.Remarks.Bytes().count('\r'), 3);
    EXPECT_EQ(RemarksLines(r), lines);

    // Text after the final carriage return still comes back as a last line.
    r.Remarks.Set(u"末尾に改行なし\r最後"_s);
    EXPECT_EQ(RemarksLines(r), (QStringList{u"末尾に改行なし"_s, u"最後"_s}));

    // 100 double-byte characters and a carriage return per line: the third
    // line is cut at a character boundary and comes back as the last line.
    const QString longLine(60, QChar(0x3042));
    StoreRemarks(r, {longLine, longLine, longLine});
    EXPECT_LE(r.Remarks.Length(), 255);
    const QStringList back = RemarksLines(r);
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0], longLine);
    // Each line of 60 two-byte characters plus its carriage return takes 121 bytes, so the first
    // two use 242 of the 255. That leaves 13 bytes for the third line, which keeps (255 - 242) / 2
    // = 6 whole characters.
    EXPECT_EQ(back[2], QString(63, QChar(0x3042)).left((255 - 2 * 121) / 2));
}

TEST_F(SokatuhyoTest, RecyclingDoseEmptied)
{
    for (int off : {49550, 49559, 49568, 49577, 49586, 49595, 49604, 49613})
        RecordText<8>(r, off).Set("1.0");
    RecordText<8>(r, 49622).Set("80");
    r.SinnyudoKikaku.Set("40_60");
    // Eight dose fields, nine bytes apart from 49550, and the penetration standard are emptied.
    ClearRecyclingDose(r);
    for (int off : {49550, 49559, 49568, 49577, 49586, 49595, 49604, 49613})
        EXPECT_TRUE(RecordText<8>(r, off).IsEmpty()) << off;
    EXPECT_TRUE(r.SinnyudoKikaku.IsEmpty());
    EXPECT_EQ(RecordText<8>(r, 49622).Str(), "80");  // the penetration at dose 0 stays
}

TEST(SokatuhyoClipboard, BlockTextAndPaste)
{
    auto cell = [](int c, int r) { return QString("%1%2").arg(QChar('a' + c)).arg(r); };
    // Cells within a row are joined by a line feed and each row ends with a carriage return; here
    // the block is columns 1 to 3 (b to d) of rows 2 and 3.
    EXPECT_EQ(BlockToText(1, 2, 3, 2, cell), "b2\nc2\nd2\rb3\nc3\nd3\r");

    QMap<QPair<int, int>, QString> written;
    auto write = [&](int c, int r, const QString& t) { written[{c, r}] = t; };
    // Pasting starts at column 4, row 7. A line feed moves one column right and a carriage return
    // moves one row down and back to column 4, so z followed by a line feed gives z plus an empty
    // cell in column 5.
    PasteBlockText("x\ny\rz\n\r tail", 4, 7, write);
    const QMap<QPair<int, int>, QString> expected = {{{4, 7}, "x"}, {{5, 7}, "y"}, {{4, 8}, "z"}, {{5, 8}, ""}};
    EXPECT_EQ(written, expected);  // nothing after the last carriage return
}
