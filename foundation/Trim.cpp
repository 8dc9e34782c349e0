/*
 * Strips leading and trailing characters of code 32 or below, keeping inner ones.
 */
#include "foundation/Trim.h"

QString TrimBlanks(const QString& s)
{
    qsizetype start = 0, end = s.size();
    while (start < end && s[start].unicode() <= 32)
        ++start;
    while (end > start && s[end - 1].unicode() <= 32)
        --end;
    return s.mid(start, end - start);
}
