#include "design/GenbaHaigoSiken.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "data/Ganryo.h"
#include "data/Isiko.h"
#include "data/Sokatuhyo.h"
#include "data/SummaryTables.h"
#include "design/HaigorituData.h"
#include "design/KotuHaigo.h"
#include "design/RironMax.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/LargestRemainder.h"
#include "platform/Errors.h"

using namespace Qt::StringLiterals;

TGenbaHaigoSiken* GenbaHaigoSiken = nullptr;

namespace {

QString At(const QStringList& list, int i)
{
    return i >= 0 && i < list.size() ? list[i] : QString();
}

bool Named(const ShortString<32>& name)
{
    return !name.IsEmpty();
}

// The used sieves of the mixture, one per table row.
QList<int> RowSieves(const GozaiRecord& r)
{
    QList<int> sieves = UsedSieves(r);
    if (sieves.size() > kHotBinPositions)
        sieves.resize(kHotBinPositions);
    return sieves;
}

QStringList PassingTexts(const GozaiRecord& r, const ShortString<8>* bySieve)
{
    QStringList texts;
    for (int sieve : RowSieves(r))
        texts << bySieve[sieve - 1].Str();
    return texts;
}

QString Formatted(const QString& mask, const QString& text)
{
    return FormatFloat(mask, StrToFloatSafe(text));
}

// Every value of the automatic adjustment is kept in four fixed decimals.
using Curr = int64_t;
Curr CurrOf(const QString& text)
{
    return ToCurrency(StrToFloatSafe(text));
}
QString OneDecimal(Curr c)
{
    return FormatC(u"%1.1f"_s, FromCurrency(c));
}

}  // namespace

SiteDecimals SiteDecimalsOf(const QString& value2)
{
    const BlendDecimals blend = DecimalsOf(value2);
    SiteDecimals dec;
    dec.d = blend.d;
    dec.cellMask = blend.mask;
    dec.gradingMask = DecimalMask(blend.d);
    return dec;
}

SiteDecimals SiteDecimalsFromSettings()
{
    return SiteDecimalsOf(ReadRegString(u"value2"_s));
}

QStringList TGenbaHaigoSiken::SieveLabels(const GozaiRecord& r)
{
    QStringList labels;
    for (int sieve = 1; sieve <= kHotBinPositions; ++sieve)
        if (IsSieveUsed(GradingRangeText(r, sieve)))
            labels << SieveColumnHeading(sieve);
    return labels;
}

bool TGenbaHaigoSiken::RecycledTreatedAsOneBin(const GozaiRecord& r)
{
    return Named(r.RecycledMaster[0].Name) && Named(r.RecycledMaster[1].Name) && r.RecycledAsOneBin != 0;
}

HotBinColumn TGenbaHaigoSiken::RecycledAsOneBinColumn(const GozaiRecord& r)
{
    const double r1 = StrToFloatSafe(r.LabMix.Recycled[0].Outer.Str());
    const double r2 = StrToFloatSafe(r.LabMix.Recycled[1].Outer.Str());
    HotBinColumn col;
    col.name = u"再生骨材"_s;
    col.ratio = FormatFloat(u"0.0"_s, RoundDigits(1, r1 + r2));
    // Without laboratory percentages the shares are undefined; the column
    // then shows the plain mean of the two gradings (its ratio is 0 anyway).
    const double sum = r1 + r2;
    const double share1 = sum != 0 ? r1 / sum : 0.5;
    const double share2 = sum != 0 ? r2 / sum : 0.5;
    bool seen1 = false, seen2 = false;
    for (int sieve : RowSieves(r)) {
        const QString t1 = r.RecycledTest[0].Value.Passing[sieve - 1].Str();
        const QString t2 = r.RecycledTest[1].Value.Passing[sieve - 1].Str();
        if (GradingRangeText(r, sieve) == "-"_L1) {
            col.passing << t1;
            continue;
        }
        // Until an aggregate has a passing at this or a coarser sieve it
        // passes whole; after its first one a blank passes nothing.
        seen1 = seen1 || !t1.isEmpty();
        seen2 = seen2 || !t2.isEmpty();
        const double p1 = seen1 ? StrToFloatSafe(t1) : 100;
        const double p2 = seen2 ? StrToFloatSafe(t2) : 100;
        col.passing << FormatFloat(u"0.0"_s, RoundDigits(1, share1 * p1 + share2 * p2));
    }
    return col;
}

