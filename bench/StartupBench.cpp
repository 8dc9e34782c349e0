// Start-up inside one process, offscreen, with temporary settings and folders:
// from the start screen to the main window painted for the first time, as the
// program shows it, beside a bare main window of the same size shown and
// painted in the same process, interleaved. It leaves out what comes before
// the program's first line (loading the libraries, making the application
// object): bench_ProcessStartBench times that whole. As in the program, the
// other windows' creation effects wait for the first paint; here they are
// dropped with the windows.
// Counters: median_us (the start-up), reference_us (the bare window), ratio.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QWidget>

#include "app/gui/Startup.h"
#include "bench/PairedTiming.h"
#include "platform/MessageDlg.h"

namespace {

// Shows a window and handles events until it has been painted.
class FirstPaint : public QObject {
public:
    bool ShowAndWait(QWidget* window, const std::function<void(QWidget*)>& show)
    {
        window_ = window;
        painted_ = false;
        qApp->installEventFilter(this);
        show(window);
        const QDeadlineTimer deadline(10000);
        while (!painted_ && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        qApp->removeEventFilter(this);
        return painted_;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_)
            painted_ = true;
        return false;
    }

private:
    QWidget* window_ = nullptr;
    bool painted_ = false;
};

void BM_StartupToFirstPaint_WithoutLoadingTheProcess(benchmark::State& state)
{
    QTemporaryDir root;
    QDir::setCurrent(root.path());
    FirstPaint paint;
    bool ok = true;
    PairedTiming::Run(
        state,
        [&] {
            QWidget* main = RunStartup(StartupWindows(), CreationEffects::AfterFirstPaint);
            ok = main && paint.ShowAndWait(main, [](QWidget* w) { ShowMainWindow(w, [] {}); }) && ok;
            DestroyStartupWindows();
            QDir::setCurrent(root.path());
        },
        [&] {
            QMainWindow bare;
            bare.resize(820, 657);
            ok = paint.ShowAndWait(&bare, [](QWidget* w) { w->show(); }) && ok;
        });
    if (!ok)
        state.SkipWithError("a window was not painted");
}
BENCHMARK(BM_StartupToFirstPaint_WithoutLoadingTheProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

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
