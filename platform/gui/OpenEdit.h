#pragma once
#include <QObject>
#include <functional>

class QWidget;

// Commands read what their window shows, so an edit still open in one of its
// cells or boxes ends before a command runs, as leaving it would. A mouse
// click on a button ends it already (the button takes the focus), but a
// refusal found then is only said once the click is over; an accelerator, a
// shortcut or a menu opened from the menu bar takes no focus at all. So every
// command the user gives a window passes one gate on the application first:
// a button's click (mouse or Space) or accelerator, any other shortcut, a
// press on the menu bar, and the close box. When what was typed is refused,
// its message comes first and the command does not run: the window stays as
// it was and nothing is read or written. Enter and Escape need no gate: the
// cell editor or the box takes them and ends the edit itself.
//
// A control whose typing is taken only when the edit ends (a grid's cell
// editor, a box checked as it is left) makes a TOpenEdit for it; the first
// one made puts the gate on the application.
class TOpenEdit : public QObject {
    Q_OBJECT
public:
    // `end` ends the edit of `control` as leaving it would and answers false
    // when what was typed is refused (or was, as the focus left it), after
    // its message; the entry is then back to what it held. The object is a
    // child of `owner`.
    TOpenEdit(QObject* owner, QWidget* control, std::function<bool()> end);

    QWidget* Control() const { return control_; }
    bool End() { return end_(); }

private:
    QWidget* control_;
    std::function<bool()> end_;
};

// Ends every open edit of `window` (not of the windows it owns); false at the
// first refused one, whose message has been shown. A command the program
// runs itself, not through the gate, calls it first.
bool EndEdits(QWidget* window);
