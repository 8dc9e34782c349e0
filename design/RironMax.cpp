/*
 * Works out the mix proportions of the mixture at a given asphalt content, and the theoretical
 * maximum density table built on them. Kinds picks out the binder, modifier, additive, pigment,
 * stone powders and recycled aggregates by master name, and every later step classes a row by
 * comparing its name. CalcMixProportions turns the ratios of the density correction into Soto and
 * Uchi shares, splits the filler by F/A and closes the Uchi shares at 100. CalcRironMaxTable runs
 * it first at the first asphalt content to lay out the rows, then once per tested content for the
 * K values, ΣK and 100 / ΣK; it also rewrites the grid names, marks and F/A of the inputs it is
 * given.
 */
#include "design/RironMax.h"

#include "data/Sokatuhyo.h"
#include "design/SaiyoHijyu.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"

using namespace Qt::StringLiterals;

namespace {

// Marks the end of a ratio list: an empty name in the blending table is replaced by it, and
// reading stops there.
const QString kTotal = QString::fromUtf8("合計");

QString Name(const ShortString<32>& name)
{
    return name.Str().trimmed();
}

// The materials whose rows the proportions treat apart, by master name.
struct Kinds {
    QString Binder, Modifier, Additive, Pigment;
    QString StonePowder[2];
    QString Recycled[3];  // 1 and 2
    // An empty master name means the material is absent; each lookup below refuses empty names, so
    // an absent material never matches an unnamed row.
    explicit Kinds(const GozaiRecord& r)
        : Binder(Name(r.AsphaltMaster.Name)), Modifier(Name(r.ModifierMaster.Name)),
          Additive(Name(r.RecyclingAdditiveMaster.Name)), Pigment(Name(r.PigmentMaster.Name))
    {
        for (int s = 0; s < 2; ++s) {
            StonePowder[s] = Name(r.StonePowderMaster[s].Name);
            Recycled[s + 1] = Name(r.RecycledMaster[s].Name);
        }
    }
    // 1 or 2 when `name` is a recycled aggregate of the mixture, else 0.
    int RecycledIndex(const QString& name) const
    {
        for (int j = 1; j <= 2; ++j)
            if (!name.isEmpty() && name == Recycled[j])
                return j;
        return 0;
    }
    // 1 or 2 for a stone powder, else 0.
    int StonePowderIndex(const QString& name) const
    {
        for (int s = 0; s < 2; ++s)
            if (!name.isEmpty() && name == StonePowder[s])
                return s + 1;
        return 0;
    }
    bool IsPigment(const QString& name) const { return !name.isEmpty() && name == Pigment; }
};

// a / b, or 0 where b is 0: a share of nothing is no share.
double Ratio(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

}  // namespace

// F/A as typed; any value not above 0 gives 0, which CalcMixProportions treats as no F/A.
double FillerRatio(const QString& fa)
{
    const double v = StrToFloatDef0(fa);
    return v > 0 ? v : 0;
}

// One-decimal shares apply only without recycled aggregate and when the setting
// Prn_HaigoVKetaFloat1 reads "true".
bool OneDecimalMode(const GozaiRecord& r)
{
    return !UsesRecycledAggregate(r) && ReadRegString("Prn_HaigoVKetaFloat1") == "true";
}

// Gives v as a percentage of total, rounded to 1 or 2 decimals; total 105.26 and v 5 give 500 /
// 105.26 = 4.75. A zero total gives 0 instead of a division by zero.
double InnerPercent(double total, double v, bool oneDecimal)
{
    if (total == 0)
        return 0;
    return RoundDigits(oneDecimal ? 1 : 2, v * 100 / total);
}

// Turns a share x of the whole into a share on the remainder: x = 5 gives 500 / 95 = 5.26. x = 100
// would divide by zero, so it gives 0.
double OuterPercent(double x)
{
    if (x == 100)
        return 0;
    return RoundDigits(2, x * 100 / (100 - x));
}

MixRatioList MixRatiosFromRecord(const GozaiRecord& r)
{
    MixRatioList list;
    // The ratios come from column 1 of the correction table when HijyuhoseiSentaku is 1, and from
    // column 4 otherwise.
    const int row = r.HijyuhoseiSentaku == 1 ? 1 : 4;
    for (int i = 0; i < kMixRows; ++i) {
        // The blending table has nine columns; its end is the total column.
        QString name = i < 9 ? r.KotuHaigoTable[i][0].Str().trimmed() : QString();
        if (name.isEmpty())
            name = kTotal;
        list.Names[i] = name;
        // Table rows are offset by one from the names and clamped at row 10. The loop ends after
        // the first total, so the list holds the materials and then one 合計 entry with its own
        // ratio.
        list.Ratios[i] = r.HijyuhoseiTable[i + 1 < 11 ? i + 1 : 10][row].Str();
        if (name == kTotal)
            break;
    }
    return list;
}

MixProportionInputs StoredMixInputs(const GozaiRecord& r)
{
    MixProportionInputs in;
    in.Ratios = MixRatiosFromRecord(r);
    // Row 0 of the stored names is the binder; the marks start at the first
    // material row.
    for (int i = 0; i < kMixRows; ++i) {
        // Stored names are one row ahead of the marks, so grid row i gets name i + 1 and the last
        // grid row gets no name.
        in.GridNames[i] = i + 1 < kMixRows ? r.RironZairyoName[i + 1].Str() : QString();
        in.GridMarks[i] = r.RironKotei[i] ? QStringLiteral("1") : QStringLiteral("0");
    }
    in.FA = r.FARitu.Str();
    return in;
}

// Soto figures start from the ratios and from OuterPercent of x. Uchi figures are shares of the
// whole mixture, and their total is closed at 100 at the end.
MixProportions CalcMixProportions(const GozaiRecord& r, double x, const MixProportionInputs& in)
{
    const Kinds kinds(r);
    const bool one = OneDecimalMode(r);
    const bool d3 = ModifierRatesThreeDecimals(r);
    const bool recycled = UsesRecycledAggregate(r);
    const int digits = one ? 1 : 2;
    auto round = [&](double v) { return RoundDigits(digits, v); };
    auto inner = [&](double total, double v) { return InnerPercent(total, v, one); };

    const double rate = StrToFloatDef0(r.KaisituKonnyuRitu.Str());
    const double additive = StrToFloatDef0(r.TenkazaiRyo.Str());
    const double old = StrToFloatDef0(r.KyuAsRyo.Str());

    MixProportions m;
    m.TenkaSoto = additive;
    m.AsUchi = x;
    // With three decimals the product rate × share is rounded before the division by 100;
    // otherwise the quotient is rounded to 2 decimals.
    if (d3) {
        m.AsSoto = RoundDigits(3, OuterPercent(x));
        m.KaisituUchi = RoundDigits(3, rate * x) / 100;
        m.KaisituSoto = RoundDigits(3, rate * m.AsSoto) / 100;
    } else {
        m.AsSoto = RoundDigits(2, OuterPercent(x));
        m.KaisituUchi = RoundDigits(2, rate * x / 100);
        m.KaisituSoto = RoundDigits(2, rate * m.AsSoto / 100);
    }
    m.KyuAsGokei = old;
    // The new asphalt is what the total asphalt leaves after old asphalt, additive and modifier:
    // 5.26 − 1.00 − 0.10 − 0.26 = 3.90.
    m.SinAsSoto = m.AsSoto - old - additive - m.KaisituSoto;

    // The aggregates as the density correction hands them on.
    int n = 0;
    // Rows are read until an empty name or the total. Recycled rows stay out of KotuSotoGokei,
    // because their old asphalt is added to them below.
    while (n < kMixRows) {
        const QString name = in.Ratios.Names[n].trimmed();
        if (name.isEmpty() || name == kTotal)
            break;
        m.MatName[n] = name;
        m.MatSoto[n] = StrToFloatDef0(in.Ratios.Ratios[n]);
        if (!kinds.RecycledIndex(name))
            m.KotuSotoGokei += m.MatSoto[n];
        ++n;
    }

    // A recycled aggregate brings its old asphalt on top of its ratio.
    for (int k = 0; k < n; ++k) {
        if (const int j = kinds.RecycledIndex(m.MatName[k])) {
            const double ratio = m.MatSoto[k];
            const double pa = StrToFloatDef0(r.RecycledTest[j - 1].Value.Property[kOldAsphaltContent].Str());
            m.SaiseiSoto[j] = ratio;
            // The ratio is the aggregate part of the recycled material, so its whole mass is ratio
            // / (1 − pa/100). A ratio of 30 with 5 % old asphalt gives 30 / 0.95 − 30 = 1.58, and
            // the row becomes 31.58.
            m.KyuAsSoto[j] = RoundDigits(2, ratio / (1 - pa / 100) - ratio);
            m.MatSoto[k] = ratio + m.KyuAsSoto[j];
        }
    }
    for (int k = 0; k < n; ++k)
        m.SotoGokei += m.MatSoto[k];
    // The Soto total covers every row (recycled ones with their old asphalt) plus new asphalt,
    // additive and modifier. The later Uchi shares of recycled parts and of the additive are taken
    // against it.
    m.SotoGokei += m.SinAsSoto + additive + m.KaisituSoto;

    // Fixed marks of the grid, found by name; a fixed stone powder ends F/A.
    // F/A is a ratio of stone powder: a ratio left from a mixture that had one
    // does not take the pigment's share away.
    double fa = kinds.StonePowder[0].isEmpty() && kinds.StonePowder[1].isEmpty() ? 0 : FillerRatio(in.FA);
    for (int k = 0; k < n; ++k) {
        if (kinds.RecycledIndex(m.MatName[k]))
            continue;
        // A row takes the mark of the grid row that has its name; when two grid rows share a name,
        // the later one decides.
        for (int row = 0; row < kMixRows; ++row)
            if (in.GridNames[row] == m.MatName[k])
                m.MatKotei[k] = in.GridMarks[row] == "1";
        // A fixed stone powder ends F/A for this run, and through FAEmptied also for the inputs of
        // CalcRironMaxTable.
        if (m.MatKotei[k] && kinds.StonePowderIndex(m.MatName[k])) {
            m.FAEmptied = true;
            fa = 0;
        }
    }

    // Without recycled aggregate, the aggregates take all of the whole except the asphalt, e.g.
    // 100 − 5.0 = 95.0.
    m.KotuUchiGokei = recycled ? inner(m.SotoGokei, m.KotuSotoGokei) : 100 - x;

    // The filler: stone powder (and pigment) take F/A x content between them.
    int firstPowder = -1;
    for (int k = 0; k < n; ++k)
        if (!m.MatKotei[k] && kinds.StonePowderIndex(m.MatName[k])) {
            firstPowder = k;
            break;
        }
    // The filler split needs an unfixed stone powder and an F/A above 0.
    const bool filler = firstPowder >= 0 && fa > 0;
    int pigment = -1;
    // When there is more than one pigment row, the last one counts.
    for (int k = 0; k < n; ++k)
        if (kinds.IsPigment(m.MatName[k]))
            pigment = k;
    // Fixed rows are kept out of the proportional shares, except a pigment that the filler split
    // handles itself.
    double fixedSum = 0;
    for (int k = 0; k < n; ++k)
        if (m.MatKotei[k] && !(filler && k == pigment))
            fixedSum += m.MatSoto[k];
    bool fillerSet[kMixRows] = {};
    if (filler) {
        // The filler takes F/A × asphalt content: F/A 1.2 at 5.0 % gives 6.0. set() removes each
        // part it gives from both aggregate totals, so the other aggregates share only what
        // remains.
        const double q = round(fa * x);
        int powder[3] = {-1, -1, -1};
        for (int k = 0; k < n; ++k)
            if (const int s = kinds.StonePowderIndex(m.MatName[k]))
                powder[s] = k;
        const double s1 = powder[1] >= 0 ? m.MatSoto[powder[1]] : 0;
        const double s2 = powder[2] >= 0 ? m.MatSoto[powder[2]] : 0;
        auto set = [&](int k, double uchi) {
            if (k < 0)
                return;
            m.MatUchi[k] = uchi;
            fillerSet[k] = true;
            m.KotuSotoGokei -= m.MatSoto[k];
            m.KotuUchiGokei -= uchi;
        };
        // Without pigment, the powders share q in proportion to their Soto ratios: 4 and 2 with q
        // 6.0 give 4.0 and 2.0. set skips an absent powder (index −1).
        if (pigment < 0) {
            set(powder[1], Ratio(q * s1, s1 + s2));
            set(powder[2], Ratio(q * s2, s2 + s1));
        } else if (m.MatKotei[pigment]) {
            m.KotuSotoGokei -= m.MatSoto[pigment];
            m.KotuUchiGokei -= m.MatSoto[pigment];
            const double rest = q - m.MatSoto[pigment];
            set(powder[1], round(Ratio(rest * s1, s1 + s2)));
            set(powder[2], round(Ratio(rest * s2, s2 + s1)));
        } else {
            const double p = m.MatSoto[pigment];
            const double u1 = round(Ratio(q * s1, s1 + s2 + p));
            const double u2 = round(Ratio(q * s2, s2 + s1 + p));
            set(powder[1], powder[1] >= 0 ? u1 : 0);
            set(powder[2], powder[2] >= 0 ? u2 : 0);
            set(pigment, round(q - (powder[1] >= 0 ? u1 : 0) - (powder[2] >= 0 ? u2 : 0)));
        }
    }

    // Inner shares of the rest.
    for (int k = 0; k < n; ++k) {
        const QString& name = m.MatName[k];
        // Fixed rows keep their Soto ratio as their Uchi share; recycled rows become a percentage
        // of the Soto total.
        if (m.MatKotei[k]) {
            m.MatUchi[k] = m.MatSoto[k];
        } else if (kinds.RecycledIndex(name)) {
            m.MatUchi[k] = inner(m.SotoGokei, m.MatSoto[k]);
        } else if (fa != 0) {
            if (!kinds.StonePowderIndex(name) && !kinds.IsPigment(name)) {
                const double share = round(Ratio(m.MatSoto[k], m.KotuSotoGokei - fixedSum) * 100);
                m.MatUchi[k] = round((m.KotuUchiGokei - fixedSum) * share / 100);
            }
        } else {
            // Without F/A, the share is taken in one step and rounded once.
            m.MatUchi[k] = round(Ratio((m.KotuUchiGokei - fixedSum) * m.MatSoto[k], m.KotuSotoGokei - fixedSum));
        }
        m.UchiGokei += m.MatUchi[k];
    }

    // Each recycled material's aggregate part and old asphalt part get their own Uchi shares.
    if (recycled)
        for (int k = 0; k < n; ++k)
            if (const int j = kinds.RecycledIndex(m.MatName[k])) {
                m.SaiseiUchi[j] = inner(m.SotoGokei, m.SaiseiSoto[j]);
                m.KyuAsUchi[j] = inner(m.SotoGokei, m.KyuAsSoto[j]);
            }

    m.TenkaUchi = inner(m.SotoGokei, additive);
    // The new asphalt is what remains of x after the other asphalt parts, so the asphalt parts add
    // up to the asphalt content.
    m.SinAsUchi = x - m.KyuAsUchi[1] - m.KyuAsUchi[2] - m.TenkaUchi - m.KaisituUchi;
    m.UchiGokei += m.TenkaUchi + m.SinAsUchi + m.KaisituUchi;

    // The rounding remainder goes to the largest share. The receiver is known
    // by its name, so a part of the same name gets the same value; parts
    // without a name (no additive, no modifier) are never taken for another.
    enum { None, SinAs, Tenka, Kaisitu, Row } kind = None;
    int best = -1;
    double largest = 0;
    // The first candidate is taken, and a later one only when it is strictly larger, so ties stay
    // with the earlier one. The candidates come in this order: new asphalt (only when above 0),
    // additive, modifier, then the unfixed non-recycled rows.
    auto consider = [&](double v, decltype(kind) k, int row) {
        if (kind == None || v > largest) {
            kind = k;
            best = row;
            largest = v;
        }
    };
    if (m.SinAsUchi > 0)
        consider(m.SinAsUchi, SinAs, -1);
    consider(m.TenkaUchi, Tenka, -1);
    consider(m.KaisituUchi, Kaisitu, -1);
    for (int k = 0; k < n; ++k)
        if (!kinds.RecycledIndex(m.MatName[k]) && !m.MatKotei[k])
            consider(m.MatUchi[k], Row, k);
    // The largest share absorbs the rounding excess: a total of 100.02 turns a largest share of
    // 60.00 into 59.98.
    const double value = largest - (m.UchiGokei - 100);
    const QString receiver = kind == SinAs     ? kinds.Binder
                             : kind == Tenka   ? kinds.Additive
                             : kind == Kaisitu ? kinds.Modifier
                                               : m.MatName[best];
    auto named = [&](const QString& name) { return !receiver.isEmpty() && name == receiver; };
    if (kind == SinAs || named(kinds.Binder))
        m.SinAsUchi = value;
    if (kind == Tenka || named(kinds.Additive))
        m.TenkaUchi = value;
    if (kind == Kaisitu || named(kinds.Modifier))
        m.KaisituUchi = value;
    for (int k = 0; k < n; ++k)
        if ((kind == Row && k == best) || named(m.MatName[k]))
            m.MatUchi[k] = value;
    // The remainder has been absorbed, so the total is set to 100 instead of being added up again.
    m.UchiGokei = 100;
    return m;
}

QString AdoptedKValue(const GozaiRecord& r, const QString& name, double value)
{
    return TSaiyoHijyu::CalcKValue(r, name, value);
}

// Lays the rows out from the first asphalt content and fills one case per tested content. It
// writes names, marks and F/A back into `in`, where later steps read them.
RironMaxTable CalcRironMaxTable(const GozaiRecord& r, MixProportionInputs& in)
{
    const Kinds kinds(r);
    const bool one = OneDecimalMode(r);
    const bool d3 = ModifierRatesThreeDecimals(r);
    const bool recycled = UsesRecycledAggregate(r);
    const QString shareMask = one ? QStringLiteral("0.0") : QStringLiteral("0.00");
    // Ratios show two decimals with recycled aggregate; otherwise they use the mask that
    // DecimalMask builds from the setting value2.
    const QString ratioMask = recycled ? QStringLiteral("0.00") : DecimalMask(StrToIntLoose(ReadRegString("value2")));
    auto fmt = [](const QString& mask, double v) { return FormatStored(mask, v); };

    const AdoptedDensityTable densities(r);
    RironMaxTable t;
    t.BinderName = kinds.Binder;
    // All runs share `in`, so once a fixed stone powder empties F/A, every later case is computed
    // without it.
    auto run = [&](double x) {
        MixProportions m = NamingOutOfRange(
            [&] { return u"アスファルト量 %1 % では、配合率が計算できる数値の範囲を超えます。"_s.arg(FloatToStr(x)); },
            [&] { return CalcMixProportions(r, x, in); });
        if (m.FAEmptied)
            in.FA.clear();
        return m;
    };
    // K of a material at asphalt content x; an adopted density next to
    // nothing makes one beyond any number.
    auto kValue = [&](const QString& name, double share, double x) {
        return NamingOutOfRange(
            [&] {
                return u"「%1」の採用密度 %2 では、アスファルト量 %3 % の K が計算できる数値の範囲を超えます。"_s.arg(
                    name, densities.Density(TrimBlanks(name)).trimmed(), FloatToStr(x));
            },
            [&] { return densities.KValue(name, share); });
    };
    // The first asphalt content alone decides which rows appear and what the ratio columns show.
    const MixProportions first = run(StrToFloatDef0(r.AsRyo[0].Str()));
    int n = 0;
    while (n < kMixRows && !first.MatName[n].isEmpty())
        ++n;

    // The aggregate percentage column is taken over the plain aggregates only, leaving out
    // recycled, pigment and stone powder rows.
    double aggSum = 0;
    for (int k = 0; k < n; ++k) {
        const QString& name = first.MatName[k];
        if (!kinds.RecycledIndex(name) && !kinds.IsPigment(name) && !kinds.StonePowderIndex(name))
            aggSum += first.MatSoto[k];
    }

    // Rows follow a fixed order: modifier, stone powders, pigment, aggregates, recycled 1,
    // recycled 2, additive. The modifier and additive rows have no material index (−1) and no
    // check box.
    if (!kinds.Modifier.isEmpty())
        t.Rows.append({RironRowKind::Modifier, -1, false, kinds.Modifier, "-", "-"});
    auto addRows = [&](RironRowKind kind, auto belongs) {
        for (int k = 0; k < n; ++k) {
            if (!belongs(first.MatName[k]))
                continue;
            // Every row except a recycled one gets a check box. Col4 stays "-" except for the
            // aggregate percentage.
            RironRow row{kind, k, kind != RironRowKind::Recycled, first.MatName[k], {}, QStringLiteral("-")};
            if (kind == RironRowKind::Recycled) {
                row.Col3 = fmt(QStringLiteral("0.00"), first.MatSoto[k]);
            } else {
                row.Col3 = fmt(ratioMask, first.MatSoto[k]);
                if (kind == RironRowKind::Aggregate)
                    row.Col4 = fmt(shareMask, RoundDigits(one ? 1 : 2, Ratio(first.MatSoto[k] * 100, aggSum)));
            }
            t.Rows.append(row);
        }
    };
    addRows(RironRowKind::StonePowder, [&](const QString& s) { return kinds.StonePowderIndex(s) != 0; });
    addRows(RironRowKind::Pigment, [&](const QString& s) { return kinds.IsPigment(s); });
    addRows(RironRowKind::Aggregate, [&](const QString& s) {
        return !kinds.StonePowderIndex(s) && !kinds.IsPigment(s) && !kinds.RecycledIndex(s);
    });
    for (int j = 1; j <= 2; ++j)
        addRows(RironRowKind::Recycled, [&](const QString& s) { return kinds.RecycledIndex(s) == j; });
    if (!kinds.Additive.isEmpty())
        t.Rows.append({RironRowKind::Additive, -1, false, kinds.Additive, "-", "-"});
    // The grid has rows 4 to 13 for the materials (row 14 is ΣK).
    while (t.Rows.size() > kMixRows - 1)
        t.Rows.removeLast();

    // The aggregate ratios without stone powder close at 100 on the largest.
    int largest = -1;
    // The formatted percentages are read back, so the correction matches what is shown. Three rows
    // of 33.33 sum to 99.99, and the first of the equal largest becomes 33.34.
    double sum = 0;
    for (int i = 0; i < t.Rows.size(); ++i) {
        if (t.Rows[i].Kind != RironRowKind::Aggregate)
            continue;
        const double v = StrToFloatDef0(t.Rows[i].Col4);
        sum += v;
        if (largest < 0 || v > StrToFloatDef0(t.Rows[largest].Col4))
            largest = i;
    }
    if (largest >= 0) {
        const double v = StrToFloatDef0(t.Rows[largest].Col4) + 100 - sum;
        t.Rows[largest].Col4 = fmt(shareMask, RoundDigits(one ? 1 : 2, v));
    }

    // The grid follows the layout: names in column 2, marks only where a
    // check box is.
    for (int i = 0; i < kMixRows; ++i) {
        // Marks stay by grid position: a row with a check box keeps the mark already at its index,
        // and all other marks are cleared. Names past the laid rows are emptied.
        const bool laid = i < t.Rows.size();
        in.GridNames[i] = laid ? t.Rows[i].Name : QString();
        if (!laid || !t.Rows[i].CheckBox)
            in.GridMarks[i].clear();
    }

    // Binder shares show 3 decimals with three-decimal modifier rates, and 1 decimal only in the
    // one-decimal setting without recycled aggregate or modifier; otherwise they show 2.
    const QString binderMask =
        d3 ? QStringLiteral("0.000")
        : (recycled || ReadRegString("Prn_HaigoVKetaFloat1") != "true" || !kinds.Modifier.isEmpty())
            ? QStringLiteral("0.00")
            : QStringLiteral("0.0");
    const QString modifierMask = d3 ? QStringLiteral("0.000") : QStringLiteral("0.00");
    // There are up to nine cases, ending at the first empty entry of SotowariAsRyo; each case
    // takes its content from AsRyo at the same index.
    for (int c = 0; c < 9; ++c) {
        if (r.SotowariAsRyo[c].IsEmpty())
            break;
        const double x = StrToFloatDef0(r.AsRyo[c].Str());
        const MixProportions m = run(x);
        RironCase cs;
        cs.Uchi[0] = fmt(binderMask, m.SinAsUchi);
        // Slot 0 of Uchi and K holds the new asphalt; row i of the table goes to slot i + 1.
        cs.K[0] = kValue(kinds.Binder, m.SinAsUchi, x);
        for (int i = 0; i < t.Rows.size(); ++i) {
            const RironRow& row = t.Rows[i];
            double v = 0;
            QString mask = shareMask;
            switch (row.Kind) {
            case RironRowKind::Modifier:
                v = m.KaisituUchi;
                mask = modifierMask;
                break;
            case RironRowKind::Additive:
                v = m.TenkaUchi;
                mask = QStringLiteral("0.00");
                break;
            case RironRowKind::Recycled:
                v = m.MatUchi[row.Mat];
                mask = QStringLiteral("0.00");
                break;
            default: v = m.MatUchi[row.Mat]; break;
            }
            cs.Uchi[i + 1] = fmt(mask, v);
            cs.K[i + 1] = kValue(row.Name, v, x);
        }
        double sigma = 0;
        bool complete = true;
        // The loop includes slot 0, so ΣK covers the binder and every laid row.
        for (int i = 0; i <= t.Rows.size(); ++i) {
            complete = complete && !cs.K[i].isEmpty();
            sigma += StrToFloatDef0(cs.K[i]);
        }
        // A material without an adopted density leaves the case open.
        if (complete && sigma != 0) {
            // A ΣK of 41.2 gives a maximum density of 100 / 41.2 = 2.427; a ΣK of zero sets
            // neither field.
            cs.SigmaK = fmt(QStringLiteral("0.000"), sigma);
            cs.MaxDensity = fmt(QStringLiteral("0.000"), 100 / sigma);
        }
        t.Cases.append(cs);
    }
    return t;
}
