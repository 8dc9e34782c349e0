/*
 * Computes the Marshall test results of a record and fills the step's header from its materials.
 * CalculateMarshallGroups drives it: for each shown group it sets the theoretical maximum density,
 * either copied from the stored table or computed by CalcRironMaxAt at the group's content, and
 * then runs ComputeMarshallGroup. That function derives each specimen's volume, density and
 * stability, then the group's means, asphalt volume, air voids, VMA and saturation, where each
 * step reads the rounded text the previous one stored. Pending clears whatever a stopped
 * computation did not reach. Retained stabilities are computed last, and the first out-of-range
 * message is thrown only after every group has been written.
 */
#include "design/MarshallTest.h"

#include <cmath>
#include <numbers>

#include "data/Sokatuhyo.h"
#include "design/RironMax.h"
#include "design/SaiyoHijyu.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/RecordNumbers.h"
#include "foundation/Trim.h"
#include "platform/Errors.h"

using namespace Qt::StringLiterals;

namespace {

using RecordNumbers::Num;
using RecordNumbers::Put;

// The results a group's computation writes, each emptied when the
// computation ends before reaching it.
struct Pending {
    MarshallGroup& g;
    // A flag is true while its result is not yet written; a step that writes or deliberately
    // clears its field sets the flag false.
    bool meanDensity = true, meanStability = true, meanFlow = true, volume = true, voids = true, vma = true,
         saturation = true;
    // Called on every early return and in both catch clauses, so a group never keeps an older
    // result beside values computed now.
    void EmptyRest()
    {
        if (meanDensity)
            g.MeanDensity.Clear();
        if (meanStability)
            g.MeanStability.Clear();
        if (meanFlow)
            g.MeanFlow.Clear();
        if (volume)
            g.AsphaltVolume.Clear();
        if (voids)
            g.AirVoids.Clear();
        if (vma)
            g.Vma.Clear();
        if (saturation)
            g.Saturation.Clear();
    }
};

// Density of a specimen from its mass in air and its volume as written.
void SpecimenDensity(MarshallSpecimen& s)
{
    const double volume = Num(s.Volume);
    // Rounded to 3 digits: a mass of 1200.0 over a volume of 500.0 gives 2.400. A zero volume, or
    // a result of 0 or less, clears the field instead of storing 0.
    const double density = volume != 0 ? RoundDigits(3, Num(s.MassInAir) / volume) : 0;
    if (density > 0)
        Put(s.Density, "0.000", density);
    else
        s.Density.Clear();
}

// Master names are compared after trimming blanks, so padded and unpadded names match in
// CalcRironMaxAt.
QString Name(const ShortString<32>& name)
{
    return TrimBlanks(name.Str());
}

// A reading the user gave: a blank is none, and so is a text without a
// number ("-" for a specimen not read), which would count as 0; a 0 is one.
bool Read(const ShortString<8>& reading)
{
    return HoldsNumberLoose(reading.Str());
}

// Inner percentage of a lab-mix row as a number.
double LabInner(const LabMixRow& row)
{
    return StrToFloatDef0(row.Inner.Str());
}

}  // namespace

