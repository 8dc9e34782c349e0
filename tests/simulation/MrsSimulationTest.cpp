/*
 * Exercises GenerateSimSpecimens, which fills the marked Marshall groups of a GozaiRecord with
 * simulated specimens and group results drawn from the range tables of an MrsSimSetteiRecord. The
 * fixture rebuilds the record and settings for each test and clears the SimRandom script before
 * and after, so scripted draws cannot leak between tests. The scripted test feeds exact draw
 * sequences and compares every formatted field. The seed test checks ranges and means over many
 * seeds and three setups. The remaining tests cover an unmet target, a refused specimen count,
 * ranges with one bound and the density band setting.
 */
#include <gtest/gtest.h>
#include <QByteArray>
#include <cmath>

#include "data/Gozai.h"
#include "design/MarshallTest.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "platform/Errors.h"
#include "simulation/MrsSimulation.h"
#include "simulation/SimRandom.h"
#include "tests/support/RironMaxSamples.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

// Appended after each case's draws; the case expects exactly one draw left, so a generator that
// takes one draw too few or too many fails the count.
constexpr double kSentinel = 0.123;

// Seven "low_high" (or single-value) strings, copied by Mark into RangeTables[0..6] for one group;
// as the tests use them, index 1 is the thickness factor, 2 mass in air, 3 the SSD difference (the
// diameter under the caliper method), 4 air voids, 5 stability and 6 flow.
struct Ranges {
    const char* t[7];
};

// One marked group generated from scripted draws.
struct ScriptedCase {
    // Shown through SCOPED_TRACE so a failure names its case.
    const char* name;
    // Index of the only group marked; the other of groups 0 and 1 must stay byte-identical.
    int group;
    bool caliper;
    const char* count;
    // Written to the plant's gauge coefficient; the expected gauge readings follow b instead: 9.00
    // / 0.1 = 90 and 9.60 / 0.5 = 19.20.
    const char* plantGauge;
    // Passed as the third argument of GenerateSimSpecimens.
    double b;
    Ranges ranges;
    // Uniform draws in the order the generator takes them, including those spent on retries.
    QList<double> draws;
    // Max density, air voids, mean density, asphalt volume, VMA, saturation,
    // mean stability, mean flow.
    QStringList results;
    // Per specimen: thickness, mass in air, mass in water (diameter), SSD
    // mass (area), volume, density, gauge reading, stability, flow.
    QList<QStringList> specimens;
};

// Same order as the results listed in ScriptedCase, so one QStringList comparison covers a whole
// group.
QStringList Results(const MarshallGroup& g)
{
    return {g.MaxDensity.Str(), g.AirVoids.Str(),   g.MeanDensity.Str(),   g.AsphaltVolume.Str(),
            g.Vma.Str(),        g.Saturation.Str(), g.MeanStability.Str(), g.MeanFlow.Str()};
}

QStringList Fields(const MarshallSpecimen& s)
{
    return {s.Thickness.Str(), s.MassInAir.Str(),    s.MassInWater.Str(), s.SsdMass.Str(), s.Volume.Str(),
            s.Density.Str(),   s.GaugeReading.Str(), s.Stability.Str(),   s.Flow.Str()};
}

// Puts "old" in every field so the test can tell which fields the generator overwrote, cleared or
// left alone.
void FillOld(MarshallSpecimen& s)
{
    for (ShortString<8>* f : {&s.Thickness, &s.MassInAir, &s.MassInWater, &s.SsdMass, &s.Volume, &s.Density,
                              &s.GaugeReading, &s.Stability, &s.Flow})
        f->Set(u"old"_s);
}

// Raw bytes of the whole group, padding included, so a comparison catches a write to any field.
QByteArray Bytes(const MarshallGroup& g)
{
    return QByteArray(reinterpret_cast<const char*>(&g), sizeof g);
}

class MrsSimulationTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Scripted draws must not survive from an earlier test, or SetRandomSeed-based tests would
        // take them instead of seeded values.
        SimRandom::ClearScript();
        Reset();
    }
    // A record with two tested contents and their densities, no settings.
    void Reset()
    {
        // Fresh record and settings with no group marked; tests mark groups through Mark.
        r = GozaiRecord{};
        s = MrsSimSetteiRecord{};
        r.Marshall.AsphaltDensity.Set(u"1.030"_s);
        r.RironMaxMitudo[0].Set(u"2.470"_s);
        r.RironMaxMitudo[1].Set(u"2.450"_s);
        r.Marshall.Groups[0].AsphaltContent.Set(u"4.5"_s);
        r.Marshall.Groups[1].AsphaltContent.Set(u"5.0"_s);
    }
    void TearDown() override
    {
        SimRandom::ClearScript();
        TestEnv::TearDown();
    }
    // SpecimenCount is one field for all groups, so marking a second group with another count
    // overwrites the first.
    void Mark(int group, const Ranges& ranges, const char* count = "3")
    {
        s.GroupFlags[group] = 1;
        for (int t = 0; t < 7; ++t)
            s.RangeTables[t][group].Set(QString::fromUtf8(ranges.t[t]));
        s.SpecimenCount.Set(QString::fromLatin1(count));
    }
    GozaiRecord r{};
    MrsSimSetteiRecord s{};
};

const Ranges kWaterRanges = {{"5.0", "0.98_1.02", "1180_1200", "1.0_3.0", "3.0_5.0", "8.00_12.00", "25_35"}};
const Ranges kCaliperRanges = {{"4.5", "0.99_1.01", "1150_1170", "10.10_10.20", "3_5", "9_11", "30_40"}};

