#pragma once
#include <QString>

#include "data/Gozai.h"

class TCanvas;

// Small routines the print window, the report layout and the report drawers
// share. They read the mixture record and never change it.

// The text aligned on its decimal point at the cell's middle line: the
// integer part right-aligned in the left half, the rest from the "." in the
// right half, both at the size that fits the wider of the two.
void DrawDecimalCell(TCanvas& canvas, const QString& text, double x1, double y1, double x2, double y2,
                     double scale);

// The display form of a standard range ("a_b" → "a～b", "a_" → "a以上",
// "_b" → "b以下"); texts of 0 or 1 character stay as they are, so "-" stays.
QString FormatSpecRangeKeepShort(const QString& text);

// The print name of the material slot (or the mixture) carrying that name;
// the last slot in the order mixture, asphalt, pigment, stone powders,
// modifier, recycled aggregates, new aggregates, recycling additive, additive
// material wins. Empty when no slot carries it.
QString MaterialPrintName(const GozaiRecord& r, const QString& name);
// The mixture's print name and its suffix, cut to 64 bytes.
QString MixPrintNameFull(const GozaiRecord& r);

// The recycled aggregates' share of the mix table: truncated whole per cent
// followed by "％", and rounded by the program's rounding rule without unit.
QString RecycledRatioPercent(const GozaiRecord& r);
QString RecycledRatioRounded(const GozaiRecord& r);

bool NoDataName(const GozaiRecord& r);

// Asphalt contents entered: texts not empty (0 to 9), and texts not blank
// (at least 1).
int CountMarshallLevels(const GozaiRecord& r);
int MarshallLevelCount(const GozaiRecord& r);
// Row counts the drawers and the height estimates size their tables by; each
// at least 1.
int AggregateRowCount(const GozaiRecord& r);
int SieveRowCount(const GozaiRecord& r);
int DensityRowCount(const GozaiRecord& r);
int HotBinRowCount(const GozaiRecord& r);
int CountPropertyMaterials(const GozaiRecord& r);
