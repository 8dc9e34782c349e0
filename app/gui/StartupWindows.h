#pragma once
#include <array>

class QWidget;

// Creates one long-lived window, sets its global instance and returns it.
using WindowFactory = QWidget* (*)();

struct StartupWindow {
    const char* className;
    WindowFactory create;  // null while the window does not exist yet
};

inline constexpr int kStartupWindowCount = 38;
using StartupWindowTable = std::array<StartupWindow, kStartupWindowCount>;

// The long-lived windows in the order the start-up creates them; the first
// becomes the main window. This table is the one place that orders them.
const StartupWindowTable& StartupWindows();

// A factory for the table: creates T hidden and keeps it in *Global.
template <class T, T** Global>
QWidget* CreateGlobal()
{
    *Global = new T();
    return *Global;
}
