#include "tests/support/gui/Screenshot.h"

#include <QDir>
#include <QWidget>

void SaveScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("MIXDESIGN_SHOTS");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    widget->grab().save(folder + "/" + name + ".png");
}
