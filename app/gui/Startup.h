#pragma once
#include <QList>
#include <functional>

#include "app/gui/StartupWindows.h"

class QWidget;
class TFormScreen;

// Creates the windows of the table in order, stepping the start screen's bar
// (when there is one): once before the first window, once before each of
// windows 14 to 30 and twice after window 30, so the bar stands at 100 when
// the thirtieth window exists. Rows without a factory are skipped but keep
// their step. Returns the windows built now, not those left for first use.
QList<QWidget*> CreateStartupWindows(const StartupWindowTable& table, TFormScreen* screen);

// The start-up once this copy holds the single-instance lock: the
// application title, the start screen and the long-lived windows. Returns
// the main window, not shown yet.
QWidget* RunStartup(const StartupWindowTable& table = StartupWindows());

// Shows the main window and runs `firstShow`, its first-show handler, once
// the window has been painted: the handler's questions and windows come
// over a drawn main window, and the start's first picture never waits for
// their event loops. A window that is never painted (started minimised)
// gets its handler a little later all the same.
void ShowMainWindow(QWidget* main, std::function<void()> firstShow);

// Frees the windows of the start-up, the last created first.
void DestroyStartupWindows();

// The whole program: single instance, start-up, message loop until the main
// window closes. A second copy ends at once with 0.
int RunProgram(int argc, char** argv);
