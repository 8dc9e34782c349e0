/*
 * Checks the chart simulation's data work. It back calculates Marshall specimens from chart points
 * and reads and writes ".Gs3" sets, including defaults for a missing set. It also derives
 * value-row cells and generates specimens by the chart method. Random draws come from SimRandom,
 * either as a script of fixed values used in order or from a seed. The fixture clears that script
 * before and after each test, and resets the message script so confirmations are answered from a
 * queue.
 */
#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <cstring>

#include "data/ChartSimSettings.h"
#include "data/Gozai.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"
#include "platform/MessageDlg.h"
#include "simulation/ChartSim.h"
#include "simulation/SimRandom.h"
#include "tests/support/GozaiBuilder.h"
#include "tests/support/TestEnv.h"

using namespace Qt::StringLiterals;

namespace {

// Copies every byte of the object, so comparisons catch a change anywhere in a record.
template <class T>
QByteArray Bytes(const T& v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

// A record of known, varied bytes.
void FillKnownBytes(ChartSimSettingsRecord& s, int seed)
{
    // Fills every byte from a seeded pattern, so a round trip that drops or moves any field shows
    // up.
    const QByteArray bytes = GozaiBuilder::PatternBytes(sizeof s, seed);
    std::memcpy(&s, bytes.constData(), sizeof s);
}

QStringList Fields(const MarshallSpecimen& s)
{
    // The nine fields come in the same order as the rows of expected texts below.
    return {s.Thickness.Str(), s.MassInAir.Str(),    s.MassInWater.Str(), s.SsdMass.Str(), s.Volume.Str(),
            s.Density.Str(),   s.GaugeReading.Str(), s.Stability.Str(),   s.Flow.Str()};
}

class ChartSimTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // A script left over from another test would otherwise be consumed here.
        SimRandom::ClearScript();
        MessageScript::Reset();
        // The mixture name is the fallback set name, so the missing-set cases expect "密粒13.Gs3".
        r.MixtureName.Set(u"密粒13"_s);
    }
    void TearDown() override
    {
        SimRandom::ClearScript();
        TestEnv::TearDown();
    }
    GozaiRecord r{};
};

// ---- back calculation of the chart step ----

