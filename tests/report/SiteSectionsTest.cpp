#include <gtest/gtest.h>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <vector>

#include "data/DataEntrySequence.h"
#include "data/SummaryTables.h"
#include "design/GenbaHaigoHyo.h"
#include "design/GenbaHaigoSiken.h"
#include "design/SaisyuGenbaHaigoHyo.h"
#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "report/DesignReport.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/SiteTableSamples.h"

using namespace Qt::StringLiterals;

namespace {

// Report items 14 to 18 of the sample mixture after the site steps, and the
// whole report; positions are cm on the paper.
class SiteSectionsTest : public ReportTestEnv {
protected:
    void Fill(bool recycled) { ReportSamples::FillSiteSteps(R(), recycled); }
    // Prints all eighteen items; the cover first, the summary sheet second.
    void PrintWholeReport(const char* name, int pages)
    {
        PrintToPdf(report, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, QString::fromUtf8(name));
        EXPECT_EQ(ReadPdfInfo(pdf).pages, pages);
        EXPECT_TRUE(PdfLayoutText(pdf, 1).remove(QRegularExpression(u"\\s"_s)).contains(u"配合設計書"_s));
        EXPECT_TRUE(PdfLayoutText(pdf, 2).remove(QRegularExpression(u"\\s"_s)).contains(u"配合設定総括表"_s));
    }
    TDesignReport report;
};

TEST_F(SiteSectionsTest, TheWholeRecycledReportPrintsEveryItemInOrder)
{
    Fill(true);
    PrintWholeReport("report-recycled.pdf", 15);
    EXPECT_EQ(MissingInOrder(PdfText(pdf), ReportSamples::WholeReportHeadings(true)), QStringList());
}

TEST_F(SiteSectionsTest, ThePlainReportLeavesTheRecycledItemsOut)
{
    Fill(false);
    PrintWholeReport("report-plain.pdf", 11);
    EXPECT_EQ(MissingInOrder(PdfText(pdf), ReportSamples::WholeReportHeadings(false)), QStringList());
    const QString all = PdfText(pdf).remove(QRegularExpression(u"\\s"_s));
    for (const QString& recycledOnly : {u"設計針入度への調整"_s, u"骨材配合表"_s, u"新アスファルト量の計算"_s,
                                        u"抽出試験"_s, u"回収アスファルトの針入度"_s})
        EXPECT_FALSE(all.contains(recycledOnly)) << recycledOnly.toStdString();
}

// Item 14 alone: the site group's heading, the section from 3.8 cm at 2.5 cm.
TEST_F(SiteSectionsTest, HotBinGradingColumnsNamesAndDashes)
{
    Fill(true);
    HotBinRecord* bins = R().SiteMixTestBlock.HotBin;
    bins[4].Name.Set(u"未登録材料"_s);  // not a plant bin, not a material
    ShortString<8>* blended = R().SiteMixTestBlock.BlendedGrading;
    blended[0].Set(u"100.0"_s);
    blended[1].Set(u"100.0"_s);
    blended[2].Set(u"97.0"_s);
    PrintToPdf(report, {14}, "hot-bins.pdf");
    const double X = 2.5, T1 = 3.8 + 1.6, H = 0.4 * (8 + 3), T2 = T1 + H + 0.4;
    // Seven columns of 12.4/7 cm: bin, recycled print name, stone powder.
    const double w1 = 12.4 / 7;
    EXPECT_TRUE(AnyIn(u"1番ビン"_s, X + 3.6, T1 + 0.4, X + 3.6 + w1, T1 + 0.8)) << Where(u"1番ビン"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"再生13-0"_s, X + 3.6 + 5 * w1, T1 + 0.4, X + 3.6 + 6 * w1, T1 + 0.8));
    EXPECT_TRUE(AnyIn(u"石灰石粉"_s, X + 3.6 + 6 * w1, T1 + 0.4, X + 16, T1 + 0.8));
    // A column of neither prints the name stored with it over its figures.
    EXPECT_TRUE(AnyIn(u"未登録材料"_s, X + 3.6 + 4 * w1, T1 + 0.4, X + 3.6 + 5 * w1, T1 + 0.8))
        << Where(u"未登録"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"17.7"_s, X + 3.6 + 4 * w1, T1 + 0.8, X + 3.6 + 5 * w1, T1 + 1.2)) << "its ratio stays";
    // Products in columns of 9.4/7 cm; the last product of the stone powder.
    const double w2 = 9.4 / 7;
    EXPECT_TRUE(AnyIn(bins[6].Weighted[7].Str(), X + 3.6 + 6 * w2, T2 + 1.2 + 2.8, X + 13, T2 + 1.2 + 3.2));
    // 100 on 19.0 and 13.2: "-" on 19.0, the value on 13.2 above 97.0.
    EXPECT_TRUE(AnyIn(u"-"_s, X + 13, T2 + 1.2, X + 14.5, T2 + 1.6)) << Where(u"-"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"100.0"_s, X + 13, T2 + 1.6, X + 14.5, T2 + 2.0));
    EXPECT_TRUE(AnyIn(u"97.0"_s, X + 13, T2 + 2.0, X + 14.5, T2 + 2.4));
    EXPECT_TRUE(Joined().contains(u"[注]合成粒度は、再生骨材の配合率を一定として試算により求めた。"_s));
    EXPECT_EQ(Band(T2 + H + 0.6, T2 + H + 1.0), u"図－1合成粒度曲線図"_s);

    Fill(false);
    PrintToPdf(report, {14}, "hot-bins-plain.pdf");
    EXPECT_FALSE(Joined().contains(u"[注]"_s));
    EXPECT_TRUE(AnyIn(u"石灰石粉"_s, X + 3.6 + 5 * 12.4 / 6, T1 + 0.4, X + 16, T1 + 0.8)) << "six columns";
}

