#pragma once
#include <QObject>
#include <QString>
#include <functional>

#include "foundation/EntryForm.h"

class QLineEdit;
class TvaSpread;

// What the user enters into a field passes the field's form (EntryForm)
// before the field takes it; a refused text leaves the field holding what it
// held, and a message says what the field takes.

// The cells of `grid` take typed and pasted texts in the form `formOf` gives
// for the cell (see TvaSpread::SetEntryCheck for when the message shows);
// cells of any text let the input method be switched on (SetTextCells).
void AcceptEntries(TvaSpread* grid, std::function<EntryForm(int col, int row)> formOf);

// The box takes what is typed into it in `form`. The text is checked when
// the edit ends: Enter (a refused Enter goes no further, so no default button
// and no handler of the key runs) or the focus leaving the box for another
// control or a menu (the message then follows once the focus has moved).
// A refused text is put back to what the box held: the text the program set
// last or the last text accepted.
void AcceptEntries(QLineEdit* edit, EntryForm form);

// The watcher AcceptEntries puts on a box (a child of the box).
class TEntryGuard : public QObject {
    Q_OBJECT
public:
    TEntryGuard(QLineEdit* edit, EntryForm form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // False (after putting the held text back) when the text is refused;
    // the message is then pending.
    bool Check();
    void ShowPending();

    QLineEdit* edit_;
    EntryForm form_;
    QString held_;
    QString pending_;
};
