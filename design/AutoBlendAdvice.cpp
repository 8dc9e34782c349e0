#include "design/AutoBlendAdvice.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"

using namespace Qt::StringLiterals;

namespace {

// The passings of a column per sieve as the blend counts them: blanks above
// the first value pass whole, later blanks pass nothing.
QList<double> PassingsOf(const AutoBlendColumn& column, int sieves)
{
    QList<double> p(sieves, 0.0);
    bool started = false;
    for (int s = 0; s < sieves; ++s) {
        const QString text = s < column.passing.size() ? column.passing[s].trimmed() : QString();
        started = started || !text.isEmpty();
        p[s] = started ? StrToFloatSafe(text) : 100.0;
    }
    return p;
}

bool IsTarget(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t != "-"_L1 && t != "_"_L1;
}

bool Free(const AutoBlendColumn& c)
{
    return !c.fixed && !c.name.isEmpty();
}

double FixedSum(const QList<AutoBlendColumn>& columns)
{
    double sum = 0;
    for (const AutoBlendColumn& c : columns)
        if (c.fixed && !c.name.isEmpty())
            sum += StrToFloatSafe(c.ratio);
    return sum;
}

// The point of {x >= 0, sum x = total} nearest to y.
QList<double> OntoSimplex(const QList<double>& y, double total)
{
    QList<double> u = y;
    std::sort(u.begin(), u.end(), std::greater<double>());
    double sum = 0, theta = 0;
    for (int j = 0; j < u.size(); ++j) {
        sum += u[j];
        const double t = (sum - total) / (j + 1);
        if (u[j] - t > 0)
            theta = t;
    }
    QList<double> x(y.size());
    for (int j = 0; j < y.size(); ++j)
        x[j] = std::max(0.0, y[j] - theta);
    return x;
}

// Every free aggregate passes the sieve alike (as the blend counts it), and
// any share of them meets the target there (19.0 passed whole by all): an
// adjustment there only closes the sum, which the aggregate taking the rest
// does anyway, and tells nothing of why a pass failed. (Alike next to
// nothing, or off the target, the sieve is the cause and is told.)
bool OnlyClosesTheSum(const QList<AutoBlendColumn>& columns, const QStringList& labels, const QStringList& targets,
                      const QString& sieve)
{
    const int s = int(labels.indexOf(sieve));
    if (s < 0 || !IsTarget(targets.value(s)))
        return false;
    double low = 1e300, high = -1e300, fixedPart = 0;
    for (const AutoBlendColumn& c : columns) {
        if (c.name.isEmpty())
            continue;
        const double p = PassingsOf(c, int(labels.size()))[s];
        if (c.fixed) {
            fixedPart += StrToFloatSafe(c.ratio) * p / 100;
        } else {
            low = std::min(low, p);
            high = std::max(high, p);
        }
    }
    return low <= high && high - low < 0.05 &&
           std::fabs(fixedPart + (100 - FixedSum(columns)) * low / 100 - StrToFloatSafe(targets[s])) < 0.05;
}

// The control sieves of the failed pass that have no target.
QStringList UntargetedSieves(const QStringList& labels, const QStringList& targets, const AutoBlendFailure& failure)
{
    QStringList untargeted;
    for (const AutoBlendStep& step : failure.steps) {
        const int s = int(labels.indexOf(step.sieve));
        if (s >= 0 && !IsTarget(targets.value(s)) && !untargeted.contains(step.sieve))
            untargeted << step.sieve;
    }
    return untargeted;
}

// The failure as the user is told it: an aggregate set at a sieve where that
// only closed the sum took what the others left, and is told as the one
// taking the rest, after the last sieve of the pass that told them apart.
AutoBlendFailure AsTold(const QList<AutoBlendColumn>& columns, const QStringList& labels, const QStringList& targets,
                        const AutoBlendFailure& failure)
{
    AutoBlendFailure told = failure;
    if (failure.column < 0 || failure.sieve.isEmpty())
        return told;
    if (!failure.rest && !OnlyClosesTheSum(columns, labels, targets, failure.sieve))
        return told;
    told.rest = true;
    told.sieve.clear();
    for (const AutoBlendStep& step : failure.steps) {
        if (!failure.rest && step.column == failure.column && step.sieve == failure.sieve)
            break;
        if (!OnlyClosesTheSum(columns, labels, targets, step.sieve))
            told.sieve = step.sieve;
    }
    return told;
}

QString Ratio1(double v)
{
    return FormatC(u"%1.1f"_s, v);
}

QString Named(const QList<AutoBlendColumn>& columns, int j)
{
    return u"「"_s + columns.value(j).name + u"」"_s;
}

// Why the step where it failed could not place its aggregate, when the
// passings tell: the target out of the free aggregates' reach; an aggregate
// set at a sieve it passes nearly as the one taking the rest does, so its
// ratio cannot move the blend there; or two aggregates of the pass moving the
// blend at their two sieves in nearly the same proportion. Empty otherwise.
QString WhyItFailed(const QList<AutoBlendColumn>& columns, const QStringList& labels, const QStringList& targets,
                    const AutoBlendFailure& failure)
{
    const int s = int(labels.indexOf(failure.sieve));
    if (failure.column < 0 || failure.rest || s < 0 || s >= targets.size() || !IsTarget(targets[s]))
        return {};
    const int sieves = int(labels.size());
    QList<QList<double>> p;
    for (const AutoBlendColumn& c : columns)
        p << PassingsOf(c, sieves);

    // Next to nothing passing where the ratio is set: any gap to the target
    // takes a ratio far beyond 100 to close.
    const double own = p.value(failure.column).value(s);
    if (own > 0 && own < 1)
        return Named(columns, failure.column) + u"のフルイ目 "_s + failure.sieve + u" の通過率 "_s +
               columns[failure.column].passing.value(s).trimmed() +
               u" がごく小さいため、そこで目標粒度に合わせる配合率が極端な値になります。"_s;

    const double total = 100 - FixedSum(columns);
    double fixedPart = 0, low = 1e300, high = -1e300;
    for (int j = 0; j < columns.size(); ++j) {
        if (columns[j].name.isEmpty())
            continue;
        if (columns[j].fixed) {
            fixedPart += StrToFloatSafe(columns[j].ratio) * p[j][s] / 100;
        } else {
            low = std::min(low, p[j][s]);
            high = std::max(high, p[j][s]);
        }
    }
    const double target = StrToFloatSafe(targets[s]);
    const double reachLow = fixedPart + total * low / 100, reachHigh = fixedPart + total * high / 100;
    if (low <= high && (target < reachLow - 0.05 || target > reachHigh + 0.05))
        return u"固定していない骨材の通過率では、フルイ目 "_s + failure.sieve + u" の合成粒度は "_s + Ratio1(reachLow) +
               u"～"_s + Ratio1(reachHigh) + u" にしかならず、目標粒度 "_s + Ratio1(target) + u" に届きません。"_s;

    // Raising one aggregate lowers the one that takes the rest: what tells
    // two aggregates apart at two sieves is their passings less its.
    const int a = failure.column, rest = failure.restColumn;
    const bool restKnown = rest >= 0 && rest < columns.size() && rest != a;
    auto effect = [&](int j, int at) { return p[j][at] - (restKnown && j != rest ? p[rest][at] : 0); };
    double alike = 0.3;  // the sine of the angle between the two below which they count as alike
    const AutoBlendStep* partner = nullptr;
    for (const AutoBlendStep& step : failure.steps) {
        const int t = int(labels.indexOf(step.sieve));
        if (step.column == a || step.column < 0 || step.column >= columns.size() || t < 0 ||
            OnlyClosesTheSum(columns, labels, targets, step.sieve))
            continue;
        const double a1 = effect(a, s), a2 = effect(a, t), b1 = effect(step.column, s), b2 = effect(step.column, t);
        const double norms = std::hypot(a1, a2) * std::hypot(b1, b2);
        if (norms > 0 && std::fabs(a1 * b2 - a2 * b1) / norms < alike) {
            alike = std::fabs(a1 * b2 - a2 * b1) / norms;
            partner = &step;
        }
    }
    if (partner) {
        const int b = partner->column;
        const int t = int(labels.indexOf(partner->sieve));
        const double a1 = effect(a, s), a2 = effect(a, t), b1 = effect(b, s), b2 = effect(b, t);
        const double na = std::hypot(a1, a2), nb = std::hypot(b1, b2);
        // Where the aggregate set at one of the sieves hardly differs there
        // from the one taking the rest, what it gains the other loses: its
        // ratio cannot move the blend at that sieve, which is the matter.
        for (const auto& [here, hereA, hereB] : {std::tuple{s, a1, b1}, std::tuple{t, a2, b2}}) {
            if (std::fabs(hereA) / na >= 0.3 || std::fabs(hereB) / nb >= 0.3)
                continue;
            const int j = here == s ? a : b;
            const QString sieve = labels[here];
            QString text = u"フルイ目 "_s + sieve + u" の通過率は"_s + Named(columns, j) + Ratio1(p[j][here]);
            if (restKnown)
                text += u" と、残りを受け持つ"_s + Named(columns, rest) + Ratio1(p[rest][here]) +
                        u" とでほぼ同じため、"_s + Named(columns, j) + u"の配合率を変えてもその分"_s +
                        Named(columns, rest) + u"が変わるだけで、"_s;
            else
                text += u" とごく小さいため、"_s + Named(columns, j) + u"の配合率を変えても"_s;
            text += u"フルイ目 "_s + sieve + u" の合成粒度はほとんど変わりません。"_s;
            if (here == s)
                return text + u"そのため目標粒度 "_s + Ratio1(target) + u" に合わせる配合率が求まりません。"_s;
            return text + u"そのためそこで合わせる配合率が定まらず、それにつれてフルイ目 "_s + failure.sieve +
                   u" で合わせる"_s + Named(columns, a) + u"の配合率も定まりません。"_s;
        }
        // Otherwise the two move the blend at both sieves together: quoted
        // as the differences that do the moving and the proportion of each
        // pair, called nearly the same only where the two proportions are
        // within 5 % of each other (the angle test above lets pairs as far
        // apart as 1.03 and 0.57 through).
        auto signedRatio = [&](double v) { return (restKnown && v > 0 ? u"+"_s : QString()) + Ratio1(v); };
        const QString by = restKnown ? u"残りを受け持つ"_s + Named(columns, rest) + u"との通過率の差"_s : u"通過率"_s;
        const double ra = a1 / a2, rb = b1 / b2;
        const bool same = std::fabs(ra - rb) <= 0.05 * std::max(std::fabs(ra), std::fabs(rb));
        const QString text = Named(columns, a) + u"と、フルイ目 "_s + partner->sieve + u" で合わせる"_s +
                             Named(columns, b) + u"は、"_s + by + u"（"_s + Named(columns, a) + signedRatio(a1) +
                             u"・"_s + signedRatio(a2) + u"、"_s + Named(columns, b) + signedRatio(b1) + u"・"_s +
                             signedRatio(b2) + u"）が、フルイ目 "_s + failure.sieve + u" では "_s + partner->sieve +
                             u" の "_s + FormatC(u"%1.2f"_s, ra) + u" 倍と "_s + FormatC(u"%1.2f"_s, rb) + u" 倍"_s;
        if (same)
            return text +
                   u"とほぼ同じ比になっているため、配合率を変えても二つのフルイ目の合成粒度が同じように動き、"
                   u"両方を目標粒度に合わせる配合率が定まりません。"_s;
        return text +
               u"で、どちらの配合率を変えても二つのフルイ目の合成粒度が共に動くため、"
               u"一方のフルイ目で合わせるともう一方がずれ、両方を目標粒度に合わせる配合率が 0～100 の範囲で"
               u"求まりませんでした。"_s;
    }
    if (restKnown && p[a][s] > 0 && p[rest][s] >= p[a][s] / 2)
        return u"このフルイ目の通過率は"_s + Named(columns, a) + Ratio1(p[a][s]) + u"、残りを受け持つ"_s +
               Named(columns, rest) + Ratio1(p[rest][s]) +
               u"と差が小さいため、このフルイ目では配合率が定まりません。"_s;
    return {};
}

}  // namespace

