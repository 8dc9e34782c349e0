#include "foundation/gui/CentreOnScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>

namespace {

const QScreen* ScreenOf(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Where a frame of `frame`'s size goes, wanted at `frame`'s place, to lie
// within `area`: the place itself when it fits, else the nearest; the top
// left edge of the area where the frame is larger than it.
QPoint PlaceWithin(const QRect& frame, const QRect& area)
{
    const int x = qMax(area.left(), qMin(frame.left(), area.left() + area.width() - frame.width()));
    const int y = qMax(area.top(), qMin(frame.top(), area.top() + area.height() - frame.height()));
    return {x, y};
}

// The title bar and borders around a window's own area as its frame has
// them now.
QMargins MarginsOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// A common window manager's title bar and borders, for a window whose
// frame nothing shows yet.
constexpr QMargins kLikelyFrame(4, 32, 4, 4);

}  // namespace

QMargins FrameMarginsOf(const QWidget* window)
{
    if (window->frameGeometry() != window->geometry())
        return MarginsOf(window);
    // A window on the screen without a frame has none (a screen without a
    // window manager).
    if (window->windowHandle() && window->windowHandle()->isExposed())
        return QMargins();
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    if (owner && owner != window && owner->isVisible() && owner->frameGeometry() != owner->geometry())
        return MarginsOf(owner);
    return kLikelyFrame;
}

void CentreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        MoveOnScreen(window, screen->availableGeometry().center() - window->frameGeometry().center() + window->pos());
}

void MoveOnScreen(QWidget* window, const QPoint& topLeft)
{
    // A top-level window's position is that of its frame. A window not shown
    // yet has no frame; it will get one like its owner's (or the active
    // window's).
    QRect frame = window->geometry() + FrameMarginsOf(window);
    frame.moveTopLeft(topLeft);
    const QScreen* screen = ScreenOf(window);
    const QPoint at = screen ? PlaceWithin(frame, screen->availableGeometry()) : topLeft;
    // A window made but not on the screen yet (one that asked a question as
    // it was being shown, activated when the question closed) has no frame
    // the window manager told of: move() would put its own area at `at` and
    // its title bar above that, off the top of the screen. Its frame is put
    // there instead.
    QWindow* handle = window->isWindow() ? window->windowHandle() : nullptr;
    if (handle && window->testAttribute(Qt::WA_WState_Created) && !handle->isExposed() &&
        window->frameGeometry() == window->geometry())
        handle->setFramePosition(at);
    else
        window->move(at);
}

int ScreenHeightFor(const QWidget* window)
{
    return ScreenRoomFor(window).height();
}

QSize ScreenRoomFor(const QWidget* window)
{
    const QScreen* screen = ScreenOf(window);
    if (!screen)
        return window->size();
    const QMargins frame = FrameMarginsOf(window);
    return screen->availableGeometry().size().shrunkBy(frame);
}
