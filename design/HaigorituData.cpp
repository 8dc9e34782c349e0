/*
 * Computes blending ratios for the aggregates not marked fixed, so that the blended grading meets
 * the target. SolveHaigoritu ranks nothing: it zeroes the free ratios and solves one linear system
 * through LUDecompose and LUSolve. It falls back to AdjustHaigoritu when the control sieve leaves
 * too few sieves or a solved share is 0 or less. AdjustHaigoritu and IterateHaigoritu start
 * through StartGreedy and rank the aggregates fine to coarse by total passing. They then fit
 * ratios sieve by sieve and let the coarsest free aggregate close the sum to 100. Every step that
 * changes a ratio re-runs CalcGoseiRyudo, because the next step reads blended.
 */
#include "design/HaigorituData.h"

#include <cmath>
#include <cstddef>

#include "foundation/Conv.h"

namespace {

// Capacities matching the array sizes of THaigorituData: 21 sieve slots and 11 aggregates.
constexpr int kSlots = 21;
constexpr int kAggregates = 11;

// Blank leading passings (exactly 0 before the first non-zero one) count as
// 100: a sand whose coarse sieves were left empty passes them whole.
void FillLeadingZeros(THaigorituData& d, int aggregates, int slotCount)
{
    // The bounds come from the caller: SolveHaigoritu passes n and nS, while StartGreedy passes
    // the full 11 x 21.
    for (int k = 0; k < aggregates; ++k)
        for (int s = 0; s < slotCount; ++s) {
            if (d.passing[k][s] != 0)
                break;
            d.passing[k][s] = 100;
        }
}

// Fine to coarse: place 0 is the aggregate with the largest passing total.
std::vector<int> Places(const THaigorituData& d, int n)
{
    // Ties keep index order. Totals {1500, 2000, 1500} give places {1, 0, 2}, so the places are
    // always a permutation of 0..n-1.
    std::vector<double> total(size_t(n), 0.0);
    for (int k = 0; k < n; ++k)
        for (int s = 0; s < kSlots; ++s)
            total[size_t(k)] += d.passing[k][s];
    std::vector<int> place(size_t(n), 0);
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            if (total[size_t(j)] > total[size_t(k)] || (j < k && total[size_t(j)] == total[size_t(k)]))
                ++place[size_t(k)];
    return place;
}

int CoarsestFree(const THaigorituData& d, int n, const std::vector<int>& place)
{
    // Returns 0 when no free aggregate has a place above 0.
    int best = 0, bestPlace = 0;
    for (int k = 0; k < n; ++k)
        if (!d.fixed[k] && place[size_t(k)] > bestPlace) {
            best = k;
            bestPlace = place[size_t(k)];
        }
    return best;
}

double FixedSum(const THaigorituData& d, int n)
{
    double sum = 0;
    for (int k = 0; k < n; ++k)
        if (d.fixed[k])
            sum += d.ratio[k];
    return sum;
}

void ZeroFreeRatios(THaigorituData& d, int n)
{
    for (int k = 0; k < n; ++k)
        if (!d.fixed[k])
            d.ratio[k] = 0;
}

// a / b, 0 where the division has no divisor (or no finite result).
double Share(double a, double b)
{
    // Share(50, 0) is 0, not infinity, so a sieve no free aggregate passes adds nothing.
    if (b == 0)
        return 0;
    const double q = a / b;
    return std::isfinite(q) ? q : 0;
}

// The coarsest free aggregate takes what the others leave of 100.
void CloseOnCoarsest(THaigorituData& d, int n, int nS, const std::vector<int>& place, double fixedSum, double atLeast)
{
    const int w = CoarsestFree(d, n, place);
    double others = 0;
    for (int k = 0; k < n; ++k)
        if (!d.fixed[k] && k != w)
            others += d.ratio[k];
    // With fixedSum 20 and other free ratios of 50, w gets 30; atLeast then caps how low this may
    // go.
    d.ratio[w] = 100 - others - fixedSum;
    if (d.ratio[w] < atLeast)
        d.ratio[w] = atLeast;
    CalcGoseiRyudo(d, n, nS);
}

// Both greedy strategies start from the fixed aggregates alone, every
// blank leading passing counted as 100.
struct GreedyStart {
    std::vector<int> place;
    double fixedSum;
};
GreedyStart StartGreedy(THaigorituData& d, int n, int nS)
{
    // Filling must precede Places, since the ranking sums the filled passings.
    FillLeadingZeros(d, kAggregates, kSlots);
    GreedyStart start{Places(d, n), FixedSum(d, n)};
    ZeroFreeRatios(d, n);
    CalcGoseiRyudo(d, n, nS);
    return start;
}

}  // namespace

