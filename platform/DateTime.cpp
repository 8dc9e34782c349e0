/*
 * Converts between QDate and the day count the records hold, writes and reads short dates and
 * times, and names weekdays. Every function goes through DateToDateTime and DateTimeToDate, so all
 * of them share the same epoch and the same handling of invalid values.
 */
#include "platform/DateTime.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Day 0 of the count: 1900-01-01 is day 2.
const QDate kEpoch(1899, 12, 30);
}

TDateTime DateToDateTime(const QDate& d)
{
    // An invalid date becomes 0.0, which reads back as the epoch itself rather than as invalid.
    return d.isValid() ? double(kEpoch.daysTo(d)) : 0.0;
}

QDate DateTimeToDate(TDateTime t)
{
    // A value that is not finite or lies beyond three million days gives an invalid QDate, so
    // DateToStr and JapaneseWeekday return empty text for it.
    if (!std::isfinite(t) || std::fabs(t) > 3.0e6)
        return {};
    // Flooring drops the time of day and also handles times before the epoch: -0.25 floors to -1,
    // which is 1899-12-29.
    return kEpoch.addDays(qint64(std::floor(t)));
}

TDateTime NowDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The milliseconds divided by a day's 86400000 give the fraction, so noon adds 0.5.
    return DateToDateTime(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

QString DateToStr(TDateTime t)
{
    const QDate d = DateTimeToDate(t);
    if (!d.isValid())
        return QString();
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return d.toString("yyyy/MM/dd");
    // Listings show a date for every record of every material file: the
    // digits are put in place without a format to parse.
    QString text(10, Qt::Uninitialized);
    QChar* c = text.data();
    const auto digit = [](int n) { return QChar(u'0' + n); };
    c[0] = digit(year / 1000);
    c[1] = digit(year / 100 % 10);
    c[2] = digit(year / 10 % 10);
    c[3] = digit(year % 10);
    c[4] = u'/';
    c[5] = digit(month / 10);
    c[6] = digit(month % 10);
    c[7] = u'/';
    c[8] = digit(day / 10);
    c[9] = digit(day % 10);
    return text;
}

bool TryStrToDate(const QString& s, TDateTime& out)
{
    static const QRegularExpression re(R"(^\s*(\d{1,4})[/\-.](\d{1,2})[/\-.](\d{1,2})\s*$)");
    const auto m = re.match(s);
    if (!m.hasMatch())
        return false;
    int y = m.captured(1).toInt();
    if (m.captured(1).size() <= 2)
        y += y < 50 ? 2000 : 1900;  // two-digit years as the short date format reads them
    const QDate d(y, m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    out = DateToDateTime(d);
    return true;
}

bool TryStrToTime(const QString& s, TDateTime& out)
{
    static const QRegularExpression re(R"(^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*$)");
    const auto m = re.match(s);
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt(), mi = m.captured(2).toInt();
    const int se = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 23 || mi > 59 || se > 59)
        return false;
    // Only the fraction of a day is produced, with no date part: 6:30 gives 23400 / 86400, about
    // 0.2708.
    out = (h * 3600 + mi * 60 + se) / 86400.0;
    return true;
}

QString JapaneseWeekday(TDateTime t)
{
    static const char* const names[] = {"日", "月", "火", "水", "木", "金", "土"};
    const QDate d = DateTimeToDate(t);
    if (!d.isValid())
        return {};
    // dayOfWeek counts 1 for Monday through 7 for Sunday, and % 7 turns Sunday into index 0.
    return QString::fromUtf8(names[d.dayOfWeek() % 7]);
}
