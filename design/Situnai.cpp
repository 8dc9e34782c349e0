/*
 * Computes the record's lab-mix block from the mix proportions at one asphalt content, then builds
 * the window's table from it. ComputeLabMix formats each material's outer and inner percentage
 * into the record and sums the unrounded values into the totals. LabMixKValue and LabMixGrid read
 * only those stored texts back, so K, ΣK and the maximum density follow the rounded, stored
 * percentages. ComputeLabMix must run before either of them reflects the current proportions.
 */
#include "design/Situnai.h"

#include <cmath>

#include "data/Sokatuhyo.h"
#include "design/RironMax.h"
#include "design/SaiyoHijyu.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"

using namespace Qt::StringLiterals;

namespace {

QString Name(const ShortString<32>& name)
{
    return TrimBlanks(name.Str());
}

void Clear(LabMixRow& row)
{
    row.Name.Clear();
    row.Outer.Clear();
    row.Inner.Clear();
}

// The sums of step 11: everything written, unrounded.
struct Totals {
    double AsphaltOuter = 0, AsphaltInner = 0, Outer = 0, Inner = 0;
    // Add counts a material only in the overall sums; AddAsphalt also counts it as binder, for the
    // asphalt totals.
    void Add(double outer, double inner)
    {
        Outer += outer;
        Inner += inner;
    }
    void AddAsphalt(double outer, double inner)
    {
        AsphaltOuter += outer;
        AsphaltInner += inner;
        Add(outer, inner);
    }
};

// Grid row of a fixed-position material.
constexpr int kRecycledRow = 10, kAsphaltRow = 12, kAdditiveRow = 13, kModifierRow = 14;
// Rows 15 and 16 hold the asphalt and overall totals; materials without a fixed row are listed
// from row 2.
constexpr int kAsphaltTotalRow = 15, kTotalRow = 16;

}  // namespace

void ClearLabMix(LabMixRecord& lab)
{
    Clear(lab.Asphalt);
    for (LabMixRow& row : lab.StonePowder)
        Clear(row);
    for (LabMixAggregateRow& row : lab.NewAggregate) {
        row.Fixed = 0;
        row.Name.Clear();
        row.Outer.Clear();
        row.Inner.Clear();
    }
    for (LabMixRecycledRow& row : lab.Recycled) {
        row.Name.Clear();
        row.Outer.Clear();
        row.OldAsphaltOuter.Clear();
        row.Inner.Clear();
        row.OldAsphaltInner.Clear();
    }
    for (LabMixRow* row : {&lab.RecyclingAdditive, &lab.Pigment, &lab.Modifier, &lab.AdditiveMaterial})
        Clear(*row);
    for (auto& total : lab.Totals)
        total.Clear();
}

