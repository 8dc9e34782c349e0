/*
 * Computes the derived cells and the specimen means of the aggregate density test grid, and
 * fabricates inputs that reproduce drawn target values. A Column wraps one value column (4 or 5)
 * of a MitudoKyusuiGrid. Each step reads cells as numbers through Value and writes formatted text
 * back, so later steps read what earlier steps wrote, and the order of steps matters. A quotient
 * with a zero denominator becomes "ERR", and Mean carries it into the mean row. The simulations
 * run the same formulas backwards from a drawn SSD mass, density and absorption.
 */
#include "quality/MitudoKyusuiCalc.h"

#include <initializer_list>
#include <optional>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"

namespace {

// Written for a failed quotient; Mean compares cells against this exact text to pass the error on.
const QString kErr = QStringLiteral("ERR");

// Only an exactly zero denominator fails: Ratio(6, 0) is empty, Ratio(6, 3) is 2.
std::optional<double> Ratio(double a, double b)
{
    if (b == 0.0)
        return std::nullopt;
    return a / b;
}

// An empty denominator (one that already failed) gives an empty result, so a zero nested inside a
// denominator still ends as "ERR".
std::optional<double> Ratio(double a, std::optional<double> b)
{
    if (!b)
        return std::nullopt;
    return Ratio(a, *b);
}

// One value column during a computation.
struct Column {
    // Held by reference, so a Column must not outlive its grid.
    MitudoKyusuiGrid& g;
    int col;

    QString& operator[](int row) { return g.Cell(col, row); }
    double r(int row) const { return g.Value(col, row); }
    // An empty row list gives false, so a step guarded by no rows never writes.
    bool AnyFilled(std::initializer_list<int> rows) const
    {
        for (int row : rows)
            if (!g.Cell(col, row).isEmpty())
                return true;
        return false;
    }
    // A difference of two inputs, shown as precisely as the finer of them.
    void Difference(int target, int a, int b, std::initializer_list<int> guard)
    {
        // With every guard cell blank the target keeps its old text, so an unused specimen is not
        // filled with zeros.
        if (!AnyFilled(guard))
            return;
        const QString& ta = g.Cell(col, a);
        const QString& tb = g.Cell(col, b);
        // Of "1234.5" and "200.25", the second has 2 decimals against 1, so the mask is "0.00"; on
        // a tie the mask of b is used.
        const QString mask = InputDecimals(ta) > InputDecimals(tb) ? InputDecimalMask(ta) : InputDecimalMask(tb);
        (*this)[target] = FormatStored(mask, r(a) - r(b));
    }
    // A quotient rounded; "ERR" when it has a zero denominator (also one
    // inside its denominator).
    void Quotient(int target, std::optional<double> value, int decimals, std::initializer_list<int> guard)
    {
        if (!AnyFilled(guard))
            return;
        (*this)[target] = value ? FormatFloat(DecimalMask(decimals), RoundDigits(decimals, *value)) : kErr;
    }
};

// The mean of a row of both specimens into column 5 of the mean row. A
// specimen that shows "ERR" has no value to average, so the mean shows it too.
void Mean(MitudoKyusuiGrid& g, int meanRow, int source, int decimals)
{
    const QString& a = g.Cell(4, source);
    const QString& b = g.Cell(5, source);
    // Both specimens blank: the mean row keeps its text.
    if (a.isEmpty() && b.isEmpty())
        return;
    if (a == kErr || b == kErr) {
        g.Cell(5, meanRow) = kErr;
        return;
    }
    const double sum = g.Value(4, source) + g.Value(5, source);
    // With one specimen filled, its value is the mean rather than half of it: 2.650 and blank give
    // 2.650, not 1.325.
    const double mean = (!a.isEmpty() && !b.isEmpty()) ? sum / 2.0 : sum;
    g.Cell(5, meanRow) = FormatFloat(DecimalMask(decimals), RoundDigits(decimals, mean));
}

}  // namespace

double MitudoKyusuiGrid::Value(int col, int row) const
{
    return StrToFloatSafe(Cell(col, row));
}

