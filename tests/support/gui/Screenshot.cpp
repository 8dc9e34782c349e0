#include "tests/support/gui/Screenshot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/MessageDlg.h"
#include "platform/gui/MessageBoxes.h"
#include "tests/support/gui/WhenModal.h"

namespace {

// The folder named by MIXDESIGN_SHOT_DIR, made when missing; empty when none.
QString ShotDir()
{
    const QString dir = QString::fromLocal8Bit(qgetenv("MIXDESIGN_SHOT_DIR"));
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

}  // namespace

void SaveShot(QWidget* window, const QString& name)
{
    const QString dir = ShotDir();
    if (dir.isEmpty() || !window)
        return;
    QCoreApplication::processEvents();
    window->grab().save(QDir(dir).filePath(name + ".png"));
}

void SaveMessageShot(QWidget*, const QString& text, const QString& name)
{
    SaveMessageShot(MessageRequest{text, QString(), MsgType::Warning, mbOK}, name);
}

void SaveMessageShot(const MessageRequest& request, const QString& name)
{
    if (qEnvironmentVariableIsEmpty("MIXDESIGN_SHOT_DIR"))
        return;
    WhenModal([name](QWidget* box) {
        SaveShot(box, name);
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->reject();
    });
    ShowMessageBox(request);
}

void SaveShotOver(QWidget* window, QWidget* above, const QString& name)
{
    const QString dir = ShotDir();
    if (dir.isEmpty() || !window || !above)
        return;
    QCoreApplication::processEvents();
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    painter.drawPixmap(above->geometry().topLeft() - window->geometry().topLeft(), above->grab());
    painter.end();
    picture.save(QDir(dir).filePath(name + ".png"));
}

void SaveShotWithTip(QWidget* window, const QString& name)
{
    const QString dir = ShotDir();
    if (dir.isEmpty() || !window)
        return;
    // No events are let through first: a change of the active window or of
    // the focus would hide the tip.
    // The picture grows to take in a tip that reaches past the window, as
    // the tip does on the screen.
    const QPixmap shot = window->grab();
    QRect area(QPoint(0, 0), shot.size() / shot.devicePixelRatio());
    QList<QPair<QPoint, QPixmap>> tips;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) {
            tips.append({top->pos() - window->mapToGlobal(QPoint(0, 0)), top->grab()});
            area = area.united(QRect(tips.last().first, top->size()));
        }
    QPixmap picture(area.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(-area.topLeft(), shot);
    for (const auto& [at, tip] : tips)
        painter.drawPixmap(at - area.topLeft(), tip);
    painter.end();
    picture.save(QDir(dir).filePath(name + ".png"));
}