// a divides the asphalt volume and b multiplies the gauge reading. The return is empty on success
// and when the computation stops for lack of data; it holds a message only when a value is out of
// range.
QString ComputeMarshallGroup(MarshallGroup& g, double a, double b, bool caliper)
{
    Pending pending{g};
    // What is being computed, for a value too large to round.
    QString of, what;
    try {
        double sumDensity = 0, sumStability = 0, sumFlow = 0;
        // A specimen takes part by its mass in air, but only a reading counts
        // in its mean: one not yet read (a cell skipped, a paste short of a
        // column) would otherwise pull the mean down as a reading of 0. So
        // does a density its masses cannot give yet.
        int n = 0, read = 0, flows = 0, densities = 0;
        for (int j = 0; j < int(std::size(g.Specimens)); ++j) {
            MarshallSpecimen& s = g.Specimens[j];
            of = u"供試体 %1 の"_s.arg(j + 1);
            what = u"容積"_s;
            // A specimen without a mass in air is not counted in n, and its derived fields are
            // cleared so that stale values are not shown.
            if (s.MassInAir.IsEmpty()) {
                s.SsdMass.Clear();
                s.Volume.Clear();
                s.Density.Clear();
                continue;
            }
            // In the caliper method MassInWater holds the diameter and SsdMass the cross-section
            // area. For example, d = 10.16 gives (5.08)²π = 81.07, and a thickness of 6.35 then
            // gives a volume of 514.8.
            if (caliper) {
                if (s.MassInWater.IsEmpty())
                    s.MassInWater.Set(QString::fromLatin1(kDefaultSpecimenDiameter));
                const double d = Num(s.MassInWater);
                Put(s.SsdMass, "0.00", RoundDigits(2, (d / 2) * (d / 2) * std::numbers::pi));
                Put(s.Volume, "0.0", RoundDigits(1, Num(s.SsdMass) * Num(s.Thickness)));
            } else {
                // Volume is the SSD mass minus the mass in water, to 0.1; a result of 0 or less
                // clears the field.
                const double v = RoundDigits(1, Num(s.SsdMass) - Num(s.MassInWater));
                if (v > 0)
                    Put(s.Volume, "0.0", v);
                else
                    s.Volume.Clear();
            }
            what = u"密度"_s;
            SpecimenDensity(s);
            what = u"安定度"_s;
            // For example, a gauge reading of 100 with b = 8.5 gives 850.00. Any result of 0 or
            // less clears the field.
            const double stability = RoundDigits(2, Num(s.GaugeReading) * b);
            if (stability > 0)
                Put(s.Stability, "0.00", stability);
            else
                s.Stability.Clear();
            ++n;
            if (!s.Density.IsEmpty()) {
                sumDensity += Num(s.Density);
                ++densities;
            }
            if (Read(s.GaugeReading)) {
                sumStability += Num(s.Stability);
                ++read;
            }
            if (Read(s.Flow)) {
                sumFlow += Num(s.Flow);
                ++flows;
            }
        }
        // No specimen had a mass in air, so every group result is cleared.
        if (n == 0) {
            pending.EmptyRest();
            return {};
        }
        // Emptied because the group-level steps belong to no specimen, so a message reads "平均密度…"
        // without a specimen prefix.
        of.clear();
        what = u"平均密度"_s;
        if (densities > 0) {
            Put(g.MeanDensity, "0.000", RoundDigits(3, sumDensity / densities));
            pending.meanDensity = false;
        }
        what = u"平均安定度"_s;
        // A mean of 0 is cleared rather than stored. The flag is reset in both branches because
        // the field has been decided either way.
        if (read > 0 && sumStability / read != 0)
            Put(g.MeanStability, "0.00", RoundDigits(2, sumStability / read));
        else
            g.MeanStability.Clear();
        pending.meanStability = false;
        what = u"平均フロー値"_s;
        // The mean flow is rounded to a whole number.
        if (flows > 0 && sumFlow / flows != 0)
            Put(g.MeanFlow, "0", RoundDigits(0, sumFlow / flows));
        else
            g.MeanFlow.Clear();
        pending.meanFlow = false;

        // The means already decided stay; only the volumetric results are cleared.
        if (densities == 0) {
            // Nothing follows from a mean density not yet known.
            pending.EmptyRest();
            return {};
        }
        const double density = Num(g.MeanDensity);
        what = u"アスファルト容積率"_s;
        // Mean density × asphalt content / a, to 0.1: 2.400 × 5.5 / 1.030 = 12.8. When a is 0 the
        // value 0.0 is stored.
        const double va = a != 0 ? RoundDigits(1, density * Num(g.AsphaltContent) / a) : 0;
        Put(g.AsphaltVolume, "0.0", va);
        pending.volume = false;

        const double tmd = Num(g.MaxDensity);
        // Without a positive maximum density, air voids and everything after them cannot be
        // computed.
        if (tmd <= 0) {
            pending.EmptyRest();
            return {};
        }
        what = u"空隙率"_s;
        // For example, a density of 2.400 against a TMD of 2.500 gives (1 − 0.96) × 100 = 4.0.
        Put(g.AirVoids, "0.0", RoundDigits(1, (1 - density / tmd) * 100));
        pending.voids = false;
        what = u"骨材間隙率"_s;
        // Summed from the stored rounded texts: 4.0 + 12.8 = 16.8.
        Put(g.Vma, "0.0", RoundDigits(1, Num(g.AirVoids) + Num(g.AsphaltVolume)));
        pending.vma = false;
        const double vma = Num(g.Vma);
        if (vma == 0)
            throw EZeroDivide();
        what = u"飽和度"_s;
        // Asphalt volume over VMA: 12.8 / 16.8 × 100 = 76.2.
        Put(g.Saturation, "0.0", RoundDigits(1, Num(g.AsphaltVolume) / vma * 100));
        pending.saturation = false;
    } catch (const EOutOfRange&) {
        pending.EmptyRest();
        return of + u"値では、%1が計算できる数値の範囲を超えます。"_s.arg(what);
    } catch (const AppError&) {
        pending.EmptyRest();
    }
    return {};
}

