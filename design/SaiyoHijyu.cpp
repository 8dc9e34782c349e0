/*
 * Builds, reads back and writes the record's adopted-density table, and looks densities up by
 * material name. Refill gathers one row per named material slot, and each new aggregate's density
 * is chosen by AdoptedAggregateDensity. Store writes the rule and the rows into the record's
 * twelve slots, and Load reads those slots back as they are. Every lookup goes through
 * AdoptedDensityTable, which copies the names and trimmed densities once. The member overloads
 * read the live record Gozai->Data, and the static ones read the record they are given.
 */
#include "design/SaiyoHijyu.h"

#include "data/Sinkotuzai.h"
#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/RecordNumbers.h"
#include "foundation/Trim.h"

TSaiyoHijyu* SaiyoHijyu = nullptr;

QString TSaiyoHijyu::GetSaiyoMitudo(const QString& name) const
{
    return GetSaiyoMitudo(Gozai->Data, name);
}

QString TSaiyoHijyu::CalcKValue(const QString& name, double value) const
{
    return CalcKValue(Gozai->Data, name, value);
}

QString TSaiyoHijyu::GetSaiyoMitudo(const GozaiRecord& r, const QString& name)
{
    // A new table is built on each call, reading all twelve rows; a caller doing many lookups on
    // one record can keep one AdoptedDensityTable instead.
    return AdoptedDensityTable(r).Density(name);
}

QString TSaiyoHijyu::CalcKValue(const GozaiRecord& r, const QString& name, double value)
{
    return AdoptedDensityTable(r).KValue(name, value);
}

AdoptedDensityTable::AdoptedDensityTable(const GozaiRecord& r)
{
    for (int i = 0; i < kSaiyoRows; ++i) {
        names_[i] = r.SaiyoZairyoName[i].Str();
        densities_[i] = TrimBlanks(r.SaiyoMitudo[i].Str());
        // The number is parsed once here from the trimmed text, so Find does no parsing per
        // lookup.
        numbers_[i] = StrToFloatDef0(densities_[i]);
    }
}

const QString* AdoptedDensityTable::Find(const QString& name, double* number) const
{
    // The search runs from the last row down, so with duplicate names the last row wins. Names are
    // compared exactly: KValue trims the query first, Density does not.
    for (int i = kSaiyoRows - 1; i >= 0; --i) {
        if (names_[i] == name) {
            if (number)
                *number = numbers_[i];
            return &densities_[i];
        }
    }
    return nullptr;
}

QString AdoptedDensityTable::Density(const QString& name) const
{
    const QString* density = Find(name);
    return density ? *density : QString();
}

QString AdoptedDensityTable::KValue(const QString& name, double value) const
{
    double a = 0;
    // A missing row, or a density that reads as 0, gives empty rather than a division by zero.
    // Example: value 5.0 with density 2.650 gives 1.88679…, which becomes "1.887".
    if (!Find(TrimBlanks(name), &a) || a == 0)
        return QString();
    return FormatFloat(QStringLiteral("0.000"), RoundDigits(3, value / a));
}

double AdoptedDensityTable::KNumber(const QString& name, double value) const
{
    double a = 0;
    if (!Find(TrimBlanks(name), &a) || a == 0)
        return 0;
    // Rounded below 2^31 thousandths, the text is a plain decimal, which the
    // tolerant and the strict reading read alike.
    return RecordNumbers::Written("0.000", RoundDigits(3, value / a));
}

QString TSaiyoHijyu::AdoptedAggregateDensity(const QString& apparent, const QString& second, const QString& absorption,
                                             int rule, bool coarse)
{
    // Example: apparent 2.700, second 2.650, absorption 2.0, rule 0 gives (2700 + 2650) / 2 =
    // 2675, which becomes "2.675". Any other rule, or rule 1 for fine aggregate, returns apparent
    // untouched.
    if (StrToFloatDef0(absorption) > 1.5 && (rule == 0 || (rule == 1 && coarse))) {
        // The sum in double: two clamped thousandths would overflow an int.
        const int mean = RoundHalfAway(
            (double(RoundHalfAway(StrToFloatDef0(apparent) * 1000)) + RoundHalfAway(StrToFloatDef0(second) * 1000)) /
            2.0);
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
    rows.append(
        SaiyoHijyuRow{r.AsphaltMaster.Name.Str(), {}, {}, {}, r.AsphaltTest.Value.NewAsphalt[kAsfaltDensity].Str()});
    add(r.ModifierMaster.Name.Str(), r.ModifierTest.Value.Value[kKaisituzaiDensity].Str());
    add(r.RecyclingAdditiveMaster.Name.Str(), r.RecyclingAdditiveTest.Value.Value[0].Str());
    for (int s = 0; s < 2; ++s)
        add(r.StonePowderMaster[s].Name.Str(), r.StonePowderTest[s].Value.Property[0].Str());
    add(r.PigmentMaster.Name.Str(), r.PigmentTest.Value.Property[0].Str());
    add(r.AdditiveMaterialMaster.Name.Str(), r.AdditiveMaterialTest.Value.Value[0].Str());
    // Only new aggregates fill the apparent, second and absorption columns; other rows leave them
    // empty.
    for (int k = 0; k < 7; ++k) {
        const QString name = r.NewAggregateMaster[k].Name.Str();
        if (name.isEmpty())
            continue;
        const auto& p = r.NewAggregateTest[k].Value.Property;
        SaiyoHijyuRow row;
        row.Name = name;
        row.Mikake = p[kApparentDensity].Str();
        row.Hyokan = p[kSecondDensity].Str();
        row.Kyusui = p[kWaterAbsorption].Str();
        row.Mitudo = AdoptedAggregateDensity(row.Mikake, row.Hyokan, row.Kyusui, rule,
                                             r.NewAggregateMaster[k].Standard.Class == kCoarseAggregate);
        rows.append(row);
    }
    for (int k = 0; k < 2; ++k)
        add(r.RecycledMaster[k].Name.Str(), r.RecycledTest[k].Value.Property[kRecycledDensity].Str());
    // Up to sixteen rows can come back; Store keeps only the first kSaiyoRows.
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
        // A default row empties every slot beyond the rows given.
        const SaiyoHijyuRow row = i < rows.size() ? rows[i] : SaiyoHijyuRow();
        r.SaiyoZairyoName[i].Set(row.Name);
        r.SaiyoMikake[i].Set(row.Mikake);
        r.SaiyoHyokan[i].Set(row.Hyokan);
        r.SaiyoKyusui[i].Set(row.Kyusui);
        r.SaiyoMitudo[i].Set(row.Mitudo);
    }
}
