#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "data/Gozai.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "design/SaisyuGenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/SiteTableSamples.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;
using namespace GenbaHaigoHyo;
using namespace SaisyuGenbaHaigoHyo;

namespace {

// The final table of a site mix table whose weighed masses are set row by
// row; the sheet starts as its copy.
class SaisyuGenbaHaigoHyoTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        SiteTableSamples::FillThreeBinMixture(r);
        for (int k = 0; k < kSiteRows; ++k)
            order[k] = r.WeighingOrder[k];
    }
    void Weigh(int row, const char* mass, const char* name = "x")
    {
        SiteMixRow& site = r.SiteTables[0].Row[row];
        site.Name.Set(QString::fromUtf8(name));
        site.Value[kSiteWeighed].Set(QString::fromUtf8(mass));
        sheet = r.SiteTables[0];
    }
    void Code(int row, int32_t code)
    {
        SiteTableSamples::SetOrder(r, row, code);
        order[row] = code;
    }
    QString W(int row) const { return sheet.Row[row].Value[kSiteWeighed].Str(); }
    QString R(int row) const { return sheet.Row[row].Value[kSiteRecorded].Str(); }
    GozaiRecord r;
    SiteTableRecord sheet{};
    int32_t order[15] = {};
};

}  // namespace

TEST_F(SaisyuGenbaHaigoHyoTest, MassesAndReadingsTakeTheRecordersDecimals)
{
    Weigh(0, "450.00");
    Weigh(1, "300.25");
    Weigh(2, "192.30");
    WeighingRecalculation(r, sheet, order, {.weighing = 0, .recorded = 1, .all = false});
    // 942.55 kg weighed as 943: the kilogram goes to the bin that lost most
    // by rounding down (0.30 kg), the bin already on a kilogram keeps it.
    EXPECT_EQ(W(2), u"193"_s);
    EXPECT_EQ(W(1), u"300"_s);
    EXPECT_EQ(W(0), u"450"_s);
    // The readings are taken from the masses as shown (W = 0).
    EXPECT_EQ(R(1), u"750.0"_s);

    sheet = r.SiteTables[0];
    WeighingRecalculation(r, sheet, order, {.weighing = 2, .recorded = 1, .all = false});
    EXPECT_EQ(R(0), u"450.0"_s);
    // 450.00 + 300.25 rounded half up to one decimal.
    EXPECT_EQ(R(1), u"750.3"_s);
    EXPECT_EQ(R(2), u"942.6"_s);
    // Without the bin decimals for all, the recorded total is the weighed one.
    EXPECT_EQ(sheet.Total[kSiteWeighed].Str(), u"942.55"_s);
    EXPECT_EQ(sheet.Total[kSiteRecorded].Str(), u"942.55"_s);
}

namespace {

// The decimals a mass is written with.
int DecimalsOf(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

}  // namespace

// The largest-remainder rule over masses: each goes down to its step, and
// the steps the total still needs go to those that lost most.
TEST(RoundToRecorderTest, EachMassMovesLessThanAStepAndTheyAddUpToTheirRoundedTotal)
{
    const struct {
        int decimals;
        QList<double> masses, rounded;
    } cases[] = {
        // The mass already on a kilogram keeps it; of the two halves the
        // larger mass takes the kilogram the total needs.
        {0, {609.0, 562.5, 55.5}, {609, 563, 55}},
        {0, {450.00, 300.25, 192.30}, {450, 300, 193}},
        // A batch of a few steps: 3 kg and 1 kg at whole kilograms.
        {0, {1.20, 0.90, 0.60, 0.30}, {1, 1, 1, 0}},
        {0, {0.40, 0.30, 0.20, 0.10}, {1, 0, 0, 0}},
        // Equal losses and equal masses: the earlier first.
        {0, {0.50, 0.50, 0.50}, {1, 1, 0}},
        {1, {1000.00, 4.50, 10.00, 60.25, 75.35}, {1000.0, 4.5, 10.0, 60.2, 75.4}},
        {1, {333.33, 333.33, 333.34}, {333.3, 333.3, 333.4}},
        // Nothing to round, and no mass at all.
        {2, {532.50, 196.50, 630.00}, {532.50, 196.50, 630.00}},
        {0, {}, {}},
        // A total of an exact half goes up, as the program rounds.
        {0, {0.25, 0.25}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<double>(c.masses.begin(), c.masses.end())));
        const QList<double> rounded = RoundToRecorder(c.masses, c.decimals);
        ASSERT_EQ(rounded.size(), c.rounded.size());
        for (qsizetype i = 0; i < rounded.size(); ++i)
            EXPECT_DOUBLE_EQ(rounded[i], c.rounded[i]) << i;
    }
}

