#pragma once
#include <QColor>
#include <QLineEdit>

#include "foundation/NValEditModel.h"

// TNValEdit: a one-line box for a signed decimal number.
//
// The box keeps a number (Value), not free text. Typing works like a
// calculator: digits are appended, "." starts the decimals, "-" flips the
// sign, Backspace takes the last digit off; other characters are swallowed and
// refused keys beep. The text is always rebuilt from the value: right-aligned,
// with thousands separators (PutAComma), FixDecimal decimals (-1: as many as
// the value has), an optional LeadingChar in front and MinusColor for negative
// numbers. MaxDigits counts integer and decimal digits together (1 to 15).
// Limits clamp, never fail: a value too large shows the largest that fits.
//
// Other keys: Escape restores the value the box had when it got the focus,
// Home selects everything, Left is ignored (the caret stays at the end),
// Delete clears a selection (or everything with DelAllClear), Enter moves to
// the next control with EnterNext, Up and Down to the previous or next with
// ArrowNext. Paste takes the value of the clipboard's text (0 for text that is
// not a number, "1,234" is 1234); cut leaves 0; a text given with setText is
// read as a number too. Leaving the box tidies the text (SetValue again).
//
// Change fires whenever the shown text changes, by typing or by the program.
//
// A window places the box from its .ui file as a promoted QLineEdit (class
// TNValEdit, header "foundation/gui/NValEdit.h"); the properties below can be
// set there with stdset="0". Put Value after the limits: each limit clamps
// the value it finds.
class TNValEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(int MaxDigits READ MaxDigits WRITE SetMaxDigits)
    Q_PROPERTY(int FixDecimal READ FixDecimal WRITE SetFixDecimal)
    Q_PROPERTY(bool PrmtNegative READ PrmtNegative WRITE SetPrmtNegative)
    Q_PROPERTY(bool PutAComma READ PutAComma WRITE SetPutAComma)
    Q_PROPERTY(bool ZeroDisplay READ ZeroDisplay WRITE SetZeroDisplay)
    Q_PROPERTY(QString LeadingChar READ LeadingCharText WRITE SetLeadingCharText)
    Q_PROPERTY(QColor MinusColor READ MinusColor WRITE SetMinusColor)
    Q_PROPERTY(bool DelAllClear READ DelAllClear WRITE SetDelAllClear)
    Q_PROPERTY(bool EnterNext READ EnterNext WRITE SetEnterNext)
    Q_PROPERTY(bool ArrowNext READ ArrowNext WRITE SetArrowNext)

public:
    explicit TNValEdit(QWidget* parent = nullptr);

    double Value() const { return model_.Value(); }
    void SetValue(double v);
    // Rebuilds the text from v; StoreAndShow also makes v the value.
    void ShowValue(double v);
    void StoreAndShow(double v);
    // The number a text stands for (0 for anything that is not a number).
    double TextToValue(const QString& text) const { return model_.TextToValue(text); }

    int MaxDigits() const { return model_.MaxDigits(); }
    void SetMaxDigits(int n);
    int FixDecimal() const { return model_.FixDecimal(); }
    void SetFixDecimal(int f);
    bool PrmtNegative() const { return model_.PrmtNegative(); }
    void SetPrmtNegative(bool on);
    bool PutAComma() const { return model_.PutAComma(); }
    void SetPutAComma(bool on);
    bool ZeroDisplay() const { return model_.ZeroDisplay(); }
    void SetZeroDisplay(bool on);
    QChar LeadingChar() const { return model_.LeadingChar(); }
    void SetLeadingChar(QChar c);
    QColor MinusColor() const { return minusColor_; }
    void SetMinusColor(const QColor& c);
    bool DelAllClear() const { return delAllClear_; }
    void SetDelAllClear(bool on) { delAllClear_ = on; }
    bool EnterNext() const { return enterNext_; }
    void SetEnterNext(bool on) { enterNext_ = on; }
    bool ArrowNext() const { return arrowNext_; }
    void SetArrowNext(bool on) { arrowNext_ = on; }

    // The clipboard and undo commands of the box (keys and pop-up menu).
    void PasteValue();
    void CutValue();
    void ClearValue();
    void UndoValue();

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QString LeadingCharText() const { return QString(LeadingChar()); }
    void SetLeadingCharText(const QString& s) { SetLeadingChar(s.isEmpty() ? QChar(u' ') : s[0]); }

    // Puts the model's text into the box, caret at the end.
    void Show();
    void OnTextChanged(const QString& text);
    void UpdateColour();

    NValEditModel model_;
    QColor normalColor_;
    QColor minusColor_;
    bool delAllClear_ = false;
    bool enterNext_ = false;
    bool arrowNext_ = false;
    double focusValue_ = 0;   // for Escape
    bool assigning_ = false;  // the box is setting its own text
    bool doubleClicked_ = false;
    bool wholeSelectedAtPress_ = false;
};
