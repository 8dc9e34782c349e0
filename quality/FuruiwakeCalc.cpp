/*
 * Recomputes the two-sample sieve grid from whichever column was typed into: the retained,
 * cumulative or passing masses, or the percent passing. Each Recalc walks the visible sieve rows,
 * first for sample No.1 (columns 2 to 5) and then for No.2 (columns 6 to 9). It rebuilds the other
 * columns and the sum row, and adds each row's percentage into a RowSums that later gives the mean
 * in column 10. Many steps read a cell back after formatting it, so later arithmetic works on the
 * rounded text shown. Every Recalc finishes in CalcFinenessModulus, which reads the finished
 * percentages.
 */
#include "quality/FuruiwakeCalc.h"

#include <cmath>
#include <cstdint>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"

namespace {

// Running sums are kept in ten-thousandths, so that masses typed with
// decimals add up exactly; a value is taken in with ties to even.
using Curr = int64_t;
// The Recalc functions call this on cells they have just formatted, so running sums add the shown,
// rounded values rather than the raw input.
Curr CellCurr(const QString& s)
{
    return ToCurrency(StrToFloatSafe(s));
}

// The grid is stored as shown: a sum or difference beyond the double range
// is no value.
QString Mask(int n, double v)
{
    return FormatStored(HinDecimalMask(n), v);
}
// Fixed notation without separators comes out as the mask does.
QString Fixed(int n, double v)
{
    return Mask(n, v);
}
// With thousands separators: 1,234.5.
QString Number(int n, double v)
{
    const QString m = HinDecimalMask(n);
    // For n = 1 the format is "#,##0.0", so 1234.5 shows as 1,234.5.
    return FormatStored("#,##" + m, v);
}

constexpr int kFirst = FuruiwakeGrid::kFirstSieveRow;
constexpr int kLast = FuruiwakeGrid::kPanRow;
// The retained-mass column of No.1 and No.2; each sample's cumulative, passing and percent columns
// follow at +1, +2 and +3.
constexpr int kRetainedCol[2] = {2, 6};

using RowSums = std::array<Curr, FuruiwakeGrid::kRows + 1>;

// The mean of the visible rows into column 10 and tukaPer: the one sample's
// percentage, or the two samples' mean rounded to P decimals; a row where
// neither sample has a value in column col (No.1; col + 4 for No.2) has none.
void WriteMean(FuruiwakeGrid& g, TukaPerArray& tukaPer, const RowSums& sum, int present, int col,
               QString (*format)(int, double))
{
    for (int row = kFirst; row <= kLast; ++row) {
        // Hidden rows keep their column-10 cell and their tukaPer entry as they were.
        if (!g.Visible(row))
            continue;
        QString& tuka = tukaPer[row - kFirst];
        // col is the first column of No.1 that the caller checks; col + 4 is the same column of
        // No.2. With two samples at 80 and 81 percent and P = 1, the sum 161 is halved to 80.5.
        if (g.Cell(col, row).isEmpty() && g.Cell(col + 4, row).isEmpty())
            tuka.clear();
        else if (present == 1)
            tuka = format(g.P, FromCurrency(sum[row]));
        else
            tuka = format(g.P, RoundDigits(g.P, FromCurrency(sum[row]) / 2));
        g.SetCell(10, row, tuka);
    }
}

}  // namespace

QString HinDecimalMask(int n)
{
    switch (n) {
    case 1: return QStringLiteral("0.0");
    case 2: return QStringLiteral("0.00");
    default: return QStringLiteral("0");
    }
}

