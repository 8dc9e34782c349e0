/*
 * Checks the Marshall group computation with table-driven cases. Group turns a Case's typed texts
 * into a MarshallGroup whose result fields hold stale values, ComputeMarshallGroup fills the
 * specimen and group results, and the test compares every shown text. Further tests cover the
 * stability/flow ratio and retained stability between two groups, and how many tested contents a
 * record counts. They also cover CalculateMarshallGroups, which takes each group's maximum density
 * either from the record or from the theoretical maximum density table at the group's content.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "design/MarshallTest.h"
#include "design/RironMax.h"
#include "foundation/FormatNumber.h"
#include "tests/support/RironMaxSamples.h"
#include "tests/support/TestEnv.h"

namespace {

// One specimen as typed: thickness, mass in air, mass in water (or
// diameter), SSD mass (or area), gauge reading, flow.
struct Typed {
    const char* thickness;
    const char* air;
    const char* water;
    const char* ssd;
    const char* gauge;
    const char* flow;
};

// What the group shows afterwards: per specimen SSD/area, volume, density,
// stability; then mean density, asphalt volume, air voids, VMA, saturation,
// mean stability, mean flow.
struct Case {
    const char* name;
    // True takes the caliper path: the water and SSD columns then hold diameter and area, and an
    // empty diameter comes back filled (10.16 in the caliper case).
    bool caliper;
    // Passed as ComputeMarshallGroup's second and third arguments. a divides into the asphalt
    // volume (a = 0 gives 0.0), and b multiplies the gauge reading: 95 × 0.1 = 9.50, 25 × 1 =
    // 25.00.
    double a, b;
    const char* content;
    const char* tmd;
    QList<Typed> specimens;
    // The fifth entry exists only where a diameter is expected back, and is compared with
    // MassInWater.
    QList<QStringList> specimenResults;  // {ssd or area, volume, density, stability, diameter}
    // The group results, in the order of the `shown` list built after the computation.
    QStringList results;
};

// Builds the input group from a Case; specimen slots past the typed ones keep what g{} gave them.
MarshallGroup Group(const Case& c)
{
    MarshallGroup g{};
    g.AsphaltContent.Set(c.content);
    g.MaxDensity.Set(c.tmd);
    // Results left from an earlier computation must never survive.
    for (auto* f :
         {&g.MeanDensity, &g.AsphaltVolume, &g.AirVoids, &g.Vma, &g.Saturation, &g.MeanStability, &g.MeanFlow})
        f->Set("99.9");
    for (int j = 0; j < c.specimens.size(); ++j) {
        const Typed& t = c.specimens[j];
        MarshallSpecimen& s = g.Specimens[j];
        s.Thickness.Set(t.thickness);
        s.MassInAir.Set(t.air);
        s.MassInWater.Set(t.water);
        s.SsdMass.Set(t.ssd);
        s.GaugeReading.Set(t.gauge);
        s.Flow.Set(t.flow);
        // A non-numeric marker, so a specimen the computation skips must come out emptied
        // (specimen 1 of the five-specimen case expects "").
        s.Volume.Set("old");
        s.Density.Set("old");
    }
    return g;
}

}  // namespace

class MarshallTestTest : public TestEnv {};

TEST_F(MarshallTestTest, GroupComputationFollowsTheFormulasAndRounding)
{
    // Worked trace of the first case, specimen 0: volume 1182.0 − 690.2 = 491.8 and density 1180.5
    // / 491.8 = 2.400. The mean of 2.400, 2.403 and 2.400 shows as 2.401, and asphalt volume is
    // 5.0 × 2.401 / 1.030 ≈ 11.7. Air voids are (1 − 2.401/2.450) × 100 ≈ 2.0, VMA = 11.7 + 2.0 =
    // 13.7, and saturation is 11.7 / 13.7 ≈ 85.4. In the caliper case the area 81.07 times
    // thickness 6.35 gives volume 514.8, and 1180.0 / 514.8 = 2.292.
    const Case cases[] = {
        {"water displacement, three specimens",
         false,
         1.030,
         0.1,
         "5.0",
         "2.450",
         {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"},
          {"6.31", "1181.2", "691.0", "1182.5", "98", "32"},
          {"6.29", "1179.8", "689.5", "1181.1", "92", "31"}},
         {{"1182.0", "491.8", "2.400", "9.50"},
          {"1182.5", "491.5", "2.403", "9.80"},
          {"1181.1", "491.6", "2.400", "9.20"}},
         {"2.401", "11.7", "2.0", "13.7", "85.4", "9.50", "31"}},
        {"caliper with an empty diameter",
         true,
         1.030,
         0.1,
         "5.0",
         "2.450",
         {{"6.35", "1180.0", "", "", "90", "30"}},
         {{"81.07", "514.8", "2.292", "9.00", "10.16"}},
         {"2.292", "11.1", "6.4", "17.5", "63.4", "9.00", "30"}},
        {"two of five specimens with a mass in air",
         false,
         1.030,
         0.1,
         "5.0",
         "2.450",
         {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"},
          {"6.30", "", "690.0", "1180.0", "99", "99"},
          {"6.31", "1181.2", "691.0", "1182.5", "98", "32"},
          {"", "", "", "", "", ""},
          {"", "", "", "", "", ""}},
         {{"1182.0", "491.8", "2.400", "9.50"}, {"", "", "", ""}, {"1182.5", "491.5", "2.403", "9.80"}},
         {"2.402", "11.7", "2.0", "13.7", "85.4", "9.65", "31"}},
        {"SSD mass not above the mass in water, and no gauge reading",
         false,
         1.030,
         0.1,
         "5.0",
         "2.450",
         {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"}, {"6.30", "1181.0", "690.0", "690.0", "", "30"}},
         {{"1182.0", "491.8", "2.400", "9.50"}, {"690.0", "", "", ""}},
         // The specimen not read is left out of the mean stability, and the
         // one without a density out of the mean density, not counted as 0;
         // its flow still counts.
         {"2.400", "11.7", "2.0", "13.7", "85.4", "9.50", "30"}},
        // A reading or flow a file holds as a text without a number ("-")
        // is none: left out as a blank is, never counted as 0 (which would
        // give a stability of 16.67 and a flow of 20).
        {"a reading and a flow held as \"-\"",
         false,
         1.030,
         1,
         "5.0",
         "2.450",
         {{"6.30", "1180.5", "690.2", "1182.0", "25", "30"},
          {"6.31", "1181.2", "691.0", "1182.5", "25", "-"},
          {"6.29", "1179.8", "689.5", "1181.1", "-", "30"}},
         {{"1182.0", "491.8", "2.400", "25.00"},
          {"1182.5", "491.5", "2.403", "25.00"},
          {"1181.1", "491.6", "2.400", ""}},
         {"2.401", "11.7", "2.0", "13.7", "85.4", "25.00", "30"}},
        {"asphalt density 0",
         false,
         0,
         0.1,
         "5.0",
         "2.450",
         {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"}},
         {{"1182.0", "491.8", "2.400", "9.50"}},
         {"2.400", "0.0", "2.0", "2.0", "0.0", "9.50", "30"}},
        {"no theoretical maximum density",
         false,
         1.030,
         0.1,
         "5.0",
         "",
         {{"6.30", "1180.5", "690.2", "1182.0", "95", "30"}},
         {{"1182.0", "491.8", "2.400", "9.50"}},
         {"2.400", "11.7", "", "", "", "9.50", "30"}},
        // No voids at all: saturation would divide by zero and is emptied.
        {"VMA 0",
         false,
         1.030,
         0.1,
         "0",
         "2.400",
         {{"6.30", "1180.5", "690.2", "1182.0", "95", ""}},
         {{"1182.0", "491.8", "2.400", "9.50"}},
         {"2.400", "0.0", "0.0", "0.0", "", "9.50", ""}},
        {"no specimen", false, 1.030, 0.1, "5.0", "2.450", {}, {}, {"", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        MarshallGroup g = Group(c);
        ComputeMarshallGroup(g, c.a, c.b, c.caliper);
        // Only specimens listed in specimenResults are checked; the blank fourth and fifth
        // specimens of one case are not.
        for (int j = 0; j < c.specimenResults.size(); ++j) {
            const MarshallSpecimen& s = g.Specimens[j];
            const QStringList& e = c.specimenResults[j];
            EXPECT_EQ(s.SsdMass.Str(), e[0]) << c.name << " specimen " << j;
            EXPECT_EQ(s.Volume.Str(), e[1]) << c.name << " specimen " << j;
            EXPECT_EQ(s.Density.Str(), e[2]) << c.name << " specimen " << j;
            // Stability is compared only where a mass in air was typed, so specimen 1 of the
            // five-specimen case is not checked for it.
            if (!s.MassInAir.IsEmpty()) {
                EXPECT_EQ(s.Stability.Str(), e[3]) << c.name << " specimen " << j;
            }
            if (e.size() > 4) {
                EXPECT_EQ(s.MassInWater.Str(), e[4]) << c.name << " specimen " << j;
            }
        }
        const QStringList shown = {g.MeanDensity.Str(), g.AsphaltVolume.Str(), g.AirVoids.Str(), g.Vma.Str(),
                                   g.Saturation.Str(),  g.MeanStability.Str(), g.MeanFlow.Str()};
        EXPECT_EQ(shown, c.results) << c.name;
        // The inputs survive the computation unchanged, an empty maximum density included.
        EXPECT_EQ(g.AsphaltContent.Str(), QString(c.content)) << c.name;
        EXPECT_EQ(g.MaxDensity.Str(), QString(c.tmd)) << c.name;
    }
}

TEST_F(MarshallTestTest, StabilityFlowRatioAndRetainedStability)
{
    MarshallGroup standard{}, immersion{};
    standard.MeanStability.Set("9.50");
    standard.MeanFlow.Set("31");
    ComputeStabilityFlowRatio(standard);
    // 9.50 / 31 = 0.306, shown as 0.31.
    EXPECT_EQ(standard.SF.Str(), "0.31");
    standard.MeanFlow.Clear();
    ComputeStabilityFlowRatio(standard);
    EXPECT_EQ(standard.SF.Str(), "") << "an empty flow empties S/F";

    immersion.MeanStability.Set("8.00");
    // 8.00 / 9.50 × 100 = 84.21, shown as 84.2; an immersion group with no stability gives "".
    EXPECT_EQ(RetainedStability(standard, immersion), "84.2");
    EXPECT_EQ(RetainedStability(standard, MarshallGroup{}), "");
    standard.MeanStability.Clear();
    EXPECT_EQ(RetainedStability(standard, immersion), "") << "no standard stability, no ratio";
}

TEST_F(MarshallTestTest, TestedContentCountIsAtLeastOne)
{
    GozaiRecord r{};
    // An empty record still counts one content.
    EXPECT_EQ(TestedContentCount(r), 1);
    r.AsRyo[0].Set("4.5");
    // A whitespace-only content does not count, and counted contents need not be adjacent: slots 0
    // and 4 give 2.
    r.AsRyo[1].Set("  ");
    r.AsRyo[4].Set("5.5");
    EXPECT_EQ(TestedContentCount(r), 2);
}

TEST_F(MarshallTestTest, StandardGroupsTakeTheDensityOfTheMixAtTheirContent)
{
    RironMaxSamples::UseDecimalSettings();
    GozaiRecord r;
    RironMaxSamples::Build(r, {{"6号砕石", "55.0", "2.650"}, {"細目砂", "45.0", "2.600"}});
    r.NewAggregateMaster[0].Name.Set(QString::fromUtf8("6号砕石"));
    r.NewAggregateMaster[1].Name.Set(QString::fromUtf8("細目砂"));
    RironMaxSamples::SetContents(r, {5.0});
    MixProportionInputs in;
    in.Ratios = MixRatiosFromRecord(r);
    // The table is computed separately, so the expected density is whatever the table gives at 5.0
    // %.
    const RironMaxTable table = CalcRironMaxTable(r, in);
    ASSERT_EQ(table.Cases.size(), 1);
    ASSERT_FALSE(table.Cases[0].MaxDensity.isEmpty());

    // Group 0 takes this density as stored, while the two groups below take the table's computed
    // density instead.
    r.RironMaxMitudo[0].Set("2.444");
    for (int g : {0, int(kMarshallStandardGroup), int(kMarshallPlantImmersionGroup)}) {
        r.Marshall.Groups[g].AsphaltContent.Set("5.0");
        r.Marshall.Groups[g].MaxDensity.Set("old");
    }
    CalculateMarshallGroups(r, 1.030, 0.1);
    EXPECT_EQ(r.Marshall.Groups[0].MaxDensity.Str(), "2.444");
    EXPECT_EQ(r.Marshall.Groups[kMarshallStandardGroup].MaxDensity.Str(), table.Cases[0].MaxDensity);
    EXPECT_EQ(r.Marshall.Groups[kMarshallPlantImmersionGroup].MaxDensity.Str(), table.Cases[0].MaxDensity);
    // A group without a content is computed at 0 %, as the test has always done.
    EXPECT_FALSE(r.Marshall.Groups[kMarshallImmersionGroup].MaxDensity.IsEmpty());

    // No adopted density at all: ΣK is 0 and the density stays empty.
    for (auto& density : r.SaiyoMitudo)
        density.Clear();
    // Without any adopted density no value can be computed at 5.0 %, so the group's density and,
    // with it, its air voids stay empty.
    EXPECT_FALSE(CalcRironMaxAt(r, 5.0).has_value());
    CalculateMarshallGroups(r, 1.030, 0.1);
    EXPECT_EQ(r.Marshall.Groups[kMarshallStandardGroup].MaxDensity.Str(), "");
    EXPECT_EQ(r.Marshall.Groups[kMarshallStandardGroup].AirVoids.Str(), "");
}