TEST_F(ChartSimTest, BackCalculationScattersAroundTheChartAndCorrectsTheLastFilledSpecimen)
{
    MrsSimSetteiRecord s{};
    // Each table's first entry holds a range, mostly written as low_high. Later cases show the
    // stability (8_12) and flow (25_35) widths setting how far draws move from the chart.
    const char* ranges[7] = {"5.0", "0.98_1.02", "1180_1200", "1.0_3.0", "3_5", "8_12", "25_35"};
    for (int t = 0; t < 7; ++t)
        s.RangeTables[t][0].Set(QString::fromLatin1(ranges[t]));
    // Gauge readings are stability / 0.1, rounded: 9.50 gives 95 and 9.10 gives 91.
    r.PlantData.GaugeCoefficient.Set(u"0.1"_s);
    MarshallChartPoint& p = r.MarshallChart.Points[0];
    p.AsphaltContent.Set(u"5.0"_s);
    p.MaxDensity.Set(u"2.450"_s);
    p.Density.Set(u"2.352"_s);
    p.AirVoids.Set(u"4.0"_s);
    p.Saturation.Set(u"74.0"_s);
    p.Stability.Set(u"9.50"_s);
    p.Flow.Set(u"30"_s);
    // Group 1 gets the same chart point, so it has results to take even though it is not selected.
    r.MarshallChart.Points[1] = p;
    // Four specimens; the third has no stability, the fifth nothing.
    MarshallGroup& g = r.Marshall.Groups[0];
    // A specimen counts as filled when these cells hold text. Specimens 0 to 3 are filled here.
    for (int j = 0; j < 4; ++j)
        for (ShortString<8>* f : {&g.Specimens[j].MassInAir, &g.Specimens[j].Density, &g.Specimens[j].Stability,
                                  &g.Specimens[j].Flow, &g.Specimens[j].GaugeReading})
            f->Set(u"x"_s);
    g.Specimens[2].Stability.Clear();
    // With no stability, the third specimen keeps its own gauge text "g2".
    g.Specimens[2].GaugeReading.Set(u"g2"_s);
    r.Marshall.Groups[1] = g;
    // Snapshot of the unselected group's specimens, compared byte for byte later.
    const QByteArray unselectedSpecimens = Bytes(r.Marshall.Groups[1].Specimens);
    // Chart point 2 is empty. The stale "old" shows group 2's results being cleared, and its
    // single flow is the only cell drawn for it.
    r.Marshall.Groups[2].AirVoids.Set(u"old"_s);
    r.Marshall.Groups[2].Specimens[0].Flow.Set(u"33"_s);

    // Each flow is the chart's 30 moved by (draw − 0.5) × 10, the width of 25_35, so 0.54 gives
    // 30.4. Stabilities use the width 4 of 8_12, and densities the 0.02 width of the density
    // scatter.
    SimRandom::Script({0.54, 0.64, 0.14, 0.9,  // flows 30.4 31.4 26.4 34.0
                       0.5,  0.6,  0.9,        // stabilities 9.50 9.90 11.10
                       0.5,  0.75, 0.25, 0.9,  // densities 2.352 2.357 2.347 2.360
                       0.5,  0.5,  0.5,  0.25, 0.0, 0.25, 0.75, 0.75, 0.75, 0.1, 0.9, 0.9,
                       0.3,  // group 2's lone flow
                       0.123});
    // Groups 0 and 2 are selected; group 1 is not.
    const bool selected[9] = {true, false, true};
    BackCalculateSpecimens(r, s, selected, u"-0.010_0.010"_s);
    // The one unused value proves that exactly the listed draws were taken.
    EXPECT_EQ(SimRandom::ScriptLeft(), 1);

    const QList<QStringList> expected = {
        {"6.24", "1190.0", "686.0", "1192.0", "506.0", "2.352", "95", "9.50", "30"},
        {"6.08", "1185.0", "683.7", "1186.5", "502.8", "2.357", "99", "9.90", "31"},
        {"6.34", "1195.0", "688.3", "1197.5", "509.2", "2.347", "g2", "", "26"},
        // The last of each kind takes the correction: the flows sum to
        // 4 x 30 and the stabilities to 3 x 9.50 exactly.
        {"6.30", "1182.0", "682.2", "1184.8", "502.6", "2.352", "91", "9.10", "33"},
        {"", "", "", "", "", "", "", "", ""},
    };
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(Fields(g.Specimens[j]), expected[j]) << "specimen " << j;
    // Means are taken from the written specimens.
    EXPECT_EQ(g.MeanDensity.Str(), u"2.352"_s);
    EXPECT_EQ(g.MeanFlow.Str(), u"30"_s);

    // An unselected content keeps its specimens and takes the chart's results.
    EXPECT_EQ(Bytes(r.Marshall.Groups[1].Specimens), unselectedSpecimens);
    EXPECT_EQ(r.Marshall.Groups[1].MeanStability.Str(), u"9.50"_s);
    // A column without a content empties the seven results; a selected
    // group's specimens are still scattered, around nothing.
    EXPECT_EQ(r.Marshall.Groups[2].AirVoids.Str(), QString());
    EXPECT_EQ(r.Marshall.Groups[2].AsphaltContent.Str(), QString());
}

