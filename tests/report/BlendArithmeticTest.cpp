#include <gtest/gtest.h>

#include "data/SaiSeikotuzai.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"
#include "report/BlendArithmetic.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

QStringList L(std::initializer_list<const char*> texts)
{
    QStringList l;
    for (const char* t : texts)
        l << QString::fromUtf8(t);
    return l;
}

TEST(BlendFormatOf, DecimalsOfTheSetting)
{
    const struct {
        const char* value2;
        const char* mask;
        int digits;
    } cases[] = {{"0", "##0", 0},  {"1", "##0.0", 1}, {"2", "##0.00", 2}, {"3", "##0.000", 3},
                 {"", "##0.0", 1}, {"4", "##0.0", 1}, {"x", "##0.0", 1}};
    for (const auto& c : cases) {
        const BlendFormat f = BlendFormatOf(QString::fromUtf8(c.value2));
        EXPECT_EQ(f.Mask, QString::fromUtf8(c.mask)) << c.value2;
        EXPECT_EQ(f.Digits, c.digits) << c.value2;
    }
}

// Three aggregates over four sieve rows: the second has no passing on the
// two coarse sieves, the third is a filler with passing only from row 2.
class BlendGradingCalc : public ::testing::Test {
protected:
    QList<BlendAggregate> aggregates{{u"30.0"_s, L({"100", "90.0", "40.0", "10.0"})},
                                     {u"55.0"_s, L({"", "", "50.0", "0"})},
                                     {u"15.0"_s, L({"", "", "100", "80.0"})}};
    QStringList targets = L({"100", "-", "65.0", "18.0"});
};

TEST_F(BlendGradingCalc, BlankCoarsePassingCountsAsTheWholeRatio)
{
    const BlendGradingTable t =
        CalcBlendGradingTable(aggregates, targets, 4, BlendTableKind::Uncorrected, BlendFormatOf("1"), false);
    // Row 0: 30 + 55 + 15 (the last two count whole, and show it); row 1:
    // 27 + 55 + 15; row 2: 12 + 27.5 + 15; row 3: 3 + 0 (after a positive
    // product) + 12.
    EXPECT_EQ(t.Products[0], L({"30.0", "27.0", "12.0", "3.0"}));
    EXPECT_EQ(t.Products[1], L({"55.0", "55.0", "27.5", "0.0"}));
    EXPECT_EQ(t.Products[2], L({"15.0", "15.0", "15.0", "12.0"}));
    EXPECT_EQ(t.Blended, L({"100.0", "97.0", "54.5", "15.0"}));
    // A share counted whole takes the table's decimals, as the other products.
    for (const char* value2 : {"0", "2"}) {
        const BlendFormat format = BlendFormatOf(value2);
        const BlendGradingTable d =
            CalcBlendGradingTable(aggregates, targets, 4, BlendTableKind::BeforeCorrection, format, false);
        EXPECT_EQ(d.Products[1][0], FormatFloat(format.Mask, 55.0)) << value2;
    }
}

// A coarse passing typed as "-" or 0 counts the whole ratio as a blank one
// does, and the row shows that share, never 0.0 beside a sum that holds it;
// after the first positive product it counts nothing and shows so.
TEST_F(BlendGradingCalc, ADashOrZeroCoarsePassingShowsTheWholeRatioItCounts)
{
    const struct {
        const char* typed;
        QStringList products;
    } cases[] = {
        {"-", L({"55.0", "55.0", "27.5", "0.0"})},
        {"0", L({"55.0", "55.0", "27.5", "0.0"})},
        {"0.0", L({"55.0", "55.0", "27.5", "0.0"})},
    };
    for (const auto& c : cases) {
        QList<BlendAggregate> typed = aggregates;
        typed[1].Passing = L({"", "", "50.0", "0"});
        typed[1].Passing[0] = QString::fromUtf8(c.typed);
        typed[1].Passing[1] = QString::fromUtf8(c.typed);
        typed[1].Passing[3] = QString::fromUtf8(c.typed);
        const BlendGradingTable t =
            CalcBlendGradingTable(typed, targets, 4, BlendTableKind::Uncorrected, BlendFormatOf("1"), false);
        EXPECT_EQ(t.Products[1], c.products) << c.typed;
        EXPECT_EQ(t.Blended, L({"100.0", "97.0", "54.5", "15.0"})) << c.typed;
        // Every printed row adds up to its printed blend.
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (const QStringList& products : t.Products)
                sum += StrToFloatSafe(products[row]);
            EXPECT_EQ(FormatFloat(u"0.0"_s, sum), t.Blended[row]) << c.typed << " row " << row;
        }
    }
}

