#include "design/DesignChain.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "design/GenbaHaigoSiken.h"
#include "design/Hijyuhosei.h"
#include "design/KotuHaigo.h"
#include "design/MarshallCharts.h"
#include "design/RironMax.h"
#include "design/SaisyuGenbaHaigoHyo.h"
#include "design/SaiyoHijyu.h"
#include "design/SinAsRyo.h"
#include "design/Situnai.h"
#include "design/StepMadeFrom.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"
#include "platform/Errors.h"

using namespace Qt::StringLiterals;

namespace {

// Two stored figures alike but for their format: an empty text and 0 are
// one, and numbers agree within half a unit of the coarser text's last
// decimal, so a step stored under other decimals settings still follows.
bool SameFigure(const QString& a, const QString& b)
{
    const QString x = TrimBlanks(a), y = TrimBlanks(b);
    if (x == y)
        return true;
    double u = 0, v = 0;
    const bool xn = x.isEmpty() || TryStrToFloat(x, u);
    const bool yn = y.isEmpty() || TryStrToFloat(y, v);
    if (!xn || !yn)
        return false;
    const int decimals = qMin(x.isEmpty() ? 3 : DecimalCount(x), y.isEmpty() ? 3 : DecimalCount(y));
    double half = 0.5;
    for (int k = 0; k < decimals; ++k)
        half /= 10;
    return std::fabs(u - v) <= half * (1 + 1e-9);
}

// A material's name as a step keeps it: cut to the record's name field and
// read back, so a byte of the material's file that is no character (read as
// U+FFFD, kept as "?") is the same in every step; blanks around it trimmed.
QString NameAsKept(const QString& name)
{
    return TrimBlanks(AsStored<ShortString<32>>(name));
}

bool SameName(const QString& a, const QString& b)
{
    return NameAsKept(a) == NameAsKept(b);
}

StaleStep Stale(int step, const QString& name, const QString& why, const QString& since)
{
    return StaleStep{step, name, why, since};
}

// Computations over a copy of the record, each from the record as it is;
// the room for the copy is taken once, when first needed.
class Scratch {
public:
    explicit Scratch(const GozaiRecord& r) : r_(r) {}
    GozaiRecord& Fresh()
    {
        if (!copy_)
            copy_ = std::make_unique<GozaiRecord>();
        *copy_ = r_;
        return *copy_;
    }

private:
    const GozaiRecord& r_;
    std::unique_ptr<GozaiRecord> copy_;
};

// The blend's aggregate columns end at the first unnamed one; "合計" closes
// the stored table too.
QString BlendName(const QString& text)
{
    const QString name = TrimBlanks(text);
    return name == u"合計"_s ? QString() : name;
}

// The density correction's cells are narrower than the blend's: a name or a
// figure taken from the blend is what the cell holds of it, cut as the cell
// cuts it, so a long name stays the same name.
using CorrectionCell = decltype(GozaiRecord::HijyuhoseiTable);
QString AsCorrectionHolds(const QString& text)
{
    return AsStored<CorrectionCell>(text);
}

// ---- the links, each returning nothing while its step follows ----

// The blend lays out the materials of the mixture with the gradings of their
// tests over the used sieves, as the step lays them out on every show. Its
// ratios were set for the materials it holds: another material in a
// column, or a grading changed in its test since, is no longer that blend;
// ratios that do not add up to 100 never were one. A column's place is no
// figure: each ratio follows its material's name.
std::optional<StaleStep> Blend(const GozaiRecord& r, Scratch& scratch)
{
    if (BlendName(r.KotuHaigoTable[0][0].Str()).isEmpty())
        return std::nullopt;
    GozaiRecord& fresh = scratch.Fresh();
    TKotuHaigo::BuildKotuTable(fresh, r.NarabekaeFlag == 1);
    auto columns = [](const GozaiRecord& g) {
        QList<int> named;
        for (int a = 0; a < kKotuColumns && !BlendName(g.KotuHaigoTable[a][0].Str()).isEmpty(); ++a)
            named << a;
        return named;
    };
    const QList<int> kept = columns(r);
    QList<int> now = columns(fresh);
    // Each stored column with the fresh one of its name.
    QList<std::pair<int, int>> pairs;
    for (int a : kept)
        for (qsizetype k = 0; k < now.size(); ++k)
            if (BlendName(r.KotuHaigoTable[a][0].Str()) == BlendName(fresh.KotuHaigoTable[now[k]][0].Str())) {
                pairs.append({a, now.takeAt(k)});
                break;
            }
    const QString name = u"骨材配合率の設定"_s;
    if (pairs.size() != kept.size() || !now.isEmpty())
        return Stale(2, name, u"骨材配合率の設定が以前の骨材で作られています。"_s, u"以前の骨材"_s);
    // "次へ＞" stores a blend only at a total of 100: any other total is a
    // layout no step made (the columns laid out for a changed material and
    // left without "次へ＞"). A table without any ratio was never made, unless
    // the density correction was made from it.
    QStringList ratios;
    bool anyRatio = false;
    for (int a = 0; a < kKotuColumns; ++a)
        if (!BlendName(r.KotuHaigoTable[a][0].Str()).isEmpty()) {
            ratios << r.KotuHaigoTable[a][1].Str();
            anyRatio = anyRatio || !TrimBlanks(ratios.last()).isEmpty();
        }
    if (!TKotuHaigo::RatiosMakeHundred(ratios) && (anyRatio || !BlendName(r.HijyuhoseiTable[1][0].Str()).isEmpty()))
        return Stale(2, name, u"骨材配合率の合計が 100 になっていません。"_s, u"合計が 100 でない骨材配合率"_s);
    // Passings as the blend reads them: blanks and values below 1 above a
    // column's first real passing pass whole.
    struct Reading {
        bool started = false;
        QString operator()(const QString& text)
        {
            started = started || std::trunc(StrToFloatSafe(text)) != 0;
            return started ? text : u"100.000"_s;
        }
    };
    const int sieves = CountUsedSieves(r);
    for (const auto& [a, b] : pairs) {
        Reading was, is;
        for (int c = 2; c < kKotuCells && c < sieves + 2; ++c)
            if (!SameFigure(was(r.KotuHaigoTable[a][c].Str()), is(fresh.KotuHaigoTable[b][c].Str())))
                return Stale(2, name, u"骨材配合率の設定が以前の骨材の粒度で作られています。"_s, u"以前の骨材の粒度"_s);
    }
    return std::nullopt;
}

// The density correction takes the blend's names and ratios as they were,
// and the materials' densities when it corrects by them.
std::optional<StaleStep> DensityCorrection(const GozaiRecord& r)
{
    if (BlendName(r.HijyuhoseiTable[1][0].Str()).isEmpty() || BlendName(r.KotuHaigoTable[0][0].Str()).isEmpty())
        return std::nullopt;
    const QString name = u"密度補正"_s;
    // The correction's columns are the blend's, in its order, closed by the
    // total; what stands after the total (a longer blend's columns, as an
    // earlier store left them) is no part of it.
    int i = 0;
    for (; i < kKotuColumns; ++i) {
        const QString blend = BlendName(AsCorrectionHolds(r.KotuHaigoTable[i][0].Str()));
        if (blend.isEmpty())
            break;
        if (blend != BlendName(r.HijyuhoseiTable[i + 1][0].Str()) ||
            !SameFigure(AsCorrectionHolds(r.KotuHaigoTable[i][1].Str()), r.HijyuhoseiTable[i + 1][1].Str()))
            return Stale(3, name, u"密度補正が以前の骨材配合率で作られています。"_s, u"以前の骨材配合率"_s);
    }
    if (TrimBlanks(r.HijyuhoseiTable[i + 1][0].Str()) != u"合計"_s)
        return Stale(3, name, u"密度補正が以前の骨材配合率で作られています。"_s, u"以前の骨材配合率"_s);
    // Without the correction in force its densities reach nothing.
    if (r.HijyuhoseiSentaku != 0)
        return std::nullopt;
    const int* order = KotuMaterialOrder(r.NarabekaeFlag == 1);
    int c = 1;
    for (int k = 0; k < 12 && c <= kKotuColumns; ++k)
        if (KotuMaterialPresent(r, order[k])) {
            if (!SameFigure(AsCorrectionHolds(THijyuhosei::Density(r, order[k])), r.HijyuhoseiTable[c][2].Str()))
                return Stale(3, name, u"密度補正が以前の材料の密度で作られています。"_s, u"以前の材料の密度"_s);
            ++c;
        }
    return std::nullopt;
}

// The new asphalt amounts take the old asphalt of the recycled aggregates at
// their ratios in force, and the additive dose.
std::optional<StaleStep> NewAsphaltAmounts(const GozaiRecord& r)
{
    bool started = false;
    for (const auto& content : r.AsRyo)
        started = started || !TrimBlanks(content.Str()).isEmpty();
    if (!started)
        return std::nullopt;
    double old = 0;
    try {
        old = TSinAsRyo::OldAsphalt(r);
    } catch (const AppError&) {
        // The step itself says why it cannot compute.
        return std::nullopt;
    }
    const QString name = u"新アス量の計算"_s;
    auto fixed2 = [](double v) { return FormatFloat(u"0.00"_s, v); };
    if (!SameFigure(fixed2(old), r.KyuAsRyo.Str()))
        return Stale(5, name, u"新アスファルト量が以前の再生骨材の配合率で計算されています。"_s,
                     u"以前の再生骨材の配合率"_s);
    if (!SameFigure(fixed2(StrToFloatDef0(r.SaiyoTenkaRyo.Str()) * old / 100), r.TenkazaiRyo.Str()))
        return Stale(5, name, u"新アスファルト量が以前の再生添加量で計算されています。"_s, u"以前の再生添加量"_s);
    return std::nullopt;
}

// The adopted densities list the mixture's materials, found by name; an
// aggregate's row keeps the measurements its density was chosen from. A
// row whose measurements are the materials' now follows, its density typed
// over or not: a typed density is the user's. So is a measurement typed
// over in the step: the row's density is then no longer the one its
// measurements give, while the materials give it still. Any other row was
// made from values the materials no longer have, or holds a typed value the
// record cannot tell from such a one: it is told as values other than the
// tests', never as a material changed. A measurement the row does not hold
// says nothing.
std::optional<StaleStep> AdoptedDensities(const GozaiRecord& r)
{
    const QList<SaiyoHijyuRow> stored = TSaiyoHijyu::Load(r);
    QStringList kept;
    for (const SaiyoHijyuRow& row : stored)
        if (!NameAsKept(row.Name).isEmpty())
            kept << NameAsKept(row.Name);
    if (kept.isEmpty())
        return std::nullopt;
    const int rule = r.SaiyoJyoken >= 0 && r.SaiyoJyoken <= 2 ? r.SaiyoJyoken : 0;
    const QList<SaiyoHijyuRow> now = TSaiyoHijyu::Refill(r, rule);
    QStringList listed;
    for (const SaiyoHijyuRow& row : now)
        if (!NameAsKept(row.Name).isEmpty())
            listed << NameAsKept(row.Name);
    kept.sort();
    listed.sort();
    const QString name = u"計算に用いる材料の密度"_s;
    if (kept != listed)
        return Stale(6, name, u"計算に用いる材料の密度が今の材料と違う材料で作られています。"_s, u"今と違う材料"_s);
    std::map<QString, bool> coarse;
    for (int k = 0; k < 7; ++k)
        coarse[NameAsKept(r.NewAggregateMaster[k].Name.Str())] =
            r.NewAggregateMaster[k].Standard.Class == kCoarseAggregate;
    for (const SaiyoHijyuRow& row : stored)
        for (const SaiyoHijyuRow& fresh : now) {
            if (NameAsKept(row.Name).isEmpty() || !SameName(row.Name, fresh.Name))
                continue;
            bool measured = true;
            for (const auto& [was, is] : {std::pair{row.Mikake, fresh.Mikake}, std::pair{row.Hyokan, fresh.Hyokan},
                                          std::pair{row.Kyusui, fresh.Kyusui}})
                measured = measured && (TrimBlanks(was).isEmpty() || SameFigure(was, is));
            if (measured)
                continue;
            const QString given = TSaiyoHijyu::AdoptedAggregateDensity(row.Mikake, row.Hyokan, row.Kyusui, rule,
                                                                       coarse[NameAsKept(row.Name)]);
            const bool typedOver = SameFigure(row.Mitudo, fresh.Mitudo) && !SameFigure(row.Mitudo, given);
            if (!typedOver)
                return Stale(6, name,
                             u"計算に用いる材料の密度の「%1」の値が今の試験値と違います。"_s.arg(TrimBlanks(row.Name)),
                             u"今の試験値と違う値のある計算に用いる材料の密度"_s);
        }
    return std::nullopt;
}

// The theoretical maximum density of every tested content, from the ratios
// in force, the contents and the adopted densities.
std::optional<StaleStep> TheoreticalMaxDensity(const GozaiRecord& r)
{
    bool started = false;
    for (const auto& density : r.RironMaxMitudo)
        started = started || !TrimBlanks(density.Str()).isEmpty();
    if (!started || TrimBlanks(r.HijyuhoseiTable[1][1].Str()).isEmpty())
        return std::nullopt;
    RironMaxTable t;
    try {
        MixProportionInputs in = StoredMixInputs(r);
        t = CalcRironMaxTable(r, in);
    } catch (const AppError&) {
        return std::nullopt;
    }
    for (int c = 0; c < 9; ++c) {
        const QString fresh = c < t.Cases.size() ? t.Cases[c].MaxDensity : QString();
        if (!SameFigure(fresh, r.RironMaxMitudo[c].Str()))
            return Stale(7, u"理論最大密度の計算"_s, u"理論最大密度が以前の配合で計算されています。"_s,
                         u"以前の配合"_s);
    }
    return std::nullopt;
}

// The specimens of each tested content were made at step 5's content and
// computed with the theoretical maximum density of that content.
std::optional<StaleStep> MarshallTest(const GozaiRecord& r)
{
    const QString name = u"マーシャル安定度試験"_s;
    for (int i = 0; i < kMarshallTestedGroups; ++i) {
        const MarshallGroup& g = r.Marshall.Groups[i];
        if (!HoldsSpecimens(g))
            continue;
        if (TrimBlanks(r.AsRyo[i].Str()).isEmpty() || !SameFigure(g.AsphaltContent.Str(), r.AsRyo[i].Str()))
            return Stale(8, name, u"マーシャル安定度試験が以前のアスファルト量で作られています。"_s,
                         u"以前のアスファルト量"_s);
        if (!SameFigure(g.MaxDensity.Str(), r.RironMaxMitudo[i].Str()))
            return Stale(8, name, u"マーシャル安定度試験が以前の理論最大密度で計算されています。"_s,
                         u"以前の理論最大密度"_s);
    }
    return std::nullopt;
}

// The charts take the means of the tested contents as they are; the design
// content chosen on them is the user's.
std::optional<StaleStep> MarshallCharts(const GozaiRecord& r)
{
    if (CountTestedAsphaltContents(r) <= 2 || ChartPointCount(r) == 0)
        return std::nullopt;
    for (int j = 0; j < kMarshallChartPoints; ++j) {
        const MarshallChartPoint& p = r.MarshallChart.Points[j];
        const MarshallGroup& g = r.Marshall.Groups[j];
        const std::pair<const ShortString<8>*, const ShortString<8>*> pairs[] = {{&p.AsphaltContent, &g.AsphaltContent},
                                                                                 {&p.Density, &g.MeanDensity},
                                                                                 {&p.MaxDensity, &g.MaxDensity},
                                                                                 {&p.AirVoids, &g.AirVoids},
                                                                                 {&p.Saturation, &g.Saturation},
                                                                                 {&p.Stability, &g.MeanStability},
                                                                                 {&p.Flow, &g.MeanFlow}};
        for (const auto& [shown, tested] : pairs)
            if (!SameFigure(shown->Str(), tested->Str()))
                return Stale(9, u"マーシャル試験結果図表"_s,
                             u"マーシャル試験結果図表が以前のマーシャル安定度試験で作られています。"_s,
                             u"以前のマーシャル安定度試験"_s);
    }
    return std::nullopt;
}

bool SameLabRow(const LabMixRow& a, const LabMixRow& b)
{
    return SameName(a.Name.Str(), b.Name.Str()) && SameFigure(a.Outer.Str(), b.Outer.Str()) &&
           SameFigure(a.Inner.Str(), b.Inner.Str());
}

// The laboratory mix at the set content, made again from the mix
// proportions in force.
std::optional<StaleStep> LabMix(const GozaiRecord& r, Scratch& scratch)
{
    const LabMixRecord& lab = r.LabMix;
    if (TrimBlanks(lab.SetAsphaltContent.Str()).isEmpty() || TrimBlanks(lab.Asphalt.Name.Str()).isEmpty() ||
        TrimBlanks(r.HijyuhoseiTable[1][1].Str()).isEmpty())
        return std::nullopt;
    GozaiRecord& fresh = scratch.Fresh();
    try {
        ComputeLabMix(fresh, StrToFloatDef0(lab.SetAsphaltContent.Str()));
    } catch (const AppError&) {
        return std::nullopt;
    }
    const LabMixRecord& now = fresh.LabMix;
    bool same = SameLabRow(now.Asphalt, lab.Asphalt) && SameLabRow(now.RecyclingAdditive, lab.RecyclingAdditive) &&
                SameLabRow(now.Pigment, lab.Pigment) && SameLabRow(now.Modifier, lab.Modifier) &&
                SameLabRow(now.AdditiveMaterial, lab.AdditiveMaterial);
    for (int s = 0; s < 2; ++s)
        same = same && SameLabRow(now.StonePowder[s], lab.StonePowder[s]);
    for (int k = 0; k < 7; ++k) {
        const LabMixAggregateRow &a = now.NewAggregate[k], &b = lab.NewAggregate[k];
        same = same && SameName(a.Name.Str(), b.Name.Str()) && SameFigure(a.Outer.Str(), b.Outer.Str()) &&
               SameFigure(a.Inner.Str(), b.Inner.Str());
    }
    for (int k = 0; k < 2; ++k) {
        const LabMixRecycledRow &a = now.Recycled[k], &b = lab.Recycled[k];
        same = same && SameName(a.Name.Str(), b.Name.Str()) && SameFigure(a.Outer.Str(), b.Outer.Str()) &&
               SameFigure(a.Inner.Str(), b.Inner.Str()) &&
               SameFigure(a.OldAsphaltOuter.Str(), b.OldAsphaltOuter.Str()) &&
               SameFigure(a.OldAsphaltInner.Str(), b.OldAsphaltInner.Str());
    }
    if (same)
        return std::nullopt;
    return Stale(10, u"設定アスファルト量における室内配合"_s,
                 u"設定アスファルト量における室内配合が以前の配合率で作られています。"_s, u"以前の配合率"_s);
}

// The standard and immersion tests of the laboratory mix are made at the
// set content, and each keeps the content it was made at beside its
// specimens. One at another content than the set content now (the set
// content taken anew and the laboratory mix closed, or specimens kept at
// theirs) is a test of an earlier laboratory mix, and so is what the
// summary and the plant's tests took from it. A group without a content
// has not been made.
std::optional<StaleStep> LabMarshallTest(const GozaiRecord& r, const MadeFromRecord* madeFrom)
{
    const QString set = TrimBlanks(r.LabMix.SetAsphaltContent.Str());
    if (set.isEmpty())
        return std::nullopt;
    // Kept by the user at the content they were made at, they follow while
    // the set content is the one they were kept against.
    if (const MadeFromEntry* entry = EntryFor(r, madeFrom, 11); entry && entry->Kept())
        for (const MadeFromItem& item : entry->keptAgainst)
            if (item.label == kContentLabel && SameFigure(item.value, set))
                return std::nullopt;
    // Alike as the step itself tells a content its specimens were made at.
    auto same = [](const QString& a, const QString& b) {
        double u = 0, v = 0;
        return TryStrToFloat(a, u) && TryStrToFloat(b, v) ? u == v : a == b;
    };
    for (int g : {int(kMarshallStandardGroup), int(kMarshallImmersionGroup)}) {
        const QString made = TrimBlanks(r.Marshall.Groups[g].AsphaltContent.Str());
        if (!made.isEmpty() && !same(made, set))
            return Stale(
                11, u"マーシャル安定度試験（設定アスファルト量）"_s,
                u"マーシャル安定度試験（設定アスファルト量）が以前の設定アスファルト量 %1％ で作られています。"_s.arg(
                    made),
                u"以前の設定アスファルト量"_s);
    }
    return std::nullopt;
}

std::optional<StaleStep> SiteMixTest(const GozaiRecord& r)
{
    if (!TGenbaHaigoSiken::TestStarted(r) || TGenbaHaigoSiken::StoredTestReady(r))
        return std::nullopt;
    return Stale(12, u"現場配合試験"_s, TGenbaHaigoSiken::NotReadyText(r),
                 TGenbaHaigoSiken::FollowsLabMix(r)
                     ? (TGenbaHaigoSiken::BinsFollowPlant(r) ? u"「次へ＞」で終えていない現場配合試験"_s
                                                             : u"プラントの以前のビン"_s)
                 : TGenbaHaigoSiken::LabMixChangedSince(r) ? u"以前の室内配合"_s
                                                           : u"プラントの以前のビン"_s);
}

// The site mix table's ratios are the site mix test's.
std::optional<StaleStep> SiteTable(const GozaiRecord& r, Scratch& scratch)
{
    const SiteTableRecord& kept = r.SiteTables[0];
    bool started = false;
    for (const SiteMixRow& row : kept.Row)
        started = started || !TrimBlanks(row.Value[kSiteA].Str()).isEmpty();
    if (!started || !TGenbaHaigoSiken::TestStarted(r))
        return std::nullopt;
    GozaiRecord& fresh = scratch.Fresh();
    try {
        GenbaHaigoHyo::ComputeColumnA(fresh);
    } catch (const AppError&) {
        return std::nullopt;
    }
    for (int k = 0; k < GenbaHaigoHyo::kSiteRows; ++k) {
        const SiteMixRow &a = fresh.SiteTables[0].Row[k], &b = kept.Row[k];
        if (!SameName(a.Name.Str(), b.Name.Str()) || !SameFigure(a.Value[kSiteA].Str(), b.Value[kSiteA].Str()))
            return Stale(13, u"現場配合表"_s, u"現場配合表が以前の現場配合試験で作られています。"_s,
                         u"以前の現場配合試験"_s);
    }
    return std::nullopt;
}

// The site mix table weighs the plant's batch: its masses add up to the
// batch it was computed for, which its total keeps.
std::optional<StaleStep> SiteTableBatch(const GozaiRecord& r)
{
    const SiteTableRecord& kept = r.SiteTables[0];
    bool weighed = !TrimBlanks(kept.Total[kSiteWeighed].Str()).isEmpty();
    for (const SiteMixRow& row : kept.Row)
        weighed = weighed || !TrimBlanks(row.Value[kSiteWeighed].Str()).isEmpty();
    if (!weighed)
        return std::nullopt;
    const double batch = StrToFloatSafe(MixturePlant(r).BatchWeight.Str());
    if (SameFigure(kept.Total[kSiteWeighed].Str(), FormatStored(u"0.00"_s, batch)))
        return std::nullopt;
    return Stale(13, u"現場配合表"_s, u"現場配合表が以前のバッチの計量値で作られています。"_s,
                 u"以前のバッチの計量値"_s);
}

// A step that keeps what it was made from beside the file, named when that
// changed since (the items `without` left to a link of their own).
std::optional<StaleStep> BasisChanged(const GozaiRecord& r, const MadeFromRecord* madeFrom, int step,
                                      const QStringList& without, const QString& name, const QString& why,
                                      const QString& since)
{
    if (BasisChanges(r, madeFrom, step, without).isEmpty())
        return std::nullopt;
    return Stale(step, name, why, since);
}

// The site mix table weighs the laboratory's asphalt at the set content it
// was made at: one made before the set content was taken anew (and the
// laboratory mix closed) is named, though its ratios are the site mix
// test's still.
std::optional<StaleStep> SiteTableContent(const GozaiRecord& r, const MadeFromRecord* madeFrom)
{
    return BasisChanged(r, madeFrom, 13, {}, u"現場配合表"_s,
                        u"現場配合表が以前の設定アスファルト量で作られています。"_s, u"以前の設定アスファルト量"_s);
}

// The final table is the user's own once made: passed with "次へ＞" over the
// site mix table as it is, it follows though its figures differ; a site mix
// table changed since is told, as is one changed under a table whose
// passing the record does not know.
std::optional<StaleStep> FinalSiteTable(const GozaiRecord& r, const MadeFromRecord* madeFrom)
{
    if (SaisyuGenbaHaigoHyo::NeedsInitialCopy(r) || SaisyuGenbaHaigoHyo::SiteTableChangeNotice(r).isEmpty())
        return std::nullopt;
    if (EntryFor(r, madeFrom, 16) && BasisChanges(r, madeFrom, 16).isEmpty())
        return std::nullopt;
    return Stale(16, u"最終現場配合表"_s, u"最終現場配合表が以前の現場配合表で作られています。"_s,
                 u"以前の現場配合表"_s);
}

// ---- the steps that keep what they were made from beside the file ----

// The additive dose was measured on the recycled aggregates' old asphalt
// with the additive, and read at the design penetration.
std::optional<StaleStep> DoseMadeFrom(const GozaiRecord& r, const MadeFromRecord* madeFrom)
{
    return BasisChanged(r, madeFrom, 4, {}, u"再生添加量の計算"_s,
                        u"再生添加量の計算が以前の再生骨材・再生用添加剤で作られています。"_s,
                        u"以前の再生骨材・再生用添加剤"_s);
}

// The specimens of the tested contents are of the mix in force when they
// were made.
std::optional<StaleStep> MarshallTestMix(const GozaiRecord& r, const MadeFromRecord* madeFrom)
{
    return BasisChanged(r, madeFrom, 8, {}, u"マーシャル安定度試験"_s,
                        u"マーシャル安定度試験が以前の配合で作られています。"_s, u"以前の配合"_s);
}

// The set content's tests, of the mix in force and the set content.
std::optional<StaleStep> LabMarshallTestMix(const GozaiRecord& r, const MadeFromRecord* madeFrom)
{
    return BasisChanged(r, madeFrom, 11, {kContentLabel}, u"マーシャル安定度試験（設定アスファルト量）"_s,
                        u"マーシャル安定度試験（設定アスファルト量）が以前の配合で作られています。"_s, u"以前の配合"_s);
}

// The site mix test's bin ratios were fitted to the target grading of the
// blend as it was.
std::optional<StaleStep> SiteMixTestTarget(const GozaiRecord& r, const MadeFromRecord* madeFrom)
{
    return BasisChanged(r, madeFrom, 12, {}, u"現場配合試験"_s,
                        u"現場配合試験のビンの配合率が以前の目標粒度に合わせてあります。"_s, u"以前の目標粒度"_s);
}

// The extraction and the plant's tests are of a trial mix of the mix in
// force when they were made; its content they keep with them, and say so
// on opening.
std::optional<StaleStep> ExtractionMix(const GozaiRecord& r, const MadeFromRecord* madeFrom)
{
    return BasisChanged(r, madeFrom, 14, {kContentLabel}, u"抽出試験"_s,
                        u"抽出試験が以前の配合の試験練りで行われています。"_s, u"以前の配合の試験練り"_s);
}

std::optional<StaleStep> PlantMarshallTestMix(const GozaiRecord& r, const MadeFromRecord* madeFrom)
{
    return BasisChanged(r, madeFrom, 15, {kContentLabel}, u"マーシャル安定度試験（試験練り）"_s,
                        u"マーシャル安定度試験（試験練り）が以前の配合の試験練りで作られています。"_s,
                        u"以前の配合の試験練り"_s);
}

}  // namespace

