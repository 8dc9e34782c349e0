#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "data/Gozai.h"

// The result tables of the summary sheet and their transfer to and from the
// grids of the results page ("配合設計"). The tables are packed by grid
// column: entry k belongs to column k + 1 (the k-th material or used sieve),
// so a table holds only as many entries as its grid has columns; entries
// without a column are emptied when the page is stored.

// The cells of one text grid, addressed like the grid: Cells(col, row) from 0,
// row 0 and column 0 being the headings. Cells outside the grid read as empty
// and are not written.
class TextGrid {
public:
    TextGrid() = default;
    TextGrid(int cols, int rows);

    int ColCount() const { return cols_; }
    int RowCount() const { return int(rows_.size()); }
    // Keep the cells that remain; new cells are empty.
    void SetColCount(int cols);
    void SetRowCount(int rows);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // Empties the cells of one row from column `fromCol` on.
    void ClearRow(int row, int fromCol = 1);

private:
    int cols_ = 0;
    QList<QStringList> rows_;
};

// The grids whose cells the summary tables fill, by their names on the page.
struct SummaryGrids {
    TextGrid StringGrid8;   // row 1: the recycled-aggregate standard row
    TextGrid StringGrid9;   // mix proportions: "骨材", "全配合"
    TextGrid StringGrid10;  // gradings: "規格値", "室内", "ﾌﾟﾗﾝﾄ"
    TextGrid StringGrid11;  // hot-bin gradings, one bin a row
    TextGrid StringGrid12;  // Marshall properties: "規格値", "室内", "ﾌﾟﾗﾝﾄ"
    TextGrid StringGrid13;  // site mix table
    TextGrid StringGrid15;  // extraction: asphalt content, then the grading
};

// Record → grids. The column counts of the gradings come from the sieve
// layout and that of the mix proportions from its headings; the hot-bin grid
// takes a row per stored bin (or per plant bin while none is stored) and the
// site table a column per stored heading. Entries of the recycled-aggregate
// standard row that have no column are emptied in the record.
void ShowSummaryTables(GozaiRecord& r, SummaryGrids& g);
// Grids → record, every text trimmed; entries without a column (or a row) emptied.
void StoreSummaryTables(GozaiRecord& r, const SummaryGrids& g);

// The plant's six hot-bin names (the plant block of the record), as stored.
QString PlantBinName(const GozaiRecord& r, int bin);
// The names of the plant's bins that are not blank, in the plant's order.
QStringList PlantBinNames(const GozaiRecord& r);

// Material columns of the site mix table: asphalt binder, modifier, recycling
// additive and pigment when in use; each named hot bin of the plant; the
// recycled aggregates as one column when both are in use and handled as one
// bin, else one per slot in use; one per stone powder in use.
int CountSiteTableColumns(const GozaiRecord& r);
// Headings of those columns, in the table's order.
QStringList SiteTableHeadings(const GozaiRecord& r);
// Headings of the mix-proportion columns: recycled, new and old asphalt
// amounts, then the name of every material in use.
QStringList MixGridHeadings(const GozaiRecord& r);
// Writes the headings of the mix-proportion grid (its column count follows
// them, at least 2) and, when the site table has more than two material
// columns, those of the site table (column count and headings). Returns true
// when the site table was rebuilt.
bool BuildMixGridHeaders(const GozaiRecord& r, TextGrid& mixGrid, TextGrid& siteGrid);

// The rows of the summary sheet's results, each with the design step whose
// results it shows, in the order of the steps (the standards' rows are no
// step's): its grid and row on the results page (row -1: every data row of
// the grid) and its name on the printed sheet.
struct SummaryRowStep {
    int grid, row, step;
    const char* name;
};
inline constexpr SummaryRowStep kSummaryRowSteps[] = {{10, 2, 2, "合成粒度の室内配合"},
                                                      {9, 1, 3, "骨材配合"},
                                                      {9, 2, 10, "全配合"},
                                                      {12, 2, 11, "マーシャル試験性状値の室内"},
                                                      {10, 3, 12, "合成粒度の現場配合"},
                                                      {11, -1, 12, "ホットビン粒度"},
                                                      {15, 1, 14, "抽出粒度"},
                                                      {12, 3, 15, "マーシャル試験性状値のプラント"},
                                                      {13, -1, 16, "最終現場配合表"}};
// Whether the record's summary tables hold a result in that row.
bool SummaryRowHolds(const GozaiRecord& r, const SummaryRowStep& row);
