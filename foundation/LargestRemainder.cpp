#include "foundation/LargestRemainder.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "foundation/Conv.h"

namespace {

// Division that rounds toward minus infinity, so a negative amount's
// remainder is what it lost going down too.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// In the fixed point of four decimals the amounts and the steps (at most
// thousandths) are whole numbers.
int64_t StepOf(int decimals)
{
    static constexpr int64_t kSteps[] = {10000, 1000, 100, 10, 1};
    return kSteps[std::clamp(decimals, 0, 4)];
}

// Whether an amount of the fixed point, rounded on its own to `step` as the
// program rounds any figure (halves away from zero, or to even by the
// setting), ends above the step below it. Decided on the step's parity and
// the fraction over it, so that no amount is too large for the rounding.
bool RoundsUp(int64_t amount, int64_t step)
{
    const int64_t magnitude = amount < 0 ? -amount : amount;
    const int64_t whole = magnitude / step, over = magnitude % step;
    if (over == 0)
        return false;
    const int64_t odd = whole & 1;
    const bool away = int64_t(RoundDigits(0, double(odd) + double(over) / double(step))) > odd;
    // Below zero the step below is the one further from zero.
    return amount < 0 ? !away : away;
}

}  // namespace

RoundedParts RoundToTotal(const QList<double>& amounts, int decimals)
{
    const int64_t step = StepOf(decimals);
    QList<int64_t> down;
    QList<int64_t> left;
    int64_t total = 0;
    for (const double a : amounts) {
        const int64_t amount = ToCurrency(a);
        const int64_t d = FloorDiv(amount, step);
        down << d;
        left << amount - d * step;
        total += amount;
    }
    // The total rounded as the program rounds any figure: the rounding sees
    // the step's parity and the fraction over it, so no total is too large
    // for it.
    const int64_t whole = FloorDiv(total, step);
    const int64_t odd = whole & 1;
    const int64_t wanted =
        whole - odd + int64_t(RoundDigits(0, double(odd) + double(total - whole * step) / double(step)));
    int64_t missing = wanted;
    for (const int64_t d : down)
        missing -= d;
    // A part already on a step lost nothing and comes after every one that
    // did, so it is never moved.
    QList<qsizetype> order(amounts.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (left[a] != left[b])
            return left[a] > left[b];
        return down[a] * step + left[a] > down[b] * step + left[b];
    });
    for (qsizetype i = 0; i < order.size() && missing > 0 && left[order[i]] > 0; ++i, --missing)
        ++down[order[i]];
    RoundedParts r;
    for (const int64_t d : down)
        r.parts << FromCurrency(d * step);
    r.total = FromCurrency(wanted * step);
    return r;
}

std::optional<QList<double>> RoundToGivenTotal(const QList<double>& amounts, int decimals, double total)
{
    const int places = std::clamp(decimals, 0, 4);
    const int64_t step = StepOf(places);
    const int64_t wanted = ToCurrency(total);
    if (wanted % step != 0)
        return std::nullopt;
    const qsizetype n = amounts.size();
    QList<int64_t> amount(n), down(n), left(n);
    QList<bool> up(n);
    int64_t sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        amount[i] = ToCurrency(amounts[i]);
        down[i] = FloorDiv(amount[i], step);
        left[i] = amount[i] - down[i] * step;
        // As the amount rounds on its own, halves up or to even by the setting.
        up[i] = RoundsUp(amount[i], step);
        sum += (down[i] + (up[i] ? 1 : 0)) * step;
    }
    int64_t moves = (wanted - sum) / step;
    // The candidates in the order they move: going up, those that lost the
    // most first; going down, those that gained the least.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < n; ++i)
        if (moves > 0 ? !up[i] && left[i] > 0 : up[i])
            order << i;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (left[a] != left[b])
            return moves > 0 ? left[a] > left[b] : left[a] < left[b];
        if (amount[a] != amount[b])
            return moves > 0 ? amount[a] > amount[b] : amount[a] < amount[b];
        return moves > 0 ? a < b : a > b;
    });
    const int64_t count = moves < 0 ? -moves : moves;
    if (count > order.size())
        return std::nullopt;
    for (int64_t k = 0; k < count; ++k)
        up[order[k]] = moves > 0;
    QList<double> parts;
    for (qsizetype i = 0; i < n; ++i)
        parts << FromCurrency((down[i] + (up[i] ? 1 : 0)) * step);
    return parts;
}
