/*
 * Draws simulated Marshall specimen values into the record for each group whose settings flag is
 * 1. GenerateSimSpecimens checks the specimen count, then runs one short-lived GroupGenerator per
 * flagged group in index order and collects messages about targets that were not reached. A
 * GroupGenerator works in a fixed order: maximum density and drawn air voids give the mean density
 * and the volume figures, then come the flows, the specimen densities, the stabilities, and last
 * the masses, volumes and thicknesses, which read the densities just written. All draws go through
 * SimRandom, so a scripted test has to supply its values in this same order.
 */
#include "simulation/MrsSimulation.h"

#include <cmath>
#include <numbers>

#include "design/MarshallTest.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "foundation/RecordNumbers.h"
#include "platform/Errors.h"
#include "simulation/SimRandom.h"

using namespace Qt::StringLiterals;

namespace {

// Table indexes of the settings record.
enum Table : int {
    // Each value indexes the first dimension of the settings' RangeTables, whose second index is
    // the group, so the enumerators must keep the tables' order.
    ContentTable = 0,
    ThicknessFactorTable,
    MassInAirTable,
    SsdDifferenceTable,  // caliper method: the diameter
    AirVoidsTable,
    StabilityTable,
    FlowTable,
};

// Cross-section of a specimen of 10.16 cm diameter (cm2).
constexpr double kStandardArea = 81.07319665559964;

using RecordNumbers::Divide;
using RecordNumbers::Put;

// Holds references to the record, the settings, the group and the message list, so it is valid
// only during the call that creates it.
class GroupGenerator {
public:
    GroupGenerator(GozaiRecord& r, const MrsSimSetteiRecord& s, int group, int n, double b, QStringList& unmet)
        : r_(r), s_(s), i_(group), n_(n), b_(b), unmet_(unmet), g_(r.Marshall.Groups[group])
    {}

    // Densities needs the mean density that Targets returns, and Measurements reads each specimen
    // Density that Densities wrote. Flows and stabilities are made only when InRange of their
    // range is above zero, so an empty or zero entry leaves those fields as they were. When the
    // range has a lower bound, that test itself uses up one draw.
    void Run()
    {
        const double d = Targets();
        if (SimRandom::InRange(Range(FlowTable)) > 0)
            Flow();
        Densities(d);
        if (SimRandom::InRange(Range(StabilityTable)) > 0)
            Stability();
        Measurements();
    }

private:
    QString Range(int t) const { return s_.RangeTables[t][i_].Str(); }
    MarshallSpecimen& Specimen(int j) { return g_.Specimens[j]; }

    // Tested groups copy the record's RironMaxMitudo value into the group. Other groups compute it
    // with CalcRironMaxAt at the number in the content table and throw when there is none, which
    // stops this group and every later one.
    double MaxDensity()
    {
        if (i_ < kMarshallTestedGroups) {
            g_.MaxDensity = r_.RironMaxMitudo[i_];
            return StrToFloatSafe(g_.MaxDensity.Str());
        }
        const std::optional<double> tmd = CalcRironMaxAt(r_, StrToFloatSafe(Range(ContentTable)));
        if (!tmd)
            throw EConvertError(SimGroupLabel(i_) + u" の理論最大密度が求められません（採用密度がありません）。"_s);
        return Put(g_.MaxDensity, "0.000", RoundDigits(3, *tmd));
    }

    // The group's targets; returns the mean density.
    double Targets()
    {
        // Example: maximum density 2.450 and air voids 4.0 give a mean density of 2.450 x 96 / 100
        // = 2.352. Content 5.5 and asphalt density 1.030 give an asphalt volume of 12.56, kept as
        // 12.6, so VMA is 16.6 and saturation is 75.9.
        const double tmd = MaxDensity();
        const double v = Put(g_.AirVoids, "0.0", RoundDigits(1, SimRandom::Draw(Range(AirVoidsTable))));
        const double d = Put(g_.MeanDensity, "0.000", RoundDigits(3, tmd * (100 - v) / 100));
        const double a = StrToFloatSafe(r_.Marshall.AsphaltDensity.Str());
        const double content = StrToFloatSafe(g_.AsphaltContent.Str());
        const double asphaltVolume = Put(g_.AsphaltVolume, "0.0", a != 0 ? RoundDigits(1, content * d / a) : 0);
        const double vma = Put(g_.Vma, "0.0", RoundDigits(1, asphaltVolume + v));
        Put(g_.Saturation, "0.0", RoundDigits(1, Divide(asphaltVolume, vma) * 100));
        return d;
    }