void RecalcFromRetained(FuruiwakeGrid& g, TukaPerArray& tukaPer)
{
    RowSums sum{};
    int present = 0;
    for (int s = 0; s < 2; ++s) {
        // For s = 0 this gives columns 2, 3, 4 and 5; for s = 1 it gives 6, 7, 8 and 9.
        const int r = kRetainedCol[s], c = r + 1, p = r + 2, q = r + 3;
        Curr S = 0;
        for (int row = kFirst; row <= kLast; ++row) {
            if (!g.Visible(row) || g.Cell(r, row).isEmpty())
                continue;
            const double v = StrToFloatSafe(g.Cell(r, row));
            S += ToCurrency(v);
            g.SetCell(r, row, Mask(g.W, v));
            // Cumulative is the running total of retained masses. For example, retained 100, 250
            // and 150 give cumulative 100, 350 and 500.
            g.SetCell(c, row, Mask(g.W, FromCurrency(S)));
        }
        g.SetCell(r, FuruiwakeGrid::kSumRow, S != 0 ? Mask(g.W, FromCurrency(S)) : QString());
        // The total box is overwritten with the sum of retained masses, and it is cleared when
        // that sum is not positive.
        g.total[s] = S > 0 ? Mask(g.W, FromCurrency(S)) : QString();
        // T is read back from the formatted total, so passing and percent use the total rounded to
        // W decimals.
        const Curr T = CellCurr(g.total[s]);
        if (T > 0)
            ++present;
        if (T == 0)
            continue;
        for (int row = kFirst; row <= kLast; ++row) {
            if (!g.Visible(row))
                continue;
            // A row with no retained mass loses its passing and percent, so it also drops out of
            // the mean.
            if (g.Cell(r, row).isEmpty()) {
                g.SetCell(p, row, QString());
                g.SetCell(q, row, QString());
                continue;
            }
            g.SetCell(p, row, Number(g.W, FromCurrency(T - CellCurr(g.Cell(c, row)))));
            // Continuing the example with T = 500, the passing masses are 400, 150 and 0, and the
            // percentages are 80, 30 and 0.
            const double pct = RoundDigits(g.P, StrToFloatSafe(g.Cell(p, row)) / FromCurrency(T) * 100);
            g.SetCell(q, row, Number(g.P, pct));
            sum[row] += CellCurr(g.Cell(q, row));
        }
    }
    // With no sample totalling above zero, every row's mean is cleared, hidden rows included.
    if (present == 0) {
        for (int row = kFirst; row <= kLast; ++row) {
            tukaPer[row - kFirst].clear();
            g.SetCell(10, row, QString());
        }
    } else {
        WriteMean(g, tukaPer, sum, present, 2, Number);
    }
    CalcFinenessModulus(g);
}

void RecalcFromCumulative(FuruiwakeGrid& g, TukaPerArray& tukaPer)
{
    RowSums sum{};
    int present = 0;
    for (int s = 0; s < 2; ++s) {
        const int r = kRetainedCol[s], c = r + 1, p = r + 2, q = r + 3;
        Curr S = 0;
        for (int row = kFirst; row <= kLast; ++row) {
            if (!g.Visible(row) || g.Cell(c, row).isEmpty())
                continue;
            const Curr cumulative = CellCurr(g.Cell(c, row));
            // Retained is this row's cumulative minus the retained masses summed so far. If the
            // cumulative values are 100, 350 and 300, the retained values come out as 100, 250 and
            // −50, and the −50 is set to 0 on the next line.
            g.SetCell(r, row, Fixed(g.W, FromCurrency(cumulative - S)));
            if (StrToFloatSafe(g.Cell(r, row)) < 0)
                g.SetCell(r, row, Fixed(g.W, 0));
            g.SetCell(c, row, Fixed(g.W, FromCurrency(cumulative)));
            // S adds the retained value as stored after clamping, so after a clamped row S stays
            // at the last higher cumulative.
            S += CellCurr(g.Cell(r, row));
        }
        g.SetCell(r, FuruiwakeGrid::kSumRow, S != 0 ? Fixed(g.W, FromCurrency(S)) : QString());
        // When the cumulative masses sum to zero or less, the total box keeps its typed value and
        // still drives the passing masses.
        if (S > 0)
            g.total[s] = s == 0 ? FloatToStr(FromCurrency(S)) : Fixed(g.W, FromCurrency(S));
        const double T = StrToFloatSafe(g.total[s]);
        if (T > 0)
            ++present;
        if (T == 0)
            continue;
        for (int row = kFirst; row <= kLast; ++row) {
            if (g.Cell(c, row).isEmpty()) {
                g.SetCell(p, row, QString());
                g.SetCell(q, row, QString());
                continue;
            }
            g.SetCell(p, row, Fixed(g.W, T - StrToFloatSafe(g.Cell(c, row))));
            g.SetCell(q, row, Fixed(g.P, RoundDigits(g.P, StrToFloatSafe(g.Cell(p, row)) / T * 100)));
            sum[row] += CellCurr(g.Cell(q, row));
        }
    }
    if (present > 0)
        WriteMean(g, tukaPer, sum, present, 3, Fixed);
    CalcFinenessModulus(g);
}

