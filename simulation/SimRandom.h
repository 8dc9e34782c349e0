#pragma once
#include <QList>
#include <QString>

// Where every draw of the simulations comes from: the program's one uniform
// generator (RandomUnit), unless a test has scripted the next values. The
// simulations draw only through these functions, so a scripted test sees the
// draws in the order the generation makes them.
namespace SimRandom {

// A uniform number in [0, 1): the next scripted value, else the generator's.
double Unit();
// lo + U x (hi - lo) with the range text's lower and upper bound (a missing
// bound takes the huge stand-in value, which no rounding accepts).
double Draw(const QString& range);
// The random value of a range text as RandomInRange gives it, drawing one
// number only when the text has a lower bound before "_"; a plain number is
// returned as it is and an empty text gives 0.
double InRange(const QString& range);

// Tests: the next draws return `values` in order; after them the generator
// takes over again.
void Script(const QList<double>& values);
// Scripted values not drawn yet.
int ScriptLeft();
void ClearScript();

}  // namespace SimRandom
