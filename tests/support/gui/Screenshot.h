#pragma once
#include <QString>

class QWidget;

// Saves a picture of the widget as <name>.png in the folder named by the
// environment variable MIXDESIGN_SHOTS; does nothing when it is not set, so
// ordinary test runs write no files.
void SaveScreenshot(QWidget* widget, const QString& name);
