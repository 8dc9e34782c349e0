#pragma once
#include <QString>
#include <array>

// The value block of the density test grid: grid rows 2..19 of the value
// columns 4 (specimen No.1) and 5 (specimen No.2, and the means), as texts.
// The window copies its cells in, computes, and copies them back.
struct MitudoKyusuiGrid {
    static constexpr int kFirstRow = 2;
    static constexpr int kLastRow = 19;
    static constexpr int kFirstCol = 4;
    static constexpr int kLastCol = 5;

    std::array<std::array<QString, kLastRow + 1>, 2> cells;

    QString& Cell(int col, int row) { return cells[col - kFirstCol][row]; }
    const QString& Cell(int col, int row) const { return cells[col - kFirstCol][row]; }
    // The number the cell's text reads as (blank, "ERR" and non-numbers: 0).
    double Value(int col, int row) const;
};

// The decimals an input is written with: 0 when it reads as 0, else the
// characters after its first "." (0 when there is none).
int InputDecimals(const QString& text);
// "0", "0.0", "0.00" or "0.000" for InputDecimals 0..3; "0" beyond.
QString InputDecimalMask(const QString& text);
// 3 when the water absorption is asked with three decimals, else 2.
int AbsorptionDecimals();

// The derived cells and the means of the coarse aggregate (weighed in a
// basket in water) and of the fine aggregate (in a flask of volume A cc).
void CalcCoarseDensity(MitudoKyusuiGrid& grid);
void CalcFineDensity(MitudoKyusuiGrid& grid, const QString& furasuko);

// Per specimen: the ranges of the SSD mass, the SSD density and the water
// absorption, in the range notation of the simulations.
using MitudoKyusuiSimRanges = std::array<std::array<QString, 3>, 2>;

// Fabricated inputs that give drawn SSD masses, densities and absorptions.
// A coarse specimen whose three ranges are empty keeps its values.
void SimulateCoarseInputs(MitudoKyusuiGrid& grid, const MitudoKyusuiSimRanges& ranges);
void SimulateFineInputs(MitudoKyusuiGrid& grid, const MitudoKyusuiSimRanges& ranges, const QString& furasuko);
