#include "tests/support/gui/Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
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

void SaveMessageShot(QWidget* parent, const QString& text, const QString& name)
{
    if (qEnvironmentVariableIsEmpty("MIXDESIGN_SHOT_DIR"))
        return;
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8("Kelvora 配合設計プログラム"), text, QMessageBox::Ok,
                    parent);
    box.show();
    SaveShot(&box, name);
}