// Item 14 of a stone powder without passing on the three coarse sieves: the
// step counts its whole ratio there, and the table prints that share, so
// that each row adds up to its blended grading.
TEST_F(SiteSectionsTest, HotBinRowsAddUpToTheirBlendedGrading)
{
    Fill(false);
    HotBinRecord& powder = R().SiteMixTestBlock.HotBin[5];
    ASSERT_EQ(powder.Name.Str(), u"石灰石粉"_s);
    for (int s = 0; s < 3; ++s)
        powder.Passing[s].Clear();
    TGenbaHaigoSiken::ComputeHotBinBlend(R());
    PrintToPdf(report, {14}, "hot-bins-rows.pdf");
    const double X = 2.5, top = 3.8 + 1.6 + 0.4 * (8 + 3) + 0.4 + 1.2, w2 = 9.4 / 6;
    const std::vector<BlendRow> rows = BlendRows(X, top, 8);
    const QStringList faults = RowsNotAddingUp(rows);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (const BlendRow& row : rows)
        EXPECT_EQ(row.products.size(), 6) << row.products.join(u' ').toStdString();
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(AnyIn(u"3.0"_s, X + 3.6 + 5 * w2, top + 0.4 * k, X + 13, top + 0.4 * (k + 1)))
            << k << " " << Where(u"3.0"_s).toStdString();
}

