/*
 * Fills the specimen rows of a record's Marshall test with simulated readings, in two ways.
 * GenerateChartSpecimens works from a chart-simulation set that LoadChartSimSettings finds by
 * name, as the mixture's own set, or as defaults. It sets each group's mass range from the collar
 * and draws masses, densities, stabilities and flows whose means land on the group targets.
 * BackCalculateSpecimens starts from the record's chart points and a simulation set's range
 * tables, which PrepareBackCalculation loads into MrsSimSettei and checks first. Draws come from
 * SimRandom, so each run gives new values; the row helpers at the end keep density, voids,
 * saturation and S/F in step.
 */
#include "simulation/ChartSim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "data/Sokatuhyo.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/RecordNumbers.h"
#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "simulation/Mrs.h"
#include "simulation/SettingsFiles.h"
#include "simulation/SimRandom.h"

using namespace Qt::StringLiterals;

namespace {

// Cross-section of a specimen of 10.16 cm diameter (cm2).
constexpr double kStandardArea = 81.07319665559964;
// Nominal specimen height (cm).
constexpr double kNominalHeight = 6.35;

using RecordNumbers::Divide;
using RecordNumbers::Num;
using RecordNumbers::Put;

// Lower bound of a mixture-standard criterion, `otherwise` when it has none
// or a negative one.
double CriterionLower(const GozaiRecord& r, int k, double otherwise)
{
    const double lo = RangeLower(r.MixStandardData.Marshall[k].Str());
    return lo < 0 ? otherwise : lo;
}

QString MixtureName(const GozaiRecord& r)
{
    return r.MixtureName.Str();
}

// The stored specimen count is overridden, so a set read from file always uses three.
ChartSimSettingsRecord ReadSet(const QString& path)
{
    ChartSimSettingsRecord s = SettingsFiles::ReadRecord<ChartSimSettingsRecord>(path);
    s.SpecimenCount.Set(u"3"_s);
    return s;
}

// around(T, t): uniform in T ± t.
double Around(double target, double scatter)
{
    // The draw is T − t + 2t·Unit(), so Unit() at 0.25 with T 10 and t 0.5 gives 9.75.
    return target - scatter + SimRandom::Unit() * 2 * scatter;
}

}  // namespace

// Overwrites the set with defaults taken from the record: the first five groups ticked, fixed
// scatters and ranges, and targets from the mixture standard's lower bounds.
void ChartSimDefaults(ChartSimSettingsRecord& s, const GozaiRecord& r)
{
    static const char* const masses[kMarshallTestedGroups] = {"1210_1220", "1215_1225", "1220_1230",
                                                              "1225_1235", "1230_1240", "1235_1245",
                                                              "1240_1250", "1245_1255", "1250_1260"};
    s.Name.Set(MixtureName(r));
    s.Caliper = 0;
    s.SpecimenCount.Set(u"3"_s);
    // Criteria 1, 2 and 4 give the target air voids, saturation and flow, with 5, 10 and 10 when a
    // criterion has no lower bound.
    const double voids = CriterionLower(r, 1, 5.0);
    const double saturation = CriterionLower(r, 2, 10.0);
    const double flow = CriterionLower(r, 4, 10.0);
    for (int i = 0; i < kChartSimGroups; ++i) {
        s.GroupFlags[i] = i < 5 ? 1 : 0;
        // Groups past the tested ones get the range 1220_1230.
        s.MassInAirRange[i].Set(QString::fromLatin1(i < kMarshallTestedGroups ? masses[i] : "1220_1230"));
        s.SsdDifferenceRange[i].Set(u"1_2"_s);
        s.DiameterRange[i].Set(u"10.15_10.16"_s);
        s.DensityScatter[i].Set(u"0.003"_s);
        s.StabilityScatter[i].Set(u"0.5"_s);
        s.FlowScatter[i].Set(u"2"_s);
        s.TargetAirVoids[i] = voids;
        // The target density is the maximum density less the target voids: 2.450 with voids 5.0
        // gives 2.3275.
        s.TargetDensity[i] = Num(r.Marshall.Groups[i].MaxDensity) * (1 - voids / 100);
        s.TargetSaturation[i] = saturation;
        s.TargetStability[i] = 10.0;
        s.TargetFlow[i] = flow;
        s.TargetSF[i] = 0;
    }
}

