#pragma once
#include <QList>
#include <QPoint>
#include <QString>
#include <Qt>

class QAbstractButton;
class QAction;
class QLineEdit;
class QMenuBar;
class QWidget;
class TStringGrid;
class TvaSpread;

// Typing as the user does, key by key (single-byte characters only), in the
// active window, so the keys reach the cell editors and focus changes are
// real.

// Types `text` into the cell (col, row) of the grid and ends with Enter.
void TypeInCell(TvaSpread* grid, int col, int row, const QString& text);
// Types `text` into the cell and leaves its editor open, as a user does who
// goes on to a command. TStringGrid cells count from 0, as Cells does.
void StartTypingInCell(TvaSpread* grid, int col, int row, const QString& text);
void StartTypingInCell(TStringGrid* grid, int col, int row, const QString& text);
// Cells that take no typing: labels, and cells the window computes.
struct UntypedCell {
    int col, row;
    bool computed;
};
// Starts typing in each cell: none opens an editor, a computed cell says why
// in a message, a label says nothing.
void ExpectCellsTakeNoTyping(TvaSpread* grid, const QList<UntypedCell>& cells);
// Delete pressed and released as the window system reports it: with its
// text, which opens a cell's editor like any typed character unless the
// grid takes the key. The release goes where the focus is then.
void PressDelete(QWidget* target);
// The centre of a shown cell of column `col` below `row`, to click on (a
// failure of the test when there is none).
QPoint OtherCell(TvaSpread* grid, int col, int row);
// Puts the focus in the box, replaces its text by `text`, typed; no Enter.
void TypeInBox(QLineEdit* edit, const QString& text);

// Commands given as the user gives them, with the focus where the typing
// left it.
// Alt+`key`, the accelerator of `button`; returns once a click it started
// is over.
void PressAccelerator(QAbstractButton* button, Qt::Key key);
// A press and release at once, with nothing between them.
void QuickClick(QAbstractButton* button);
// Alt+`menuKey` opens a menu of the bar, `itemKey` chooses its item.
void ChooseFromMenu(QMenuBar* bar, Qt::Key menuKey, Qt::Key itemKey);
// The mouse opens the bar's menu that holds `item` and clicks the item
// (when the menu opened).
void ClickMenuItem(QMenuBar* bar, QAction* item);
// The window's close box, as the window system reports it.
void PressCloseBox(QWidget* window);