TEST_F(MrsSimulationTest, ScriptedDrawsGiveTheFormulasResultsExactly)
{
    // Past the specimen count every field is cleared except density, which keeps the value FillOld
    // put there.
    const QStringList gone = {"", "", "", "", "", "old", "", "", ""};
    const ScriptedCase cases[] = {
        {"water displacement, three specimens, a flow and a stability retried",
         1,
         false,
         "3",
         "0.1",
         0.1,
         kWaterRanges,
         {0.5,                                                   // air voids 4.0
          0.1,                                                   // a flow range is given
          0.5,  0.2,  0.5,  0.8,  0.5,  0.0,                     // flows 27 33 25: mean 28, target 30
          0.3,  0.3,  0.3,  0.4,  0.3,  0.2,                     // flows 28 29 27: mean 28 = target 28
          0.25, 0.5,  0.75,                                      // densities around 2.352
          0.1,                                                   // a stability range is given
          0.0,  0.9,  0.0,  0.9,  0.0,                           // 11.60 11.60, last 0.80 outside
          0.5,  0.25, 0.5,  0.75, 0.5,                           // 9.00 11.00, last 10.00
          0.5,  0.5,  0.5,  0.25, 0.25, 0.0, 0.75, 0.75, 0.75},  // mass, SSD difference, thickness factor
         {"2.450", "4.0", "2.352", "11.4", "15.4", "74.0", "10.00", "28"},
         {{"6.25", "1190.0", "685.0", "1192.0", "507.0", "2.347", "90", "9.00", "28"},
          {"6.09", "1185.0", "682.7", "1186.5", "503.8", "2.352", "110", "11.00", "29"},
          {"6.32", "1195.0", "690.5", "1197.5", "507.0", "2.357", "100", "10.00", "27"},
          gone,
          gone}},
        {"caliper method, one specimen, the plant's gauge coefficient 1",
         0,
         true,
         "1",
         "1",
         0.5,
         kCaliperRanges,
         {0.25,            // air voids 3.5
          0.5,             // a flow range is given
          0.1, 0.9,        // target 31, flow 39
          0.4, 0.4,        // target 34, flow 34
          0.5,             // a stability range is given
          0.3,             // target 9.60 is the single stability
          0.5, 0.5, 0.5},  // mass, diameter, thickness factor
         {"2.470", "3.5", "2.384", "10.4", "13.9", "74.8", "9.60", "34"},
         {{"6.01", "1160.0", "10.15", "80.91", "486.6", "2.384", "19.20", "9.60", "34"},
          {"", "", "", "", "", "", "", "", ""},
          {"", "", "", "", "", "", "", "", ""},
          {"", "", "", "", "", "", "", "", ""},
          {"", "", "", "", "", "", "", "", ""}}},
    };
    // Worked check of the water case, first specimen: volume 1192.0 - 685.0 = 507.0, density
    // 1190.0 / 507.0 = 2.347, and air voids (1 - 2.352 / 2.450) × 100 = 4.0. Caliper case: area π
    // × (10.15 / 2)² = 80.91, density 1160.0 / 486.6 = 2.384.
    for (const ScriptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same two-group record, so settings from the previous case
        // cannot carry over.
        Reset();
        r.Marshall.CaliperMethod = c.caliper ? 1 : 0;
        r.PlantData.GaugeCoefficient.Set(QString::fromLatin1(c.plantGauge));
        Mark(c.group, c.ranges, c.count);
        for (MarshallSpecimen& sp : r.Marshall.Groups[c.group].Specimens)
            FillOld(sp);
        const int other = 1 - c.group;
        FillOld(r.Marshall.Groups[other].Specimens[0]);
        // Snapshot taken after FillOld, so the comparison at the end shows the unmarked group was
        // neither written nor cleared.
        const QByteArray untouched = Bytes(r.Marshall.Groups[other]);

        QList<double> draws = c.draws;
        draws << kSentinel;
        SimRandom::Script(draws);
        // An empty list means every target was met; unmet targets come back as messages.
        EXPECT_EQ(GenerateSimSpecimens(r, s, c.b), QStringList());
        // Every scripted draw was taken, and no more.
        EXPECT_EQ(SimRandom::ScriptLeft(), 1);

        const MarshallGroup& g = r.Marshall.Groups[c.group];
        EXPECT_EQ(Results(g), c.results);
        for (int j = 0; j < kMarshallSpecimens; ++j)
            EXPECT_EQ(Fields(g.Specimens[j]), c.specimens[j]) << "specimen " << j;
        EXPECT_EQ(Bytes(r.Marshall.Groups[other]), untouched);
    }
}

// The ranges of the property test: every group marked in them.
struct SeedSetup {
    bool caliper;
    const char* thicknessFactor;
};