void LoadChartSimSettings(ChartSimSettingsRecord& s, const QString& name, const GozaiRecord& r)
{
    // An empty name passes this check and is looked up like any other name; a name that is not
    // plain is refused, and the set stays as it was.
    if (!name.isEmpty() && !FileLookup::IsPlainName(name)) {
        SettingsFiles::RefuseName(name);
        return;
    }
    // The lookup order is the named set, then the mixture's own set, then the defaults.
    if (SettingsFiles::Exists(name, kChartSimExtension)) {
        s = ReadSet(SettingsFiles::PathOf(name, kChartSimExtension));
        return;
    }
    // The mixture's own set is loaded rather than replaced by the defaults,
    // which would lose the user's curves.
    const QString mixture = MixtureName(r);
    if (SettingsFiles::Exists(mixture, kChartSimExtension)) {
        s = ReadSet(SettingsFiles::PathOf(mixture, kChartSimExtension));
        return;
    }
    // Made aside and taken only once written: a set that cannot be created
    // leaves the one in memory as it was.
    ChartSimSettingsRecord fresh = s;
    ChartSimDefaults(fresh, r);
    // A mixture name that cannot be stored as a file name still gets the defaults in memory,
    // without a file.
    if (FileLookup::IsStorableName(mixture))
        SettingsFiles::WriteRecord(SettingsFiles::PathOf(mixture, kChartSimExtension), fresh);
    s = fresh;
}

bool SaveChartSimSettings(const ChartSimSettingsRecord& s, const QString& name)
{
    return SettingsFiles::SaveRecord(name, kChartSimExtension, s);
}

void DeleteChartSimSettings(const QString& name)
{
    SettingsFiles::Delete(name, kChartSimExtension);
}

QStringList ListChartSimSettings()
{
    return SettingsFiles::List(kChartSimExtension);
}

namespace {

// Fills one group's specimens with simulated readings. The settings are written back in place when
// the group moves its targets.
class ChartGroupGenerator {
public:
    ChartGroupGenerator(GozaiRecord& r, ChartSimSettingsRecord& s, int group, int n, float area)
        : r_(r), s_(s), i_(group), n_(n), specimens_(std::clamp(n, 0, kMarshallSpecimens)), area_(area),
          g_(r.Marshall.Groups[group])
    {}

    void Run()
    {
        const bool caliper = s_.Caliper != 0;
        if (caliper)
            CaliperMeasurements();
        else
            WaterMeasurements();
        // Stabilities come before GaugeReadings, which divide them by the gauge coefficient. The
        // measurement step fills Volume, which the thickness below needs.
        Stabilities();
        GaugeReadings();
        Flows();
        // With the water method, thickness is the volume over the mould area, and only when a
        // thickness scatter is set.
        if (!caliper && !s_.ThicknessScatter[i_].IsEmpty())
            for (int j = 0; j < specimens_; ++j)
                Put(Sp(j).Thickness, "0.00", RoundDigits(2, Num(Sp(j).Volume) / area_));
    }

private:
    MarshallSpecimen& Sp(int j) { return g_.Specimens[j]; }
    // Groups from kMarshallTestedGroups on draw a new target around the old one.
    bool MovesTargets() const { return i_ >= kMarshallTestedGroups; }
    double Scatter(const ShortString<16>& t) const { return StrToFloatDef0(t.Str()); }

    double Mass(int j)
    {
        // Drawn from the group's range text, such as 1210_1220.
        return Put(Sp(j).MassInAir, "0.0", RoundDigits(1, SimRandom::Draw(s_.MassInAirRange[i_].Str())));
    }

