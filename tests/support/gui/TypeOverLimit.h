#pragma once
#include <QString>
#include <functional>

class QWidget;

// Entering a text into a control that holds a record field of a few bytes: a
// cell of a grid (TvaSpread or TStringGrid, col and row as the grid counts
// them) or a line edit (col and row unused).

// The longest start of `text` that fits in `bytes` CP932 bytes.
QString FittingStart(const QString& text, int bytes);

// Types `text` character by character through the input method and ends the
// edit with Enter (`typed`, when given, runs before, the editor still open);
// returns what the control holds then.
QString TypeThrough(QWidget* control, int col, int row, const QString& text, const std::function<void()>& typed = {});

// Puts `text` into the cell in one go, as a paste from the clipboard into
// the cell's editor and, for a TvaSpread, into the selected cell (PasteBlock),
// then as a text set into the open editor, each ending the edit; returns
// whether the cell still holds what it held before each of them.
bool RefusesWhole(QWidget* grid, int col, int row, const QString& text);
