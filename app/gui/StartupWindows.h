#pragma once
#include <array>

class QWidget;

#include "platform/gui/GlobalWindow.h"

// Creates one long-lived window, sets its global instance and returns it; a
// factory that leaves its window to be built at first use returns null.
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

// The start-up frees the windows it created, and those built later at first
// use, the last built first; DestroyStartupWindows also forgets the windows
// never built.
void AdoptStartupWindow(QWidget* window);
void OnDestroyStartupWindows(void (*forget)());

// A factory for the table that runs the window's creation effects the user
// can tell (tables created, the record emptied) in their place at start-up,
// and leaves its widgets to be built when the program first uses the window.
inline void NoCreationEffects() {}

template <class T>
T* NewWindow()
{
    return new T();
}

// Runs a window's creation effects now, or, during a start that leaves them
// for later, after the main window's first paint (RunLeftCreationEffects).
void RunCreationEffects(void (*effects)());
// True while a start leaves creation effects for after the first paint.
bool CreationEffectsLeftForLater();

template <class T, GlobalWindow<T>* Global, void (*Effects)() = &NoCreationEffects, T* (*Make)() = &NewWindow<T>>
QWidget* DeferGlobal()
{
    if (Effects != &NoCreationEffects)
        RunCreationEffects(Effects);
    Global->BuildOnFirstUse([]() -> T* {
        T* window = Make();
        *Global = window;
        AdoptStartupWindow(window);
        return window;
    });
    OnDestroyStartupWindows([] { *Global = nullptr; });
    return nullptr;
}
