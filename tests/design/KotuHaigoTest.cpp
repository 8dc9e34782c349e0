#include <gtest/gtest.h>
#include <QRegularExpression>
#include <cstring>
#include <functional>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/AutoBlendAdvice.h"
#include "design/GenbaHaigoSiken.h"
#include "design/KotuHaigo.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {
QStringList L(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}
}  // namespace

class KotuHaigoTest : public TestEnv {};

TEST_F(KotuHaigoTest, DecimalsFromTheEdit)
{
    const struct {
        const char* edit;
        int d;
        const char* mask;
    } cases[] = {{"0", 0, "##0"},   {"1", 1, "##0.0"}, {"2", 2, "##0.00"}, {"3", 3, "##0.000"},
                 {"5", 1, "##0.0"}, {"", 1, "##0.0"},  {"x", 1, "##0.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalsOf(QString::fromUtf8(c.edit)).d, c.d) << c.edit;
        EXPECT_EQ(DecimalsOf(QString::fromUtf8(c.edit)).mask, QString::fromUtf8(c.mask)) << c.edit;
    }
}

TEST_F(KotuHaigoTest, BlendedGradingAsShown)
{
    const BlendDecimals d1 = DecimalsOf("1");
    // A sand alone with blank coarse sieves (and 0.5, below 1) passes them whole.
    const QList<BlendColumn> sand = {{u"砂"_s, u"100"_s, L({"", "", "0.5", "98", "85"})}};
    EXPECT_EQ(TKotuHaigo::BlendedGrading(sand, L({"100", "100", "100", "97", "80"}), d1, false),
              L({"-", "-", "100.0", "98.0", "85.0"}));
    // The next target "-" keeps the number.
    EXPECT_EQ(TKotuHaigo::BlendedGrading(sand, L({"100", "-", "100", "97", "80"}), d1, false),
              L({"100.0", "-", "100.0", "98.0", "85.0"}));
    // Sieves without a standard are left out when asked.
    EXPECT_EQ(TKotuHaigo::BlendedGrading(sand, L({"100", "100", "100", "-", "80"}), d1, true),
              L({"-", "-", "100.0", "-", "85.0"}));
    // Each share is rounded before it is added: 33.3 % of 50.05 is 16.7.
    const QList<BlendColumn> two = {{u"A"_s, u"33.3"_s, L({"100", "50.05"})}, {u"B"_s, u"66.7"_s, L({"100", "20"})}};
    EXPECT_EQ(TKotuHaigo::BlendedGrading(two, L({"100", "30"}), d1, false), L({"100.0", "30.0"}));
    EXPECT_EQ(TKotuHaigo::BlendedGrading(two, L({"100", "30"}), DecimalsOf("0"), false), L({"100", "30"}));
}

TEST_F(KotuHaigoTest, RatiosMustMakeExactlyHundred)
{
    EXPECT_TRUE(TKotuHaigo::RatiosMakeHundred(L({"配合率", "30.0", "25.5", "44.5"})));
    EXPECT_FALSE(TKotuHaigo::RatiosMakeHundred(L({"30.0", "25.5", "44.4"})));
    EXPECT_FALSE(TKotuHaigo::RatiosMakeHundred(L({"33.3", "33.3", "33.3"})));
    EXPECT_TRUE(TKotuHaigo::RatiosMakeHundred(L({"33.333", "33.333", "33.334"})));
    EXPECT_EQ(TKotuHaigo::FormatRatio("30", DecimalsOf("1")), u"30.0"_s);
    EXPECT_EQ(TKotuHaigo::FormatRatio("", DecimalsOf("2")), u"0.00"_s);
}

TEST_F(KotuHaigoTest, RatioTotalAndWhyNextWaits)
{
    const struct {
        QStringList ratios;
        const char* edit;
        const char* total;
        const char* why;  // empty: next can be pressed
    } cases[] = {
        {L({"配合率", "30.0", "25.5", "44.5"}), "1", "100.0", ""},
        {L({"30.0", "25.5", "44.4"}), "1", "99.9", "あと 0.1 足りません"},
        {L({"60", "50"}), "0", "110", "10 多すぎます"},
        {L({"", "abc"}), "1", "0.0", "あと 100.0 足りません"},
        // The window's decimals would show 100.0: the total says what it is.
        {L({"33.33", "33.33", "33.33"}), "1", "99.99", "あと 0.01 足りません"},
    };
    for (const auto& c : cases) {
        const BlendDecimals dec = DecimalsOf(QString::fromUtf8(c.edit));
        const int64_t total = TKotuHaigo::RatioTotal(c.ratios);
        EXPECT_EQ(TKotuHaigo::RatioTotalText(total, dec), u"配合率の合計："_s + QString::fromUtf8(c.total));
        const QString why = TKotuHaigo::NextBlockedText(total, dec);
        if (*c.why)
            EXPECT_EQ(why, u"配合率の合計が 100 ではないため、「次へ＞」には進めません（"_s + QString::fromUtf8(c.why) +
                               u"）。"_s);
        else
            EXPECT_EQ(why, QString());
    }
}

TEST_F(KotuHaigoTest, TableBuiltFromTheMaterialsInEitherOrder)
{
    WriteRegString("value1", "false");
    GozaiRecord r;
    MixtureSamples::FillSampleMixture(r);
    r.MokuhyoRyudo[10].Set(u"60.0"_s);
    r.KotuHaigoTable[0][1].Set(u"4.0"_s);
    r.KotuHaigoTable[8][0].Set(u"古い名前"_s);
    TKotuHaigo::BuildKotuTable(r, false);
    const char* stored[] = {"石灰石粉", "回収ダスト", "粗目砂",       "細目砂", "スクリーニングス",
                            "6号砕石",  "7号砕石",    "再生骨材13-0", ""};
    for (int a = 0; a < 9; ++a)
        EXPECT_EQ(r.KotuHaigoTable[a][0].Str(), QString::fromUtf8(stored[a])) << a;
    EXPECT_EQ(+r.KotuIndex[9], 1);
    EXPECT_EQ(+r.KotuIndex[10], 2);
    EXPECT_EQ(+r.KotuIndex[0], 3);
    EXPECT_EQ(+r.KotuIndex[3], 6);
    EXPECT_EQ(+r.KotuIndex[7], 8);
    EXPECT_EQ(+r.KotuIndex[8], 0);
    EXPECT_EQ(+r.KotuIndex[11], 0);
    // The ratio stays with the column position.
    EXPECT_EQ(r.KotuHaigoTable[0][1].Str(), u"4.0"_s);
    // Stone powder: only 0.600 to 0.075 (used sieves 5 to 8 of 8).
    const char* stone[] = {"", "", "", "", "100", "99.5", "95.2", "84.0", ""};
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(r.KotuHaigoTable[0][n + 2].Str(), QString::fromUtf8(stone[n])) << n;
    // An aggregate: the passings of the used sieves packed.
    const char* sand[] = {"100", "100", "99.0", "88.5", "52.0", "31.4", "15.5", "6.1"};
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(r.KotuHaigoTable[2][n + 2].Str(), QString::fromUtf8(sand[n])) << n;
    EXPECT_EQ(r.GoseiMokuhyo[2].Str(), u"60.0"_s);

    TKotuHaigo::BuildKotuTable(r, true);
    const char* sorted[] = {"6号砕石",      "7号砕石",  "粗目砂",     "細目砂", "スクリーニングス",
                            "再生骨材13-0", "石灰石粉", "回収ダスト", ""};
    for (int a = 0; a < 9; ++a)
        EXPECT_EQ(r.KotuHaigoTable[a][0].Str(), QString::fromUtf8(sorted[a])) << a;
    EXPECT_EQ(+r.KotuIndex[3], 1);
    EXPECT_EQ(+r.KotuIndex[9], 7);
}

TEST_F(KotuHaigoTest, RatiosAndFixedMarksFollowTheirMaterial)
{
    WriteRegString("value1", "false");
    // The table as stored before the masters changed: the sand first, the
    // stone powders last, a material since removed, one column never named.
    const struct {
        const char* name;
        const char* ratio;
        uint8_t fixed;
    } stored[9] = {{"粗目砂", "20.0", 1},  {"細目砂", "15.0", 0},    {"スクリーニングス", "10.0", 0},
                   {"6号砕石", "30.0", 0}, {"7号砕石", "14.0", 0},   {"削除した骨材", "7.0", 1},
                   {"石灰石粉", "3.0", 1}, {"回収ダスト", "1.0", 0}, {"", "", 0}};
    // Column by column after the rebuild, in either order: name, ratio, mark.
    const struct {
        bool sorted;
        const char* expected[9][2];
        uint8_t fixed[9];
    } cases[] = {
        {false,
         {{"石灰石粉", "3.0"},
          {"回収ダスト", "1.0"},
          {"粗目砂", "20.0"},
          {"細目砂", "15.0"},
          {"スクリーニングス", "10.0"},
          {"6号砕石", "30.0"},
          {"7号砕石", "14.0"},
          {"再生骨材13-0", ""},
          {"", ""}},
         {1, 0, 1, 0, 0, 0, 0, 0, 0}},
        {true,
         {{"6号砕石", "30.0"},
          {"7号砕石", "14.0"},
          {"粗目砂", "20.0"},
          {"細目砂", "15.0"},
          {"スクリーニングス", "10.0"},
          {"再生骨材13-0", ""},
          {"石灰石粉", "3.0"},
          {"回収ダスト", "1.0"},
          {"", ""}},
         {0, 0, 1, 0, 0, 0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        GozaiRecord r;
        MixtureSamples::FillSampleMixture(r);
        for (int a = 0; a < 9; ++a) {
            r.KotuHaigoTable[a][0].Set(QString::fromUtf8(stored[a].name));
            r.KotuHaigoTable[a][1].Set(QString::fromUtf8(stored[a].ratio));
            r.KoteiFlags[a] = stored[a].fixed;
        }
        TKotuHaigo::BuildKotuTable(r, c.sorted);
        for (int a = 0; a < 9; ++a) {
            EXPECT_EQ(r.KotuHaigoTable[a][0].Str(), QString::fromUtf8(c.expected[a][0])) << c.sorted << a;
            EXPECT_EQ(r.KotuHaigoTable[a][1].Str(), QString::fromUtf8(c.expected[a][1])) << c.sorted << a;
            EXPECT_EQ(+r.KoteiFlags[a], c.fixed[a]) << c.sorted << a;
        }
    }
}

TEST_F(KotuHaigoTest, ColumnsInTheOtherOrderAreThoseAChangeOfOrderLaysOut)
{
    WriteRegString("value1", "false");
    for (const bool sorted : {false, true}) {
        GozaiRecord r;
        MixtureSamples::FillFiveAggregateMixture(r);
        TKotuHaigo::BuildKotuTable(r, !sorted);
        QStringList expected;
        for (int a = 0; a < 5; ++a)
            expected << r.KotuHaigoTable[a][0].Str();
        TKotuHaigo::BuildKotuTable(r, sorted);
        QList<AutoBlendColumn> columns;
        for (int a = 0; a < 5; ++a)
            columns.append({a == 2, r.KotuHaigoTable[a][0].Str(), QString::number(a), {}});
        QStringList names;
        for (const AutoBlendColumn& c : ColumnsInOtherOrder(r, columns, sorted)) {
            names << c.name;
            // Each keeps its ratio and fixed mark.
            EXPECT_EQ(c.fixed, c.ratio == u"2"_s) << c.name.toStdString();
            EXPECT_EQ(columns[c.ratio.toInt()].name, c.name);
        }
        EXPECT_EQ(names, expected) << sorted;
    }
}

TEST_F(KotuHaigoTest, NeverMoreThanNineColumns)
{
    GozaiRecord r;
    MixtureSamples::FillSampleMixture(r);
    for (int k = 0; k < 7; ++k)
        MixtureSamples::SetText(r, 6694 + 340 * k, 32, QString::number(k) + u"号"_s);
    MixtureSamples::SetText(r, 9512 + 340, 32, u"再生2"_s);
    MixtureSamples::SetText(r, 4418, 32, u"顔料"_s);
    const GozaiRecord before = r;
    TKotuHaigo::BuildKotuTable(r, false);
    EXPECT_EQ(r.KotuHaigoTable[8][0].Str(), u"5号"_s);
    EXPECT_EQ(+r.KotuIndex[5], 9);
    EXPECT_EQ(+r.KotuIndex[6], 0);
    EXPECT_EQ(+r.KotuIndex[7], 0);
    EXPECT_EQ(std::memcmp(&r.GoseiRyudo, &before.GoseiRyudo, sizeof r.GoseiRyudo), 0);
}

TEST_F(KotuHaigoTest, StoreEmptiesThenWritesTheGrid)
{
    GozaiRecord r;
    MixtureSamples::FillSampleMixture(r);
    r.KotuHaigoTable[5][3].Set(u"old"_s);
    r.GoseiRyudo[7].Set(u"old"_s);
    bool fixed[9] = {true, false, false, false, false, false, false, false, true};
    TKotuHaigo::Store(r, {L({"砂", "40.0", "100", "90"}), L({"砕石", "60.0", "80", "10"})}, L({"-", "38.0"}),
                      L({"100", "40"}), fixed, true);
    EXPECT_EQ(r.KotuHaigoTable[1][1].Str(), u"60.0"_s);
    EXPECT_EQ(r.KotuHaigoTable[1][3].Str(), u"10"_s);
    EXPECT_TRUE(r.KotuHaigoTable[5][3].IsEmpty());
    EXPECT_EQ(r.GoseiRyudo[0].Str(), u"-"_s);
    EXPECT_TRUE(r.GoseiRyudo[7].IsEmpty());
    EXPECT_EQ(r.GoseiMokuhyo[1].Str(), u"40"_s);
    EXPECT_EQ(r.KoteiFlags[0], 1);
    EXPECT_EQ(r.KoteiFlags[1], 0);
    EXPECT_EQ(r.KoteiFlags[8], 1);
    EXPECT_EQ(r.NarabekaeFlag, 1);
}

TEST_F(KotuHaigoTest, StonePowderRatio)
{
    EXPECT_EQ(TKotuHaigo::StonePowderRatio("5", "7"), u"7.4"_s);
    EXPECT_EQ(TKotuHaigo::StonePowderRatio("", "6"), u"6.0"_s);
    EXPECT_THROW(TKotuHaigo::StonePowderRatio("100", "6"), AppError);
}

TEST_F(KotuHaigoTest, AutomaticCalculationWithAFixedFiller)
{
    // A fixed stone powder (fineness 0.2) starts the control sieves at 2.36:
    // the sand is set there, the 7号 at 4.75, the 6号 takes the rest.
    const QStringList labels = L({"13.2", "4.75", "2.36", "600μ", "75μ"});
    QList<AutoBlendColumn> columns = {
        {true, u"石粉"_s, u"5.0"_s, L({"", "", "", "100", "80"})},
        {false, u"砂"_s, u"0"_s, L({"100", "100", "95", "50", "5"})},
        {false, u"6号"_s, u"0"_s, L({"100", "20", "5", "2", "1"})},
        {false, u"7号"_s, u"0"_s, L({"100", "90", "40", "10", "2"})},
    };
    const QStringList targets = L({"100.0", "60.0", "45.0", "25.0", "6.0"});
    const AutoBlendResult res = AutoBlendRatios(labels, columns, targets);
    ASSERT_EQ(res.ratios.size(), 4);
    EXPECT_EQ(res.ratios[0], u"5.0"_s);
    double sum = 0;
    for (const QString& t : res.ratios)
        sum += t.toDouble();
    EXPECT_NEAR(sum, 100.0, 1e-9);
    // Blank cells above a whole passing were filled, the blend is in column 19.
    EXPECT_EQ(res.workTable[1][3], u"100.0"_s);
    EXPECT_EQ(res.workTable[10][0], u"0.2"_s);
    // Converged: the blend meets the target at 2.36 and at 13.2 (above 4.75).
    EXPECT_LT(res.passes, 11);
    EXPECT_EQ(res.workTable[19][5].toDouble(), 45.0);
    EXPECT_EQ(res.workTable[19][3].toDouble(), 100.0);
    EXPECT_EQ(res.ratios, L({"5.0", "34.5", "48.5", "12.0"}));
    EXPECT_TRUE(res.placed);
}

// Numbers no blend holds, as a damaged file may give them: the calculation
// stops with a message before it computes anything, and neither the advice
// nor the stone-powder ratio computes an integer out of range or an "INF".
TEST_F(KotuHaigoTest, NumbersBeyondTheirRangeStopTheCalculationOrGiveNoValue)
{
    const QStringList labels = L({"13.2", "4.75", "2.36", "600μ", "75μ"});
    const QStringList targets = L({"100.0", "60.0", "45.0", "25.0", "6.0"});
    const QList<AutoBlendColumn> sample = {
        {true, u"石粉"_s, u"5.0"_s, L({"", "", "", "100", "80"})},
        {false, u"砂"_s, u"0"_s, L({"100", "100", "95", "50", "5"})},
        {false, u"6号"_s, u"0"_s, L({"100", "20", "5", "2", "1"})},
    };
    QList<AutoBlendColumn> columns = sample;
    columns[2].ratio = u"1000000000000000"_s;
    try {
        AutoBlendRatios(labels, columns, targets);
        ADD_FAILURE() << "a ratio beyond 100 was computed with";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.Message().contains(u"「6号」の配合率「1000000000000000」は 0～100 の範囲にありません"_s))
            << e.Message().toStdString();
    }
    columns = sample;
    columns[1].passing[4] = u"1000000000000000"_s;
    EXPECT_THROW(AutoBlendRatios(labels, columns, targets), EConvertError);

    columns = sample;
    columns[0].ratio = u"-1000000000000000"_s;
    const AutoBlendAdvice advice =
        AdviseAutoBlend(columns, labels, targets, AutoBlendFailure(), [](const auto&) { return true; });
    for (const AutoBlendFix& fix : advice.fixes)
        EXPECT_GE(fix.ratio, 0);

    EXPECT_EQ(TKotuHaigo::StonePowderRatio("99.99999999999999", "1E308"), QString());
}

// A passing next to nothing at a control sieve asks for a ratio far beyond
// 100, and the passes after it for ones beyond any number. Both automatic
// calculations end at that step instead of with a conversion error, and the
// message says which aggregate, sieve and passing.
TEST_F(KotuHaigoTest, APassingNextToNothingEndsBothCalculationsWhereItSentTheRatioAway)
{
    const QStringList labels = L({"19.0", "13.2", "4.75", "2.36", "600μ", "300μ", "150μ", "75μ"});
    const QStringList targets = L({"100.0", "97.5", "62.5", "42.5", "24.0", "15.5", "11.0", "6.0"});
    const QList<AutoBlendColumn> columns = {
        {false, u"1番"_s, u"25"_s, L({"63", "56.1", "0.6", "0.3", "0.1", "0", "0", "0"})},
        {false, u"2番"_s, u"25"_s, L({"14", "1.5", "0.8", "0.2", "0.1", "0", "0", "0"})},
        {false, u"3番"_s, u"25"_s, L({"26", "7.3", "0.001", "0", "0", "0", "0", "0"})},
        {false, u"4番"_s, u"25"_s, L({"98", "45.1", "14.4", "0.7", "0.1", "0", "0", "0"})},
        {true, u"石粉"_s, u"5"_s, L({"", "", "", "", "100", "99.2", "93.5", "81.0"})},
    };
    const struct {
        const char* name;
        std::function<AutoBlendFailure()> run;
    } calculations[] = {
        {"blending",
         [&] {
             const AutoBlendResult r = AutoBlendRatios(labels, columns, targets);
             EXPECT_FALSE(r.placed);
             return r.failure;
         }},
        {"site",
         [&] {
             const BinAdjustResult r = TGenbaHaigoSiken::AdjustBinRatios(labels, columns, targets);
             EXPECT_FALSE(r.placed);
             return r.failure;
         }},
    };
    for (const auto& c : calculations) {
        AutoBlendFailure failure;
        try {
            failure = c.run();
        } catch (const AppError& e) {
            ADD_FAILURE() << c.name << ": " << e.Message().toStdString();
            continue;
        }
        ASSERT_GE(failure.column, 0) << c.name;
        const QString text = AutoBlendFailureText(columns, labels, targets, failure, AutoBlendAdvice());
        EXPECT_TRUE(text.contains(u"「%1」のフルイ目 %2 の通過率 "_s.arg(columns[failure.column].name, failure.sieve)))
            << c.name << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(u" がごく小さいため、そこで目標粒度に合わせる配合率が極端な値になります。"_s))
            << c.name << ": " << text.toStdString();
    }
}

TEST_F(KotuHaigoTest, AutomaticCalculationPassesOverUnusedControlSieves)
{
    // No 2.36 and no 4.75 in the grading; the list runs out after 13.2.
    const QStringList labels = L({"19.0", "13.2", "600μ", "75μ"});
    QList<AutoBlendColumn> columns = {
        {false, u"A"_s, u"10"_s, L({"100", "100", "60", "8"})},
        {false, u"B"_s, u"10"_s, L({"100", "50", "3", "1"})},
        {false, u"C"_s, u"10"_s, L({"80", "10", "1", "0.5"})},
    };
    const AutoBlendResult res = AutoBlendRatios(labels, columns, L({"95", "70", "30", "5"}));
    double sum = 0;
    for (const QString& t : res.ratios)
        sum += t.toDouble();
    EXPECT_NEAR(sum, 100.0, 1e-9);
    EXPECT_TRUE(res.placed);
}

TEST_F(KotuHaigoTest, AutomaticCalculationSaysWhenTheOrderCannotMeetTheTarget)
{
    // 6 % at 75μ from aggregates that pass 2 % and 1 % there: the sand would
    // need several hundred per cent and the coarse aggregate less than none.
    const QStringList labels = L({"13.2", "4.75", "2.36", "75μ"});
    QList<AutoBlendColumn> columns = {
        {false, u"砂"_s, u"50"_s, L({"100", "100", "90", "2"})},
        {false, u"6号"_s, u"50"_s, L({"100", "20", "5", "1"})},
    };
    const QStringList targets = L({"100", "60", "45", "6"});
    const AutoBlendResult res = AutoBlendRatios(labels, columns, targets);
    EXPECT_FALSE(res.placed);
    ASSERT_EQ(res.ratios.size(), 2);
    EXPECT_TRUE(res.ratios[0].toDouble() > 100 || res.ratios[1].toDouble() < 0) << res.ratios.join(' ').toStdString();
    // The sand was set at 75μ, where the two can give 1.0 to 2.0 at most.
    EXPECT_EQ(res.failure.column, 0);
    EXPECT_EQ(res.failure.sieve, u"75μ"_s);
    EXPECT_EQ(res.failure.restColumn, 1);
    const QString text = AutoBlendFailureText(columns, labels, targets, res.failure, AutoBlendAdvice());
    EXPECT_TRUE(text.contains(u"フルイ目 75μ で目標粒度に合わせた「砂」の配合率が "_s + res.ratios[0]))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"合成粒度は 1.0～2.0 にしかならず、目標粒度 6.0 に届きません"_s)) << text.toStdString();
}

