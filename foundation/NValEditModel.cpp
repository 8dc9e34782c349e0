/*
 * Holds a number and the text an edit box shows for it, within a digit limit, fixed decimals,
 * permitted negatives, thousands separators, zero display and a leading character. SetValue
 * derives the digit and decimal counts from a value and then shows it. The Key methods edit the
 * value one keystroke at a time, keeping value_, digits_, decimals_, pointTyped_ and negative_ in
 * step and rebuilding text_ through ShowValue. Each setter re-runs SetValue or ShowValue so the
 * text follows the new setting. TextToValue reads pasted or typed text back into a number.
 */
#include "foundation/NValEditModel.h"

#include <algorithm>
#include <cmath>

#include "foundation/Conv.h"
#include "foundation/FormatNumber.h"

namespace {

// Up to 14 decimals, no trailing zeros: the digits a value really has.
const QString kAllDecimals = QStringLiteral("0.##############");

// Text that TryStrToFloat rejects reads as 0, so callers get 0 for malformed input rather than an
// error.
double ReadBack(const QString& s)
{
    double v = 0;
    return TryStrToFloat(s, v) ? v : 0;
}

// "%<width>.<precision><type>": the widths only pad with blanks, which the
// shown text trims, but the precision decides the decimals.
QString Format(int width, int precision, QChar type, double v, bool left = false)
{
    // Width 8, precision 2, type 'f' builds "%8.2f"; left adds "-" for "%-8.2f". Negative counts
    // are clamped to 0.
    const QString fmt = QStringLiteral("%") + (left ? QStringLiteral("-") : QString()) +
                        QString::number(std::max(width, 0)) + u'.' + QString::number(std::max(precision, 0)) + type;
    return FormatC(fmt, v);
}

}  // namespace

NValEditModel::NValEditModel()
{
    // Sets text_ from the start, before any value is given.
    ShowValue(0);
}

void NValEditModel::SetValue(double v)
{
    negative_ = false;
    double a = std::fabs(v);
    if (v < 0) {
        if (prmtNegative_)
            negative_ = true;
        else
            v = a;
    }
    const int f = fixDecimal_;
    // With fixDecimal_ 2 and maxDigits_ 8, zero is 0.005 (half the last decimal) and most is 10^6
    // - 0.01 = 999999.99. Without fixed decimals (-1), zero is 5e-8 and most is 99999999.
    const double zero = f < 0 ? 5 * std::pow(10.0, -maxDigits_) : 5 * std::pow(10.0, -(f + 1));
    const double most = f < 0 ? std::pow(10.0, maxDigits_) - 1 : std::pow(10.0, maxDigits_ - f) - std::pow(10.0, -f);
    decimals_ = f < 0 ? 0 : f;

    if (!(a >= zero)) {  // NaN counts as zero too
        // Too small to show: the value is kept as given, the box shows zero.
        digits_ = zeroDisplay_ ? 1 : 0;
        decimals_ = 0;
        pointTyped_ = false;
        negative_ = false;
        value_ = std::isnan(v) ? 0 : v;
        ShowValue(0);
        return;
    }
    if (a >= most)
        a = most;
    QString s = FormatFloat(kAllDecimals, a);
    // With maxDigits_ 5, 3.14159 gives "3.14159" (7 characters); its first 6, "3.1415", are read
    // back, so the value is truncated rather than rounded.
    if (s.contains(u'.') && s.size() > maxDigits_ + 1) {
        // More digits than the box holds: the surplus decimals are cut off.
        a = ReadBack(s.left(maxDigits_ + 1));
        s = FormatFloat(kAllDecimals, a);
    }
    digits_ = int(s.size());
    // For "12.5", point is 3: free decimals give decimals_ 1 and digits_ 3, counting digits but
    // not the point. With fixDecimal_ 2 they give decimals_ 2 and digits_ 4, shown as "12.50".
    const int point = int(s.indexOf(u'.')) + 1;  // 1-based, 0 without a point
    if (point == 0) {
        decimals_ = f < 0 ? 0 : f;
        digits_ += decimals_;
    } else {
        decimals_ = f < 0 ? digits_ - point : f;
        digits_ = point + decimals_ - 1;
    }
    pointTyped_ = decimals_ > 0;
    // The sign comes back from v, which was already made positive when negatives are not
    // permitted.
    StoreAndShow(v < 0 ? -a : a);
}

void NValEditModel::StoreAndShow(double v)
{
    value_ = v;
    ShowValue(v);
}