namespace {

// Sample designs as the site mix table step leaves them.
struct Design {
    const char* name;
    std::function<void(GozaiRecord&)> fill;
};

const Design kDesigns[] = {
    {"three bins", [](GozaiRecord& d) { SiteTableSamples::FillThreeBinMixture(d); }},
    {"bins rounding up", [](GozaiRecord& d) { SiteTableSamples::FillBinsRoundingUpMixture(d); }},
    {"recycled, 1250 kg",
     [](GozaiRecord& d) {
         MixtureSamples::FillSampleMixture(d);
         SiteTableSamples::FillSampleSiteMixTest(d);
         MixturePlant(d).BatchWeight.Set(u"1250"_s);
     }},
    // Batches of a few steps of the recorder.
    {"three bins, 3 kg",
     [](GozaiRecord& d) {
         SiteTableSamples::FillThreeBinMixture(d);
         MixturePlant(d).BatchWeight.Set(u"3"_s);
     }},
    {"recycled, 1 kg",
     [](GozaiRecord& d) {
         MixtureSamples::FillSampleMixture(d);
         SiteTableSamples::FillSampleSiteMixTest(d);
         MixturePlant(d).BatchWeight.Set(u"1"_s);
     }},
};

}  // namespace

// Rounded to the recorder's decimals, the sheet still weighs the batch the
// site mix table weighed: exactly when every row is rounded, within half a
// step when the fillers and binders keep their hundredths. Each rounded row
// moves less than a step from its mass, a row already on a step keeps it;
// the rounded rows show the recorder's decimals, the totals and the
// readings follow the masses at every number of recorded decimals. Real
// site mix tables of two plain designs and a recycled one, and batches of a
// few steps.
TEST_F(SaisyuGenbaHaigoHyoTest, RoundedMassesStillWeighTheBatch)
{
    for (const Design& design : kDesigns) {
        // The column A's decimals as a new installation has them.
        WriteRegString(u"value2"_s, QString());
        GozaiRecord d{};
        design.fill(d);
        FullComputation(d);
        const SiteTableRecord& site = d.SiteTables[0];
        const double batch = StrToFloatSafe(MixturePlant(d).BatchWeight.Str());
        ASSERT_DOUBLE_EQ(ColumnTotal(site, kSiteWeighed), batch) << design.name;
        int32_t shown[15];
        for (int k = 0; k < kSiteRows; ++k)
            shown[k] = d.WeighingOrder[k];
        for (int w = 0; w <= 2; ++w)
            for (int rec = 0; rec <= 2; ++rec)
                for (bool all : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << design.name << ", W = " << w << ", R = " << rec << (all ? ", all rows" : ""));
                    SiteTableRecord t = site;
                    WeighingRecalculation(d, t, shown, {.weighing = w, .recorded = rec, .all = all});
                    const double step = std::pow(10.0, -w);
                    double sum = 0, bins = 0;
                    for (int k = 0; k < kSiteRows; ++k) {
                        const QString mass = t.Row[k].Value[kSiteWeighed].Str();
                        sum += StrToFloatSafe(mass);
                        if (k < kRecycled1)
                            bins += StrToFloatSafe(mass);
                        const bool rounded = all || k <= kRecycled2;
                        const double exact = StrToFloatSafe(site.Row[k].Value[kSiteWeighed].Str());
                        if (exact <= 0) {
                            EXPECT_EQ(mass, site.Row[k].Value[kSiteWeighed].Str()) << k;
                        } else if (rounded) {
                            EXPECT_EQ(DecimalsOf(mass), w) << k << ": " << mass.toStdString();
                            EXPECT_LT(std::abs(StrToFloatSafe(mass) - exact), step - 1e-9) << k;
                            if (std::abs(exact / step - std::round(exact / step)) < 1e-9) {
                                EXPECT_DOUBLE_EQ(StrToFloatSafe(mass), exact) << k << " needed no rounding";
                            }
                        } else {
                            EXPECT_EQ(mass, site.Row[k].Value[kSiteWeighed].Str()) << k;
                        }
                    }
                    if (all)
                        EXPECT_NEAR(sum, batch, 1e-9);
                    else
                        EXPECT_LE(std::abs(sum - batch), step / 2 + 1e-9) << sum;
                    EXPECT_NEAR(StrToFloatSafe(t.Total[kSiteWeighed].Str()), all ? RoundDigits(w, sum) : sum, 1e-9);
                    EXPECT_NEAR(StrToFloatSafe(t.Total[kSiteRecorded].Str()), all ? RoundDigits(rec, sum) : sum, 1e-9);
                    // The bins' last cumulative reading is what they weigh
                    // when the recorder shows the masses' decimals.
                    double lastReading = 0;
                    for (int k = 0; k < kRecycled1; ++k)
                        lastReading = std::max(lastReading, StrToFloatSafe(t.Row[k].Value[kSiteRecorded].Str()));
                    if (rec >= w) {
                        EXPECT_NEAR(lastReading, bins, 1e-9);
                    }
                }
    }
}

