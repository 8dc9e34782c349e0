#pragma once
#include <QSize>
#include <Qt>

class QAbstractScrollArea;
class QWidget;

// A grid laid out by hand to show all its cells cuts them in a larger font,
// once its columns and rows have grown to their texts: the user would scroll
// inside it to read a column or the total row. ShowsWholeGrid marks such a
// grid, in the directions it shows whole (a grid made to scroll sideways
// through its many columns may still show all its rows).
void ShowsWholeGrid(QAbstractScrollArea* grid, Qt::Orientations whole = Qt::Horizontal | Qt::Vertical);

// Grows each marked grid of `container` to show every cell it holds, in the
// directions it is marked for, without scroll bars. What stands right of a
// grown grid moves right with its edge, what stands below it moves down, a
// row of buttons below it that reaches past its right edge moves right as a
// whole, and the container grows by as much, keeping its margins. Run once
// the grids are filled and their cells fitted to their texts, before the
// window is fitted to its screen. Grids are never made smaller, so a second
// run changes nothing. True when `container` changed size.
bool ShowWholeGrids(QWidget* container, const QSize& room);
