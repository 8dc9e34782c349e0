#pragma once
#include <cstddef>
#include <vector>

// The automatic blending solver: ratios for the free aggregates of a blend so
// that its grading meets a target around one control sieve. Slots are the
// used sieves packed coarse to fine; aggregates are in the caller's order.
struct THaigorituData {
    double target[21];
    double blended[21];
    double ratio[11];
    double passing[11][21];
    bool fixed[11];
};

// blended[s] := sum of ratio x passing / 100 over the first n aggregates; an
// aggregate's passings of 0 or less before its first positive one count as 100.
void CalcGoseiRyudo(THaigorituData& data, int n, int nS);

// n aggregates (1 to 11), nS used sieves, d decimals of the ratios (0 to 3),
// c the control sieve's position among the used sieves from 1 (slot c - 1).
// The exact solve around the control sieve; the greedy adjustment when its
// solution has a share of 0 or less.
void SolveHaigoritu(int n, int nS, int d, int c, THaigorituData& data);
void AdjustHaigoritu(int n, int nS, int d, int c, THaigorituData& data);
void IterateHaigoritu(int n, int nS, int d, int c, THaigorituData& data);

// An m x m matrix (row-major) factorised in place as P A = L U with partial
// pivoting (the first of equal largest pivots); false when a pivot is at most
// 1e-30 in size.
struct LUFactors {
    int m = 0;
    std::vector<double> a;
    std::vector<int> perm;
    double& at(int row, int col) { return a[std::size_t(row) * std::size_t(m) + std::size_t(col)]; }
    double at(int row, int col) const { return a[std::size_t(row) * std::size_t(m) + std::size_t(col)]; }
};
bool LUDecompose(LUFactors& lu);
std::vector<double> LUSolve(const LUFactors& lu, const std::vector<double>& rhs);
