#pragma once
#include <QString>
#include <QStringList>

#include "data/Gozai.h"
#include "data/SummaryTables.h"

// The extraction test of the plant trial mix: the asphalt content extracted,
// the grading of the extracted aggregate and the penetration of the recovered
// asphalt, entered as measured; nothing is computed.
//
// The grid as the window shows it: column 1 the asphalt content, columns 2 to
// 20 the sieves in use (label in row 3, passing in row 4, the site mix test's
// target grading in row 5).
namespace ChusyutuGrid {
inline constexpr int Cols = 21;
inline constexpr int Rows = 6;
inline constexpr int AsphaltCol = 1;
inline constexpr int FirstSieve = 2;
inline constexpr int LastSieve = 20;
inline constexpr int SieveCount = 19;
enum Row { LabelRow = 3, ValueRow = 4, TargetRow = 5 };
}  // namespace ChusyutuGrid

namespace SikenneriChusyutu {
// The labels of the sieves in use of the mixture's grading standard, coarsest
// first; these get columns 2 on, the rest of the columns stay hidden.
QStringList SieveLabels(const GozaiRecord& r);
// The record into rows 4 and 5 and the penetration. The nineteenth passing is
// kept in the record but not shown again, as no used-sieve target exists for it.
void Load(const GozaiRecord& r, TextGrid& grid, QString& penetration);
// Rows 3 and 4 of the sieve columns into the record as typed, cut to the
// fields; the entries of a hidden column (hidden[i] for column i + 2) are
// emptied whatever its cells hold.
void Store(GozaiRecord& r, const TextGrid& grid, const QList<bool>& hidden, const QString& penetration);

// Whether the record holds an extraction result: the content, a passing or
// the penetration.
bool HoldsResult(const GozaiRecord& r);
// The asphalt content of the trial mix the stored result was measured on,
// when it is another than the trial mix's now (the site mix table's,
// GenbaHaigoHyo::PlantAsphaltContent); empty when alike, unknown, or no
// result is stored. The content is as the step kept it with the result (in
// the site mix table's spare field, which nothing else writes); for a result
// kept without it, the content the plant tests of the same trial mix were
// made at when their specimens stand at another content than now.
QString MeasuredAtOtherContent(const GozaiRecord& r);
// The result just stored was measured at `content`: kept with it, or
// forgotten when the record holds no result or the content is empty.
void KeepMeasuredContent(GozaiRecord& r, const QString& content);
}  // namespace SikenneriChusyutu