void NValEditModel::ShowValue(double v)
{
    QString text;
    // A zero with no typed point clears the counts and shows either "0" or nothing.
    if (v != 0 || pointTyped_) {
        text = Format(digits_, decimals_, putAComma_ ? u'n' : u'f', v);
        // Keeps a just-typed point visible, as in "12.", while the box still has room.
        if (pointTyped_ && decimals_ == 0 && digits_ < maxDigits_)
            text += u'.';
    } else {
        digits_ = 0;
        decimals_ = 0;
        text = zeroDisplay_ ? QStringLiteral("0") : QString();
    }
    text = text.trimmed();
    if (negative_ && !text.contains(u'-'))
        text.prepend(u'-');
    // The leading character appears only when the box shows something.
    if (leadingChar_ > u' ' && (zeroDisplay_ || v != 0 || negative_ || pointTyped_))
        text.prepend(leadingChar_);
    text_ = text;
}

void NValEditModel::Reset()
{
    value_ = 0;
    digits_ = 0;
    decimals_ = 0;
    pointTyped_ = false;
    negative_ = false;
}

void NValEditModel::ResetAndShow()
{
    Reset();
    ShowValue(0);
}

void NValEditModel::SetMaxDigits(int n)
{
    // Out-of-range values are ignored; maxDigits_ must stay above fixDecimal_ so at least one
    // integer digit fits.
    if (n < 1 || n > 15 || n <= fixDecimal_)
        return;
    maxDigits_ = n;
    SetValue(value_);
}

void NValEditModel::SetFixDecimal(int f)
{
    // -1 means free decimals; at most maxDigits_ - 1 keeps one integer digit.
    f = std::clamp(f, -1, maxDigits_ - 1);
    fixDecimal_ = f;
    if (f >= 0) {
        // Surplus decimals are cut, not rounded.
        QString s = FormatFloat(kAllDecimals, std::fabs(value_));
        const qsizetype point = s.indexOf(u'.');
        if (point >= 0 && s.size() - point - 1 > f) {
            // With f 1, 2.789 becomes "2.7"; with f 0, "2".
            const double cut = ReadBack(s.left(f == 0 ? point : point + 1 + f));
            value_ = value_ < 0 ? -cut : cut;
        }
    }
    SetValue(value_);
}

void NValEditModel::SetPrmtNegative(bool on)
{
    prmtNegative_ = on;
    if (!on && value_ < 0)
        value_ = -value_;
    SetValue(value_);
}

void NValEditModel::SetPutAComma(bool on)
{
    putAComma_ = on;
    SetValue(value_);
}

void NValEditModel::SetZeroDisplay(bool on)
{
    zeroDisplay_ = on;
    ShowValue(value_);
}

void NValEditModel::SetLeadingChar(QChar c)
{
    // Control characters become a blank, which ShowValue and TextToValue treat as no leading
    // character.
    leadingChar_ = c < u' ' ? QChar(u' ') : c;
    SetValue(value_);
}

double NValEditModel::TextToValue(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    // NFKC folds full-width digits and signs into their ASCII forms.
    QString s = text.normalized(QString::NormalizationForm_KC);
    if (leadingChar_ > u' ') {
        const QString lead = QString(leadingChar_).normalized(QString::NormalizationForm_KC);
        if (s.startsWith(lead))
            s.remove(0, lead.size());
    } else if (s.startsWith(u'$') || s.startsWith(u'\\')) {
        s.remove(0, 1);
    }

    // Only a sign, digits, one point and thousands separators in the integer
    // part, each separator followed by whole groups of three digits.
    const qsizetype point = s.indexOf(u'.');
    const qsizetype intEnd = point < 0 ? s.size() : point;
    int commas = 0, intDigits = 0, digitsAfter = 0;
    // Scanning right to left, digitsAfter counts the integer digits right of each comma:
    // "1,234,567" has commas at 6 and 3, while "12,34" fails at 2.
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            if (i < intEnd) {
                ++intDigits;
                ++digitsAfter;
            }
        } else if (c == u',') {
            if (i >= intEnd || i == 0 || digitsAfter == 0 || digitsAfter % 3 != 0)
                return 0;
            ++commas;
        } else if (c != u'+' && c != u'-' && c != u'.') {
            return 0;
        }
    }
    if (commas > 0) {
        // Every group must be separated: "1234,567" has one comma but seven digits need two, so it
        // reads as 0.
        if (commas != (intDigits - 1) / 3)
            return 0;
        s.remove(u',');
    }
    return ReadBack(s);
}

