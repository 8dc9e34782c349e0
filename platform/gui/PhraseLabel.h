#pragma once
#include <QStringList>

class QLabel;

// A word-wrapped label wraps Japanese at any character and so splits words
// ("できませ" / "ん。"). A label handed to WrapBetweenPhrases shows its text
// broken between phrases (BreakBetweenPhrases) at its own width instead. It
// keeps its text as set; the lines are broken anew at each drawing, so a
// changed text or width needs nothing more. For labels of plain text without
// a frame (messages and reasons); others are drawn as Qt draws them.
void WrapBetweenPhrases(QLabel* label);

// The lines the label shows for its text at its width.
QStringList PhraseLines(const QLabel* label);