namespace {

// A step left keeping typed values without "次へ＞" (the site mix test's
// 閉じる) is to be made still, whatever its figures look like; the
// made-from record keeps it with the mixture.
std::optional<StaleStep> LeftUnmade(const MadeFromRecord* madeFrom, int step)
{
    if (!madeFrom || !madeFrom->unmade.contains(step))
        return std::nullopt;
    static const char* const names[] = {"目標粒度の設定",
                                        "骨材配合率の設定",
                                        "密度補正",
                                        "再生添加量の計算",
                                        "新アスファルト量の計算",
                                        "計算に用いる材料の密度",
                                        "理論最大密度の計算",
                                        "マーシャル安定度試験",
                                        "マーシャル試験結果図表",
                                        "設定アスファルト量における室内配合",
                                        "マーシャル安定度試験（設定アスファルト量）",
                                        "現場配合試験",
                                        "現場配合表",
                                        "試験練り混合物の抽出試験",
                                        "マーシャル安定度試験（プラント）",
                                        "最終現場配合表"};
    const QString name = QString::fromUtf8(names[step - 1]);
    return Stale(step, name, name + u"が「次へ＞」で終えられていません。"_s, u"「次へ＞」で終えていない"_s + name);
}

// Every link of the chain, in the order of the steps; a step may have more
// than one.
QList<StaleStep> StaleLinks(const GozaiRecord& r, const MadeFromRecord* madeFrom, int before)
{
    Scratch scratch(r);
    QList<StaleStep> found;
    auto named = [&](int step) {
        return std::any_of(found.cbegin(), found.cend(), [step](const StaleStep& s) { return s.step == step; });
    };
    for (int step = kFirstStep; step < before && step <= kLastStep; ++step)
        if (std::optional<StaleStep> stale = LeftUnmade(madeFrom, step))
            found.append(*stale);
    auto link = [&](int step, auto&& check) {
        if (step >= before || named(step))
            return;
        if (std::optional<StaleStep> stale = check())
            found.append(*stale);
    };
    link(2, [&] { return Blend(r, scratch); });
    link(3, [&] { return DensityCorrection(r); });
    link(4, [&] { return DoseMadeFrom(r, madeFrom); });
    link(5, [&] { return NewAsphaltAmounts(r); });
    link(6, [&] { return AdoptedDensities(r); });
    link(7, [&] { return TheoreticalMaxDensity(r); });
    link(8, [&] { return MarshallTestMix(r, madeFrom); });
    link(8, [&] { return MarshallTest(r); });
    link(9, [&] { return MarshallCharts(r); });
    link(10, [&] { return LabMix(r, scratch); });
    link(11, [&] { return LabMarshallTest(r, madeFrom); });
    link(11, [&] { return LabMarshallTestMix(r, madeFrom); });
    link(12, [&] { return SiteMixTest(r); });
    link(12, [&] { return SiteMixTestTarget(r, madeFrom); });
    link(13, [&] { return SiteTable(r, scratch); });
    link(13, [&] { return SiteTableBatch(r); });
    link(14, [&] { return ExtractionMix(r, madeFrom); });
    link(15, [&] { return PlantMarshallTestMix(r, madeFrom); });
    link(13, [&] { return SiteTableContent(r, madeFrom); });
    link(16, [&] { return FinalSiteTable(r, madeFrom); });
    std::stable_sort(found.begin(), found.end(),
                     [](const StaleStep& a, const StaleStep& b) { return a.step < b.step; });
    return found;
}

}  // namespace

