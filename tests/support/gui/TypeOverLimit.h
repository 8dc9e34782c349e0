#pragma once
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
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

// A control of a window that keeps what is typed into a record field of
// `bytes` bytes.
struct FieldControl {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
    const char* control;  // object name
    int col, row;
    int bytes;
};

// Types a name into a box (a line edit or a memo) whose text is stored in
// Shift-JIS, then characters that CP932 does not have (committed and
// pasted): expects each of them refused as it comes, with a beep and a tip
// that names it, and the name kept.
void ExpectUnstorableCharactersRefused(QWidget* box);

// Enters a character that CP932 does not have into a cell of a grid (col and
// row as the grid counts them): committed from the input method into the
// cell's editor, pasted into the editor, set into it and, for a TvaSpread,
// pasted into the selected cell and as a block over it and the cell to its
// right (PasteBlock). Expects each refused with a beep, every message and
// the last tip naming the character, and neither cell changed.
void ExpectUnstorableCellEntriesRefused(QWidget* grid, int col, int row);

// Types `typed`, longer than the field, into the case's control on `window`:
// expects the control to keep the start that fits, the rest refused with one
// beep as it comes. Returns the control (nullptr, with a failure, when the
// window has none of that name).
QWidget* ExpectTypingStopsAtTheField(QWidget& window, const FieldControl& c, const QString& typed);
