#pragma once
#include <QString>

#include "data/Gozai.h"

// The site mix table: the plant's weighing sheet built from the hot-bin
// ratios of the site mix test, the laboratory mix and the batch weight. Every
// computation writes the first site table of the record (SiteTables[0]) and
// the window shows that table.
namespace GenbaHaigoHyo {

// The material rows of a site table.
enum SiteRow {
    kFirstBin = 0,  // hot bins 1 to 6: rows 0 to 5
    kRecycled1 = 6,
    kRecycled2 = 7,
    kAdditiveMaterial = 8,
    kPigment = 9,
    kStonePowder1 = 10,
    kStonePowder2 = 11,
    kNewAsphalt = 12,
    kModifier = 13,
    kRecyclingAdditive = 14,
    kSiteRows = 15
};

// The grid row of the table window that shows a site-table row, and back
// (-1 for a heading, spacer or total row).
int GridRowOf(int tableRow);
int TableRowOfGrid(int gridRow);
inline constexpr int kTotalGridRow = 25;

// The text the weighing-order column shows for code index `index` (0 to 14)
// holding `code`: the code when above 0; otherwise the filler rows (8 to 11)
// show nothing and the others keep `current`, the cell's text.
QString OrderCodeText(int index, int32_t code, const QString& current);
// The order column as first shown: 1 to 8 for the aggregates, 1 to 3 for the
// binders, nothing for the fillers.
QString DesignOrderText(int index);

// The words the tables head value column `value` (kSiteA to kSiteRecorded)
// with; the final table weighs in 重量.
QString ColumnWords(int value, bool finalTable = false);
// What a row's value and a column's total are called in a message.
QString RowFigure(const SiteTableRecord& t, int row, int value, bool finalTable = false);
QString TotalFigure(int value, bool finalTable = false);
// A computed text into a field of a site table. A text longer than the field
// holds is never cut: the computation ends with a message naming the figure
// (`what`, as RowFigure and TotalFigure give it) and the text.
void SetFigure(ShortString<12>& field, const QString& text, const QString& what);

// The number formats of the table, read from the settings once per
// computation: the one-decimal rule (no recycled aggregate and
// Prn_HaigoVKetaFloat1 "true") and the decimals of column A (value2).
struct Formats {
    bool oneDecimal = false;
    int mixDecimals = 2;      // d: mixture percentages
    int balanceDecimals = 2;  // d2: the balanced row and the total
    QString aMask;
    QString bMask;
    static Formats Of(const GozaiRecord& r);
};

// Names and column A of every row, the A total, the recycled outer
// percentages.
void ComputeColumnA(GozaiRecord& r);
// Column B (outer percentages) and ⑥, its total.
void ComputeColumnB(GozaiRecord& r);
// Mixture percentages of every row and their total, balanced to 100 on the
// largest hot bin. With ⑥ = 0 the rows computed from ⑥ are left empty.
void ComputeMixture(GozaiRecord& r);
// Masses to weigh per batch; the largest row takes the rounding remainder.
void ComputeWeighed(GozaiRecord& r);
// The batch recorder's readings, cumulative by weighing group and order.
void ComputeRecorded(GozaiRecord& r);
// Column A to the recorded masses.
void FullComputation(GozaiRecord& r);

// The new asphalt's outer percentage changed to x: the laboratory's value
// gives the full computation, any other recomputes ⑥, the percentages and
// the masses around it.
void AsphaltChange(GozaiRecord& r, const QString& x);

// The total binder content of a site table ("0.0"): the mixture percentages
// of the binders and the old asphalt of the recycled rows, also of a row
// whose recycled aggregate has been swapped since the table was made.
QString BinderContent(const GozaiRecord& r, const SiteTableRecord& t);
// The asphalt content the plant Marshall tests are made at: the laboratory's
// set content while the new asphalt is as designed (or the table holds no
// binder), otherwise the total binder of the table.
QString PlantAsphaltContent(const GozaiRecord& r);
// That content into the plant tests, but for a test whose specimens were
// made at another.
void SetPlantAsphaltContent(GozaiRecord& r);

}  // namespace GenbaHaigoHyo