QStringList UnreadSpecimens(const MarshallGroup& g, bool caliper)
{
    // The densities as the masses typed give them (the group may not be
    // computed yet); a computation stopped by a value out of range leaves
    // them unknown, and that is said of its own.
    MarshallGroup computed = g;
    // a and b are 1 because only whether each specimen's density exists is read from the copy; g
    // itself is left untouched.
    const bool densitiesKnown = ComputeMarshallGroup(computed, 1, 1, caliper).isEmpty();
    QStringList unread;
    for (int j = 0; j < int(std::size(g.Specimens)); ++j) {
        const MarshallSpecimen& s = g.Specimens[j];
        if (s.MassInAir.IsEmpty())
            continue;
        QStringList missing;
        if (densitiesKnown && computed.Specimens[j].Density.IsEmpty())
            missing << u"密度"_s;
        if (!Read(s.GaugeReading))
            missing << u"力計の読み"_s;
        if (!Read(s.Flow))
            missing << u"フロー値"_s;
        // One entry per specimen, with the missing items joined, e.g. "供試体 2 の力計の読みとフロー値".
        if (!missing.isEmpty())
            unread << u"供試体 %1 の%2"_s.arg(j + 1).arg(missing.join(u"と"_s));
    }
    return unread;
}

// Mean stability over mean flow, to 2 digits: 850.00 / 30 = 28.33. A flow of 0, empty included,
// clears the ratio.
void ComputeStabilityFlowRatio(MarshallGroup& g)
{
    const double flow = Num(g.MeanFlow);
    if (flow != 0)
        Put(g.SF, "0.00", RoundDigits(2, Num(g.MeanStability) / flow));
    else
        g.SF.Clear();
}

void ComputeStabilityFlowRatios(GozaiRecord& r)
{
    // Each group has its own try block, so a failure clears only that group's S/F and the loop
    // goes on.
    for (int i = 0; i < kMarshallShownGroups; ++i) {
        try {
            ComputeStabilityFlowRatio(r.Marshall.Groups[i]);
        } catch (const AppError&) {
            r.Marshall.Groups[i].SF.Clear();
        }
    }
}

// Immersion mean over standard mean × 100, to 0.1: 720 / 850 gives 84.7. The result is empty when
// the standard mean is not positive or the ratio is 0.
QString RetainedStability(const MarshallGroup& standard, const MarshallGroup& immersion)
{
    const double base = Num(standard.MeanStability);
    const double ratio = base > 0 ? Num(immersion.MeanStability) / base * 100 : 0;
    return ratio > 0 ? FormatFloat(QStringLiteral("0.0"), RoundDigits(1, ratio)) : QString();
}

namespace {

// What CalcRironMaxAt reads of the record besides the asphalt content,
// read once for every group that needs it.
struct RironMaxInputs {
    // Read once, so that repeated contents do not reread the masters and the density table.
    MixProportionInputs mix;
    AdoptedDensityTable densities;
    QString binder, pigment, additive, material, modifier;
    QList<QString> stonePowders, aggregates, recycled;
    QString labAdditiveName, labModifierName;
    double labAdditiveInner = 0, labModifierInner = 0;

