#include "design/StepMadeFrom.h"

#include <QCryptographicHash>
#include <algorithm>

#include "data/DataEntrySequence.h"
#include "data/Sokatuhyo.h"
#include "design/GenbaHaigoHyo.h"
#include "design/GenbaHaigoSiken.h"
#include "design/RironMax.h"
#include "design/SikenneriChusyutu.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"
#include "platform/Errors.h"

using namespace Qt::StringLiterals;

namespace {

// Two values alike but for their format: "27" and "27.0" are one ratio.
bool SameValue(const QString& a, const QString& b)
{
    const QString x = TrimBlanks(a), y = TrimBlanks(b);
    if (x == y)
        return true;
    double u = 0, v = 0;
    return TryStrToFloat(x, u) && TryStrToFloat(y, v) && u == v;
}

const MadeFromItem* Item(const MadeFromBasis& basis, const QString& label)
{
    for (const MadeFromItem& item : basis)
        if (item.label == label)
            return &item;
    return nullptr;
}

QString Shown(const MadeFromItem* item)
{
    return item && !TrimBlanks(item->value).isEmpty() ? TrimBlanks(item->value) : u"（なし）"_s;
}

// Each item of either basis whose value differs, in the order of `now`
// and then of `was`.
QStringList Differences(const MadeFromBasis& was, const MadeFromBasis& now, const QStringList& without)
{
    QStringList lines;
    auto differs = [&](const QString& label) {
        if (without.contains(label))
            return;
        const MadeFromItem *a = Item(was, label), *b = Item(now, label);
        if (a && b && SameValue(a->value, b->value))
            return;
        lines << label + u"："_s + Shown(a) + u" → "_s + Shown(b);
    };
    for (const MadeFromItem& item : now)
        differs(item.label);
    for (const MadeFromItem& item : was)
        if (!Item(now, item.label))
            differs(item.label);
    return lines;
}

bool SameBasis(const MadeFromBasis& a, const MadeFromBasis& b)
{
    return Differences(a, b, {}).isEmpty();
}

// The mix a test's specimens or trial mix are made of: the blend's
// materials at their ratios in force (corrected for density when the
// correction is in force), the old asphalt the recycled aggregates bring,
// the binder and the additive's dose.
MadeFromBasis MixBasis(const GozaiRecord& r)
{
    MadeFromBasis basis;
    const MixRatioList ratios = MixRatiosFromRecord(r);
    for (int i = 0; i < kMixRows; ++i) {
        const QString name = TrimBlanks(ratios.Names[i]);
        if (name.isEmpty() || name == u"合計"_s)
            break;
        basis.append({u"配合率 "_s + name, TrimBlanks(ratios.Ratios[i])});
    }
    for (int k = 0; k < 2; ++k)
        if (!r.RecycledMaster[k].Name.IsEmpty())
            basis.append({u"旧アスファルト量 "_s + TrimBlanks(r.RecycledMaster[k].Name.Str()),
                          TrimBlanks(r.RecycledTest[k].Value.Property[kOldAsphaltContent].Str())});
    basis.append({u"アスファルト"_s, TrimBlanks(r.AsphaltMaster.Name.Str())});
    if (UsesRecyclingAdditiveDose(r))
        basis.append({u"再生用添加剤の添加量"_s, TrimBlanks(r.SaiyoTenkaRyo.Str())});
    return basis;
}

// The additive dose is measured on the old asphalt of the recycled
// aggregates with the additive, and read at the new asphalt's design
// penetration.
MadeFromBasis DoseBasis(const GozaiRecord& r)
{
    MadeFromBasis basis;
    for (int k = 0; k < 2; ++k)
        if (!r.RecycledMaster[k].Name.IsEmpty()) {
            const QString name = TrimBlanks(r.RecycledMaster[k].Name.Str());
            basis.append({u"再生骨材 "_s + QString::number(k + 1), name});
            basis.append({u"旧アスファルトの針入度 "_s + name,
                          TrimBlanks(r.RecycledTest[k].Value.Property[kOldAsphaltPenetration].Str())});
        }
    basis.append({u"再生用添加剤"_s, TrimBlanks(r.RecyclingAdditiveMaster.Name.Str())});
    basis.append({u"設計針入度"_s, TrimBlanks(r.AsphaltTest.Value.AfterMixing[kAsfaltDesignPenetration].Str())});
    return basis;
}

// The target grading the site mix test's bins are fitted to, as its
// window computes it on every show.
MadeFromBasis TargetBasis(const GozaiRecord& r)
{
    MadeFromBasis basis;
    try {
        const SiteDecimals dec = SiteDecimalsFromSettings();
        const QList<double> target = TGenbaHaigoSiken::ComputeTargetBlend(r, dec);
        const QStringList labels = TGenbaHaigoSiken::SieveLabels(r);
        for (int k = 0; k < labels.size() && k < target.size(); ++k)
            basis.append({u"目標粒度 "_s + TrimBlanks(labels[k]), FormatFloat(dec.gradingMask, target[k])});
    } catch (const AppError&) {
        // A target that cannot be computed is told by the step itself.
        return {};
    }
    return basis;
}

// The laboratory asphalt a site mix table weighs.
MadeFromBasis SiteTableBasis(const GozaiRecord& r)
{
    return {{kContentLabel, TrimBlanks(r.LabMix.SetAsphaltContent.Str())},
            {u"新アスファルト（外割）"_s, TrimBlanks(r.LabMix.Asphalt.Outer.Str())}};
}

// The site mix table a final table was passed over: its rows' names and
// ratios, and the batch it weighs.
MadeFromBasis FinalTableBasis(const GozaiRecord& r)
{
    MadeFromBasis basis;
    const SiteTableRecord& t = r.SiteTables[0];
    for (const SiteMixRow& row : t.Row) {
        const QString name = TrimBlanks(row.Name.Str());
        if (name.isEmpty())
            continue;
        basis.append({u"骨材A "_s + name, TrimBlanks(row.Value[kSiteA].Str())});
        basis.append({u"骨材B "_s + name, TrimBlanks(row.Value[kSiteB].Str())});
    }
    basis.append({u"計量質量の合計"_s, TrimBlanks(t.Total[kSiteWeighed].Str())});
    return basis;
}

void DigestSiteTable(const SiteTableRecord& t, QStringList& parts)
{
    for (const SiteMixRow& row : t.Row) {
        parts << TrimBlanks(row.Name.Str());
        for (const auto& value : row.Value)
            parts << TrimBlanks(value.Str());
    }
}

QList<int> MarshallGroupsOf(int step)
{
    switch (step) {
    case 8: {
        QList<int> groups;
        for (int i = 0; i < kMarshallTestedGroups; ++i)
            groups << i;
        return groups;
    }
    case 11: return {kMarshallStandardGroup, kMarshallImmersionGroup};
    case 15: return {kMarshallPlantStandardGroup, kMarshallPlantImmersionGroup};
    default: return {};
    }
}

// The content the results were made at, when the step knows it: the first
// of a Marshall step's two groups that holds specimens, the trial mix's
// content an extraction was measured at when that is another than now.
QString ResultsMadeAt(const GozaiRecord& r, int step)
{
    if (step == 14)
        return SikenneriChusyutu::MeasuredAtOtherContent(r);
    for (int g : MarshallGroupsOf(step))
        if (HoldsSpecimens(r.Marshall.Groups[g]))
            return TrimBlanks(r.Marshall.Groups[g].AsphaltContent.Str());
    return QString();
}

}  // namespace