TEST_F(BlendGradingCalc, DashesForFullRowsAndForDashTargets)
{
    aggregates[0].Passing[1] = u"100"_s;  // rows 0 and 1 both sum to 100
    const struct {
        BlendTableKind kind;
        bool dashSetting;
        const char* row1;
    } cases[] = {{BlendTableKind::Uncorrected, true, "-"},
                 {BlendTableKind::AfterCorrection, true, "-"},
                 {BlendTableKind::BeforeCorrection, true, "100.0"},
                 {BlendTableKind::Uncorrected, false, "100.0"}};
    for (const auto& c : cases) {
        const BlendGradingTable t =
            CalcBlendGradingTable(aggregates, targets, 4, c.kind, BlendFormatOf("1"), c.dashSetting);
        EXPECT_EQ(t.Blended[0], u"-"_s) << "a full row above a full row";
        // Row 1 is full too, but the row under it is not: "-" only for the
        // target's "-" where that applies.
        EXPECT_EQ(t.Blended[1], QString::fromUtf8(c.row1)) << int(c.kind) << c.dashSetting;
    }
    // The last row never compares with a row below it.
    const QList<BlendAggregate> all{{u"100.0"_s, L({"100", "100"})}};
    const BlendGradingTable t =
        CalcBlendGradingTable(all, L({"", ""}), 2, BlendTableKind::Uncorrected, BlendFormatOf("1"), false);
    EXPECT_EQ(t.Blended, L({"-", "100.0"}));
}

// Every table takes the blend as the blending step does: the products
// unrounded, their sum rounded once; the products printed are rounded
// together so that they add up to it, the remainders deciding which go up.
TEST_F(BlendGradingCalc, EveryTableRoundsTheBlendOnceAndItsProductsAddUpToIt)
{
    const struct {
        const char* value2;
        QList<BlendAggregate> aggregates;
        QStringList products;  // of the one sieve row, per aggregate
        const char* blended;
    } cases[] = {
        // 1.25 + 1.25: rounded one by one 2.6; of equal losses the earlier goes up.
        {"1", {{u"25.0"_s, L({"5.0"})}, {u"25.0"_s, L({"5.0"})}}, L({"1.3", "1.2"}), "2.5"},
        // 11.10555 + 0.0745 at two decimals.
        {"2", {{u"33.3"_s, L({"33.35"})}, {u"1.0"_s, L({"7.45"})}}, L({"11.11", "0.07"}), "11.18"},
        // Neither the ratio nor the passing is rounded first: 12.6 x 49.6 /
        // 100 = 6.2496 is 6, where 13 x 50 / 100 would make 7.
        {"0", {{u"12.6"_s, L({"49.6"})}}, L({"6"}), "6"},
        // Three products of 1.4 make 4, not 3: the earliest takes the step.
        {"0", {{u"14.0"_s, L({"10.0"})}, {u"14.0"_s, L({"10.0"})}, {u"14.0"_s, L({"10.0"})}}, L({"2", "1", "1"}), "4"},
    };
    for (const auto& c : cases)
        for (BlendTableKind kind :
             {BlendTableKind::BeforeCorrection, BlendTableKind::AfterCorrection, BlendTableKind::Uncorrected}) {
            SCOPED_TRACE(testing::Message() << c.value2 << " decimals, table " << int(kind));
            const BlendGradingTable t =
                CalcBlendGradingTable(c.aggregates, L({""}), 1, kind, BlendFormatOf(c.value2), false);
            QStringList products;
            for (const QStringList& column : t.Products)
                products << column[0];
            EXPECT_EQ(products, c.products);
            EXPECT_EQ(t.Blended[0], QString::fromUtf8(c.blended));
        }
}

