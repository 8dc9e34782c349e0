/*
 * Fills the first site table of a mix record column by column, each from the column stored before
 * it: ① ratios from the site mix test's hot bins, ② outer percentages whose sum is ⑥, ③ the
 * mixture's share of each row, ④ the masses of one plant batch, and ⑤ the running totals as the
 * plant scales record them. FullComputation runs the five steps in that order, because each reads
 * back the formatted text the one before it stored. AsphaltChange runs the later steps again from
 * a changed new asphalt ②. Every figure is written through SetFigure, which throws rather than cut
 * a text longer than twelve characters. BinderContent and PlantAsphaltContent turn the finished
 * table into the asphalt content that the plant's Marshall groups take.
 */
#include "design/GenbaHaigoHyo.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include <algorithm>
#include <array>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "data/SummaryTables.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/NamesInTurn.h"
#include "foundation/Trim.h"

using namespace Qt::StringLiterals;

namespace GenbaHaigoHyo {

namespace {

double Num(const QString& text)
{
    return StrToFloatSafe(text);
}
template <int N>
double Num(const ShortString<N>& text)
{
    return StrToFloatSafe(text.Str());
}

// A positive value in its mask; anything else leaves the cell empty.
QString Positive(const QString& mask, double v)
{
    return v > 0 ? FormatStored(mask, v) : QString();
}

// Every helper in this namespace reads and writes only the first site table of the record.
SiteTableRecord& Table(GozaiRecord& r)
{
    return r.SiteTables[0];
}
const SiteTableRecord& Table(const GozaiRecord& r)
{
    return r.SiteTables[0];
}

// Goes through SetFigure, so a text too long for the field throws a message that names the row and
// its column.
void Put(GozaiRecord& r, int row, int value, const QString& text)
{
    SetFigure(Table(r).Row[row].Value[value], text, RowFigure(Table(r), row, value));
}
QString RecycledOuterFigure(const SiteTableRecord& t, int row)
{
    return u"「%1」の外割（骨材と旧アスファルト）"_s.arg(TrimBlanks(t.Row[row].Name.Str()));
}
void PutTotal(GozaiRecord& r, int value, const QString& text)
{
    SetFigure(Table(r).Total[value], text, TotalFigure(value));
}
// Reads the stored text back, so each later column works from the rounded, masked figure and not
// from the unrounded value that produced it.
double Get(const GozaiRecord& r, int row, int value)
{
    return Num(Table(r).Row[row].Value[value]);
}

// With both aggregates named and one bin asked for, a single row named 再生骨材 stands for both, and
// the second recycled row stays empty.
bool BothRecycledAsOne(const GozaiRecord& r)
{
    return !r.RecycledMaster[0].Name.IsEmpty() && !r.RecycledMaster[1].Name.IsEmpty() && r.RecycledAsOneBin;
}

// The fixed mark (固定) the theoretical-maximum-density step gave the
// material of that name.
bool FixedMark(const GozaiRecord& r, const QString& name)
{
    if (name.isEmpty())
        return false;
    // The first of the eleven materials with that name decides the mark; an absent name reads as
    // not fixed.
    for (int m = 0; m < 11; ++m)
        if (r.RironZairyoName[m].Str() == name)
            return r.RironKotei[m] != 0;
    return false;
}

// The six hot bins and the two recycled rows.
constexpr int kAggregateRows = 8;

}  // namespace

QString ColumnWords(int value, bool finalTable)
{
    // Any value other than A, B, mixture or weighed is named as column ⑤; finalTable only swaps 質量
    // for 重量 in ④ and ⑤.
    switch (value) {
    case kSiteA: return u"①配合（A）"_s;
    case kSiteB: return u"②配合（B）"_s;
    case kSiteMixture: return u"③混合物配合"_s;
    case kSiteWeighed: return finalTable ? u"④計量重量"_s : u"④計量質量"_s;
    default: return finalTable ? u"⑤記録重量"_s : u"⑤記録質量"_s;
    }
}

QString RowFigure(const SiteTableRecord& t, int row, int value, bool finalTable)
{
    return u"「%1」の%2"_s.arg(TrimBlanks(t.Row[row].Name.Str()), ColumnWords(value, finalTable));
}

QString TotalFigure(int value, bool finalTable)
{
    // Column B's total is ⑥, the divisor that ComputeMixture uses for each row's share.
    return value == kSiteB ? u"⑥（②配合（B）の合計）"_s : ColumnWords(value, finalTable) + u"の合計"_s;
}

void SetFigure(ShortString<12>& field, const QString& text, const QString& what)
{
    // A text that changes when stored, because it is longer than twelve characters, throws before
    // the field is touched, so the old figure stays.
    if (AsStored<ShortString<12>>(text) != text)
        throw EConvertError(u"%1が %2 になり、表に書ける %3 文字を超えます。"_s.arg(what, text).arg(12));
    field.Set(text);
}

int GridRowOf(int tableRow)
{
    // Table rows map onto the grid with gaps between groups, so grid rows 12, 14 and 20 hold no
    // table row; for example table row 6 is grid row 13, and a row out of range gives -1.
    static constexpr std::array<int, kSiteRows> rows = {6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18, 19, 21, 22, 23};
    return tableRow >= 0 && tableRow < kSiteRows ? rows[tableRow] : -1;
}

int TableRowOfGrid(int gridRow)
{
    // A linear search through the same map, so a gap row such as 12 gives -1.
    for (int k = 0; k < kSiteRows; ++k)
        if (GridRowOf(k) == gridRow)
            return k;
    return -1;
}

QString OrderCodeText(int index, int32_t code, const QString& current)
{
    // A positive code is shown as its number; with no code, the rows from the additive material
    // through the second stone powder show empty and every other row keeps its current text.
    if (code > 0)
        return QString::number(code);
    return index >= kAdditiveMaterial && index <= kStonePowder2 ? QString() : current;
}

QString DesignOrderText(int index)
{
    // The aggregate rows count from 1 (index 0 gives "1"), the binder rows count again from 1 at
    // the new asphalt, and the rows between them get no number.
    if (index < kAdditiveMaterial)
        return QString::number(index + 1);
    if (index >= kNewAsphalt && index < kSiteRows)
        return QString::number(index - kNewAsphalt + 1);
    return QString();
}

Formats Formats::Of(const GozaiRecord& r)
{
    Formats f;
    // One decimal is used only without recycled aggregate and with the registry flag set to
    // "true"; the balancing row goes back to two decimals whenever a modifier is named, and mask A
    // takes its decimals from the registry.
    f.oneDecimal = !UsesRecycledAggregate(r) && ReadRegString(u"Prn_HaigoVKetaFloat1"_s) == u"true"_s;
    f.mixDecimals = f.oneDecimal ? 1 : 2;
    f.balanceDecimals = f.oneDecimal && r.ModifierMaster.Name.IsEmpty() ? 1 : 2;
    f.aMask = DecimalMask(StrToIntSafe(ReadRegString(u"value2"_s)));
    f.bMask = f.oneDecimal ? u"0.0"_s : u"0.00"_s;
    return f;
}

void ComputeColumnA(GozaiRecord& r)
{
    const Formats f = Formats::Of(r);
    SiteTableRecord& t = Table(r);
    const LabMixRecord& lab = r.LabMix;
    double total = 0;
    // Row `row` named `name` takes the ratio of the hot-bin column of that
    // name, in `mask`. A column serves one row: rows of one name (both stone
    // powders alike) take the columns of that name in turn. An empty name
    // names none, so the unused columns never lend their empty ratios.
    NamesInTurn columns =
        NamesInTurn::Of(r.SiteMixTestBlock.HotBin, [](const HotBinRecord& bin) { return bin.Name.Str(); });
    // The row takes its name even when no hot bin of that name is left; it then returns 0 and adds
    // nothing to the total.
    auto fromHotBin = [&](int row, const QString& name, const QString& mask) {
        t.Row[row].Name.Set(name);
        const int c = columns.Take(name);
        if (c < 0)
            return 0.0;
        const double ratio = Num(r.SiteMixTestBlock.HotBin[c].Ratio);
        Put(r, row, kSiteA, Positive(mask, ratio));
        total += ratio;
        return ratio;
    };

    // The order of these calls decides which column each row gets, because rows of one name take
    // columns in turn: plant bins first, then the recycled rows, the additive, the pigment and the
    // stone powders. A blank bin name empties A without using up a column.
    for (int i = 0; i < PlantRecord::kBins; ++i) {
        const QString name = PlantBinName(r, i);
        if (TrimBlanks(name).isEmpty()) {
            t.Row[kFirstBin + i].Name.Set(name);
            Put(r, kFirstBin + i, kSiteA, QString());
        } else {
            fromHotBin(kFirstBin + i, name, f.aMask);
        }
    }

    if (BothRecycledAsOne(r)) {
        // The combined row's outer percentage is its ratio plus both old asphalt outers; for
        // example 20 + 0.8 + 0.6 gives 21.40.
        const double ratio = fromHotBin(kRecycled1, u"再生骨材"_s, f.aMask);
        SetFigure(t.RecycledOuter[0],
                  FormatStored(u"0.00"_s,
                               ratio + Num(lab.Recycled[0].OldAsphaltOuter) + Num(lab.Recycled[1].OldAsphaltOuter)),
                  RecycledOuterFigure(t, kRecycled1));
        t.Row[kRecycled2].Name.Clear();
        t.RecycledOuter[1].Clear();
    } else {
        for (int s = 0; s < 2; ++s) {
            const int row = kRecycled1 + s;
            const QString name = r.RecycledMaster[s].Name.Str();
            // An unnamed aggregate clears its row, and the empty name then takes no hot-bin
            // column, so its outer is the old asphalt outer alone.
            if (name.isEmpty()) {
                t.Row[row].Name.Clear();
                Put(r, row, kSiteA, QString());
            }
            const double ratio = fromHotBin(row, name, f.aMask);
            SetFigure(t.RecycledOuter[s], FormatStored(u"0.00"_s, Num(lab.Recycled[s].OldAsphaltOuter) + ratio),
                      RecycledOuterFigure(t, row));
        }
    }

    // The site mix test has no column for the additive material: its A stays
    // empty unless a hot bin carries its name.
    fromHotBin(kAdditiveMaterial, r.AdditiveMaterialMaster.Name.Str(), u"0.00"_s);
    fromHotBin(kPigment, r.PigmentMaster.Name.Str(), f.aMask);
    fromHotBin(kStonePowder1, r.StonePowderMaster[0].Name.Str(), f.aMask);
    fromHotBin(kStonePowder2, r.StonePowderMaster[1].Name.Str(), f.aMask);

    // The binder rows carry names only: their A stays empty and stays out of the A total.
    t.Row[kNewAsphalt].Name.Set(r.AsphaltMaster.Name.Str());
    t.Row[kModifier].Name.Set(r.ModifierMaster.Name.Str());
    t.Row[kRecyclingAdditive].Name.Set(r.RecyclingAdditiveMaster.Name.Str());
    for (int row : {kNewAsphalt, kModifier, kRecyclingAdditive})
        Put(r, row, kSiteA, QString());

    // The total holds every ratio taken above, the additive's included.
    PutTotal(r, kSiteA, FormatStored(f.aMask, total));
}

void ComputeColumnB(GozaiRecord& r)
{
    const Formats f = Formats::Of(r);
    SiteTableRecord& t = Table(r);
    const LabMixRecord& lab = r.LabMix;

    // The new asphalt's B is copied from the laboratory only into an empty cell, so a value set
    // through AsphaltChange survives a full recomputation; without a laboratory inner amount it is
    // cleared.
    if (Num(lab.Asphalt.Inner) > 0) {
        // A changed outer percentage of the new asphalt is kept.
        if (t.Row[kNewAsphalt].Value[kSiteB].IsEmpty())
            Put(r, kNewAsphalt, kSiteB, lab.Asphalt.Outer.Str());
    } else {
        Put(r, kNewAsphalt, kSiteB, QString());
    }
    Put(r, kModifier, kSiteB, Num(lab.Modifier.Inner) > 0 ? lab.Modifier.Outer.Str() : QString());
    Put(r, kRecyclingAdditive, kSiteB,
        Num(lab.RecyclingAdditive.Inner) > 0 ? lab.RecyclingAdditive.Outer.Str() : QString());

    // A recycled row's B is its outer percentage from column A; each other aggregate row copies
    // its A, masked again in mask B; the binder rows were set just above.
    for (int row = 0; row < kSiteRows; ++row) {
        if (row == kRecycled1 || row == kRecycled2)
            Put(r, row, kSiteB, Positive(f.bMask, Num(t.RecycledOuter[row - kRecycled1])));
        else if (row < kNewAsphalt)
            Put(r, row, kSiteB, Positive(f.bMask, Get(r, row, kSiteA)));
    }

    double sum = 0;
    // ⑥ sums every row, the binders included; for example bins of 95 with new asphalt of 5.3 give
    // ⑥ = 100.3.
    for (int row = 0; row < kSiteRows; ++row)
        sum += Get(r, row, kSiteB);
    PutTotal(r, kSiteB, FormatStored(f.bMask, sum));
}

void ComputeMixture(GozaiRecord& r)
{
    const Formats f = Formats::Of(r);
    SiteTableRecord& t = Table(r);
    const LabMixRecord& lab = r.LabMix;
    const int d = f.mixDecimals;
    const QString dMask = DecimalMask(d);
    const double six = Num(t.Total[kSiteB]);
    const double ac = Num(lab.SetAsphaltContent);
    const double fa = Num(r.FARitu);
    const bool recycled = UsesRecycledAggregate(r);
    auto name = [&](int row) { return t.Row[row].Name.Str(); };
    // A row's share of the mixture, one beyond any number named by the row.
    auto share = [&](int row, const auto& compute) {
        return NamingOutOfRange(
            [&] {
                return u"「%1」の値 %2 と ⑥ %3 では、合材配合率が計算できる数値の範囲を超えます。"_s.arg(
                    name(row), t.Row[row].Value[kSiteB].Str().trimmed(), t.Total[kSiteB].Str().trimmed());
            },
            compute);
    };
    // One made from the laboratory's content and F/A, or from column A.
    auto fromContent = [&](int row, const auto& compute) {
        return NamingOutOfRange(
            [&] {
                return u"アスファルト量 %1 と F/A %2 では、「%3」の③混合物配合が計算できる数値の範囲を超えます。"_s.arg(
                    lab.SetAsphaltContent.Str().trimmed(), r.FARitu.Str().trimmed(), name(row));
            },
            compute);
    };
    auto fromA = [&](int row, const auto& compute) {
        return NamingOutOfRange(
            [&] {
                return u"「%1」の①配合（A）%2 では、③混合物配合が計算できる数値の範囲を超えます。"_s.arg(
                    name(row), t.Row[row].Value[kSiteA].Str().trimmed());
            },
            compute);
    };

    // Aggregate rows are matched to their fixed marks by name, so a renamed row loses its mark.
    bool fixed[kNewAsphalt] = {};
    for (int row = 0; row < kNewAsphalt; ++row)
        fixed[row] = FixedMark(r, name(row));

    double total = 0;
    // The binders take the laboratory's inner percentages as they stand, and these start the
    // running total.
    auto binder = [&](int row, const LabMixRow& l) {
        const double v = Num(l.Inner);
        Put(r, row, kSiteMixture, v > 0 ? l.Inner.Str() : QString());
        if (v > 0)
            total += v;
    };
    binder(kNewAsphalt, lab.Asphalt);
    binder(kModifier, lab.Modifier);
    binder(kRecyclingAdditive, lab.RecyclingAdditive);

    // Without ⑥ nothing can be shared out: the rows that depend on it stay
    // empty and the total holds the binders alone.
    if (six == 0) {
        for (int row = 0; row < kAdditiveMaterial; ++row)
            Put(r, row, kSiteMixture, QString());
        for (int row : {kPigment, kStonePowder1, kStonePowder2})
            Put(r, row, kSiteMixture, QString());
        PutTotal(r, kSiteMixture, FormatStored(DecimalMask(f.balanceDecimals), total));
        return;
    }

    double value[kAggregateRows] = {};
    // Without recycled aggregate, and with an F/A, the aggregate rows' B values are first
    // re-expressed as percentages q of their own sum. The largest q takes the rounding remainder,
    // so the q values add up to 100. The bins then share what the asphalt and the filler leave:
    // with a content of 5 and an F/A of 1.2 that is 100 − 6 − 5 = 89, so a q of 30 gives 26.7.
    if (!recycled && fa > 0) {
        double s = 0;
        for (int row = 0; row < kAggregateRows; ++row)
            s += Get(r, row, kSiteB);
        double q[kAggregateRows] = {};
        double sumQ = 0;
        int largest = 0;
        for (int row = 0; row < kAggregateRows; ++row) {
            q[row] = s > 0 ? share(row, [&] { return RoundDigits(d, Get(r, row, kSiteB) * 100 / s); }) : 0;
            sumQ += q[row];
            if (q[row] > q[largest])
                largest = row;
        }
        q[largest] += 100 - sumQ;
        for (int row = 0; row < PlantRecord::kBins; ++row)
            value[row] = fromContent(row, [&] { return RoundDigits(d, (100 - ac * fa - ac) * q[row] / 100); });
        for (int row : {kRecycled1, kRecycled2})
            value[row] = share(row, [&] { return RoundDigits(2, 100 / six * q[row]); });
    } else {
        // Otherwise each row is its B over ⑥; for example a B of 30 with ⑥ = 105 gives 28.57 at
        // two decimals.
        for (int row = 0; row < PlantRecord::kBins; ++row)
            value[row] = share(row, [&] { return RoundDigits(d, 100 / six * Get(r, row, kSiteB)); });
        for (int row : {kRecycled1, kRecycled2})
            value[row] = share(row, [&] { return RoundDigits(2, 100 / six * Get(r, row, kSiteB)); });
    }
    // The largest positive hot bin is kept to absorb the rounding later; on a tie the earlier bin
    // stays.
    int largestBin = -1;
    for (int row = 0; row < PlantRecord::kBins; ++row) {
        Put(r, row, kSiteMixture, Positive(dMask, value[row]));
        total += value[row];
        if (value[row] > 0 && (largestBin < 0 || value[row] > value[largestBin]))
            largestBin = row;
    }
    for (int row : {kRecycled1, kRecycled2}) {
        Put(r, row, kSiteMixture, Positive(u"0.00"_s, value[row]));
        total += value[row];
    }

    const QString pigment = r.PigmentMaster.Name.Str();
    double pigmentValue = 0;
    // The pigment counts only when its row bears the pigment material's name: a fixed pigment
    // takes the laboratory's inner amount, any other takes B over ⑥.
    if (!pigment.isEmpty() && name(kPigment) == pigment)
        pigmentValue = fixed[kPigment]
                           ? Num(lab.Pigment.Inner)
                           : share(kPigment, [&] { return RoundDigits(d, 100 / six * Get(r, kPigment, kSiteB)); });
    Put(r, kPigment, kSiteMixture, Positive(dMask, pigmentValue));
    total += pigmentValue;

    bool powder[2] = {};
    double w = 0;
    // w weighs the stone powders present, by the laboratory's inner amount when fixed and by A
    // otherwise; it splits the filler between them below.
    for (int s = 0; s < 2; ++s) {
        const QString n = r.StonePowderMaster[s].Name.Str();
        powder[s] = !n.isEmpty() && name(kStonePowder1 + s) == n;
        if (powder[s])
            w += fixed[kStonePowder1 + s] ? Num(lab.StonePowder[s].Inner) : Get(r, kStonePowder1 + s, kSiteA);
    }
    const bool bothNamed = !r.StonePowderMaster[0].Name.IsEmpty() && !r.StonePowderMaster[1].Name.IsEmpty();
    for (int s = 0; s < 2; ++s) {
        const int row = kStonePowder1 + s;
        double v = 0;
        // With an F/A and both powders named, ac·F/A is split by A over w: with a content of 5, an
        // F/A of 1.2 and A values of 2 and 3, the powders get 2.4 and 3.6. With one powder it
        // takes ac·F/A less the pigment. Without an F/A, a fixed powder keeps its laboratory
        // amount and any other is its A scaled by (100 − ac)/100.
        if (powder[s]) {
            const double a = Get(r, row, kSiteA);
            if (fa > 0 && bothNamed)
                v = w != 0 ? fromContent(row, [&] { return RoundDigits(d, a / w * ac * fa); }) : 0;
            else if (fa > 0)
                v = fromContent(row, [&] { return RoundDigits(d, ac * fa - pigmentValue); });
            else if (fixed[row])
                v = fromContent(row, [&] { return RoundDigits(d, Num(lab.StonePowder[s].Inner)); });
            else
                v = fromA(row, [&] { return RoundDigits(d, (100 - ac) * a / 100); });
        }
        Put(r, row, kSiteMixture, Positive(dMask, v));
        total += v;
    }

    // The largest hot bin takes what rounding left over, so the mixture adds
    // up to 100.
    if (total != 100) {
        // With no positive hot bin the first bin row takes the difference. The total is then taken
        // as exactly 100 rather than summed again.
        const int row = largestBin < 0 ? kFirstBin : largestBin;
        const double balanced = NamingOutOfRange(
            [&] {
                return u"③混合物配合の合計 %1 を 100 に合わせる「%2」の値が計算できる数値の範囲を超えます。"_s.arg(
                    QString::number(total, 'g', 15), name(row));
            },
            [&] { return RoundDigits(f.balanceDecimals, value[row] - (total - 100)); });
        Put(r, row, kSiteMixture, Positive(DecimalMask(f.balanceDecimals), balanced));
        total = 100;
    }
    PutTotal(r, kSiteMixture, FormatStored(DecimalMask(f.balanceDecimals), total));
}

void ComputeWeighed(GozaiRecord& r)
{
    SiteTableRecord& t = Table(r);
    // The mixture plant's batch weight becomes total ④ as it is, even when no row can take a
    // share.
    const double batch = Num(MixturePlant(r).BatchWeight);
    PutTotal(r, kSiteWeighed, FormatStored(u"0.00"_s, batch));
    // A batch of 0 weighs nothing: no row takes a remainder.
    if (batch <= 0) {
        for (int row = 0; row < kSiteRows; ++row)
            Put(r, row, kSiteWeighed, QString());
        return;
    }
    double mass[kSiteRows] = {};
    double written = 0;
    int largest = -1;
    for (int row = 0; row < kSiteRows; ++row) {
        // Each row weighs its mixture share of the batch, rounded to two decimals: for example
        // 26.7% of a 1000 batch is 267.00.
        mass[row] = NamingOutOfRange(
            [&] {
                return u"プラントのバッチ量 %1 では、「%2」の計量値が計算できる数値の範囲を超えます。"_s.arg(
                    TrimBlanks(MixturePlant(r).BatchWeight.Str()), t.Row[row].Name.Str());
            },
            [&] { return RoundDigits(2, Get(r, row, kSiteMixture) * batch / 100); });
        Put(r, row, kSiteWeighed, Positive(u"0.00"_s, mass[row]));
        if (mass[row] > 0) {
            written += mass[row];
            if (largest < 0 || mass[row] > mass[largest])
                largest = row;
        }
    }
    // The rows' rounding is absorbed by the heaviest row: if the masses add up to 999.99 from a
    // 1000 batch, it gains 0.01. With no positive mass, the first bin row is given the whole
    // batch.
    if (largest < 0)
        Put(r, kFirstBin, kSiteWeighed, FormatStored(u"0.00"_s, batch));
    else
        Put(r, largest, kSiteWeighed, FormatStored(u"0.00"_s, mass[largest] + batch - written));
}

void ComputeRecorded(GozaiRecord& r)
{
    SiteTableRecord& t = Table(r);
    // The record is packed: the codes are copied out before they are read.
    int32_t code[sizeof r.WeighingOrder / sizeof(int32_t)];
    std::memcpy(code, r.WeighingOrder, sizeof code);
    // code[row] is the weighing order of that table row, read in the row's own index.
    auto mass = [&](int row) { return Get(r, row, kSiteWeighed); };
    auto record = [&](int row, double v) { Put(r, row, kSiteRecorded, FormatStored(u"0.00"_s, v)); };
    auto clear = [&](int row) { Put(r, row, kSiteRecorded, QString()); };
    // Rows of `rows` cumulated in the order of their codes from..to; a row
    // without a mass adds nothing and is shown empty.
    auto cumulate = [&](std::initializer_list<int> rows, int from, int to) {
        double sum = 0;
        for (int c = from; c <= to; ++c)
            for (int row : rows)
                if (code[row] == c) {
                    if (mass(row) > 0) {
                        sum += mass(row);
                        record(row, sum);
                    } else {
                        clear(row);
                    }
                }
        return sum;
    };

    double total = 0;
    // A value of 1 puts the recycled rows into the bins' cumulative run over codes 1 to 8; any
    // other value weighs the bins over codes 1 to 6 and the two recycled rows as a run of their
    // own.
    if (t.RecycledOnlyCumulative == 1) {
        total += cumulate({0, 1, 2, 3, 4, 5, kRecycled1, kRecycled2}, 1, 8);
    } else {
        total += cumulate({0, 1, 2, 3, 4, 5}, 1, 6);
        // The recycled aggregates are recorded apart from the bins.
        const bool secondFirst = code[kRecycled2] <= code[kRecycled1];
        double sum = 0;
        for (int row : secondFirst ? std::array{kRecycled2, kRecycled1} : std::array{kRecycled1, kRecycled2}) {
            if (mass(row) > 0) {
                sum += mass(row);
                record(row, sum);
            } else {
                clear(row);
            }
        }
        total += sum;
    }

    // A row weighed alone records its own mass and adds nothing below zero to the total.
    auto alone = [&](int row) {
        if (mass(row) > 0)
            record(row, mass(row));
        else
            clear(row);
        return std::max(mass(row), 0.0);
    };
    // A powder or additive with code 0 is weighed alone; the others share one cumulative run over
    // codes 1 to 4.
    for (int row : {kAdditiveMaterial, kStonePowder1, kStonePowder2})
        if (code[row] == 0)
            total += alone(row);
    total += cumulate({kAdditiveMaterial, kStonePowder1, kStonePowder2}, 1, 4);
    // The pigment is weighed on its own scale.
    total += alone(kPigment);

    // A value of 0 cumulates the binders in code order; any other value records each binder alone.
    if (t.BindersCumulative == 0)
        total += cumulate({kNewAsphalt, kModifier, kRecyclingAdditive}, 1, 3);
    else
        for (int row : {kNewAsphalt, kModifier, kRecyclingAdditive})
            total += alone(row);

    // Since each run returns its final running sum, the total equals the sum of the masses these
    // rows recorded, each counted once.
    PutTotal(r, kSiteRecorded, FormatStored(u"0.00"_s, total));
}

void FullComputation(GozaiRecord& r)
{
    // The order matters: each step reads the column the step before it stored.
    ComputeColumnA(r);
    ComputeColumnB(r);
    ComputeMixture(r);
    ComputeWeighed(r);
    ComputeRecorded(r);
}

void AsphaltChange(GozaiRecord& r, const QString& x)
{
    SiteTableRecord& t = Table(r);
    Put(r, kNewAsphalt, kSiteB, x);
    // A value equal to the laboratory's outer amount simply rebuilds the whole table, and the B
    // set just above survives because ComputeColumnB keeps a filled cell.
    if (x == r.LabMix.Asphalt.Outer.Str()) {
        FullComputation(r);
        return;
    }
    const QString asphalt = r.AsphaltMaster.Name.Str();
    double sum = 0;
    // Any row bearing the asphalt material's name takes x as well, and ⑥ is summed again at two
    // decimals whatever mask B is.
    for (int row = 0; row < kSiteRows; ++row) {
        if (!asphalt.isEmpty() && t.Row[row].Name.Str() == asphalt)
            Put(r, row, kSiteB, x);
        sum += Get(r, row, kSiteB);
    }
    PutTotal(r, kSiteB, FormatStored(u"0.00"_s, sum));
    ComputeMixture(r);
    const double six = Num(t.Total[kSiteB]);
    // The new asphalt's ③ is then replaced by x over ⑥: for example 5.5 with ⑥ = 105.5 gives 5.21.
    // Columns ④ and ⑤ follow from that replaced share.
    Put(r, kNewAsphalt, kSiteMixture, six != 0 ? FormatStored(u"0.00"_s, Num(x) * 100 / six) : QString());
    ComputeWeighed(r);
    ComputeRecorded(r);
}

// The binder rows' ③ shares plus the old asphalt carried in the recycled rows, each recycled share
// rounded to two decimals before it is added, and the sum given to one decimal.
QString BinderContent(const GozaiRecord& r, const SiteTableRecord& t)
{
    auto mixture = [&](int row) { return Num(t.Row[row].Value[kSiteMixture]); };
    double binder = 0;
    for (int row : {kNewAsphalt, kModifier, kRecyclingAdditive})
        binder += mixture(row);
    if (BothRecycledAsOne(r) && TrimBlanks(t.Row[kRecycled1].Name.Str()) == u"再生骨材"_s) {
        // One row carries both aggregates with both old asphalts: its share
        // of old asphalt is theirs over the row's whole (aggregate and old
        // asphalt) outer amount.
        const double whole = Num(t.RecycledOuter[0]);
        // For example, a ③ of 20 with old asphalt of 1.4 in an outer amount of 21.4 adds 20 × 1.4
        // / 21.4, which is 1.31.
        const double old = Num(r.LabMix.Recycled[0].OldAsphaltOuter) + Num(r.LabMix.Recycled[1].OldAsphaltOuter);
        if (whole > 0)
            binder += StrToFloatSafe(FormatStored(u"0.00"_s, mixture(kRecycled1) * old / whole));
        return FormatStored(u"0.0"_s, binder);
    }
    // Each recycled aggregate's old asphalt from its own row: two aggregates
    // of one name count one row each. A row that bears another name than its
    // aggregate's (a table made before the aggregate was swapped, or while
    // the two were one bin) holds old asphalt all the same: the share its
    // outer percentage carries over its ratio A, as the table was made.
    for (int s = 0; s < 2; ++s) {
        const int row = kRecycled1 + s;
        const QString held = TrimBlanks(t.Row[row].Name.Str());
        if (held.isEmpty())
            continue;
        if (held == TrimBlanks(r.RecycledMaster[s].Name.Str())) {
            // A row that still matches its aggregate takes the recycled test's old asphalt
            // content: a ③ of 25 at 4.0% adds 1.00.
            const double old = Num(r.RecycledTest[s].Value.Property[kOldAsphaltContent]);
            binder += StrToFloatSafe(FormatStored(u"0.00"_s, mixture(row) * old / 100));
            continue;
        }
        const double whole = Num(t.RecycledOuter[s]);
        // The old asphalt is the outer amount less A, rounded to two decimals: an outer of 21.0
        // with an A of 20.0 leaves 1.0, and the row adds ③ × 1.0 / 21.0; a row with no old asphalt
        // adds nothing.
        const double old = std::round((whole - Num(t.Row[row].Value[kSiteA])) * 100) / 100;
        if (whole > 0 && old > 0)
            binder += StrToFloatSafe(FormatStored(u"0.00"_s, mixture(row) * old / whole));
    }
    return FormatStored(u"0.0"_s, binder);
}

QString PlantAsphaltContent(const GozaiRecord& r)
{
    const SiteTableRecord& t = Table(r);
    // While the new asphalt's B still matches the laboratory's outer amount, the laboratory's set
    // content is returned as it is written.
    if (t.Row[kNewAsphalt].Value[kSiteB].Str() == r.LabMix.Asphalt.Outer.Str())
        return r.LabMix.SetAsphaltContent.Str();
    const QString binder = BinderContent(r, t);
    // A table without binder has not been made: the tests keep to the laboratory.
    return StrToFloatSafe(binder) > 0 ? binder : r.LabMix.SetAsphaltContent.Str();
}

void SetPlantAsphaltContent(GozaiRecord& r)
{
    // The plant's standard and immersion Marshall groups take the same content.
    const QString content = PlantAsphaltContent(r);
    GiveAsphaltContent(r.Marshall.Groups[kMarshallPlantStandardGroup], content);
    GiveAsphaltContent(r.Marshall.Groups[kMarshallPlantImmersionGroup], content);
}

}  // namespace GenbaHaigoHyo