bool NValEditModel::KeyChar(QChar c, bool selected)
{
    if (c == u'-')
        return KeyMinus(selected);
    if (c == u'.')
        return KeyPoint(selected);
    if (c >= u'0' && c <= u'9')
        return KeyDigit(c.unicode() - u'0', selected);
    // Other characters change nothing and are reported as accepted.
    return true;
}

bool NValEditModel::KeyMinus(bool selected)
{
    if (!prmtNegative_)
        return false;
    if (selected)
        Reset();
    // The sign flips from what the box shows, so the text and the value keep
    // the same sign even after Backspace has dropped the typed minus.
    negative_ = !ShowsNegative();
    // The stored value takes the new sign too, so a zero value keeps only the flag.
    value_ = negative_ ? -std::fabs(value_) : std::fabs(value_);
    ShowValue(value_);
    return true;
}

bool NValEditModel::KeyPoint(bool selected)
{
    // With no decimals allowed the point is refused and any pending point is dropped.
    if (fixDecimal_ == 0) {
        pointTyped_ = false;
        decimals_ = 0;
        return false;
    }
    if (selected)
        Reset();
    if (digits_ >= maxDigits_)
        return false;
    digits_ = std::max(digits_, 1);
    const bool already = pointTyped_;
    pointTyped_ = true;
    ShowValue(value_);
    // A second point is refused, though the text is refreshed.
    return !already;
}

bool NValEditModel::KeyDigit(int d, bool selected)
{
    if (selected) {
        Reset();
        ShowValue(0);
    }
    const int oldDigits = digits_, oldDecimals = decimals_;
    // A typed minus before any digit makes the first digit negative: "-" then 5 gives -5.
    const double sign = (value_ < 0 || negative_) ? -1 : 1;
    double next;
    if (pointTyped_) {
        const int k = decimals_ + 1;
        // "1.2" then 5: k is 2, next is 1.2 + 0.05 = 1.25 and digits_ goes from 2 to 3.
        next = value_ + sign * d / std::pow(10.0, k);
        // The first decimal of "0." counts the zero before the point too.
        digits_ = (decimals_ == 0 && std::trunc(value_) == 0) ? std::max(digits_ + 1, 2) : digits_ + 1;
        decimals_ = k;
    } else {
        const double whole = std::round(value_);
        if (whole == 0 && digits_ == 1)
            digits_ = 0;  // a shown "0" is not a digit of the number
        // 12 then 3 gives 123.
        next = whole * 10 + sign * d;
        digits_ += 1;
    }
    if (digits_ > maxDigits_) {
        digits_ = oldDigits;
        decimals_ = oldDecimals;
        return false;
    }
    // The integer part is held to maxDigits_ - fixDecimal_ digits, six for 8 and 2; the value is
    // left unchanged.
    if (!pointTyped_ && fixDecimal_ >= 0 && digits_ > maxDigits_ - fixDecimal_) {
        digits_ = maxDigits_ - fixDecimal_;
        return false;
    }
    if (pointTyped_ && fixDecimal_ >= 0 && decimals_ > fixDecimal_) {
        digits_ = oldDigits;
        decimals_ = oldDecimals;
        return false;
    }
    // Written out and read back, so the value holds exactly the typed digits.
    const double typed = ReadBack(Format(digits_, decimals_, u'f', next, true).trimmed());
    // -0.0 keeps the minus on "-0." while zeros are typed after it.
    StoreAndShow(typed == 0 && sign < 0 ? -0.0 : typed);
    return true;
}

void NValEditModel::KeyBackspace(bool selected)
{
    if (selected)
        ResetAndShow();
    if (digits_ <= 0)
        return;
    if (pointTyped_ && decimals_ == 0) {
        // "12." takes the point off first, not the 2 with it.
        pointTyped_ = false;
        if (value_ == 0) {
            digits_ = 0;
            negative_ = false;
        }
        ShowValue(value_);
        return;
    }
    // "12.34" becomes "12.3" with decimals_ 1; "-12" becomes "-1", and a lone "-" reads as 0.
    QString s = Format(digits_, decimals_, u'f', value_, true).trimmed();
    s.chop(1);
    --digits_;
    if (decimals_ > 0) {
        --decimals_;
    } else {
        pointTyped_ = false;
        negative_ = false;
    }
    StoreAndShow(s.isEmpty() || s == QStringLiteral("-") ? 0 : ReadBack(s));
}

void NValEditModel::KeyDelete(bool selected, bool clearAll)
{
    // Nothing is cleared unless the text is selected or clearAll asks for it.
    if (!selected && !clearAll)
        return;
    ResetAndShow();
}