QList<double> NearestBlend(const QList<AutoBlendColumn>& columns, const QStringList& targets)
{
    const int n = int(columns.size());
    const int sieves = int(targets.size());
    const double total = 100 - FixedSum(columns);
    QList<int> free;
    for (int j = 0; j < n; ++j)
        if (Free(columns[j]))
            free << j;
    if (free.isEmpty() || total <= 0)
        return {};

    // Least squares on the sieves with a target: rows are sieves, columns
    // the free aggregates' passing fractions; the fixed ones are a constant.
    QList<int> rows;
    for (int s = 0; s < sieves; ++s)
        if (IsTarget(targets[s]))
            rows << s;
    QList<QList<double>> a(rows.size(), QList<double>(free.size(), 0.0));
    QList<double> rhs(rows.size(), 0.0);
    for (int i = 0; i < rows.size(); ++i)
        rhs[i] = StrToFloatSafe(targets[rows[i]]);
    for (int j = 0; j < n; ++j) {
        if (columns[j].name.isEmpty())
            continue;
        const QList<double> p = PassingsOf(columns[j], sieves);
        const int f = int(free.indexOf(j));
        for (int i = 0; i < rows.size(); ++i) {
            if (f >= 0)
                a[i][f] = p[rows[i]] / 100;
            else
                rhs[i] -= StrToFloatSafe(columns[j].ratio) * p[rows[i]] / 100;
        }
    }
    // Projected gradient with momentum; the step from a bound of the
    // largest eigenvalue of 2 AᵀA.
    double lipschitz = 0;
    for (const QList<double>& row : a)
        for (double v : row)
            lipschitz += 2 * v * v;
    QList<double> x(free.size(), total / free.size());
    if (lipschitz > 0) {
        QList<double> y = x;
        double t = 1;
        for (int it = 0; it < 4000; ++it) {
            QList<double> grad(free.size(), 0.0);
            for (int i = 0; i < rows.size(); ++i) {
                double r = -rhs[i];
                for (int f = 0; f < free.size(); ++f)
                    r += a[i][f] * y[f];
                for (int f = 0; f < free.size(); ++f)
                    grad[f] += 2 * a[i][f] * r;
            }
            QList<double> step(free.size());
            for (int f = 0; f < free.size(); ++f)
                step[f] = y[f] - grad[f] / lipschitz;
            const QList<double> next = OntoSimplex(step, total);
            const double tNext = (1 + std::sqrt(1 + 4 * t * t)) / 2;
            for (int f = 0; f < free.size(); ++f)
                y[f] = next[f] + (t - 1) / tNext * (next[f] - x[f]);
            x = next;
            t = tNext;
        }
    }
    QList<double> shares(n, 0.0);
    for (int j = 0; j < n; ++j)
        if (!columns[j].name.isEmpty())
            shares[j] = StrToFloatSafe(columns[j].ratio);
    for (int f = 0; f < free.size(); ++f)
        shares[free[f]] = x[f];
    return shares;
}