namespace {

// The material columns with every ratio as the laboratory mix gives it,
// in the decimals of the setting value2 given.
MaterialColumns LabMaterialColumns(const GozaiRecord& r, const QString& value2)
{
    MaterialColumns out;
    auto add = [&](const HotBinColumn& col) {
        if (out.columns.size() < kHotBinColumns)
            out.columns << col;
        else
            out.leftOut << col.name;
    };
    for (const QString& bin : PlantBinNames(r))
        add({bin, QString(), QStringList()});
    out.binCount = int(out.columns.size());

    const LabMixRecord& lab = r.LabMix;
    if (TGenbaHaigoSiken::RecycledTreatedAsOneBin(r)) {
        add(TGenbaHaigoSiken::RecycledAsOneBinColumn(r));
    } else {
        for (int k = 0; k < 2; ++k)
            if (Named(r.RecycledMaster[k].Name))
                add({r.RecycledMaster[k].Name.Str(), lab.Recycled[k].Outer.Str(),
                     PassingTexts(r, r.RecycledTest[k].Value.Passing)});
    }

    const SiteDecimals dec = SiteDecimalsOf(value2);
    const bool bothStones = Named(r.StonePowderMaster[0].Name) && Named(r.StonePowderMaster[1].Name);
    // A ratio not above 0 is none, as the theoretical maximum density reads it.
    const double fa = FillerRatio(r.FARitu.Str());
    double stoneTotal = 0;
    if (fa > 0 && (Named(r.StonePowderMaster[0].Name) || Named(r.StonePowderMaster[1].Name))) {
        // The stone powder the F/A ratio asks for, in % of the aggregate,
        // less the pigment. Its decimals are value2's whole number; without
        // one the window's decimals serve.
        int32_t n = dec.d;
        int32_t whole = 0;
        if (TryStrToInt(value2, whole))
            n = whole;
        const double ac = StrToFloatSafe(lab.SetAsphaltContent.Str());
        const double pg = StrToFloatSafe(lab.Pigment.Outer.Str());
        if (100 - ac == 0)
            throw EZeroDivide();
        stoneTotal = RoundDigits(n, fa * ac) / (100 - ac) * 100 - pg;
    }
    for (int k = 0; k < 2; ++k) {
        if (!Named(r.StonePowderMaster[k].Name))
            continue;
        double ratio = StrToFloatSafe(lab.StonePowder[k].Outer.Str());
        if (fa > 0) {
            ratio = stoneTotal;
            if (bothStones) {
                // Two stone powders share the F/A amount as the laboratory
                // mix shares them (half each without laboratory values).
                const double s1 = StrToFloatSafe(lab.StonePowder[0].Outer.Str());
                const double s2 = StrToFloatSafe(lab.StonePowder[1].Outer.Str());
                const double own = k == 0 ? s1 : s2;
                ratio = s1 + s2 != 0 ? stoneTotal * own / (s1 + s2) : stoneTotal / 2;
            }
        }
        add({r.StonePowderMaster[k].Name.Str(), FormatStored(dec.gradingMask, ratio),
             PassingTexts(r, r.StonePowderTest[k].Value.Sieve)});
    }
    if (Named(r.PigmentMaster.Name))
        add({r.PigmentMaster.Name.Str(), Formatted(u"0.00"_s, lab.Pigment.Outer.Str()),
             PassingTexts(r, r.PigmentTest.Value.Sieve)});
    return out;
}

}  // namespace

MaterialColumns TGenbaHaigoSiken::BuildMaterialColumns(const GozaiRecord& r)
{
    // The columns that bypass the bins are the laboratory mix's at every
    // show: the test is made for the mix the laboratory designed, so whether
    // a stored test still follows it is a comparison (FollowsLabMix).
    return LabMaterialColumns(r, ReadRegString(u"value2"_s));
}

namespace {

// A ratio as StoreTable keeps it: in the ratio mask, empty when not above 0.
QString StoredRatio(const SiteDecimals& dec, const QString& text)
{
    const double ratio = StrToFloatSafe(text);
    return ratio > 0 ? FormatFloat(dec.cellMask, ratio) : QString();
}

// A stored text in the decimals given.
QString Reformatted(const SiteDecimals& dec, const QString& text)
{
    return text.isEmpty() ? text : Formatted(dec.cellMask, text);
}

}  // namespace