    explicit RironMaxInputs(const GozaiRecord& r)
        : mix(StoredMixInputs(r)), densities(r), binder(Name(r.AsphaltMaster.Name)),
          pigment(Name(r.PigmentMaster.Name)), additive(Name(r.RecyclingAdditiveMaster.Name)),
          material(Name(r.AdditiveMaterialMaster.Name)), modifier(Name(r.ModifierMaster.Name)),
          labAdditiveName(r.LabMix.AdditiveMaterial.Name.Str()), labModifierName(r.LabMix.Modifier.Name.Str()),
          labAdditiveInner(LabInner(r.LabMix.AdditiveMaterial)), labModifierInner(LabInner(r.LabMix.Modifier))
    {
        for (const auto& powder : r.StonePowderMaster)
            stonePowders << Name(powder.Name);
        for (const auto& aggregate : r.NewAggregateMaster)
            aggregates << Name(aggregate.Name);
        for (const auto& slot : r.RecycledMaster)
            recycled << Name(slot.Name);
    }
};

// Sums the K number of each material at its share in the mix proportioned at content x, then takes
// 100 / σ to 3 digits; σ = 40 gives 2.500. A sum of 0 gives no value.
std::optional<double> CalcRironMaxAt(const GozaiRecord& r, double x, const RironMaxInputs& in)
{
    const MixProportions m = CalcMixProportions(r, x, in.mix);
    double sigma = 0;
    auto k = [&](const QString& name, double share) { sigma += in.densities.KNumber(name, share); };
    // Every mix row bearing the name adds its own share; an empty name adds nothing.
    auto rows = [&](const QString& name) {
        if (name.isEmpty())
            return;
        for (int i = 0; i < kMixRows; ++i)
            if (!m.MatName[i].isEmpty() && m.MatName[i] == name)
                k(name, m.MatUchi[i]);
    };
    if (!in.binder.isEmpty())
        k(in.binder, m.SinAsUchi);
    for (const QString& powder : in.stonePowders)
        rows(powder);
    rows(in.pigment);
    for (const QString& aggregate : in.aggregates)
        rows(aggregate);
    for (const QString& recycled : in.recycled)
        rows(recycled);
    if (!in.additive.isEmpty())
        k(in.additive, m.TenkaUchi);
    // The lab additive counts once for each mix row that names the additive material, taking the
    // lab mix's own name and inner share.
    if (!in.material.isEmpty())
        for (int i = 0; i < kMixRows; ++i)
            if (m.MatName[i] == in.material)
                k(in.labAdditiveName, in.labAdditiveInner);
    if (!in.modifier.isEmpty())
        k(in.labModifierName, in.labModifierInner);
    if (sigma == 0)
        return std::nullopt;
    return RoundDigits(3, 100 / sigma);
}

}  // namespace

// Rereads the record's inputs on every call; CalculateMarshallGroups uses the overload above to
// read them once.
std::optional<double> CalcRironMaxAt(const GozaiRecord& r, double x)
{
    return CalcRironMaxAt(r, x, RironMaxInputs(r));
}

// Groups from kMarshallTestedGroups up to kMarshallShownGroups are named by their test; the others
// by their content, e.g. "アスファルト量 5.0 %".
QString MarshallGroupName(const MarshallGroup& g, int group)
{
    static const char* const kTests[] = {"標準試験", "水浸試験", "プラント標準試験", "プラント水浸試験"};
    if (group >= kMarshallTestedGroups && group < kMarshallShownGroups)
        return QString::fromUtf8(kTests[group - kMarshallTestedGroups]);
    return u"アスファルト量 %1 %"_s.arg(TrimBlanks(g.AsphaltContent.Str()));
}

void CalculateMarshallGroups(GozaiRecord& r, double a, double b)
{
    MarshallRecord& m = r.Marshall;
    // Every group is computed; the first value out of range is told after.
    QString outOfRange;
    // Groups 9 to 12 read the same materials; nothing a group writes changes them.
    std::optional<RironMaxInputs> inputs;
    for (int i = 0; i < kMarshallShownGroups; ++i) {
        MarshallGroup& g = m.Groups[i];
        try {
            // Tested groups copy the stored TMD at their own index; the later groups compute it at
            // their content.
            if (i < kMarshallTestedGroups) {
                g.MaxDensity.Set(r.RironMaxMitudo[i].Str());
            } else {
                if (!inputs)
                    inputs.emplace(r);
                const std::optional<double> tmd = CalcRironMaxAt(r, Num(g.AsphaltContent), *inputs);
                if (tmd)
                    Put(g.MaxDensity, "0.000", RoundDigits(3, *tmd));
                else
                    g.MaxDensity.Clear();
            }
        } catch (const AppError&) {
            g.MaxDensity.Clear();
        }
        const QString failed = ComputeMarshallGroup(g, a, b, m.CaliperMethod != 0);
        // Only the first message is kept; the later groups are still computed.
        if (outOfRange.isEmpty() && !failed.isEmpty())
            outOfRange = MarshallGroupName(g, i) + u"の"_s + failed;
    }
    auto retained = [&](ShortString<8>& field, int standard, int immersion) {
        try {
            field.Set(RetainedStability(m.Groups[standard], m.Groups[immersion]));
        } catch (const EOutOfRange&) {
            field.Clear();
            if (outOfRange.isEmpty())
                outOfRange = MarshallGroupName(m.Groups[immersion], immersion) + u"と"_s +
                             MarshallGroupName(m.Groups[standard], standard) +
                             u"の平均安定度では、残留安定度が計算できる数値の範囲を超えます。"_s;
        }
    };
    // Retained stability is computed after all groups, since it reads the mean stabilities they
    // have just written.
    retained(m.LabRetainedStability, kMarshallStandardGroup, kMarshallImmersionGroup);
    retained(m.PlantRetainedStability, kMarshallPlantStandardGroup, kMarshallPlantImmersionGroup);
    // Thrown only after every group and both ratios have been stored.
    if (!outOfRange.isEmpty())
        throw AppError(outOfRange);
}

