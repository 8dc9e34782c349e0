#include "design/KotuHaigo.h"

#include <cmath>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/EntryForm.h"
#include "foundation/FormatNumber.h"
#include "foundation/LargestRemainder.h"
#include "foundation/Trim.h"
#include "platform/Errors.h"

using namespace Qt::StringLiterals;

namespace {

// A material's name and its passings (sieve k + 1 at entry k) in the record.
struct MaterialSlot {
    const ShortString<32>* name;
    const ShortString<8>* passing;
    int firstSieve;
    int lastSieve;  // 0-based, inclusive
};

MaterialSlot SlotOf(const GozaiRecord& r, int m)
{
    if (m < kKotuRecycled0)
        return {&r.NewAggregateMaster[m].Name, r.NewAggregateTest[m].Value.Passing, 0, 18};
    if (m < kKotuStone0) {
        const int k = m - kKotuRecycled0;
        return {&r.RecycledMaster[k].Name, r.RecycledTest[k].Value.Passing, 0, 18};
    }
    if (m < kKotuPigment) {
        const int k = m - kKotuStone0;
        return {&r.StonePowderMaster[k].Name, r.StonePowderTest[k].Value.Sieve, 13, 17};
    }
    return {&r.PigmentMaster.Name, r.PigmentTest.Value.Sieve, 15, 17};
}

const ShortString<32>& NameOf(const MaterialSlot& s)
{
    return *s.name;
}

QString PassingOf(const MaterialSlot& s, int sieveIndex)
{
    if (sieveIndex < s.firstSieve || sieveIndex > s.lastSieve)
        return QString();
    return s.passing[sieveIndex].Str();
}

// Every value of the automatic calculation is kept in four fixed decimals,
// rounded half to even where a product is stored.
using Curr = int64_t;
Curr CurrOf(const QString& text)
{
    return ToCurrency(StrToFloatSafe(text));
}
QString OneDecimal(double v)
{
    return FormatC(QStringLiteral("%1.1f"), v);
}

}  // namespace