namespace {

// Where the stored test's columns that bypass the bins begin: after its
// first column that is empty or named as one of those columns now. Before
// it stand the bins of the plant the test was stored with.
int StoredBinCount(const GozaiRecord& r, const MaterialColumns& now)
{
    QStringList materials;
    for (int c = now.binCount; c < now.columns.size(); ++c) {
        ShortString<32> name;
        name.Set(now.columns[c].name);
        materials << name.Str();
    }
    for (int at = 0; at < kHotBinColumns; ++at) {
        const HotBinRecord& bin = r.SiteMixTestBlock.HotBin[at];
        if (bin.Name.IsEmpty() || materials.contains(bin.Name.Str()))
            return at;
    }
    return kHotBinColumns;
}

// The stored columns that bypass the bins hold what the laboratory mix
// gives now, read from the column after the plant's bins as they are now,
// or, with `afterStoredBins`, after the bins the test was stored with; then
// no column of a material the laboratory mix no longer has may follow.
bool StoredLabColumnsFollow(const GozaiRecord& r, bool afterStoredBins)
{
    const QString value2 = ReadRegString(u"value2"_s);
    const SiteDecimals dec = SiteDecimalsOf(value2);
    // The laboratory's columns in the decimals a ratio was stored with:
    // those of the setting now, or of the setting it was stored under, so
    // that a change of the window's decimals alone is no change of the test.
    std::map<int, MaterialColumns> labAt;
    auto lab = [&](int d) -> const MaterialColumns& {
        auto it = labAt.find(d);
        if (it == labAt.end())
            it = labAt.emplace(d, LabMaterialColumns(r, d == dec.d ? value2 : QString::number(d))).first;
        return it->second;
    };
    try {
        const MaterialColumns& now = lab(dec.d);
        const int first = afterStoredBins ? StoredBinCount(r, now) : now.binCount;
        // Names and ratios: the gradings are the materials' own tests, which
        // the laboratory mix does not set.
        for (int c = now.binCount; c < now.columns.size(); ++c) {
            const int at = first + c - now.binCount;
            if (at >= kHotBinColumns)
                return false;
            const HotBinRecord& bin = r.SiteMixTestBlock.HotBin[at];
            ShortString<32> name;
            name.Set(now.columns[c].name);
            if (bin.Name.Str() != name.Str())
                return false;
            const QString stored = bin.Ratio.Str();
            const int dot = int(stored.indexOf(u'.'));
            const int d = stored.isEmpty() ? dec.d : dot < 0 ? 0 : int(stored.size()) - dot - 1;
            if (d > 3)
                return false;
            const SiteDecimals storedDec = SiteDecimalsOf(QString::number(d));
            if (Reformatted(storedDec, stored) != StoredRatio(storedDec, lab(d).columns.value(c).ratio))
                return false;
        }
        // A column after the laboratory's is a material the mixture no
        // longer has: its share is still in the stored blend.
        const int after = first + int(now.columns.size()) - now.binCount;
        if (after < kHotBinColumns && !r.SiteMixTestBlock.HotBin[after].Name.IsEmpty())
            return false;
    } catch (const AppError&) {
        // No laboratory values to follow (the F/A ratio at a set content of
        // 100): nothing stored can be taken for them.
        return false;
    }
    return true;
}

}  // namespace

bool TGenbaHaigoSiken::FollowsLabMix(const GozaiRecord& r)
{
    return StoredLabColumnsFollow(r, false);
}

bool TGenbaHaigoSiken::LabMixChangedSince(const GozaiRecord& r)
{
    return !StoredLabColumnsFollow(r, true);
}

bool TGenbaHaigoSiken::BinsFollowPlant(const GozaiRecord& r)
{
    const QStringList bins = PlantBinNames(r);
    for (int at = 0; at < bins.size() && at < kHotBinColumns; ++at) {
        ShortString<32> name;
        name.Set(bins[at]);
        if (r.SiteMixTestBlock.HotBin[at].Name.Str() != name.Str())
            return false;
    }
    return true;
}

bool TGenbaHaigoSiken::MadeForEarlierBins(const GozaiRecord& r)
{
    return TestStarted(r) && !LabMixChangedSince(r) && (!FollowsLabMix(r) || !BinsFollowPlant(r));
}

bool TGenbaHaigoSiken::MadeFromEarlierLabMix(const GozaiRecord& r)
{
    return StoredTablePasses(r) && !FollowsLabMix(r) && LabMixChangedSince(r);
}

bool TGenbaHaigoSiken::StoredTestReady(const GozaiRecord& r)
{
    return StoredTablePasses(r) && FollowsLabMix(r) && BinsFollowPlant(r);
}

bool TGenbaHaigoSiken::TestStarted(const GozaiRecord& r)
{
    for (const HotBinRecord& bin : r.SiteMixTestBlock.HotBin)
        if (!bin.Name.IsEmpty())
            return true;
    return false;
}

QString TGenbaHaigoSiken::NotReadyText(const GozaiRecord& r)
{
    if (StoredTestReady(r))
        return QString();
    // A test that no longer follows the laboratory mix is told as such,
    // passed or not: that is what the user has to take up first. Its
    // columns may also have moved with the plant's bins alone, the
    // laboratory mix unchanged: then it is the bins that are told.
    if ((StoredTablePasses(r) || TestStarted(r)) && !FollowsLabMix(r))
        return LabMixChangedSince(r) ? u"現場配合試験が以前の室内配合で作られています。"_s
                                     : u"現場配合試験がプラントの以前のビンで作られています。"_s;
    // A bin renamed in the plant window since leaves the columns where they
    // were, under names the plant no longer has.
    if (TestStarted(r) && !BinsFollowPlant(r))
        return u"現場配合試験がプラントの以前のビンで作られています。"_s;
    return u"現場配合試験の合成粒度が、最も粗いフルイ目で 100 になっていません。"_s;
}

bool TGenbaHaigoSiken::StoredTablePasses(const GozaiRecord& r)
{
    return NextEnabled(r.SiteMixTestBlock.BlendedGrading[0].Str());
}

