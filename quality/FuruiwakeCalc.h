#pragma once
#include <QString>
#include <array>

// The sieve test's computations over the texts of its grid. The window reads
// its grid and the two total boxes into a FuruiwakeGrid, calls one of these,
// and writes the grid back.
//
// Columns (from 1): 1 sieve label; sample No.1 2 retained, 3 cumulative
// retained, 4 passing (g), 5 percent passing; sample No.2 the same in 6 to 9;
// 10 mean percent passing; 11 the standard's range. Rows 3 to 21 are sieve
// rows 0 (106 mm) to 18 (the pan), row 22 the sums ("計") and row 23 the
// fineness modulus ("粗粒率"). A row without a range in the standard is
// hidden and takes no part.
struct FuruiwakeGrid {
    static constexpr int kCols = 11;
    static constexpr int kRows = 23;
    static constexpr int kFirstSieveRow = 3;
    static constexpr int kPanRow = 21;
    static constexpr int kSumRow = 22;
    static constexpr int kFinenessRow = 23;

    std::array<std::array<QString, kRows + 1>, kCols + 1> cells{};
    std::array<bool, kRows + 1> hidden{};
    std::array<QString, 2> total;  // the total mass boxes of No.1 and No.2
    int W = 0;                     // weight decimals
    int P = 0;                     // percent decimals

    const QString& Cell(int col, int row) const { return cells[col][row]; }
    void SetCell(int col, int row, const QString& text) { cells[col][row] = text; }
    bool Visible(int row) const { return !hidden[row]; }
};

using TukaPerArray = std::array<QString, 19>;

// "0", "0.0" or "0.00" for 0 to 2 decimals; "0" for any other count.
QString HinDecimalMask(int n);

// From the retained masses (columns 2 and 6); the mean goes to column 10 and
// to tukaPer.
void RecalcFromRetained(FuruiwakeGrid& g, TukaPerArray& tukaPer);
// From the cumulative masses (columns 3 and 7).
void RecalcFromCumulative(FuruiwakeGrid& g, TukaPerArray& tukaPer);
// From the passing masses (columns 4 and 8), then RecalcFromCumulative.
void RecalcFromPassing(FuruiwakeGrid& g, TukaPerArray& tukaPer);
// From the percentages (columns 5 and 9) and the total boxes; the mean goes
// to column 10 only.
void RecalcFromPercent(FuruiwakeGrid& g);
// Row 23: the fineness modulus of No.1, No.2 and the mean.
void CalcFinenessModulus(FuruiwakeGrid& g);

// The fineness modulus over the percentages of sieve rows 0 to 18: the
// sieves 75, 37.5, 19, 9.5, 4.75, 2.36, 1.18, 0.6, 0.3 and 0.15 mm that
// `used` marks, from the first passing more than 0, summing 100 − passing.
// Empty when their plain sum is 0.
QString FinenessModulus(const std::array<double, 19>& percent, const std::array<bool, 19>& used);