void ComputeLabMix(GozaiRecord& r, double x)
{
    LabMixRecord& lab = r.LabMix;
    // A content of 5.04 becomes "5.0" and x becomes 5.0, so the proportions are computed at
    // exactly the content stored with them.
    const QString content = FormatFloat(u"0.0"_s, x);
    x = StrToFloatSafe(content);
    const MixProportions m = NamingOutOfRange(
        [&] { return u"設定アスファルト量 %1 % では、配合が計算できる数値の範囲を超えます。"_s.arg(content); },
        [&] { return CalcMixProportions(r, x, StoredMixInputs(r)); });
    // This is stored only after the proportions are computed, so a failure there leaves the block
    // untouched.
    lab.SetAsphaltContent.Set(content);

    const bool one = OneDecimalMode(r);
    const bool d3 = ModifierRatesThreeDecimals(r);
    // The outer mask for powders, aggregates and pigment comes from the integer setting value2.
    // The inner mask has one decimal in one-decimal mode, two otherwise.
    const QString ratioMask = DecimalMask(StrToIntSafe(ReadRegString(u"value2"_s)));
    const QString shareMask = one ? u"0.0"_s : u"0.00"_s;
    const QString twoDecimals = u"0.00"_s;
    auto put = [](ShortString<12>& s, const QString& mask, double v) { s.Set(FormatStored(mask, v)); };
    Totals sum;

    // The new asphalt.
    lab.Asphalt.Name.Set(r.AsphaltMaster.Name.Str());
    if (d3) {
        put(lab.Asphalt.Inner, u"0.000"_s, m.SinAsUchi);
        put(lab.Asphalt.Outer, u"0.000"_s, m.SinAsSoto);
    } else {
        // Inner asphalt keeps two decimals when a recycled aggregate or a modifier is used, or
        // when the setting Prn_HaigoVKetaFloat1 is not "true"; only otherwise does it get one.
        const bool twoPlaces = UsesRecycledAggregate(r) || ReadRegString(u"Prn_HaigoVKetaFloat1"_s) != u"true"_s ||
                               !Name(r.ModifierMaster.Name).isEmpty();
        put(lab.Asphalt.Inner, twoPlaces ? twoDecimals : u"0.0"_s, m.SinAsUchi);
        put(lab.Asphalt.Outer, twoDecimals, m.SinAsSoto);
    }
    // The totals take the unrounded proportions, so they can differ from the sum of the shown
    // texts.
    sum.AddAsphalt(m.SinAsSoto, m.SinAsUchi);

    // A material takes the percentages of every material row of its name; a
    // material without a row keeps empty percentages.
    auto rows = [&](const ShortString<32>& name, auto write) {
        const QString n = Name(name);
        if (n.isEmpty())
            return;
        // A name found on several rows is written once per row, leaving the last row's text, and
        // every one of those rows is added to the sums.
        for (int k = 0; k < kMixRows; ++k)
            if (m.MatName[k] == n) {
                write(k);
                sum.Add(m.MatSoto[k], m.MatUchi[k]);
            }
    };
    auto plain = [&](LabMixRow& row, const ShortString<32>& name, const QString& outer, const QString& inner) {
        row.Name.Set(name.Str());
        rows(name, [&](int k) {
            put(row.Outer, outer, m.MatSoto[k]);
            put(row.Inner, inner, m.MatUchi[k]);
        });
    };

    for (int s = 0; s < 2; ++s)
        plain(lab.StonePowder[s], r.StonePowderMaster[s].Name, ratioMask, shareMask);
    for (int i = 0; i < 7; ++i) {
        LabMixAggregateRow& row = lab.NewAggregate[i];
        const auto& name = r.NewAggregateMaster[i].Name;
        row.Name.Set(name.Str());
        rows(name, [&](int k) {
            put(row.Outer, ratioMask, m.MatSoto[k]);
            put(row.Inner, shareMask, m.MatUchi[k]);
            // The fixed flag comes from the same matching row as the percentages.
            row.Fixed = m.MatKotei[k] ? 1 : 0;
        });
    }

    // A recycled aggregate: its aggregate part and its old asphalt apart.
    for (int j = 1; j <= 2; ++j) {
        LabMixRecycledRow& row = lab.Recycled[j - 1];
        const auto& name = r.RecycledMaster[j - 1].Name;
        row.Name.Set(name.Str());
        const QString n = Name(name);
        if (n.isEmpty())
            continue;
        for (int k = 0; k < kMixRows; ++k) {
            if (m.MatName[k] != n)
                continue;
            // The old-asphalt arrays are read at j = 1 and 2, while the record's rows are 0 and 1.
            // An outer share of 30.00 with 1.58 of old asphalt stores 28.42 as aggregate and 1.58
            // separately.
            put(row.Outer, ratioMask, m.MatSoto[k] - m.KyuAsSoto[j]);
            put(row.OldAsphaltOuter, twoDecimals, m.KyuAsSoto[j]);
            put(row.Inner, twoDecimals, m.MatUchi[k] - m.KyuAsUchi[j]);
            put(row.OldAsphaltInner, twoDecimals, m.KyuAsUchi[j]);
            // The aggregate part goes only into the overall sums and its old asphalt into both, so
            // the whole material is counted once overall.
            sum.Add(m.MatSoto[k] - m.KyuAsSoto[j], m.MatUchi[k] - m.KyuAsUchi[j]);
            sum.AddAsphalt(m.KyuAsSoto[j], m.KyuAsUchi[j]);
        }
    }

    lab.RecyclingAdditive.Name.Set(r.RecyclingAdditiveMaster.Name.Str());
    // The additive and the modifier are written and counted as binder whether or not they have a
    // name.
    put(lab.RecyclingAdditive.Outer, twoDecimals, m.TenkaSoto);
    put(lab.RecyclingAdditive.Inner, twoDecimals, m.TenkaUchi);
    sum.AddAsphalt(m.TenkaSoto, m.TenkaUchi);

    const QString modifierMask = d3 ? u"0.000"_s : twoDecimals;
    lab.Modifier.Name.Set(r.ModifierMaster.Name.Str());
    put(lab.Modifier.Outer, modifierMask, m.KaisituSoto);
    put(lab.Modifier.Inner, modifierMask, m.KaisituUchi);
    sum.AddAsphalt(m.KaisituSoto, m.KaisituUchi);

    plain(lab.Pigment, r.PigmentMaster.Name, ratioMask, shareMask);
    plain(lab.AdditiveMaterial, r.AdditiveMaterialMaster.Name, twoDecimals, twoDecimals);

    // Totals 0 and 1 are the binder's outer and inner shares; totals 2 and 3 cover every material.
    put(lab.Totals[0], twoDecimals, sum.AsphaltOuter);
    put(lab.Totals[1], shareMask, sum.AsphaltInner);
    put(lab.Totals[2], twoDecimals, sum.Outer);
    put(lab.Totals[3], shareMask, sum.Inner);
}

