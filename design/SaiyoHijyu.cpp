#include "design/SaiyoHijyu.h"

#include "app/Sokatuhyo.h"
#include "data/MaterialSlot.h"
#include "data/Sinkotuzai.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/Trim.h"

using namespace SokatuhyoOffsets;

TSaiyoHijyu* SaiyoHijyu = nullptr;

namespace {

// Densities of the material test records, by their offsets in the record.
constexpr int kAsphaltDensity = 1177;          // "密度[15℃]", column "新アス"
constexpr int kModifierDensity = 2035;
constexpr int kRecyclingAdditiveDensity = 2332;
constexpr int kStonePowderDensity = 2646;      // + 319 s
constexpr int kStonePowderTestSize = 319;
constexpr int kPigmentDensity = 4162;
constexpr int kAdditiveMaterialDensity = 4818;
constexpr int kNewAggregateProperties = 5035 + 183;  // + 237 k: apparent, second, third, absorption
constexpr int kNewAggregateTestSize = 237;
constexpr int kRecycledDensity = 9074 + 201;  // + 219 k
constexpr int kRecycledTestSize = 219;

QString Name32(const GozaiRecord& r, int offset) { return RecordText<32>(r, offset).Str(); }
QString Text16(const GozaiRecord& r, int offset) { return RecordText<16>(r, offset).Str(); }
QString Text8(const GozaiRecord& r, int offset) { return RecordText<8>(r, offset).Str(); }

}  // namespace

QString TSaiyoHijyu::GetSaiyoMitudo(const QString& name) const { return GetSaiyoMitudo(Gozai->Data, name); }

QString TSaiyoHijyu::CalcKValue(const QString& name, double value) const
{
    return CalcKValue(Gozai->Data, name, value);
}

QString TSaiyoHijyu::GetSaiyoMitudo(const GozaiRecord& r, const QString& name)
{
    QString density;
    for (int i = 0; i < kSaiyoRows; ++i)
        if (r.SaiyoZairyoName[i].Str() == name)
            density = TrimBlanks(r.SaiyoMitudo[i].Str());
    return density;
}

QString TSaiyoHijyu::CalcKValue(const GozaiRecord& r, const QString& name, double value)
{
    const double a = StrToFloatDef0(GetSaiyoMitudo(r, TrimBlanks(name)));
    if (a == 0)
        return QString();
    return FormatFloat(QStringLiteral("0.000"), RoundDigits(3, value / a));
}

QString TSaiyoHijyu::AdoptedAggregateDensity(const QString& apparent, const QString& second,
                                             const QString& absorption, int rule, bool coarse)
{
    if (StrToFloatDef0(absorption) > 1.5 && (rule == 0 || (rule == 1 && coarse))) {
        const int mean = RoundHalfAway(
            (RoundHalfAway(StrToFloatDef0(apparent) * 1000) + RoundHalfAway(StrToFloatDef0(second) * 1000)) / 2.0);
        return FormatFloat(QStringLiteral("0.000"), mean / 1000.0);
    }
    return apparent;
}

QList<SaiyoHijyuRow> TSaiyoHijyu::Refill(const GozaiRecord& r, int rule)
{
    QList<SaiyoHijyuRow> rows;
    auto add = [&](const QString& name, const QString& density) {
        if (!name.isEmpty())
            rows.append(SaiyoHijyuRow{name, {}, {}, {}, density});
    };
    // The binder row is always there, named or not.
    rows.append(SaiyoHijyuRow{Name32(r, AsphaltName), {}, {}, {}, Text16(r, kAsphaltDensity)});
    add(Name32(r, ModifierName), Text16(r, kModifierDensity));
    add(Name32(r, RecyclingAdditiveName), Text16(r, kRecyclingAdditiveDensity));
    for (int s = 0; s < 2; ++s)
        add(Name32(r, StonePowderName + 439 * s), Text16(r, kStonePowderDensity + kStonePowderTestSize * s));
    add(Name32(r, PigmentName), Text16(r, kPigmentDensity));
    add(Name32(r, AdditiveMaterialName), Text16(r, kAdditiveMaterialDensity));
    for (int k = 0; k < 7; ++k) {
        const QString name = Name32(r, NewAggregateName + 340 * k);
        if (name.isEmpty())
            continue;
        const int p = kNewAggregateProperties + kNewAggregateTestSize * k;
        SaiyoHijyuRow row;
        row.Name = name;
        row.Mikake = Text8(r, p + 9 * kApparentDensity);
        row.Hyokan = Text8(r, p + 9 * kSecondDensity);
        row.Kyusui = Text8(r, p + 9 * kWaterAbsorption);
        const SinkotuzaiMaster master = FromSlot<SinkotuzaiMaster>(r.NewAggregateMaster[k]);
        row.Mitudo = AdoptedAggregateDensity(row.Mikake, row.Hyokan, row.Kyusui, rule,
                                             master.Standard.Class == kCoarseAggregate);
        rows.append(row);
    }
    for (int k = 0; k < 2; ++k)
        add(Name32(r, RecycledName + 340 * k), Text8(r, kRecycledDensity + kRecycledTestSize * k));
    return rows;
}

QList<SaiyoHijyuRow> TSaiyoHijyu::Load(const GozaiRecord& r)
{
    QList<SaiyoHijyuRow> rows;
    for (int i = 0; i < kSaiyoRows; ++i)
        rows.append(SaiyoHijyuRow{r.SaiyoZairyoName[i].Str(), r.SaiyoMikake[i].Str(), r.SaiyoHyokan[i].Str(),
                                  r.SaiyoKyusui[i].Str(), r.SaiyoMitudo[i].Str()});
    return rows;
}

void TSaiyoHijyu::Store(GozaiRecord& r, int rule, const QList<SaiyoHijyuRow>& rows)
{
    r.SaiyoJyoken = rule;
    for (int i = 0; i < kSaiyoRows; ++i) {
        const SaiyoHijyuRow row = i < rows.size() ? rows[i] : SaiyoHijyuRow();
        r.SaiyoZairyoName[i].Set(row.Name);
        r.SaiyoMikake[i].Set(row.Mikake);
        r.SaiyoHyokan[i].Set(row.Hyokan);
        r.SaiyoKyusui[i].Set(row.Kyusui);
        r.SaiyoMitudo[i].Set(row.Mitudo);
    }
}
