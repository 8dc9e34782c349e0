/*
 * Fits a least-squares curve by filling the normal equations into a FitWork and solving them in
 * place. FitCurve clears the work, clamps the point count and refuses kinds and point sets that
 * cannot fix the unknowns. It then lets the builder for the kind fill the matrix and right-hand
 * side and hands them to SolveGauss, whose solution becomes the coefficients. The builders add
 * into the right-hand side, so the work must be cleared first; the matrix is read row after row
 * with the system's size as row length.
 */
#include "foundation/CurveFit.h"

#include <algorithm>
#include <cmath>

void ClearFitWork(FitWork& work)
{
    work.Matrix.fill(0.0);
    work.RightHandSide.fill(0.0);
    work.Solution.fill(0.0);
}

namespace {

// Normal equations of a polynomial of the given degree: entry (r, c) is the
// sum of x^(r + c), the right-hand side r the sum of x^r y.
void BuildPolynomialSums(int degree, int n, const double* x, const double* y, double* rhs, double* matrix)
{
    const int size = degree + 1;
    // Holds the sums of x^0 to x^6: seven entries cover 2 x degree for degree at most 3, the
    // largest degree the builders pass.
    double powerSums[7] = {};
    for (int i = 0; i < n; ++i) {
        double p = 1.0;
        // For points (1, 2) and (2, 3) at degree 1 this gives power sums 2, 3, 5, right-hand side
        // 5, 8 and matrix 2, 3 / 3, 5.
        for (int k = 0; k <= 2 * degree; ++k) {
            powerSums[k] += p;
            if (k < size)
                rhs[k] += p * y[i];
            p *= x[i];
        }
    }
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            matrix[r * size + c] = powerSums[r + c];
}

int Unknowns(int kind)
{
    // Gives the coefficients per kind; 0 marks a kind that FitCurve refuses.
    switch (kind) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 2;
    default: return 0;
    }
}

int DistinctCount(int n, const double* x)
{
    // The buffer holds kFitMaxPoints values, so n must already be clamped; equal values are
    // compared exactly, so 1.0 and 1.0000001 count as two.
    double sorted[kFitMaxPoints];
    std::copy(x, x + n, sorted);
    std::sort(sorted, sorted + n);
    return static_cast<int>(std::unique(sorted, sorted + n) - sorted);
}

}  // namespace

void BuildLinearSums(int n, const double* x, const double* y, double* rightHandSide, double* matrix)
{
    BuildPolynomialSums(1, n, x, y, rightHandSide, matrix);
}

void BuildQuadraticSums(int n, const double* x, const double* y, double* rightHandSide, double* matrix)
{
    BuildPolynomialSums(2, n, x, y, rightHandSide, matrix);
}

void BuildCubicSums(int n, const double* x, const double* y, double* rightHandSide, double* matrix)
{
    BuildPolynomialSums(3, n, x, y, rightHandSide, matrix);
}

void BuildSqrtSums(int n, const double* x, const double* y, double* rightHandSide, double* matrix)
{
    double sumRoot = 0, sumX = 0;
    for (int i = 0; i < n; ++i) {
        const double root = std::sqrt(x[i]);
        sumRoot += root;
        sumX += x[i];
        rightHandSide[0] += y[i];
        rightHandSide[1] += y[i] * root;
    }
    // The sum of (sqrt x)^2 is written as the sum of x, which holds only for x not below 0;
    // FitCurve refuses negative x before this runs.
    matrix[0] = n;
    matrix[1] = sumRoot;
    matrix[2] = sumRoot;
    matrix[3] = sumX;
}

int PickPivotRow(int size, const double* matrix, int column)
{
    int best = column;
    double largest = std::fabs(matrix[column * size + column]);
    for (int r = column + 1; r < size; ++r) {
        const double v = std::fabs(matrix[r * size + column]);
        if (v > largest) {
            largest = v;
            best = r;
        }
    }
    return best;
}

uint8_t SolveGauss(int size, double* a, double* rhs, double* solution)
{
    for (int i = 0; i + 1 < size; ++i) {
        const int r = PickPivotRow(size, a, i);
        // Only an exact zero pivot stops here; the last diagonal entry is checked during back
        // substitution.
        if (a[r * size + i] == 0.0)
            return 1;
        if (r != i) {
            // Entries left of column i are never read again, so the swap starts at i and the
            // column below the pivot is never zeroed.
            for (int j = i; j < size; ++j)
                std::swap(a[r * size + j], a[i * size + j]);
            std::swap(rhs[r], rhs[i]);
        }
        for (int d = i + 1; d < size; ++d) {
            const double factor = a[d * size + i] / a[i * size + i];
            for (int j = i + 1; j < size; ++j)
                a[d * size + j] -= factor * a[i * size + j];
            rhs[d] -= factor * rhs[i];
        }
    }
    for (int j = size - 1; j >= 0; --j) {
        // On a zero diagonal the rows below j are already solved, and the rest keeps what the
        // caller's solution held.
        if (a[j * size + j] == 0.0)
            return 1;
        double sum = rhs[j];
        for (int k = j + 1; k < size; ++k)
            sum -= a[j * size + k] * solution[k];
        solution[j] = sum / a[j * size + j];
    }
    return 0;
}

uint8_t FitCurve(int n, std::span<const double> x, std::span<const double> y, int kind, FitCoefficients& coefficients)
{
    FitWork work;
    ClearFitWork(work);
    coefficients.fill(0.0);
    // For example, n = 30 with 12 x values and 15 y values fits 12 points.
    n = std::clamp<int>(n, 0, std::min<int>({kFitMaxPoints, int(x.size()), int(y.size())}));

    // Elimination on rounded sums seldom meets an exact zero pivot when x
    // values repeat, and then answers with a wild curve instead of "singular":
    // too few distinct x values are reported before solving.
    const int unknowns = Unknowns(kind);
    if (unknowns == 0 || DistinctCount(n, x.data()) < unknowns)
        return 1;
    if (kind == 4 && std::any_of(x.begin(), x.begin() + n, [](double v) { return v < 0; }))
        return 1;

    double* m = work.Matrix.data();
    double* rhs = work.RightHandSide.data();
    switch (kind) {
    case 1: BuildLinearSums(n, x.data(), y.data(), rhs, m); break;
    case 2: BuildQuadraticSums(n, x.data(), y.data(), rhs, m); break;
    case 3: BuildCubicSums(n, x.data(), y.data(), rhs, m); break;
    case 4: BuildSqrtSums(n, x.data(), y.data(), rhs, m); break;
    }
    uint8_t result = SolveGauss(unknowns, m, rhs, work.Solution.data());
    // All four entries are copied; those beyond the kind's unknowns stay 0 from ClearFitWork.
    std::copy_n(work.Solution.begin(), 4, coefficients.begin());
    // Sums that overflow or a near-zero pivot give an infinity or NaN, and that is reported as
    // unsolvable.
    if (std::any_of(coefficients.begin(), coefficients.end(), [](double c) { return !std::isfinite(c); })) {
        coefficients.fill(0.0);
        result = 1;
    }
    return result;
}

double FitCurveValue(int kind, const FitCoefficients& c, double x)
{
    switch (kind) {
    case 1: return c[0] + c[1] * x;
    case 2: return c[0] + c[1] * x + c[2] * x * x;
    case 3: return c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x;
    case 4: return c[0] + c[1] * std::sqrt(x);
    default: return 0.0;
    }
}