QString LabMixKValue(const GozaiRecord& r, const QString& name)
{
    const QString n = TrimBlanks(name);
    if (n.isEmpty())
        return {};
    const LabMixRecord& lab = r.LabMix;
    QString inner;
    bool found = false;
    // Only the first row with a matching name gives the inner percentage, and rows are tried in
    // the order below.
    auto take = [&](const ShortString<32>& rowName, auto value) {
        if (!found && Name(rowName) == n) {
            inner = value();
            found = true;
        }
    };
    auto row = [&](const auto& entry) { take(entry.Name, [&] { return entry.Inner.Str(); }); };
    for (const LabMixAggregateRow& entry : lab.NewAggregate)
        row(entry);
    for (const LabMixRecycledRow& entry : lab.Recycled)
        take(entry.Name, [&] {
            return FormatFloat(u"0.000"_s,
                               StrToFloatSafe(entry.Inner.Str()) + StrToFloatSafe(entry.OldAsphaltInner.Str()));
        });
    row(lab.Pigment);
    for (const LabMixRow& entry : lab.StonePowder)
        row(entry);
    row(lab.Modifier);
    row(lab.RecyclingAdditive);
    row(lab.AdditiveMaterial);
    row(lab.Asphalt);
    if (!found)
        return {};
    const double density = StrToFloatSafe(TSaiyoHijyu::GetSaiyoMitudo(r, n));
    // A missing or zero density gives no K instead of dividing by zero.
    if (density == 0)
        return {};
    // An inner share of 21.2 with a density of 2.650 gives K = 8.000.
    return FormatFloat(u"0.000"_s, StrToFloatSafe(inner) / density);
}

bool SetContentDiffersFromDesign(const QString& set, const QString& design)
{
    if (TrimBlanks(set).isEmpty() || TrimBlanks(design).isEmpty())
        return false;
    return StrToFloatSafe(set) != StrToFloatSafe(design);
}

