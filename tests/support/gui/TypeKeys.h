#pragma once
#include <QString>

class QLineEdit;
class TvaSpread;

// Typing as the user does, key by key (single-byte characters only), in the
// active window, so the keys reach the cell editors and focus changes are
// real.

// Types `text` into the cell (col, row) of the grid and ends with Enter.
void TypeInCell(TvaSpread* grid, int col, int row, const QString& text);
// Puts the focus in the box, replaces its text by `text`, typed; no Enter.
void TypeInBox(QLineEdit* edit, const QString& text);
