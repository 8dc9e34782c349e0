#include "report/BlendArithmetic.h"

#include <algorithm>
#include <cmath>

#include "data/Sokatuhyo.h"
#include "design/RironMax.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/LargestRemainder.h"
#include "platform/Cp932.h"
#include "platform/Errors.h"
#include "report/ReportHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// Sums of decimal values that are 100 on paper count as 100.
bool IsHundred(double v)
{
    return std::abs(v - 100.0) < 1e-9;
}

}  // namespace

BlendFormat BlendFormatOf(const QString& value2)
{
    static const char* const masks[4] = {"##0", "##0.0", "##0.00", "##0.000"};
    const QString v = value2.isEmpty() ? QStringLiteral("1") : value2;
    for (int d = 0; d < 4; ++d)
        if (v == QString::number(d))
            return {QString::fromLatin1(masks[d]), d};
    return {QStringLiteral("##0.0"), 1};
}

BlendGradingTable CalcBlendGradingTable(const QList<BlendAggregate>& aggregates, const QStringList& targets, int rows,
                                        BlendTableKind kind, const BlendFormat& format, bool dashWhereTargetDash,
                                        const QStringList& stored)
{
    BlendGradingTable t;
    t.Sums = QList<double>(rows, 0.0);
    // The share each aggregate gives each sieve row, unrounded, and whether
    // the row prints it: the whole ratio on the sieves coarser than the
    // aggregate's first positive product (its passing blank, "-" or 0
    // there), else the product, none where the passing is blank.
    QList<QList<double>> shares(rows);
    QList<QList<bool>> printed(rows);
    for (const BlendAggregate& a : aggregates) {
        const double ratio = StrToFloatDef0(a.Ratio);
        bool passingSeen = false;
        for (int row = 0; row < rows; ++row) {
            const QString passingText = row < a.Passing.size() ? a.Passing[row] : QString();
            const double product = ratio * StrToFloatDef0(passingText) / 100;
            if (product > 0) {
                shares[row] << product;
                passingSeen = true;
                printed[row] << true;
            } else if (!passingSeen) {
                // Coarser than anything the aggregate has passing on: all of it passes.
                shares[row] << ratio;
                printed[row] << true;
            } else {
                shares[row] << 0.0;
                printed[row] << !passingText.isEmpty();
            }
        }
    }
    // Without a stored value the blend is the sum of the unrounded products
    // rounded once, as the blending step shows it.
    for (int row = 0; row < rows; ++row)
        t.Sums[row] = RoundToTotal(shares[row], format.Digits).total;
    // A stored grading is the one the design went on with, so it is printed
    // as stored; one that no rounding of these products makes is not their
    // blend, and the table keeps its own.
    if (!stored.isEmpty()) {
        QList<double> kept = t.Sums;
        bool fits = true;
        for (int row = 0; row < rows && fits; ++row) {
            const QString text = stored.value(row).trimmed();
            double value = 0;
            if (text.isEmpty() || text == QLatin1String("-"))
                continue;
            fits = TryStrToFloat(text, value) && RoundToGivenTotal(shares[row], format.Digits, value).has_value();
            kept[row] = value;
        }
        if (fits)
            t.Sums = kept;
    }
    // The printed products add up to the row's value, each printed as it
    // rounds on its own unless the value needs it moved a step.
    QList<QStringList> products(aggregates.size());
    for (int row = 0; row < rows; ++row) {
        const QList<double> parts = RoundToGivenTotal(shares[row], format.Digits, t.Sums[row])
                                        .value_or(RoundToTotal(shares[row], format.Digits).parts);
        for (qsizetype i = 0; i < aggregates.size(); ++i)
            products[i] << (printed[row][i] ? FormatFloat(format.Mask, parts[i]) : QString());
    }
    t.Products = products;
    for (int row = 0; row < rows; ++row) {
        const double sum = t.Sums[row];
        const bool targetDash = dashWhereTargetDash && kind != BlendTableKind::BeforeCorrection &&
                                row < targets.size() && targets[row] == QLatin1String("-");
        const QString value = FormatFloat(format.Mask, sum);
        t.ChartBlended << (targetDash ? QStringLiteral("-") : value);
        if (sum == 0)
            t.Blended << QString();
        else if (IsHundred(sum) && row + 1 < rows && IsHundred(t.Sums[row + 1]))
            t.Blended << QStringLiteral("-");
        else if (targetDash)
            t.Blended << QStringLiteral("-");
        else
            t.Blended << value;
    }
    return t;
}