void TGenbaHaigoSiken::StoreTable(GozaiRecord& r, const HotBinTable& t)
{
    SiteMixTestBlockRecord& block = r.SiteMixTestBlock;
    const SiteDecimals dec = SiteDecimalsFromSettings();
    const int used = CountUsedSieves(r);
    for (int c = 0; c < kHotBinColumns; ++c) {
        HotBinRecord& bin = block.HotBin[c];
        bin.Name.Clear();
        bin.Ratio.Clear();
        for (int i = 0; i < kHotBinPositions; ++i) {
            bin.Passing[i].Clear();
            bin.Weighted[i].Clear();
        }
        if (c >= t.columns.size())
            continue;
        const HotBinColumn& col = t.columns[c];
        bin.Name.Set(col.name);
        bin.Ratio.Set(StoredRatio(dec, col.ratio));
        for (int i = 0; i < kHotBinPositions && i < used; ++i)
            if (!At(col.passing, i).isEmpty())
                bin.Passing[i].Set(Formatted(dec.cellMask, col.passing[i]));
    }
    for (int i = 0; i < kHotBinPositions; ++i) {
        block.SieveLabel[i].Set(At(t.labels, i));
        block.BlendedGrading[i].Set(At(t.blended, i));
        block.TargetGrading[i].Set(At(t.target, i));
    }
}

HotBinTable TGenbaHaigoSiken::ShowTable(const GozaiRecord& r)
{
    const SiteMixTestBlockRecord& block = r.SiteMixTestBlock;
    const SiteDecimals dec = SiteDecimalsFromSettings();
    auto shown = [&](const QString& text) { return text.isEmpty() ? text : Formatted(dec.cellMask, text); };
    HotBinTable t;
    for (const HotBinRecord& bin : block.HotBin) {
        HotBinColumn col{bin.Name.Str(), shown(bin.Ratio.Str()), {}};
        for (const auto& p : bin.Passing)
            col.passing << shown(p.Str());
        t.columns << col;
    }
    for (int i = 0; i < kHotBinPositions; ++i) {
        t.labels << block.SieveLabel[i].Str();
        t.blended << block.BlendedGrading[i].Str();
        t.target << block.TargetGrading[i].Str();
    }
    return t;
}

QList<double> TGenbaHaigoSiken::ComputeTargetBlend(const GozaiRecord& r, const SiteDecimals& dec)
{
    int n = 0;
    for (const auto& column : r.KotuHaigoTable)
        if (!column[0].IsEmpty())
            ++n;
    const int m = qMin(CountUsedSieves(r), kHotBinPositions);
    const int ratioRow = r.HijyuhoseiSentaku == 1 ? 1 : 4;
    // The products unrounded and their sum rounded once, as the blending
    // step and the report's blend tables take them: the target is the
    // blend's own grading, not one of its own.
    QList<QList<double>> products(m);
    for (int a = 0; a < n; ++a) {
        const double ratio = StrToFloatSafe(r.HijyuhoseiTable[a + 1][ratioRow].Str());
        bool seen = false;
        for (int k = 0; k < m; ++k) {
            const QString passing = r.KotuHaigoTable[a][k + 2].Str();
            const double term = NamingOutOfRange(
                [&] {
                    return PassingOutOfRangeText(r.KotuHaigoTable[a][0].Str(),
                                                 SieveColumnHeading(UsedSieves(r).value(k)), passing, u"目標粒度"_s);
                },
                [&] {
                    const double product = StrToFloatSafe(passing) * ratio / 100;
                    RoundDigits(dec.d, product);
                    return product;
                });
            if (term > 0) {
                products[k] << term;
                seen = true;
            } else if (!seen) {
                products[k] << ratio;  // blank coarse sieves pass whole
            }
        }
    }
    QList<double> target(kHotBinPositions, 0.0);
    for (int k = 0; k < m; ++k)
        target[k] = RoundToTotal(products[k], dec.d).total;
    return target;
}

