#pragma once
#include <array>
#include <cstdint>
#include <span>

// Least-squares fit of up to twenty points: a straight line (kind 1), a
// quadratic (2), a cubic (3) or y = c0 + c1 * sqrt(x) (4). The normal
// equations are solved by Gaussian elimination with partial pivoting.

inline constexpr int kFitMaxPoints = 20;

// Coefficients c0 (constant), c1 (of x, or of sqrt x for kind 4), c2 (x^2),
// c3 (x^3); those a kind does not use stay 0.
using FitCoefficients = std::array<double, 4>;

// The normal-equation matrix is stored row after row with a row length equal
// to the size of the system being solved.
struct FitWork {
    std::array<double, 25> Matrix{};
    std::array<double, 4> RightHandSide{};
    std::array<double, 4> Solution{};
};

void ClearFitWork(FitWork& work);

void BuildLinearSums(int n, const double* x, const double* y, double* rightHandSide, double* matrix);
void BuildQuadraticSums(int n, const double* x, const double* y, double* rightHandSide, double* matrix);
void BuildCubicSums(int n, const double* x, const double* y, double* rightHandSide, double* matrix);
void BuildSqrtSums(int n, const double* x, const double* y, double* rightHandSide, double* matrix);

// The row r >= column whose entry in that column has the largest magnitude
// (the first on ties).
int PickPivotRow(int size, const double* matrix, int column);

// Solves the size x size system in place: 0 when solved, 1 when singular (the
// solution then holds what the back substitution reached, 0 for the rest).
uint8_t SolveGauss(int size, double* matrix, double* rightHandSide, double* solution);

// Fits the first n points (n is clamped to the points given and to twenty).
// Returns 0 when the system was solved, 1 when it cannot be: a kind outside
// 1 to 4, fewer distinct x values than unknowns, a negative x for the square
// root kind, or a result that is not a finite number. The coefficients are
// written back in every case.
uint8_t FitCurve(int n, std::span<const double> x, std::span<const double> y, int kind, FitCoefficients& coefficients);

// The fitted curve's value at x for a kind of FitCurve.
double FitCurveValue(int kind, const FitCoefficients& c, double x);