    double Density(int j)
    {
        const double t = Scatter(s_.DensityScatter[i_]);
        return Put(Sp(j).Density, "0.000", RoundDigits(3, Around(s_.TargetDensity[i_], t)));
    }

    // Masses and SSD masses come first. A moving group redraws its target density once, before any
    // specimen density, so the whole group scatters around the same new target.
    void WaterMeasurements()
    {
        for (int j = 0; j < specimens_; ++j) {
            const double mass = Mass(j);
            Put(Sp(j).SsdMass, "0.0",
                RoundDigits(1, mass + RoundDigits(1, SimRandom::Draw(s_.SsdDifferenceRange[i_].Str()))));
        }
        if (MovesTargets())
            s_.TargetDensity[i_] = RoundDigits(3, Around(s_.TargetDensity[i_], Scatter(s_.DensityScatter[i_])));
        for (int j = 0; j < specimens_; ++j)
            Density(j);
        for (int j = 0; j < specimens_; ++j) {
            // Volume is mass over density, taken from the stored rounded texts; mass in water is
            // the SSD mass less the volume. Mass 1225.0 over density 2.350 gives 521.3, and SSD
            // 1226.5 then gives 705.2 in water.
            const double volume =
                Put(Sp(j).Volume, "0.0", RoundDigits(1, Divide(Num(Sp(j).MassInAir), Num(Sp(j).Density))));
            Put(Sp(j).MassInWater, "0.0", RoundDigits(1, Num(Sp(j).SsdMass) - volume));
        }
    }

    // The caliper method reuses fields: MassInWater holds the diameter and SsdMass the end area. A
    // diameter of 10.15 gives an area of 80.91, and a volume of 521.3 then gives a thickness of
    // 6.44.
    void CaliperMeasurements()
    {
        for (int j = 0; j < specimens_; ++j) {
            const double mass = Mass(j);
            const double density = Density(j);
            const double volume = Put(Sp(j).Volume, "0.0", RoundDigits(1, Divide(mass, density)));
            const double d =
                Put(Sp(j).MassInWater, "0.00", RoundDigits(2, SimRandom::Draw(s_.DiameterRange[i_].Str())));
            const double area = Put(Sp(j).SsdMass, "0.00", RoundDigits(2, (d / 2) * (d / 2) * std::numbers::pi));
            Put(Sp(j).Thickness, "0.00", area != 0 ? RoundDigits(2, volume / area) : 0);
        }
    }

    // Values around the target, the last one forcing the mean onto it while
    // it stays strictly within the scatter; groups 9 to 12 draw a new target
    // at every attempt.
    // Returns the target, drawn anew when the targets move (the settings are
    // packed, so they are passed by value and written back by the caller).
    double Forced(double target, double scatter, int digits, int targetDigits, const char* mask,
                  ShortString<8> MarshallSpecimen::*field)
    {
        // With three specimens, target 10.00 and scatter 0.5, draws of 9.80 and 10.35 leave the
        // last at 30.00 − 20.15 = 9.85. That is inside 9.5 to 10.5, so the attempt stands. Draws
        // of 9.60 and 9.60 would force 10.80, and the group tries again.
        for (int attempt = 0; attempt < kChartSimAttempts; ++attempt) {
            if (MovesTargets())
                target = RoundDigits(targetDigits, Around(target, scatter));
            double sum = 0;
            bool met = false;
            for (int j = 0; j < specimens_; ++j) {
                if (j == n_ - 1) {
                    const double last = Put(Sp(j).*field, mask, RoundDigits(digits, n_ * target - sum));
                    met = target - scatter < last && last < target + scatter;
                } else {
                    // Integer fields round the draw once; the others round to three places and
                    // then to the field's digits.
                    const double around =
                        digits == 0 ? RoundDigits(0, Around(target, scatter)) : RoundDigits(3, Around(target, scatter));
                    sum += Put(Sp(j).*field, mask, RoundDigits(digits, around));
                }
            }
            if (met)
                return target;
        }
        // When every attempt misses, the values of the last attempt stay written.
        return target;
    }