bool KeepsMadeFrom(int step)
{
    return std::ranges::find(kMadeFromSteps, step) != std::end(kMadeFromSteps);
}

MadeFromBasis StepBasis(const GozaiRecord& r, int step)
{
    switch (step) {
    case 4: return DoseBasis(r);
    case 8: return MixBasis(r);
    case 11:
    case 14:
    case 15: {
        MadeFromBasis basis = MixBasis(r);
        basis.append({kContentLabel, TrimBlanks(step == 11 ? r.LabMix.SetAsphaltContent.Str()
                                                           : GenbaHaigoHyo::PlantAsphaltContent(r))});
        return basis;
    }
    case 12: return TargetBasis(r);
    case 13: return SiteTableBasis(r);
    case 16: return FinalTableBasis(r);
    default: return {};
    }
}

bool StepHoldsResults(const GozaiRecord& r, int step)
{
    switch (step) {
    case 4: return std::ranges::any_of(r.TenkaSinnyudo, [](const auto& v) { return !TrimBlanks(v.Str()).isEmpty(); });
    case 8:
    case 11:
    case 15: {
        const QList<int> groups = MarshallGroupsOf(step);
        return std::ranges::any_of(groups, [&](int g) { return HoldsSpecimens(r.Marshall.Groups[g]); });
    }
    case 12:
        return std::ranges::any_of(r.SiteMixTestBlock.HotBin,
                                   [](const HotBinRecord& bin) { return !TrimBlanks(bin.Ratio.Str()).isEmpty(); });
    case 14: return SikenneriChusyutu::HoldsResult(r);
    case 13:
    case 16:
        return std::ranges::any_of(r.SiteTables[step == 13 ? 0 : 1].Row,
                                   [](const SiteMixRow& row) { return !TrimBlanks(row.Name.Str()).isEmpty(); });
    default: return false;
    }
}