void TGenbaHaigoSiken::ComputeHotBinBlend(GozaiRecord& r)
{
    const SiteDecimals dec = SiteDecimalsFromSettings();
    const QString calcNone = ReadRegString(u"CalcNoneRyudoKikaku"_s);
    SiteMixTestBlockRecord& block = r.SiteMixTestBlock;

    const QList<double> target = ComputeTargetBlend(r, dec);
    int k = 0;
    for (int sieve = 1; sieve <= kHotBinPositions; ++sieve) {
        const QString range = GradingRangeText(r, sieve);
        if (!IsSieveUsed(range))
            continue;
        const bool dash = calcNone != "FALSE"_L1 && range == "-"_L1;
        block.TargetGrading[k].Set(dash ? u"-"_s : FormatStored(dec.gradingMask, target[k]));
        ++k;
    }

    const int decimals = DecimalCount(dec.gradingMask);
    QList<double> sum(kHotBinPositions, 0.0);
    for (HotBinRecord& bin : block.HotBin) {
        if (bin.Name.IsEmpty())
            continue;
        const double ratio = StrToFloatSafe(bin.Ratio.Str());
        bool seen = false;
        for (int i = 0; i < kHotBinPositions; ++i) {
            const double p = StrToFloatSafe(bin.Passing[i].Str());
            if (p != 0 || !seen) {
                // Before the bin's first passing it passes whole.
                const double w = NamingOutOfRange(
                    [&] {
                        return PassingOutOfRangeText(bin.Name.Str(), block.SieveLabel[i].Str(), bin.Passing[i].Str(),
                                                     u"合成粒度"_s);
                    },
                    [&] { return RoundDigits(decimals, p != 0 ? ratio * p / 100 : ratio); });
                bin.Weighted[i].Set(FormatFloat(dec.gradingMask, w));
                sum[i] += StrToFloatSafe(bin.Weighted[i].Str());
                seen = seen || p != 0;
            } else {
                bin.Weighted[i].Clear();
            }
        }
    }
    for (int i = 0; i < kHotBinPositions; ++i) {
        const bool dash = block.TargetGrading[i].Str() == "-"_L1 && calcNone == "TRUE"_L1;
        block.BlendedGrading[i].Set(dash ? u"-"_s : FormatFloat(dec.gradingMask, sum[i]));
    }
}

bool TGenbaHaigoSiken::NextEnabled(const QString& coarsestBlended)
{
    return StrToFloatSafe(coarsestBlended) == 100 || coarsestBlended.trimmed() == "-"_L1;
}

QList<SiteColumnKind> TGenbaHaigoSiken::ColumnKinds(const GozaiRecord& r)
{
    // In the order LabMaterialColumns lays the columns out.
    QList<SiteColumnKind> kinds(PlantBinNames(r).size(), SiteColumnKind::Bin);
    if (RecycledTreatedAsOneBin(r)) {
        kinds << SiteColumnKind::RecycledAsOneBin;
    } else {
        for (const auto& master : r.RecycledMaster)
            if (Named(master.Name))
                kinds << SiteColumnKind::Recycled;
    }
    for (const auto& master : r.StonePowderMaster)
        if (Named(master.Name))
            kinds << SiteColumnKind::StonePowder;
    if (Named(r.PigmentMaster.Name))
        kinds << SiteColumnKind::Pigment;
    if (kinds.size() > kHotBinColumns)
        kinds.resize(kHotBinColumns);
    return kinds;
}

namespace {

// The sieve slot is one of those the material's registration takes values at.
template <size_t N>
bool RegisteredSieve(const std::array<SieveValueRow, N>& rows, int slot)
{
    for (const SieveValueRow& row : rows)
        if (row.sieveSlot >= 0 && row.sieveSlot == slot)
            return true;
    return false;
}

QString Quoted(const QString& name)
{
    return u"「"_s + name + u"」"_s;
}

// Why a column taken from a material's test keeps the blend off 100 at the
// coarsest sieve (number `sieve`, labelled `label`), and where the user
// changes it: the table does not take typing there.
QString TakenColumnText(const GozaiRecord& r, SiteColumnKind kind, const QString& name, int sieve, const QString& label,
                        const QString& passing)
{
    const QString where = Quoted(name) + u"のフルイ目 %1 の通過率 %2 は"_s.arg(label, passing);
    const QString fixed = u"のため、この表では変えられません。"_s;
    auto opened = [](const QString& button, const QString& window, const QString& what) {
        return u"総括表の「%1」ボタンで開く「%2」で%3を見直し、「保存して閉じる」を押して下さい。"_s.arg(button, window,
                                                                                                         what);
    };
    switch (kind) {
    case SiteColumnKind::Recycled:
        return where + u"再生骨材の試験値"_s + fixed + opened(u"再生骨材"_s, u"再生骨材の登録"_s, u"粒度"_s);
    case SiteColumnKind::RecycledAsOneBin: {
        // The one bin's grading comes from both recycled aggregates: those
        // that do not pass this sieve whole are the ones to look at.
        QStringList off, both;
        for (int k = 0; k < 2; ++k) {
            const QString text = r.RecycledTest[k].Value.Passing[sieve - 1].Str().trimmed();
            both << Quoted(r.RecycledMaster[k].Name.Str());
            if (!text.isEmpty() && StrToFloatSafe(text) != 100)
                off << both.last();
        }
        if (off.isEmpty())
            off = both;
        return where + off.join(u"と"_s) + u"の試験値から求めた値"_s + fixed +
               opened(u"再生骨材"_s, u"再生骨材の登録"_s, off.join(u"と"_s) + u"の粒度"_s);
    }
    case SiteColumnKind::StonePowder:
    case SiteColumnKind::Pigment: {
        const bool stone = kind == SiteColumnKind::StonePowder;
        const QString material = stone ? u"石粉"_s : u"顔料"_s;
        const QString text = where + material + u"の試験値"_s + fixed;
        // A value at a sieve the registration has no row for cannot be
        // changed there either: the text says no more than is so.
        if (!(stone ? RegisteredSieve(TIsiko::Rows, sieve - 1) : RegisteredSieve(TGanryo::Rows, sieve - 1)))
            return text;
        return text + opened(material, material + u"の登録"_s, u"フルイ目 %1 の性状値"_s.arg(label));
    }
    case SiteColumnKind::Bin: break;
    }
    return QString();
}

}  // namespace

