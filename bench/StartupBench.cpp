// Start-up as the user waits for it: from the start screen to the shown main
// window, offscreen, with temporary settings and folders.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include "app/gui/Startup.h"
#include "foundation/Conv.h"
#include "platform/MessageDlg.h"

static void BM_StartupToShownMainWindow(benchmark::State& state)
{
    QTemporaryDir root;
    QDir::setCurrent(root.path());
    for (auto _ : state) {
        QWidget* main = RunStartup();
        main->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(main);
        state.PauseTiming();
        DestroyStartupWindows();
        QDir::setCurrent(root.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToShownMainWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("MIXDESIGN_SETTINGS_DIR", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    MessageScript::Enable();  // no dialog may wait for an answer here
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