TEST_F(ChartSimTest, BackCalculatedMeansMeetTheChartAcrossSeeds)
{
    MrsSimSetteiRecord s{};
    const char* ranges[7] = {"5.0", "0.98_1.02", "1180_1200", "1.0_3.0", "3_5", "8_12", "25_35"};
    for (int t = 0; t < 7; ++t)
        s.RangeTables[t][0].Set(QString::fromLatin1(ranges[t]));
    // The chart gives no density. It follows from the maximum density and the voids: 2.450 × 0.96
    // = 2.352.
    MarshallChartPoint& p = r.MarshallChart.Points[0];
    p.AsphaltContent.Set(u"5.0"_s);
    p.MaxDensity.Set(u"2.450"_s);
    p.AirVoids.Set(u"4.0"_s);
    p.Stability.Set(u"9.57"_s);
    p.Flow.Set(u"31.3"_s);
    const bool selected[9] = {true};
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        // Each seed fills between one and five specimens.
        const int n = int(seed % 5) + 1;
        for (int j = 0; j < 5; ++j)
            for (ShortString<8>* f :
                 {&r.Marshall.Groups[0].Specimens[j].MassInAir, &r.Marshall.Groups[0].Specimens[j].Density,
                  &r.Marshall.Groups[0].Specimens[j].Stability, &r.Marshall.Groups[0].Specimens[j].Flow})
                if (j < n)
                    f->Set(u"x"_s);
                else
                    f->Clear();
        SetRandomSeed(seed);
        BackCalculateSpecimens(r, s, selected, u"-0.010_0.010"_s);
        double flows = 0, stabilities = 0, densities = 0;
        for (int j = 0; j < n; ++j) {
            const MarshallSpecimen& sp = r.Marshall.Groups[0].Specimens[j];
            flows += StrToFloatSafe(sp.Flow.Str());
            stabilities += StrToFloatSafe(sp.Stability.Str());
            densities += StrToFloatSafe(sp.Density.Str());
            // Each density stays within n × 0.01 of the chart, since the last specimen absorbs the
            // others' drift.
            EXPECT_NEAR(StrToFloatSafe(sp.Density.Str()), 2.352, 0.0100001 * n);
        }
        // Off by no more than the rounding of the last written text.
        EXPECT_LE(std::abs(flows - n * 31.3), 0.5 + 1e-9);
        EXPECT_LE(std::abs(stabilities - n * 9.57), 0.005 + 1e-9);
        EXPECT_LE(std::abs(densities - n * 2.352), 0.0005 + 1e-9);
    }
}

// ---- the ".Gs3" sets ----

TEST_F(ChartSimTest, SetsRoundTripAndTheCountAlwaysComesBackAsThree)
{
    ChartSimSettingsRecord s;
    FillKnownBytes(s, 7);
    // The saved count is 5, yet it loads back as "3".
    s.SpecimenCount.Set(u"5"_s);
    s.TargetFlow[12] = 31.25;
    ASSERT_TRUE(SaveChartSimSettings(s, u"夏用"_s));
    const QByteArray written = GozaiBuilder::ReadFile(DataFile(u"夏用.Gs3"_s));
    // The file is exactly the raw record, with no header and no conversion.
    EXPECT_EQ(written, Bytes(s));

    ChartSimSettingsRecord loaded{};
    LoadChartSimSettings(loaded, u"夏用"_s, r);
    EXPECT_EQ(loaded.SpecimenCount.Str(), u"3"_s);
    EXPECT_EQ(+loaded.TargetFlow[12], 31.25);
    // Once the count is restored, every other byte has survived.
    loaded.SpecimenCount = s.SpecimenCount;
    EXPECT_EQ(Bytes(loaded), Bytes(s));
    EXPECT_EQ(ListChartSimSettings(), QStringList{u"夏用"_s});

    // An empty name is refused.
    EXPECT_FALSE(SaveChartSimSettings(s, QString()));
    // Answers the delete confirmation with Yes.
    MessageScript::Queue(mrYes);
    DeleteChartSimSettings(u"夏用"_s);
    EXPECT_FALSE(QFile::exists(DataFile(u"夏用.Gs3"_s)));
}

