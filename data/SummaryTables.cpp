/*
 * Moves the summary sheet's result tables between a GozaiRecord and in-memory text grids. TextGrid
 * holds the cells and ignores reads and writes outside its size, which lets the transfer loops run
 * over a table's full length against narrower grids. BuildMixGridHeaders sizes the mix-proportion
 * and site grids from the materials in use. ShowSummaryTables fills the grids from the record and
 * StoreSummaryTables writes them back trimmed, so the grid sizes at the time of a store decide
 * which entries are kept and which are emptied. SummaryRowHolds tells from the record alone
 * whether one summary row holds a value.
 */
#include "data/SummaryTables.h"

#include "data/Sokatuhyo.h"

// ---------------------------------------------------------------------------
// TextGrid

TextGrid::TextGrid(int cols, int rows)
{
    // Columns are set before rows, so the rows created next already get the full width.
    SetColCount(cols);
    SetRowCount(rows);
}

void TextGrid::SetColCount(int cols)
{
    // A negative count becomes 0, and each existing row is cut or padded with empty cells to the
    // new width.
    cols_ = qMax(cols, 0);
    for (QStringList& row : rows_)
        row.resize(cols_);
}

void TextGrid::SetRowCount(int rows)
{
    // New rows take the current column count; shrinking drops the last rows together with their
    // cells.
    rows_.resize(qMax(rows, 0));
    for (QStringList& row : rows_)
        row.resize(cols_);
}

QString TextGrid::Cells(int col, int row) const
{
    // Out-of-range reads give an empty string, so callers may read columns that a narrower grid
    // lacks and store them as empty.
    if (col < 0 || col >= cols_ || row < 0 || row >= RowCount())
        return QString();
    return rows_[row][col];
}

void TextGrid::SetCells(int col, int row, const QString& text)
{
    if (col < 0 || col >= cols_ || row < 0 || row >= RowCount())
        return;
    rows_[row][col] = text;
}

void TextGrid::ClearRow(int row, int fromCol)
{
    // Goes through SetCells, so a row that does not exist is ignored; the default fromCol of 1
    // keeps the heading in column 0.
    for (int c = fromCol; c < cols_; ++c)
        SetCells(c, row, QString());
}

// ---------------------------------------------------------------------------
// Materials and bins

namespace {

// A material slot is in use when the name of its header is not empty.
bool InUse(const ShortString<32>& name)
{
    return !name.IsEmpty();
}

bool RecycledAsOne(const GozaiRecord& r)
{
    // Both recycled slots must be named and the record's RecycledAsOneBin flag set; a single named
    // slot never merges.
    return InUse(r.RecycledMaster[0].Name) && InUse(r.RecycledMaster[1].Name) && r.RecycledAsOneBin != 0;
}

// A table entry: shown as stored, stored trimmed.
template <int N>
void StoreText(ShortString<N>& field, const QString& cell)
{
    field.Set(cell.trimmed());
}

// The stored entries of a table of names up to the last one that is not
// empty, so a name cleared in the middle does not hide (and then lose) the
// entries after it.
template <int N, size_t Count>
int EntriesInUse(const ShortString<N> (&names)[Count])
{
    // Names "A", "", "C", "", "" give 3, so the empty second entry is still shown and stored.
    int n = 0;
    for (int k = 0; k < int(Count); ++k)
        if (!names[k].IsEmpty())
            n = k + 1;
    return n;
}

}  // namespace

QString PlantBinName(const GozaiRecord& r, int bin)
{
    return MixturePlant(r).BinName[bin].Str();
}

QStringList PlantBinNames(const GozaiRecord& r)
{
    QStringList names;
    for (int i = 0; i < PlantRecord::kBins; ++i) {
        const QString name = PlantBinName(r, i);
        // Blank-only names are skipped, but a kept name is returned untrimmed.
        if (!name.trimmed().isEmpty())
            names << name;
    }
    return names;
}

QStringList SiteTableHeadings(const GozaiRecord& r)
{
    QStringList h;
    if (InUse(r.AsphaltMaster.Name))
        h << QString::fromUtf8("新アスファルト");
    if (InUse(r.ModifierMaster.Name))
        h << QString::fromUtf8("改質剤");
    if (InUse(r.RecyclingAdditiveMaster.Name))
        h << QString::fromUtf8("再生用添加剤");
    h << PlantBinNames(r);
    // When merged, the two recycled slots share the single heading "再生骨材"; otherwise each named
    // slot is headed by its own name.
    if (RecycledAsOne(r)) {
        h << QString::fromUtf8("再生骨材");
    } else {
        for (const auto& master : r.RecycledMaster)
            if (InUse(master.Name))
                h << master.Name.Str();
    }
    for (const auto& master : r.StonePowderMaster)
        if (InUse(master.Name))
            h << master.Name.Str();
    if (InUse(r.PigmentMaster.Name))
        h << r.PigmentMaster.Name.Str();
    return h;
}