const int* KotuMaterialOrder(bool sorted)
{
    static const int storedOrder[12] = {9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    static const int sortedOrder[12] = {3, 4, 5, 6, 0, 1, 2, 7, 8, 9, 10, 11};
    return sorted ? sortedOrder : storedOrder;
}

bool KotuMaterialPresent(const GozaiRecord& r, int m)
{
    // A name of blanks only (a file may hold one) names no material: the
    // blend could show no heading for it nor find its ratio again.
    return !TrimBlanks(NameOf(SlotOf(r, m)).Str()).isEmpty();
}

BlendDecimals DecimalsOf(const QString& edit)
{
    static const char* masks[4] = {"##0", "##0.0", "##0.00", "##0.000"};
    const QString t = edit;
    for (int d = 0; d < 4; ++d)
        if (t == QString::number(d))
            return {d, QString::fromLatin1(masks[d])};
    return {};
}

void TKotuHaigo::BuildKotuTable(GozaiRecord& r, bool sorted)
{
    const QList<int> used = UsedSieves(r);
    for (int n = 0; n < used.size(); ++n)
        r.GoseiMokuhyo[n] = r.MokuhyoRyudo[used[n] - 1];
    for (auto& column : r.KotuHaigoTable)
        for (int c = 2; c < kKotuCells; ++c)
            column[c].Clear();
    for (int m = 0; m < 12; ++m)
        r.KotuIndex[m] = 0;

    // A ratio and its fixed mark belong to the material named above them:
    // when the masters gained, lost or reordered materials since the table
    // was stored, they follow their name into its new column.
    struct Kept {
        QString name, ratio;
        uint8_t fixed;
        bool taken = false;
    };
    Kept kept[kKotuColumns];
    for (int a = 0; a < kKotuColumns; ++a)
        kept[a] = {TrimBlanks(AsStored<ShortString<32>>(r.KotuHaigoTable[a][0].Str())), r.KotuHaigoTable[a][1].Str(),
                   r.KoteiFlags[a]};
    auto carry = [&](int column, const QString& name) {
        Kept* from = !kept[column].taken && kept[column].name == name ? &kept[column] : nullptr;
        for (int a = 0; !from && a < kKotuColumns; ++a)
            if (!kept[a].taken && kept[a].name == name)
                from = &kept[a];
        if (from) {
            from->taken = true;
            r.KotuHaigoTable[column][1].Set(from->ratio);
            r.KoteiFlags[column] = from->fixed;
        } else if (!kept[column].name.isEmpty()) {
            // The ratio here was another material's.
            r.KotuHaigoTable[column][1].Clear();
            r.KoteiFlags[column] = 0;
        }
    };

    const int* order = KotuMaterialOrder(sorted);
    int column = 0;
    for (int k = 0; k < 12 && column < kKotuColumns; ++k) {
        const int m = order[k];
        const MaterialSlot slot = SlotOf(r, m);
        if (!KotuMaterialPresent(r, m))
            continue;
        auto& cells = r.KotuHaigoTable[column];
        // Names as the table keeps them, so that a ratio finds its material
        // again when the material's name holds a byte that is no character
        // (read as U+FFFD, kept as "?").
        const QString name = TrimBlanks(AsStored<ShortString<32>>(NameOf(slot).Str()));
        cells[0].Set(name);
        carry(column, name);
        r.KotuIndex[m] = column + 1;
        for (int n = 0; n < used.size() && n + 2 < kKotuCells; ++n)
            cells[n + 2].Set(PassingOf(slot, used[n] - 1));
        ++column;
    }
    for (; column < kKotuColumns; ++column) {
        for (int c = 0; c <= 18; ++c)
            r.KotuHaigoTable[column][c].Clear();
        r.KoteiFlags[column] = 0;
    }
}

QString PassingOutOfRangeText(const QString& name, const QString& sieve, const QString& passing, const QString& result)
{
    return u"「%1」のフルイ目 %2 の通過率 %3 では、%4が計算できる数値の範囲を超えます。"_s.arg(
        name, sieve, passing.trimmed(), result);
}

QString RatioOutOfRangeText(const QString& name, const QString& ratio)
{
    return u"「%1」の配合率 %2 は大きすぎて計算できません。"_s.arg(name, ratio.trimmed());
}

QStringList TKotuHaigo::BlendedGrading(const QList<BlendColumn>& columns, const QStringList& targets,
                                       const BlendDecimals& dec, bool skipNoStandard, const QStringList& labels)
{
    const int rows = int(targets.size());
    // The products of each sieve, unrounded: the blend rounds their sum once,
    // as the report and the site mix test do, so that one blend shows one
    // grading wherever it is printed.
    QList<QList<double>> products(rows);
    for (const BlendColumn& col : columns) {
        const double ratio = StrToFloatSafe(col.ratio);
        bool started = false;
        for (int s = 0; s < rows; ++s) {
            const QString passing = s < col.passing.size() ? col.passing[s] : QString();
            double x = StrToFloatSafe(passing);
            // Blank coarse sieves before the first real passing pass whole.
            if (!started && std::trunc(x) == 0)
                x = 100;
            else
                started = true;
            // A product the rounding cannot hold is refused by its aggregate.
            products[s] << NamingOutOfRange(
                [&] { return PassingOutOfRangeText(col.name, labels.value(s), passing, u"合成粒度"_s); },
                [&] {
                    const double product = ratio * x / 100;
                    RoundDigits(dec.d, product);
                    return product;
                });
        }
    }
    // Compared as shown, so a sum such as 99.99999… of whole passings still
    // reads as passing whole. The value after the last sieve is 0.
    QList<double> blended(rows + 1, 0.0);
    for (int s = 0; s < rows; ++s)
        blended[s] = NamingOutOfRange(
            [&] { return u"フルイ目 %1 の合成粒度が計算できる数値の範囲を超えます。"_s.arg(labels.value(s)); },
            [&] { return RoundDigits(dec.d, RoundToTotal(products[s], dec.d).total); });
    QStringList shown;
    for (int s = 0; s < rows; ++s) {
        const double value = blended[s];
        const double next = blended[s + 1];
        const QString nextTarget = s + 1 < rows ? targets[s + 1] : QString();
        if (value == 100 && next == 100 && nextTarget != QLatin1String("-"))
            shown << u"-"_s;
        else if (skipNoStandard && targets[s] == QLatin1String("-"))
            shown << u"-"_s;
        else
            shown << FormatFloat(dec.mask, value);
    }
    return shown;
}

QString TKotuHaigo::FormatRatio(const QString& text, const BlendDecimals& dec, const QString& name)
{
    return NamingOutOfRange([&] { return RatioOutOfRangeText(name, text); },
                            [&] { return FormatFloat(dec.mask, RoundDigits(dec.d, StrToFloatSafe(text))); });
}

bool TKotuHaigo::RatiosMakeHundred(const QStringList& ratios)
{
    return RatioTotal(ratios) == 100 * kCurrencyUnit;
}

int64_t TKotuHaigo::RatioTotal(const QStringList& ratios)
{
    int64_t sum = 0;
    for (const QString& t : ratios)
        sum += StrToCurrSafe(t);
    return sum;
}

namespace {

// A fixed-point amount with the window's decimals, unless those would hide
// that it is not what it shows (99.96 is not "100.0").
QString CurrText(int64_t amount, const BlendDecimals& dec)
{
    const double value = FromCurrency(amount);
    const QString shown = FormatFloat(dec.mask, value);
    if (StrToCurrSafe(shown) == amount)
        return shown;
    QString exact = QString::number(value, 'f', 4);
    while (exact.endsWith(u'0'))
        exact.chop(1);
    return exact;
}

}  // namespace

QString TKotuHaigo::RatioTotalText(int64_t total, const BlendDecimals& dec)
{
    return u"配合率の合計：%1"_s.arg(CurrText(total, dec));
}

QString TKotuHaigo::NextBlockedText(int64_t total, const BlendDecimals& dec)
{
    const int64_t hundred = 100 * kCurrencyUnit;
    if (total == hundred)
        return QString();
    const QString gap = total < hundred ? u"あと %1 足りません"_s.arg(CurrText(hundred - total, dec))
                                        : u"%1 多すぎます"_s.arg(CurrText(total - hundred, dec));
    return u"配合率の合計が 100 ではないため、「次へ＞」には進めません（%1）。"_s.arg(gap);
}

QString TKotuHaigo::CompletedRatio(const QStringList& otherRatios, const QString& mask)
{
    double sum = 0;
    for (const QString& ratio : otherRatios)
        sum += StrToFloatSafe(ratio);
    const QString completed = FormatStored(mask, 100 - sum);
    if (StrToFloatSafe(completed) < 0)
        throw AppError(u"ほかの配合率の合計が %1 で、すでに 100 を超えているため、補完できません。"_s.arg(
            FloatToStr(FromCurrency(RatioTotal(otherRatios)))));
    return completed;
}

void TKotuHaigo::Store(GozaiRecord& r, const QList<QStringList>& columns, const QStringList& blended,
                       const QStringList& targets, const bool fixed[kKotuColumns], bool sorted)
{
    for (auto& column : r.KotuHaigoTable)
        for (int c = 0; c <= 18; ++c)
            column[c].Clear();
    for (int a = 0; a < kKotuColumns && a < columns.size(); ++a)
        for (int c = 0; c < kKotuCells && c < columns[a].size(); ++c)
            r.KotuHaigoTable[a][c].Set(columns[a][c]);
    for (auto& t : r.GoseiRyudo)
        t.Clear();
    for (auto& t : r.GoseiMokuhyo)
        t.Clear();
    for (int s = 0; s < 19 && s < blended.size(); ++s)
        r.GoseiRyudo[s].Set(blended[s]);
    for (int s = 0; s < 19 && s < targets.size(); ++s)
        r.GoseiMokuhyo[s].Set(targets[s]);
    for (int a = 0; a < kKotuColumns; ++a)
        r.KoteiFlags[a] = fixed[a] ? 1 : 0;
    r.NarabekaeFlag = sorted ? 1 : 0;
}

QString TKotuHaigo::StonePowderRatio(const QString& asphalt, const QString& stonePowder)
{
    const double rest = 100 - StrToFloatDef0(asphalt);
    if (rest == 0)
        throw AppError(u"0 による浮動小数点除算"_s);
    return FormatStored(u"0.0"_s, StrToFloatDef0(stonePowder) / rest * 100);
}

// ---- automatic calculation ----

QString AutoBlendOutOfRangeText(const QString& why)
{
    return u"自動計算で配合率を求めることができませんでした。配合率は変更していません。\r"_s + why;
}

namespace {

// The work table of the calculation: column 0 the sieve labels, 1..9 the
// aggregates (row 0 fixed flag, 1 name, 2 ratio, 3.. passings), 10..18 each
// aggregate's share of the blend, 19 the blend, 20 the targets.
class AutoBlendWork {
public:
    // A computation with aggregate k's passing at `row`; one it cannot
    // finish is refused by the aggregate, the sieve and the passing.
    template <class F>
    auto Naming(int k, int row, const QString& result, F&& compute) const
    {
        return NamingOutOfRange(
            [&] { return AutoBlendOutOfRangeText(PassingOutOfRangeText(w_[k][1], w_[0][row], w_[k][row], result)); },
            std::forward<F>(compute));
    }

    AutoBlendWork(const QStringList& labels, const QList<AutoBlendColumn>& columns, const QStringList& targets)
        : w_(22, QStringList(21)), nA_(qMin(int(columns.size()), kKotuColumns)), nS_(qMin(int(labels.size()), 18))
    {
        for (int s = 0; s < nS_; ++s) {
            w_[0][s + 3] = labels[s];
            w_[20][s + 3] = s < targets.size() ? targets[s] : QString();
        }
        for (int k = 1; k <= nA_; ++k) {
            const AutoBlendColumn& c = columns[k - 1];
            w_[k][0] = c.fixed ? u"1"_s : u"0"_s;
            w_[k][1] = c.name;
            w_[k][2] = c.ratio;
            for (int s = 0; s < nS_; ++s)
                w_[k][s + 3] = s < c.passing.size() ? c.passing[s] : QString();
        }
        // Blank cells above a whole passing pass whole too.
        for (int k = 1; k <= 9; ++k) {
            bool whole = false;
            for (int row = 20; row >= 3; --row) {
                if (whole && w_[k][row].isEmpty())
                    w_[k][row] = u"100.0"_s;
                else if (StrToFloatSafe(w_[k][row]) == 100)
                    whole = true;
            }
        }
        for (int k = 1; k <= nA_; ++k) {
            Curr sum = 0;
            for (int row = 3; row < nS_ + 3; ++row)
                sum += Naming(k, row, u"粒度"_s, [&] { return ToCurrency(100 - StrToFloatSafe(w_[k][row])); });
            fineness_[k] = ToCurrency(FromCurrency(sum) / 100);
            w_[9 + k][0] = OneDecimal(FromCurrency(fineness_[k]));
        }
        Blend();
    }

    void Blend()
    {
        // The blend the window shows: the shares unrounded and their sum
        // rounded once, each share rounded so that they add up to it, so the
        // calculation stops where the window's blend meets the target.
        for (int row = 3; row < nS_ + 3; ++row) {
            QList<double> shares;
            for (int k = 1; k <= nA_; ++k)
                shares << Naming(k, row, u"合成粒度"_s, [&] {
                    const double share = FromCurrency(ToCurrency(Passing(k, row) * Ratio(k) / 100));
                    RoundDigits(1, share);
                    return share;
                });
            const RoundedParts rounded = RoundToTotal(shares, 1);
            for (int k = 1; k <= nA_; ++k)
                w_[9 + k][row] = OneDecimal(rounded.parts[k - 1]);
            w_[19][row] = OneDecimal(rounded.total);
        }
    }

    int RowOf(const QString& label) const
    {
        for (int row = 3; row < nS_ + 3; ++row)
            if (w_[0][row] == label)
                return row;
        return -1;
    }

    bool Named(int k) const { return !w_[k][1].isEmpty(); }
    bool Fixed(int k) const { return w_[k][0] == QLatin1String("1"); }
    double Passing(int k, int row) const { return FromCurrency(CurrOf(w_[k][row])); }
    double Ratio(int k) const { return FromCurrency(CurrOf(w_[k][2])); }
    void SetRatio(int k, double v) { w_[k][2] = OneDecimal(v); }
    double Blended(int row) const { return StrToFloatSafe(w_[19][row]); }
    double Target(int row) const { return StrToFloatSafe(w_[20][row]); }
    // The first aggregate in column order that is fine (fineness below 1.0).
    int FirstFine() const
    {
        for (int k = 1; k <= nA_; ++k)
            if (Named(k) && fineness_[k] < kCurrencyUnit)
                return k;
        return 0;
    }
    int Count() const { return nA_; }
    const QList<QStringList>& Table() const { return w_; }

private:
    QList<QStringList> w_;
    int nA_;
    int nS_;
    Curr fineness_[10] = {};
};

}  // namespace

AutoBlendFailure LocateAutoBlendFailure(const QList<double>& ratios, const QList<bool>& counted,
                                        const QList<AutoBlendStep>& steps, int rest)
{
    auto outside = [&](int j) {
        return j >= 0 && j < ratios.size() && j < counted.size() && counted[j] && (ratios[j] < 0 || ratios[j] > 100);
    };
    AutoBlendFailure failure;
    failure.restColumn = rest;
    failure.steps = steps;
    for (const AutoBlendStep& step : steps)
        if (outside(step.column)) {
            failure.column = step.column;
            failure.sieve = step.sieve;
            failure.ratio = ratios[step.column];
            return failure;
        }
    if (outside(rest)) {
        failure.column = rest;
        failure.rest = true;
        failure.sieve = steps.isEmpty() ? QString() : steps.last().sieve;
        failure.ratio = ratios[rest];
        return failure;
    }
    for (int j = 0; j < ratios.size(); ++j)
        if (outside(j)) {
            failure.column = j;
            failure.ratio = ratios[j];
            return failure;
        }
    return failure;
}

QList<AutoBlendColumn> ColumnsInOtherOrder(const GozaiRecord& r, const QList<AutoBlendColumn>& columns, bool sorted)
{
    QList<AutoBlendColumn> other;
    const int* order = KotuMaterialOrder(!sorted);
    for (int k = 0; k < 12; ++k) {
        const int column = r.KotuIndex[order[k]] - 1;
        if (column >= 0 && column < columns.size())
            other << columns[column];
    }
    return other;
}

void CheckBlendRatios(const QList<AutoBlendColumn>& columns)
{
    for (const AutoBlendColumn& c : columns)
        if (!c.name.isEmpty() && RatioOutOfRange(c.ratio))
            throw AppError(u"自動計算できません。配合率は変更していません。\n「%1」の配合率"_s.arg(c.name) +
                           EntryRefusal(EntryForm::Ratio, c.ratio));
}

AutoBlendResult AutoBlendRatios(const QStringList& labels, const QList<AutoBlendColumn>& columns,
                                const QStringList& targets)
{
    CheckBlendRatios(columns);
    AutoBlendWork w(labels, columns, targets);
    const int nA = w.Count();
    const QStringList control = {u"75μ"_s, u"2.36"_s, u"4.75"_s, u"13.2"_s, u"19.0"_s};
    const int fine = w.FirstFine();
    const bool fineFixed = fine > 0 && w.Fixed(fine);
    AutoBlendResult result;
    QList<AutoBlendStep> steps;  // those of the latest pass
    int rest = -1;
    // The first step that set a ratio outside 0 to 100. A passing next to
    // nothing at a control sieve sends its ratio far beyond, and the passes
    // after it beyond any number: the calculation then ends, told there.
    AutoBlendFailure runaway;
    try {
        for (int pass = 0; pass < 11; ++pass) {
            ++result.passes;
            steps.clear();
            rest = -1;
            QStringList before;
            for (int k = 1; k <= nA; ++k)
                before << w.Table()[k][2];
            bool marked[10] = {};
            int nFree = 0;
            for (int k = 1; k <= nA; ++k) {
                marked[k] = w.Fixed(k);
                if (!marked[k] && w.Named(k))
                    ++nFree;
            }
            // A fixed filler already sets the fines: start at 2.36 instead of 75μ.
            // Sieves the grading does not use are passed over, and the list
            // ending leaves the remaining free aggregates to the remainder.
            int adjusted = 0;
            for (int i = fineFixed ? 1 : 0; i < control.size() && adjusted < nFree - 1; ++i) {
                const int row = w.RowOf(control[i]);
                if (row < 0)
                    continue;
                int best = 0;
                double bestPassing = 0;
                for (int k = 1; k <= nA; ++k)
                    if (!marked[k] && w.Named(k) && w.Passing(k, row) > bestPassing) {
                        best = k;
                        bestPassing = w.Passing(k, row);
                    }
                if (best == 0)
                    continue;
                // A passing next to nothing asks for a ratio beyond any number.
                w.Naming(best, row, u"目標粒度 %1 に合わせる配合率"_s.arg(w.Table()[20][row].trimmed()), [&] {
                    const double step = RoundDigits(1, 100 * (w.Target(row) - w.Blended(row)) / bestPassing);
                    w.SetRatio(best, FromCurrency(ToCurrency(w.Ratio(best) + step)));
                });
                marked[best] = true;
                steps.append({best - 1, control[i]});
                ++adjusted;
                if (runaway.column < 0 && (w.Ratio(best) < 0 || w.Ratio(best) > 100))
                    runaway = {best - 1, control[i], false, -1, w.Ratio(best), steps};
                w.Blend();
            }
            // The rest to the first free aggregate left over. When the control
            // sieves ran out before the free aggregates, the others left over
            // keep their ratios and count with the rest, so the sum stays 100.
            for (int k = 1; k <= nA; ++k)
                if (!marked[k] && w.Named(k)) {
                    Curr sum = 0;
                    for (int j = 1; j <= nA; ++j)
                        if (j != k && w.Named(j))
                            sum += ToCurrency(w.Ratio(j));
                    w.SetRatio(k, FromCurrency(100 * kCurrencyUnit - sum));
                    w.Blend();
                    rest = k - 1;
                    break;
                }
            auto matched = [&](int row) { return row < 0 || w.Blended(row) == w.Target(row); };
            const int r475 = w.RowOf(u"4.75"_s);
            const bool above475 = r475 < 0 || r475 == 3 || matched(r475 - 1);
            QStringList after;
            for (int k = 1; k <= nA; ++k)
                after << w.Table()[k][2];
            result.settled = after == before;
            if (matched(w.RowOf(u"2.36"_s)) && above475 && (fineFixed || matched(w.RowOf(u"75μ"_s)))) {
                result.converged = true;
                break;
            }
        }
    } catch (const AppError&) {
        if (runaway.column < 0)
            throw;
        for (int k = 1; k <= nA; ++k)
            result.ratios << columns[k - 1].ratio;
        result.placed = false;
        result.failure = runaway;
        result.workTable = w.Table();
        return result;
    }
    QList<double> ratios;
    QList<bool> named;
    for (int k = 1; k <= nA; ++k) {
        result.ratios << w.Table()[k][2];
        ratios << w.Ratio(k);
        named << w.Named(k);
        if (w.Named(k) && (w.Ratio(k) < 0 || w.Ratio(k) > 100))
            result.placed = false;
    }
    if (!result.placed)
        result.failure = LocateAutoBlendFailure(ratios, named, steps, rest);
    result.workTable = w.Table();
    return result;
}