TEST_F(ChartSimTest, AShortSetIsReportedAndChangesNothing)
{
    // A file shorter than a record makes loading throw; the record and the file are both left as
    // they were.
    GozaiBuilder::WriteFile(DataFile(u"短い.Gs3"_s), QByteArray(2655, 'a'));
    ChartSimSettingsRecord s;
    FillKnownBytes(s, 3);
    const QByteArray before = Bytes(s);
    EXPECT_THROW(LoadChartSimSettings(s, u"短い"_s, r), EInOutError);
    EXPECT_EQ(Bytes(s), before);
    EXPECT_EQ(GozaiBuilder::ReadFile(DataFile(u"短い.Gs3"_s)).size(), 2655);
}

TEST_F(ChartSimTest, AMissingSetFallsBackToTheMixturesOwnWithoutOverwritingIt)
{
    // No set at all: the defaults, written under the mixture's name.
    r.MixStandardData.Marshall[1].Set(u"3_5"_s);
    r.MixStandardData.Marshall[2].Set(u"_85"_s);
    r.MixStandardData.Marshall[4].Set(u"20_40"_s);
    // A maximum density of 2.500 at 3 % voids gives the target density 2.500 × 0.97.
    r.Marshall.Groups[3].MaxDensity.Set(u"2.500"_s);
    ChartSimSettingsRecord s{};
    // A scatter already present must survive the defaults.
    s.ThicknessScatter[4].Set(u"0.05"_s);
    LoadChartSimSettings(s, u"無い"_s, r);
    const QString own = DataFile(u"密粒13.Gs3"_s);
    ASSERT_TRUE(QFile::exists(own));
    EXPECT_FALSE(QFile::exists(DataFile(u"無い.Gs3"_s)));
    EXPECT_EQ(s.Name.Str(), u"密粒13"_s);
    EXPECT_EQ(s.MassInAirRange[3].Str(), u"1225_1235"_s);
    EXPECT_EQ(s.MassInAirRange[10].Str(), u"1220_1230"_s);
    EXPECT_EQ(s.DiameterRange[0].Str(), u"10.15_10.16"_s);
    EXPECT_EQ(s.ThicknessScatter[4].Str(), u"0.05"_s);
    EXPECT_EQ((QList<int>{s.GroupFlags[0], s.GroupFlags[4], s.GroupFlags[5]}), (QList<int>{1, 1, 0}));
    EXPECT_DOUBLE_EQ(s.TargetAirVoids[3], 3.0);
    EXPECT_DOUBLE_EQ(s.TargetDensity[3], 2.5 * 0.97);
    EXPECT_DOUBLE_EQ(s.TargetSaturation[3], 10.0);  // no lower bound
    EXPECT_DOUBLE_EQ(s.TargetFlow[3], 20.0);
    EXPECT_DOUBLE_EQ(s.TargetStability[3], 10.0);
    // The defaults are saved under the mixture's name, not the requested one.
    EXPECT_EQ(GozaiBuilder::ReadFile(own), Bytes(s));

    // The mixture's set now exists: it is loaded, never emptied.
    s.TargetStability[0] = 12.5;
    ASSERT_TRUE(SaveChartSimSettings(s, u"密粒13"_s));
    const QByteArray saved = GozaiBuilder::ReadFile(own);
    ChartSimSettingsRecord again{};
    LoadChartSimSettings(again, u"無い"_s, r);
    EXPECT_EQ(+again.TargetStability[0], 12.5);
    EXPECT_EQ(GozaiBuilder::ReadFile(own), saved);
}

// ---- the value grid's derived cells ----

