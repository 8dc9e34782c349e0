#pragma once
#include <QList>
#include <QSize>

class QScrollArea;
class QWidget;

// A window laid out by hand (fixed places and sizes from its form) is as
// large as its form and its captions make it, whatever the screen: on a
// small screen, or one whose text is enlarged, its lower part and the
// buttons there would lie beyond the screen's edge, out of a mouse's reach.
//
// FitToScreen makes a window larger than its screen's free area fit it,
// title bar and borders included. `buttons` (those that finish or leave
// the window) and whatever lies beside or below them stay in view along
// the window's bottom edge; the rest of the window goes into a scroll area
// that takes the room left above them, scrolled by a line of text a step
// and to each control the keys go to. A window that lays itself out anew at
// any size down to `least` (a grid that takes the height there is) is made
// smaller instead, down to that; where it is wider than the screen at its
// least width, it is made as low as that leaves room for and then scrolls
// sideways as the others do (while it is fitted, ScreenScrollArea is set
// and it does not lay itself out anew). Of a window whose layout holds a menu bar
// above a panel laid out by hand, `buttons` lie on the panel, and the panel
// scrolls as such a window would; so does a main window's central panel
// when no buttons are given, all of it scrolling. A window not shown yet that changed is
// centred on the screen. A window that fits is left as it is.
// Run it once the window's texts and captions are set; a second run fits
// the window anew. True when the window changed.
bool FitToScreen(QWidget* window, const QList<QWidget*>& buttons, QSize least = QSize());

// Puts a window that FitToScreen changed back as it was laid out, its
// controls where they were, so that it can be filled and fitted again.
void UnfitFromScreen(QWidget* window);

// The scroll area FitToScreen put around a window's controls; null while
// the window is as laid out.
QScrollArea* ScreenScrollArea(const QWidget* window);
