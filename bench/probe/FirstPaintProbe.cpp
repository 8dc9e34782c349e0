// Preloaded (LD_PRELOAD) into a program whose start-up is measured: when a
// window whose top-level class is FIRST_PAINT_CLASS has been painted for the
// first time, writes the monotonic clock in nanoseconds and the peak resident
// memory in kB to standard output and ends the process at once. The program
// itself is not changed.
#include <time.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long PeakResidentKb()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

void ReportAndEnd()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, PeakResidentKb());
    std::fflush(stdout);
    std::_Exit(0);
}

class Probe : public QObject {
public:
    explicit Probe(const char* target) : target_(target) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!fired_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget* window = static_cast<QWidget*>(watched)->window();
            if (std::strcmp(window->metaObject()->className(), target_) == 0) {
                fired_ = true;
                // After this paint pass, with every child drawn and flushed.
                QTimer::singleShot(0, &ReportAndEnd);
            }
        }
        return false;
    }

private:
    const char* target_;
    bool fired_ = false;
};

void Install()
{
    const char* target = std::getenv("FIRST_PAINT_CLASS");
    if (target && *target)
        QCoreApplication::instance()->installEventFilter(new Probe(target));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