// Why a pass cannot place its aggregates, in the passings that show it: the
// single size set at 4.75 passes it whole as the fine sand taking the rest
// does, so its ratio cannot move the blend there (only 7号, set at 13.2,
// could); the fine aggregates of the five-aggregate mixture move the blend
// at 2.36 and 4.75 together over 6号 taking the rest, their differences at
// 2.36 standing at 1.03 and 0.86 times (or 0.72 times) those at 4.75, which
// is quoted as it is, and called nearly the same proportion only where it
// is (1.03 and 1.00 times).
TEST_F(KotuHaigoTest, AutomaticCalculationSaysWhatTheTwoSievesHaveAlike)
{
    const QStringList labels = L({"19.0", "13.2", "4.75", "2.36", "600μ", "75μ"});
    const QStringList targets = L({"100.0", "97.5", "62.5", "42.5", "24.0", "6.0"});
    const QList<AutoBlendColumn> single = {
        {true, u"6号"_s, u"35"_s, L({"100", "94.0", "4.5", "1.5", "1.0", "0.5"})},
        {false, u"石粉"_s, u"5"_s, L({"", "", "", "", "100", "81.0"})},
        {false, u"粗砂"_s, u"15"_s, L({"100", "100", "100", "98.3", "40", "2"})},
        {false, u"S2.5"_s, u"15"_s, L({"100", "100", "100", "0.1", "0", "0"})},
        {false, u"7号"_s, u"15"_s, L({"100", "100", "88.0", "7.5", "2", "0.9"})},
        {false, u"細砂"_s, u"15"_s, L({"100", "100", "100", "60", "30", "3"})},
    };
    const QStringList fiveLabels = L({"19.0", "13.2", "4.75", "2.36", "600μ", "300μ", "150μ", "75μ"});
    const QStringList fiveTargets = L({"100.0", "97.5", "62.5", "42.5", "24.0", "15.5", "11.0", "6.0"});
    // The screenings passing 2.36 at 84.0 (as measured), 70.0 or 97.0.
    auto fiveWith = [&](const char* screenings) {
        return QList<AutoBlendColumn>{
            {false, u"石粉"_s, u"20"_s, L({"", "", "", "", "100", "99.2", "93.5", "81.0"})},
            {false, u"スクリーニングス"_s, u"20"_s,
             L({"100", "100", "100", screenings, "33.0", "21.0", "12.5", "6.8"})},
            {false, u"細目砂"_s, u"20"_s, L({"100", "100", "100", "99.8", "86.0", "42.0", "9.5", "2.2"})},
            {false, u"6号"_s, u"20"_s, L({"100", "94.0", "4.5", "1.5", "1.0", "0.9", "0.7", "0.5"})},
            {false, u"7号"_s, u"20"_s, L({"100", "100", "88.0", "7.5", "2.0", "1.6", "1.3", "0.9"})},
        };
    };
    const QList<AutoBlendColumn> five = fiveWith("84.0"), wider = fiveWith("70.0"), same = fiveWith("97.0");
    const QString together =
        u"で、どちらの配合率を変えても二つのフルイ目の合成粒度が共に動くため、一方のフルイ目で合わせるともう一方が"
        "ずれ、両方を目標粒度に合わせる配合率が 0～100 の範囲で求まりませんでした。"_s;
    const struct {
        const QStringList& labels;
        const QList<AutoBlendColumn>& columns;
        const QStringList& targets;
        QString says;
    } cases[] = {
        {labels, single, targets,
         u"フルイ目 4.75 の通過率は「S2.5」100.0 と、残りを受け持つ「細砂」100.0 とでほぼ同じため、"
         "「S2.5」の配合率を変えてもその分「細砂」が変わるだけで、フルイ目 4.75 の合成粒度はほとんど変わりません。"
         "そのため目標粒度 62.5 に合わせる配合率が求まりません。"_s},
        {fiveLabels, five, fiveTargets,
         u"「細目砂」と、フルイ目 4.75 で合わせる「スクリーニングス」は、残りを受け持つ「6号」との通過率の差"
         "（「細目砂」+98.3・+95.5、「スクリーニングス」+82.5・+95.5）が、フルイ目 2.36 では 4.75 の 1.03 倍と"
         " 0.86 倍"_s +
             together},
        {fiveLabels, wider, fiveTargets,
         u"「細目砂」と、フルイ目 4.75 で合わせる「スクリーニングス」は、残りを受け持つ「6号」との通過率の差"
         "（「細目砂」+98.3・+95.5、「スクリーニングス」+68.5・+95.5）が、フルイ目 2.36 では 4.75 の 1.03 倍と"
         " 0.72 倍"_s +
             together},
        {fiveLabels, same, fiveTargets,
         u"「細目砂」と、フルイ目 4.75 で合わせる「スクリーニングス」は、残りを受け持つ「6号」との通過率の差"
         "（「細目砂」+98.3・+95.5、「スクリーニングス」+95.5・+95.5）が、フルイ目 2.36 では 4.75 の 1.03 倍と"
         " 1.00 倍とほぼ同じ比になっているため、配合率を変えても二つのフルイ目の合成粒度が同じように動き、"
         "両方を目標粒度に合わせる配合率が定まりません。"_s},
    };
    for (const auto& c : cases) {
        // The blending step's calculation and the site mix test's, which
        // work alike on the same columns.
        const AutoBlendResult blending = AutoBlendRatios(c.labels, c.columns, c.targets);
        const BinAdjustResult site = TGenbaHaigoSiken::AdjustBinRatios(c.labels, c.columns, c.targets);
        for (const auto& [placed, failure] :
             {std::pair{blending.placed, blending.failure}, {site.placed, site.failure}}) {
            ASSERT_FALSE(placed);
            const QString text = AutoBlendFailureText(c.columns, c.labels, c.targets, failure, AutoBlendAdvice());
            EXPECT_TRUE(text.split(u'\r').contains(c.says)) << text.toStdString();
            EXPECT_FALSE(text.contains(u"似ている"_s)) << text.toStdString();
            EXPECT_EQ(text.contains(u"ほぼ同じ比"_s), &c.columns == &same) << text.toStdString();
        }
    }
}

