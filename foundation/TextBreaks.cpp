#include "foundation/TextBreaks.h"

#include <algorithm>

#include "platform/LineBreak.h"

namespace {

// What a character is to a line break.
enum class CharKind {
    Blank,
    Han,
    Hiragana,
    Katakana,
    Alnum,  // letters and figures, Latin or full-width
    Open,
    Close,
    BreakAfter,  // a separator a line may end with (・, 、, 。) but not begin with
    Joiner,      // any other sign: it stays with both its neighbours (13-0, 2.5, ー, ﾞ)
};

CharKind KindOf(char32_t c)
{
    if (QChar::isSpace(c))
        return CharKind::Blank;
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Punctuation_Open)
        return CharKind::Open;
    if (category == QChar::Punctuation_Close)
        return CharKind::Close;
    if (c == U'・' || c == U'･' || c == U'、' || c == U'､' || c == U'，' || c == U'。' || c == U'｡' || c == U'！' ||
        c == U'？')
        return CharKind::BreakAfter;
    if (c == U'々')
        return CharKind::Han;
    if (category == QChar::Letter_Modifier)  // ー and the voiced marks
        return CharKind::Joiner;
    switch (QChar::script(c)) {
    case QChar::Script_Han: return CharKind::Han;
    case QChar::Script_Hiragana: return CharKind::Hiragana;
    case QChar::Script_Katakana: return CharKind::Katakana;
    default: break;
    }
    return QChar::isLetterOrNumber(c) ? CharKind::Alnum : CharKind::Joiner;
}

// How good a place for a break lies between characters a and b (kinds ka,
// kb), or -1 where a line must not break.
int BreakStrength(char32_t a, char32_t b)
{
    using K = CharKind;
    const K ka = KindOf(a), kb = KindOf(b);
    if (ka == K::Blank || kb == K::Blank)
        return TextBreak::Strong;
    if (kb == K::Close || kb == K::Joiner || kb == K::BreakAfter || ka == K::Open)
        return -1;
    if (ka == K::Joiner) {
        // A long-vowel mark ends its word's syllable: a word too long for its
        // line may break after it, never inside a figure ("13-0", "2.5").
        const bool japanese = kb == K::Han || kb == K::Hiragana || kb == K::Katakana;
        return QChar::category(a) == QChar::Letter_Modifier && japanese ? TextBreak::Inside : -1;
    }
    if (kb == K::Open || ka == K::Close || ka == K::BreakAfter)
        return TextBreak::Strong;
    if (ka != kb)
        return TextBreak::Kinds;
    return ka != K::Alnum ? TextBreak::Inside : -1;
}

// A line no reader takes for a word: brackets alone, or one character with
// or without its brackets.
bool LonelyLine(const QString& line)
{
    const QList<uint> characters = line.toUcs4();
    return std::count_if(characters.begin(), characters.end(), [](uint c) {
               const CharKind kind = KindOf(c);
               return kind != CharKind::Open && kind != CharKind::Close;
           }) < 2;
}

}  // namespace

QList<TextBreak> TextBreaks(const QString& text)
{
    QList<TextBreak> breaks;
    const QList<uint> characters = text.toUcs4();
    // Where each character starts in the text (a surrogate pair is one).
    QList<qsizetype> at;
    for (qsizetype i = 0, k = 0; k < characters.size(); ++k) {
        at << i;
        i += characters[k] > 0xFFFF ? 2 : 1;
    }
    for (qsizetype k = 1; k < characters.size(); ++k) {
        // A run of blanks breaks once, before its first blank.
        if (KindOf(characters[k - 1]) == CharKind::Blank)
            continue;
        // The characters the lines end and begin with, the blanks between
        // them not shown.
        qsizetype next = k;
        while (next < characters.size() && KindOf(characters[next]) == CharKind::Blank)
            ++next;
        if (NoLineEnd(characters[k - 1]) || (next < characters.size() && NoLineStart(characters[next])))
            continue;
        const int strength = BreakStrength(characters[k - 1], characters[k]);
        if (strength < 0)
            continue;
        const QString first = text.left(at[k]).trimmed(), second = text.mid(at[k]).trimmed();
        if (!LonelyLine(first) && !LonelyLine(second))
            breaks << TextBreak{at[k], TextBreak::Strength(strength)};
    }
    return breaks;
}

QList<qsizetype> WordBreaks(const QString& text)
{
    QList<qsizetype> breaks;
    for (const TextBreak& b : TextBreaks(text))
        if (b.strength != TextBreak::Inside)
            breaks << b.at;
    return breaks;
}