    void Unmet(const QString& property)
    {
        unmet_ << SimGroupLabel(i_) + u" の"_s + property +
                      u"は、%1 回試しても目標の平均値になりませんでした。範囲を見直して下さい。"_s.arg(
                          kSimAttemptLimit);
    }

    // Flows until their rounded mean equals the target drawn at the same
    // step; a new target is drawn at every step.
    void Flow()
    {
        const QString range = Range(FlowTable);
        try {
            int k = 0;
            double sum = 0;
            for (int attempts = 0;;) {
                // The target is redrawn for every specimen too, so the mean that is kept is the
                // one drawn with the last specimen of the accepted set.
                const double target = Put(g_.MeanFlow, "0", RoundDigits(0, SimRandom::Draw(range)));
                sum += Put(Specimen(k).Flow, "0", RoundDigits(0, SimRandom::Draw(range)));
                if (k < n_ - 1) {
                    ++k;
                    continue;
                }
                // Flows and target are whole numbers. For example, flows 30, 31 and 33 have a mean
                // of 31.33, which rounds to 31 and matches a target of 31.
                if (RoundHalfAway(sum / n_) == target)
                    break;
                // After the limit, the last set of flows and its target stay written, and only a
                // message records the miss.
                if (++attempts >= kSimAttemptLimit) {
                    Unmet(u"フロー値"_s);
                    break;
                }
                k = 0;
                sum = 0;
            }
            for (int j = n_; j < kMarshallSpecimens; ++j)
                Specimen(j).Flow.Clear();
        } catch (const AppError&) {
            // A range the rounding cannot take ends the flows with what is written.
        }
    }

    // With one specimen, its density is the mean density text itself. Otherwise each density is
    // drawn evenly within the band around the mean: a mean of 2.352 with band -0.010_0.010 gives
    // 2.342 to 2.362.
    void Densities(double d)
    {
        const QString band = DensityScatterBand();
        if (n_ <= 1) {
            Specimen(0).Density = g_.MeanDensity;
            for (int j = 1; j < kMarshallSpecimens; ++j)
                Specimen(j).Density.Clear();
            return;
        }
        const double lo = d + RangeLower(band);
        const double hi = d + RangeUpper(band);
        for (int k = 0; k < n_; ++k)
            Put(Specimen(k).Density, "0.000", RoundDigits(3, RoundDigits(3, SimRandom::Unit() * (hi - lo)) + lo));
    }

    // The reading is the stability divided by b, or 0 when b is zero. A plant gauge coefficient of
    // exactly 1 keeps two decimals; any other gives a whole number (9.80 / 0.0245 = 400).
    void GaugeReading(MarshallSpecimen& s, double stability)
    {
        const double reading = b_ != 0 ? stability / b_ : 0;
        if (StrToFloatSafe(r_.PlantData.GaugeCoefficient.Str()) == 1)
            Put(s.GaugeReading, "0.00", RoundDigits(2, reading));
        else
            Put(s.GaugeReading, "0", RoundDigits(0, reading));
    }

    // Stabilities drawn for all but the last specimen; the last one is what
    // makes the mean equal the target, when that lies inside the range.
    void Stability()
    {
        const QString range = Range(StabilityTable);
        const double lo = RangeLower(range), hi = RangeUpper(range);
        try {
            int k = 0;
            double sum = 0;
            for (int attempts = 0;;) {
                const double target = Put(g_.MeanStability, "0.00", RoundDigits(2, SimRandom::Draw(range)));
                if (k < n_ - 1) {
                    const double v = Put(Specimen(k).Stability, "0.00", RoundDigits(2, SimRandom::Draw(range)));
                    sum += v;
                    GaugeReading(Specimen(k), v);
                    ++k;
                    continue;
                }
                // Example: first two stabilities of 9.20 and 9.90 and a target of 9.50 give 3 x
                // 9.50 - 19.10 = 9.40. This is accepted only inside the range. With one specimen,
                // the value is the target itself.
                const double last = RoundDigits(2, n_ * target - sum);
                if (lo <= last && last <= hi) {
                    GaugeReading(Specimen(k), Put(Specimen(k).Stability, "0.00", last));
                    break;
                }
                // On giving up, the first specimens keep the last set's values, while the last
                // specimen keeps whatever it held before.
                if (++attempts >= kSimAttemptLimit) {
                    Unmet(u"安定度"_s);
                    break;
                }
                k = 0;
                sum = 0;
            }
            for (int j = n_; j < kMarshallSpecimens; ++j) {
                Specimen(j).Stability.Clear();
                Specimen(j).GaugeReading.Clear();
            }
        } catch (const AppError&) {
            // As with the flows: what is written stays.
        }
    }