TEST_F(MrsSimulationTest, AcrossSeedsValuesStayInRangeAndMeansMeetTheirTargets)
{
    RironMaxSamples::UseDecimalSettings();
    // Two aggregates let CalcRironMaxAt compute a max density at content 5.0 for the standard
    // group, while group 1 takes RironMaxMitudo[1].
    RironMaxSamples::Build(r, {{"6号砕石", "55.0", "2.650"}, {"細目砂", "45.0", "2.600"}});
    r.NewAggregateMaster[0].Name.Set(u"6号砕石"_s);
    r.NewAggregateMaster[1].Name.Set(u"細目砂"_s);
    r.Marshall.AsphaltDensity.Set(u"1.030"_s);
    r.RironMaxMitudo[1].Set(u"2.450"_s);
    r.PlantData.GaugeCoefficient.Set(u"0.1"_s);
    const std::optional<double> standardTmd = CalcRironMaxAt(r, 5.0);
    ASSERT_TRUE(standardTmd.has_value());

    const SeedSetup setups[] = {{false, "0.98_1.02"}, {false, ""}, {true, "0.98_1.02"}};
    for (const SeedSetup& setup : setups) {
        for (uint64_t seed = 1; seed <= 120; ++seed) {
            SCOPED_TRACE(testing::Message() << "caliper " << setup.caliper << " seed " << seed);
            // Specimen counts cycle through 2, 3, 4, 5, 1 as the seed goes 1, 2, 3, 4, 5.
            const int n = int(seed % 5) + 1;
            // Settings are rebuilt every seed so flags and counts from the previous seed do not
            // remain.
            s = MrsSimSetteiRecord{};
            Ranges ranges = kWaterRanges;
            if (setup.caliper)
                ranges.t[3] = "10.10_10.20";
            ranges.t[1] = setup.thicknessFactor;
            Mark(1, ranges, QByteArray::number(n).constData());
            Mark(kMarshallStandardGroup, ranges, QByteArray::number(n).constData());
            r.Marshall.CaliperMethod = setup.caliper ? 1 : 0;
            SetRandomSeed(seed);
            ASSERT_EQ(GenerateSimSpecimens(r, s, 0.1), QStringList());

            EXPECT_EQ(r.Marshall.Groups[kMarshallStandardGroup].MaxDensity.Str(),
                      FormatFloat(u"0.000"_s, *standardTmd));
            for (int i : {1, int(kMarshallStandardGroup)}) {
                MarshallGroup& g = r.Marshall.Groups[i];
                const double voids = StrToFloatSafe(g.AirVoids.Str());
                EXPECT_GE(voids, 3.0);
                EXPECT_LE(voids, 5.0);
                const double d = StrToFloatSafe(g.MeanDensity.Str());
                double flows = 0, stabilities = 0;
                for (int j = 0; j < n; ++j) {
                    const MarshallSpecimen& sp = g.Specimens[j];
                    const double flow = StrToFloatSafe(sp.Flow.Str());
                    const double stability = StrToFloatSafe(sp.Stability.Str());
                    const double mass = StrToFloatSafe(sp.MassInAir.Str());
                    // The band defaults to -0.010_0.010; the extra 0.0000001 absorbs float error
                    // in the three-decimal strings.
                    EXPECT_NEAR(StrToFloatSafe(sp.Density.Str()), d, 0.0100001);
                    EXPECT_TRUE(flow >= 25 && flow <= 35) << flow;
                    EXPECT_TRUE(stability >= 8 && stability <= 12) << stability;
                    EXPECT_TRUE(mass >= 1180 && mass <= 1200) << mass;
                    EXPECT_EQ(sp.Thickness.IsEmpty(), !setup.caliper && ranges.t[1][0] == 0);
                    flows += flow;
                    stabilities += stability;
                }
                for (int j = n; j < kMarshallSpecimens; ++j)
                    EXPECT_TRUE(g.Specimens[j].MassInAir.IsEmpty() && g.Specimens[j].Flow.IsEmpty() &&
                                g.Specimens[j].Stability.IsEmpty());
                // The mean flow is the specimens' mean rounded half away from zero to a whole
                // number, e.g. 28, 29, 27 give 28.
                EXPECT_EQ(RoundHalfAway(flows / n), StrToIntLoose(g.MeanFlow.Str()));
                // Tolerance 0.005 is half a unit in the second decimal of the mean stability.
                EXPECT_NEAR(stabilities, n * StrToFloatSafe(g.MeanStability.Str()), 0.005);

                // The Marshall computation finds the drawn densities again.
                if (setup.caliper)
                    continue;
                // A copy is recomputed with asphalt density 1.030 and coefficient 0.1, the values
                // the record holds, so the drawn raw masses must reproduce the drawn densities to
                // within 0.001.
                MarshallGroup computed = g;
                ComputeMarshallGroup(computed, 1.030, 0.1, false);
                for (int j = 0; j < n; ++j)
                    EXPECT_NEAR(StrToFloatSafe(computed.Specimens[j].Density.Str()),
                                StrToFloatSafe(g.Specimens[j].Density.Str()), 0.0010001);
                EXPECT_EQ(computed.MeanFlow.Str(), g.MeanFlow.Str());
            }
        }
    }
}