QStringList StoredBlendedGrading(const GozaiRecord& r, const QList<BlendAggregate>& aggregates, int rows)
{
    for (qsizetype i = 0; i < aggregates.size(); ++i)
        if (i >= 9 || StrToCurrSafe(aggregates[i].Ratio) != StrToCurrSafe(r.KotuHaigoTable[i][1].Str()))
            return {};
    QStringList texts;
    bool any = false;
    for (int row = 0; row < rows && row < 19; ++row) {
        texts << r.GoseiRyudo[row].Str();
        any = any || !texts.last().trimmed().isEmpty();
    }
    return any ? texts : QStringList();
}

QString OldAsphaltIncluded(double a, double pa)
{
    const double binderFree = 1 - pa / 100;
    if (binderFree == 0)
        throw EZeroDivide();
    return FormatFloat(QStringLiteral("0.00"), RoundDigitsAnySize(2, a / binderFree));
}

AggregateBlendTable CalcAggregateBlend(const GozaiRecord& r, int rows)
{
    AggregateBlendTable t;
    const SlotMaterialNames names = MaterialNamesOf(r);
    const int ratioCell = DensityCorrected(r) ? 4 : 1;
    for (int i = 0; i < rows && i < 9; ++i) {
        AggregateBlendRow row;
        const QString name = r.KotuHaigoTable[i][0].Str();
        const GradedMaterial m = GradedMaterialOf(r, name);
        // A row of a material no longer in the mixture prints the name stored with it.
        row.PrintName = m.PrintName.isEmpty() ? name : m.PrintName;
        if (!name.isEmpty() && m.Recycled >= 0) {
            const bool first = t.RecycledRows == 0;
            row.MarkA = first ? u"①"_s : u"①’"_s;
            row.MarkB = first ? u"②"_s : u"②’"_s;
            ++t.RecycledRows;
        }
        row.A = r.HijyuhoseiTable[i + 1][ratioCell].Str();
        const double a = StrToFloatDef0(row.A);
        t.SumA += a;
        row.B = row.A;
        for (int k = 0; k < 2; ++k)
            if (!name.isEmpty() && name == names.Recycled[k]) {
                row.B = OldAsphaltIncluded(a, RecycledAsphaltContent(r, k));
                row.Remark = k == 0 ? u"②＝①／（１－抽出アス量／１００）"_s : u"②’＝①’／（１－抽出アス量／１００）"_s;
                break;
            }
        t.SumB += StrToFloatDef0(row.B);
        t.Rows << row;
    }
    t.OldAsphaltRemark = t.RecycledRows == 2 ? u"(②－①)+(②’－①’)"_s : u"②－①"_s;
    return t;
}

QString BlendRatioOf(const GozaiRecord& r, const QString& name, int entries)
{
    if (name.isEmpty())
        return {};
    // The correction table keeps its names as a 16-byte cell holds them.
    auto cut = [](const QString& text) { return Cp932::Decode(Cp932::Encode(text, 16).bytes); };
    const QString key = cut(name);
    const int cell = r.HijyuhoseiSentaku == 1 ? 1 : 4;
    const int last = std::min(entries, 10);
    auto entryNamed = [&](int e) { return r.HijyuhoseiTable[e][0].Str() == key; };
    // The blend's column of that name; its entry, as long as the table still
    // follows the blend there.
    for (int i = 0; i < 9 && i + 1 <= last; ++i)
        if (r.KotuHaigoTable[i][0].Str() == name && entryNamed(i + 1))
            return r.HijyuhoseiTable[i + 1][cell].Str();
    // Otherwise only a cut name tells the entry: it stands for one material
    // alone, the one whose name it is a cut of, never for two.
    QStringList materials;
    for (const auto& column : r.KotuHaigoTable) {
        const QString full = column[0].Str();
        if (!full.isEmpty() && cut(full) == key && !materials.contains(full))
            materials << full;
    }
    // A full name not in the blend is a material of its own; a cut one is
    // one only when no material it could be a cut of is there.
    if (!materials.contains(name) && (name != key || materials.isEmpty()))
        materials << name;
    int found = 0;
    int entry = 0;
    for (int e = 1; e <= last; ++e)
        if (entryNamed(e)) {
            ++found;
            entry = e;
        }
    return materials.size() == 1 && found == 1 ? r.HijyuhoseiTable[entry][cell].Str() : QString();
}

