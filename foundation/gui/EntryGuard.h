#pragma once
#include <QObject>
#include <QString>
#include <functional>

#include "foundation/EntryForm.h"

class QLineEdit;
class TStringGrid;
class TvaSpread;

// What the user enters into a field passes the field's form (EntryForm)
// before the field takes it; a refused text leaves the field holding what it
// held, and a message says what the field takes.

// The cells of `grid` take typed and pasted texts in the form `formOf` gives
// for the cell (see TvaSpread::SetEntryCheck for when the message shows);
// cells of any text let the input method be switched on (SetTextCells).
void AcceptEntries(TvaSpread* grid, std::function<EntryForm(int col, int row)> formOf);

// The cells of a text grid take typed and pasted texts in the form `formOf`
// gives for the cell (see TStringGrid::SetEntryCheck). Which cells take words
// for the input method stays the grid's own choice (SetTextCells).
void AcceptEntries(TStringGrid* grid, std::function<EntryForm(int col, int row)> formOf);

// The box takes what is typed into it in `form`. The text is checked when
// the edit ends: Enter (a refused Enter goes no further, so no default button
// and no handler of the key runs), the focus leaving the box for another
// control or a menu (the message then follows once the focus has moved), or
// a command of the window (platform/gui/OpenEdit.h), which a refusal stops
// with its message said first. A refused text is put back to what the box
// held: the text the program set last or the last text accepted.
//
// A box whose window computes from it on Enter gives `entered` as well: it
// runs when the edit ends otherwise (the focus leaving the box, a command of
// the window) with an accepted text other than the one the box held, so what
// the box shows is what the window computes and stores. A box left with the
// text it held, or with a refused one, computes nothing.
void AcceptEntries(QLineEdit* edit, EntryForm form, std::function<void()> entered = {});

// A window that stores a grid's cells all at once checks them then. `stored`
// is what the cell (col, row) would be stored as and `held` what its record
// holds now; a cell whose stored text equals what is held is not checked
// (texts read from files stay as they are). The first cell refused in `form`
// becomes the grid's current cell, a message names it by `label` and says
// why, and the answer is false: the window stores nothing and the typed text
// stays in the cell for correcting.
struct GridEntry {
    int col, row;
    QString stored, held, label;
};
bool CheckGridEntries(TStringGrid* grid, EntryForm form, const QList<GridEntry>& entries);

// The watcher AcceptEntries puts on a box (a child of the box).
class TEntryGuard : public QObject {
    Q_OBJECT
public:
    TEntryGuard(QLineEdit* edit, EntryForm form, std::function<void()> entered = {});

    // Ends the edit for a command: false when the text is refused, or was
    // as the focus left the box, after the message.
    bool End();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // False (after putting the held text back) when the text is refused;
    // the message is then pending.
    bool Check();
    // Check, then `entered_` when the box took a new text.
    bool Leave();
    void ShowPending();

    QLineEdit* edit_;
    EntryForm form_;
    QString held_;
    QString pending_;
    std::function<void()> entered_;
};
