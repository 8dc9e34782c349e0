#pragma once

class QPoint;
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