TEST_F(ChartSimTest, ValueRowsDeriveVoidsDensityAndSaturationBothWays)
{
    struct Case {
        const char* name;
        bool fromDensity;
        const char *density, *voids;
        double tmd, a;
        const char *wantDensity, *wantVoids, *wantSaturation;
    };
    // From 2.352 at a maximum density of 2.450: voids (1 − 2.352 / 2.450) × 100 = 4.0. With va =
    // 5.0 × 2.352 / 1.030 ≈ 11.42, saturation is 100 × 11.42 / 15.42 ≈ 74.0. Zero voids, a zero
    // maximum density or 100 % voids leave the dependent cells empty; a zero asphalt density gives
    // "0.0".
    const Case cases[] = {
        {"density given", true, "2.352", "x", 2.450, 1.030, "2.352", "4.0", "74.0"},
        {"density at the TMD: no voids", true, "2.450", "x", 2.450, 1.030, "2.450", "", ""},
        {"no TMD", true, "2.352", "x", 0, 1.030, "2.352", "", ""},
        {"no asphalt density", true, "2.352", "x", 2.450, 0, "2.352", "4.0", "0.0"},
        {"voids given", false, "x", "4.0", 2.450, 1.030, "2.352", "4.0", "74.0"},
        {"all voids: no density", false, "x", "100", 2.450, 1.030, "", "100", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "x" cells show which cells are rewritten and which keep their text.
        ChartSimValueRow row{QString::fromLatin1(c.density), QString::fromLatin1(c.voids), u"x"_s, {}, {}, {}};
        if (c.fromDensity)
            VoidsFromDensity(row, c.tmd, 5.0, c.a);
        else
            DensityFromVoids(row, c.tmd, 5.0, c.a);
        EXPECT_EQ((QStringList{row.Density, row.AirVoids, row.Saturation}),
                  (QStringList{c.wantDensity, c.wantVoids, c.wantSaturation}));
    }
    ChartSimValueRow row{{}, {}, {}, u"9.5"_s, u"30"_s, u"x"_s};
    // 9.5 / 30 ≈ 0.317, written as "0.32". A zero flow empties the cell.
    StabilityFlowRatio(row);
    EXPECT_EQ(row.SF, u"0.32"_s);
    row.Flow = u"0"_s;
    StabilityFlowRatio(row);
    EXPECT_EQ(row.SF, QString());
}

// ---- chart-method generation ----

class ChartGenerationTest : public ChartSimTest {
protected:
    // Starts from the defaults, then gives every group the same targets and scatters, so any group
    // behaves alike.
    void SetUp() override
    {
        ChartSimTest::SetUp();
        ChartSimDefaults(s, r);
        r.Marshall.GaugeCoefficient.Set(u"0.1"_s);
        for (int i = 0; i < kChartSimGroups; ++i) {
            r.Marshall.Groups[i].MaxDensity.Set(u"2.450"_s);
            s.TargetAirVoids[i] = 4.0;
            s.TargetDensity[i] = 2.352;
            s.TargetStability[i] = 9.5;
            s.TargetFlow[i] = 30;
            s.StabilityScatter[i].Set(u"1"_s);
            s.FlowScatter[i].Set(u"3"_s);
            s.ThicknessScatter[i].Set(u"0.02"_s);
        }
        // The collar value feeds the mass range derived from thickness and density.
        run.Collar = u"10.1"_s;
    }
    ChartSimSettingsRecord s{};
    ChartSimRun run;
};

TEST_F(ChartGenerationTest, StabilitiesAndFlowsMeetTheirTargetsAndEveryMassRangeFollowsTheDensity)
{
    // Only group 0 and the standard group are generated.
    run.Ticked[0] = run.Ticked[kMarshallStandardGroup] = true;
    // Cells outside the ticked groups, and beyond the third specimen, must keep their text.
    r.Marshall.Groups[1].Specimens[0].Flow.Set(u"keep"_s);
    r.Marshall.Groups[0].Specimens[3].Flow.Set(u"keep"_s);
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE(seed);
        ChartSimSettingsRecord settings = s;
        SetRandomSeed(seed);
        GenerateChartSpecimens(r, settings, run);
        // 6.35 ± 0.02 cm over a 10.1 cm collar at 2.450 x 0.96.
        EXPECT_EQ(settings.MassInAirRange[5].Str(), u"1193_1200"_s);
        for (int i : {0, int(kMarshallStandardGroup)}) {
            const MarshallGroup& g = r.Marshall.Groups[i];
            // Targets are read back from the settings, since generation may move them.
            const double target = settings.TargetStability[i];
            const double flowTarget = settings.TargetFlow[i];
            double stabilities = 0, flows = 0;
            for (int j = 0; j < 3; ++j) {
                stabilities += StrToFloatSafe(g.Specimens[j].Stability.Str());
                flows += StrToFloatSafe(g.Specimens[j].Flow.Str());
                const double mass = StrToFloatSafe(g.Specimens[j].MassInAir.Str());
                EXPECT_TRUE(mass >= 1193 && mass <= 1200) << mass;
                EXPECT_FALSE(g.Specimens[j].Thickness.IsEmpty());
                // Each gauge reading is the stability over the 0.1 coefficient, rounded to a whole
                // number.
                EXPECT_EQ(StrToFloatSafe(g.Specimens[j].GaugeReading.Str()),
                          RoundDigits(0, StrToFloatSafe(g.Specimens[j].Stability.Str()) / 0.1));
            }
            const double last = StrToFloatSafe(g.Specimens[2].Stability.Str());
            // Groups 9 to 12 move their target to three decimals, which two
            // decimals can only approach.
            if (target - 1 < last && last < target + 1) {
                EXPECT_NEAR(stabilities, 3 * target, i == 0 ? 1e-9 : 0.005 + 1e-9);
            }
            // Flows are checked the same way against their ±3 scatter.
            const double lastFlow = StrToFloatSafe(g.Specimens[2].Flow.Str());
            if (flowTarget - 3 < lastFlow && lastFlow < flowTarget + 3) {
                EXPECT_NEAR(flows, 3 * flowTarget, 1e-9);
            }
            if (i == 0) {
                EXPECT_EQ(target, 9.5);
            }
        }
        EXPECT_EQ(r.Marshall.Groups[1].Specimens[0].Flow.Str(), u"keep"_s);
        EXPECT_EQ(r.Marshall.Groups[0].Specimens[3].Flow.Str(), u"keep"_s);
    }
}

