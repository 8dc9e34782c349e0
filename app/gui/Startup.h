#pragma once
#include <QList>
#include <functional>

#include "app/gui/StartupWindows.h"

class QWidget;
class TFormScreen;

// When the windows left for first use have their creation effects (tables
// created, working objects made): as each is created, or once the main
// window has been painted, so that the user sees it without waiting for them.
enum class CreationEffects { AsCreated, AfterFirstPaint };

// Creates the windows of the table in order, stepping the start screen's bar
// (when there is one): once before the first window, once before each of
// windows 14 to 30 and twice after window 30, so the bar stands at 100 when
// the thirtieth window exists. Rows without a factory are skipped but keep
// their step. Returns the windows built now, not those left for first use.
QList<QWidget*> CreateStartupWindows(const StartupWindowTable& table, TFormScreen* screen,
                                     CreationEffects effects = CreationEffects::AsCreated);

// The start-up once this copy holds the single-instance lock: the
// application title, the start screen and the long-lived windows. Returns
// the main window, not shown yet. With AfterFirstPaint the windows'
// creation effects and the settings' defaults wait for
// RunLeftCreationEffects.
QWidget* RunStartup(const StartupWindowTable& table = StartupWindows(),
                    CreationEffects effects = CreationEffects::AsCreated);

// Runs the creation effects a start left for later, in the table's order,
// and then writes the settings' defaults, as the start would have: new
// database files and the settings file written once. Then nothing is left;
// with nothing left it does nothing.
void RunLeftCreationEffects();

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
