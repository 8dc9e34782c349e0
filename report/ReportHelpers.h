#pragma once
#include <QList>
#include <QRect>
#include <QString>

#include "data/Gozai.h"
#include "foundation/Conv.h"

class TCanvas;
class TPageRecorder;

// Small routines the print window, the report layout and the report drawers
// share. They read the mixture record and never change it.

// The text aligned on its decimal point at the cell's middle line: the
// integer part right-aligned in the left half, the rest from the "." in the
// right half, both at the size that fits the wider of the two.
void DrawDecimalCell(TCanvas& canvas, const QString& text, double x1, double y1, double x2, double y2, double scale);

// Numbers of one quantity read down a column (or along a row) of cells of
// one width: set at one size and aligned on their decimal point, the widest
// of them centred in its cell, every number clear of both rules. A column of
// whole numbers (masses in whole kilograms) stands right-aligned as one of
// decimal numbers does; a whole number among decimal ones ends where their
// integer parts end.
class DecimalColumn {
public:
    // The layout of `texts` in cells `widthCm` wide, from `points` down.
    DecimalColumn(TCanvas& canvas, const QStringList& texts, double widthCm, int points);
    int Points() const { return points_; }
    // One of the texts (or "-") in its cell, on the column's point.
    void Draw(TCanvas& canvas, const QString& text, double x1, double y1, double x2, double y2, double scale) const;
    // The air between a number and the rules at its cell's sides.
    static double Inset(double widthCm);

private:
    int points_ = 0;
    double integersCm_ = 0;  // the widest integer part
    double fractionCm_ = 0;  // the widest decimals with their point
};

// How far a head's lines keep from the sides of its cell, which are rules:
// a character's ink stands a little inside its advance, and a rule's pen
// reaches a little into the cell.
inline constexpr double kHeadInsetCm = 0.04;
// A head (a material's name over its column, a row's name) in its cell, from
// `points` down: on one line or on two broken at one of WordBreaks (foundation/TextBreaks.h), whichever
// takes the larger size (one line at equal sizes), each line clear of the
// cell's sides by kHeadInsetCm. A head that fits neither way even at the
// smallest readable size keeps one line at that size, narrowed to fit.
void DrawHead(TCanvas& canvas, const QString& text, int align, double x1, double y1, double x2, double y2, int points,
              double scale);
// The size DrawHead sets the head at in that cell: the heads of one row of a
// table are set at the smallest of theirs, so that none stands out.
int HeadPoints(TCanvas& canvas, const QString& text, double x1, double y1, double x2, double y2, int points,
               double scale);

// The printed name (PrintedName of data/MaterialFile.h) of the material slot (or the mixture)
// carrying that name; the last slot in the order mixture, asphalt, pigment,
// stone powders, modifier, recycled aggregates, new aggregates, recycling
// additive, additive material wins. Empty when no slot carries it.
QString MaterialPrintName(const GozaiRecord& r, const QString& name);
// The name a table row prints: the print name of the material it was stored
// for, or the name stored with it when no slot carries that name any more
// (the row is older than the materials, which the print warns of).
QString RowPrintName(const GozaiRecord& r, const QString& storedName);
// The blending ratio of entry `entry` (1..10) of the theoretical maximum
// density table, with or without the stone powders. The names count the
// binder as entry 0 while the ratios are stored from the first material on;
// empty for entry 0 and outside the table.
QString MaxDensityEntryRatio(const GozaiRecord& r, int entry, bool withoutStonePowder = false);
// The mixture's printed name (PrintedName) and its suffix, cut to 64 bytes.
QString MixPrintNameFull(const GozaiRecord& r);