void CalcGoseiRyudo(THaigorituData& d, int n, int nS)
{
    // All 21 slots are cleared, not only nS, so stale values past nS never survive.
    for (double& b : d.blended)
        b = 0;
    for (int k = 0; k < n && k < kAggregates; ++k) {
        bool started = false;
        for (int s = 0; s < nS && s < kSlots; ++s) {
            double x = d.passing[k][s];
            // A passing of 0 or less before the first positive one counts as 100; after that it
            // counts as given.
            if (x > 0)
                started = true;
            else if (!started)
                x = 100;
            // Ratio 30 with passing 80 adds 24 to the slot.
            d.blended[s] += d.ratio[k] * x / 100;
        }
    }
}

bool LUDecompose(LUFactors& lu)
{
    const int m = lu.m;
    // perm[i] ends as the original row index now at position i, which LUSolve uses to reorder rhs.
    lu.perm.resize(size_t(m));
    for (int i = 0; i < m; ++i)
        lu.perm[size_t(i)] = i;
    for (int i = 0; i < m; ++i) {
        int pivot = i;
        for (int r = i + 1; r < m; ++r)
            if (std::fabs(lu.at(r, i)) > std::fabs(lu.at(pivot, i)))
                pivot = r;
        if (pivot != i) {
            for (int c = 0; c < m; ++c)
                std::swap(lu.at(i, c), lu.at(pivot, c));
            std::swap(lu.perm[size_t(i)], lu.perm[size_t(pivot)]);
        }
        // Checked after pivoting, so a false result means the whole remaining column is near zero.
        if (std::fabs(lu.at(i, i)) <= 1e-30)
            return false;
        for (int r = i + 1; r < m; ++r) {
            // Each multiplier is stored in place below the diagonal, giving a unit-lower L that
            // shares the array with U.
            const double f = lu.at(r, i) / lu.at(i, i);
            lu.at(r, i) = f;
            for (int c = i + 1; c < m; ++c)
                lu.at(r, c) -= f * lu.at(i, c);
        }
    }
    return true;
}

// Needs a prior successful LUDecompose and an rhs of at least m entries.
std::vector<double> LUSolve(const LUFactors& lu, const std::vector<double>& rhs)
{
    const int m = lu.m;
    std::vector<double> y(static_cast<size_t>(m));
    std::vector<double> x(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i) {
        double v = rhs[size_t(lu.perm[size_t(i)])];
        for (int j = 0; j < i; ++j)
            v -= lu.at(i, j) * y[size_t(j)];
        // No division here, because L has an implicit unit diagonal.
        y[size_t(i)] = v;
    }
    for (int i = m - 1; i >= 0; --i) {
        double v = y[size_t(i)];
        for (int j = i + 1; j < m; ++j)
            v -= lu.at(i, j) * x[size_t(j)];
        x[size_t(i)] = v / lu.at(i, i);
    }
    return x;
}