// Item 15 alone from 2.5 cm at 2.5 cm: body row i from 5.7 + 0.8 i.
TEST_F(SiteSectionsTest, SiteMixTableWeighingOrderFollowsTheRecordingChoices)
{
    Fill(true);
    const double X = 2.5, Y = 2.5;
    auto order = [&](int i) {
        const QString text = u"「"_s + QString::number(i + 1) + u"」"_s;
        return AnyIn(text, X + 10.6, Y + 3.2 + 0.8 * i, X + 12.5, Y + 3.6 + 0.8 * i);
    };
    PrintToPdf(report, {15}, "site-table.pdf");
    EXPECT_EQ(Band(Y + 0.8, Y + 1.2), u"表－1現場配合表"_s);
    EXPECT_TRUE(AnyIn(u"新アスファルト"_s, X + 2.5, Y + 3.2, X + 4.5, Y + 4.0))
        << Where(u"新アスファルト"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"186.2"_s, X + 10.5, Y + 5.2, X + 12.5, Y + 5.6)) << "weighed mass of bin 1";
    EXPECT_TRUE(AnyIn(u"19.6"_s, X + 6.5, Y + 5.2, X + 8.5, Y + 5.6)) << "its mix (B)";
    for (int i : {0, 1, 2, 6, 7, 8, 9})
        EXPECT_TRUE(order(i)) << i;
    EXPECT_TRUE(AnyIn(u"⑥"_s, X + 6.5, Y + 3.2 + 8.0, X + 7.5, Y + 3.6 + 8.0));
    EXPECT_TRUE(Joined().contains(u"[注]「」内の数値は、計量・記録順番を示す"_s));
    EXPECT_TRUE(AnyIn(u"1000"_s, X + 14.5, Y + 11.2, X + 16.5, Y + 11.6)) << "batch weight by the totals";

    // Binders weighed apart, recycled aggregate counted with the others,
    // one stone powder left: none of those rows carries its order.
    R().SiteTables[0].BindersCumulative = 1;
    R().SiteTables[0].RecycledOnlyCumulative = 0;
    R().StonePowderMaster[1].Name.Clear();
    PrintToPdf(report, {15}, "site-table-cumulative.pdf");
    for (int i : {0, 1, 7, 8, 9})
        EXPECT_FALSE(order(i)) << i;
    for (int i : {2, 6})
        EXPECT_TRUE(order(i)) << i;
    EXPECT_TRUE(AnyIn(u"回収ダスト"_s, X + 2.5, Y + 10.4, X + 4.5, Y + 11.2))
        << "no longer a material: the name stored with the row";
    EXPECT_TRUE(AnyIn(u"9.5"_s, X + 10.5, Y + 10.8, X + 12.5, Y + 11.2)) << "and its values";
}

TEST_F(SiteSectionsTest, PlainAndEmptySiteTables)
{
    Fill(false);
    R().SiteTables[1].Row[1].Value[kSiteB].Set(u"19.6"_s);
    PrintToPdf(report, {18}, "final-site-table-plain.pdf");
    const double X = 2.5, Y = 2.5;
    EXPECT_EQ(Band(Y, Y + 0.4), u"1）最終現場配合"_s);
    EXPECT_EQ(Band(Y + 0.8, Y + 1.2), u"表－1最終現場配合表"_s);
    EXPECT_TRUE(AnyIn(u"189.60"_s, X + 10.5, Y + 4.4, X + 12.5, Y + 4.8)) << "the final table's decimals";
    EXPECT_FALSE(Joined().contains(u"19.6"_s)) << "no mix (B) without recycled aggregate";
    EXPECT_FALSE(Joined().contains(u"「"_s));
    EXPECT_FALSE(Joined().contains(u"[注]"_s));
    EXPECT_TRUE(Joined().contains(u"100-AS量"_s));
    EXPECT_TRUE(AnyIn(u"①×"_s, X + 8.9, Y + 2.4, X + 9.5, Y + 3.2) || Joined().contains(u"①×"_s));

    // Nothing entered: five empty rows and the totals row below them.
    std::memset(&R().SiteTables[0], 0, sizeof R().SiteTables[0]);
    PrintToPdf(report, {15}, "site-table-empty.pdf");
    EXPECT_TRUE(AnyIn(u"合"_s, X + 2.5, Y + 7.2, X + 4.5, Y + 8.0)) << Where(u"合"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"Kg/バッチ"_s, X + 14.5, Y + 7.6, X + 16.5, Y + 8.0));
}