int CountSiteTableColumns(const GozaiRecord& r)
{
    int n = 0;
    for (const ShortString<32>* name :
         {&r.AsphaltMaster.Name, &r.ModifierMaster.Name, &r.RecyclingAdditiveMaster.Name, &r.PigmentMaster.Name})
        n += InUse(*name);
    // The plant bins count as in SiteTableHeadings: one for each name that is not blank.
    n += int(PlantBinNames(r).size());
    if (RecycledAsOne(r))
        n += 1;
    else
        n += InUse(r.RecycledMaster[0].Name) + InUse(r.RecycledMaster[1].Name);
    n += InUse(r.StonePowderMaster[0].Name) + InUse(r.StonePowderMaster[1].Name);
    return n;
}

QStringList MixGridHeadings(const GozaiRecord& r)
{
    QStringList h;
    // Asphalt plus a recycled aggregate gives 再アス量, 新アス量, 旧アス量, then the name of each slot in use,
    // in the order listed below.
    const bool recycled = UsesRecycledAggregate(r);
    if (recycled)
        h << QString::fromUtf8("再アス量");
    if (InUse(r.AsphaltMaster.Name))
        h << QString::fromUtf8("新アス量");
    if (recycled)
        h << QString::fromUtf8("旧アス量");
    QList<const ShortString<32>*> slotNames = {&r.ModifierMaster.Name, &r.RecyclingAdditiveMaster.Name};
    for (const auto& master : r.NewAggregateMaster)
        slotNames << &master.Name;
    slotNames << &r.RecycledMaster[0].Name << &r.RecycledMaster[1].Name << &r.StonePowderMaster[0].Name
              << &r.StonePowderMaster[1].Name << &r.PigmentMaster.Name << &r.AdditiveMaterialMaster.Name;
    for (const ShortString<32>* name : slotNames)
        if (InUse(*name))
            h << name->Str();
    return h;
}

bool BuildMixGridHeaders(const GozaiRecord& r, TextGrid& mixGrid, TextGrid& siteGrid)
{
    const QStringList mix = MixGridHeadings(r);
    // Row 0 is emptied from column 0 before the resize, so headings of an earlier layout do not
    // survive in the cells that are kept.
    mixGrid.ClearRow(0, 0);
    // At least 2 columns keep one data column even with no headings; 3 headings give 4 columns.
    mixGrid.SetColCount(qMax(int(mix.size()) + 1, 2));
    for (int i = 0; i < mix.size(); ++i)
        mixGrid.SetCells(i + 1, 0, mix[i]);

    // A table of two material columns or fewer keeps the layout it has.
    const int n = CountSiteTableColumns(r);
    // Asphalt plus one plant bin gives n = 2 and returns false with the site grid untouched; a
    // count of 4 sets 5 columns below.
    if (n <= 2)
        return false;
    const QStringList site = SiteTableHeadings(r);
    siteGrid.SetColCount(n + 1);
    for (int i = 0; i < n; ++i)
        siteGrid.SetCells(i + 1, 0, site.value(i));
    return true;
}

// ---------------------------------------------------------------------------
// Show and store

namespace {

void ShowHotBins(const GozaiRecord& r, TextGrid& g)
{
    // The stored names decide the rows; the plant's bin names are used only while no bin name is
    // stored at all.
    const int shown = EntriesInUse(r.SummaryHotBinNames);
    if (shown == 0) {
        // Nothing stored yet: the plant's bins are offered, with empty gradings.
        const QStringList names = PlantBinNames(r);
        // There is at least one data row even when the plant has no named bins, and its name cell
        // is then empty.
        g.SetRowCount(qMax(int(names.size()) + 1, 2));
        for (int row = 1; row < g.RowCount(); ++row) {
            g.SetCells(0, row, names.value(row - 1));
            g.ClearRow(row);
        }
        return;
    }
    g.SetRowCount(shown + 1);
    for (int k = 0; k < shown; ++k) {
        g.SetCells(0, k + 1, r.SummaryHotBinNames[k].Str());
        // Gradings beyond the 19 stored per bin, or beyond the grid's columns, are not shown.
        for (int s = 0; s < 19 && s + 1 < g.ColCount(); ++s)
            g.SetCells(s + 1, k + 1, r.SummaryHotBinGradings[k][s].Str());
    }
}

void ShowSiteTable(const GozaiRecord& r, TextGrid& g)
{
    const int shown = EntriesInUse(r.SummarySiteHeadings);
    // SetColCount keeps old cells, hence the clearing loop below for the columns past the stored
    // ones.
    g.SetColCount(qMax(2, shown + 1));
    const ShortString<8>* rows[5] = {r.SummarySiteAggregateA, r.SummarySiteAggregateB, r.SummarySiteMixRatios,
                                     r.SummarySiteComputedMass, r.SummarySiteRecordedMass};
    for (int k = 0; k < shown; ++k) {
        g.SetCells(k + 1, 0, r.SummarySiteHeadings[k].Str());
        for (int row = 0; row < 5; ++row)
            g.SetCells(k + 1, row + 1, rows[row][k].Str());
    }
    // An empty table keeps one column: its values must not be another
    // mixture's, or a store would take them into this one.
    for (int c = shown + 1; c < g.ColCount(); ++c)
        for (int row = 1; row <= 5; ++row)
            g.SetCells(c, row, QString());
}

}  // namespace