void SolveHaigoritu(int n, int nS, int d, int c, THaigorituData& data)
{
    FillLeadingZeros(data, n, nS);
    const double fixedSum = FixedSum(data, n);
    ZeroFreeRatios(data, n);
    std::vector<int> free;
    for (int k = 0; k < n; ++k)
        if (!data.fixed[k])
            free.push_back(k);
    const int m = int(free.size());
    CalcGoseiRyudo(data, n, nS);

    if (m > 0) {
        // The system needs the m - 1 sieves up to the control sieve; with
        // fewer the greedy adjustment decides.
        if (c - m + 1 < 0 || c > nS)
            return AdjustHaigoritu(n, nS, d, c, data);
        // Row 0 makes the free ratios sum to 100 minus fixedSum. The unknowns are ratio / 100, so
        // each passing multiplies them directly.
        LUFactors lu;
        lu.m = m;
        lu.a.assign(size_t(m) * size_t(m), 0.0);
        std::vector<double> rhs(size_t(m), 0.0);
        for (int j = 0; j < m; ++j)
            lu.at(0, j) = 100;
        rhs[0] = 100 - fixedSum;
        for (int i = 1; i < m; ++i) {
            // With c = 5 and m = 3, rows 1 and 2 use slots 3 and 4, the two sieves up to the
            // control slot c - 1.
            const int t = c - m + i;
            for (int j = 0; j < m; ++j)
                lu.at(i, j) = data.passing[free[size_t(j)]][t];
            // blended holds only the fixed aggregates' share here, because the free ratios were
            // zeroed.
            rhs[size_t(i)] = data.target[t] - data.blended[t];
        }
        // On a singular system the free ratios stay 0 and blended shows the fixed aggregates
        // alone.
        if (!LUDecompose(lu))
            return;
        const std::vector<double> x = LUSolve(lu, rhs);
        // The test !(v > 0) also catches a NaN solution.
        for (double v : x)
            if (!(v > 0))
                return AdjustHaigoritu(n, nS, d, c, data);
        for (int j = 0; j < m; ++j) {
            const double r = RoundDigits(d, x[size_t(j)] * 100);
            // Ratios are rounded to d decimals and never fall below 0.1.
            data.ratio[free[size_t(j)]] = r < 0.1 ? 0.1 : r;
        }
    }

    double total = 0;
    int largest = 0;
    for (int k = 0; k < n; ++k) {
        total += data.ratio[k];
        // Strict comparison, so among equal ratios the first one takes the remainder.
        if (data.ratio[k] > data.ratio[largest])
            largest = k;
    }
    if (total != 100)
        data.ratio[largest] += 100 - total;
    CalcGoseiRyudo(data, n, nS);
}

void AdjustHaigoritu(int n, int nS, int d, int c, THaigorituData& data)
{
    const GreedyStart start = StartGreedy(data, n, nS);
    const std::vector<int>& place = start.place;
    const double fixedSum = start.fixedSum;
    // The check comes after StartGreedy, so even an early return leaves the free ratios zeroed and
    // blended recomputed.
    if (nS < 1 || c < 1 || c >= kSlots)
        return;
    const int L = nS - 1;

    double F = 0;
    for (int k = 0; k < n; ++k)
        if (!data.fixed[k])
            F += data.passing[k][L];
    for (int k = 0; k < n; ++k) {
        if (data.fixed[k])
            continue;
        // When the passing is non-zero this reduces to 100 x (target - blended) / F at the finest
        // sieve. A gap of 10 with F 40 gives 25.
        double x = Share(Share((data.target[L] - data.blended[L]) * data.passing[k][L], F), data.passing[k][L] / 100);
        // A ratio above 50 from the finest sieve is recomputed from slot c instead.
        if (x > 50) {
            double F2 = 0;
            for (int j = 0; j < n; ++j)
                if (!data.fixed[j])
                    F2 += data.passing[j][c];
            x = Share(Share((data.target[c] - data.blended[c]) * data.passing[k][c], F2), data.passing[k][c] / 100);
        }
        data.ratio[k] = RoundDigits(d, x);
        CalcGoseiRyudo(data, n, nS);
    }

    // Six rounds over the three sieves coarser than slot c. Step q adjusts only aggregates placed
    // q or coarser, in place order.
    for (int pass = 0; pass < 6; ++pass) {
        for (int q = 1; q <= 3 && c - q >= 0; ++q) {
            const int t = c - q;
            double S = 0;
            for (int k = 0; k < n; ++k)
                if (!data.fixed[k] && place[size_t(k)] >= q)
                    S += data.passing[k][t];
            for (int r = q; r < n; ++r)
                for (int k = 0; k < n; ++k) {
                    if (data.fixed[k] || place[size_t(k)] != r)
                        continue;
                    const double y =
                        RoundDigits(d, Share(Share((data.target[t] - data.blended[t]) * data.passing[k][t], S),
                                             data.passing[k][t] / 100));
                    data.ratio[k] += y;
                    if (data.ratio[k] <= 0)
                        data.ratio[k] = 0.1;
                    CalcGoseiRyudo(data, n, nS);
                }
            // No floor: the closing ratio may go negative here.
            CloseOnCoarsest(data, n, nS, place, fixedSum, -HUGE_VAL);
        }
    }
}