QString LabMixRatioOf(const GozaiRecord& r, int entry, int entries)
{
    if (entry < 1 || entry > 10)
        return {};
    const QString name = r.RironZairyoName[entry].Str();
    const QString ratio = BlendRatioOf(r, name, entries);
    const QString held = MaxDensityEntryRatio(r, entry);
    if (ratio.trimmed().isEmpty() || held.trimmed().isEmpty())
        return ratio;
    const int decimals = DecimalCount(ratio.trimmed());
    const double step = std::pow(10.0, -decimals);
    auto inDecimals = [&](double v) {
        return FormatFloat(decimals > 0 ? u"0."_s + QString(decimals, u'0') : u"0"_s, v);
    };
    const SlotMaterialNames names = MaterialNamesOf(r);
    const int recycled = name.isEmpty() ? -1 : name == names.Recycled[0] ? 0 : name == names.Recycled[1] ? 1 : -1;
    const double stored = StrToFloatDef0(held);
    if (recycled < 0) {
        // Alike within the coarser text's last decimal: the step formats its own.
        const int coarser = std::min(decimals, DecimalCount(held.trimmed()));
        if (std::abs(StrToFloatDef0(ratio) - stored) <= 0.5 * std::pow(10.0, -coarser) + 1e-9)
            return ratio;
        return inDecimals(stored);
    }
    // The aggregate's part A of a ratio A + O held to hundredths, O the old
    // asphalt A brings (as the step rounds it), in the correction's steps.
    const double binderFree = 1 - RecycledAsphaltContent(r, recycled) / 100;
    if (binderFree <= 0)
        return ratio;
    auto withOldAsphalt = [&](double a) { return RoundDigits(2, a + RoundDigits(2, a / binderFree - a)); };
    const double a = StrToFloatDef0(ratio);
    if (std::abs(withOldAsphalt(a) - stored) < 0.005)
        return ratio;
    const double guess = std::round(stored * binderFree / step);
    for (int k = 0; k <= 20; ++k)
        for (const double at : {guess - k, guess + k})
            if (at > 0 && std::abs(withOldAsphalt(at * step) - stored) < 0.005)
                return inDecimals(at * step);
    return ratio;
}

LabMixCases LabMixCaseFigures(const GozaiRecord& r, int cases)
{
    const SlotMaterialNames names = MaterialNamesOf(r);
    const bool threeDecimals = ModifierRatesThreeDecimals(r);
    auto fixed = [](const QString& mask, double v) { return FormatFloat(mask, v); };
    const QString modifierMask = threeDecimals ? u"0.000"_s : u"0.00"_s;
    // The binder parts of a case (new asphalt, additive, modifier) as the
    // step stored them: which content gives them is the content it was at.
    int additive = -1, modifier = -1;
    for (int e = 1; e < 11; ++e) {
        const QString name = r.RironZairyoName[e].Str();
        if (!names.RecyclingAdditive.isEmpty() && name == names.RecyclingAdditive)
            additive = e;
        if (!names.Modifier.isEmpty() && name == names.Modifier)
            modifier = e;
    }
    const MixProportionInputs inputs = StoredMixInputs(r);
    auto gives = [&](int c, double x, MixProportions& m) {
        try {
            m = CalcMixProportions(r, x, inputs);
        } catch (const std::exception&) {
            return false;
        }
        // Within a unit of the last decimal: the step rounds each part apart.
        auto near = [](double computed, const ShortString<8>& stored) {
            return std::abs(computed - StrToFloatDef0(stored.Str())) < 0.0101;
        };
        return near(m.SinAsUchi, r.RironUchiwari[c][0]) &&
               (additive < 0 || near(m.TenkaUchi, r.RironUchiwari[c][additive])) &&
               (modifier < 0 || near(m.KaisituUchi, r.RironUchiwari[c][modifier]));
    };

    LabMixCases t;
    t.AdditiveOuter = r.TenkazaiRyo.Str();
    for (int c = 0; c < cases && c < 9; ++c) {
        LabMixCase one{r.AsRyo[c].Str(), r.SinAsRyoSotowari[c].Str(), r.KaisituSotowari[c].Str()};
        MixProportions m;
        const double now = StrToFloatDef0(one.Content);
        if (!r.RironUchiwari[c][0].IsEmpty() && !gives(c, now, m)) {
            // Step 5 stores contents in tenths: the nearest one that gives
            // the case's percentages.
            const long tenths = std::lround(now * 10);
            for (long k = 1; k < 300 && !one.Recovered; ++k)
                for (const long at : {tenths - k, tenths + k})
                    if (!one.Recovered && at > 0 && at < 300 && gives(c, at / 10.0, m)) {
                        one = {fixed(u"0.0"_s, at / 10.0), fixed(u"0.00"_s, m.SinAsSoto),
                               modifier < 0 ? one.ModifierOuter : fixed(modifierMask, m.KaisituSoto), true, false};
                        t.AdditiveOuter = fixed(u"0.00"_s, m.TenkaSoto);
                    }
            one.Unmatched = !one.Recovered;
        } else if (r.RironUchiwari[c][0].IsEmpty() && !r.RironUchiwari[0][0].IsEmpty()) {
            // A content step 5 took on since, which the step computed no case of.
            one = {QString(), QString(), QString(), true, false};
        }
        t.Cases << one;
    }
    return t;
}

