#pragma once
#include <QString>

class QWidget;

// Saves a picture of a window as <dir>/<name>.png when the environment
// variable MIXDESIGN_SHOT_DIR names a folder; does nothing otherwise, so
// tests can show their windows for a look without writing files normally.
void SaveShot(QWidget* window, const QString& name);

// The same for a warning box with the given text as the program shows it,
// for a look at a message a test answered in advance.
void SaveMessageShot(QWidget* parent, const QString& text, const QString& name);

// The same for a message a test answered in advance, shown as the program
// shows it (its icon and buttons) and closed once taken.
struct MessageRequest;
void SaveMessageShot(const MessageRequest& request, const QString& name);

// The same with a window that stands over it (a message box) drawn where
// it stands, as the screen shows the two.
void SaveShotOver(QWidget* window, QWidget* above, const QString& name);

// The same with the tooltip that is showing drawn where it stands over the
// window: a tip is a window of its own, which a picture of the window leaves
// out.
void SaveShotWithTip(QWidget* window, const QString& name);