// A blend the design stored a grading for prints that grading, the figure
// every later step took, with its products rounded to add up to it; rows
// stored without a number, and a grading that cannot be these products'
// sum, are computed as a blend with none stored.
TEST_F(BlendGradingCalc, AStoredGradingIsPrintedAsStoredAndItsProductsAddUpToIt)
{
    // One row: 3 + 22.977 + 12.779 + 11.25 + 18.216 = 68.222, 68.2 rounded
    // once, 68.3 with the products rounded one by one.
    const QList<BlendAggregate> row{{u"3.0"_s, L({"100"})},
                                    {u"23.0"_s, L({"99.9"})},
                                    {u"13.0"_s, L({"98.3"})},
                                    {u"25.0"_s, L({"45.0"})},
                                    {u"36.0"_s, L({"50.6"})}};
    const struct {
        const char* what;
        QStringList stored;
        const char* blended;
        QStringList products;
    } cases[] = {
        {"none stored: rounded once", {}, "68.2", L({"3.0", "23.0", "12.8", "11.2", "18.2"})},
        {"an earlier file's, rounded one by one", L({"68.3"}), "68.3", L({"3.0", "23.0", "12.8", "11.3", "18.2"})},
        {"the step's own", L({"68.2"}), "68.2", L({"3.0", "23.0", "12.8", "11.2", "18.2"})},
        {"two steps off: the two nearest the half move", L({"68.1"}), "68.1",
         L({"3.0", "22.9", "12.8", "11.2", "18.2"})},
        {"stored with the blank around it", L({" 68.3 "}), "68.3", L({"3.0", "23.0", "12.8", "11.3", "18.2"})},
        {"no product moving less than a step reaches it", L({"70.0"}), "68.2",
         L({"3.0", "23.0", "12.8", "11.2", "18.2"})},
        {"more decimals than the table prints", L({"68.25"}), "68.2", L({"3.0", "23.0", "12.8", "11.2", "18.2"})},
        {"no number", L({"abc"}), "68.2", L({"3.0", "23.0", "12.8", "11.2", "18.2"})},
        {"\"-\": the row computed", L({"-"}), "68.2", L({"3.0", "23.0", "12.8", "11.2", "18.2"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BlendGradingTable t = CalcBlendGradingTable(row, L({"70.0"}), 1, BlendTableKind::Uncorrected,
                                                          BlendFormatOf("1"), false, c.stored);
        EXPECT_EQ(t.Blended.join(u' ').toStdString(), c.blended);
        EXPECT_EQ(t.ChartBlended.join(u' ').toStdString(), c.blended) << "the chart plots what is printed";
        QStringList products;
        for (const QStringList& column : t.Products)
            products << column[0];
        EXPECT_EQ(products.join(u' ').toStdString(), c.products.join(u' ').toStdString());
    }

    // A stored grading counts for the whole table or not at all: one row
    // that cannot be the products' sum leaves every row computed. Rows:
    // 11.25 + 75.0 (86.3 rounded once, 86.2 to 86.3 reachable) and 1.25 +
    // 24.975 (26.2 rounded once, 26.1 to 26.3 reachable).
    const QList<BlendAggregate> two{{u"25.0"_s, L({"45.0", "5.0"})}, {u"75.0"_s, L({"100", "33.3"})}};
    const struct {
        QStringList stored;
        QStringList blended;
        QList<QStringList> products;
    } tables[] = {
        {L({"86.2", "26.3"}), L({"86.2", "26.3"}), {L({"11.2", "1.3"}), L({"75.0", "25.0"})}},
        {L({"86.2", "26.4"}), L({"86.3", "26.2"}), {L({"11.3", "1.2"}), L({"75.0", "25.0"})}},
    };
    for (const auto& c : tables) {
        SCOPED_TRACE(c.stored.join(u' ').toStdString());
        const BlendGradingTable t = CalcBlendGradingTable(two, L({"", ""}), 2, BlendTableKind::Uncorrected,
                                                          BlendFormatOf("1"), false, c.stored);
        EXPECT_EQ(t.Blended.join(u' ').toStdString(), c.blended.join(u' ').toStdString());
        for (qsizetype i = 0; i < c.products.size(); ++i)
            EXPECT_EQ(t.Products.value(i).join(u' ').toStdString(), c.products[i].join(u' ').toStdString()) << i;
    }
}

TEST(BlendGradingCalcEmpty, NoAggregatesLeaveEveryBlendedValueEmpty)
{
    const BlendGradingTable t =
        CalcBlendGradingTable({}, L({"100", "-"}), 2, BlendTableKind::Uncorrected, BlendFormatOf("1"), true);
    EXPECT_EQ(t.Blended, L({"", ""}));
    EXPECT_DOUBLE_EQ(t.Sums[0], 0.0);
}

TEST(OldAsphaltIncluded, RatioWithTheOldAsphaltCarried)
{
    EXPECT_EQ(OldAsphaltIncluded(20.0, 5.0), u"21.05"_s);
    EXPECT_EQ(OldAsphaltIncluded(30.4, 5.12), u"32.04"_s);
    EXPECT_EQ(OldAsphaltIncluded(12.5, 0), u"12.50"_s);
    EXPECT_THROW(OldAsphaltIncluded(20.0, 100), EZeroDivide);
}

class AggregateBlendCalc : public ReportTestEnv {
protected:
    void SetRecycled(int k, const char* name, const char* content)
    {
        R().RecycledMaster[k].Name.Set(QString::fromUtf8(name));
        R().RecycledMaster[k].PrintName.Set(QString::fromUtf8(name) + u"印"_s);
        R().RecycledTest[k].Value.Property[kOldAsphaltContent].Set(QString::fromUtf8(content));
    }
    void Blend(std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        int i = 0;
        for (const auto& [name, ratio] : rows) {
            R().KotuHaigoTable[i][0].Set(QString::fromUtf8(name));
            R().HijyuhoseiTable[i + 1][0].Set(QString::fromUtf8(name));
            R().HijyuhoseiTable[i + 1][1].Set(QString::fromUtf8(ratio));
            R().HijyuhoseiTable[i + 1][4].Set(u"9.9"_s);
            ++i;
        }
    }
};

TEST_F(AggregateBlendCalc, OneRecycledAggregate)
{
    R().HijyuhoseiSentaku = 1;
    SetRecycled(0, "R1", "5");
    Blend({{"砂", "80.0"}, {"R1", "20.00"}});
    const AggregateBlendTable t = CalcAggregateBlend(R(), 2);
    ASSERT_EQ(t.Rows.size(), 2);
    EXPECT_EQ(t.Rows[0].A, u"80.0"_s);
    EXPECT_EQ(t.Rows[0].B, u"80.0"_s) << "other aggregates repeat their A text";
    EXPECT_TRUE(t.Rows[0].MarkA.isEmpty());
    EXPECT_EQ(t.Rows[1].B, u"21.05"_s);
    EXPECT_EQ(t.Rows[1].PrintName, u"R1印"_s);
    EXPECT_EQ(t.Rows[1].MarkA + t.Rows[1].MarkB, u"①②"_s);
    EXPECT_EQ(t.Rows[1].Remark, u"②＝①／（１－抽出アス量／１００）"_s);
    EXPECT_DOUBLE_EQ(t.SumA, 100.0);
    EXPECT_NEAR(t.SumB, 101.05, 1e-9);
    EXPECT_EQ(t.OldAsphaltRemark, u"②－①"_s);
}

TEST_F(AggregateBlendCalc, TwoRecycledAggregatesAndTheCorrectedRatios)
{
    R().HijyuhoseiSentaku = 0;  // corrected: column A takes the corrected ratios
    SetRecycled(0, "R1", "5");
    SetRecycled(1, "R2", "4");
    Blend({{"R1", "20.0"}, {"砂", "60.0"}, {"R2", "20.0"}});
    const AggregateBlendTable t = CalcAggregateBlend(R(), 3);
    EXPECT_EQ(t.Rows[0].A, u"9.9"_s);
    EXPECT_EQ(t.Rows[0].B, u"10.42"_s);  // 9.9 / 0.95
    EXPECT_EQ(t.Rows[2].B, u"10.31"_s);  // 9.9 / 0.96
    EXPECT_EQ(t.Rows[2].MarkA + t.Rows[2].MarkB, u"①’②’"_s);
    EXPECT_EQ(t.Rows[2].Remark, u"②’＝①’／（１－抽出アス量／１００）"_s);
    EXPECT_EQ(t.OldAsphaltRemark, u"(②－①)+(②’－①’)"_s);
    EXPECT_EQ(t.RecycledRows, 2);
}

// The correction table keeps names cut to 16 bytes: 「スクリーニングス」 and
// 「スクリーニングス（Ａ社）」 both stand there as 「スクリーニングス」, the two
// 「６号砕石硬質砂岩（…社）」 as 「６号砕石硬質砂岩」. Each material finds its own
// ratio by its name in the blend; a cut name stands for one material alone.
TEST_F(AggregateBlendCalc, ARatioIsFoundByTheWholeName)
{
    const struct {
        const char* name;
        const char* ratio;
        const char* corrected;
    } blend[] = {{"スクリーニングス", "10.0", "10.1"},
                 {"６号砕石硬質砂岩（Ａ社）", "30.0", "29.9"},
                 {"６号砕石硬質砂岩（Ｂ社）", "21.0", "21.2"},
                 {"スクリーニングス（Ａ社）", "30.0", "29.8"},
                 {"回収ダスト（バグフィルター）", "9.0", "9.0"}};
    auto fill = [&](const QList<int>& correctionOrder) {
        for (int i = 0; i < 5; ++i) {
            R().KotuHaigoTable[i][0].Set(QString::fromUtf8(blend[i].name));
            R().KotuHaigoTable[i][1].Set(QString::fromUtf8(blend[i].ratio));
            const auto& entry = blend[correctionOrder[i]];
            R().HijyuhoseiTable[i + 1][0].Set(QString::fromUtf8(entry.name));
            R().HijyuhoseiTable[i + 1][1].Set(QString::fromUtf8(entry.ratio));
            R().HijyuhoseiTable[i + 1][4].Set(QString::fromUtf8(entry.corrected));
        }
        R().HijyuhoseiTable[6][0].Set(u"合計"_s);
    };
    fill({0, 1, 2, 3, 4});
    ASSERT_EQ(R().HijyuhoseiTable[4][0].Str(), u"スクリーニングス"_s) << "the cell holds the cut name";
    ASSERT_EQ(R().HijyuhoseiTable[2][0].Str(), R().HijyuhoseiTable[3][0].Str());
    const struct {
        const char* name;
        const char* ratio;      // without the correction
        const char* corrected;  // with it
    } cases[] = {
        {"スクリーニングス", "10.0", "10.1"},
        {"スクリーニングス（Ａ社）", "30.0", "29.8"},
        {"６号砕石硬質砂岩（Ａ社）", "30.0", "29.9"},
        {"６号砕石硬質砂岩（Ｂ社）", "21.0", "21.2"},
        {"回収ダスト（バグフィルター）", "9.0", "9.0"},
        // A cut copy: the one material it is a cut of, never one of two.
        {"回収ダスト（バグ", "9.0", "9.0"},
        {"６号砕石硬質砂岩", "", ""},
        {"石灰石粉", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        R().HijyuhoseiSentaku = 1;
        EXPECT_EQ(BlendRatioOf(R(), QString::fromUtf8(c.name), 6).toStdString(), c.ratio);
        R().HijyuhoseiSentaku = 0;
        EXPECT_EQ(BlendRatioOf(R(), QString::fromUtf8(c.name), 6).toStdString(), c.corrected);
    }

    // A correction table in another order than the blend's columns (the
    // blend reordered since): a cut name still finds the one material it
    // stands for, and of two that share it neither takes the other's.
    fill({4, 1, 2, 3, 0});
    R().HijyuhoseiSentaku = 1;
    EXPECT_EQ(BlendRatioOf(R(), u"回収ダスト（バグフィルター）"_s, 6).toStdString(), "9.0");
    EXPECT_EQ(BlendRatioOf(R(), u"６号砕石硬質砂岩（Ａ社）"_s, 6).toStdString(), "30.0");
    EXPECT_EQ(BlendRatioOf(R(), u"スクリーニングス"_s, 6).toStdString(), "");
    EXPECT_EQ(BlendRatioOf(R(), u"スクリーニングス（Ａ社）"_s, 6).toStdString(), "30.0")
        << "its own column still follows";
    // Entries past those searched are not taken.
    fill({0, 1, 2, 3, 4});
    EXPECT_EQ(BlendRatioOf(R(), u"回収ダスト（バグフィルター）"_s, 4).toStdString(), "");
}

// The blending step's stored grading is the blend of the ratios it stored
// with it; a table of other ratios has none.
TEST_F(AggregateBlendCalc, TheStoredGradingBelongsToTheRatiosStoredWithIt)
{
    Blend({{"砂", "80.0"}, {"R1", "20.0"}});
    R().KotuHaigoTable[0][1].Set(u"80"_s);
    R().KotuHaigoTable[1][1].Set(u"20.00"_s);
    R().GoseiRyudo[0].Set(u"-"_s);
    R().GoseiRyudo[1].Set(u"96.3"_s);
    const QList<BlendAggregate> stepRatios{{u"80.0"_s, {}}, {u"20.0"_s, {}}};
    EXPECT_EQ(StoredBlendedGrading(R(), stepRatios, 3), L({"-", "96.3", ""})) << "ratios compared as numbers";
    const QList<BlendAggregate> corrected{{u"79.6"_s, {}}, {u"20.4"_s, {}}};
    EXPECT_EQ(StoredBlendedGrading(R(), corrected, 3), QStringList());
    R().GoseiRyudo[0].Clear();
    R().GoseiRyudo[1].Clear();
    EXPECT_EQ(StoredBlendedGrading(R(), stepRatios, 3), QStringList()) << "none stored";
}

TEST_F(AggregateBlendCalc, WorkedExampleOfTheLabMixTable)
{
    // A recycled aggregate at A = 20.00 with 5.0 % old asphalt carries 1.05.
    ReportSamples::FillDesignSteps(R(), true);
    const LabMixExample x = CalcLabMixExample(R(), ReportSamples::kBlendAggregates);
    ASSERT_EQ(x.Rows.size(), ReportSamples::kBlendAggregates);
    const LabMixExampleRow& recycled = x.Rows[5];
    EXPECT_TRUE(recycled.Recycled);
    EXPECT_EQ(recycled.Aggregate, u"30.4"_s);
    EXPECT_EQ(recycled.OldAsphalt, u"1.64"_s);  // 30.4 / (1 - 0.0512) - 30.4
    EXPECT_EQ(recycled.Outer, u"32.04"_s);
    // Σ: the outer ratios, the new asphalt and the additive of case 1.
    EXPECT_NEAR(x.OuterTotal, 101.64 + 2.91 + 0.16, 1e-9);
    EXPECT_EQ(recycled.AggregateInner, FormatFloat("0.00", 30.4 * 100 / x.OuterTotal));
    EXPECT_EQ(recycled.OldAsphaltInner, FormatFloat("0.00", 1.64 * 100 / x.OuterTotal));
    EXPECT_EQ(x.Rows[0].Outer, u"15.0"_s);
    EXPECT_EQ(x.NewAsphaltOuter, u"2.91"_s);
    EXPECT_EQ(x.AdditiveOuter, u"0.16"_s);

    // With 2.90 of new asphalt 30.4 and 1.64 of 105.14 round to 29.04 and
    // 1.57 apart, 0.01 more than the row's 30.60: the old asphalt takes what
    // the row leaves, as it does in every case here.
    for (const char* newAsphalt : {"2.90", "2.91", "2.51", "2.97"}) {
        SCOPED_TRACE(newAsphalt);
        GozaiRecord& d = R();
        d.SinAsRyoSotowari[0].Set(QString::fromUtf8(newAsphalt));
        const double sigma = 101.64 + StrToFloatSafe(QString::fromUtf8(newAsphalt)) + 0.16;
        d.RironUchiwari[0][6].Set(FormatFloat("0.00", 32.04 * 100 / sigma));
        const LabMixExampleRow row = CalcLabMixExample(d, ReportSamples::kBlendAggregates).Rows[5];
        EXPECT_EQ(row.AggregateInner, FormatFloat("0.00", 30.4 * 100 / sigma));
        EXPECT_NEAR(StrToFloatSafe(row.AggregateInner) + StrToFloatSafe(row.OldAsphaltInner), StrToFloatSafe(row.Inner),
                    1e-9);
        EXPECT_NEAR(StrToFloatSafe(row.OldAsphaltInner), 1.64 * 100 / sigma, 0.011);
    }

    SetRecycled(0, "再生骨材13-0", "5.0");
    R().HijyuhoseiTable[6][1].Set(u"20.00"_s);
    // As the theoretical maximum density step holds it with its old asphalt.
    R().RironKotuHaigo[5].Set(u"21.05"_s);
    EXPECT_EQ(CalcLabMixExample(R(), ReportSamples::kBlendAggregates).Rows[5].OldAsphalt, u"1.05"_s);
}

}  // namespace
