#pragma once
#include <QString>
#include <QStringList>

#include "data/Gozai.h"
#include "data/SummaryTables.h"

// The density correction: the blending ratios by mass turned into ratios by
// volume through each aggregate's density, and the ratios in force (corrected
// or not) handed on to the later steps.

inline constexpr int kHijyuhoseiCols = 11;
inline constexpr int kHijyuhoseiRows = 5;

// The window's table: column 0 the row titles, one column per aggregate in
// the blending table's order, then the totals.
struct HijyuhoseiGrid {
    QString cells[kHijyuhoseiCols][kHijyuhoseiRows];
    int columns = kHijyuhoseiCols;
};

class THijyuhosei {
public:
    // Entry k: the k-th aggregate of the table, then "合計", then empty.
    QString Names[kHijyuhoseiCols];
    QString Ratios[kHijyuhoseiCols];

    // The table for the blending grid's names and ratios (its aggregate
    // columns in order) and the densities of the record's materials. Rows
    // are filled in order, so a failure leaves the rows computed so far in
    // `grid`: a named ratio that is not a number throws EConvertError, a
    // product total of 0 throws AppError before the corrected row.
    static void Compute(const GozaiRecord& r, const QStringList& names, const QStringList& ratios,
                        HijyuhoseiGrid& grid);
    // The density of the material of KotuIndex m as the table shows it.
    static QString Density(const GozaiRecord& r, int m);
    // The choice (0 correct, 1 do not) and the grid's columns into the record;
    // the record's columns past the grid's are emptied.
    static void Store(GozaiRecord& r, const HijyuhoseiGrid& grid, int choice);
    // The lists from the grid: the corrected ratios for choice 0, else ①.
    void Fill(const HijyuhoseiGrid& grid, int choice);
    // The lists from the record, for runs that start after this step: the
    // blending table's names with the stored ratios in force.
    void FillFromRecord(const GozaiRecord& r);
};

// Lives with the density-correction window.
extern THijyuhosei* Hijyuhosei;

// After the density correction: row 1 ("骨材") of the summary sheet's
// mix-proportion grid, "-" in every column, then under each heading that
// names one of the first ten materials of the lists its ratio in force.
void CopyCorrectedRatios(const THijyuhosei& lists, TextGrid& grid9);