// Counts the non-blank tested contents, and never returns less than 1.
int TestedContentCount(const GozaiRecord& r)
{
    int n = 0;
    for (const auto& content : r.AsRyo)
        if (!TrimBlanks(content.Str()).isEmpty())
            ++n;
    return n == 0 ? 1 : n;
}

namespace {
// Rows of the asphalt's property table.
constexpr int kAsphaltDensityRow = 8;
constexpr int kMixingTemperatureRow = 9;
constexpr int kCompactionTemperatureRow = 10;
// "密度" of the modifier's properties.
constexpr int kModifierDensityRow = 5;
}  // namespace

// The after-mixing column is read when recycled aggregate is used, even if that cell is empty.
QString DefaultAsphaltDensity(const GozaiRecord& r)
{
    const AsfaltValues& v = r.AsphaltTest.Value;
    return UsesRecycledAggregate(r) ? v.AfterMixing[kAsphaltDensityRow].Str() : v.NewAsphalt[kAsphaltDensityRow].Str();
}

MarshallMaterialHeader MarshallHeaderFromMaterials(const GozaiRecord& r)
{
    const AsfaltValues& v = r.AsphaltTest.Value;
    const int rows[2] = {kMixingTemperatureRow, kCompactionTemperatureRow};
    MarshallMaterialHeader h;
    // With recycled aggregate, one column supplies the density and both temperatures: after-mixing
    // when it holds a density, else the new asphalt.
    if (UsesRecycledAggregate(r)) {
        const bool mixed = !v.AfterMixing[kAsphaltDensityRow].IsEmpty();
        const auto& column = mixed ? v.AfterMixing : v.NewAsphalt;
        h.AsphaltDensity = column[kAsphaltDensityRow].Str();
        for (int i = 0; i < 2; ++i)
            h.MixTemperature[i] = column[rows[i]].Str();
        return h;
    }
    if (!Name(r.ModifierMaster.Name).isEmpty()) {
        const double p = StrToFloatSafe(r.KaisituKonnyuRitu.Str());
        const double asphalt = StrToFloatSafe(v.NewAsphalt[kAsphaltDensityRow].Str());
        const double modifier = StrToFloatSafe(r.ModifierTest.Value.Value[kModifierDensityRow].Str());
        // The modifier blends the density by its share p: p = 5, asphalt 1.030 and modifier 0.950
        // give 0.95 × 1.030 + 0.05 × 0.950 = 1.026.
        h.AsphaltDensity =
            FormatFloat(QStringLiteral("0.000"), RoundDigits(3, (1 - p / 100) * asphalt + p / 100 * modifier));
    } else {
        h.AsphaltDensity = v.NewAsphalt[kAsphaltDensityRow].Str();
    }
    // Without recycled aggregate, each temperature is taken row by row, from after-mixing when
    // filled, else from the new asphalt.
    for (int i = 0; i < 2; ++i)
        h.MixTemperature[i] =
            v.AfterMixing[rows[i]].IsEmpty() ? v.NewAsphalt[rows[i]].Str() : v.AfterMixing[rows[i]].Str();
    return h;
}

QString PlantGaugeCoefficient(const GozaiRecord& r)
{
    return r.PlantData.GaugeCoefficient.Str();
}

void PrepareMarshallHeader(GozaiRecord& r)
{
    MarshallRecord& m = r.Marshall;
    const MarshallMaterialHeader h = MarshallHeaderFromMaterials(r);
    // The materials give what they hold; where they hold nothing, what was
    // typed in the step stays.
    if (!h.AsphaltDensity.isEmpty())
        m.AsphaltDensity.Set(h.AsphaltDensity);
    for (int i = 0; i < 2; ++i)
        if (!h.MixTemperature[i].isEmpty())
            m.MixTemperature[i].Set(h.MixTemperature[i]);
    // Unlike the density and the temperatures, the gauge coefficient is always replaced by the
    // plant's, even when that is empty.
    m.GaugeCoefficient.Set(PlantGaugeCoefficient(r));
    if (m.CompactionCount.IsEmpty())
        m.CompactionCount.Set(QString::fromUtf8("両面各50"));
    if (m.TestTemperature.IsEmpty())
        m.TestTemperature.Set(QString::fromUtf8("60±1"));
    // The tested groups take their contents from the record's asphalt-content list, so groups and
    // charts follow it.
    for (int i = 0; i < kMarshallTestedGroups; ++i)
        m.Groups[i].AsphaltContent.Set(r.AsRyo[i].Str());
}
