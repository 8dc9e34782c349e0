#pragma once
#include <QPlainTextEdit>

// A text box of several lines whose text is stored in Shift-JIS, in a record
// field of a few bytes as its lines each followed by one line end, or in a
// file of its own. What the user types, commits from the input method, pastes
// or drops is refused as it comes when it brings a character that CP932 lacks
// (it would be stored as "?") or the text would then not fit, with a beep and
// a tip that names the character or the limit, as a name box does
// (LimitBytes). A text the program sets is never cut, and one that is already
// too long can be edited down. 0 removes the limit (the default).
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    void SetMaxBytes(int bytes);
    int MaxBytes() const { return bytes_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whether the text with `inserted` in place of the selection can be
    // stored; otherwise tells the user why not.
    bool Takes(const QString& inserted) const;
    int bytes_ = 0;
};