LabMixTable LabMixGrid(const GozaiRecord& r)
{
    const LabMixRecord& lab = r.LabMix;
    const MixProportionInputs stored = StoredMixInputs(r);
    LabMixTable t;
    // A material is marked "1" when the stored inputs have a grid row of its name marked "1"; an
    // empty name is never marked.
    auto mark = [&](const QString& name) {
        for (int i = 0; i < kMixRows; ++i)
            if (!name.isEmpty() && stored.GridNames[i] == name && stored.GridMarks[i] == u"1"_s)
                return u"1"_s;
        return u"0"_s;
    };

    // The materials of the blend one after the other.
    int row = kLabMixFirstRow;
    // Materials without a fixed row take one row each from row 2. An unnamed entry takes no row,
    // and listing stops once the row passes 14.
    auto listed = [&](const auto& entry, bool fixedMark) {
        if (entry.Name.IsEmpty() || row > kAsphaltTotalRow - 1)
            return;
        if (fixedMark)
            t.Cell(1, row) = mark(entry.Name.Str());
        t.Cell(2, row) = entry.Name.Str();
        t.Cell(3, row) = entry.Outer.Str();
        t.Cell(5, row) = entry.Inner.Str();
        ++row;
    };
    for (const LabMixRow& entry : lab.StonePowder)
        listed(entry, true);
    for (const LabMixAggregateRow& entry : lab.NewAggregate)
        listed(entry, true);
    listed(lab.Pigment, true);
    // The additive material gets no fixed mark.
    listed(lab.AdditiveMaterial, false);

    // The rows of their own: recycled aggregates, the binder parts.
    for (int j = 0; j < 2; ++j) {
        const LabMixRecycledRow& entry = lab.Recycled[j];
        if (entry.Name.IsEmpty())
            continue;
        const int at = kRecycledRow + j;
        t.Cell(2, at) = entry.Name.Str();
        t.Cell(3, at) = entry.Outer.Str();
        t.Cell(4, at) = entry.OldAsphaltOuter.Str();
        t.Cell(5, at) = entry.Inner.Str();
        t.Cell(6, at) = entry.OldAsphaltInner.Str();
    }
    auto binder = [&](const LabMixRow& entry, int at) {
        if (entry.Name.IsEmpty())
            return;
        t.Cell(2, at) = entry.Name.Str();
        // Binder rows put their percentages in the asphalt-contained columns 4 and 6, not in 3 and
        // 5.
        t.Cell(4, at) = entry.Outer.Str();
        t.Cell(6, at) = entry.Inner.Str();
    };
    binder(lab.Asphalt, kAsphaltRow);
    binder(lab.RecyclingAdditive, kAdditiveRow);
    binder(lab.Modifier, kModifierRow);
    t.Cell(3, kAsphaltTotalRow) = lab.Totals[0].Str();
    t.Cell(5, kAsphaltTotalRow) = lab.Totals[1].Str();
    t.Cell(3, kTotalRow) = lab.Totals[2].Str();
    t.Cell(5, kTotalRow) = lab.Totals[3].Str();

    double sigma = 0;
    // K is looked up by each row's name for rows 2 to 15; rows without a name get an empty K.
    for (int at = kLabMixFirstRow; at <= kAsphaltTotalRow; ++at) {
        t.Cell(7, at) = LabMixKValue(r, t.Cell(2, at));
        sigma += StrToFloatSafe(t.Cell(7, at));
    }
    sigma = NamingOutOfRange(
        [&] {
            // The material whose K stretches the sum, and the density it comes from.
            int most = kLabMixFirstRow;
            // The negated comparison also picks a row whose K is NaN, and on a tie it keeps the
            // earlier row.
            for (int at = kLabMixFirstRow; at <= kAsphaltTotalRow; ++at)
                if (!(std::fabs(StrToFloatSafe(t.Cell(7, at))) <= std::fabs(StrToFloatSafe(t.Cell(7, most)))))
                    most = at;
            const QString name = TrimBlanks(t.Cell(2, most));
            return u"「%1」の採用密度 %2 では、K が計算できる数値の範囲を超えます。"_s.arg(
                name, TSaiyoHijyu::GetSaiyoMitudo(r, name).trimmed());
        },
        [&] { return RoundDigits(3, sigma); });
    t.SigmaK = FormatFloat(u"0.000"_s, sigma);
    t.Cell(7, kTotalRow) = u"ΣＫ="_s + t.SigmaK;
    // A ΣK of 41.667 gives 100 / 41.667 = 2.400; a ΣK of 0 or less leaves the density empty.
    if (sigma > 0)
        t.MaxDensity = FormatFloat(u"0.000"_s, RoundDigits(3, 100 / sigma));
    return t;
}