QString StepResultsDigest(const GozaiRecord& r, int step)
{
    QStringList parts;
    switch (step) {
    case 4:
        for (int i = 0; i < 3; ++i)
            parts << TrimBlanks(r.TenkaRyo[i].Str()) << TrimBlanks(r.TenkaSinnyudo[i].Str());
        break;
    case 8:
    case 11:
    case 15:
        for (int g : MarshallGroupsOf(step)) {
            const MarshallGroup& group = r.Marshall.Groups[g];
            if (!HoldsSpecimens(group)) {
                parts << QString();
                continue;
            }
            parts << TrimBlanks(group.AsphaltContent.Str());
            for (const MarshallSpecimen& s : group.Specimens)
                for (const ShortString<8>* v :
                     {&s.Thickness, &s.MassInAir, &s.MassInWater, &s.SsdMass, &s.GaugeReading, &s.Flow})
                    parts << TrimBlanks(v->Str());
        }
        break;
    case 12:
        for (const HotBinRecord& bin : r.SiteMixTestBlock.HotBin)
            parts << TrimBlanks(bin.Name.Str()) << TrimBlanks(bin.Ratio.Str());
        break;
    case 14:
        parts << TrimBlanks(r.ChusyutuAsRyo.Str()) << TrimBlanks(r.ChusyutuSinnyudo.Str());
        for (const auto& passing : r.ChusyutuRyudo)
            parts << TrimBlanks(passing.Str());
        break;
    case 13: DigestSiteTable(r.SiteTables[0], parts); break;
    case 16: DigestSiteTable(r.SiteTables[1], parts); break;
    default: break;
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha1).toHex());
}

const MadeFromEntry* EntryFor(const GozaiRecord& r, const MadeFromRecord* record, int step)
{
    if (!record)
        return nullptr;
    const MadeFromEntry* entry = record->Find(step);
    if (!entry || entry->results != StepResultsDigest(r, step) || !StepHoldsResults(r, step))
        return nullptr;
    return entry;
}

QStringList BasisChanges(const GozaiRecord& r, const MadeFromRecord* record, int step)
{
    return BasisChanges(r, record, step, {});
}