StaleStep EarliestStaleStep(const GozaiRecord& r, int before)
{
    return EarliestStaleStep(r, MadeFromOf(r), before);
}

StaleStep EarliestStaleStep(const GozaiRecord& r, const MadeFromRecord* madeFrom, int before)
{
    const QList<StaleStep> stale = StaleLinks(r, madeFrom, before);
    return stale.isEmpty() ? StaleStep{} : stale.first();
}

QList<int> StepMadeFrom(int step)
{
    switch (step) {
    case 2: return {1};
    case 3: return {2};
    // The old asphalt of the recycled aggregates at the ratios in force, and
    // the additive's dose.
    case 5: return {3, 4};
    case 7: return {3, 5, 6};
    // Specimens at the tested contents, computed with their maximum densities.
    case 8: return {5, 7};
    case 9: return {8};
    // The ratios in force, the new asphalt, the maximum density's filler
    // ratio and the design content chosen on the charts.
    case 10: return {3, 4, 5, 7, 9};
    case 11: return {10};
    // The bins are fitted to the target grading and weigh the laboratory mix.
    case 12: return {1, 10};
    case 13: return {10, 12};
    // The trial mix is weighed by the site mix table.
    case 14: return {12, 13};
    case 15: return {10, 13};
    case 16: return {13};
    default: return {};
    }
}

QList<int> StepMadeFromAll(int step)
{
    QList<int> all;
    QList<int> open = StepMadeFrom(step);
    while (!open.isEmpty()) {
        const int from = open.takeFirst();
        if (all.contains(from))
            continue;
        all.append(from);
        open.append(StepMadeFrom(from));
    }
    std::sort(all.begin(), all.end());
    return all;
}

StaleChain::StaleChain(const GozaiRecord& r) : stale_(StaleLinks(r, MadeFromOf(r), kLastStep + 1)) {}

QList<StaleStep> StaleChain::AllBehind(int step) const
{
    QList<int> from = StepMadeFromAll(step);
    from.append(step);
    QList<StaleStep> behind;
    for (const StaleStep& s : stale_)
        if (from.contains(s.step))
            behind.append(s);
    return behind;
}

StaleStep StaleChain::Behind(int step) const
{
    const QList<StaleStep> behind = AllBehind(step);
    return behind.isEmpty() ? StaleStep{} : behind.first();
}

QString StaleStepStartText(const StaleStep& stale)
{
    return stale.why + u"\r"_s + stale.name + u"から始めます。"_s;
}
