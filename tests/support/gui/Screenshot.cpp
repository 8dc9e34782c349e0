#include "tests/support/gui/Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

void SaveShot(QWidget* window, const QString& name)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("MIXDESIGN_SHOT_DIR"));
    if (dir.isEmpty() || !window)
        return;
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    window->grab().save(QDir(dir).filePath(name + ".png"));
}
