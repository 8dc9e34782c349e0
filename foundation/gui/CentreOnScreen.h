#pragma once

class QMargins;
class QPoint;
class QSize;
class QWidget;

// Places a window in the middle of the screen's free area.
void CentreOnScreen(QWidget* window);

// Moves a window's frame (title bar and borders included) to `topLeft`, or
// the least way from there that keeps all of it within the free area of its
// screen (the area a task bar leaves). A window larger than the area keeps
// its title bar in it, so it can still be dragged.
void MoveOnScreen(QWidget* window, const QPoint& topLeft);

// The height a window's own area (without title bar and borders) may take
// for its frame to fill the height of its screen's free area.
int ScreenHeightFor(const QWidget* window);

// The size a window's own area may take for its whole frame to lie within
// the free area of its screen.
QSize ScreenRoomFor(const QWidget* window);

// The title bar and borders around a window's own area. A window not shown
// yet has none; it will get those of its owner (or of the active window),
// or, the first window of all, about what a window manager gives one.
QMargins FrameMarginsOf(const QWidget* window);