AutoBlendAdvice AdviseAutoBlend(const QList<AutoBlendColumn>& columns, const QStringList& labels,
                                const QStringList& targets, const AutoBlendFailure& failure,
                                const AutoBlendTrial& trial)
{
    AutoBlendAdvice advice;
    // A control sieve without a target is all the message says: no fix is
    // tried for it.
    if (!UntargetedSieves(labels, targets, failure).isEmpty())
        return advice;
    advice.nearest = NearestBlend(columns, targets);
    if (advice.nearest.isEmpty())
        return advice;
    const int total = TruncToInt(std::floor(100 - FixedSum(columns) + 1e-9));
    QList<int> candidates;
    auto consider = [&](int j) {
        if (j >= 0 && j < columns.size() && Free(columns[j]) && !candidates.contains(j))
            candidates << j;
    };
    consider(failure.column);
    consider(failure.restColumn);
    for (int j = 0; j < columns.size(); ++j)
        consider(j);
    // Counted wide: a nearest share clamped to the int range still steps
    // either way.
    auto nearest = [&](int j) { return int64_t(RoundHalfAway(advice.nearest[j])); };
    auto passes = [&](const QList<AutoBlendFix>& fixes) {
        int64_t sum = 0;
        for (const AutoBlendFix& fix : fixes) {
            if (fix.ratio < 0)
                return false;
            sum += fix.ratio;
        }
        if (sum > total)
            return false;
        QList<AutoBlendColumn> tried = columns;
        for (const AutoBlendFix& fix : fixes) {
            tried[fix.column].fixed = true;
            tried[fix.column].ratio = Ratio1(double(fix.ratio));
        }
        return trial(tried);
    };
    auto shifted = [](int64_t share, int d) {
        return int(std::clamp<int64_t>(share + (d % 2 ? (d + 1) / 2 : -d / 2), -1, INT32_MAX));
    };
    for (int j : candidates)
        for (int d = 0; d <= 10; ++d) {
            const QList<AutoBlendFix> fixes = {{j, shifted(nearest(j), d)}};
            if (passes(fixes)) {
                advice.fixes = fixes;
                return advice;
            }
        }
    // With more free aggregates than control sieves that tell them apart,
    // fixing one is not enough: two, each near its share of the nearest blend.
    for (int a = 0; a < candidates.size(); ++a)
        for (int b = a + 1; b < candidates.size(); ++b)
            for (int d = 0; d <= 4; ++d)
                for (int e = 0; e <= 4; ++e) {
                    const QList<AutoBlendFix> fixes = {{candidates[a], shifted(nearest(candidates[a]), d)},
                                                       {candidates[b], shifted(nearest(candidates[b]), e)}};
                    if (passes(fixes)) {
                        advice.fixes = fixes;
                        return advice;
                    }
                }
    return advice;
}