void ShowSummaryTables(GozaiRecord& r, SummaryGrids& g)
{
    TextGrid& mix = g.StringGrid9;
    // Row 0 holds the headings from BuildMixGridHeaders; entries beyond 15, or beyond the grid's
    // data columns, are not shown.
    for (int k = 0; k < 15 && k < mix.ColCount() - 1; ++k) {
        mix.SetCells(k + 1, 1, r.SummaryAggregateRatios[k].Str());
        mix.SetCells(k + 1, 2, r.SummaryMixRatios[k].Str());
    }

    TextGrid& grading = g.StringGrid10;
    for (int k = 0; k < 19 && k < grading.ColCount() - 1; ++k) {
        // Only the laboratory and plant rows, 2 and 3, are written; row 1 is left as it is.
        grading.SetCells(k + 1, 2, r.SummaryLabGrading[k].Str());
        grading.SetCells(k + 1, 3, r.SummaryPlantGrading[k].Str());
    }

    ShowHotBins(r, g.StringGrid11);

    // All eleven columns are written whatever the grid's width, and SetCells drops those outside
    // it.
    for (int c = 1; c <= 11; ++c) {
        g.StringGrid12.SetCells(c, 1, r.SummaryMarshallStandard[c - 1].Str());
        g.StringGrid12.SetCells(c, 2, r.SummaryMarshallLab[c - 1].Str());
        g.StringGrid12.SetCells(c, 3, r.SummaryMarshallPlant[c - 1].Str());
    }

    ShowSiteTable(r, g.StringGrid13);

    TextGrid& extraction = g.StringGrid15;
    extraction.SetCells(1, 1, r.SummaryExtractionAsphalt.Str());
    // Column 1 holds the asphalt content, so grading entry k goes to column k + 2 and only
    // ColCount - 2 entries fit.
    for (int k = 0; k < 19; ++k)
        extraction.SetCells(k + 2, 1, k < extraction.ColCount() - 2 ? r.SummaryExtractionGrading[k].Str() : QString());

    // The recycled-aggregate standard row: entries without a column go.
    TextGrid& recycled = g.StringGrid8;
    // This is the only place Show changes the record, which is why r is not const: with 10
    // columns, entries 9 to 24 are emptied.
    for (int k = 0; k < 25; ++k) {
        if (k < recycled.ColCount() - 1)
            recycled.SetCells(k + 1, 1, r.RecycledStandardRow[k].Str());
        else
            r.RecycledStandardRow[k].Clear();
    }
}

