// Opening and saving a mixture: Load then Save of one ".Goz" file.
#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "data/Gozai.h"
#include "platform/MessageDlg.h"

static void BM_LoadAndSaveMixture(benchmark::State& state)
{
    QTemporaryDir root;
    QDir::setCurrent(root.path());
    TGozai gozai;
    std::memset(&gozai.Data, 0x41, sizeof gozai.Data);
    gozai.Data.MixtureName.Set(QString::fromUtf8("密粒度アスコン１３"));
    gozai.Save(QString::fromUtf8("密粒度アスコン１３"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(gozai.Load(QString::fromUtf8("密粒度アスコン１３")));
        benchmark::DoNotOptimize(gozai.Save(QString::fromUtf8("密粒度アスコン１３")));
    }
}
BENCHMARK(BM_LoadAndSaveMixture)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    MessageScript::Enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
