#pragma once
#include <QString>

class QAbstractButton;
class QAction;
class QMenu;
class QObject;
class QWidget;
class TvaSpread;

// Where the cursor goes after Enter in the data grids: one setting shared by
// every grid of the program for the whole run. It starts as "next cell" (any
// value other than EnterActionDown counts as next).
extern int SpreadEnterDirection;

// Sets the grid's EditEnterAction from the shared direction and returns the
// arrow for the window's toggle button: "↓" for down, "→" for next.
QString ApplySpreadEnterDirection(TvaSpread* spread);

// Switches the shared direction (down becomes next, anything else down), puts
// the new arrow on the button and applies it to the grid.
void ToggleSpreadEnterDirection(QAbstractButton* button, TvaSpread* spread);

// Closes the input method for the control that has the focus in the window
// (a data grid or string grid entered by the user), so that numbers are typed
// in single-byte characters; cell editors the grid opens later are closed too.
void ImeOff(QWidget* window);

// Entering `grid` (it takes the focus) closes the input method of `window`.
void ImeOffOnEnter(QWidget* grid, QWidget* window);

// The grid's pop-up menu, owned by `owner`, of the window's cut, copy and
// paste actions (and clear, which cuts too, where the window has one), each
// acting on the grid's selected block.
QMenu* SetBlockMenu(QWidget* owner, TvaSpread* grid, QAction* cut, QAction* copy, QAction* paste,
                    QAction* clear = nullptr);
