#include <gtest/gtest.h>

#include <cstring>

#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "design/KotuHaigo.h"
#include "design/SaisyuGenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "report/BlendArithmetic.h"
#include "report/DesignReport.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/SiteTableSamples.h"

using namespace Qt::StringLiterals;

namespace {

// Every page of the report prints its figures from the one stored state of
// the steps it reads, and the print's warning names each page that holds a
// figure of a step that no longer follows: the recycled sample design read
// back from the PDF as a user reads it.
class PageStateTest : public ReportTestEnv {
protected:
    // The sample design with its recycled aggregate in the blend's sixth
    // column, where the blending step lays it out and the later steps find
    // it; the summary sheet's share typed over (29.4, "２９") so that a page
    // reading it shows.
    void Fill()
    {
        ReportSamples::FillSiteSteps(R(), true);
        R().KotuIndex[kKotuRecycled0] = 6;
        for (int row = 0; row < 15; ++row)
            if (R().SummaryMixHeadings[row].Str() == u"再生骨材13-0"_s)
                R().SummaryAggregateRatios[row].Set(u"29.4"_s);
    }
    // The blend's ratios changed in its step (the recycled aggregate 30.4 →
    // 25.4, 6号砕石 20.0 → 25.0) and the density correction left as it was.
    void ChangeTheBlend()
    {
        ASSERT_EQ(R().KotuHaigoTable[5][0].Str(), u"再生骨材13-0"_s);
        ASSERT_EQ(R().KotuHaigoTable[3][0].Str(), u"6号砕石"_s);
        R().KotuHaigoTable[5][1].Set(u"25.4"_s);
        R().KotuHaigoTable[3][1].Set(u"25.0"_s);
    }
    // The warning's items when step `step` no longer follows, every item ticked.
    QList<int> Listed(int step)
    {
        ReportChecks all{};
        all.fill(true);
        return report.ItemsMadeFromStep(all, step);
    }
    // Reads the first page of the PDF whose text holds `text`; 0 when none.
    int ReadPageWith(const QString& text)
    {
        for (int page = 1; page <= ReadPdfInfo(pdf).pages; ++page) {
            ReadPage(page);
            if (Joined().contains(text))
                return page;
        }
        return 0;
    }
    // The words of the band y1..y2 (cm) that lie between x1 and x2.
    QStringList WordsIn(double x1, double y1, double x2, double y2) const
    {
        QStringList in;
        for (const PdfWord& w : words)
            if (w.box.center().x() >= x1 && w.box.center().x() <= x2 && w.box.center().y() >= y1 &&
                w.box.center().y() <= y2)
                in << w.text;
        return in;
    }
    TDesignReport report;
};

// The blend's ratios changed and the density correction closed: the cover
// and the laboratory group's heading print the share the correction's
// ratios in force hold, which every later step took, and are named with
// the pages made from the correction; the blend's page, read from the blend
// alone, prints its new ratios and is not named. Applied, the correction
// puts its ratios on the blend's page, which is then named too.
TEST_F(PageStateTest, ThePagesOfTheRatiosInForceAreNamedWithTheDensityCorrection)
{
    Fill();
    ChangeTheBlend();
    const QList<int> fromCorrection = Listed(3);
    for (int item : {1, 2, 3, 6, 7, 8, 9, 12, 15, 18})
        EXPECT_TRUE(fromCorrection.contains(item)) << item;
    EXPECT_FALSE(fromCorrection.contains(5));
    EXPECT_FALSE(fromCorrection.contains(4)) << "the dose is read from its own test points";
    EXPECT_TRUE(Listed(2).contains(5));

    PrintToPdf(report, {1, 3, 5}, u"blend-changed.pdf"_s);
    EXPECT_EQ(Band(12.0, 13.0), u"再生骨材配合率：３０％"_s);
    ASSERT_NE(ReadPageWith(u"骨材性状"_s), 0);
    EXPECT_TRUE(Band(3.0, 3.8).endsWith(u"（配合率３０％）"_s)) << Band(3.0, 3.8).toStdString();
    ASSERT_NE(ReadPageWith(u"合成粒度の計算"_s), 0);
    const QString blend = Joined();
    EXPECT_TRUE(blend.contains(u"25.4"_s) && blend.contains(u"25.0"_s)) << blend.toStdString();
    EXPECT_FALSE(blend.contains(u"30.4"_s)) << "the correction's ratio beside the blend's gradings";

    // The correction applied: its corrected ratios (30.8 for the recycled
    // aggregate) are the design's, on the cover and the blend's page alike.
    R().HijyuhoseiSentaku = 0;
    EXPECT_TRUE(Listed(3).contains(5));
    PrintToPdf(report, {1, 5}, u"blend-changed-corrected.pdf"_s);
    EXPECT_EQ(Band(12.0, 13.0), u"再生骨材配合率：３１％"_s);
    ASSERT_NE(ReadPageWith(u"補正後合成粒度"_s), 0);
    EXPECT_TRUE(Joined().contains(u"30.8"_s)) << Joined().toStdString();

    // A layout of the blend that has moved on since (its column pointing at
    // 石灰石粉's entry) leaves the table's own entry of the aggregate.
    R().KotuIndex[kKotuRecycled0] = 7;
    PrintToPdf(report, {1}, u"layout-moved.pdf"_s);
    EXPECT_EQ(Band(12.0, 13.0), u"再生骨材配合率：３１％"_s);

    // A design not yet at the density correction takes the blend's share;
    // with no step holding one, the summary sheet's.
    for (auto& entry : R().HijyuhoseiTable)
        for (auto& cell : entry)
            cell.Clear();
    EXPECT_TRUE(Listed(2).contains(1));
    PrintToPdf(report, {1}, u"blend-only.pdf"_s);
    EXPECT_EQ(Band(12.0, 13.0), u"再生骨材配合率：２５％"_s);
    for (auto& column : R().KotuHaigoTable)
        for (auto& cell : column)
            cell.Clear();
    EXPECT_FALSE(Listed(2).contains(1));
    PrintToPdf(report, {1}, u"summary-only.pdf"_s);
    EXPECT_EQ(Band(12.0, 13.0), u"再生骨材配合率：２９％"_s);
}

// The plant's batch changed after the site mix table was weighed: both site
// tables print the batch their rows were weighed for, in their formula and
// beside their total, and are named with the site mix table.
TEST_F(PageStateTest, ASiteTablePrintsTheBatchItWasWeighedFor)
{
    Fill();
    MixturePlant(R()).BatchWeight.Set(u"1500"_s);
    const QList<int> fromSiteTable = Listed(13);
    for (int item : {2, 15, 18})
        EXPECT_TRUE(fromSiteTable.contains(item)) << item;
    EXPECT_FALSE(fromSiteTable.contains(14));
    // The final table rounded to its own decimals still weighs that batch.
    R().SiteTables[1].Total[kSiteWeighed].Set(u"1000.00"_s);
    const double X = 2.5, Y = 2.5;
    // Ten rows: the totals row's top.
    const double totals = Y + 3.2 + 0.8 * 10;
    for (int item : {15, 18}) {
        SCOPED_TRACE(item);
        PrintToPdf(report, {item}, u"batch-%1.pdf"_s.arg(item));
        EXPECT_EQ(WordsIn(X + 11.4, Y + 2.4, X + 12.5, Y + 3.2).join(QString()), u"×1000"_s);
        EXPECT_EQ(WordsIn(X + 14.5, totals, X + 16.5, totals + 0.4), QStringList{u"1000"_s});
        EXPECT_FALSE(Joined().contains(u"1500"_s));
    }

    // A batch weighed at a half kilogram prints as the plant writes one.
    R().SiteTables[0].Total[kSiteWeighed].Set(u"1000.50"_s);
    PrintToPdf(report, {15}, u"batch-half.pdf"_s);
    EXPECT_EQ(WordsIn(X + 14.5, totals, X + 16.5, totals + 0.4), QStringList{u"1000.5"_s});
    // Nothing weighed yet: the plant's batch.
    for (auto& row : R().SiteTables[0].Row)
        row.Value[kSiteWeighed].Clear();
    R().SiteTables[0].Total[kSiteWeighed].Clear();
    PrintToPdf(report, {15}, u"batch-unweighed.pdf"_s);
    EXPECT_EQ(WordsIn(X + 14.5, totals, X + 16.5, totals + 0.4), QStringList{u"1500"_s});
}

// The final table made with the bins (and recycled rows) at whole
// kilograms and the fillers' box clear weighs what its rounded rows weigh,
// a little off its batch: it prints the batch it was made for in its
// formula and beside its total, and that weighed sum as its total.
TEST_F(PageStateTest, AFinalTableOfRoundedBinsPrintsItsBatchAndItsWeighedTotal)
{
    const double X = 2.5, Y = 2.5;
    for (const char* batch : {"1000", "1500"}) {
        SCOPED_TRACE(batch);
        SiteTableSamples::FillThreeBinMixture(R());
        MixturePlant(R()).BatchWeight.Set(QString::fromUtf8(batch));
        GenbaHaigoHyo::FullComputation(R());
        SaisyuGenbaHaigoHyo::CopySiteTable(R());
        int32_t order[15];
        std::memcpy(order, R().WeighingOrder, sizeof order);
        SaisyuGenbaHaigoHyo::WeighingRecalculation(R(), R().SiteTables[1], order,
                                                   {.weighing = 0, .recorded = 2, .all = false});
        const QString weighed = R().SiteTables[1].Total[kSiteWeighed].Str();
        ASSERT_NE(StrToFloatSafe(weighed), StrToFloatSafe(QString::fromUtf8(batch))) << weighed.toStdString();
        PrintToPdf(report, {18}, u"batch-rounded-bins-%1.pdf"_s.arg(QString::fromUtf8(batch)));
        const double totals = Y + 3.2 + 0.8 * SiteTableRows(R(), 1);
        EXPECT_EQ(WordsIn(X + 11.4, Y + 2.4, X + 12.5, Y + 3.2).join(QString()), u"×"_s + QString::fromUtf8(batch));
        EXPECT_EQ(WordsIn(X + 14.5, totals, X + 16.5, totals + 0.4), QStringList{QString::fromUtf8(batch)});
        EXPECT_EQ(WordsIn(X + 10.5, totals + 0.4, X + 12.5, totals + 0.8), QStringList{weighed});
    }
}

// Step 5 stored anew at contents 0.3 higher and the theoretical maximum
// density not made again: the laboratory mix table prints, beside that
// step's percentages, the contents and outer amounts they were computed at,
// in its cases, its remarks and its worked example alike.
TEST_F(PageStateTest, TheLabMixTablePrintsTheContentsItsPercentagesWereMadeAt)
{
    Fill();
    PrintToPdf(report, {8}, u"lab-mix-before.pdf"_s);
    const QString before = Joined();
    const double old = 1.64, additive = 0.16;
    auto storeContents = [&](double step, double additiveNow) {
        for (int c = 0; c < 5; ++c) {
            const double x = 4.5 + 0.5 * c + step;
            const double outer = RoundDigits(2, x / (100 - x) * 100);
            R().AsRyo[c].Set(FormatFloat(u"0.0"_s, x));
            R().SotowariAsRyo[c].Set(FormatFloat(u"0.00"_s, outer));
            R().SinAsRyoSotowari[c].Set(FormatFloat(u"0.00"_s, outer - old - additiveNow));
        }
        R().TenkazaiRyo.Set(FormatFloat(u"0.00"_s, additiveNow));
    };
    storeContents(0.3, additive);
    EXPECT_TRUE(Listed(7).contains(8));
    PrintToPdf(report, {8}, u"lab-mix-contents-changed.pdf"_s);
    SavePdfPageShot(pdf, 1, u"lab-mix-contents-changed.png"_s);
    EXPECT_TRUE(Joined() == before) << Joined().toStdString();
    // The first case at 4.5 %: its new asphalt 2.91 (外割) and 2.78 (内割).
    EXPECT_TRUE(Joined().contains(u"再生アス量4.5％"_s));
    EXPECT_TRUE(Joined().contains(u"2.912.78"_s));
    for (const char* step5 : {"4.80", "3.24", "6.80"})
        EXPECT_FALSE(Joined().contains(QString::fromUtf8(step5))) << step5;
    EXPECT_EQ(StalePartsNote(R(), 8, 7), QString()) << "the page is of one state";
    // A sixth content taken on since: a case the step computed none of.
    R().AsRyo[5].Set(u"7.3"_s);
    R().SotowariAsRyo[5].Set(u"7.87"_s);
    R().SinAsRyoSotowari[5].Set(u"6.07"_s);
    const LabMixCases cases = LabMixCaseFigures(R(), 6);
    ASSERT_EQ(cases.Cases.size(), 6);
    EXPECT_EQ(cases.Cases[5].Content, QString());
    EXPECT_EQ(cases.Cases[5].NewAsphaltOuter, QString());
    EXPECT_EQ(cases.Cases[0].Content, u"4.5"_s);
    for (auto* field : {&R().AsRyo[5], &R().SotowariAsRyo[5], &R().SinAsRyoSotowari[5]})
        field->Clear();

    // The additive's amount stored anew too: no content gives the
    // percentages with it, and the table keeps step 5's figures, which the
    // print's warning tells apart from the percentages.
    storeContents(0.3, 0.30);
    PrintToPdf(report, {8}, u"lab-mix-additive-changed.pdf"_s);
    EXPECT_TRUE(Joined().contains(u"再生アス量4.8％"_s));
    EXPECT_TRUE(Listed(7).contains(8));
    EXPECT_EQ(StalePartsNote(R(), 8, 7), u"（外割の新アス量と再生用添加剤、再生アス量を除く）"_s);
    EXPECT_EQ(StalePartsNote(R(), 8, 5), QString()) << "step 5 of the state before too";
}

// The density correction stored anew with other ratios and the theoretical
// maximum density not made again: the laboratory mix table prints the
// ratios its percentages were computed from, over its columns and in its
// worked example, the recycled aggregate's without the old asphalt the step
// holds with it.
TEST_F(PageStateTest, TheLabMixTablePrintsTheRatiosItsPercentagesWereMadeFrom)
{
    Fill();
    PrintToPdf(report, {8}, u"lab-mix-ratios-before.pdf"_s);
    const QString before = Joined();
    ASSERT_TRUE(before.contains(u"6号砕石20.019.09"_s)) << before.toStdString();
    ASSERT_TRUE(before.contains(u"再生13-032.0430.4"_s)) << before.toStdString();
    const struct {
        int entry;
        const char* ratio;
    } stored[] = {{4, "25.0"}, {5, "7.6"}, {6, "25.4"}, {3, "13.0"}};
    for (const auto& s : stored) {
        R().HijyuhoseiTable[s.entry][1].Set(QString::fromUtf8(s.ratio));
        R().HijyuhoseiTable[s.entry][4].Set(QString::fromUtf8(s.ratio));
    }
    PrintToPdf(report, {8}, u"lab-mix-ratios-changed.pdf"_s);
    EXPECT_TRUE(Joined() == before) << Joined().toStdString();
    for (const char* anew : {"25.4", "25.0", "7号砕石7.6", "13.0"})
        EXPECT_FALSE(Joined().contains(QString::fromUtf8(anew))) << anew;
}

// The summary sheet holds the results of every step, each row copied as
// its step ended: the print's warning says, beside the sheet, which of its
// rows are of the state before a step that no longer follows (its own
// and those of the steps made from it), by the shorter list (a blend changed and left at the density correction:
// the laboratory mix's grading is the new blend's, every row after it of
// the old ratios).
TEST_F(PageStateTest, TheSummarySheetsRowsOfTheStateBeforeAreNamed)
{
    Fill();
    const struct {
        int step;
        const char* note;
    } cases[] = {{2, ""},
                 {3, "（合成粒度の室内配合の行を除く）"},
                 // The site steps are not made from the standard test.
                 {11, "（マーシャル試験性状値の室内の行）"},
                 {13, "（抽出粒度、マーシャル試験性状値のプラント、最終現場配合表の行）"},
                 {16, "（最終現場配合表の行）"},
                 {17, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(SummaryStaleRowsNote(R(), c.step).toStdString(), c.note) << c.step;
    // A row without results is of no state.
    for (auto& cell : R().SummaryLabGrading)
        cell.Clear();
    EXPECT_EQ(SummaryStaleRowsNote(R(), 3), QString());

    // The blend's page with the density correction applied: its blend
    // before the correction is the blend's own.
    EXPECT_EQ(StalePartsNote(R(), 5, 3), QString()) << "one table of the blend's";
    R().HijyuhoseiSentaku = 0;
    EXPECT_EQ(StalePartsNote(R(), 5, 3), u"（補正前合成粒度の表を除く）"_s);
    EXPECT_EQ(StalePartsNote(R(), 5, 2), QString());
    EXPECT_EQ(StalePartsNote(R(), 8, 3), QString());
}

// Another recycled aggregate put in the first one's slot, the steps not yet
// made again: every table row of the old one prints the name stored with it.
TEST_F(PageStateTest, ARowOfAMaterialSwappedOutPrintsItsStoredName)
{
    Fill();
    R().RecycledMaster[0].Name.Set(u"再生骨材20-0"_s);
    R().RecycledMaster[0].PrintName.Set(u"再生20-0"_s);
    const struct {
        int item;
        const char* caption;
    } pages[] = {{5, "合成粒度の計算"},
                 {6, "骨材配合"},
                 {8, "室内配合表"},
                 {9, "理論最大密度"},
                 {12, "設定アスファルト量における室内配合"},
                 {15, "現場配合表"},
                 {18, "最終現場配合表"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.item);
        PrintToPdf(report, {page.item}, u"swapped-%1.pdf"_s.arg(page.item));
        ASSERT_NE(ReadPageWith(QString::fromUtf8(page.caption)), 0);
        EXPECT_TRUE(Joined().contains(u"再生骨材13-0"_s)) << Joined().toStdString();
        EXPECT_FALSE(Joined().contains(u"再生20-0"_s));
    }
}

// The recycled aggregate swapped and the results page shown again, which
// heads its columns with the materials of now: the summary sheet prints the
// figures of the old aggregate under the name the steps that made them
// stored, in the mix proportions and in the final site mix table.
TEST_F(PageStateTest, TheSummarySheetNamesFiguresByTheMaterialTheyWereMadeFor)
{
    Fill();
    R().RecycledMaster[0].Name.Set(u"再生骨材20-0"_s);
    R().RecycledMaster[0].PrintName.Set(u"再生20-0"_s);
    // The page's headings follow the materials; the figures stay in their columns.
    for (auto* headings : {R().SummaryMixHeadings, R().SummarySiteHeadings})
        for (int k = 0; k < 15; ++k)
            if (headings[k].Str() == u"再生骨材13-0"_s)
                headings[k].Set(u"再生骨材20-0"_s);
    PrintToPdf(report, {2}, u"summary-swapped.pdf"_s);
    SavePdfPageShot(pdf, 1, u"summary-swapped.png"_s);
    const QString mixNames = Band(18.02, 18.388), finalNames = Band(25.38, 26.116);
    EXPECT_TRUE(mixNames.contains(u"再生骨材13-0"_s)) << mixNames.toStdString();
    EXPECT_FALSE(mixNames.contains(u"20-0"_s)) << mixNames.toStdString();
    EXPECT_TRUE(finalNames.contains(u"再生骨材13-0"_s)) << finalNames.toStdString();
    EXPECT_FALSE(finalNames.contains(u"20-0"_s)) << finalNames.toStdString();
}

}  // namespace