void StoreSummaryTables(GozaiRecord& r, const SummaryGrids& g)
{
    const TextGrid& mix = g.StringGrid9;
    for (int k = 0; k < 15; ++k) {
        // A mix grid of 5 columns stores entries 0 to 3, headings included, and empties 4 to 14.
        if (k < mix.ColCount() - 1) {
            StoreText(r.SummaryMixHeadings[k], mix.Cells(k + 1, 0));
            StoreText(r.SummaryAggregateRatios[k], mix.Cells(k + 1, 1));
            StoreText(r.SummaryMixRatios[k], mix.Cells(k + 1, 2));
        } else {
            r.SummaryMixHeadings[k].Clear();
            r.SummaryAggregateRatios[k].Clear();
            r.SummaryMixRatios[k].Clear();
        }
    }

    const TextGrid& grading = g.StringGrid10;
    for (int k = 0; k < 19; ++k) {
        if (k < grading.ColCount() - 1) {
            StoreText(r.SummaryLabGrading[k], grading.Cells(k + 1, 2));
            StoreText(r.SummaryPlantGrading[k], grading.Cells(k + 1, 3));
        } else {
            r.SummaryLabGrading[k].Clear();
            r.SummaryPlantGrading[k].Clear();
        }
    }

    const TextGrid& bins = g.StringGrid11;
    for (int k = 0; k < 15; ++k) {
        // Bin k lives in row k + 1, so a grid with R rows keeps R - 1 bins and empties the rest,
        // gradings included.
        const bool hasRow = k + 1 < bins.RowCount();
        if (hasRow)
            StoreText(r.SummaryHotBinNames[k], bins.Cells(0, k + 1));
        else
            r.SummaryHotBinNames[k].Clear();
        for (int s = 0; s < 19; ++s) {
            if (hasRow && s + 1 < bins.ColCount())
                StoreText(r.SummaryHotBinGradings[k][s], bins.Cells(s + 1, k + 1));
            else
                r.SummaryHotBinGradings[k][s].Clear();
        }
    }

    for (int c = 1; c <= 11; ++c) {
        // Read without a width check: columns the grid lacks read as empty and are stored empty.
        StoreText(r.SummaryMarshallStandard[c - 1], g.StringGrid12.Cells(c, 1));
        StoreText(r.SummaryMarshallLab[c - 1], g.StringGrid12.Cells(c, 2));
        StoreText(r.SummaryMarshallPlant[c - 1], g.StringGrid12.Cells(c, 3));
    }

    const TextGrid& site = g.StringGrid13;
    ShortString<8>* rows[5] = {r.SummarySiteAggregateA, r.SummarySiteAggregateB, r.SummarySiteMixRatios,
                               r.SummarySiteComputedMass, r.SummarySiteRecordedMass};
    for (int k = 0; k < 15; ++k) {
        // When a site column is absent, its heading and all five value rows of that entry are
        // emptied.
        const bool hasColumn = k < site.ColCount() - 1;
        if (hasColumn)
            StoreText(r.SummarySiteHeadings[k], site.Cells(k + 1, 0));
        else
            r.SummarySiteHeadings[k].Clear();
        for (int row = 0; row < 5; ++row) {
            if (hasColumn)
                StoreText(rows[row][k], site.Cells(k + 1, row + 1));
            else
                rows[row][k].Clear();
        }
    }

    const TextGrid& extraction = g.StringGrid15;
    // The asphalt content is always stored, and it reads as empty when the grid has fewer than two
    // columns.
    StoreText(r.SummaryExtractionAsphalt, extraction.Cells(1, 1));
    for (int k = 0; k < 19; ++k) {
        if (k < extraction.ColCount() - 2)
            StoreText(r.SummaryExtractionGrading[k], extraction.Cells(k + 2, 1));
        else
            r.SummaryExtractionGrading[k].Clear();
    }

    const TextGrid& recycled = g.StringGrid8;
    for (int k = 0; k < 25; ++k) {
        if (k < recycled.ColCount() - 1)
            StoreText(r.RecycledStandardRow[k], recycled.Cells(k + 1, 1));
        else
            r.RecycledStandardRow[k].Clear();
    }
}

bool SummaryRowHolds(const GozaiRecord& r, const SummaryRowStep& row)
{
    bool holds = false;
    auto any = [&](const auto& cells) {
        for (const auto& cell : cells)
            holds = holds || !cell.Str().trimmed().isEmpty();
    };
    // The key is grid × 10 + row, with row -1 taken as 0: {10, 2} gives 102, {11, -1} gives 110
    // and {13, -1} gives 130; any other key leaves false.
    switch (row.grid * 10 + qMax(row.row, 0)) {
    case 102: any(r.SummaryLabGrading); break;
    case 91: any(r.SummaryAggregateRatios); break;
    case 92: any(r.SummaryMixRatios); break;
    case 122: any(r.SummaryMarshallLab); break;
    case 103: any(r.SummaryPlantGrading); break;
    case 110:
        for (const auto& bin : r.SummaryHotBinGradings)
            any(bin);
        break;
    case 151:
        any(r.SummaryExtractionGrading);
        holds = holds || !r.SummaryExtractionAsphalt.Str().trimmed().isEmpty();
        break;
    case 123: any(r.SummaryMarshallPlant); break;
    case 130:
        // Only the five value rows count here; the stored headings alone never make the site table
        // hold a result.
        for (const auto* rows : {r.SummarySiteAggregateA, r.SummarySiteAggregateB, r.SummarySiteMixRatios,
                                 r.SummarySiteComputedMass, r.SummarySiteRecordedMass})
            for (int k = 0; k < 15; ++k)
                holds = holds || !rows[k].Str().trimmed().isEmpty();
        break;
    default: break;
    }
    return holds;
}