int InputDecimals(const QString& text)
{
    // A value reading as zero counts as having no decimals, so "0.00" yields mask "0".
    if (StrToFloatSafe(text) == 0.0)
        return 0;
    const int dot = text.indexOf('.');
    // "12.345": the dot is at 2 and the size is 6, so 6 − 2 − 1 = 3.
    return dot < 0 ? 0 : int(text.size() - dot - 1);
}

QString InputDecimalMask(const QString& text)
{
    const int n = InputDecimals(text);
    // Four or more decimals fall back to "0": "1.2345" gives "0", not "0.0000".
    return n <= 3 ? DecimalMask(n) : QStringLiteral("0");
}

int AbsorptionDecimals()
{
    return ReadRegString("MitudoKyusui_KyusuiketaThree") == "true" ? 3 : 2;
}

void CalcCoarseDensity(MitudoKyusuiGrid& grid)
{
    const int q = AbsorptionDecimals();
    for (int col : {4, 5}) {
        Column c{grid, col};
        // Row 4 = row 2 − row 3 and row 9 = row 5 − row 6; row 4 must exist before the quotients
        // below read it.
        c.Difference(4, 2, 3, {2, 3});
        c.Difference(9, 5, 6, {5, 6});
        // Row 10 = row 8 × row 4 / (row 4 − row 9): rows 4 = 1000, 9 = 630 and 8 = 0.997 give 997
        // / 370 = 2.695.
        c.Quotient(10, Ratio(c.r(8) * c.r(4), c.r(4) - c.r(9)), 3, {4, 8, 9});
        c.Quotient(13, Ratio(c.r(8) * c.r(12), c.r(4) - c.r(9)), 3, {4, 8, 9, 12});
        c.Quotient(15, Ratio(c.r(8) * c.r(12), c.r(12) - c.r(9)), 3, {8, 9, 12});
        const auto absorption = Ratio(c.r(4) - c.r(12), c.r(12));
        // (row 4 − row 12) / row 12 × 100: 1000 and 990 give 1.0101, shown as 1.01 with q = 2.
        c.Quotient(18, absorption ? std::optional<double>(*absorption * 100.0) : std::nullopt, q, {4, 12});
    }
    // Means run after the loop because each reads both columns 4 and 5.
    Mean(grid, 11, 10, 3);
    Mean(grid, 14, 13, 3);
    Mean(grid, 17, 15, 3);
    Mean(grid, 19, 18, q);
}

void CalcFineDensity(MitudoKyusuiGrid& grid, const QString& furasuko)
{
    const double a = StrToFloatSafe(furasuko);
    const int q = AbsorptionDecimals();
    for (int col : {4, 5}) {
        Column c{grid, col};
        // A − ⑤/⑦: without a water density there is no volume to divide by.
        auto volume = [&]() -> std::optional<double> {
            const auto water = Ratio(c.r(6), c.r(8));
            if (!water)
                return std::nullopt;
            return a - *water;
        };
        c.Difference(4, 2, 3, {2, 3});
        c.Difference(6, 5, 2, {2, 5});
        // A = 500, row 6 = 310.0, row 8 = 0.997: water volume 310.93, volume 189.07, and row 4 =
        // 500 gives 2.644.
        c.Quotient(9, Ratio(c.r(4), volume()), 3, {4, 6, 8});
        c.Difference(15, 4, 12, {4, 12});
        const auto v = volume();
        c.Quotient(16, Ratio(c.r(12), v ? std::optional<double>(*v - c.r(15)) : std::nullopt), 3, {6, 8, 12, 15});
        c.Quotient(18, Ratio(c.r(15) * 100.0, c.r(12)), q, {12, 15});
        c.Quotient(13, Ratio(c.r(12), volume()), 3, {6, 12});
    }
    Mean(grid, 11, 9, 3);
    Mean(grid, 14, 13, 3);
    Mean(grid, 17, 16, 3);
    Mean(grid, 19, 18, q);
}