// The recycled aggregates' share of the mix table in whole per cent, rounded
// by the program's rounding rule (one figure on every page that prints it):
// followed by "％", and without unit.
QString RecycledRatioPercent(const GozaiRecord& r);
QString RecycledRatioRounded(const GozaiRecord& r);
// The recycled aggregates' share of the design, from one stored state: the
// ratios in force of the density correction's table (step 3), which every
// later step takes; before that step the blend's ratios (step 2); with
// neither, the summary sheet's (step 0: no step of the design holds it). A
// table's entry of a recycled aggregate is the one of its name (as the
// table holds names) at the aggregate's column of the blend, else the first
// of that name.
struct RecycledShare {
    double percent = 0;
    int step = 0;
};
RecycledShare DesignRecycledShare(const GozaiRecord& r);
// That share in whole per cent, rounded as RecycledRatioRounded rounds.
QString DesignRecycledRatioRounded(const GozaiRecord& r);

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

// The material names the drawers compare the rows of the step tables with:
// each slot's master name (empty when the slot is not used).
struct SlotMaterialNames {
    QString Asphalt, Modifier, RecyclingAdditive, Pigment;
    QString StonePowder[2], NewAggregate[7], Recycled[2];
};
SlotMaterialNames MaterialNamesOf(const GozaiRecord& r);
// The printed name of the slot named `name` among the graded materials (stone
// powders, pigment, new aggregates, recycled aggregates; the last in that
// order wins), and which recycled aggregate (0, 1) that last one is, else -1.
struct GradedMaterial {
    QString PrintName;
    int Recycled = -1;
};
GradedMaterial GradedMaterialOf(const GozaiRecord& r, const QString& name);
// The extracted (old) asphalt content, in %, of recycled aggregate k (0, 1).
double RecycledAsphaltContent(const GozaiRecord& r, int k);
// Whether the blend ratios were corrected for the aggregates' densities.
bool DensityCorrected(const GozaiRecord& r);
// The sieves (1 to 19) that take a row of the report's grading tables: a
// range that is not empty, and not "-" unless the setting value1 shows such
// sieves. As many as SieveRowCount counts.
QList<int> ReportSieves(const GozaiRecord& r);
// A sieve row's label: the sieve's name above 1 mm, else its opening in μm.
QString ReportSieveLabel(int sieve);
// The unit of each sieve row (empty for most): "㎜" on the first row when it
// is above 1 mm, "μm" on the first row of 1 mm or less.
QStringList ReportSieveUnits(const QList<int>& sieves);

// The note printed with the results of a step the user kept over a change
// of what they were made from ("※供試体は次の配合で作られたものです：…"),
// naming what they were made of; empty while they are the basis's own.
QString KeptResultsNote(const GozaiRecord& r, int step);

// Drawing of one report section: positions are cm from the section's origin,
// every primitive at the report's scale.
class SectionPainter {
public:
    SectionPainter(TPageRecorder& prev, const QString& face, double scale, double x, double y);
    TCanvas& Canvas() { return c_; }
    void Text(const QString& text, int align, double x1, double y1, double x2, double y2, bool vertical = false);
    void Decimal(const QString& text, double x1, double y1, double x2, double y2);
    void Decimal(const DecimalColumn& column, const QString& text, double x1, double y1, double x2, double y2);
    // A head in its cell (DrawHead), centred unless `align` says otherwise.
    void Head(const QString& text, double x1, double y1, double x2, double y2, int points = 10, int align = 1);
    int HeadPoints(const QString& text, double x1, double y1, double x2, double y2, int points = 10);
    void Line(double x1, double y1, double x2, double y2);
    void Frame(double x1, double y1, double x2, double y2);
    // Pen width in tenths of a screen pixel.
    void Pen(int tenths);
    void Size(int points);
    // The font at `points`, made smaller until the text fits the width.
    void Fit(const QString& text, double widthCm, int points = 10);
    // The font at `points`, made smaller until the text written one character
    // under the other fits the height.
    void FitStacked(const QString& text, double heightCm, int points = 10);
    // The pixels of the printer page for a rectangle of the section.
    QRect PixelRect(double x1, double y1, double x2, double y2) const;

private:
    TPageRecorder& prev_;
    TCanvas& c_;
    double scale_, x_, y_;
};
