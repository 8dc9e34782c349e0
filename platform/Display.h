#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Whether the program has a screen to open its windows on, decided before the
// application object exists (the window library ends the process when it
// finds none). A platform named by QT_QPA_PLATFORM or a "-platform" argument
// is taken as given; otherwise an X11 display (DISPLAY) or a Wayland display
// (WAYLAND_DISPLAY) must be named. Empty when there is a screen, else the
// message for the terminal.
QString MissingDisplayMessage(const QStringList& arguments, const QProcessEnvironment& environment);
