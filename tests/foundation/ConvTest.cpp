/*
 * Pins the exact results of the conversion helpers with tables of inputs and expected outputs. The
 * areas covered are both RoundON rounding rules, tolerant parsing, the four-decimal fixed point,
 * dates, range texts, field splitting, seeded random ranges, settings storage and batching, delete
 * confirmation, the alias folder, MaxTableId and version lookup. Most tests loop over a const
 * array and tag each failure with its input. Settings are written before the calls that read them,
 * because RoundDigits reads RoundON at every call. MessageScript supplies queued answers and
 * records the dialogs shown.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <cmath>
#include <functional>
#include <random>

#include "Version.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "tests/support/TestEnv.h"

namespace {

class ConvTest : public TestEnv {};

// One input and its expected result under each rule: half-up when RoundON is anything but "TRUE",
// half-to-even when it is exactly "TRUE".
struct RoundCase {
    int digits;
    double value;
    double halfUp;    // default rule
    double halfEven;  // RoundON = "TRUE"
};

const RoundCase kRoundCases[] = {
    {2, 0.285, 0.29, 0.28},  // 28.4999... is no exact half
    {1, 12.25, 12.3, 12.2},
    {1, 12.35, 12.4, 12.3},  // 12.35 is held just below the half
    {2, 1.005, 1.01, 1.0},
    {1, 0.25, 0.3, 0.2},
    {0, -2.5, -3, -2},
    {0, 2.5, 3, 2},
    {0, 3.5, 4, 4},
    {0, -3.5, -4, -4},
    {2, 2.675, 2.68, 2.67},
    {3, 0.0005, 0.001, 0.001},  // 0.0005 is held just above the half
    {0, 2147483647.4, 2147483647, 2147483647},
    {1, 0, 0, 0},
    {2, -0.001, 0, 0},
    {0, 0.4999999999999996, 1, 0},  // the 15-digit step lifts it to the half
    {0, 0.49999999999999, 0, 0},    // but not from further below
};

}  // namespace

TEST_F(ConvTest, RoundDigitsBothRules)
{
    // "true" in lower case keeps half-up, because only the exact text "TRUE" counts.
    for (const char* flag : {"", "FALSE", "true", "TRUE"}) {
        WriteRegString("RoundON", flag);
        const bool even = QString(flag) == "TRUE";
        for (const RoundCase& c : kRoundCases) {
            const double expected = even ? c.halfEven : c.halfUp;
            EXPECT_DOUBLE_EQ(RoundDigits(c.digits, c.value), expected)
                << "RoundON=" << flag << " digits=" << c.digits << " value=" << c.value;
        }
    }
}

// RoundON is read at every call: a change between two calls, however it is
// made, decides the second.
TEST_F(ConvTest, RoundOnChangedBetweenTwoCallsDecidesTheSecond)
{
    struct Step {
        const char* what;
        std::function<void()> change;
        double expected;  // RoundDigits(0, 2.5) after the change
    };
    const QString otherFolder = Root() + "/other-settings";
    // Setting names match without regard to case: "roundon" and "ROUNDON" override "RoundON".
    // Moving MIXDESIGN_SETTINGS_DIR to a folder without the setting gives the half-up default, and
    // moving it back brings "TRUE" back.
    const Step steps[] = {
        {"absent", [] {}, 3},
        {"set", [] { WriteRegString("RoundON", "TRUE"); }, 2},
        {"other case of the name", [] { WriteRegString("roundon", "FALSE"); }, 3},
        {"set again", [] { Registry::Write(Registry::kVelmontKey, "ROUNDON", "TRUE"); }, 2},
        {"removed", [] { Registry::Remove(Registry::kVelmontKey, "RoundON"); }, 3},
        {"set once more", [] { WriteRegString("RoundON", "TRUE"); }, 2},
        {"another settings folder", [&] { qputenv("MIXDESIGN_SETTINGS_DIR", otherFolder.toLocal8Bit()); }, 3},
        {"back to the first", [&] { qputenv("MIXDESIGN_SETTINGS_DIR", SettingsDir().toLocal8Bit()); }, 2},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(RoundDigits(0, 2.5), step.expected) << step.what;
        // At one digit 0.25 gives 0.3 or 0.2, which is the same choice scaled by ten.
        EXPECT_EQ(RoundDigits(1, 0.25), step.expected / 10) << step.what;
    }
}

// Values whose sum with the half lies a hair below an integer: only the
// 15-digit text lifts them, and the result must be that of the text.
TEST_F(ConvTest, RoundDigitsHalfUpFollowsTheFifteenDigitText)
{
    WriteRegString("RoundON", "");
    std::mt19937_64 rng(32);
    for (int i = 0; i < 20000; ++i) {
        const int digits = int(rng() % 4);
        const double scale = std::pow(10.0, digits);
        // A half a few units in the last place away, at magnitudes up to 1e6.
        const double whole = double(rng() % 1000000) / scale;
        // One step toward zero or toward 1e9 from an exact half, so the value lies just below or
        // just above it, then given a random sign.
        const double v = std::nextafter(whole + 0.5 / scale, (rng() & 1) ? 0.0 : 1e9) * ((rng() & 1) ? 1.0 : -1.0);
        // Builds the expected result from the text: |v|·10^digits + 0.5 in long double, written by
        // FloatToStr, then integer part kept, sign restored and scale undone. Just below 2.5 at 0
        // digits, the sum ≈ 2.9999999999999996 is written "3", so 3 is expected.
        const long double m = std::fabs(static_cast<long double>(v)) * std::pow(10.0L, digits);
        const QString text = FloatToStr(static_cast<double>(m + 0.5L));
        const double expected = static_cast<double>((v >= 0 ? 1.0L : -1.0L) * text.section('.', 0, 0).toLongLong() /
                                                    std::pow(10.0L, digits));
        // ASSERT stops the loop at the first mismatch instead of reporting up to 20000 failures.
        ASSERT_EQ(RoundDigits(digits, v), expected) << digits << " " << v << " " << text.toStdString();
    }
}

TEST_F(ConvTest, RoundDigitsBeyondInt32IsAConversionError)
{
    for (const char* flag : {"", "TRUE"}) {
        WriteRegString("RoundON", flag);
        try {
            RoundDigits(0, 2147483648.0);
            ADD_FAILURE() << "no error with RoundON=" << flag;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("'2147483648' は整数ではありません")) << flag;
        }
        // 21474836.48 at two digits scales to 2147483648, one past INT32_MAX, so the limit applies
        // after scaling.
        EXPECT_THROW(RoundDigits(2, 21474836.48), EConvertError) << flag;
        EXPECT_THROW(RoundDigits(0, -1e300), EConvertError) << flag;
        // Written with 15 digits this is "4.5E15": its digits before the point
        // must not be taken for the integer part.
        EXPECT_THROW(RoundDigits(0, 4.5e15), EConvertError) << flag;
        EXPECT_THROW(RoundDigits(5, -3.0e12), EConvertError) << flag;
        EXPECT_THROW(RoundDigits(20, 1e300), EConvertError) << flag;
        // Negative digit counts round to tens and beyond: -1 turns 1234 into 1230, and -400 turns
        // 5 into 0.
        EXPECT_DOUBLE_EQ(RoundDigits(-400, 5), 0) << flag;
        EXPECT_DOUBLE_EQ(RoundDigits(-1, 1234), 1230) << flag;
        EXPECT_THROW(RoundDigits(0, std::nan("")), EConvertError) << flag;
        EXPECT_THROW(RoundDigits(0, INFINITY), EConvertError) << flag;
        EXPECT_DOUBLE_EQ(RoundDigits(0, -2147483647.4), -2147483647) << flag;
    }
}

// The same rules for a figure of any size, as a print shows what a file
// holds: beyond the 32-bit whole numbers the halves still go by the
// setting; within them it is RoundDigits; no number still throws.
TEST_F(ConvTest, RoundDigitsAnySizeKeepsTheRulesBeyondInt32)
{
    // Past 2^31 the RoundON rule still decides: 2500000000.5 becomes ...001 under half-up, ...000
    // under half-even, and 2500000001.5 becomes ...002 (even). 1e300 passes unchanged, and small
    // values match the RoundDigits table.
    const struct {
        const char* roundOn;
        int digits;
        double value, rounded;
    } cases[] = {
        {"", 0, 2500000000.5, 2500000001},
        {"TRUE", 0, 2500000000.5, 2500000000},
        {"TRUE", 0, 2500000001.5, 2500000002},
        {"", 0, -2500000000.5, -2500000001},
        {"", 0, 2500000000.4, 2500000000},
        {"", 2, 1053962900.047, 1053962900.05},
        {"", 0, 1e300, 1e300},
        {"", 2, 1.005, 1.01},
        {"TRUE", 1, 0.25, 0.2},
    };
    for (const auto& c : cases) {
        WriteRegString("RoundON", c.roundOn);
        EXPECT_DOUBLE_EQ(RoundDigitsAnySize(c.digits, c.value), c.rounded) << c.roundOn << " " << c.value;
    }
    WriteRegString("RoundON", "");
    EXPECT_THROW(RoundDigitsAnySize(0, INFINITY), EConvertError);
    EXPECT_THROW(RoundDigitsAnySize(0, std::nan("")), EConvertError);
}

TEST_F(ConvTest, TolerantConversions)
{
    // loose is expected from both StrToFloatLoose and StrToFloatSafe; orHuge is 1e12 for any text
    // that is not a plain number; intSafe is 0 unless the text is a whole number in range.
    struct Case {
        const char* text;
        double loose;
        int32_t intLoose;
        double orHuge;
        int32_t intSafe;
    };
    // The loose conversions drop characters they do not use and read the rest: "2.5E3" becomes
    // 2.53 and "1e400" becomes 1400. A second point or an inner minus gives 0. The loose integer
    // truncates -7.9 to -7, turns 16777217 into 16777216, and clamps 2147483648 to INT32_MAX.
    const Case cases[] = {
        {"", 0, 0, 1e12, 0},
        {"   ", 0, 0, 1e12, 0},
        {"-", 0, 0, 1e12, 0},
        {"2.5E3", 2.53, 2, 2500, 0},
        {"1,234.5 kg", 1234.5, 1234, 1e12, 0},
        {"12.5%", 12.5, 12, 1e12, 0},
        {"1.2.3", 0, 0, 1e12, 0},
        {"1-2", 0, 0, 1e12, 0},
        {" 42 ", 42, 42, 42, 0},  // the integer conversion allows no trailing blank
        {"-7.9", -7.9, -7, -7.9, 0},
        {"16777217", 16777217, 16777216, 16777217, 16777217},
        {"－3", 3, 3, 1e12, 0},  // the double-byte dash is dropped
        {"３", 0, 0, 1e12, 0},   // so are double-byte digits
        {".5", 0.5, 0, 0.5, 0},
        {"+8", 8, 8, 8, 8},
        {"2147483648", 2147483648.0, INT32_MAX, 2147483648.0, 0},
        {"1e400", 1400, 1400, 1e12, 0},
        {"1e-400", 0, 0, 0, 0},
        {"abc", 0, 0, 1e12, 0},
    };
    for (const Case& c : cases) {
        const QString s = QString::fromUtf8(c.text);
        EXPECT_DOUBLE_EQ(StrToFloatLoose(s), c.loose) << c.text;
        EXPECT_DOUBLE_EQ(StrToFloatSafe(s), c.loose) << c.text;
        EXPECT_EQ(StrToIntLoose(s), c.intLoose) << c.text;
        EXPECT_DOUBLE_EQ(StrToFloatOrHuge(s), c.orHuge) << c.text;
        EXPECT_EQ(StrToIntSafe(s), c.intSafe) << c.text;
    }
}

// Results are int64 counts of 1/10000. Halves of the fourth decimal go to the even count, so
// 0.00015 and 0.00025 both give 2, and -0.00005 gives 0. INT64_MAX itself is reachable, and one
// unit past it gives 0.
TEST_F(ConvTest, CurrencyIsExactToFourDecimals)
{
    const struct {
        const char* text;
        int64_t value;
    } cases[] = {
        {"100", 1000000},
        {"33.3", 333000},
        {"1,234.5", 12345000},
        {" -0.00005 ", 0},
        {"0.00015", 2},
        {"0.00025", 2},
        {"0.000251", 3},
        {"1e2", 1000000},
        {"abc", 0},
        {"", 0},
        {"922337203685477.5807", INT64_MAX},
        {"922337203685477.5808", 0},
        {"1e30", 0},
        {"12.5%", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToCurrSafe(c.text), c.value) << c.text;
    // 333000 + 333000 + 334000 = 1000000 exactly, with none of the drift of adding doubles.
    EXPECT_EQ(StrToCurrSafe("33.3") + StrToCurrSafe("33.3") + StrToCurrSafe("33.4"), StrToCurrSafe("100"));
}

// Doubles into the calculations' fixed point: a value beyond what it holds
// exactly is a conversion error, never an overflow.
TEST_F(ConvTest, DoublesIntoTheFixedPoint)
{
    // The same 1/10000 scale, rounded: -1.23456 is -12345.6 units, which becomes -12346. 9e11
    // fits, while 1e12 and larger magnitudes, infinity and NaN throw.
    EXPECT_EQ(ToCurrency(33.3), 333000);
    EXPECT_EQ(ToCurrency(-1.23456), -12346);
    EXPECT_EQ(ToCurrency(9e11), int64_t(9e15));
    EXPECT_DOUBLE_EQ(FromCurrency(333000), 33.3);
    for (const double v : {1e12, -1e15, 1e300, double(INFINITY), std::nan("")})
        EXPECT_THROW(ToCurrency(v), EConvertError) << v;
}

TEST_F(ConvTest, DatesAndDecimalCounts)
{
    // A date equals DateToDateTime of that day, month 13 gives 0, and a time is a fraction of a
    // day, so 12:00 gives 0.5.
    EXPECT_DOUBLE_EQ(StrToDateLoose("2024/03/01"), DateToDateTime(QDate(2024, 3, 1)));
    EXPECT_EQ(StrToDateLoose(" "), 0);
    EXPECT_EQ(StrToDateLoose("2024/13/01"), 0);
    EXPECT_DOUBLE_EQ(StrToTimeLoose("12:00"), 0.5);
    EXPECT_EQ(StrToTimeLoose("noon"), 0);
    EXPECT_DOUBLE_EQ(StrToDateTimeLoose("2024/03/01"), DateToDateTime(QDate(2024, 3, 1)));
    EXPECT_EQ(StrToDateTimeLoose("x:y"), 0);

    // The count is the digits after the point of a plain number; text with a unit such as "1.5kg"
    // counts 0.
    EXPECT_EQ(DecimalCount("1.50"), 2);
    EXPECT_EQ(DecimalCount("abc"), 0);
    EXPECT_EQ(DecimalCount("15"), 0);
    EXPECT_EQ(DecimalCount("-0.125"), 3);
    EXPECT_EQ(DecimalCount("1.5kg"), 0);

    const char* masks[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000"};
    // n from 0 to 7 gives "0" followed by n decimal zeros; any other n gives "0".
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(DecimalMask(n), masks[n]);
    EXPECT_EQ(DecimalMask(8), "0");
    EXPECT_EQ(DecimalMask(-1), "0");

    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(2.49), 2);
    EXPECT_EQ(TruncToInt(-7.9), -7);
    // Out-of-range values clamp to the int limits, and NaN gives 0.
    EXPECT_EQ(TruncToInt(1e300), INT32_MAX);
    EXPECT_EQ(TruncToInt(-1e300), INT32_MIN);
    EXPECT_EQ(TruncToInt(std::nan("")), 0);
}

TEST_F(ConvTest, RangeTexts)
{
    // "lower_upper" texts: a missing side becomes ±1e12 and reversed bounds are put in order. The
    // display keeps the written order joined by "～", and an open side becomes the word after the
    // number.
    const struct {
        const char* text;
        double lower;
        double upper;
        const char* display;
    } cases[] = {
        {"95_100", 95, 100, "95～100"}, {"100_95", 95, 100, "100～95"}, {"2.50_", 2.5, 1e12, "2.50以上"},
        {"_5", -1e12, 5, "5以下"},      {"_20", -1e12, 20, "20以下"},   {"-", -1e12, 1e12, ""},
        {"", -1e12, 1e12, ""},          {"_", -1e12, 1e12, ""},         {"7", 7, 7, ""},
        {"12", 12, 12, "12"},           {"x_", 1e12, 1e12, "x以上"},    {"_x", -1e12, 1e12, "x以下"},
        {"abc", -1e12, 1e12, "abc"},    {"1_x", 1, 1e12, "1～x"},       {"-0.010_0.010", -0.01, 0.01, "-0.010～0.010"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RangeLower(c.text), c.lower) << c.text;
        EXPECT_DOUBLE_EQ(RangeUpper(c.text), c.upper) << c.text;
        EXPECT_EQ(FormatSpecRange(c.text), QString::fromUtf8(c.display)) << c.text;
    }
}

TEST_F(ConvTest, FieldSplitters)
{
    // n counts from 1; a field past the end, or an empty separator, gives "". An empty field
    // between two separators is still counted, so "a::b" has "b" as its third field.
    const struct {
        const char* s;
        const char* sep;
        int n;
        const char* field;
    } split[] = {
        {"a:b", ":", 1, "a"},       {"a:b", ":", 2, "b"},
        {"a:b", ":", 3, ""},        {"", ":", 1, ""},
        {"a:", ":", 2, ""},         {"a::b", ":", 3, "b"},
        {"a::b", ":", 2, ""},       {"abc", ":", 1, "abc"},
        {"x\r\ny", "\r\n", 2, "y"}, {"配合:2024/01/02", ":", 2, "2024/01/02"},
        {"a:b", "", 1, ""},
    };
    for (const auto& c : split)
        EXPECT_EQ(SplitField(QString::fromUtf8(c.s), c.sep, c.n), QString::fromUtf8(c.field)) << c.s << " " << c.n;

    EXPECT_EQ(TextBefore("abc", "_"), "");
    EXPECT_EQ(TextAfter("abc", "_"), "abc");
    EXPECT_EQ(TextBefore("95_100", "_"), "95");
    EXPECT_EQ(TextAfter("95_100", "_"), "100");
    EXPECT_EQ(TextAfter("_100", "_"), "100");
    // "ダ" ends in the byte of "_" in CP932; it stays whole.
    EXPECT_EQ(TextBefore(QString::fromUtf8("ダム_1"), "_"), QString::fromUtf8("ダム"));
    // Without a colon, the text before is the whole text and the text after is empty; the split is
    // at the first colon only, so "工種:舗装:2" keeps "舗装:2".
    EXPECT_EQ(TextBeforeColon("abc"), "abc");
    EXPECT_EQ(TextBeforeColon(":x"), "");
    EXPECT_EQ(TextBeforeColon(QString::fromUtf8("工種:舗装")), QString::fromUtf8("工種"));
    EXPECT_EQ(TextAfterColon(":x"), "");
    EXPECT_EQ(TextAfterColon("abc"), "");
    EXPECT_EQ(TextAfterColon(QString::fromUtf8("工種:舗装:2")), QString::fromUtf8("舗装:2"));
}

TEST_F(ConvTest, RandomInRangeStaysInside)
{
    // A single number, or an upper bound alone, always gives exactly that number. "3_" draws from
    // [0, 3), and the reversed "9_1" from [1, 9). Seeding twice with 7 repeats the first draw.
    SetRandomSeed(12345);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(RandomInRange("5"), 5);
        EXPECT_EQ(RandomInRange("_7"), 7);
        const double a = RandomInRange("3_");
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 3);
        const double b = RandomInRange("9_1");
        EXPECT_GE(b, 1);
        EXPECT_LT(b, 9);
        const double u = RandomUnit();
        EXPECT_GE(u, 0);
        EXPECT_LT(u, 1);
    }
    SetRandomSeed(7);
    const double first = RandomInRange("0_100");
    SetRandomSeed(7);
    EXPECT_EQ(RandomInRange("0_100"), first);
}

TEST_F(ConvTest, SettingsAndDeveloperSwitch)
{
    WriteRegString("HaigoDataPath", "/x/y");
    // Names are read without regard to case, and a name never written gives "".
    EXPECT_EQ(ReadRegString("Haigodatapath"), "/x/y");
    EXPECT_EQ(ReadRegString("NeverWritten"), "");

    // Simulation is on only when the developer key's Zadidur value equals the access code, which
    // is kDefaultDeveloperAccessCode until the kDeveloperAccessCodeSetting setting replaces it.
    EXPECT_FALSE(SimulationEnabled());
    Registry::Write(Registry::kDeveloperKey, "Zadidur", kDefaultDeveloperAccessCode);
    EXPECT_TRUE(SimulationEnabled());
    WriteRegString(kDeveloperAccessCodeSetting, "4711");
    EXPECT_FALSE(SimulationEnabled());
    Registry::Write(Registry::kDeveloperKey, "Zadidur", "4711");
    EXPECT_TRUE(SimulationEnabled());
}

// A batch of settings writes: read back at once, in the file once at its end.
TEST_F(ConvTest, SettingsWrittenInABatchReachTheFileOnceAtItsEnd)
{
    const QString file = Registry::KeyFile(Registry::kVelmontKey);
    // The file's own text: another settings object of this process would
    // share the values not written yet.
    const auto inFile = [&](const QString& name) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith(name.toLatin1() + '='))
                return QString::fromLatin1(line.mid(name.size() + 1)).trimmed();
        return QString();
    };
    WriteRegString("Before", "1");
    {
        // An inner batch ending writes nothing; only the outermost end writes the file, and it
        // carries the write and the removal together. Reads inside the batch see the new values at
        // once.
        const Registry::WriteBatch batch;
        {
            const Registry::WriteBatch nested;
            WriteRegString("LastPlant", "/x/y");
        }
        WriteRegString("lastplant", "/x/z");  // the file's spelling kept
        Registry::Remove(Registry::kVelmontKey, "Before");
        EXPECT_EQ(ReadRegString("LastPlant"), "/x/z");
        EXPECT_EQ(ReadRegString("Before"), "");
        EXPECT_EQ(inFile("LastPlant"), "");
        EXPECT_EQ(inFile("Before"), "1");
    }
    EXPECT_EQ(inFile("LastPlant"), "/x/z");
    EXPECT_EQ(inFile("Before"), "");
    EXPECT_EQ(Registry::ValueNames(Registry::kVelmontKey).filter("lastplant", Qt::CaseInsensitive),
              QStringList{"LastPlant"});
}

TEST_F(ConvTest, ConfirmDeleteAsksOnlyWhenSet)
{
    // With the setting absent, or set to anything but "TRUE", the answer is yes and no dialog is
    // shown.
    EXPECT_TRUE(ConfirmDelete());
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    WriteRegString("NeedDeleteConfirm", "true");  // only "TRUE" switches it on
    EXPECT_TRUE(ConfirmDelete());
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    WriteRegString("NeedDeleteConfirm", "TRUE");
    // Queued answers are used in order. The first call shows the default question, and the second
    // shows the text it was given.
    MessageScript::Queue(mrYes);
    EXPECT_TRUE(ConfirmDelete());
    MessageScript::Queue(mrNo);
    EXPECT_FALSE(ConfirmDelete(QString::fromUtf8("配合を削除しますか？")));
    ASSERT_EQ(MessageScript::Shown().size(), 2);
    EXPECT_EQ(MessageScript::Shown()[0].text, QString::fromUtf8("本当に削除しますか？"));
    EXPECT_EQ(MessageScript::Shown()[0].type, MsgType::Information);
    // Enter keeps what was to be deleted: いいえ is the default.
    EXPECT_EQ(DefaultAnswer(MessageScript::Shown()[0]), mrNo);
    EXPECT_EQ(MessageScript::Shown()[0].buttons, mbYesNo);
    EXPECT_EQ(MessageScript::Shown()[1].text, QString::fromUtf8("配合を削除しますか？"));
}

TEST_F(ConvTest, AliasFolder)
{
    // The folder comes back with a trailing "/". When the setting is removed it falls back to "db"
    // in DataDir.
    EXPECT_EQ(GetAliasPath(), DbDir() + "/");
    EXPECT_EQ(GetAliasPath("velmont"), DbDir() + "/");

    // Without a setting the tables go to "db" in the data folder.
    Registry::Remove(Registry::kVelmontKey, "AliasPath_velmont");
    EXPECT_EQ(GetAliasPath(), DataDir() + "/db/");

    const QString target = Root() + "/tables/new";
    // SetAliasPath creates the folder. When that fails it shows "Failed" and keeps the previous
    // path.
    EXPECT_TRUE(SetAliasPath("velmont", target));
    EXPECT_TRUE(QDir(target).exists());
    EXPECT_EQ(GetAliasPath(), target + "/");
    EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());

    // A folder that cannot be made: below a plain file.
    QFile blocker(Root() + "/plainfile");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(SetAliasPath("velmont", Root() + "/plainfile/sub"));
    EXPECT_EQ(MessageScript::ShownTexts(), QStringList{"Failed"});
    EXPECT_EQ(GetAliasPath(), target + "/");
}

TEST_F(ConvTest, MaxTableId)
{
    Database::CreateTable("Ryudokikaku",
                          {{"id", Database::FieldType::Integer}, {"Kikakumei", Database::FieldType::String, 32}});
    // An empty table gives 0. The table name matches without regard to case. An unknown name
    // throws EDatabaseError, and so does a name with SQL appended, after which the table still
    // exists.
    EXPECT_EQ(MaxTableId("Ryudokikaku"), 0);
    for (int id : {3, 9, 4})
        Database::Exec("insert into Ryudokikaku (id, Kikakumei) values (:id, :name)",
                       {{"id", id}, {"name", QString("n%1").arg(id)}});
    EXPECT_EQ(MaxTableId("Ryudokikaku"), 9);
    EXPECT_EQ(MaxTableId("RYUDOKIKAKU"), 9);
    EXPECT_THROW(MaxTableId("Missing"), EDatabaseError);
    EXPECT_THROW(MaxTableId("Ryudokikaku; drop table Ryudokikaku"), EDatabaseError);
    EXPECT_TRUE(Database::TableExists("Ryudokikaku"));
}

TEST_F(ConvTest, VersionOfTheProgramOnly)
{
    const QString self = QCoreApplication::applicationFilePath();
    // Only the running program's own file yields a version. Another file, an empty path or an
    // unsupported key such as CompanyName gives "".
    EXPECT_EQ(GetVersionString(self, "FileVersion"), MIXDESIGN_VERSION);
    EXPECT_EQ(GetVersionString(self, "ProductVersion"), MIXDESIGN_VERSION);
    EXPECT_EQ(GetVersionString(self, "CompanyName"), "");
    EXPECT_EQ(GetVersionString(DataFile("other.exe"), "FileVersion"), "");
    EXPECT_EQ(GetVersionString("", "FileVersion"), "");
}
