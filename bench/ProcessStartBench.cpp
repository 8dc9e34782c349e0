// Start-up as the user waits for it, whole process: from starting the program
// to its main window painted for the first time, beside a bare Qt program
// showing one empty main window, measured in the same run, interleaved, so
// that a busy machine slows both alike. The program runs with the settings,
// folders and tables of an earlier start (a standard plant registered). A
// second line sets the program beside a bare window that shows one line of
// text, which reads and draws fonts as the empty window never does.
//
// Run it under Xvfb (xvfb-run -a bench/bench_ProcessStartBench) for the
// figures of a real X server; without a display it measures offscreen.
#include <benchmark/benchmark.h>
#include <time.h>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/Plant.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "quality/KotuzaiSikenItiranhyo.h"

namespace {

struct Sample {
    double ms = 0;
    double peakMiB = 0;
};

long long NowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class Launcher {
public:
    Launcher()
    {
        const QString root = dir_.path();
        QDir(root).mkpath("settings");
        QDir(root).mkpath("start");
        QDir(root).mkpath("run");
        QFile::setPermissions(root + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("MIXDESIGN_SETTINGS_DIR", root + "/settings");
        env_.insert("XDG_RUNTIME_DIR", root + "/run");
        env_.insert("XDG_CONFIG_HOME", root + "/config");
        env_.insert("XDG_DATA_HOME", root + "/share");
        env_.insert("LD_PRELOAD", PROBE_LIBRARY);
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            env_.insert("QT_QPA_PLATFORM", "offscreen");
        platform_ = env_.value("QT_QPA_PLATFORM", "xcb");

        // The state of an earlier start: data folder and a standard plant.
        qputenv("MIXDESIGN_SETTINGS_DIR", (root + "/settings").toLocal8Bit());
        QDir::setCurrent(root + "/start");
        QDir().mkpath("HaigoData/db");
        Registry::Write(Registry::kVelmontKey, "HaigoDataPath", root + "/start/HaigoData/");
        TPlant plant;
        plant.Clear();
        if (!plant.Save(QString::fromUtf8("ベンチ工場")))
            std::fprintf(stderr, "the plant could not be registered\n");
        // The aggregate test tables the start-up asks for when they are missing.
        MessageScript::Enable();
        for (int i = 0; i < 20; ++i)
            MessageScript::Queue(mrYes);
        {
            TKotuzaiSikenItiranhyo summary;
            TKotuzaiSikenItiranhyo::CreateTable();
        }
    }

    bool Run(QString program, const char* windowClass, Sample& out, const QStringList& arguments = {})
    {
        // Another build of the program may be measured in its place.
        if (program == QLatin1String(PROGRAM) && !qEnvironmentVariableIsEmpty("MIXDESIGN_BENCH_PROGRAM"))
            program = qEnvironmentVariable("MIXDESIGN_BENCH_PROGRAM");
        QProcessEnvironment env = env_;
        env.insert("FIRST_PAINT_CLASS", windowClass);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir_.path() + "/start");
        const long long start = NowNs();
        p.start(program, arguments);
        if (!p.waitForFinished(60000)) {
            std::fprintf(stderr, "%s did not paint its main window\n", qPrintable(program));
            p.kill();
            p.waitForFinished();
            return false;
        }
        long long painted = 0;
        long peakKb = 0;
        if (std::sscanf(p.readAllStandardOutput().constData(), "%lld %ld", &painted, &peakKb) != 2) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(program), p.readAllStandardError().constData());
            return false;
        }
        out.ms = double(painted - start) / 1e6;
        out.peakMiB = double(peakKb) / 1024.0;
        return true;
    }

    const QString& Platform() const { return platform_; }

private:
    QTemporaryDir dir_;
    QProcessEnvironment env_;
    QString platform_;
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_ProcessStartToFirstPaint(benchmark::State& state)
{
    Launcher launcher;
    const int pairs = int(state.range(0));
    std::vector<double> programMs, bareMs, ratios, programMiB, bareMiB, labelMs, labelRatios;
    const QStringList label = {QStringLiteral("--label")};
    bool ok = true;
    for (auto _ : state) {
        Sample s;
        // Two starts each first: the files and the libraries in the cache.
        for (int i = 0; i < 2 && ok; ++i)
            ok = launcher.Run(PROGRAM, "TfrmEditSokatuhyo", s) && launcher.Run(BARE_WINDOW, "QMainWindow", s);
        for (int i = 0; i < pairs && ok; ++i) {
            Sample program, bare;
            // Alternate who goes first, so neither always follows the other.
            if (i % 2 == 0)
                ok = launcher.Run(PROGRAM, "TfrmEditSokatuhyo", program) &&
                     launcher.Run(BARE_WINDOW, "QMainWindow", bare);
            else
                ok = launcher.Run(BARE_WINDOW, "QMainWindow", bare) &&
                     launcher.Run(PROGRAM, "TfrmEditSokatuhyo", program);
            if (!ok)
                break;
            // A second reference, a bare window showing one line of text, in
            // the same turn: printed beside the ratio, which stays the one
            // against the empty window.
            Sample labelled;
            ok = launcher.Run(BARE_WINDOW, "QMainWindow", labelled, label);
            if (!ok)
                break;
            labelMs.push_back(labelled.ms);
            labelRatios.push_back(program.ms / labelled.ms);
            programMs.push_back(program.ms);
            bareMs.push_back(bare.ms);
            ratios.push_back(program.ms / bare.ms);
            programMiB.push_back(program.peakMiB);
            bareMiB.push_back(bare.peakMiB);
        }
        state.SetIterationTime(Median(programMs) / 1000.0);
    }
    if (!ok) {
        state.SkipWithError("a start did not report its first paint");
        return;
    }
    const double program = Median(programMs), bare = Median(bareMs);
    const auto [minRatio, maxRatio] = std::minmax_element(ratios.begin(), ratios.end());
    state.counters["program_ms"] = program;
    state.counters["bare_ms"] = bare;
    state.counters["ratio_min"] = *minRatio;
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_max"] = *maxRatio;
    state.counters["program_peak_MiB"] = Median(programMiB);
    state.counters["bare_peak_MiB"] = Median(bareMiB);
    state.counters["peak_ratio"] = Median(programMiB) / Median(bareMiB);
    state.counters["program_max_peak_MiB"] = *std::max_element(programMiB.begin(), programMiB.end());
    state.SetLabel(launcher.Platform().toStdString() + ", medians of " + std::to_string(pairs) + " pairs");
    std::printf(
        "start-up to the first painted main window (%s): program %.1f ms, bare window %.1f ms (medians); "
        "ratio of each pair min %.2f, median %.2f, max %.2f; peak memory %.1f MiB against %.1f MiB, ratio %.2f\n",
        launcher.Platform().toLocal8Bit().constData(), program, bare, *minRatio, Median(ratios), *maxRatio,
        Median(programMiB), Median(bareMiB), Median(programMiB) / Median(bareMiB));
    const auto [minLabel, maxLabel] = std::minmax_element(labelRatios.begin(), labelRatios.end());
    state.counters["label_ms"] = Median(labelMs);
    state.counters["label_ratio"] = Median(labelRatios);
    std::printf(
        "beside a bare window showing one line of text, %.1f ms (median): ratio of each turn min %.2f, "
        "median %.2f, max %.2f\n",
        Median(labelMs), *minLabel, Median(labelRatios), *maxLabel);
}
BENCHMARK(BM_ProcessStartToFirstPaint)->Arg(15)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
