#pragma once
#include <QChar>
#include <QString>

// The number behind the numeric edit box TNValEdit, kept apart from the window
// so its rules can be tested without one.
//
// The box holds a number, never free text: every key changes the value and the
// shown text is rebuilt from it (Text()). Entry works like a calculator: digits
// are appended, "." switches to the decimal part, "-" flips the sign and
// Backspace takes the last digit off. The key handlers take whether some text
// is selected (typing over a selection starts afresh) and answer false when the
// key is refused; the box beeps then.
//
// Limits: MaxDigits (1 to 15) counts integer and decimal digits together;
// FixDecimal is the number of decimals, -1 for as many as the value has. A
// value beyond the limits is clamped, never refused.
class NValEditModel {
public:
    NValEditModel();

    double Value() const { return value_; }
    void SetValue(double v);
    // Rebuilds the text from v without touching the stored value's limits.
    void ShowValue(double v);
    void StoreAndShow(double v);

    int MaxDigits() const { return maxDigits_; }
    void SetMaxDigits(int n);
    int FixDecimal() const { return fixDecimal_; }
    void SetFixDecimal(int f);
    bool PrmtNegative() const { return prmtNegative_; }
    void SetPrmtNegative(bool on);
    bool PutAComma() const { return putAComma_; }
    void SetPutAComma(bool on);
    bool ZeroDisplay() const { return zeroDisplay_; }
    void SetZeroDisplay(bool on);
    QChar LeadingChar() const { return leadingChar_; }
    void SetLeadingChar(QChar c);

    // The text the box shows.
    const QString& Text() const { return text_; }
    // Whether the text is drawn in the colour for negative numbers.
    bool ShowsNegative() const { return value_ < 0 || negative_; }

    // The number a text stands for: "1,234" is 1234, full-width digits count,
    // a leading LeadingChar (or "$" or "\" without one) is dropped; anything
    // that is not a well-formed number, a misplaced thousands separator
    // included, is 0.
    double TextToValue(const QString& text) const;

    // Keys. Each answers false when the key is refused (the box beeps).
    bool KeyMinus(bool selected);
    bool KeyPoint(bool selected);
    bool KeyDigit(int d, bool selected);
    // Dispatches a typed character to the three above; any other character is
    // swallowed without a beep.
    bool KeyChar(QChar c, bool selected);
    void KeyBackspace(bool selected);
    // Delete clears the value when text is selected or when clearAll is set.
    void KeyDelete(bool selected, bool clearAll);

    // Value 0 with the typing state cleared (shows nothing, or "0").
    void Reset();
    void ResetAndShow();

private:
    double value_ = 0;
    int maxDigits_ = 9;
    int fixDecimal_ = -1;
    bool prmtNegative_ = true;
    bool putAComma_ = true;
    bool zeroDisplay_ = false;
    QChar leadingChar_ = u' ';

    // Typing state: digits of the shown number (integer and decimal), decimals,
    // whether the point has been typed, and a minus typed before any digit.
    int digits_ = 0;
    int decimals_ = 0;
    bool pointTyped_ = false;
    bool negative_ = false;

    QString text_;
};
