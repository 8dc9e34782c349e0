#pragma once
#include <QList>

// Amounts shown with `decimals` places (0 to 4) that must add up to their
// total as shown: the total is rounded once (halves up, or to even by the
// setting, as the program rounds any figure), and each amount is taken down
// to a step and the steps the total still needs go one each to the amounts
// that lost most (of equal losses the larger amount, then the earlier). So
// each amount moves less than a step, one already on a step keeps it, and
// the parts add up to the total. The rule works on the four-decimal fixed
// point, so it is exact; an amount beyond it raises EOutOfRange.
struct RoundedParts {
    QList<double> parts;
    double total = 0;
};
RoundedParts RoundToTotal(const QList<double>& amounts, int decimals);