    void Stabilities()
    {
        s_.TargetStability[i_] = Forced(s_.TargetStability[i_], Scatter(s_.StabilityScatter[i_]), 2, 3, "0.00",
                                        &MarshallSpecimen::Stability);
    }

    void Flows()
    {
        s_.TargetFlow[i_] = Forced(s_.TargetFlow[i_], Scatter(s_.FlowScatter[i_]), 0, 0, "0", &MarshallSpecimen::Flow);
    }

    void GaugeReadings()
    {
        // A reading is stability over the gauge coefficient: two decimals when the coefficient is
        // exactly 1, whole numbers otherwise, and 0 when it is not positive. Stability 9.85 with
        // coefficient 0.05 gives 197.
        const double b = Num(r_.Marshall.GaugeCoefficient);
        for (int j = 0; j < specimens_; ++j) {
            const double g = b > 0 ? Num(Sp(j).Stability) / b : 0;
            if (b == 1)
                Put(Sp(j).GaugeReading, "0.00", RoundDigits(2, g));
            else
                Put(Sp(j).GaugeReading, "0", RoundDigits(0, g));
        }
    }

    GozaiRecord& r_;
    ChartSimSettingsRecord& s_;
    const int i_;
    const int n_;
    const int specimens_;
    const float area_;
    MarshallGroup& g_;
};

}  // namespace

// First sets every group's mass range from the collar, then generates the ticked groups; unticked
// groups get new ranges too.
void GenerateChartSpecimens(GozaiRecord& r, ChartSimSettingsRecord& s, const ChartSimRun& run)
{
    // Held in single precision, as the mass ranges have always been figured.
    const float radius = float(StrToFloatSafe(run.Collar) / 2);
    // Mould area from the collar diameter: 10.16 gives about 81.07.
    const float area = float(radius * radius * std::numbers::pi);
    for (int i = 0; i < kChartSimGroups; ++i) {
        const double e = StrToFloatDef0(s.ThicknessScatter[i].Str());
        // The mass range is height ± thickness scatter, times area, times density at the target
        // voids. Max density 2.450 and voids 4 give 2.352. With scatter 0.05, 6.30 × 81.07 × 2.352
        // ≈ 1201 and 6.40 × 81.07 × 2.352 ≈ 1220, so the range is 1201_1220.
        const float d = float(Num(r.Marshall.Groups[i].MaxDensity) * (100 - s.TargetAirVoids[i]) / 100);
        // Bounds beyond the double range leave no range.
        const QString low = FormatCStored(u"%1.0f"_s, (kNominalHeight - e) * area * d);
        const QString high = FormatCStored(u"%1.0f"_s, (e + kNominalHeight) * area * d);
        s.MassInAirRange[i].Set(low.isEmpty() || high.isEmpty() ? QString() : low + u"_"_s + high);
    }
    for (int i = 0; i < kChartSimGroups; ++i)
        if (run.Ticked[i])
            ChartGroupGenerator(r, s, i, run.Count, area).Run();
}

namespace {

// Draws the filled values of one field of a group around `mean`, then
// corrects the last filled one so that the written values sum to n x mean
// (up to the rounding of that last text).
void ScatterAround(MarshallGroup& g, ShortString<8> MarshallSpecimen::*field, double mean, double width,
                   const char* mask)
{
    // Only specimens whose field is filled take part, and their count stands for the group size.
    // Mean 10 with draws of 10.2, 9.9 and 10.4 sums to 30.5, so the last becomes 10.4 − 0.5 = 9.9.
    int last = -1, n = 0;
    double sum = 0;
    for (int j = 0; j < kMarshallSpecimens; ++j) {
        ShortString<8>& f = g.Specimens[j].*field;
        if (f.IsEmpty())
            continue;
        // The draw spans `width` centred on the mean.
        sum += Put(f, mask, mean + SimRandom::Unit() * width - width / 2);
        last = j;
        ++n;
    }
    if (n == 0)
        return;
    ShortString<8>& f = g.Specimens[last].*field;
    Put(f, mask, Num(f) - (sum - mean * n));
}

double Width(const QString& range)
{
    return RangeUpper(range) - RangeLower(range);
}

}  // namespace