// A plain design whose bins weigh 532.50, 196.50 and 630.00 kg of a batch of
// 1500 kg, its final table rounded to whole kilograms with every row, as
// step 16 leaves it and the sequence copies it to the summary sheet: the
// printed table (item 18 alone, from 2.5 cm at 2.5 cm) and the summary
// sheet show the masses the plant weighs and the batch as their total.
TEST_F(SiteSectionsTest, TheFinalTableInWholeKilogramsWeighsTheBatch)
{
    GozaiRecord& r = R();
    SiteTableSamples::FillBinsRoundingUpMixture(r);
    GenbaHaigoHyo::FullComputation(r);
    SaisyuGenbaHaigoHyo::CopySiteTable(r);
    int32_t order[15];
    for (int k = 0; k < 15; ++k)
        order[k] = r.WeighingOrder[k];
    SaisyuGenbaHaigoHyo::WeighingRecalculation(r, r.SiteTables[1], order, {.weighing = 0, .recorded = 0, .all = true});
    r.BinDecimalsForAll = 1;
    WriteRegString(u"Saisyu_keiryoketa"_s, u"0"_s);
    SummaryGrids grids;
    ShowSummaryTables(r, grids);
    // The sheet's site grid: the headings and the five values.
    grids.StringGrid13.SetRowCount(6);
    CopySiteTable(r, grids.StringGrid13);
    StoreSummaryTables(r, grids);

    // Bins, stone powder and asphalt in table order; the totals below them.
    const QStringList masses = {u"533"_s, u"196"_s, u"630"_s, u"42"_s, u"99"_s};
    PrintToPdf(report, {18}, "final-site-table-whole-kilograms.pdf");
    const double X = 2.5, Y = 2.5;
    for (int i = 0; i < masses.size(); ++i)
        EXPECT_TRUE(AnyIn(masses[i], X + 10.5, Y + 3.6 + 0.8 * i, X + 12.5, Y + 4.0 + 0.8 * i))
            << Where(masses[i]).toStdString();
    const double totals = Y + 3.2 + 0.8 * masses.size();
    EXPECT_TRUE(AnyIn(u"1500"_s, X + 10.5, totals + 0.4, X + 12.5, totals + 0.8)) << Where(u"1500"_s).toStdString();
    EXPECT_TRUE(AnyIn(u"1500"_s, X + 14.5, totals, X + 16.5, totals + 0.4)) << "the batch beside it";
    // Each column's numbers, its total too, stand on one point at one size,
    // centred in their cells as a block: the whole kilograms right-aligned
    // as the decimal shares beside them, none near a rule.
    for (int k : {kSiteA, kSiteMixture, kSiteWeighed, kSiteRecorded}) {
        const double left = X + 4.5 + 2 * k, right = left + 2;
        std::vector<QRectF> numbers;
        for (const PdfWord& w : words)
            if (QRectF(QPointF(left, Y + 3.2), QPointF(right, totals + 0.8)).contains(w.box.center()))
                numbers.push_back(w.box);
        ASSERT_EQ(numbers.size(), size_t(k == kSiteA ? 5 : 6)) << k;
        double widest = 0;
        for (const QRectF& box : numbers) {
            EXPECT_NEAR(box.right(), numbers[0].right(), 0.01) << k;
            EXPECT_NEAR(box.height(), numbers[0].height(), 0.005) << k;
            EXPECT_GE(box.left() - left, 0.1) << k;
            EXPECT_GE(right - box.right(), 0.1) << k;
            widest = std::max(widest, box.width());
        }
        EXPECT_NEAR(numbers[0].right() - widest / 2, (left + right) / 2, 0.03) << k;
    }
    SavePdfPageShot(pdf, 1, u"final-site-table-whole-kilograms.png"_s);

    // The summary sheet's site table: the asphalt's column first, then the
    // bins and the stone powder; the weighed masses in its fourth row, the
    // total in its last column.
    PrintToPdf(report, {2}, "summary-whole-kilograms.pdf");
    const double w = 15.1 / 13, y = 26.116 + 0.368 * 3;
    const QStringList columns = {u"99"_s, u"533"_s, u"196"_s, u"630"_s, u"42"_s};
    for (int q = 0; q < columns.size(); ++q)
        EXPECT_TRUE(AnyIn(columns[q], 4.4 + q * w, y, 4.4 + (q + 1) * w, y + 0.368)) << Where(columns[q]).toStdString();
    EXPECT_TRUE(AnyIn(u"1500"_s, 4.4 + 12 * w, y, 19.5, y + 0.368)) << Where(u"1500"_s).toStdString();
    // Its B row as the sheet's grid holds it from the final table, also for
    // this mixture without recycled aggregate: the bins' shares and their sum.
    const double b = 26.116 + 0.368;
    EXPECT_TRUE(AnyIn(u"38.01"_s, 4.4 + w, b, 4.4 + 2 * w, b + 0.368)) << Band(b, b + 0.368).toStdString();
    EXPECT_TRUE(AnyIn(u"100"_s, 4.4 + 12 * w, b, 19.5, b + 0.368)) << Band(b, b + 0.368).toStdString();
    SavePdfPageShot(pdf, 1, u"summary-whole-kilograms.png"_s);
}

