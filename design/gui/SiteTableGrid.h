#pragma once
#include <QString>
#include <cstdint>

#include "data/Gozai.h"

class TvaSpread;

// The grids the two site mix table windows share: the table (names and the
// five value columns, the material rows with spacers between the groups, the
// totals in row 25) and the one-column weighing order.
namespace SiteTableGrid {

// Headings, widths and cell types. The final table heads columns 5 and 6
// with "計量重量" and "記録重量".
void SetUp(TvaSpread* table, TvaSpread* order, bool finalTable);
// The column-4 heading of grid rows 4 and 5, by whether the mixture has
// recycled aggregate.
QString MixtureHeading(bool recycled);
void ShowMixtureHeading(TvaSpread* table, bool recycled);

// A site table into the grid: a row without a name shows no values and
// takes none (its value cells are labels).
void Show(TvaSpread* table, const SiteTableRecord& t);
// The grid's names, values and totals into t (the options stay).
void Read(TvaSpread* table, SiteTableRecord& t);

// The record's order codes into the order column (unset codes keep the
// cell's text, unset filler codes empty it), and the column's codes.
void ShowOrder(TvaSpread* order, const GozaiRecord& r);
void ReadOrder(TvaSpread* order, int32_t (&codes)[15]);

}  // namespace SiteTableGrid
