#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "data/Gozai.h"

// The final site mix table: the weighing sheet as the plant finally uses it.
// It starts as a copy of the site mix table and is edited freely; the masses
// are rounded to the decimals the plant's batch recorder shows. The
// computations work on the sheet as the window shows it (a SiteTableRecord
// holding the grid's texts); only "次へ＞" stores it as the second site table.
namespace SaisyuGenbaHaigoHyo {

// The decimals of the weighed (W) and recorded (R) masses, and whether the
// bin decimals apply to all materials.
struct Decimals {
    int weighing = 2;
    int recorded = 2;
    bool all = false;
};

// The final table has never been made: its recorded total is empty.
bool NeedsInitialCopy(const GozaiRecord& r);
// What a copy of the site mix table over the final table would replace of
// what the final table holds: each row whose name or a value it holds
// otherwise (blank is nothing to replace; a value differs by its number), a
// line each as the notice names them ("1番ビン：④"). Empty when the copy
// takes nothing away.
QStringList ValuesACopyReplaces(const GozaiRecord& r);
// A short text that changes with any text of a site table (twelve
// characters, the width of the table's spare field).
QString SiteTableFingerprint(const SiteTableRecord& t);
// The site mix table copied whole over the final table, which keeps the
// fingerprint of the table it was made from in its spare field.
void CopySiteTable(GozaiRecord& r);
// The name a message gives row `row` of table t: its name there, else its
// name in `other`, else the material of its place (the plant's bin, the
// material slot), else the place's own word ("石粉１"); never empty.
QString RowName(const GozaiRecord& r, const SiteTableRecord& t, int row, const SiteTableRecord& other = {});
// What the step says on opening when the site mix table has been made again
// since the final table was made from it: the asphalt content first when it
// differs (the final table's and the site mix table's), then every row where
// the two differ by its name with the columns that differ, and the way back
// to the site mix table; empty otherwise, and whatever the user edited in
// the final table alone. A final table without a fingerprint in its spare
// field (saved before it was kept, or by another program) is told by its
// asphalt content alone.
QString SiteTableChangeNotice(const GozaiRecord& r);

// The settings that hold the decimals; the "_R" ones for a mixture with
// recycled aggregate.
QString WeighingDecimalsSetting(const GozaiRecord& r);
QString RecordedDecimalsSetting(const GozaiRecord& r);
// A decimals setting as a number: a missing value is written as "2" first;
// one that is not a whole number raises the conversion error.
int ReadDecimalsSetting(const QString& name);

// The sum of a value column over the material rows the sheet names.
double ColumnTotal(const SiteTableRecord& sheet, int value);

// The weighed and recorded totals follow the masses of the rows: a total
// that is not what the rows give (a table stored before the totals were
// made from them: 1000.00 over rows of 705.50) is made from them as the
// entry of a mass makes it, at the decimals of `dec`; a total that is (also
// one written with other decimals) keeps its text. True when one changed.
bool MassTotalsFollowRows(SiteTableRecord& sheet, const Decimals& dec);
// One mass total as its rows give it: `total` when it stands for the rows'
// sum `rows` (with the bin decimals for all, also for that sum rounded to
// `decimals`), else the sum as the entry of a mass writes it; `total` for
// a sum beyond what a total can hold.
QString MassTotalOfRows(const QString& total, double rows, int decimals, bool all);
// The box of the record and the decimals of the settings as a print reads
// them: a missing value is 2, one that is no number 0, and nothing is
// written.
Decimals PrintedDecimals(const GozaiRecord& r);
// The stored final table as a print shows it: its mass totals following its
// rows (MassTotalsFollowRows) at the PrintedDecimals.
SiteTableRecord FinalTableAsPrinted(const GozaiRecord& r);

// Masses (above 0) in whole steps of a recorder showing `decimals` places,
// by the largest-remainder rule: each mass is rounded down to a step, and
// the steps their total still needs to reach its own rounding go one each
// to the masses that lost most (of equal losses the larger mass, then the
// earlier). So each mass moves less than a step, one already on a step
// keeps it, and they add up to their total rounded to a step. A mass beyond
// the fixed point raises EOutOfRange.
QList<double> RoundToRecorder(const QList<double>& masses, int decimals);

// The weighed masses of the bins and recycled rows (and with `all` every
// row) taken again from the site mix table and rounded together to the W
// decimals (RoundToRecorder), so that they weigh what they weighed there,
// exactly when every row is rounded; rows the sheet does not name weigh
// nothing. Then the totals and the recorder recalculation.
void WeighingRecalculation(const GozaiRecord& r, SiteTableRecord& sheet, const int32_t (&orderShown)[15],
                           const Decimals& dec);
// The bin decimals no longer apply to all materials: the sheet shows again
// what it showed before they applied. Each filler and binder that shows the
// mass they made of its site mix mass takes back its mass of `before` (a
// mass the user typed meanwhile stays), then the weighing recalculation
// without them; a recorded mass they wrote that the recorder passes do not
// write without them (a filler outside the weighing order) takes back its
// text of `before` too. `before` is the sheet as it was when they were
// applied, or, when that is not known (a table stored with them applied),
// the site mix table the sheet was copied from.
void BinDecimalsReleased(const GozaiRecord& r, SiteTableRecord& sheet, const int32_t (&orderShown)[15],
                         const Decimals& dec, const SiteTableRecord* before = nullptr);
// Whether the recorder recalculation with `dec` writes the recorded mass of
// row `row` of the sheet: a row its passes visit by the weighing order, or
// with the bin decimals for all a filler or binder with a mass. The others
// keep what they show, which the user may type.
bool RecordedByRecalculation(const GozaiRecord& r, const SiteTableRecord& sheet, int row,
                             const int32_t (&orderShown)[15], const Decimals& dec);
// The recorder's cumulative readings from the weighed masses of the sheet:
// first by the record's weighing order, then the bins and recycled rows again
// by the order column (`orderShown`), each reading rounded to R decimals. A
// bin mass that holds other characters besides its number raises the
// conversion error; the rows written before it stay.
void RecorderRecalculation(const GozaiRecord& r, SiteTableRecord& sheet, const int32_t (&orderShown)[15],
                           const Decimals& dec);
// Enter in value column `value` (kSiteA to kSiteWeighed): its total, then the
// recorder recalculation.
void ColumnEntered(const GozaiRecord& r, SiteTableRecord& sheet, int value, const int32_t (&orderShown)[15],
                   const Decimals& dec);
// A block changed over value columns `first` to `last` (kSiteA to
// kSiteWeighed): every one of their totals, then the recorder recalculation
// once, so that a mass of one column that cannot be recorded stops the
// whole block.
void ColumnsEntered(const GozaiRecord& r, SiteTableRecord& sheet, int first, int last, const int32_t (&orderShown)[15],
                    const Decimals& dec);

}  // namespace SaisyuGenbaHaigoHyo
