#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

// The start's slow first steps that need no window, begun on another core as
// the program starts: the system's font configuration and the code page's
// tables (before the application object exists), then the font list, the
// database driver and the picture format modules (once it does).
// The start screen and the main window find them done rather than doing them
// in turn before their first paint; one that needs them sooner waits for them
// as it would for its own.
class StartupWarmUp {
public:
    StartupWarmUp();
    // Waits for the warm-up when it is still running.
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // The application object exists: the font list can be made.
    void ApplicationReady();
    // Waits until the warm-up has ended (also when the application object
    // never came).
    void Finish();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable ready_;
    enum class Go { Waiting, Fonts, Stop } go_ = Go::Waiting;
    std::thread thread_;
};