namespace {

// The drawn SSD mass, SSD density and absorption of one specimen, each as
// the text it is shown with and read back from it.
struct Drawn {
    QString m, d, q;
};

// Each value is formatted first, and the callers read it back from that text, so later cells
// follow the shown, rounded value.
Drawn Draw(const std::array<QString, 3>& range)
{
    return {FormatFloat("0.0", RandomInRange(range[0])), FormatFloat("0.000", RandomInRange(range[1])),
            FormatFloat("0.00", RandomInRange(range[2]))};
}

QString Mass(double v)
{
    return FormatStored("0.0", v);
}
QString Density(double v)
{
    return FormatStored("0.000", v);
}
// A failed quotient becomes 0 here, so a fabricated cell never shows "ERR".
double OrZero(std::optional<double> v)
{
    return v.value_or(0.0);
}

}  // namespace

void SimulateCoarseInputs(MitudoKyusuiGrid& grid, const MitudoKyusuiSimRanges& ranges)
{
    for (int i = 0; i < 2; ++i) {
        const auto& range = ranges[i];
        if (range[0].isEmpty() && range[1].isEmpty() && range[2].isEmpty())
            continue;
        Column c{grid, 4 + i};
        const Drawn drawn = Draw(range);
        c[4] = drawn.m;
        c[10] = drawn.d;
        c[18] = drawn.q;
        const double m = StrToFloatSafe(drawn.m);
        const double q = StrToFloatSafe(drawn.q);
        c[2] = Mass(m + c.r(3));
        // A water density already entered is kept; only a blank one is set to 1.000.
        if (c[8].isEmpty())
            c[8] = QStringLiteral("1.000");
        // Inverts the absorption: m = 1000 and q = 1.01 give 100000 / 101.01 = 990.0.
        c[12] = Mass(OrZero(Ratio(m * 100.0, q + 100.0)));
        // Inverts the SSD density formula: d = 2.695 and row 8 = 0.997 give 1.698 × 1000 / 2.695 =
        // 630.1.
        c[9] = Mass(OrZero(Ratio((StrToFloatSafe(drawn.d) - c.r(8)) * m, c.r(10))));
        // Row 5 is chosen so that row 5 − row 6 in CalcCoarseDensity gives row 9 back.
        c[5] = Mass(c.r(6) + c.r(9));
        c[13] = Density(OrZero(Ratio(c.r(8) * c.r(12), m - c.r(9))));
        c[15] = Density(OrZero(Ratio(c.r(8) * c.r(12), c.r(12) - c.r(9))));
    }
}

// Unlike the coarse case, both specimens are overwritten even when their ranges are empty.
void SimulateFineInputs(MitudoKyusuiGrid& grid, const MitudoKyusuiSimRanges& ranges, const QString& furasuko)
{
    const double a = StrToFloatSafe(furasuko);
    for (int i = 0; i < 2; ++i) {
        Column c{grid, 4 + i};
        const Drawn drawn = Draw(ranges[i]);
        c[4] = drawn.m;
        c[9] = drawn.d;
        c[18] = drawn.q;
        const double m = StrToFloatSafe(drawn.m);
        c[2] = Mass(m + c.r(3));
        if (c[8].isEmpty())
            c[8] = QStringLiteral("1.000");
        const auto flaskRest = Ratio(c.r(4), c.r(9));
        // Inverts the fine SSD density: row 6 = (A − m / d) × row 8, or 0 when the drawn density
        // reads as 0.
        c[6] = Mass(flaskRest ? (a - *flaskRest) * c.r(8) : 0.0);
        c[5] = Mass(c.r(6) + c.r(2));
        // 1 + absorption / 100, so that row 12 = m / divisor and row 13 = d / divisor reproduce
        // the drawn absorption.
        const double divisor = c.r(18) / 100.0 + 1.0;
        c[12] = Mass(OrZero(Ratio(m, divisor)));
        c[13] = Density(OrZero(Ratio(c.r(9), divisor)));
        c[15] = Mass(c.r(4) - c.r(12));
        c[16] = Density(OrZero(Ratio(c.r(8) * c.r(12), a - c.r(6) - c.r(15))));
    }
}
