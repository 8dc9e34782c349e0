#pragma once
#include <QList>
#include <optional>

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

// The same amounts made to add up to a total already shown (a stored one):
// each amount as the program rounds it on its own (RoundDigits, so a
// product reads alike in every table), and only where those miss the total
// the fewest move one step, those closest to the other side first (of
// equal ones the larger amount goes up, the smaller down, the earlier
// first). None when the total has more decimals, or lies further off than
// moving each amount less than a step can reach: it is not these amounts'
// total. With the total RoundToTotal gives, the parts are its parts where
// halves go up.
std::optional<QList<double>> RoundToGivenTotal(const QList<double>& amounts, int decimals, double total);