// The design whose bins weigh 532.50, 196.50 and 630.00 kg: in whole
// kilograms the two half kilograms give one kilogram between them, to the
// larger bin, and the bin already on a kilogram keeps its mass, with or
// without the stone powder and the asphalt rounded too.
TEST_F(SaisyuGenbaHaigoHyoTest, TheRoundedBinsTakeTheBalanceAndABinOnAStepKeepsIt)
{
    SiteTableSamples::FillBinsRoundingUpMixture(r);
    FullComputation(r);
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        sheet = r.SiteTables[0];
        WeighingRecalculation(r, sheet, order, {.weighing = 0, .recorded = 2, .all = all});
        EXPECT_EQ(QStringList({W(0), W(1), W(2), W(kStonePowder1), W(kNewAsphalt)}),
                  all ? QStringList({u"533"_s, u"196"_s, u"630"_s, u"42"_s, u"99"_s})
                      : QStringList({u"533"_s, u"196"_s, u"630"_s, u"42.00"_s, u"99.00"_s}));
        EXPECT_EQ(sheet.Total[kSiteWeighed].Str(), all ? u"1500"_s : u"1500.00"_s);
        EXPECT_EQ(QStringList({R(0), R(1), R(2)}), QStringList({u"533.00"_s, u"729.00"_s, u"1359.00"_s}));
    }

    // A stone powder the user weighs otherwise stays theirs: only what
    // rounding moved is given back.
    sheet = r.SiteTables[0];
    sheet.Row[kStonePowder1].Value[kSiteWeighed].Set(u"45.50"_s);
    WeighingRecalculation(r, sheet, order, {.weighing = 0, .recorded = 2, .all = false});
    EXPECT_EQ(W(kStonePowder1), u"45.50"_s);
    EXPECT_EQ(W(2), u"630"_s);
    EXPECT_EQ(sheet.Total[kSiteWeighed].Str(), u"1503.50"_s);
}

// The box ticked and cleared again: the stone powder and the asphalt it
// rounded take their hundredths back and the bins alone weigh within half a
// step of their masses; a filler mass the user typed meanwhile stays.
TEST_F(SaisyuGenbaHaigoHyoTest, ClearingTheBinDecimalsForAllGivesTheFillersBackTheirMasses)
{
    SiteTableSamples::FillBinsRoundingUpMixture(r);
    FullComputation(r);
    const SiteTableRecord& site = r.SiteTables[0];
    for (int w = 0; w <= 2; ++w) {
        SCOPED_TRACE(w);
        sheet = site;
        WeighingRecalculation(r, sheet, order, {.weighing = w, .recorded = 1, .all = true});
        BinDecimalsReleased(r, sheet, order, {.weighing = w, .recorded = 1, .all = false});
        for (int row : {int(kStonePowder1), int(kNewAsphalt)})
            EXPECT_EQ(W(row), site.Row[row].Value[kSiteWeighed].Str()) << row;
        EXPECT_LE(std::abs(ColumnTotal(sheet, kSiteWeighed) - 1500), std::pow(10.0, -w) / 2 + 1e-9);
        EXPECT_EQ(sheet.Total[kSiteRecorded].Str(), sheet.Total[kSiteWeighed].Str());
    }
    sheet = site;
    WeighingRecalculation(r, sheet, order, {.weighing = 1, .recorded = 1, .all = true});
    sheet.Row[kNewAsphalt].Value[kSiteWeighed].Set(u"98.5"_s);
    BinDecimalsReleased(r, sheet, order, {.weighing = 1, .recorded = 1, .all = false});
    EXPECT_EQ(W(kNewAsphalt), u"98.5"_s);
    EXPECT_EQ(W(kStonePowder1), u"42.00"_s);
}

