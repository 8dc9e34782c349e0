#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/PageRecorder.h"
#include "report/DesignReport.h"
#include "report/ReportHelpers.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/ReportFixture.h"

using namespace Qt::StringLiterals;

namespace {

using namespace ReportSamples;

struct Call {
    int item;
    SectionNumbers numbers;
    double x, y;
    int page;
};

// Every item gets a drawer that only notes what it was handed.
class ReportLayoutTest : public ReportTestEnv {
protected:
    void SetUp() override
    {
        ReportTestEnv::SetUp();
        for (int item = 3; item <= 18; ++item)
            report.SectionDrawers[item] = [this, item](TDesignReport&, TPageRecorder& prev, const SectionNumbers& n,
                                                       double x, double y) {
                calls.push_back({item, n, x, y, prev.PageCount()});
            };
    }
    // Builds items 3 to 18 as the report does after the cover and summary.
    int Build(std::initializer_list<int> items)
    {
        ReportChecks checked{};
        for (int item : items)
            checked[item] = true;
        calls.clear();
        doc.BeginDoc();
        report.BuildReportSections(doc, checked);
        doc.EndDoc();
        return doc.PageCount();
    }
    const Call* Of(int item, int part = 0) const
    {
        for (const Call& c : calls)
            if (c.item == item && c.numbers.Part == part)
                return &c;
        return nullptr;
    }
    TDesignReport report;
    TPageRecorder doc;
    std::vector<Call> calls;
};

TEST_F(ReportLayoutTest, NumbersOfAFullReport)
{
    UseRecycled(R());
    R().HijyuhoseiSentaku = 0;
    SetAsphaltContents(R(), 4);
    Build({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    const struct {
        int item, section, table, figure;
        double x;
    } expected[] = {{3, 1, 1, 1, 2.3},    {4, 2, 2, 1, 3.0},    {5, 3, 2, 2, 2.5},  {6, 5, 5, 3, 3.0},
                    {7, 6, 6, 3, 3.0},    {8, 7, 7, 3, 3.0},    {9, 8, 9, 3, 3.0},  {11, 9, 10, 3, 3.0},
                    {12, 10, 11, 3, 3.0}, {13, 11, 12, 3, 3.0}, {14, 1, 1, 1, 2.5}, {15, 2, 2, 2, 2.5},
                    {16, 3, 3, 2, 3.0},   {17, 4, 4, 2, 3.0},   {18, 6, 4, 2, 2.5}};
    for (const auto& e : expected) {
        const Call* c = Of(e.item);
        ASSERT_TRUE(c) << "item " << e.item;
        EXPECT_EQ(c->numbers.Section, e.section) << "item " << e.item;
        EXPECT_EQ(c->numbers.Table, e.table) << "item " << e.item;
        EXPECT_EQ(c->numbers.Figure, e.figure) << "item " << e.item;
        EXPECT_DOUBLE_EQ(c->x, e.x) << "item " << e.item;
    }
    // The laboratory mix table cites the tables items 6 and 7 got.
    EXPECT_EQ(Of(8)->numbers.BlendTable, 5);
    EXPECT_EQ(Of(8)->numbers.NewAsphaltTable, 6);
    ASSERT_TRUE(Of(10));
    EXPECT_FALSE(Of(10, 1)) << "four contents fit one page of the stability list";
    // The site group starts on a page of its own, under its heading.
    EXPECT_GT(Of(14)->page, Of(13)->page);
    EXPECT_DOUBLE_EQ(Of(14)->y, 3.8);
    // Drawn in item order, each once.
    ASSERT_EQ(calls.size(), 16u);
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_LT(calls[i - 1].item, calls[i].item);
}

TEST_F(ReportLayoutTest, ItemsThatCannotPrintAreLeftOutOfTheNumbering)
{
    // No recycled aggregate, no asphalt content: only 3, 5, 12 of the laboratory group.
    R().HijyuhoseiSentaku = 1;
    Build({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].item, 3);
    EXPECT_EQ(calls[1].item, 5);
    EXPECT_EQ(calls[1].numbers.Section, 2);
    EXPECT_EQ(calls[2].item, 12);
    EXPECT_EQ(calls[2].numbers.Section, 3);
    EXPECT_EQ(calls[2].numbers.Table, 3);
    EXPECT_DOUBLE_EQ(calls[0].y, 4.7);  // below the heading without the penetration line
}

TEST_F(ReportLayoutTest, PageStartsAndBreaks)
{
    SetAsphaltContents(R(), 4);
    UseRecycled(R());
    const struct {
        const char* name;
        std::vector<int> items;
        std::vector<std::pair<int, double>> positions;  // item, y
        std::vector<std::pair<int, int>> pages;         // item, page
        int pageCount;
    } cases[] = {
        // Without the heading, the first section sits just inside the frame.
        {"item 5 first", {5}, {{5, 2.5}}, {{5, 1}}, 1},
        // The stability list starts high on the group's first page; the
        // chart report after it needs a page of its own.
        {"items 10 to 13", {10, 11, 12, 13}, {{10, 0.5}, {11, 2.5}}, {{10, 1}, {11, 2}}, 3},
        // A chart report first is drawn on the first page, not after a blank one.
        {"item 11 first", {11}, {{11, 2.5}}, {{11, 1}}, 1},
        // The site table alone: frame only, section 1 at 2.5.
        {"item 15 alone", {15}, {{15, 2.5}}, {{15, 1}}, 1},
        // The extraction report alone is numbered 1 and 2, the final table after it 3.
        {"items 17 and 18", {17, 18}, {{17, 2.5}, {18, 7.5}}, {{17, 1}, {18, 1}}, 1},
        // A section after the hot bins starts below their chart's legend
        // (one sieve row: 3.8 + 15.0 + 0.8), not below the shorter estimate.
        {"item 17 after the hot bins", {14, 17}, {{14, 3.8}, {17, 20.1}}, {{17, 1}}, 1},
        // After the blend corrected for density (its chart on a page of its
        // own from 2.5 cm, the note ending 12.8 + 0.8 x 4 below), not at the
        // estimate from the blend's start on the page before.
        {"item 9 after the corrected blend", {5, 9}, {{5, 2.5}, {9, 19.0}}, {}, 1},
    };
    for (const auto& c : cases) {
        ReportChecks checked{};
        for (int item : c.items)
            checked[item] = true;
        calls.clear();
        doc.BeginDoc();
        report.BuildReportSections(doc, checked);
        doc.EndDoc();
        for (const auto& [item, y] : c.positions) {
            ASSERT_TRUE(Of(item)) << c.name << " item " << item;
            EXPECT_NEAR(Of(item)->y, y, 1e-9) << c.name << " item " << item;
        }
        for (const auto& [item, page] : c.pages)
            EXPECT_EQ(Of(item)->page, page) << c.name << " item " << item;
        EXPECT_EQ(doc.PageCount(), c.pageCount) << c.name;
    }
    Build({17, 18});
    EXPECT_EQ(Of(17)->numbers.Section, 1);
    EXPECT_EQ(Of(18)->numbers.Section, 3);
}

TEST_F(ReportLayoutTest, TheSiteHeadingKeepsTheHotBinsUnderIt)
{
    // Fourteen sieve rows: the hot bins pass the frame's foot from 3.8 cm
    // (and from 2.5 cm), so they close up under the heading instead.
    for (int j = 0; j < 14; ++j)
        R().GradingStandardData.Range[j].Set("0_100");
    Build({3, 14, 15});
    ASSERT_TRUE(Of(14));
    EXPECT_EQ(Of(14)->page, Of(3)->page + 1);
    EXPECT_DOUBLE_EQ(Of(14)->y, 3.8);
    // The next section goes below the frame's foot they reach: a new page.
    EXPECT_EQ(Of(15)->page, Of(14)->page + 1);
    EXPECT_DOUBLE_EQ(Of(15)->y, 2.5);
}

TEST_F(ReportLayoutTest, TheStabilityListTakesTwoPagesForSixContents)
{
    SetAsphaltContents(R(), 6);
    Build({10, 13});
    ASSERT_TRUE(Of(10, 1));
    EXPECT_EQ(Of(10, 0)->page, 1);
    EXPECT_EQ(Of(10, 1)->page, 2);
    EXPECT_DOUBLE_EQ(Of(10, 1)->y, 0.0);
    EXPECT_EQ(Of(13)->page, 3);
    EXPECT_DOUBLE_EQ(Of(13)->y, 2.5);
    EXPECT_EQ(Of(13)->numbers.Section, 1);
}

TEST_F(ReportLayoutTest, AnEstimateEndingAt27_9StaysOnItsPage)
{
    EXPECT_TRUE(SectionFitsPage(27.9));
    EXPECT_TRUE(SectionFitsPage(2.5 + 4.8 + 0.8 * 2 + 0.5 + 13.5 + 0.5 + 4.5));
    EXPECT_FALSE(SectionFitsPage(27.95));
    // Site table of two rows, trial mix Marshall, extraction: the last ends at 27.9.
    UseRecycled(R());
    for (int i = 0; i < 2; ++i)
        RecordText<32>(R(), FileOffsets::SiteTableNames + 98 * i).Set("M");
    Build({15, 16, 17});
    EXPECT_EQ(Of(17)->page, 1);
    // A third row pushes it over.
    RecordText<32>(R(), FileOffsets::SiteTableNames + 98 * 2).Set("M");
    Build({15, 16, 17});
    EXPECT_EQ(Of(17)->page, 2);
    EXPECT_DOUBLE_EQ(Of(17)->y, 2.5);
}

TEST_F(ReportLayoutTest, ItemsWithoutADrawerAreLeftOut)
{
    report.SectionDrawers[3] = nullptr;
    report.SectionDrawers[5] = nullptr;
    Build({3, 5, 12});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].item, 12);
    EXPECT_EQ(calls[0].numbers.Section, 1);
    EXPECT_DOUBLE_EQ(calls[0].y, 2.5);
    TDesignReport bare;
    bare.SectionDrawers[3] = nullptr;
    EXPECT_FALSE(bare.HasDrawer(3));
}

TEST_F(ReportLayoutTest, WholeDocumentPageCounts)
{
    R().MixtureName.Set("M");
    R().DateText.Set("2024/05/20");
    TDesignReport plain;  // the cover and the summary sheet only
    for (SectionDrawer& drawer : plain.SectionDrawers)
        drawer = nullptr;
    const struct {
        std::vector<int> items;
        int pages;
    } cases[] = {{{}, 1}, {{1}, 1}, {{1, 2}, 2}, {{2}, 1}, {{1, 2, 3}, 2}};
    for (const auto& c : cases) {
        ReportChecks checked{};
        for (int item : c.items)
            checked[item] = true;
        plain.DrawReport(doc, checked);
        EXPECT_EQ(doc.PageCount(), c.pages) << c.items.size();
    }
    ReportChecks checked{};
    checked[1] = checked[3] = true;
    report.DrawReport(doc, checked);
    EXPECT_EQ(doc.PageCount(), 2);
}

// Real drawers placed by the report's flow at the lowest start their
// estimates allow: nothing they draw lies below the page frame's foot, and a
// section that does fit keeps its place.
class SectionFootTest : public ReportTestEnv {
protected:
    // Places `item` after a flow whose estimate ended 0.5 cm above `start`.
    void PlaceAt(int item, double start, const QString& name)
    {
        PrintDrawnToPdf(name, [&](TPageRecorder& doc) {
            ReportFlow flow;
            flow.Y2 = start - 0.5;
            report.PlaceSection(doc, item, flow);
            pages = doc.PageCount();
        });
    }
    // The lowest word of every page (cm); where the section's heading stands.
    double Lowest(int& headingPage, double& headingTop)
    {
        double lowest = 0;
        headingPage = 0;
        for (int page = 1; page <= pages; ++page) {
            ReadPage(page);
            for (const PdfWord& w : words) {
                lowest = std::max(lowest, w.box.bottom());
                if (!headingPage && w.text.startsWith(u"1）"_s)) {
                    headingPage = page;
                    headingTop = w.box.top();
                }
            }
        }
        return lowest;
    }
    // n sieve rows: the standard's blank sieves shown as "-", or its "-"
    // sieves blanked from the finest up.
    void ShowSieves(int n)
    {
        WriteRegString("value1", "true");
        for (int j = 0; j < 19 && SieveRowCount(R()) < n; ++j)
            if (R().GradingStandardData.Range[j].IsEmpty())
                R().GradingStandardData.Range[j].Set("-");
        for (int j = 18; j >= 0 && SieveRowCount(R()) > n; --j)
            if (R().GradingStandardData.Range[j].Str() == u"-"_s)
                R().GradingStandardData.Range[j].Clear();
        ASSERT_EQ(SieveRowCount(R()), n);
    }
    TDesignReport report;
    int pages = 0;
};

TEST_F(SectionFootTest, NothingIsDrawnBelowTheFrame)
{
    const struct {
        const char* name;
        int item;
        bool corrected;        // the blend corrected for density
        bool hideRetained;     // no retained stability under the Marshall sheets
        int sieves;            // sieve rows, 0: the sample's
        double belowEstimate;  // how far the drawing reaches past the estimate
    } cases[] = {
        {"blend-grading", 5, false, false, 0, 0.6},
        // Before the correction the chart goes to a page of its own.
        {"blend-grading-corrected", 5, true, false, 0, 0.0},
        {"set-content-marshall", 13, false, false, 0, 0.2},
        {"set-content-marshall-hidden", 13, false, true, 0, 0.0},
        {"hot-bins-12-sieves", 14, false, false, 12, 1.5},
        {"trial-mix-marshall", 16, false, false, 0, 0.2},
    };
    for (const auto& c : cases) {
        ReportSamples::FillSiteSteps(R(), true);
        R().HijyuhoseiSentaku = c.corrected ? 0 : 1;
        R().HideRetainedStability = c.hideRetained;
        if (c.sieves)
            ShowSieves(c.sieves);
        const double lowestStart = kPageBottomCm - SectionHeight(R(), c.item, 0);
        const QString name = QString::fromUtf8(c.name);
        int page = 0;
        double top = 0;

        PlaceAt(c.item, lowestStart, name + u"-lowest.pdf"_s);
        EXPECT_LE(Lowest(page, top), kFrameBottomCm) << c.name;
        const bool moves = c.belowEstimate > 0;
        EXPECT_EQ(page, moves ? 2 : 1) << c.name;
        EXPECT_NEAR(top, moves ? 2.5 : lowestStart, 0.1) << c.name;

        // As low as it still fits: it stays where the flow put it.
        const double fitStart = std::min(lowestStart, lowestStart - c.belowEstimate + (kFrameBottomCm - kPageBottomCm));
        PlaceAt(c.item, fitStart, name + u"-fits.pdf"_s);
        EXPECT_LE(Lowest(page, top), kFrameBottomCm) << c.name;
        EXPECT_EQ(page, 1) << c.name;
        EXPECT_NEAR(top, fitStart, 0.1) << c.name;
    }
}

// Sections whose natural height passes the frame even at the top of a page:
// the blend after the density correction, the blend alone and the hot bins
// under the site group's heading, with many sieve rows. They are fitted into
// the frame on the page of their heading; one that fits keeps its place.
TEST_F(SectionFootTest, ASectionTallerThanItsPageIsFittedIntoTheFrame)
{
    const struct {
        const char* name;
        int item;
        bool corrected;
        int sieves;
        int pages;
        const char* title;  // the section's title on the last page
        double top;         // where the title stands
        double naturalEnd;  // where its lowest text ends when it fits; 0 when it does not
    } cases[] = {
        {"blend-corrected-12", 5, true, 12, 2, "2）補正後合成粒度", 2.5, 2.5 + 12.8 + 0.8 * 15},
        {"blend-corrected-13", 5, true, 13, 2, "2）補正後合成粒度", 2.5, 0},
        {"blend-corrected-19", 5, true, 19, 2, "2）補正後合成粒度", 2.5, 0},
        {"blend-16", 5, false, 16, 1, "1）合成粒度", 2.5, 0},
        {"hot-bins-11", 14, false, 11, 1, "1）ホットビンの性状と合成粒度", 3.8, 3.8 + 15.0 + 0.8 * 11},
        {"hot-bins-12", 14, false, 12, 1, "1）ホットビンの性状と合成粒度", 3.8, 0},
        {"hot-bins-19", 14, false, 19, 1, "1）ホットビンの性状と合成粒度", 3.8, 0},
    };
    for (const auto& c : cases) {
        std::memset(&R(), 0, sizeof(GozaiRecord));
        ReportSamples::FillSiteSteps(R(), true);
        R().HijyuhoseiSentaku = c.corrected ? 0 : 1;
        ShowSieves(c.sieves);
        PrintToPdf(report, {c.item}, QString::fromUtf8(c.name) + u".pdf"_s, 1);
        EXPECT_EQ(ReadPdfInfo(pdf).pages, c.pages) << c.name;
        if (c.item == 14) {
            EXPECT_EQ(Band(2.5, 2.9), u"２．現場配合試験"_s) << c.name << ": the heading stays with its section";
        }
        ReadPage(c.pages);
        EXPECT_TRUE(Band(c.top, c.top + 0.4).startsWith(QString::fromUtf8(c.title)))
            << c.name << ": " << Band(c.top, c.top + 0.4).toStdString();
        double lowest = 0;
        for (const PdfWord& w : words)
            lowest = std::max(lowest, w.box.bottom());
        EXPECT_LE(lowest, kFrameBottomCm) << c.name;
        if (c.naturalEnd > 0) {
            EXPECT_NEAR(lowest, c.naturalEnd, 0.05) << c.name << ": a section that fits is not squeezed";
        }
    }
}

// The charts of the blend and of the hot bins: the stacked axis title stands
// clear of the unit under it.
TEST_F(SectionFootTest, TheGradingChartsAxisTitleKeepsClearOfItsUnit)
{
    ReportSamples::FillSiteSteps(R(), true);
    R().HijyuhoseiSentaku = 1;
    for (int item : {5, 14}) {
        PrintToPdf(report, {item}, u"axis-title-%1.pdf"_s.arg(item));
        const auto unit =
            std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == u"(％)"_s; });
        const auto caption =
            std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text.startsWith(u"図－"_s); });
        ASSERT_NE(unit, words.end()) << item;
        ASSERT_NE(caption, words.end()) << item;
        int stacked = 0;
        for (const PdfWord& w : words)
            if (w.text.size() == 1 && u"粒度通過質量百分率"_s.contains(w.text) && w.box.top() > caption->box.bottom() &&
                w.box.center().y() < unit->box.bottom()) {
                ++stacked;
                EXPECT_LE(w.box.bottom(), unit->box.top() + 0.02) << item << " " << w.text.toStdString();
            }
        EXPECT_EQ(stacked, 9) << item;
    }
}

}  // namespace