// Runs in two passes. The first copies every tested group's chart point into its means, selected
// or not, or clears them where the chart has no asphalt content. The second rebuilds the filled
// specimens of the selected groups only.
void BackCalculateSpecimens(GozaiRecord& r, const MrsSimSetteiRecord& s, const bool (&selected)[kMarshallTestedGroups],
                            const QString& band)
{
    for (int j = 0; j < kMarshallTestedGroups; ++j) {
        MarshallGroup& g = r.Marshall.Groups[j];
        const MarshallChartPoint& p = r.MarshallChart.Points[j];
        const bool used = Num(p.AsphaltContent) > 0;
        const std::pair<ShortString<8>*, const ShortString<8>*> copies[] = {
            {&g.AsphaltContent, &p.AsphaltContent},
            {&g.MaxDensity, &p.MaxDensity},
            {&g.MeanDensity, &p.Density},
            {&g.AirVoids, &p.AirVoids},
            {&g.Saturation, &p.Saturation},
            {&g.MeanStability, &p.Stability},
            {&g.MeanFlow, &p.Flow},
        };
        for (const auto& [to, from] : copies)
            if (used)
                *to = *from;
            else
                to->Clear();
    }
    const bool caliper = r.Marshall.CaliperMethod != 0;
    // Readings here use the plant's gauge coefficient, not the Marshall one that the chart
    // generator uses.
    const double plantGauge = Num(r.PlantData.GaugeCoefficient);
    for (int j = 0; j < kMarshallTestedGroups; ++j) {
        if (!selected[j])
            continue;
        MarshallGroup& g = r.Marshall.Groups[j];
        // Range tables by index: 1 the factor on thickness, 2 mass, 3 diameter with the caliper or
        // SSD difference otherwise, 5 stability, 6 flow.
        auto range = [&](int t) { return s.RangeTables[t][j].Str(); };
        ScatterAround(g, &MarshallSpecimen::Flow, Num(g.MeanFlow), Width(range(6)), "0");
        ScatterAround(g, &MarshallSpecimen::Stability, Num(g.MeanStability), Width(range(5)), "0.00");
        for (MarshallSpecimen& sp : g.Specimens) {
            if (sp.Stability.IsEmpty())
                continue;
            const double reading = plantGauge > 0 ? Num(sp.Stability) / plantGauge : 0;
            Put(sp.GaugeReading, plantGauge == 1 ? "0.00" : "0", reading);
        }
        // The mean density follows the group's voids and maximum density before the densities
        // scatter around it, so the volumes below use the new densities.
        const double mean = Put(g.MeanDensity, "0.000", (1 - Num(g.AirVoids) / 100) * Num(g.MaxDensity));
        ScatterAround(g, &MarshallSpecimen::Density, mean, Width(band), "0.000");
        for (MarshallSpecimen& sp : g.Specimens) {
            if (sp.MassInAir.IsEmpty())
                continue;
            const double mass = Put(sp.MassInAir, "0.0", SimRandom::Draw(range(2)));
            const double volume = Put(sp.Volume, "0.0", Divide(mass, Num(sp.Density)));
            if (caliper) {
                const double d = Put(sp.MassInWater, "0.00", SimRandom::Draw(range(3)));
                const double area = (d / 2) * (d / 2) * std::numbers::pi;
                Put(sp.SsdMass, "0.00", area);
                Put(sp.Thickness, "0.00", area > 0 ? volume / area : 0);
                continue;
            }
            const double f = SimRandom::Draw(range(1));
            // Water method: the thickness is the volume over the standard area, scaled by the
            // drawn factor.
            Put(sp.Thickness, "0.00", volume * f / kStandardArea);
            const double ssd = Put(sp.SsdMass, "0.0", mass + SimRandom::Draw(range(3)));
            Put(sp.MassInWater, "0.0", ssd - volume);
        }
    }
}