// An aggregate set at a sieve every free aggregate passes alike only closed
// the sum: it is told as the one taking the rest after the last sieve that
// told them apart, never at that sieve. Where no fix lets the calculation
// pass, the one thing said is the nearest blend to type, whole shares that
// with the fixed ones make 100.
TEST_F(KotuHaigoTest, ARefusalCitesNoSieveAllPassAlikeAndSaysOneThingToDo)
{
    const QStringList labels = L({"19.0", "13.2", "4.75", "2.36", "600μ", "75μ"});
    const QStringList targets = L({"100.0", "97.5", "62.5", "42.5", "24.0", "6.0"});
    const struct {
        const char* fixedRatio;  // of the stone powder
        int sum;                 // ten times the ratios typed
    } cases[] = {{"5", 1000}, {"5.5", 1000}};
    for (const auto& c : cases) {
        const QList<AutoBlendColumn> columns = {
            {true, u"石粉"_s, QString::fromUtf8(c.fixedRatio), L({"", "", "", "", "100", "81.0"})},
            {false, u"細目砂"_s, u"30"_s, L({"100", "100", "100", "99.8", "86.0", "2.2"})},
            {false, u"6号"_s, u"30"_s, L({"100", "94.0", "4.5", "1.5", "1.0", "0.5"})},
            {false, u"7号"_s, u"35"_s, L({"100", "100", "88.0", "7.5", "2.0", "0.9"})},
        };
        AutoBlendFailure failure;
        failure.column = 2;
        failure.sieve = u"19.0"_s;
        failure.restColumn = 3;
        failure.ratio = -12.3;
        failure.steps = {{1, u"2.36"_s}, {2, u"19.0"_s}};
        const AutoBlendAdvice advice =
            AdviseAutoBlend(columns, labels, targets, failure, [](const auto&) { return false; });
        EXPECT_TRUE(advice.fixes.isEmpty());
        const QString text = AutoBlendFailureText(columns, labels, targets, failure, advice);
        EXPECT_TRUE(text.contains(u"フルイ目 2.36 までを合わせた残りを受け持つ「6号」の配合率が -12.3 になり"_s))
            << text.toStdString();
        EXPECT_FALSE(text.contains(u"19.0"_s)) << text.toStdString();
        const QStringList lines = text.split(u'\r');
        ASSERT_TRUE(lines.last().startsWith(u"自動計算に代えて、配合率を "_s)) << text.toStdString();
        int sum = 0;
        QStringList named;
        for (const QRegularExpressionMatch& m :
             QRegularExpression(u"「([^「」]+)」(\\d+(?:\\.\\d)?)"_s).globalMatch(lines.last())) {
            named << m.captured(1);
            sum += qRound(m.captured(2).toDouble() * 10);
        }
        EXPECT_EQ(named, L({"石粉", "細目砂", "6号", "7号"})) << lines.last().toStdString();
        EXPECT_EQ(sum, c.sum) << lines.last().toStdString();
    }
}

