// The computations of the step windows as the user waits for them after a
// click, and the rounding every one of them goes through.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstring>

#include "data/SummaryTables.h"
#include "design/HaigorituData.h"
#include "design/KotuHaigo.h"
#include "design/RironMax.h"
#include "design/SinAsRyo.h"
#include "foundation/Conv.h"
#include "tests/support/MixtureSamples.h"
#include "tests/support/RironMaxSamples.h"

using namespace Qt::StringLiterals;

namespace {

// The theoretical-maximum-density table of seven materials (a stone powder
// and six aggregates, all with adopted densities) at nine asphalt contents.
void BM_RironMaxTableSevenMaterialsNineContents(benchmark::State& state)
{
    using namespace RironMaxSamples;
    UseDecimalSettings();
    GozaiRecord r;
    Build(r, {{"石粉", "5", "2.700"},
              {"6号砕石", "30", "2.650"},
              {"7号砕石", "20", "2.640"},
              {"粗目砂", "15", "2.600"},
              {"細目砂", "15", "2.590"},
              {"スクリーニングス", "10", "2.620"},
              {"再生骨材", "5", "2.550"}});
    SetStonePowder(r, 0, u"石粉"_s);
    SetContents(r, {4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5, 8.0});
    for (auto _ : state) {
        MixProportionInputs in;
        in.Ratios = MixRatiosFromRecord(r);
        const RironMaxTable t = CalcRironMaxTable(r, in);
        benchmark::DoNotOptimize(t.Cases.size());
        if (t.Cases.size() != 9)
            state.SkipWithError("the table has not nine cases");
    }
}
BENCHMARK(BM_RironMaxTableSevenMaterialsNineContents)->Unit(benchmark::kMicrosecond);

// Seven aggregates (a fixed stone powder, six free) over thirteen used sieves.
THaigorituData BlendingProblem()
{
    THaigorituData d;
    std::memset(&d, 0, sizeof d);
    const double passings[7][13] = {
        {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 99, 96, 85},
        {100, 100, 95, 40, 8, 2, 1, 1, 1, 1, 1, 1, 0.5},
        {100, 100, 100, 98, 60, 10, 3, 2, 2, 2, 1, 1, 1},
        {100, 100, 100, 100, 100, 92, 70, 50, 30, 18, 10, 5, 2},
        {100, 100, 100, 100, 100, 100, 97, 85, 60, 35, 18, 8, 3},
        {100, 100, 100, 100, 100, 98, 80, 55, 38, 25, 16, 10, 6},
        {100, 100, 100, 96, 80, 60, 45, 35, 25, 17, 11, 7, 4},
    };
    const double target[13] = {100, 100, 99, 90, 75, 55, 42, 32, 23, 16, 11, 8, 5.5};
    for (int k = 0; k < 7; ++k)
        for (int s = 0; s < 13; ++s)
            d.passing[k][s] = passings[k][s];
    for (int s = 0; s < 13; ++s)
        d.target[s] = target[s];
    d.fixed[0] = true;
    d.ratio[0] = 4;
    return d;
}

template <void (*Solver)(int, int, int, int, THaigorituData&)>
void BM_Blending(benchmark::State& state)
{
    const THaigorituData problem = BlendingProblem();
    for (auto _ : state) {
        THaigorituData d = problem;
        Solver(7, 13, 1, 6, d);
        benchmark::DoNotOptimize(d.ratio[1]);
    }
}
BENCHMARK(BM_Blending<SolveHaigoritu>)->Name("BM_BlendingSolver")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Blending<AdjustHaigoritu>)->Name("BM_BlendingGreedyAdjustment")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Blending<IterateHaigoritu>)->Name("BM_BlendingIteration")->Unit(benchmark::kMicrosecond);

// The blending window's table built from the materials of a whole mixture.
void BM_BlendingTableFromTheMixture(benchmark::State& state)
{
    GozaiRecord sample;
    MixtureSamples::FillSampleMixture(sample);
    for (auto _ : state) {
        GozaiRecord r = sample;
        TKotuHaigo::BuildKotuTable(r, true);
        benchmark::DoNotOptimize(r.KotuHaigoTable[0][0].len);
    }
}
BENCHMARK(BM_BlendingTableFromTheMixture)->Unit(benchmark::kMicrosecond);

// The new asphalt amount of nine contents.
void BM_NewAsphaltNineContents(benchmark::State& state)
{
    GozaiRecord r;
    MixtureSamples::FillSampleMixture(r);
    for (auto _ : state) {
        TextGrid g(SinAsRyoGrid::Cols, SinAsRyoGrid::Rows);
        for (int c = 0; c < 9; ++c)
            g.SetCells(SinAsRyoGrid::FirstCase + c, SinAsRyoGrid::Content, QString::number(4.0 + 0.5 * c, 'f', 1));
        TSinAsRyo::Calculate(r, g, u"5"_s);
        benchmark::DoNotOptimize(g.Cells(SinAsRyoGrid::FirstCase, SinAsRyoGrid::NewAsphalt));
    }
}
BENCHMARK(BM_NewAsphaltNineContents)->Unit(benchmark::kMicrosecond);

// RoundDigits under both rules of the setting RoundON.
void BM_RoundDigits(benchmark::State& state)
{
    WriteRegString("RoundON", state.range(0) ? "TRUE" : "FALSE");
    const double values[] = {0.285, 12.35, 1.005, 2.675, 61.234567, 2147.4836, 0.0005, 99.95};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RoundDigits(int(i % 4), values[i % std::size(values)]));
        ++i;
    }
    state.SetLabel(state.range(0) ? "RoundON=TRUE" : "half up");
}
BENCHMARK(BM_RoundDigits)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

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