// Item 16 alone, from 2.5 cm at 3.0 cm.
TEST_F(SiteSectionsTest, TrialMixMarshallRetainedStability)
{
    Fill(true);
    R().SummaryMarshallLab[10].Clear();
    PrintToPdf(report, {16}, "trial-mix-marshall.pdf");
    const double Y = 2.5;
    EXPECT_EQ(Band(Y, Y + 0.4), u"1）試験練り混合物のマーシャル性状値"_s);
    EXPECT_EQ(Band(Y + 0.8, Y + 1.2), u"表－1マーシャル性状値"_s);
    EXPECT_TRUE(Band(Y + 11.6, Y + 12.1).endsWith(u"残留安定度=83.0％"_s)) << Band(Y + 11.6, Y + 12.1).toStdString();
    EXPECT_TRUE(AnyIn(u"5.2"_s, 4.0, Y + 7.5, 5.0333, Y + 7.9));
    EXPECT_TRUE(
        AnyIn(R().Marshall.Groups[kMarshallPlantImmersionGroup].MeanStability.Str(), 17.4, Y + 11.1, 18.5, Y + 11.5));

    R().HideRetainedStability = 1;
    PrintToPdf(report, {16}, "trial-mix-marshall-hidden.pdf");
    EXPECT_FALSE(Joined().contains(u"残留安定度"_s));
    // Empty plant groups: names and the empty grid only.
    R().HideRetainedStability = 0;
    std::memset(&R().Marshall.Groups[kMarshallPlantStandardGroup], 0, 2 * sizeof(MarshallGroup));
    PrintToPdf(report, {16}, "trial-mix-marshall-empty.pdf");
    EXPECT_TRUE(AnyIn(u"標"_s, 2.5, Y + 6.7, 4.0, Y + 8.7));
    EXPECT_FALSE(AnyIn(u"5.2"_s, 4.0, Y + 6.7, 19.5, Y + 11.5));
}

TEST_F(SiteSectionsTest, PlantTrialListOfOneGroup)
{
    // The immersion group carries mean stability 8.02, the standard 8.95:
    // the band shows the group that was measured, under its own name.
    const struct {
        const char* name;
        int cleared;
        const char16_t* label;
        const char16_t* absent;
        const char* stability;
    } cases[] = {
        {"standard-measured", kMarshallPlantImmersionGroup, u"標準", u"水浸", "8.95"},
        {"immersion-measured", kMarshallPlantStandardGroup, u"水浸", u"標準", "8.02"},
    };
    for (const auto& c : cases) {
        Fill(false);
        R().Marshall.Groups[kMarshallPlantStandardGroup].MeanStability.Set("8.95");
        R().Marshall.Groups[c.cleared].MaxDensity.Clear();
        const int measured =
            c.cleared == kMarshallPlantStandardGroup ? kMarshallPlantImmersionGroup : kMarshallPlantStandardGroup;
        PrintDrawnToPdf(QString::fromUtf8(c.name) + u".pdf"_s,
                        [&](TPageRecorder& doc) { report.DrawPlantTrialMarshallList(doc, 1, 1, 3.0, 3.0); });
        EXPECT_TRUE(AnyIn(QString::fromUtf16(c.label), 2.5, 13.0, 4.0, 15.4)) << c.name;
        EXPECT_FALSE(Joined().contains(QString::fromUtf16(c.absent))) << c.name;
        // The mean row of the one band: mean stability (⑭) and the TMD (⑧).
        EXPECT_TRUE(AnyIn(QString::fromUtf8(c.stability), 17.4, 15.0, 18.5, 15.4)) << c.name;
        EXPECT_TRUE(AnyIn(R().Marshall.Groups[measured].MaxDensity.Str(), 11.2, 15.0, 12.3, 15.4)) << c.name;
        EXPECT_TRUE(AnyIn(u"5.2"_s, 4.0, 13.0, 5.0333, 15.4)) << c.name;
        EXPECT_TRUE(Band(6.2, 6.8).startsWith(u"アス密度(Ａ)"_s)) << Band(6.2, 6.8).toStdString();
        EXPECT_TRUE(AnyIn(u"1.030"_s, 6.5, 6.0, 8.5, 7.0));
        EXPECT_TRUE(AnyIn(u"Ｂ＝力計の係数"_s, 4.5, 17.4, 10.5, 18.2)) << Where(u"Ｂ＝力計の係数"_s).toStdString();
    }
}

}  // namespace
