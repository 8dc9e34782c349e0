#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// Japanese has no spaces between words, and a line broken at any character
// may split one ("できませ" / "ん。"). A text is broken here where a phrase
// ends instead: after punctuation and closing brackets, before opening
// ones, at a space, and where a run of kana ends and a word in kanji,
// katakana or Latin letters and digits begins ("添加量を" / "増やしても").
// No line starts with a closing mark, a small kana or a long-vowel mark, and
// none ends with an opening bracket (NoLineStart, NoLineEnd).

// The characters no line may begin with: closing brackets and quotes,
// punctuation, small kana, repetition and long-vowel marks and the voiced
// marks, in full and half width. The printed texts (foundation/TextBreaks.h)
// keep to the same list as the screen's.
QStringView NoLineStartMarks();
// The characters no line may end with: opening brackets and quotes.
QStringView NoLineEndMarks();
bool NoLineStart(char32_t c);
bool NoLineEnd(char32_t c);

// The paragraph (a text without line breaks) in lines each at most `room`
// wide as `width` measures them, as many phrases a line as fit. A phrase
// wider than the room alone is broken between characters where it must.
QStringList BreakBetweenPhrases(const QString& paragraph, int room, const std::function<int(const QString&)>& width);

// A text of several paragraphs (broken at "\n", "\r\n" or "\r"), each
// broken as above.
QStringList BreakTextBetweenPhrases(const QString& text, int room, const std::function<int(const QString&)>& width);