// A row the site mix table has and the final table does not name is
// neither shown nor stored: it weighs nothing and counts in no total, so
// the totals are those of the rows shown.
TEST_F(SaisyuGenbaHaigoHyoTest, ARowTheFinalTableDoesNotNameWeighsNothing)
{
    SiteTableSamples::FillBinsRoundingUpMixture(r);
    FullComputation(r);
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        sheet = r.SiteTables[0];
        sheet.Row[2].Name.Clear();
        sheet.Row[2].Value[kSiteWeighed].Clear();
        WeighingRecalculation(r, sheet, order, {.weighing = 0, .recorded = 0, .all = all});
        EXPECT_EQ(W(2), QString());
        EXPECT_EQ(QStringList({W(0), W(1)}), QStringList({u"533"_s, u"196"_s}));
        EXPECT_EQ(StrToFloatSafe(sheet.Total[kSiteWeighed].Str()), 870);
        EXPECT_EQ(StrToFloatSafe(sheet.Total[kSiteRecorded].Str()), 870);
    }
}

// Which row takes the balance: the first of equal largest masses; none when
// no row was rounded, nor when the rows are too small to give it.
TEST_F(SaisyuGenbaHaigoHyoTest, TheFirstLargestRowTakesTheBalanceWhenItCan)
{
    Weigh(0, "100.40");
    Weigh(1, "100.40");
    Weigh(2, "50.30");
    WeighingRecalculation(r, sheet, order, {.weighing = 0, .recorded = 2, .all = false});
    EXPECT_EQ(QStringList({W(0), W(1), W(2)}), QStringList({u"101"_s, u"100"_s, u"50"_s}));

    // Nothing rounded away: the sheet is the site mix table's.
    sheet = r.SiteTables[0];
    WeighingRecalculation(r, sheet, order, {.weighing = 2, .recorded = 2, .all = false});
    EXPECT_EQ(QStringList({W(0), W(1), W(2)}), QStringList({u"100.40"_s, u"100.40"_s, u"50.30"_s}));

    // Three half kilograms weigh two kilograms between them (1.5 rounded
    // up), to the first two; the third shows that it weighs none.
    for (int row = 0; row < 3; ++row)
        Weigh(row, "0.50");
    WeighingRecalculation(r, sheet, order, {.weighing = 0, .recorded = 2, .all = false});
    EXPECT_EQ(QStringList({W(0), W(1), W(2)}), QStringList({u"1"_s, u"1"_s, u"0"_s}));
}

TEST_F(SaisyuGenbaHaigoHyoTest, RecycledRowsCumulateAsTheOptionSays)
{
    for (int b = 0; b < 6; ++b)
        Weigh(b, "100.00");
    Weigh(kRecycled1, "50.00", "R1");
    Weigh(kRecycled2, "30.00", "R2");
    const Decimals dec{.weighing = 2, .recorded = 2, .all = false};

    // "No" with codes 1 to 6 on the bins and 7, 8 on the recycled rows: the
    // recycled rows carry on the bins' running total.
    r.SiteTables[0].RecycledOnlyCumulative = 1;
    RecorderRecalculation(r, sheet, order, dec);
    EXPECT_EQ(R(5), u"600.00"_s);
    EXPECT_EQ(R(kRecycled1), u"650.00"_s);
    EXPECT_EQ(R(kRecycled2), u"680.00"_s);

    // "Yes" with equal codes: recycled aggregate 1 is cumulated first.
    r.SiteTables[0].RecycledOnlyCumulative = 0;
    Code(kRecycled1, 7);
    Code(kRecycled2, 7);
    RecorderRecalculation(r, sheet, order, dec);
    EXPECT_EQ(R(kRecycled1), u"50.00"_s);
    EXPECT_EQ(R(kRecycled2), u"80.00"_s);
    // The order column decides the second pass: recycled aggregate 2 first.
    order[kRecycled2] = 1;
    RecorderRecalculation(r, sheet, order, dec);
    EXPECT_EQ(R(kRecycled2), u"30.00"_s);
    EXPECT_EQ(R(kRecycled1), u"80.00"_s);
}

