#include "report/BlendArithmetic.h"

#include <cmath>

#include "data/Sokatuhyo.h"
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
                                        BlendTableKind kind, const BlendFormat& format, bool dashWhereTargetDash)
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
    // The blend is the sum of the unrounded products rounded once, as the
    // blending step shows it; the printed products are rounded together so
    // that they add up to it (the largest remainders take the last steps).
    QList<QStringList> products(aggregates.size());
    for (int row = 0; row < rows; ++row) {
        const RoundedParts rounded = RoundToTotal(shares[row], format.Digits);
        t.Sums[row] = rounded.total;
        for (qsizetype i = 0; i < aggregates.size(); ++i)
            products[i] << (printed[row][i] ? FormatFloat(format.Mask, rounded.parts[i]) : QString());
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

QString OldAsphaltIncluded(double a, double pa)
{
    const double binderFree = 1 - pa / 100;
    if (binderFree == 0)
        throw EZeroDivide();
    return FormatFloat(QStringLiteral("0.00"), RoundDigits(2, a / binderFree));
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
    const QString key = Cp932::Decode(Cp932::Encode(name, 16).bytes);
    const int cell = r.HijyuhoseiSentaku == 1 ? 1 : 4;
    QString ratio;
    for (int e = 1; e <= entries && e < 11; ++e)
        if (r.HijyuhoseiTable[e][0].Str() == key)
            ratio = r.HijyuhoseiTable[e][cell].Str();
    return ratio;
}

LabMixExample CalcLabMixExample(const GozaiRecord& r, int entries)
{
    const SlotMaterialNames names = MaterialNamesOf(r);
    auto fixed2 = [](double v) { return FormatFloat(QStringLiteral("0.00"), v); };
    auto stored = [](const ShortString<8>& s) { return StrToFloatDef0(s.Str()); };
    LabMixExample x;
    x.NewAsphaltOuter = fixed2(stored(r.SinAsRyoSotowari[0]));
    x.AdditiveOuter = fixed2(stored(r.TenkazaiRyo));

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
            x.OuterTotal += stored(r.KaisituSotowari[0]);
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
            row.Outer = !names.Modifier.isEmpty() && row.Name == names.Modifier ? r.KaisituSotowari[0].Str()
                                                                                : BlendRatioOf(r, row.Name, entries);
        } else {
            row.Recycled = true;
            row.Outer = fixed2(StrToFloatDef0(MaxDensityEntryRatio(r, e)));
            row.Aggregate = BlendRatioOf(r, row.Name, entries);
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
                const double rest = RoundDigits(2, whole - StrToFloatDef0(row.AggregateInner));
                row.OldAsphaltInner =
                    whole > 0 && rest >= 0 ? fixed2(rest) : fixed2(StrToFloatDef0(row.OldAsphalt) * 100 / x.OuterTotal);
            }
        }
        x.Rows << row;
    }
    return x;
}