LabMixExample CalcLabMixExample(const GozaiRecord& r, int entries)
{
    const SlotMaterialNames names = MaterialNamesOf(r);
    auto fixed2 = [](double v) { return FormatFloat(QStringLiteral("0.00"), v); };
    auto stored = [](const ShortString<8>& s) { return StrToFloatDef0(s.Str()); };
    // The first case as the percentages were computed.
    const LabMixCases cases = LabMixCaseFigures(r, 1);
    const LabMixCase& first = cases.Cases.first();
    LabMixExample x;
    x.NewAsphaltOuter = fixed2(StrToFloatDef0(first.NewAsphaltOuter));
    x.AdditiveOuter = fixed2(StrToFloatDef0(cases.AdditiveOuter));

    // Σ first: every recycled row divides by it.
    bool asphaltEntry = false, additiveEntry = false;
    for (int e = 0; e < 11; ++e) {
        const QString name = r.RironZairyoName[e].Str();
        if (name.isEmpty())
            continue;
        if (e >= 1)
            x.OuterTotal += StrToFloatDef0(MaxDensityEntryRatio(r, e));
        if (name == names.Asphalt)
            asphaltEntry = true;
        if (name == names.RecyclingAdditive) {
            additiveEntry = true;
            x.AdditiveInner = fixed2(stored(r.RironUchiwari[0][e]));
        }
        if (name == names.Asphalt)
            x.NewAsphaltInner = fixed2(stored(r.RironUchiwari[0][e]));
        if (name == names.Modifier)
            x.OuterTotal += StrToFloatDef0(first.ModifierOuter);
    }
    if (asphaltEntry)
        x.OuterTotal += StrToFloatDef0(x.NewAsphaltOuter);
    if (additiveEntry)
        x.OuterTotal += StrToFloatDef0(x.AdditiveOuter);

    for (int e = 1; e <= entries && e < 11; ++e) {
        LabMixExampleRow row;
        row.Name = r.RironZairyoName[e].Str();
        row.Inner = fixed2(stored(r.RironUchiwari[0][e]));
        const int recycled = row.Name.isEmpty()              ? -1
                             : row.Name == names.Recycled[0] ? 0
                             : row.Name == names.Recycled[1] ? 1
                                                             : -1;
        if (recycled < 0) {
            row.Outer = !names.Modifier.isEmpty() && row.Name == names.Modifier ? first.ModifierOuter
                                                                                : LabMixRatioOf(r, e, entries);
        } else {
            row.Recycled = true;
            row.Outer = fixed2(StrToFloatDef0(MaxDensityEntryRatio(r, e)));
            row.Aggregate = LabMixRatioOf(r, e, entries);
            const double a = StrToFloatDef0(row.Aggregate);
            const double binderFree = 1 - RecycledAsphaltContent(r, recycled) / 100;
            if (binderFree == 0)
                throw EZeroDivide();
            row.OldAsphalt = fixed2(a / binderFree - a);
            if (x.OuterTotal != 0) {
                row.AggregateInner = fixed2(a * 100 / x.OuterTotal);
                // The two halves split the row's printed percentage: rounded
                // apart they could miss it by 0.01.
                const double whole = StrToFloatDef0(row.Inner);
                const double rest = RoundDigitsAnySize(2, whole - StrToFloatDef0(row.AggregateInner));
                row.OldAsphaltInner =
                    whole > 0 && rest >= 0 ? fixed2(rest) : fixed2(StrToFloatDef0(row.OldAsphalt) * 100 / x.OuterTotal);
            }
        }
        x.Rows << row;
    }
    return x;
}
