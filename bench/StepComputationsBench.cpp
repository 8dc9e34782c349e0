// The computations of the step windows as the user waits for them after a
// click, and the rounding every one of them goes through. Each benchmark is
// timed beside a reference measured in the same run (bench/PairedTiming.h):
// the same formulas in plain arithmetic on numbers, without the record's
// texts, which is the least such a step can cost.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "bench/PairedTiming.h"
#include "data/SummaryTables.h"
#include "design/GenbaHaigoHyo.h"
#include "design/GenbaHaigoSiken.h"
#include "design/HaigorituData.h"
#include "design/KotuHaigo.h"
#include "design/MarshallTest.h"
#include "design/RironMax.h"
#include "design/SaisyuGenbaHaigoHyo.h"
#include "design/SinAsRyo.h"
#include "design/Situnai.h"
#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RironMaxSamples.h"
#include "tests/support/SiteTableSamples.h"

using namespace Qt::StringLiterals;

namespace {

// Rounding half away from zero in plain arithmetic, the references' rounding.
double Round(int digits, double v)
{
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    return std::round(v * kScale[digits]) / kScale[digits];
}

// Keeps the compiler from folding a reference's arithmetic away.
template <class T>
T Opaque(T v)
{
    benchmark::DoNotOptimize(v);
    return v;
}

// The seven materials of the theoretical-maximum-density and Marshall
// benchmarks: a stone powder and six aggregates with adopted densities.
void BuildSevenMaterials(GozaiRecord& r)
{
    using namespace RironMaxSamples;
    UseDecimalSettings();
    Build(r, {{"石粉", "5", "2.700"},
              {"6号砕石", "30", "2.650"},
              {"7号砕石", "20", "2.640"},
              {"粗目砂", "15", "2.600"},
              {"細目砂", "15", "2.590"},
              {"スクリーニングス", "10", "2.620"},
              {"再生骨材", "5", "2.550"}});
    SetStonePowder(r, 0, u"石粉"_s);
    SetContents(r, {4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5, 8.0});
}

// The plain-arithmetic theoretical maximum density of seven materials at one
// asphalt content: shares, K and 100 / ΣK.
double PlainMaxDensity(double content)
{
    static constexpr double ratio[7] = {5, 30, 20, 15, 15, 10, 5};
    static constexpr double density[7] = {2.700, 2.650, 2.640, 2.600, 2.590, 2.620, 2.550};
    double sigma = Round(3, Round(1, content) / Opaque(1.030));
    for (int k = 0; k < 7; ++k)
        sigma += Round(3, Round(1, ratio[k] * (100 - content) / 100) / Opaque(density[k]));
    return Round(3, 100 / sigma);
}

// The theoretical-maximum-density table of seven materials (a stone powder
// and six aggregates, all with adopted densities) at nine asphalt contents.
void BM_RironMaxTableSevenMaterialsNineContents(benchmark::State& state)
{
    GozaiRecord r;
    BuildSevenMaterials(r);
    size_t cases = 0;
    PairedTiming::Run(
        state,
        [&] {
            MixProportionInputs in;
            in.Ratios = MixRatiosFromRecord(r);
            const RironMaxTable t = CalcRironMaxTable(r, in);
            cases = size_t(t.Cases.size());
            benchmark::DoNotOptimize(cases);
        },
        [] {
            for (int c = 0; c < 9; ++c)
                benchmark::DoNotOptimize(PlainMaxDensity(4.0 + 0.5 * c));
        });
    if (cases != 9)
        state.SkipWithError("the table has not nine cases");
}
BENCHMARK(BM_RironMaxTableSevenMaterialsNineContents)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One specimen as typed: thickness, mass in air, in water, SSD, gauge
// reading, flow.
struct Typed {
    double thickness, air, water, ssd, gauge, flow;
};
constexpr Typed kSpecimens[3] = {{6.30, 1180.5, 690.2, 1182.0, 95, 30},
                                 {6.31, 1181.2, 691.0, 1182.5, 98, 32},
                                 {6.29, 1179.8, 689.5, 1181.1, 92, 31}};
constexpr int kMarshallGroupsFilled = 12;
constexpr double kAsphaltDensity = 1.030, kGaugeCoefficient = 0.1;

// The Marshall test of twelve groups of three specimens: the nine tested
// asphalt contents and the standard, immersion and plant standard tests,
// these three at the set content with their theoretical maximum density
// computed from the materials.
void FillMarshallTest(GozaiRecord& r)
{
    BuildSevenMaterials(r);
    for (int i = 0; i < 9; ++i)
        r.RironMaxMitudo[i].Set(FormatFloat(u"0.000"_s, PlainMaxDensity(4.0 + 0.5 * i)));
    for (int i = 0; i < kMarshallGroupsFilled; ++i) {
        MarshallGroup& g = r.Marshall.Groups[i];
        g.AsphaltContent.Set(FormatFloat(u"0.0"_s, i < 9 ? 4.0 + 0.5 * i : 5.5));
        for (int j = 0; j < 3; ++j) {
            const Typed& t = kSpecimens[j];
            MarshallSpecimen& s = g.Specimens[j];
            s.Thickness.Set(FormatFloat(u"0.00"_s, t.thickness));
            s.MassInAir.Set(FormatFloat(u"0.0"_s, t.air + i));
            s.MassInWater.Set(FormatFloat(u"0.0"_s, t.water));
            s.SsdMass.Set(FormatFloat(u"0.0"_s, t.ssd + i));
            s.GaugeReading.Set(FormatFloat(u"0"_s, t.gauge + i));
            s.Flow.Set(FormatFloat(u"0"_s, t.flow));
        }
    }
}

// The same formulas in plain arithmetic: per specimen volume, density and
// stability; per group the means, asphalt volume, air voids, VMA,
// saturation and S/F.
double PlainMarshall()
{
    double all = 0;
    for (int i = 0; i < kMarshallGroupsFilled; ++i) {
        const double content = i < 9 ? 4.0 + 0.5 * i : 5.5;
        const double tmd = PlainMaxDensity(content);
        double sumDensity = 0, sumStability = 0, sumFlow = 0;
        for (const Typed& t : kSpecimens) {
            const double volume = Round(1, Opaque(t.ssd + i) - t.water);
            sumDensity += Round(3, (t.air + i) / volume);
            sumStability += Round(2, Opaque(t.gauge + i) * kGaugeCoefficient);
            sumFlow += t.flow;
        }
        const double density = Round(3, sumDensity / 3), stability = Round(2, sumStability / 3);
        const double flow = Round(0, sumFlow / 3);
        const double va = Round(1, density * content / kAsphaltDensity);
        const double voids = Round(1, (1 - density / tmd) * 100);
        const double vma = Round(1, voids + va);
        all += Round(1, va / vma * 100) + Round(2, stability / flow);
    }
    return all;
}

// "再計算" of the Marshall test: every group computed and the S/F stored.
void BM_MarshallTestTwelveGroupsThreeSpecimens(benchmark::State& state)
{
    GozaiRecord r;
    FillMarshallTest(r);
    PairedTiming::Run(
        state,
        [&] {
            CalculateMarshallGroups(r, kAsphaltDensity, kGaugeCoefficient);
            ComputeStabilityFlowRatios(r);
            benchmark::DoNotOptimize(r.Marshall.Groups[0].Saturation.len);
        },
        [] { benchmark::DoNotOptimize(PlainMarshall()); });
    if (r.Marshall.Groups[kMarshallPlantStandardGroup].Saturation.IsEmpty() ||
        r.Marshall.Groups[kMarshallPlantStandardGroup].MaxDensity.IsEmpty())
        state.SkipWithError("the set-content groups have no results");
}
BENCHMARK(BM_MarshallTestTwelveGroupsThreeSpecimens)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Seven aggregates (a fixed stone powder, six free) over thirteen used sieves.
constexpr int kBlendAggregates = 7, kBlendSieves = 13;
constexpr double kBlendPassings[kBlendAggregates][kBlendSieves] = {
    {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 99, 96, 85},
    {100, 100, 95, 40, 8, 2, 1, 1, 1, 1, 1, 1, 0.5},
    {100, 100, 100, 98, 60, 10, 3, 2, 2, 2, 1, 1, 1},
    {100, 100, 100, 100, 100, 92, 70, 50, 30, 18, 10, 5, 2},
    {100, 100, 100, 100, 100, 100, 97, 85, 60, 35, 18, 8, 3},
    {100, 100, 100, 100, 100, 98, 80, 55, 38, 25, 16, 10, 6},
    {100, 100, 100, 96, 80, 60, 45, 35, 25, 17, 11, 7, 4},
};

THaigorituData BlendingProblem(const double (&target)[kBlendSieves])
{
    THaigorituData d;
    std::memset(&d, 0, sizeof d);
    for (int k = 0; k < kBlendAggregates; ++k)
        for (int s = 0; s < kBlendSieves; ++s)
            d.passing[k][s] = kBlendPassings[k][s];
    for (int s = 0; s < kBlendSieves; ++s)
        d.target[s] = target[s];
    d.fixed[0] = true;
    d.ratio[0] = 4;
    return d;
}

// A target no blend meets exactly: the greedy strategies work on it.
constexpr double kRoughTarget[kBlendSieves] = {100, 100, 99, 90, 75, 55, 42, 32, 23, 16, 11, 8, 5.5};
// The one-decimal grading of the blend 4 : 15 : 12 : 20 : 18 : 16 : 15, which
// the exact solve around the ninth sieve finds again.
constexpr double kBlendOfKnownRatios[kBlendSieves] = {100.0, 100.0, 99.2, 90.2, 78.4, 66.6, 55.5,
                                                      43.7,  31.0,  20.8, 13.7, 9.2,  6.1};
constexpr double kKnownRatios[kBlendAggregates] = {4, 15, 12, 20, 18, 16, 15};
constexpr int kSolvedControlSieve = 9, kRoughControlSieve = 6;

// The blended grading of the ratios in plain arithmetic.
double PlainBlend(const double (&ratios)[kBlendAggregates])
{
    double sum = 0;
    for (int s = 0; s < kBlendSieves; ++s)
        for (int k = 0; k < kBlendAggregates; ++k)
            sum += Opaque(ratios[k]) * kBlendPassings[k][s] / 100;
    return sum;
}

// The six-unknown system of the exact solve in plain Gaussian elimination.
double PlainSolve()
{
    double a[6][7];
    for (int j = 0; j < 6; ++j)
        a[0][j] = 100;
    a[0][6] = 96;
    for (int i = 1; i < 6; ++i) {
        const int t = kSolvedControlSieve - 6 + i;
        for (int j = 0; j < 6; ++j)
            a[i][j] = Opaque(kBlendPassings[j + 1][t]);
        a[i][6] = kBlendOfKnownRatios[t] - 4 * kBlendPassings[0][t] / 100;
    }
    for (int i = 0; i < 6; ++i)
        for (int r = 0; r < 6; ++r)
            if (r != i && a[i][i] != 0) {
                const double f = a[r][i] / a[i][i];
                for (int c = i; c < 7; ++c)
                    a[r][c] -= f * a[i][c];
            }
    double sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += Round(1, a[i][6] / a[i][i] * 100);
    return sum;
}

template <void (*Solver)(int, int, int, int, THaigorituData&)>
void BM_Blending(benchmark::State& state, const double (&target)[kBlendSieves], int control)
{
    const THaigorituData problem = BlendingProblem(target);
    THaigorituData d = problem;
    PairedTiming::Run(
        state,
        [&] {
            d = problem;
            Solver(kBlendAggregates, kBlendSieves, 1, control, d);
            benchmark::DoNotOptimize(d.ratio[1]);
        },
        [] { benchmark::DoNotOptimize(PlainBlend(kKnownRatios)); });
}

// The exact solve: it must find the ratios of the blend again, or it timed a
// failure (a singular system or a share of 0 or less sends it elsewhere).
void BM_BlendingSolver(benchmark::State& state)
{
    THaigorituData d = BlendingProblem(kBlendOfKnownRatios);
    SolveHaigoritu(kBlendAggregates, kBlendSieves, 1, kSolvedControlSieve, d);
    // The one-decimal target moves the solution a little off the blend.
    for (int k = 0; k < kBlendAggregates; ++k)
        if (std::fabs(d.ratio[k] - kKnownRatios[k]) > 1.0) {
            state.SkipWithError(("the solver did not solve the blend: aggregate " + std::to_string(k) + " got " +
                                 std::to_string(d.ratio[k]))
                                    .c_str());
            return;
        }
    const THaigorituData problem = BlendingProblem(kBlendOfKnownRatios);
    PairedTiming::Run(
        state,
        [&] {
            d = problem;
            SolveHaigoritu(kBlendAggregates, kBlendSieves, 1, kSolvedControlSieve, d);
            benchmark::DoNotOptimize(d.ratio[1]);
        },
        [] {
            benchmark::DoNotOptimize(PlainSolve());
            benchmark::DoNotOptimize(PlainBlend(kKnownRatios));
        });
}
BENCHMARK(BM_BlendingSolver)->UseManualTime()->Unit(benchmark::kMicrosecond);
// The greedy strategies on a target no blend meets exactly.
void BM_BlendingGreedyAdjustment(benchmark::State& state)
{
    BM_Blending<AdjustHaigoritu>(state, kRoughTarget, kRoughControlSieve);
}
BENCHMARK(BM_BlendingGreedyAdjustment)->UseManualTime()->Unit(benchmark::kMicrosecond);
void BM_BlendingIteration(benchmark::State& state)
{
    BM_Blending<IterateHaigoritu>(state, kRoughTarget, kRoughControlSieve);
}
BENCHMARK(BM_BlendingIteration)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The blending window's table built from the materials of a whole mixture.
void BM_BlendingTableFromTheMixture(benchmark::State& state)
{
    GozaiRecord sample;
    MixtureSamples::FillSampleMixture(sample);
    GozaiRecord r = sample;
    PairedTiming::Run(
        state,
        [&] {
            r = sample;
            TKotuHaigo::BuildKotuTable(r, true);
            benchmark::DoNotOptimize(r.KotuHaigoTable[0][0].len);
        },
        [] { benchmark::DoNotOptimize(PlainBlend(kKnownRatios)); });
}
BENCHMARK(BM_BlendingTableFromTheMixture)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The new asphalt amount of nine contents.
void BM_NewAsphaltNineContents(benchmark::State& state)
{
    GozaiRecord r;
    MixtureSamples::FillSampleMixture(r);
    PairedTiming::Run(
        state,
        [&] {
            TextGrid g(SinAsRyoGrid::Cols, SinAsRyoGrid::Rows);
            for (int c = 0; c < 9; ++c)
                g.SetCells(SinAsRyoGrid::FirstCase + c, SinAsRyoGrid::Content, QString::number(4.0 + 0.5 * c, 'f', 1));
            TSinAsRyo::Calculate(r, g, u"5"_s);
            benchmark::DoNotOptimize(g.Cells(SinAsRyoGrid::FirstCase, SinAsRyoGrid::NewAsphalt));
        },
        [] {
            double sum = 0;
            for (int c = 0; c < 9; ++c) {
                const double content = Opaque(4.0 + 0.5 * c);
                sum += Round(2, content / (100 - content) * 100) + Round(2, content * 0.95);
            }
            benchmark::DoNotOptimize(sum);
        });
}
BENCHMARK(BM_NewAsphaltNineContents)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The laboratory mix at the set asphalt content, and its table as shown.
void BM_LabMix(benchmark::State& state)
{
    GozaiRecord r;
    BuildSevenMaterials(r);
    PairedTiming::Run(
        state,
        [&] {
            ComputeLabMix(r, 5.5);
            const LabMixTable t = LabMixGrid(r);
            benchmark::DoNotOptimize(t.MaxDensity);
        },
        [] { benchmark::DoNotOptimize(PlainMaxDensity(Opaque(5.5))); });
    if (LabMixGrid(r).MaxDensity.isEmpty())
        state.SkipWithError("the lab mix has no theoretical maximum density");
}
BENCHMARK(BM_LabMix)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The site mix test's automatic ratios ("自動計算"): five hot bins and a
// fixed stone powder adjusted round by round at the control sieves towards
// the grading of a known blend, then the table's blend recomputed.
constexpr int kSiteBins = 6, kSiteSieves = 11;
const char* const kSiteLabels[kSiteSieves] = {"19.0", "13.2", "4.75", "2.36", "1.18", "600μ",
                                              "300μ", "150μ", "75μ",  "53μ",  "45μ"};
constexpr double kSitePassings[kSiteBins][kSiteSieves] = {
    {100, 85, 10, 2, 1, 1, 1, 1, 0.5, 0.4, 0.3},      {100, 100, 60, 8, 3, 2, 2, 1, 1, 0.8, 0.6},
    {100, 100, 100, 75, 45, 28, 15, 8, 4, 3, 2},      {100, 100, 100, 98, 80, 55, 30, 15, 7, 5, 4},
    {100, 100, 100, 100, 99, 90, 70, 40, 18, 14, 12}, {100, 100, 100, 100, 100, 100, 99, 95, 85, 80, 75},
};
constexpr double kSiteRatios[kSiteBins] = {25, 20, 18, 17, 15, 5};

double PlainSiteBlend(int sieve)
{
    double sum = 0;
    for (int k = 0; k < kSiteBins; ++k)
        sum += Opaque(kSiteRatios[k]) * kSitePassings[k][sieve] / 100;
    return sum;
}

void BM_SiteMixAutomaticRatios(benchmark::State& state)
{
    GozaiRecord r;
    MixtureSamples::FillSampleMixture(r);
    SiteTableSamples::FillSampleSiteMixTest(r);
    QStringList labels, targets;
    QList<BinRatioColumn> columns;
    for (int s = 0; s < kSiteSieves; ++s) {
        labels << QString::fromUtf8(kSiteLabels[s]);
        targets << FormatFloat(u"0.0"_s, Round(1, PlainSiteBlend(s)));
    }
    for (int k = 0; k < kSiteBins; ++k) {
        BinRatioColumn c;
        c.fixed = k == kSiteBins - 1;
        c.name = k == kSiteBins - 1 ? u"石灰石粉"_s : u"%1番ビン"_s.arg(k + 1);
        c.ratio = k == kSiteBins - 1 ? u"5.0"_s : u"15.0"_s;
        for (int s = 0; s < kSiteSieves; ++s)
            c.passing << FormatFloat(u"0.0"_s, kSitePassings[k][s]);
        columns << c;
    }
    BinAdjustResult result;
    PairedTiming::Run(
        state,
        [&] {
            result = TGenbaHaigoSiken::AdjustBinRatios(labels, columns, targets);
            TGenbaHaigoSiken::ComputeHotBinBlend(r);
            benchmark::DoNotOptimize(result.rounds);
        },
        [&] {
            // Each round blends the columns at every sieve.
            for (int round = 0; round < result.rounds; ++round)
                for (int s = 0; s < kSiteSieves; ++s)
                    benchmark::DoNotOptimize(Round(1, PlainSiteBlend(s)));
        });
    state.counters["rounds"] = result.rounds;
    if (!result.missingSieve.isEmpty() || result.ratios.size() != kSiteBins)
        state.SkipWithError("the adjustment did not run");
}
BENCHMARK(BM_SiteMixAutomaticRatios)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The site mix table computed whole from the site mix test and the
// laboratory mix, then the final table copied from it and its recorder
// readings recalculated.
void BM_SiteTables(benchmark::State& state)
{
    GozaiRecord r;
    MixtureSamples::FillSampleMixture(r);
    SiteTableSamples::FillSampleSiteMixTest(r);
    int32_t order[15] = {};
    for (int k = 0; k < 15; ++k)
        order[k] = r.WeighingOrder[k];
    const SaisyuGenbaHaigoHyo::Decimals dec;
    PairedTiming::Run(
        state,
        [&] {
            GenbaHaigoHyo::FullComputation(r);
            SaisyuGenbaHaigoHyo::CopySiteTable(r);
            SiteTableRecord sheet = r.SiteTables[1];
            SaisyuGenbaHaigoHyo::WeighingRecalculation(r, sheet, order, dec);
            benchmark::DoNotOptimize(sheet.Total[0].len);
        },
        [] {
            // Per row: the two percentages, the mass and the running reading.
            static constexpr double shares[15] = {20, 18, 15, 10, 4, 29.51, 0, 0, 0, 0, 3, 2, 3.98, 0, 0};
            double total = 0, reading = 0;
            for (double share : shares)
                total += Opaque(share);
            for (double share : shares) {
                const double mixture = Round(2, share / total * 100);
                const double mass = Round(2, 1000 * mixture / 100);
                reading = Round(2, reading + mass);
            }
            benchmark::DoNotOptimize(reading);
        });
    if (r.SiteTables[1].Total[0].IsEmpty())
        state.SkipWithError("the site table has no total");
}
BENCHMARK(BM_SiteTables)->UseManualTime()->Unit(benchmark::kMicrosecond);

// RoundDigits under both rules of the setting RoundON, a thousand calls a
// measurement.
void BM_RoundDigits(benchmark::State& state)
{
    WriteRegString("RoundON", state.range(0) ? "TRUE" : "FALSE");
    static constexpr double values[] = {0.285, 12.35, 1.005, 2.675, 61.234567, 2147.4836, 0.0005, 99.95};
    size_t i = 0, j = 0;
    PairedTiming::Run(
        state,
        [&] {
            benchmark::DoNotOptimize(RoundDigits(int(i % 4), values[i % std::size(values)]));
            ++i;
        },
        [&] {
            benchmark::DoNotOptimize(Round(int(j % 4), Opaque(values[j % std::size(values)])));
            ++j;
        },
        1000, benchmark::kNanosecond);
    state.SetLabel(state.range(0) ? "RoundON=TRUE" : "half up");
}
BENCHMARK(BM_RoundDigits)->Arg(0)->Arg(1)->Iterations(2000)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root;
    qputenv("MIXDESIGN_SETTINGS_DIR", (root.path() + "/settings").toLocal8Bit());
    QDir(root.path()).mkpath("HaigoData");
    QDir::setCurrent(root.path() + "/HaigoData");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
