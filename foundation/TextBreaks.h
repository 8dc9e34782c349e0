#pragma once
#include <QList>
#include <QString>

// Where a printed text may break into lines. Every place is given as the
// index its next line starts at, and none leaves either line a single
// character or brackets alone, breaks inside a figure ("13-0", "2.5"), ends a
// line with an opening bracket or begins one with a closing bracket, 、, 。,
// ・, a long-vowel mark, a small kana or another mark of NoLineStart
// (platform/LineBreak.h, the list the screen's lines keep to as well).
struct TextBreak {
    // How good a place it is: a blank, a bracket or a sentence's or phrase's
    // punctuation (Strong); a change of kind of character, as from kanji to
    // hiragana or katakana to a figure (Kinds); between two characters of one
    // Japanese word (Inside), only for a word too long for its line.
    enum Strength { Inside, Kinds, Strong };
    qsizetype at = 0;
    Strength strength = Inside;
};
QList<TextBreak> TextBreaks(const QString& text);

// The places a text breaks between words or kinds of character (the Kinds
// and Strong ones of TextBreaks): where a name is broken when it must be.
QList<qsizetype> WordBreaks(const QString& text);
