/*
 * Tests for moving the summary tables between a GozaiRecord and the page's seven text grids.
 * ShowSummaryTables fills the grids from the record, StoreSummaryTables writes cells back trimmed
 * and cut to their fields, and BuildMixGridHeaders sets the mix and site grid columns from the
 * materials in use. The tests check that an entry without a grid column or row is emptied when
 * stored, and that the hot-bin and site tables show what is stored or else fall back to the
 * plant's bins or a bare layout. The fixture sets value1 to false so that only sieves holding a
 * range widen the grading grids.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/Sokatuhyo.h"
#include "data/SummaryTables.h"
#include "foundation/Conv.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RecordOffsets.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

void SetBin(GozaiRecord& r, int bin, const QString& name)
{
    // A blank name leaves that bin out of both the site headings and the hot bins offered from the
    // plant.
    MixturePlant(r).BinName[bin].Set(name);
}

// The results grids as the main window lays them out for n used sieves.
SummaryGrids PageGrids(int sieves)
{
    // TextGrid takes columns, then rows. The grids keep their first column for labels, so a
    // grading grid needs one column per used sieve plus one, and the first grid's 8 + sieves
    // columns carry the recycled-standard entries.
    return {TextGrid(8 + sieves, 4), TextGrid(16, 3), TextGrid(sieves + 1, 4), TextGrid(sieves + 1, 6),
            TextGrid(12, 4),         TextGrid(12, 6), TextGrid(sieves + 2, 2)};
}

QString Entry(const char* table, int k)
{
    // Gives the text stored in entry k of a table, such as sr14 for the fifteenth site recorded
    // mass, so any cell read back shows where it came from.
    return QString("%1%2").arg(table).arg(k);
}

// Every entry of every summary table holds a text naming it.
void FillEveryEntry(GozaiRecord& r)
{
    // The counts follow the record's arrays: 15 material or bin entries, 19 grading positions, 11
    // Marshall columns and 25 recycled-standard entries; the extraction asphalt gets a number
    // instead of a name.
    for (int k = 0; k < 15; ++k) {
        r.SummaryMixHeadings[k].Set(Entry("h", k));
        r.SummaryAggregateRatios[k].Set(Entry("a", k));
        r.SummaryMixRatios[k].Set(Entry("m", k));
        r.SummaryHotBinNames[k].Set(Entry("bin", k));
        for (int s = 0; s < 19; ++s)
            r.SummaryHotBinGradings[k][s].Set(QString("g%1.%2").arg(k).arg(s));
        r.SummarySiteHeadings[k].Set(Entry("sh", k));
        r.SummarySiteAggregateA[k].Set(Entry("sa", k));
        r.SummarySiteAggregateB[k].Set(Entry("sb", k));
        r.SummarySiteMixRatios[k].Set(Entry("sm", k));
        r.SummarySiteComputedMass[k].Set(Entry("sc", k));
        r.SummarySiteRecordedMass[k].Set(Entry("sr", k));
    }
    for (int k = 0; k < 19; ++k) {
        r.SummaryLabGrading[k].Set(Entry("lab", k));
        r.SummaryPlantGrading[k].Set(Entry("pl", k));
        r.SummaryExtractionGrading[k].Set(Entry("ex", k));
    }
    for (int c = 0; c < 11; ++c) {
        r.SummaryMarshallStandard[c].Set(Entry("ms", c));
        r.SummaryMarshallLab[c].Set(Entry("ml", c));
        r.SummaryMarshallPlant[c].Set(Entry("mp", c));
    }
    r.SummaryExtractionAsphalt.Set("5.4");
    for (int k = 0; k < 25; ++k)
        r.RecycledStandardRow[k].Set(Entry("r", k));
}

struct SummaryTablesTest : TestEnv {
    GozaiRecord r{};
    void SetUp() override
    {
        TestEnv::SetUp();
        // With value1 false, dash-only sieves stay out, so the sample mixture has exactly
        // kRangedSieveCount used sieves.
        WriteRegString("value1", "false");
        std::memset(&r, 0, sizeof r);
    }
};

}  // namespace

TEST_F(SummaryTablesTest, SiteTableColumnsFollowTheMaterialsInUseAndThePlantsBins)
{
    // Expected headings run asphalt, modifier and additive under fixed names, then the non-blank
    // bins in order, then the recycled aggregate (under one fixed name only when both slots are
    // used and booked as one bin), then the stone powders and the pigment.
    struct Case {
        const char* what;
        bool asphalt, modifier, additive, pigment;
        const char* bins[6];
        int recycled;  // recycled slots in use: 0, 1 (slot 0) or 2
        bool asOneBin;
        int stones;
        QStringList headings;
    } cases[] = {
        {"nothing", false, false, false, false, {"", "", "", "", "", ""}, 0, false, 0, {}},
        {"binders and bins, a blank bin skipped",
         true,
         true,
         true,
         false,
         {"B1", " ", "B3", "", "", "B6"},
         0,
         false,
         0,
         {u"新アスファルト"_s, u"改質剤"_s, u"再生用添加剤"_s, "B1", "B3", "B6"}},
        {"both recycled as one bin",
         true,
         false,
         false,
         true,
         {"B1", "", "", "", "", ""},
         2,
         true,
         2,
         {u"新アスファルト"_s, "B1", u"再生骨材"_s, "S1", "S2", "P"}},
        {"both recycled, separate bins",
         false,
         false,
         false,
         false,
         {"", "", "", "", "", ""},
         2,
         false,
         1,
         {"R1", "R2", "S1"}},
        {"one recycled: its own name even as one bin",
         false,
         false,
         false,
         false,
         {"", "", "", "", "", ""},
         1,
         true,
         0,
         {"R1"}},
    };
    for (const Case& c : cases) {
        // The fixture clears the record only once, so each case zeroes it again to start clean.
        std::memset(&r, 0, sizeof r);
        using namespace FileOffsets;
        if (c.asphalt)
            RecordText<32>(r, AsphaltName).Set("AS");
        if (c.modifier)
            RecordText<32>(r, ModifierName).Set("MOD");
        if (c.additive)
            RecordText<32>(r, RecyclingAdditiveName).Set("ADD");
        if (c.pigment)
            RecordText<32>(r, PigmentName).Set("P");
        for (int i = 0; i < 6; ++i)
            SetBin(r, i, c.bins[i]);
        for (int k = 0; k < c.recycled; ++k)
            RecordText<32>(r, RecycledName + 340 * k).Set(QString("R%1").arg(k + 1));
        r.RecycledAsOneBin = c.asOneBin;
        for (int i = 0; i < c.stones; ++i)
            RecordText<32>(r, StonePowderName + 439 * i).Set(QString("S%1").arg(i + 1));

        // Both the count and the heading list are checked, so the column count cannot drift from
        // the headings.
        EXPECT_EQ(CountSiteTableColumns(r), c.headings.size()) << c.what;
        EXPECT_EQ(SiteTableHeadings(r), c.headings) << c.what;
    }
}

TEST_F(SummaryTablesTest, MixHeadingsAndTheColumnCountsTheyGive)
{
    TextGrid mix(16, 3);
    mix.SetCells(15, 0, u"合計"_s);
    TextGrid site(12, 6);
    site.SetCells(1, 0, u"新ｱｽ"_s);

    // A new mixture: two columns, the old headings gone; the site table, with
    // no material column, keeps its layout.
    EXPECT_FALSE(BuildMixGridHeaders(r, mix, site));
    EXPECT_EQ(mix.ColCount(), 2);
    EXPECT_EQ(mix.Cells(1, 0), "");
    EXPECT_EQ(site.ColCount(), 12);
    EXPECT_EQ(site.Cells(1, 0), u"新ｱｽ"_s);

    // One material column is still two grid columns.
    RecordText<32>(r, FileOffsets::AsphaltName).Set("AS");
    BuildMixGridHeaders(r, mix, site);
    EXPECT_EQ(mix.ColCount(), 2);
    EXPECT_EQ(mix.Cells(1, 0), u"新アス量"_s);

    MixtureSamples::FillSampleMixture(r);
    // The additive material comes last among the mix headings.
    RecordText<32>(r, FileOffsets::AdditiveMaterialName).Set(u"繊維"_s);
    for (int i = 0; i < 5; ++i)
        SetBin(r, i, QString::number(i + 1) + u"番ビン"_s);
    const QStringList expected = {u"再アス量"_s,     u"新アス量"_s,         u"旧アス量"_s,   u"粗目砂"_s,
                                  u"細目砂"_s,       u"スクリーニングス"_s, u"6号砕石"_s,    u"7号砕石"_s,
                                  u"再生骨材13-0"_s, u"石灰石粉"_s,         u"回収ダスト"_s, u"繊維"_s};
    EXPECT_EQ(MixGridHeadings(r), expected);
    // The build returns true once materials exist, and the mix grid then holds a label column plus
    // the twelve headings.
    EXPECT_TRUE(BuildMixGridHeaders(r, mix, site));
    ASSERT_EQ(mix.ColCount(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(mix.Cells(i + 1, 0), expected[i]);
    // Asphalt, five bins, one recycled aggregate and two stone powders.
    EXPECT_EQ(site.ColCount(), 10);
    // Site headings keep the order of the case list above: asphalt in column 1, bins in columns 2
    // to 6, then the recycled aggregate and the stone powders.
    EXPECT_EQ(site.Cells(1, 0), u"新アスファルト"_s);
    EXPECT_EQ(site.Cells(6, 0), u"5番ビン"_s);
    EXPECT_EQ(site.Cells(9, 0), u"回収ダスト"_s);
}

TEST_F(SummaryTablesTest, EntriesBeyondTheColumnsAreLostOnShowAndStore)
{
    MixtureSamples::FillSampleMixture(r);
    FillEveryEntry(r);
    const int sieves = MixtureSamples::kRangedSieveCount;  // 8
    SummaryGrids g = PageGrids(sieves);
    g.StringGrid9.SetColCount(4);  // three material columns

    // A byte copy, used to prove that showing changes nothing except the recycled-standard tail.
    const GozaiRecord before = r;
    ShowSummaryTables(r, g);
    // Showing drops only the recycled-aggregate standard entries without a
    // column (the grid has 8 + 8 columns).
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(r.RecycledStandardRow[k].Str(), k < 15 ? Entry("r", k) : "") << k;
    // Restoring that one array lets memcmp check every other byte of the record.
    std::memcpy(&r.RecycledStandardRow, &before.RecycledStandardRow, sizeof r.RecycledStandardRow);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
    // Showing again fills the grids for the cell checks below and drops the same recycled entries
    // again.
    ShowSummaryTables(r, g);

    // Column k + 1 holds entry k and row 2 holds the mix ratios, so cell (3, 2) is mix ratio 2.
    EXPECT_EQ(g.StringGrid9.Cells(3, 2), "m2");
    EXPECT_EQ(g.StringGrid10.Cells(8, 3), "pl7");
    // The hot-bin grid grows to a label row plus all 15 stored bins, and the site grid grows to 16
    // columns, past the sizes PageGrids gave them.
    EXPECT_EQ(g.StringGrid11.RowCount(), 16);
    EXPECT_EQ(g.StringGrid11.Cells(0, 15), "bin14");
    EXPECT_EQ(g.StringGrid11.Cells(8, 15), "g14.7");
    EXPECT_EQ(g.StringGrid12.Cells(11, 3), "mp10");
    EXPECT_EQ(g.StringGrid13.ColCount(), 16);
    EXPECT_EQ(g.StringGrid13.Cells(15, 5), "sr14");
    EXPECT_EQ(g.StringGrid15.Cells(1, 1), "5.4");
    EXPECT_EQ(g.StringGrid15.Cells(9, 1), "ex7");

    // The site table then takes the mixture's nine material columns: asphalt,
    // five bins, the recycled aggregate and two stone powders.
    BuildMixGridHeaders(r, g.StringGrid9, g.StringGrid13);
    ASSERT_EQ(g.StringGrid13.ColCount(), 10);
    // The build widened the mix grid to its twelve headings plus the label column; shrinking it
    // back to four columns means only three mix entries survive the store.
    g.StringGrid9.SetColCount(4);
    StoreSummaryTables(r, g);

    // Entry k survives only if the grid it is stored from has a column or row for it.
    auto kept = [](int k, int columns) { return k < columns; };
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(r.SummaryAggregateRatios[k].Str(), kept(k, 3) ? Entry("a", k) : "") << k;
        EXPECT_EQ(r.SummaryMixRatios[k].Str(), kept(k, 3) ? Entry("m", k) : "") << k;
        EXPECT_EQ(r.SummaryMixHeadings[k].IsEmpty(), !kept(k, 3)) << k;
        EXPECT_EQ(r.SummarySiteHeadings[k].IsEmpty(), !kept(k, 9)) << k;
        EXPECT_EQ(r.SummarySiteRecordedMass[k].Str(), kept(k, 9) ? Entry("sr", k) : "") << k;
        // Hot-bin names survive in full because the grid has a row for each of the 15 bins, and
        // only their gradings are cut to the eight sieves.
        EXPECT_EQ(r.SummaryHotBinNames[k].Str(), Entry("bin", k)) << k;
        for (int s = 0; s < 19; ++s)
            EXPECT_EQ(r.SummaryHotBinGradings[k][s].Str(), kept(s, sieves) ? QString("g%1.%2").arg(k).arg(s) : "");
    }
    // Stored headings come from the header cells the build wrote, not from the h or sh texts
    // filled in before.
    EXPECT_EQ(r.SummaryMixHeadings[0].Str(), u"再アス量"_s);
    EXPECT_EQ(r.SummarySiteHeadings[8].Str(), u"回収ダスト"_s);
    for (int k = 0; k < 19; ++k) {
        EXPECT_EQ(r.SummaryLabGrading[k].Str(), kept(k, sieves) ? Entry("lab", k) : "") << k;
        EXPECT_EQ(r.SummaryPlantGrading[k].Str(), kept(k, sieves) ? Entry("pl", k) : "") << k;
        EXPECT_EQ(r.SummaryExtractionGrading[k].Str(), kept(k, sieves) ? Entry("ex", k) : "") << k;
    }
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(r.RecycledStandardRow[k].Str(), kept(k, 15) ? Entry("r", k) : "") << k;
    // The Marshall grid's eleven value columns hold every entry, so none is lost.
    EXPECT_EQ(r.SummaryMarshallLab[10].Str(), "ml10");
    EXPECT_EQ(r.SummaryExtractionAsphalt.Str(), "5.4");
}

TEST_F(SummaryTablesTest, StoredTextsAreTrimmedAndCutToTheirFields)
{
    SummaryGrids g = PageGrids(8);
    // Column 1 maps to entry 0 and the row picks the table: in the mix grid row 0 holds headings
    // and row 1 aggregate ratios, and in the Marshall grid row 2 is the lab row, so column 5 lands
    // in SummaryMarshallLab[4].
    g.StringGrid9.SetCells(1, 0, u" 新アス量 "_s);
    g.StringGrid9.SetCells(1, 1, " 4.5 ");
    g.StringGrid11.SetCells(0, 1, u"  1番ビン "_s);
    g.StringGrid11.SetCells(1, 1, "100.0  ");
    g.StringGrid12.SetCells(5, 2, " 4.1");
    g.StringGrid13.SetCells(1, 4, "1234.5678");
    g.StringGrid15.SetCells(1, 1, " 5.2 ");
    StoreSummaryTables(r, g);
    EXPECT_EQ(r.SummaryMixHeadings[0].Str(), u"新アス量"_s);
    EXPECT_EQ(r.SummaryAggregateRatios[0].Str(), "4.5");
    EXPECT_EQ(r.SummaryHotBinNames[0].Str(), u"1番ビン"_s);
    EXPECT_EQ(r.SummaryHotBinGradings[0][0].Str(), "100.0");
    EXPECT_EQ(r.SummaryMarshallLab[4].Str(), "4.1");
    // The computed mass is cut to the width of its field, eight characters, not rounded.
    EXPECT_EQ(r.SummarySiteComputedMass[0].Str(), "1234.567");
    EXPECT_EQ(r.SummaryExtractionAsphalt.Str(), "5.2");
}

TEST_F(SummaryTablesTest, HotBinsShownFromTheSummaryOrElseFromThePlant)
{
    SummaryGrids g = PageGrids(8);
    // Cells of a mixture shown before.
    g.StringGrid11.SetCells(3, 2, "stale");

    // No plant bins and nothing stored: one empty row.
    ShowSummaryTables(r, g);
    // Row 0 is the heading row, so two rows mean a single empty bin row.
    EXPECT_EQ(g.StringGrid11.RowCount(), 2);
    EXPECT_EQ(g.StringGrid11.Cells(0, 1), "");

    // All six plant bins are offered, blank names skipped, gradings empty.
    const char* bins[6] = {"B1", "", "B3", "B4", "B5", "B6"};
    for (int i = 0; i < 6; ++i)
        SetBin(r, i, bins[i]);
    g.StringGrid11.SetRowCount(6);
    // The stale cell is set again after the resize to show that rows offered from the plant carry
    // no old gradings.
    g.StringGrid11.SetCells(3, 2, "stale");
    ShowSummaryTables(r, g);
    ASSERT_EQ(g.StringGrid11.RowCount(), 6);
    const QStringList shown = {"B1", "B3", "B4", "B5", "B6"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(g.StringGrid11.Cells(0, k + 1), shown[k]);
    EXPECT_EQ(g.StringGrid11.Cells(3, 2), "");

    // Stored, they come back as stored: one bin is one row with its gradings.
    r.SummaryHotBinNames[0].Set("B3");
    r.SummaryHotBinGradings[0][0].Set("100");
    r.SummaryHotBinGradings[0][7].Set("2.1");
    ShowSummaryTables(r, g);
    ASSERT_EQ(g.StringGrid11.RowCount(), 2);
    EXPECT_EQ(g.StringGrid11.Cells(0, 1), "B3");
    EXPECT_EQ(g.StringGrid11.Cells(1, 1), "100");
    EXPECT_EQ(g.StringGrid11.Cells(8, 1), "2.1");

    // A name emptied between two bins keeps the bins after it.
    r.SummaryHotBinNames[2].Set("B5");
    r.SummaryHotBinGradings[2][0].Set("98.0");
    ShowSummaryTables(r, g);
    // Rows run to the last stored name, so the empty slot 1 stays as a blank row and B5 keeps row
    // 3 and slot 2 through the store.
    ASSERT_EQ(g.StringGrid11.RowCount(), 4);
    EXPECT_EQ(g.StringGrid11.Cells(0, 3), "B5");
    StoreSummaryTables(r, g);
    EXPECT_EQ(r.SummaryHotBinNames[2].Str(), "B5");
    EXPECT_EQ(r.SummaryHotBinGradings[2][0].Str(), "98.0");

    // Rows removed from the grid take their bins with them.
    g.StringGrid11.SetRowCount(2);
    StoreSummaryTables(r, g);
    EXPECT_TRUE(r.SummaryHotBinNames[2].IsEmpty());
    EXPECT_TRUE(r.SummaryHotBinGradings[2][0].IsEmpty());
    EXPECT_EQ(r.SummaryHotBinNames[0].Str(), "B3");
}

TEST_F(SummaryTablesTest, SiteTableShowsItsStoredColumns)
{
    SummaryGrids g = PageGrids(8);
    g.StringGrid13.SetCells(1, 0, u"新ｱｽ"_s);
    g.StringGrid13.SetCells(1, 3, "old");  // a value of a mixture shown before

    // Nothing stored: two columns, the heading kept, no value carried over.
    ShowSummaryTables(r, g);
    EXPECT_EQ(g.StringGrid13.ColCount(), 2);
    EXPECT_EQ(g.StringGrid13.Cells(1, 0), u"新ｱｽ"_s);
    EXPECT_EQ(g.StringGrid13.Cells(1, 3), "");

    // The stored columns, up to the last heading.
    r.SummarySiteHeadings[0].Set(u"新アスファルト"_s);
    r.SummarySiteMixRatios[0].Set("5.0");
    r.SummarySiteHeadings[2].Set("B2");
    r.SummarySiteRecordedMass[2].Set("412");
    ShowSummaryTables(r, g);
    ASSERT_EQ(g.StringGrid13.ColCount(), 4);
    EXPECT_EQ(g.StringGrid13.Cells(1, 3), "5.0");
    EXPECT_EQ(g.StringGrid13.Cells(3, 0), "B2");
    EXPECT_EQ(g.StringGrid13.Cells(3, 5), "412");
}