void IterateHaigoritu(int n, int nS, int d, int c, THaigorituData& data)
{
    const GreedyStart start = StartGreedy(data, n, nS);
    const std::vector<int>& place = start.place;
    const double fixedSum = start.fixedSum;
    if (nS < 1 || c < 1 || c >= kSlots)
        return;
    const int L = nS - 1;

    // Counts free aggregates at least half passing the finest sieve; they split the finest-sieve
    // gap evenly.
    int fillers = 0;
    for (int k = 0; k < n; ++k)
        if (!data.fixed[k] && data.passing[k][L] >= 50)
            ++fillers;
    if (fillers > 0) {
        const double missing = data.target[L] - data.blended[L];
        for (int k = 0; k < n; ++k)
            if (!data.fixed[k] && data.passing[k][L] > 50)
                data.ratio[k] = RoundDigits(d, (missing / fillers) / (data.passing[k][L] / 100));
        CalcGoseiRyudo(data, n, nS);
    }

    const int coarsest = CoarsestFree(data, n, place);
    for (int pass = 0; pass < 10; ++pass) {
        int t = c;
        // A single coarse free aggregate passing the control sieve is fitted there.
        int passingControl = 0;
        for (int k = 0; k < n; ++k)
            if (!data.fixed[k] && data.passing[k][c - 1] > 50 && data.passing[k][L] < 50)
                ++passingControl;
        if (passingControl == 1)
            t = c - 1;
        for (int r = 0; r < n; ++r) {
            if (data.fixed[r])
                continue;
            for (int k = 0; k < n; ++k) {
                // The coarsest free aggregate and the fillers are never fitted here; the coarsest
                // only closes the sum.
                if (data.fixed[k] || k == coarsest || place[size_t(k)] != r || data.passing[k][L] >= 50)
                    continue;
                // Each fitted aggregate moves one sieve coarser; none is
                // fitted above the first sieve.
                if (t < 0)
                    continue;
                const double y =
                    data.passing[k][t] == 0 ? 0 : (data.target[t] - data.blended[t]) / (data.passing[k][t] / 100);
                data.ratio[k] += RoundDigits(d, y);
                if (data.ratio[k] < 0.1)
                    data.ratio[k] = 0.1;
                // Each fitted aggregate moves t one sieve coarser, so the next one is fitted
                // there.
                --t;
                CalcGoseiRyudo(data, n, nS);
            }
            if (pass == 9 && t == c - 1)
                break;
        }
        // Unlike AdjustHaigoritu, the closing ratio is floored at 0.1.
        CloseOnCoarsest(data, n, nS, place, fixedSum, 0.1);
    }
}