TEST_F(SaisyuGenbaHaigoHyoTest, FillersAndBindersWithAndWithoutTheBinDecimalsForAll)
{
    Weigh(0, "1000.00");
    Weigh(kAdditiveMaterial, "4.50", "add");
    Weigh(kPigment, "10.00", "pig");
    Weigh(kStonePowder1, "60.25", "SP");
    Weigh(kNewAsphalt, "75.35", "As");
    sheet.Row[kAdditiveMaterial].Value[kSiteRecorded].Set(u"kept"_s);
    Code(kAdditiveMaterial, 0);
    Code(kPigment, 2);
    Code(kStonePowder1, 1);

    // Cleared: the filler with code 0 keeps its cell; the pigment (code 2)
    // cumulates after stone powder 1.
    RecorderRecalculation(r, sheet, order, {.weighing = 2, .recorded = 1, .all = false});
    EXPECT_EQ(R(kAdditiveMaterial), u"kept"_s);
    EXPECT_EQ(R(kStonePowder1), u"60.25"_s);
    EXPECT_EQ(R(kPigment), u"70.25"_s);
    EXPECT_EQ(R(kNewAsphalt), u"75.35"_s);
    // The additive material's row counts in the column total.
    EXPECT_DOUBLE_EQ(ColumnTotal(sheet, kSiteWeighed), 1150.10);

    // Checked: fillers and binders show their own masses in R decimals and
    // the recorded total is the rounded weighed total. Of the stone powder
    // and the asphalt, each half a tenth off a step, the larger takes the
    // tenth their total needs; the bin on a step keeps its mass, and the
    // totals stay the site mix table's.
    WeighingRecalculation(r, sheet, order, {.weighing = 1, .recorded = 1, .all = true});
    EXPECT_EQ(W(kStonePowder1), u"60.2"_s);
    EXPECT_EQ(R(kStonePowder1), u"60.2"_s);
    EXPECT_EQ(R(kPigment), u"10.0"_s);
    EXPECT_EQ(R(kNewAsphalt), u"75.4"_s);
    EXPECT_EQ(W(0), u"1000.0"_s);
    EXPECT_EQ(sheet.Total[kSiteWeighed].Str(), u"1150.1"_s);
    EXPECT_EQ(sheet.Total[kSiteRecorded].Str(), u"1150.1"_s);
}

TEST_F(SaisyuGenbaHaigoHyoTest, EnterTotalsTheColumn)
{
    Weigh(0, "600.00");
    Weigh(1, "399.50");
    sheet.Row[kAdditiveMaterial].Name.Set(u"add"_s);
    sheet.Row[kAdditiveMaterial].Value[kSiteWeighed].Set(u"0.50"_s);
    sheet.Row[0].Value[kSiteA].Set(u"60.0"_s);
    sheet.Row[1].Value[kSiteA].Set(u"39.9"_s);
    ColumnEntered(r, sheet, kSiteA, order, {});
    EXPECT_EQ(sheet.Total[kSiteA].Str(), u"99.90"_s);
    ColumnEntered(r, sheet, kSiteWeighed, order, {});
    EXPECT_EQ(sheet.Total[kSiteWeighed].Str(), u"1000.00"_s);
    EXPECT_EQ(sheet.Total[kSiteRecorded].Str(), u"1000.00"_s);
}

TEST_F(SaisyuGenbaHaigoHyoTest, ABinMassWithOtherCharactersStopsTheReadingsThere)
{
    Weigh(0, "450.00");
    Weigh(1, "1,300.00", "2番ビン");
    Weigh(2, "100.00");
    sheet.Row[2].Value[kSiteRecorded].Set(u"old"_s);
    try {
        RecorderRecalculation(r, sheet, order, {.weighing = 2, .recorded = 1, .all = false});
        FAIL() << "a mass with a separator was taken";
    } catch (const EConvertError& e) {
        // Named by its row and column, saying what the cell takes.
        EXPECT_EQ(e.Message(),
                  u"「2番ビン」の④計量重量\n「1,300.00」はカンマを含んでいます。\n"
                  u"桁区切りのカンマを付けずに入力して下さい。"_s);
    }
    // The first bin was written in this pass; the third keeps the first
    // pass's shortest text.
    EXPECT_EQ(R(0), u"450.0"_s);
    EXPECT_EQ(R(2), u"1850"_s);
}