TEST_F(MrsSimulationTest, ATargetThatCannotBeMetEndsWithItsMessage)
{
    Ranges ranges = kWaterRanges;
    // No multiple of 0.01 lies inside: the last stability can never be taken.
    ranges.t[5] = "1.001_1.009";
    Mark(1, ranges);
    SetRandomSeed(3);
    // An unmet target is returned as a message, not thrown, and generation continues.
    const QStringList unmet = GenerateSimSpecimens(r, s, 0.1);
    ASSERT_EQ(unmet.size(), 1);
    EXPECT_TRUE(unmet[0].startsWith(u"2 の安定度は、"_s)) << unmet[0].toStdString();
    // The rest of the group is still generated.
    EXPECT_FALSE(r.Marshall.Groups[1].Specimens[2].MassInAir.IsEmpty());
    EXPECT_FALSE(r.Marshall.Groups[1].MeanFlow.IsEmpty());
}

TEST_F(MrsSimulationTest, ACountOutsideOneToFiveIsRefusedBeforeAnythingIsWritten)
{
    // Zero, negative, above five, empty and non-numeric counts all throw EConvertError.
    for (const char* count : {"0", "-2", "6", "", "x"}) {
        SCOPED_TRACE(count);
        s = MrsSimSetteiRecord{};
        Mark(1, kWaterRanges, count);
        const QByteArray before = Bytes(r.Marshall.Groups[1]);
        EXPECT_THROW(GenerateSimSpecimens(r, s, 0.1), EConvertError);
        // Byte comparison proves the count is checked before any field of the group is written.
        EXPECT_EQ(Bytes(r.Marshall.Groups[1]), before);
    }
}

TEST_F(MrsSimulationTest, ARangeWithOneBoundEndsOnlyItsPropertyOrTheRun)
{
    // A flow range with one bound ends the flows; the group goes on.
    Ranges ranges = kWaterRanges;
    ranges.t[6] = "30_";
    Mark(1, ranges);
    r.Marshall.Groups[1].Specimens[0].Flow.Set(u"old"_s);
    SetRandomSeed(5);
    EXPECT_EQ(GenerateSimSpecimens(r, s, 0.1), QStringList());
    // The flows keep their old value, yet the specimens' masses are still generated.
    EXPECT_EQ(r.Marshall.Groups[1].Specimens[0].Flow.Str(), u"old"_s);
    EXPECT_FALSE(r.Marshall.Groups[1].Specimens[2].MassInAir.IsEmpty());

    // Air voids with one bound end the run; what was written stays.
    ranges = kWaterRanges;
    ranges.t[4] = "3_";
    s = MrsSimSetteiRecord{};
    Mark(1, ranges);
    // Cleared first so the "2.450" checked below can only come from this run, which writes max
    // density before it throws on the air voids range.
    r.Marshall.Groups[1].MaxDensity.Clear();
    EXPECT_THROW(GenerateSimSpecimens(r, s, 0.1), EConvertError);
    EXPECT_EQ(r.Marshall.Groups[1].MaxDensity.Str(), u"2.450"_s);
}

TEST_F(MrsSimulationTest, TheDensityBandComesFromTheSetting)
{
    // The default band applies when the registry value is absent.
    EXPECT_EQ(DensityScatterBand(), u"-0.010_0.010"_s);
    WriteRegString(u"Mrs_Jitumitubaratuki"_s, u"-0.002_0.002"_s);
    EXPECT_EQ(DensityScatterBand(), u"-0.002_0.002"_s);
    Mark(1, kWaterRanges, "5");
    SetRandomSeed(11);
    GenerateSimSpecimens(r, s, 0.1);
    const double d = StrToFloatSafe(r.Marshall.Groups[1].MeanDensity.Str());
    for (const MarshallSpecimen& sp : r.Marshall.Groups[1].Specimens)
        EXPECT_NEAR(StrToFloatSafe(sp.Density.Str()), d, 0.0020001);
}

}  // namespace