QStringList BasisChanges(const GozaiRecord& r, const MadeFromRecord* record, int step, const QStringList& without)
{
    const MadeFromEntry* entry = EntryFor(r, record, step);
    if (!entry)
        return {};
    const MadeFromBasis now = StepBasis(r, step);
    // A basis the record cannot give now (a target that cannot be computed)
    // is no change: the step says why it cannot go on.
    if (now.isEmpty())
        return {};
    return Differences(entry->Kept() ? entry->keptAgainst : entry->made, now, without);
}

void StepMadeFromState::Open(const GozaiRecord& r, const MadeFromRecord& record)
{
    const MadeFromEntry* entry = EntryFor(r, &record, step_);
    opened_ = entry ? std::optional<MadeFromEntry>(*entry) : std::nullopt;
    // A keep stands until the results are made again.
    kept_ = opened_ && opened_->Kept();
}

bool StepMadeFromState::KeptAgainst(const QString& label, const QString& value) const
{
    if (!kept_ || !opened_)
        return false;
    const MadeFromItem* item = Item(opened_->keptAgainst, label);
    return item && SameValue(item->value, value);
}

void StepMadeFromState::Remade()
{
    opened_.reset();
    kept_ = false;
}

void StepMadeFromState::Kept()
{
    kept_ = true;
}

void StepMadeFromState::Record(const GozaiRecord& r, MadeFromRecord& record) const
{
    const MadeFromBasis now = StepBasis(r, step_);
    const bool kept = kept_ && StepHoldsResults(r, step_);
    MadeFromEntry entry;
    entry.made = kept && opened_ ? opened_->made : now;
    // Tests made at one content know the content they were made at.
    const QString madeAt = kept ? ResultsMadeAt(r, step_) : QString();
    for (MadeFromItem& item : entry.made)
        if (item.label == kContentLabel && !madeAt.isEmpty())
            item.value = madeAt;
    if (kept && !SameBasis(entry.made, now))
        entry.keptAgainst = now;
    entry.results = StepResultsDigest(r, step_);
    record.steps[step_] = entry;
}

QString MadeFromQuestion(const QString& subject, const QStringList& changes, const QString& remake, const QString& keep)
{
    // A long list (a target grading of many sieves) is cut: the first lines
    // say what kind of change it is.
    constexpr int kShownLines = 8;
    QStringList lines = changes.mid(0, kShownLines);
    if (changes.size() > kShownLines)
        lines << u"ほか %1 項目"_s.arg(changes.size() - kShownLines);
    return subject + u"\r\n"_s + lines.join(u"\r\n"_s) + u"\r\n\r\n"_s + remake + u"\r\n（いいえ："_s + keep + u"）"_s;
}

QString KeptMadeFromText(const GozaiRecord& r, const MadeFromRecord* record, int step)
{
    const MadeFromEntry* entry = EntryFor(r, record, step);
    if (!entry || !entry->Kept())
        return QString();
    const MadeFromBasis now = StepBasis(r, step);
    QStringList items;
    QString kind;
    for (const MadeFromItem& item : entry->made) {
        const MadeFromItem* current = Item(now, item.label);
        if (current && SameValue(current->value, item.value))
            continue;
        const bool percent = item.label.startsWith(u"配合率"_s) || item.label == kContentLabel ||
                             item.label.startsWith(u"旧アスファルト量"_s);
        const QString value = Shown(&item) + (percent && !TrimBlanks(item.value).isEmpty() ? u"％"_s : u""_s);
        // Items of one kind in a row name the kind once ("配合率 石灰石粉
        // 3.0％・7号砕石 12.6％").
        const qsizetype blank = item.label.indexOf(u' ');
        const QString itemKind = blank > 0 ? item.label.left(blank) : QString();
        items << (!itemKind.isEmpty() && itemKind == kind ? item.label.mid(blank + 1) : item.label) + u" "_s + value;
        kind = itemKind;
    }
    return items.join(u"・"_s);
}