TEST_F(SaisyuGenbaHaigoHyoTest, CopyAndDecimalsSettings)
{
    EXPECT_TRUE(NeedsInitialCopy(r));
    FullComputation(r);
    CopySiteTable(r);
    EXPECT_FALSE(NeedsInitialCopy(r));
    EXPECT_EQ(r.SiteTables[1].Row[0].Value[kSiteWeighed].Str(), r.SiteTables[0].Row[0].Value[kSiteWeighed].Str());

    // What a copy would replace: nothing of an empty final table or of one
    // like the site mix table (a value written with other decimals is the
    // same); a mass and a name the user put in by their rows.
    EXPECT_EQ(ValuesACopyReplaces(r), QStringList());
    SiteTableRecord& made = r.SiteTables[1];
    made.Row[0].Value[kSiteWeighed].Set(
        FormatFloat(u"0.000"_s, StrToFloatSafe(r.SiteTables[0].Row[0].Value[kSiteWeighed].Str())));
    made.Row[0].Value[kSiteA].Clear();
    made.Total[kSiteRecorded].Clear();
    EXPECT_EQ(ValuesACopyReplaces(r), QStringList());
    made.Row[1].Value[kSiteWeighed].Set(u"201.5"_s);
    made.Row[1].Value[kSiteRecorded].Set(u"1.5"_s);
    made.Row[kPigment].Name.Set(u"弁柄"_s);
    EXPECT_EQ(ValuesACopyReplaces(r), QStringList({u"2番ビン：④⑤"_s, u"弁柄：材料名"_s}));
    std::memset(&made, 0, sizeof made);
    EXPECT_EQ(ValuesACopyReplaces(r), QStringList());

    EXPECT_EQ(WeighingDecimalsSetting(r), u"Saisyu_keiryoketa"_s);
    EXPECT_EQ(RecordedDecimalsSetting(r), u"Saisyu_kirokuketa"_s);
    r.RecycledMaster[0].Name.Set(u"再生骨材13-0"_s);
    EXPECT_EQ(WeighingDecimalsSetting(r), u"Saisyu_keiryoketa_R"_s);
    EXPECT_EQ(RecordedDecimalsSetting(r), u"Saisyu_kirokuketa_R"_s);

    // A missing value is written as 2 before it is read.
    EXPECT_EQ(ReadDecimalsSetting(u"Saisyu_keiryoketa"_s), 2);
    EXPECT_EQ(ReadRegString(u"Saisyu_keiryoketa"_s), u"2"_s);
    WriteRegString(u"Saisyu_kirokuketa"_s, u"1"_s);
    EXPECT_EQ(ReadDecimalsSetting(u"Saisyu_kirokuketa"_s), 1);
    WriteRegString(u"Saisyu_kirokuketa"_s, u"1.5"_s);
    EXPECT_THROW(ReadDecimalsSetting(u"Saisyu_kirokuketa"_s), EConvertError);
}

// What step 16 says on opening about a final table made from an earlier site
// mix table: the asphalt content first when it changed, then every row that
// differs by its name with its columns, ⑤ included; nothing for the user's
// own edits of the final table; a spare field this program did not write
// counts as a table saved before the fingerprint was kept.
TEST_F(SaisyuGenbaHaigoHyoTest, TheNoticeNamesTheContentAndEveryChangedRow)
{
    FullComputation(r);
    CopySiteTable(r);
    SiteTableRecord& made = r.SiteTables[1];
    // Own edits: the recorded masses of a bin and the new asphalt's mass.
    made.Row[0].Value[kSiteRecorded].Set(u"675.0"_s);
    made.Row[kNewAsphalt].Value[kSiteWeighed].Set(u"82.00"_s);
    EXPECT_EQ(SiteTableChangeNotice(r), QString());

    // The site mix table made again at 5.0 %.
    SiteTableSamples::SetLabAsphalt(r, u"5.0"_s, u"5.26"_s, u"5.00"_s);
    FullComputation(r);
    const QString notice = SiteTableChangeNotice(r);
    const QStringList lines = notice.split(u"\r\n"_s);
    ASSERT_GE(lines.size(), 9) << notice.toStdString();
    EXPECT_EQ(lines[0], u"最終現場配合表を作った後で、現場配合表が作り直されています。"_s);
    EXPECT_EQ(lines[1], u"最終現場配合表はアスファルト量 5.5％ で作られています"_s);
    EXPECT_EQ(lines[2], u"現場配合表のアスファルト量は 5.0％ です"_s);
    EXPECT_EQ(lines[3], u"違う値（材料：列）："_s);
    // The largest bin takes the balance of the mixture percentages; the
    // other bins' recorded masses follow it.
    EXPECT_EQ(lines.mid(4, 5), QStringList({u"1番ビン：③④⑤"_s, u"2番ビン：⑤"_s, u"3番ビン：⑤"_s, u"石灰石粉：③④⑤"_s,
                                            u"ストアス60/80：③④⑤"_s}))
        << notice.toStdString();
    EXPECT_TRUE(
        notice.endsWith(u"現場配合表に合わせる時は「初期値」を押して下さい\r\n"
                        u"（修正した値も現場配合表の値になります）"_s));

    // Only the recorded masses differ (the weighing order of the bins turned
    // round), and a row unnamed in both tables holds a mass in the final one:
    // it is named by its place.
    CopySiteTable(r);
    made.Row[kPigment].Value[kSiteRecorded].Set(u"5.00"_s);
    SiteTableSamples::SetOrder(r, 0, 3);
    SiteTableSamples::SetOrder(r, 2, 1);
    ComputeRecorded(r);
    EXPECT_EQ(SiteTableChangeNotice(r).split(u"\r\n"_s).mid(1, 5),
              QStringList({u"違う値（材料：列）："_s, u"1番ビン：⑤"_s, u"2番ビン：⑤"_s, u"3番ビン：⑤"_s, u"顔料：⑤"_s}))
        << SiteTableChangeNotice(r).toStdString();

    // A spare field this program did not write: told by the content alone.
    for (const char* text : {"x", "0123456789ab", "ABCDEFGHIJKW"}) {
        SCOPED_TRACE(text);
        made.Reserved.Set(QString::fromUtf8(text));
        EXPECT_EQ(SiteTableChangeNotice(r), QString());
    }
    SiteTableSamples::SetLabAsphalt(r, u"5.5"_s, u"5.82"_s, u"5.50"_s);
    FullComputation(r);
    EXPECT_TRUE(
        SiteTableChangeNotice(r).startsWith(u"最終現場配合表はアスファルト量 5.0％ で作られています\r\n"
                                            u"現場配合表のアスファルト量は 5.5％ です\r\n"_s))
        << SiteTableChangeNotice(r).toStdString();
}