QString TGenbaHaigoSiken::NextBlockedText(const GozaiRecord& r, const QList<HotBinColumn>& shown,
                                          const QString& coarsestLabel, const QString& coarsestBlended)
{
    if (NextEnabled(coarsestBlended))
        return QString();
    const QList<SiteColumnKind> kinds = ColumnKinds(r);
    // Ratios that do not make 100 are said as the blending step says them,
    // unless the plant names no bin: then there is no ratio to type at all.
    QStringList ratios;
    for (const HotBinColumn& col : shown)
        ratios << col.ratio;
    const BlendDecimals dec = DecimalsOf(ReadRegString(u"value2"_s));
    const QString ratiosOff = TKotuHaigo::NextBlockedText(TKotuHaigo::RatioTotal(ratios), dec);
    if (!ratiosOff.isEmpty()) {
        if (kinds.contains(SiteColumnKind::Bin))
            return ratiosOff;
        const QString plant = MixturePlant(r).Name.Str().trimmed();
        return u"プラント"_s + (plant.isEmpty() ? QString() : Quoted(plant)) +
               u"にビン名がないため、ビンの配合率を入力する列がなく、「次へ＞」には進めません。"
               u"総括表の「プラント」ボタンで開く「プラントの登録」で「ビン名」を入力し、「登録」を押して下さい。"_s;
    }

    // With 100, it is a column that does not pass the coarsest sieve whole
    // (a blank or 0 there passes whole, a column without a share moves
    // nothing). A bin's passing is typed here; a taken column's is not.
    const QString blended = coarsestBlended.trimmed();
    QStringList lines = {u"最も粗いフルイ目 %1 の合成粒度が %2 で 100 ではないため、「次へ＞」には進めません。"_s.arg(
        coarsestLabel, blended.isEmpty() ? u"空欄"_s : blended)};
    const int sieve = RowSieves(r).value(0, 0);
    QStringList bins;
    for (int c = 0; c < shown.size(); ++c) {
        const QString passing = At(shown[c].passing, 0).trimmed();
        const double p = StrToFloatSafe(passing);
        if (p == 0 || p == 100 || StrToFloatSafe(shown[c].ratio) <= 0)
            continue;
        const SiteColumnKind kind = kinds.value(c, SiteColumnKind::Bin);
        if (kind == SiteColumnKind::Bin || sieve == 0)
            bins << Quoted(shown[c].name);
        else
            lines << TakenColumnText(r, kind, shown[c].name, sieve, coarsestLabel, passing);
    }
    if (lines.size() > 1 && !bins.isEmpty())
        lines << bins.join(u"、"_s) + u"もフルイ目 %1 の通過率が 100 ではありません。"_s.arg(coarsestLabel);
    return lines.join(u'\n');
}

QString TGenbaHaigoSiken::CompletedRatio(const QStringList& otherRatios, const QString& value2)
{
    return TKotuHaigo::CompletedRatio(otherRatios, SiteDecimalsOf(value2).cellMask);
}