TEST_F(KotuHaigoTest, NearestBlendKeepsTheFixedAggregatesAndNoShareBelowNothing)
{
    const QList<AutoBlendColumn> two = {{false, u"A"_s, u""_s, L({"100", "50", "20"})},
                                        {false, u"B"_s, u""_s, L({"100", "10", "0"})}};
    const struct {
        QList<AutoBlendColumn> columns;
        QStringList targets;
        QList<double> nearest;
    } cases[] = {
        // Exactly met by half and half; the "-" sieve does not count.
        {two, L({"-", "30", "10"}), {50, 50}},
        // A fixed stone powder (blank above its first value) keeps its 10.
        {{{true, u"F"_s, u"10"_s, L({"", "100", "80"})}, two[0], two[1]}, L({"-", "31", "14"}), {10, 30, 60}},
        // Finer than A alone: B gets nothing rather than less.
        {two, L({"-", "60", "25"}), {100, 0}},
    };
    for (const auto& c : cases) {
        const QList<double> got = NearestBlend(c.columns, c.targets);
        ASSERT_EQ(got.size(), c.nearest.size());
        for (int j = 0; j < got.size(); ++j)
            EXPECT_NEAR(got[j], c.nearest[j], 0.05) << c.targets.join(' ').toStdString() << " " << j;
    }
}