// The notice names a value only when its number changed: at whole
// kilograms the final table writes the asphalt's 99.00 kg as 99 and the
// batch of 1500.00 kg as 1500, the same masses.
TEST_F(SaisyuGenbaHaigoHyoTest, TheNoticeNamesOnlyValuesWhoseNumberChanged)
{
    SiteTableSamples::FillBinsRoundingUpMixture(r);
    FullComputation(r);
    CopySiteTable(r);
    SiteTableRecord& made = r.SiteTables[1];
    WeighingRecalculation(r, made, order, {.weighing = 0, .recorded = 0, .all = true});
    ASSERT_EQ(made.Row[kNewAsphalt].Value[kSiteWeighed].Str(), u"99"_s);
    ASSERT_EQ(made.Total[kSiteWeighed].Str(), u"1500"_s);

    // The site mix table made again with the bins weighed the other way round.
    SiteTableSamples::SetOrder(r, 0, 3);
    SiteTableSamples::SetOrder(r, 2, 1);
    ComputeRecorded(r);
    const QString notice = SiteTableChangeNotice(r);
    EXPECT_EQ(notice.split(u"\r\n"_s).mid(1, 5),
              QStringList({u"違う値（材料：列）："_s, u"1番ビン：④⑤"_s, u"2番ビン：④⑤"_s, u"3番ビン：⑤"_s, QString()}))
        << notice.toStdString();
}

// Which recorded masses a recalculation writes decides which the user may
// type: for every row, code (the record's and the order column's), option,
// mass and box, a cell said to be written is written, and one said not to
// be keeps what it shows.
TEST_F(SaisyuGenbaHaigoHyoTest, TheRecordedMassesSaidToBeComputedAreTheOnesTheRecalculationWrites)
{
    for (int k = 0; k < kSiteRows; ++k)
        Weigh(k, "10.00");
    const SiteTableRecord weighed = r.SiteTables[0];
    for (int row = 0; row < kSiteRows; ++row)
        for (int code = 0; code <= 9; ++code)
            for (bool shownAlike : {true, false})
                for (int options = 0; options < 4; ++options)
                    for (bool massed : {true, false})
                        for (bool all : {false, true}) {
                            SCOPED_TRACE(testing::Message()
                                         << "row " << row << " code " << code << " shown " << shownAlike << " options "
                                         << options << " mass " << massed << " all " << all);
                            Code(row, code);
                            order[row] = shownAlike ? code : 0;
                            r.SiteTables[0] = weighed;
                            r.SiteTables[0].RecycledOnlyCumulative = options & 1;
                            r.SiteTables[0].BindersCumulative = options >> 1;
                            sheet = r.SiteTables[0];
                            if (!massed)
                                sheet.Row[row].Value[kSiteWeighed].Clear();
                            for (SiteMixRow& each : sheet.Row)
                                each.Value[kSiteRecorded].Set(u"?"_s);
                            const Decimals dec{.weighing = 2, .recorded = 1, .all = all};
                            const bool said = RecordedByRecalculation(r, sheet, row, order, dec);
                            RecorderRecalculation(r, sheet, order, dec);
                            EXPECT_EQ(said, R(row) != u"?"_s) << R(row).toStdString();
                        }
}

