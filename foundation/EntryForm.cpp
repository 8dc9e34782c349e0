#include "foundation/EntryForm.h"

#include <QRegularExpression>

#include "foundation/Conv.h"

using namespace Qt::StringLiterals;

namespace {

// The readers trim single-byte blanks only.
QString TrimSpaces(const QString& s)
{
    qsizetype i = 0, n = s.size();
    while (i < n && s[i] == u' ')
        ++i;
    while (n > i && s[n - 1] == u' ')
        --n;
    return s.mid(i, n - i);
}

// A sign, digits and at most one point, and nothing else: the tolerant
// conversion reads such a text as the strict one does (no exponent, whose
// letter the tolerant one would drop).
bool IsPlainNumber(const QString& s)
{
    static const QRegularExpression plain(u"^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"_s);
    double v = 0;
    const QString t = TrimSpaces(s);
    return plain.match(t).hasMatch() && TryStrToFloat(t, v);
}

// Groups of three digits separated by commas, as "1,234,567.5".
bool IsGroupedNumber(const QString& s)
{
    static const QRegularExpression grouped(u"^[+-]?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?$"_s);
    const QString t = TrimSpaces(s);
    return grouped.match(t).hasMatch() && IsPlainNumber(QString(t).remove(u','));
}

// A minus sign before the number: "-0" reads as 0 but is kept and printed
// as typed.
bool IsSigned(const QString& s)
{
    return TrimSpaces(s).startsWith(u'-');
}

bool IsRange(const QString& s)
{
    const QString t = TrimSpaces(s);
    const qsizetype bar = t.indexOf(u'_');
    if (bar < 0)
        return IsPlainNumber(t);
    if (t.indexOf(u'_', bar + 1) >= 0)
        return false;
    return IsPlainNumber(t.left(bar)) && IsPlainNumber(t.mid(bar + 1));
}

// A standard's bounds as its readers take them: "a_b", "a_" (at least a),
// "_b" (at most b), a single value, or "-" (no standard). The windows store a
// standard without the blanks around it, which the readers would misread
// (" _12" as at least 12).
bool IsStandard(const QString& s)
{
    const QString t = TrimSpaces(s);
    if (t == u"-"_s)
        return true;
    const qsizetype bar = t.indexOf(u'_');
    if (bar < 0 || t.indexOf(u'_', bar + 1) >= 0)
        return IsRange(t);
    const QString lower = t.left(bar), upper = t.mid(bar + 1);
    return (lower.isEmpty() || IsPlainNumber(lower)) && (upper.isEmpty() || IsPlainNumber(upper)) &&
           !(lower.isEmpty() && upper.isEmpty());
}

// Full-width letters and digits; a range's full-width "～" is told apart, as
// the program itself shows ranges that way.
bool HasFullWidth(const QString& s, EntryForm form)
{
    const bool ranged = form == EntryForm::Range || form == EntryForm::Standard;
    for (const QChar c : s)
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E && !(ranged && c.unicode() == 0xFF5E))
            return true;
    return false;
}

}  // namespace

bool RatioOutOfRange(const QString& text)
{
    const double v = StrToFloatSafe(text);
    return v < 0 || v > 100;
}

bool EntryAccepted(EntryForm form, const QString& text)
{
    if (TrimSpaces(text).isEmpty())
        return true;
    switch (form) {
    case EntryForm::Text: return true;
    case EntryForm::Number: return IsPlainNumber(text) || IsGroupedNumber(text);
    case EntryForm::PlainNumber: return IsPlainNumber(text);
    case EntryForm::NumberOrDash: return IsPlainNumber(text) || TrimSpaces(text) == u"-"_s;
    case EntryForm::WholeNumber: {
        int32_t v = 0;
        return TryStrToInt(text, v);
    }
    case EntryForm::Range: return IsRange(text);
    case EntryForm::Standard: return IsStandard(text);
    case EntryForm::Ratio: return IsPlainNumber(text) && !IsSigned(text) && !RatioOutOfRange(text);
    case EntryForm::Amount: return IsPlainNumber(text) && !IsSigned(text) && StrToFloatSafe(text) >= 0;
    }
    return true;
}

QString EntryTaken(EntryForm form, const QString& text)
{
    if (form == EntryForm::Text || !EntryAccepted(form, text))
        return text;
    // A sign stands first in a number, which stands first in the text or
    // after a range's "_"; blanks before it stay.
    QString taken;
    bool numberStarts = true;
    for (const QChar c : text) {
        if (numberStarts && c == u'+')
            numberStarts = false;
        else if (numberStarts && c == u' ')
            taken += c;
        else {
            numberStarts = c == u'_';
            taken += c;
        }
    }
    return taken;
}

QString EntryRefusal(EntryForm form, const QString& text)
{
    if (EntryAccepted(form, text))
        return {};
    const QString shown = u"「%1」"_s.arg(text);
    if (form == EntryForm::Ratio && RatioOutOfRange(text))
        return shown + u"は 0～100 の範囲にありません。\n配合率は 0 から 100 までの数値で入力して下さい。"_s;
    if (form == EntryForm::Amount && IsPlainNumber(text) && StrToFloatSafe(text) < 0)
        return shown + u"は負の値です。\n0 以上の数値で入力して下さい。"_s;
    if (form == EntryForm::Ratio && IsPlainNumber(text))
        return shown +
               u"は負の符号が付いています。\n配合率は 0 から 100 までの数値で、符号を付けずに入力して下さい。"_s;
    if (form == EntryForm::Amount && IsPlainNumber(text))
        return shown + u"は負の符号が付いています。\n0 以上の数値で、符号を付けずに入力して下さい。"_s;
    if (HasFullWidth(text, form))
        return shown + u"は全角の文字を含んでいます。\n半角の数字で入力して下さい。"_s;
    switch (form) {
    case EntryForm::WholeNumber: return shown + u"は整数ではありません。\n整数で入力して下さい。"_s;
    case EntryForm::Range:
        return shown + u"は範囲として読めません。\n数値か、下限と上限を「_」でつないだ形（例 1_2）で入力して下さい。"_s;
    case EntryForm::Standard:
        return shown + u"は規格値として読めません。\n数値か、下限と上限を「_」でつないだ形（例 95_100）、"_s +
               u"下限だけ（例 2.50_）、上限だけ（例 _12）で入力して下さい（規格のない時は空白か「-」）。"_s;
    case EntryForm::PlainNumber:
    case EntryForm::Ratio:
    case EntryForm::Amount:
    case EntryForm::NumberOrDash:
        if (IsGroupedNumber(text))
            return shown + u"はカンマを含んでいます。\n桁区切りのカンマを付けずに入力して下さい。"_s;
        if (form == EntryForm::NumberOrDash)
            return shown + u"は数値ではありません。\n数値で入力して下さい（値のない時は空白か「-」）。"_s;
        break;
    default: break;
    }
    return shown + u"は数値ではありません。\n数値で入力して下さい。"_s;
}

QString UnreadableValue(const QString& where, const QString& text, EntryForm form)
{
    const QString how = form == EntryForm::WholeNumber ? u"整数で入力して下さい。"_s : u"数値で入力して下さい。"_s;
    QString why = EntryRefusal(form, text);
    if (TrimSpaces(text).isEmpty())
        why = u"値が入力されていません。\n"_s + how;
    else if (why.isEmpty())
        why = u"「%1」は数値ではありません。\n"_s.arg(text) + how;
    return where + u'\n' + why;
}