void RecalcFromPassing(FuruiwakeGrid& g, TukaPerArray& tukaPer)
{
    for (int s = 0; s < 2; ++s) {
        const int c = kRetainedCol[s] + 1, p = c + 1;
        double T = 0;
        // The first row with a positive passing mass, scanning from the coarsest sieve, is taken
        // as the sample's total. For example, passing masses of 500, 400 and 150 give T = 500.
        for (int row = kFirst; row <= kLast && T == 0; ++row)
            if (StrToFloatSafe(g.Cell(p, row)) > 0)
                T = StrToFloatSafe(g.Cell(p, row));
        if (T == 0)
            continue;
        g.total[s] = FloatToStr(T);
        for (int row = kFirst; row <= kLast; ++row) {
            const double passing = StrToFloatSafe(g.Cell(p, row));
            g.SetCell(p, row, Mask(g.W, passing));
            // The cumulative mass is the total minus the passing mass; RecalcFromCumulative then
            // derives the retained and percent columns from it.
            g.SetCell(c, row, Mask(g.W, T - passing));
        }
    }
    RecalcFromCumulative(g, tukaPer);
}

void RecalcFromPercent(FuruiwakeGrid& g)
{
    RowSums sum{};
    int present = 0;
    for (int s = 0; s < 2; ++s) {
        const int r = kRetainedCol[s], c = r + 1, p = r + 2, q = r + 3;
        const double T = StrToFloatSafe(g.total[s]);
        if (T == 0)
            continue;
        Curr R = 0;
        for (int row = kFirst; row <= kLast; ++row) {
            if (!g.Visible(row))
                continue;
            // The pan row's percent is forced to 0 whenever it is visible.
            if (row == kLast)
                g.SetCell(q, row, QStringLiteral("0"));
            if (g.Cell(q, row).isEmpty())
                continue;
            const double pct = StrToFloatSafe(g.Cell(q, row));
            sum[row] += ToCurrency(pct);
            const double passing = pct * T / 100;
            g.SetCell(q, row, Mask(g.P, pct));
            g.SetCell(p, row, Mask(g.W, passing));
            g.SetCell(c, row, Mask(g.W, T - passing));
            // With T = 1000, percentages of 90 and 60 give passing masses of 900 and 600,
            // cumulative masses of 100 and 400, and retained masses of 100 and 300.
            g.SetCell(r, row, Mask(g.W, StrToFloatSafe(g.Cell(c, row)) - FromCurrency(R)));
            R += CellCurr(g.Cell(r, row));
        }
        g.SetCell(r, FuruiwakeGrid::kSumRow, Mask(g.W, FromCurrency(R)));
        // present counts the samples with a nonzero total, and the mean divides by it.
        ++present;
    }
    if (present > 0) {
        for (int row = kFirst; row <= kLast; ++row) {
            // A row neither sample has a value for shows no mean, however
            // many samples there are.
            const bool any = !g.Cell(5, row).isEmpty() || !g.Cell(9, row).isEmpty();
            if (!any)
                g.SetCell(10, row, QString());
            else
                g.SetCell(10, row, Mask(g.P, FromCurrency(sum[row]) / present));
        }
    }
    CalcFinenessModulus(g);
}

QString FinenessModulus(const std::array<double, 19>& percent, const std::array<bool, 19>& used)
{
    static constexpr int kSieveRows[10] = {1, 4, 7, 9, 10, 11, 12, 13, 15, 16};
    bool started = false;
    double total = 0, plain = 0;
    // i indexes the 19 sieve rows, from 0 at the top sieve to 18 at the pan.
    for (int i : kSieveRows) {
        if (!used[i])
            continue;
        if (percent[i] > 0)
            started = true;
        // Sieves before the first one with a positive passing add nothing. For example, passings
        // of 100, 100, 100, 95, 80, 60, 40, 25, 10 and 3 add up 387 and give "3.87".
        if (started)
            total += 100 - percent[i];
        // plain only decides whether any used sieve has a percentage; it is not part of the
        // result.
        plain += percent[i];
    }
    return plain != 0 ? FormatStored(QStringLiteral("0.00"), total / 100) : QString();
}

void CalcFinenessModulus(FuruiwakeGrid& g)
{
    static constexpr int kSource[3] = {5, 9, 10};
    static constexpr int kTarget[3] = {2, 6, 10};
    std::array<bool, 19> used{};
    for (int i = 0; i < 19; ++i)
        used[i] = g.Visible(kFirst + i);
    // Percent columns 5, 9 and 10 feed the fineness row under columns 2, 6 and 10.
    for (int k = 0; k < 3; ++k) {
        std::array<double, 19> pct{};
        for (int i = 0; i < 19; ++i)
            pct[i] = StrToFloatSafe(g.Cell(kSource[k], kFirst + i));
        g.SetCell(kTarget[k], FuruiwakeGrid::kFinenessRow, FinenessModulus(pct, used));
    }
}