// The box cleared gives every row back what it showed before it was ticked,
// at every recorder decimals and whatever the stone powder's weighing code:
// also a recorded mass no pass writes (code 0, the pigment's default, or one
// outside the order), which would keep the box's rounding (42.60 read as
// "43"), and one the user had typed there. Not knowing what it showed (a
// table stored ticked), such a cell takes the site mix table's text.
TEST_F(SaisyuGenbaHaigoHyoTest, ClearingTheBinDecimalsForAllGivesEveryRowBackWhatItShowedBefore)
{
    Weigh(0, "900.00");
    Weigh(kStonePowder1, "42.60", "SP");
    Weigh(kNewAsphalt, "57.40", "As");
    r.SiteTables[0].Row[kStonePowder1].Value[kSiteRecorded].Set(u"42.60"_s);
    auto rows = [](const SiteTableRecord& t) {
        QStringList texts;
        for (const SiteMixRow& row : t.Row)
            texts << row.Value[kSiteWeighed].Str() + u"|"_s + row.Value[kSiteRecorded].Str();
        return texts;
    };
    for (int code = 0; code <= 5; ++code)
        for (int rec = 0; rec <= 2; ++rec)
            for (const char* typed : {"", "40"}) {
                SCOPED_TRACE(testing::Message() << "code " << code << " decimals " << rec << " typed " << typed);
                Code(kStonePowder1, code);
                const Decimals off{.weighing = 2, .recorded = rec, .all = false};
                sheet = r.SiteTables[0];
                WeighingRecalculation(r, sheet, order, off);
                if (*typed && !RecordedByRecalculation(r, sheet, kStonePowder1, order, off))
                    sheet.Row[kStonePowder1].Value[kSiteRecorded].Set(QString::fromUtf8(typed));
                const SiteTableRecord before = sheet;
                WeighingRecalculation(r, sheet, order, {.weighing = 2, .recorded = rec, .all = true});
                EXPECT_EQ(R(kStonePowder1), FormatFloat(DecimalMask(rec), 42.60));
                SiteTableRecord unknown = sheet;
                BinDecimalsReleased(r, sheet, order, off, &before);
                EXPECT_EQ(rows(sheet), rows(before));
                BinDecimalsReleased(r, unknown, order, off);
                const bool free = code == 0 || code == 5;
                EXPECT_EQ(unknown.Row[kStonePowder1].Value[kSiteRecorded].Str(),
                          free ? u"42.60"_s : before.Row[kStonePowder1].Value[kSiteRecorded].Str());
            }
}

// A stored table whose mass totals are not what its rows give (1000.00 over
// rows of 705.50) has them made from its rows; totals that are, also
// written with other decimals or rounded by the box, keep their texts.
TEST_F(SaisyuGenbaHaigoHyoTest, MassTotalsFollowTheRows)
{
    Weigh(0, "605.50");
    Weigh(kNewAsphalt, "100.00", "As");
    const struct {
        const char* weighed;
        const char* recorded;
        Decimals dec;
        const char* weighedAfter;
        const char* recordedAfter;
    } cases[] = {
        {"1000.00", "1000.00", {}, "705.50", "705.50"},
        {"705.5", "705.50", {}, "705.5", "705.50"},
        {"705.50", "", {}, "705.50", "705.50"},
        {"1000", "1000", {.weighing = 0, .recorded = 0, .all = true}, "706", "706"},
        {"706", "705.5", {.weighing = 0, .recorded = 0, .all = true}, "706", "705.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weighed);
        sheet = r.SiteTables[0];
        sheet.Total[kSiteWeighed].Set(QString::fromUtf8(c.weighed));
        sheet.Total[kSiteRecorded].Set(QString::fromUtf8(c.recorded));
        const bool changed = MassTotalsFollowRows(sheet, c.dec);
        EXPECT_EQ(sheet.Total[kSiteWeighed].Str(), QString::fromUtf8(c.weighedAfter));
        EXPECT_EQ(sheet.Total[kSiteRecorded].Str(), QString::fromUtf8(c.recordedAfter));
        EXPECT_EQ(changed,
                  std::strcmp(c.weighed, c.weighedAfter) != 0 || std::strcmp(c.recorded, c.recordedAfter) != 0);
    }
}
