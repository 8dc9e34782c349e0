#pragma once
#include <QStringList>

class QWidget;

// The captions of a window that do not show whole, each named with what it
// needs and what it has: a visible label (not word-wrapped) whose text is
// wider or taller than the label, a word-wrapped one whose lines at its
// width are taller than it, a check box, radio or push button whose text
// and mark are wider or taller than the button, a group box whose title is
// wider than the box, and any of these, or another control, that reaches
// past the edge of the box, page or window it stands in. Looked for in the
// window and in its group boxes, frames, pages and scroll areas (not inside
// grids, boxes and other composite controls).
QStringList CutCaptions(QWidget* window);

// The visible controls of a window that overlap another one standing in the
// same window, group box, frame or page, named in pairs with their places.
QStringList OverlappingControls(QWidget* window);