    // In the caliper method, MassInWater holds the drawn diameter and SsdMass the cross-section.
    // For example, mass 1200.0 at density 2.352 gives volume 510.2, diameter 10.16 gives area
    // 81.07, and factor 1 gives thickness 6.29. Each specimen draws its mass first, then the
    // diameter or difference, then the factor.
    void Measurements()
    {
        const bool caliper = r_.Marshall.CaliperMethod != 0;
        for (int j = 0; j < kMarshallSpecimens; ++j) {
            MarshallSpecimen& s = Specimen(j);
            if (j >= n_) {
                s.Thickness.Clear();
                s.Volume.Clear();
                s.MassInAir.Clear();
                s.SsdMass.Clear();
                s.MassInWater.Clear();
                continue;
            }
            const double density = StrToFloatSafe(s.Density.Str());
            const double mass = Put(s.MassInAir, "0.0", RoundDigits(1, SimRandom::Draw(Range(MassInAirTable))));
            if (caliper) {
                const double volume = Put(s.Volume, "0.0", RoundDigits(1, Divide(mass, density)));
                const double diameter =
                    Put(s.MassInWater, "0.00", RoundDigits(2, SimRandom::Draw(Range(SsdDifferenceTable))));
                const double area =
                    Put(s.SsdMass, "0.00", RoundDigits(2, (diameter / 2) * (diameter / 2) * std::numbers::pi));
                const double f = SimRandom::Draw(Range(ThicknessFactorTable));
                Put(s.Thickness, "0.00", RoundDigits(2, Divide(f * volume, area)));
                continue;
            }
            const double volume = Put(s.Volume, "0.0", density != 0 ? RoundDigits(1, mass / density) : 0);
            const double ssd = Put(s.SsdMass, "0.0", RoundDigits(1, mass + SimRandom::Draw(Range(SsdDifferenceTable))));
            Put(s.MassInWater, "0.0", RoundDigits(1, ssd - volume));
            // Outside the caliper method, an empty factor table means no thickness and no draw for
            // it.
            if (Range(ThicknessFactorTable).isEmpty()) {
                s.Thickness.Clear();
                continue;
            }
            const double f = SimRandom::Draw(Range(ThicknessFactorTable));
            Put(s.Thickness, "0.00", RoundDigits(2, f * volume / kStandardArea));
        }
    }

    GozaiRecord& r_;
    const MrsSimSetteiRecord& s_;
    const int i_;
    const int n_;
    const double b_;
    QStringList& unmet_;
    MarshallGroup& g_;
};

}  // namespace

QString DensityScatterBand()
{
    const QString band = ReadRegString(u"Mrs_Jitumitubaratuki"_s);
    return band.isEmpty() ? u"-0.010_0.010"_s : band;
}

QString SimGroupLabel(int group)
{
    static const char* const labels[kMarshallShownGroups] = {
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "標準試験", "水浸試験", "ﾌﾟﾗﾝﾄ標準", "ﾌﾟﾗﾝﾄ水浸",
    };
    return group >= 0 && group < kMarshallShownGroups ? QString::fromUtf8(labels[group]) : QString();
}

// Groups run in ascending index, so an exception from one group leaves earlier groups complete and
// later ones untouched, and the messages gathered so far are lost with it.
QStringList GenerateSimSpecimens(GozaiRecord& r, const MrsSimSetteiRecord& settings, double b)
{
    const int n = StrToIntLoose(settings.SpecimenCount.Str());
    if (n < 1 || n > kMarshallSpecimens)
        throw EConvertError(u"供試体の個数は 1 から 5 までの数で入力して下さい。"_s);
    QStringList unmet;
    for (int i = 0; i < kMarshallShownGroups; ++i)
        if (settings.GroupFlags[i] == 1)
            GroupGenerator(r, settings, i, n, b, unmet).Run();
    return unmet;
}