bool MarshallSimSetExists(const GozaiRecord& r)
{
    return SettingsFiles::Exists(r.Marshall.SimSettingsName.Str(), u".Gs1"_s);
}

// Loads the named simulation set and reads MrsSimSettei after it, setting the flags of every shown
// group. It returns true when each used group has a non-zero value in table 0 and text in tables 1
// to 6.
bool PrepareBackCalculation(const GozaiRecord& r)
{
    TMrs files;
    files.LoadSimSettings(r.Marshall.SimSettingsName.Str());
    bool ready = true;
    for (int i = 0; i < kMarshallShownGroups; ++i) {
        const bool used = i < kMarshallTestedGroups && StrToFloatDef0(r.Marshall.Groups[i].AsphaltContent.Str()) > 0;
        MrsSimSettei.GroupFlags[i] = used ? 1 : 0;
        if (!used)
            continue;
        // Finding a gap does not stop the loop, so every group's flag is still set.
        if (StrToFloatSafe(MrsSimSettei.RangeTables[0][i].Str()) == 0)
            ready = false;
        for (int t = 1; t < 7; ++t)
            if (MrsSimSettei.RangeTables[t][i].IsEmpty())
                ready = false;
    }
    return ready;
}

namespace {

// Saturation of a row from its air voids and density; empty when it cannot
// be formed.
QString SaturationText(double voids, double density, double ac, double a)
{
    // va is density × ac over a: 2.35 × 5.5 / 1.03 gives 12.5, and with voids of 4.0 the
    // saturation is 12.5 / 16.5 = 75.8. An a of 0 gives a va of 0.
    const double va = a != 0 ? RoundDigits(1, density * ac / a) : 0;
    if (voids + va == 0)
        return QString();
    return FormatFloat(u"0.0"_s, RoundDigits(1, va / (voids + va) * 100));
}

}  // namespace

void VoidsFromDensity(ChartSimValueRow& row, double tmd, double ac, double a)
{
    const double density = StrToFloatSafe(row.Density);
    // Density 2.352 on tmd 2.450 gives voids of 4.0. Zero voids, from a tmd of 0 or a density
    // equal to tmd, clears both voids and saturation.
    const double voids = tmd != 0 ? RoundDigits(1, (1 - density / tmd) * 100) : 0;
    if (voids == 0) {
        row.AirVoids.clear();
        row.Saturation.clear();
        return;
    }
    row.AirVoids = FormatFloat(u"0.0"_s, voids);
    row.Saturation = SaturationText(voids, density, ac, a);
}

void DensityFromVoids(ChartSimValueRow& row, double tmd, double ac, double a)
{
    const double voids = StrToFloatSafe(row.AirVoids);
    // Voids of 4.0 on tmd 2.450 give 2.352; a zero density, as with a tmd of 0 or voids of 100,
    // clears both fields.
    const double density = RoundDigits(3, tmd * (100 - voids) / 100);
    if (density == 0) {
        row.Density.clear();
        row.Saturation.clear();
        return;
    }
    row.Density = FormatFloat(u"0.000"_s, density);
    row.Saturation = SaturationText(voids, density, ac, a);
}

void StabilityFlowRatio(ChartSimValueRow& row)
{
    const double flow = StrToFloatSafe(row.Flow);
    // Stability 9.85 over flow 30 gives 0.33; a zero flow leaves S/F empty.
    row.SF = flow != 0 ? FormatFloat(u"0.00"_s, RoundDigits(2, StrToFloatSafe(row.Stability) / flow)) : QString();
}