BinAdjustResult TGenbaHaigoSiken::AdjustBinRatios(const QStringList& labels, const QList<BinRatioColumn>& columns,
                                                  const QStringList& targets)
{
    CheckBlendRatios(columns);
    const int n = int(columns.size());
    const int s = int(labels.size());
    BinAdjustResult result;

    // Passings per column and row; a blank coarser than a whole 100 passes whole.
    QList<QList<Curr>> passing(n, QList<Curr>(s, 0));
    QList<Curr> ratio(n, 0);
    QList<QString> ratioText(n);
    QList<double> fineness(n, 0.0);
    // A computation with column j's passing at row k; one it cannot finish
    // is refused by the column, the sieve and the passing.
    auto naming = [&](int j, int k, const QString& result, const auto& compute) {
        return NamingOutOfRange(
            [&] {
                return AutoBlendOutOfRangeText(
                    PassingOutOfRangeText(columns[j].name, At(labels, k), At(columns[j].passing, k), result));
            },
            compute);
    };
    for (int j = 0; j < n; ++j) {
        const BinRatioColumn& col = columns[j];
        ratioText[j] = col.ratio;
        ratio[j] = CurrOf(col.ratio);
        bool whole = false;
        for (int k = s - 1; k >= 0; --k) {
            const QString text = At(col.passing, k);
            if (text.isEmpty() && whole)
                passing[j][k] = 100 * kCurrencyUnit;
            else
                passing[j][k] = naming(j, k, u"粒度"_s, [&] { return CurrOf(text); });
            whole = whole || (!text.isEmpty() && CurrOf(text) == 100 * kCurrencyUnit);
        }
        for (int k = 0; k < s; ++k)
            fineness[j] += (100 - FromCurrency(passing[j][k])) / 100;
    }
    QList<Curr> target(s, 0);
    for (int k = 0; k < s; ++k)
        target[k] = NamingOutOfRange(
            [&] {
                return AutoBlendOutOfRangeText(u"フルイ目 %1 の目標粒度 %2 は大きすぎて計算できません。"_s.arg(
                    At(labels, k), At(targets, k).trimmed()));
            },
            [&] { return CurrOf(At(targets, k)); });
    auto column = [&](const QString& label) { return int(labels.indexOf(label)); };
    auto passesMaterial = [&](int j) { return fineness[j] < s; };
    int finest = -1;  // the first column that is mostly fines
    for (int j = 0; j < n && finest < 0; ++j)
        if (fineness[j] < 1.0)
            finest = j;

    QList<Curr> blended(s, 0);
    auto recalc = [&] {
        for (int k = 0; k < s; ++k) {
            Curr sum = 0;
            for (int j = 0; j < n; ++j)
                sum += naming(j, k, u"合成粒度"_s, [&] {
                    return ToCurrency(RoundDigits(1, FromCurrency(passing[j][k]) * FromCurrency(ratio[j]) / 100));
                });
            blended[k] = sum;
        }
    };
    auto setRatio = [&](int j, Curr value) {
        ratioText[j] = OneDecimal(value);
        ratio[j] = CurrOf(ratioText[j]);
    };

    static const QStringList controls = {u"75μ"_s, u"2.36"_s, u"4.75"_s, u"13.2"_s, u"19.0"_s};
    bool converged = false;
    int rounds = 0;
    QList<AutoBlendStep> steps;  // those of the latest round
    int rest = -1;
    bool settled = false;
    // The first step that set a ratio outside 0 to 100, where a passing next
    // to nothing sends the ratios beyond any number (as the blending step's).
    AutoBlendFailure runaway;
    try {
        while (rounds < 11 && !converged) {
            steps.clear();
            const QList<QString> before = ratioText;
            QList<bool> fixed(n);
            for (int j = 0; j < n; ++j)
                fixed[j] = columns[j].fixed;
            int free = 0;
            for (int j = 0; j < n; ++j)
                if (!fixed[j] && passesMaterial(j))
                    ++free;
            // With the fines column kept, the 75μ sieve is left as it is.
            int control = finest >= 0 && fixed[finest] ? 1 : 0;
            for (int step = 0; step < free - 1 && control < controls.size(); ++step, ++control) {
                const int c = column(controls[control]);
                if (c < 0) {
                    result.missingSieve = controls[control];
                    result.ratios.clear();
                    for (const BinRatioColumn& col : columns)
                        result.ratios << col.ratio;
                    return result;
                }
                int best = -1;
                Curr most = 0;
                for (int j = 0; j < n; ++j)
                    if (!fixed[j] && passing[j][c] > most) {
                        best = j;
                        most = passing[j][c];
                    }
                if (best >= 0) {
                    // A passing next to nothing asks for a ratio beyond any number.
                    naming(best, c, u"目標粒度 %1 に合わせる配合率"_s.arg(At(targets, c).trimmed()), [&] {
                        const double delta =
                            RoundDigits(1, FromCurrency(target[c] - blended[c]) * 100 / FromCurrency(passing[best][c]));
                        setRatio(best, ratio[best] + ToCurrency(delta));
                    });
                    fixed[best] = true;
                    steps.append({best, controls[control]});
                    const double set = FromCurrency(ratio[best]);
                    if (runaway.column < 0 && (set < 0 || set > 100))
                        runaway = {best, controls[control], false, -1, set, steps};
                }
                recalc();
            }
            rest = -1;
            for (int j = 0; j < n && rest < 0; ++j)
                if (!fixed[j] && passesMaterial(j))
                    rest = j;
            if (rest >= 0) {
                Curr kept = 0;
                for (int j = 0; j < n; ++j)
                    if (fixed[j])
                        kept += ratio[j];
                setRatio(rest, 100 * kCurrencyUnit - kept);
            }
            recalc();
            ++rounds;
            settled = ratioText == before;

            converged = true;
            for (int i = 0; i < 3; ++i) {
                const int c = column(controls[i]);
                if (c < 0 || (i == 0 && finest >= 0 && fixed[finest]))
                    continue;
                if (blended[c] != target[c])
                    converged = false;
            }
        }
    } catch (const AppError&) {
        if (runaway.column < 0)
            throw;
        for (const BinRatioColumn& col : columns)
            result.ratios << col.ratio;
        result.rounds = rounds;
        result.placed = false;
        result.failure = runaway;
        return result;
    }
    result.ratios = ratioText;
    result.rounds = rounds;
    result.converged = converged;
    result.settled = settled;
    QList<double> ratios;
    QList<bool> counted;
    for (int j = 0; j < n; ++j) {
        ratios << FromCurrency(ratio[j]);
        counted << !columns[j].name.isEmpty();
        if (counted[j] && (ratios[j] < 0 || ratios[j] > 100))
            result.placed = false;
    }
    if (!result.placed)
        result.failure = LocateAutoBlendFailure(ratios, counted, steps, rest);
    return result;
}