namespace {

// The nearest blend in shares a user types: whole per cent for the free
// aggregates (the largest remainders rounded up), together what the fixed
// ones leave; a fraction of it that whole numbers cannot take goes to the
// largest share. The fixed ones keep their ratios.
QList<double> TypedShares(const QList<AutoBlendColumn>& columns, const QList<double>& nearest)
{
    QList<double> shares = nearest;
    const double total = 100 - FixedSum(columns);
    QList<int> free;
    for (int j = 0; j < columns.size() && j < nearest.size(); ++j)
        if (Free(columns[j]))
            free << j;
    if (free.isEmpty())
        return shares;
    double given = 0;
    QList<std::pair<double, int>> remainders;
    for (int j : free) {
        shares[j] = std::floor(nearest[j]);
        given += shares[j];
        remainders.append({nearest[j] - shares[j], j});
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    for (int i = 0; i < remainders.size() && given + 1 <= total + 1e-9; ++i) {
        shares[remainders[i].second] += 1;
        given += 1;
    }
    int largest = free.first();
    for (int j : free)
        if (shares[j] > shares[largest])
            largest = j;
    shares[largest] += RoundDigits(1, total - given);
    return shares;
}

}  // namespace

QString AutoBlendFailureText(const QList<AutoBlendColumn>& columns, const QStringList& labels,
                             const QStringList& targets, const AutoBlendFailure& failure, const AutoBlendAdvice& advice,
                             const QString& alsoTry)
{
    auto name = [&](int j) { return Named(columns, j); };
    QStringList lines = {u"自動計算で配合率を求めることができませんでした。配合率は変更していません。"_s};

    // A control sieve without a target had its blend set to 0: that is the
    // cause, and whatever the ratios did after it would only mislead.
    const QStringList untargeted = UntargetedSieves(labels, targets, failure);
    if (!untargeted.isEmpty()) {
        lines << u"フルイ目 "_s + untargeted.join(u"、"_s) +
                     u" の目標粒度がないため、そこでは合成粒度を 0 に合わせることになり、配合率が求まりません。"_s;
        lines << u"目標粒度を入力してから、もう一度自動計算してください。"_s;
        return lines.join(u'\r');
    }
    const AutoBlendFailure told = AsTold(columns, labels, targets, failure);
    const QString ratio = Ratio1(told.ratio);
    if (told.column < 0) {
        // Nothing to point at: the advice alone.
    } else if (told.rest && !told.sieve.isEmpty()) {
        lines << u"フルイ目 "_s + told.sieve + u" までを合わせた残りを受け持つ"_s + name(told.column) +
                     u"の配合率が "_s + ratio + u" になり、0～100 の範囲に収まりません。"_s;
    } else if (told.rest) {
        lines << u"残りを受け持つ"_s + name(told.column) + u"の配合率が "_s + ratio +
                     u" になり、0～100 の範囲に収まりません。"_s;
    } else if (!told.sieve.isEmpty()) {
        lines << u"フルイ目 "_s + told.sieve + u" で目標粒度に合わせた"_s + name(told.column) + u"の配合率が "_s +
                     ratio + u" になり、0～100 の範囲に収まりません。"_s;
    } else {
        lines << name(told.column) + u"の配合率 "_s + ratio + u" が 0～100 の範囲にありません。"_s;
    }

    const QString why = WhyItFailed(columns, labels, targets, told);
    if (!why.isEmpty())
        lines << why;

    if (!advice.fixes.isEmpty()) {
        QStringList names, ratios;
        for (const AutoBlendFix& fix : advice.fixes) {
            names << name(fix.column);
            ratios << QString::number(fix.ratio);
        }
        lines << u"「自動計算時に配合率を固定する骨材」で"_s + names.join(u"と"_s) + u"にチェックを付け、配合率を"_s +
                     (ratios.size() > 1 ? u"それぞれ "_s : u" "_s) + ratios.join(u" と "_s) +
                     u" にすると、自動計算できます。"_s;
        if (!alsoTry.isEmpty())
            lines << u"または、"_s + alsoTry;
    } else if (!alsoTry.isEmpty()) {
        lines << alsoTry;
    } else if (!advice.nearest.isEmpty()) {
        // No fix lets the calculation pass: what does is to type the blend
        // nearest the target instead.
        const QList<double> typed = TypedShares(columns, advice.nearest);
        QStringList shares;
        for (int j = 0; j < typed.size() && j < columns.size(); ++j)
            if (!columns[j].name.isEmpty())
                shares << name(j) + QString::number(RoundDigits(1, typed[j]));
        lines << u"自動計算に代えて、配合率を "_s + shares.join(u"、"_s) +
                     u" と入力してください。目標粒度に最も近くなる配合率を丸めたものです。"_s;
    }
    return lines.join(u'\r');
}
