#pragma once
#include <QString>

#include "data/Gozai.h"

// The laboratory mix at the set asphalt content: every material's outer
// (per 100 of aggregate) and inner (of the whole mixture) percentage from the
// mix proportions of the theoretical-maximum-density step, stored in the
// record's lab-mix block; from the stored inner percentages and the adopted
// densities, K of each material, ΣK and the theoretical maximum density.
// The reports print the block as stored, and the Marshall test reads its
// modifier and additive-material rows.

// Empties the names, percentages, fixed flags and totals; the set asphalt
// content stays.
void ClearLabMix(LabMixRecord& lab);

// The lab mix at asphalt content x into the record. The content is taken to
// one decimal, as it is stored, so the table always belongs to the content
// it is shown with.
void ComputeLabMix(GozaiRecord& r, double x);

// K of one material from the stored table: its inner percentage / its
// adopted density, "0.000"; empty when the name is not in the table or has
// no density.
QString LabMixKValue(const GozaiRecord& r, const QString& name);

// True when the set content and the design asphalt content are both given
// and are different numbers ("5" and "5.0" are the same content).
bool SetContentDiffersFromDesign(const QString& set, const QString& design);

// The table as the window shows it: grid rows 2 to 16, columns 1 to 7 (fixed
// mark, name, outer, asphalt contained outer, inner, asphalt contained inner,
// K), ΣK and the theoretical maximum density.
inline constexpr int kLabMixFirstRow = 2;
inline constexpr int kLabMixLastRow = 16;
inline constexpr int kLabMixCols = 7;
struct LabMixTable {
    QString Cells[kLabMixLastRow - kLabMixFirstRow + 1][kLabMixCols];
    QString SigmaK;      // "0.000"
    QString MaxDensity;  // "0.000" of 100 / ΣK; empty when ΣK is 0
    // Cell of grid column `col` (1..7) and row `row` (2..16).
    QString& Cell(int col, int row) { return Cells[row - kLabMixFirstRow][col - 1]; }
    const QString& Cell(int col, int row) const { return Cells[row - kLabMixFirstRow][col - 1]; }
};
LabMixTable LabMixGrid(const GozaiRecord& r);
