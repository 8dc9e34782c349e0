/*
 * Hands out the simulations' uniform numbers, first from a queue that a test fills with Script and
 * then from RandomUnit. Draw always takes one value; InRange takes one only when the text has a
 * lower bound.
 */
#include "simulation/SimRandom.h"

#include <algorithm>
#include <cmath>

#include "foundation/Conv.h"

namespace {

QList<double>& Scripted()
{
    static QList<double> values;
    return values;
}

}  // namespace

namespace SimRandom {

double Unit()
{
    QList<double>& s = Scripted();
    if (!s.isEmpty())
        return s.takeFirst();
    return RandomUnit();
}

double Draw(const QString& range)
{
    const double lo = RangeLower(range);
    const double hi = RangeUpper(range);
    return lo + Unit() * (hi - lo);
}

double InRange(const QString& range)
{
    const QString before = TextBefore(range, QStringLiteral("_"));
    if (before.isEmpty())
        return StrToFloatSafe(TextAfter(range, QStringLiteral("_")));
    const double lo = StrToFloatSafe(before);
    const double hi = StrToFloatSafe(TextAfter(range, QStringLiteral("_")));
    const double a = std::min(lo, hi), b = std::max(lo, hi);
    const double r = Unit();
    // Bounds so far apart that their difference overflows are mixed by weights instead, which
    // keeps the result finite.
    if (!std::isfinite(b - a))
        return a * (1 - r) + b * r;
    return a + r * (b - a);
}

void Script(const QList<double>& values)
{
    Scripted() = values;
}

int ScriptLeft()
{
    return int(Scripted().size());
}

void ClearScript()
{
    Scripted().clear();
}

}  // namespace SimRandom
