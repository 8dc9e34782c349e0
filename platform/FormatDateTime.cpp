/*
 * Turns a TDateTime into text by walking the pattern once: quoted text is copied without its
 * quotes, each run of one letter (either case) becomes one field, and anything else is copied. The
 * date comes from DateTimeToDate and the time of day from the fraction of t. FormatDateTimeMs
 * formats first and then fills in "lll", which survives formatting because "l" is not a field
 * letter.
 */
#include "platform/FormatDateTime.h"

#include <QTime>
#include <cmath>

namespace {

// The time of day of t in whole milliseconds (the part after the day).
int MillisecondsOfDay(TDateTime t)
{
    // fabs makes a negative value's fraction still count forward from midnight; t = 1.25 gives
    // 0.25 of a day, 21600000 ms, 06:00.
    const double frac = std::fabs(t - std::trunc(t));
    const int ms = int(std::llround(frac * 86400000.0));
    // Rounding a fraction just under 1 can reach 86400000, a full day; clamping keeps the result
    // at 23:59:59.999 within the same day.
    return std::min(ms, 86400000 - 1);
}

// Length of the run of `c` (either case) starting at i.
int RunLength(const QString& f, int i)
{
    const QChar c = f[i].toLower();
    int n = 1;
    while (i + n < f.size() && f[i + n].toLower() == c)
        ++n;
    return n;
}

QString Number(int value, int digits)
{
    return QString::number(value).rightJustified(digits, QLatin1Char('0'));
}

}  // namespace

QString FormatDateTime(const QString& format, TDateTime t)
{
    const QDate date = DateTimeToDate(t);
    if (!date.isValid())
        return {};
    const QTime time = QTime::fromMSecsSinceStartOfDay(MillisecondsOfDay(t));
    QString out;
    bool afterHour = false;  // "m" after an hour (separators between) means minutes
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = format.indexOf(c, i + 1);
            const int stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const int n = RunLength(format, i);
        if (lc == QLatin1Char('y')) {
            // One or two y give the year modulo 100 in two digits ("yy" for 2024 gives "24");
            // three or more give four digits.
            out += n <= 2 ? Number(date.year() % 100, 2) : Number(date.year(), 4);
        } else if (lc == QLatin1Char('m')) {
            // In "hh:mm" the ":" is copied by the literal branch, which skips the reset below, so
            // afterHour is still set and "mm" gives minutes.
            const int v = afterHour ? time.minute() : date.month();
            out += Number(v, std::min(n, 2));
        } else if (lc == QLatin1Char('d')) {
            out += Number(date.day(), std::min(n, 2));
        } else if (lc == QLatin1Char('h')) {
            out += Number(time.hour(), std::min(n, 2));
            afterHour = true;
        } else if (lc == QLatin1Char('n')) {
            out += Number(time.minute(), std::min(n, 2));
        } else if (lc == QLatin1Char('s')) {
            out += Number(time.second(), std::min(n, 2));
        } else if (lc == QLatin1Char('z')) {
            // "z" and "zz" give the milliseconds without padding; "zzz" or longer pad to three
            // digits.
            out += Number(time.msec(), n >= 3 ? 3 : 1);
        } else {
            out += format.mid(i, n);
            i += n;
            continue;
        }
        // Any field other than an hour clears the flag, so in "hh:nn mm" the second "mm" is the
        // month again.
        if (lc != QLatin1Char('h'))
            afterHour = false;
        i += n;
    }
    return out;
}

QString FormatDateTimeMs(const QString& format, TDateTime t)
{
    QString text = FormatDateTime(format, t);
    // The search runs on the formatted text, so an "lll" written inside quotes in the pattern is
    // replaced too.
    int at = text.indexOf(QStringLiteral("lll"));
    if (at < 0)
        at = text.indexOf(QStringLiteral("LLL"));
    if (at >= 0)
        text.replace(at, 3, QString::asprintf("%.3d", QTime::fromMSecsSinceStartOfDay(MillisecondsOfDay(t)).msec()));
    return text;
}