TEST_F(ChartGenerationTest, ZeroScattersRunEveryAttemptAndGiveTheTargetsThemselves)
{
    run.Ticked[1] = true;
    s.StabilityScatter[1].Set(u"0"_s);
    s.FlowScatter[1].Set(u"0"_s);
    s.DensityScatter[1].Set(u"0"_s);
    s.ThicknessScatter[1].Clear();
    // With a coefficient of 1, the gauge reading equals the stability, giving "9.50".
    r.Marshall.GaugeCoefficient.Set(u"1"_s);
    // The thickness scatter is empty, so this cell must be left alone.
    r.Marshall.Groups[1].Specimens[0].Thickness.Set(u"keep"_s);
    SetRandomSeed(4);
    GenerateChartSpecimens(r, s, run);
    // An empty thickness scatter: one fixed mass, thickness cells untouched.
    EXPECT_EQ(s.MassInAirRange[1].Str(), u"1197_1197"_s);
    for (int j = 0; j < 3; ++j) {
        const MarshallSpecimen& sp = r.Marshall.Groups[1].Specimens[j];
        EXPECT_EQ(sp.Stability.Str(), u"9.50"_s);
        EXPECT_EQ(sp.GaugeReading.Str(), u"9.50"_s);
        EXPECT_EQ(sp.Flow.Str(), u"30"_s);
        EXPECT_EQ(sp.Density.Str(), u"2.352"_s);
        EXPECT_EQ(sp.MassInAir.Str(), u"1197.0"_s);
    }
    EXPECT_EQ(r.Marshall.Groups[1].Specimens[0].Thickness.Str(), u"keep"_s);
}

}  // namespace