bool TGenbaHaigoSiken::SolverKeepsFixed(const GozaiRecord& r, const QString& name)
{
    const ShortString<32>* kept[5] = {&r.StonePowderMaster[0].Name, &r.StonePowderMaster[1].Name, &r.PigmentMaster.Name,
                                      &r.RecycledMaster[0].Name, &r.RecycledMaster[1].Name};
    for (const ShortString<32>* k : kept)
        if (Named(*k) && k->Str() == name)
            return true;
    return false;
}

namespace {

QString SolverRefusal(const QStringList& labels, const QList<BinRatioColumn>& columns, const QList<int>& taking,
                      const QStringList& targets, int sieves)
{
    // Far beyond a percentage; below it the smallest passing is the cause.
    constexpr double kFar = 1000;
    double farthest = kFar, smallest = 0;
    int farColumn = -1, farSieve = -1, smallColumn = -1, smallSieve = -1;
    for (int s = 0; s < sieves; ++s) {
        const double target = std::fabs(StrToFloatSafe(At(targets, s)));
        if (target > farthest) {
            farthest = target;
            farSieve = s;
            farColumn = -1;
        }
        for (int j : taking) {
            const double p = std::fabs(StrToFloatSafe(At(columns[j].passing, s)));
            if (p > farthest) {
                farthest = p;
                farSieve = s;
                farColumn = j;
            }
            if (p > 0 && (smallColumn < 0 || p < smallest)) {
                smallest = p;
                smallColumn = j;
                smallSieve = s;
            }
        }
    }
    const QString result = u"配合率"_s;
    QString why;
    if (farSieve >= 0 && farColumn < 0)
        why = u"フルイ目 %1 の目標粒度 %2 では、%3が計算できる数値の範囲を超えます。"_s.arg(
            At(labels, farSieve), At(targets, farSieve).trimmed(), result);
    else if (farSieve >= 0)
        why = PassingOutOfRangeText(columns[farColumn].name, At(labels, farSieve),
                                    At(columns[farColumn].passing, farSieve), result);
    else if (smallColumn >= 0)
        why = PassingOutOfRangeText(columns[smallColumn].name, At(labels, smallSieve),
                                    At(columns[smallColumn].passing, smallSieve), result);
    else
        why = u"配合率が計算できる数値の範囲を超えます。"_s;
    return AutoBlendOutOfRangeText(why);
}

}  // namespace

QStringList TGenbaHaigoSiken::SolveBinRatios(const QStringList& labels, const QList<BinRatioColumn>& columns,
                                             const QStringList& targets, const QStringList& blended, int usedSieves,
                                             int d)
{
    CheckBlendRatios(columns);
    QStringList ratios;
    QList<int> taking;  // the columns handed to the solver
    for (int j = 0; j < columns.size(); ++j) {
        ratios << columns[j].ratio;
        bool hasPassing = false;
        for (const QString& p : columns[j].passing)
            hasPassing = hasPassing || !p.isEmpty();
        if (!columns[j].name.isEmpty() && hasPassing && taking.size() < 11)
            taking << j;
    }
    if (taking.isEmpty())
        return ratios;
    THaigorituData data{};
    for (int s = 0; s < 21; ++s) {
        data.target[s] = StrToFloatSafe(At(targets, s));
        data.blended[s] = StrToFloatSafe(At(blended, s));
    }
    for (int k = 0; k < taking.size(); ++k) {
        const BinRatioColumn& col = columns[taking[k]];
        data.ratio[k] = StrToFloatSafe(col.ratio);
        data.fixed[k] = col.fixed;
        for (int s = 0; s < 21; ++s)
            data.passing[k][s] = StrToFloatSafe(At(col.passing, s));
    }
    int control = int(labels.indexOf(u"2.36"_s));
    if (control < 0)
        control = int(labels.indexOf(u"4.75"_s));
    const int sieves = qMin(usedSieves, 21);
    // A ratio beyond any number comes of a value no test gives: the farthest
    // from 0 of the passings and targets, or else the passing next to
    // nothing the solver divides by, named in place of the rounding's text.
    NamingOutOfRange([&] { return SolverRefusal(labels, columns, taking, targets, sieves); },
                     [&] { SolveHaigoritu(int(taking.size()), sieves, d, control < 0 ? 1 : control + 1, data); });
    for (int k = 0; k < taking.size(); ++k)
        ratios[taking[k]] = FormatStored(u"0.0"_s, data.ratio[k]);
    return ratios;
}
