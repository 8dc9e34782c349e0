#include "foundation/gui/CentreOnScreen.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {

const QScreen* ScreenOf(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

void CentreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        MoveOnScreen(window, screen->availableGeometry().center() - window->frameGeometry().center() + window->pos());
}

QPoint PlaceWithin(const QRect& frame, const QRect& area)
{
    const int x = qMax(area.left(), qMin(frame.left(), area.left() + area.width() - frame.width()));
    const int y = qMax(area.top(), qMin(frame.top(), area.top() + area.height() - frame.height()));
    return {x, y};
}

void MoveOnScreen(QWidget* window, const QPoint& topLeft)
{
    // A top-level window's position is that of its frame.
    QRect frame = window->frameGeometry();
    frame.moveTopLeft(topLeft);
    const QScreen* screen = ScreenOf(window);
    window->move(screen ? PlaceWithin(frame, screen->availableGeometry()) : topLeft);
}

int ScreenHeightFor(const QWidget* window)
{
    const QScreen* screen = ScreenOf(window);
    const int frame = window->frameGeometry().height() - window->height();
    return screen ? screen->availableGeometry().height() - frame : window->height();
}
