#include "platform/DateTime.h"

#include <QRegularExpression>
#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
}

TDateTime DateToDateTime(const QDate& d)
{
    return d.isValid() ? double(kEpoch.daysTo(d)) : 0.0;
}

QDate DateTimeToDate(TDateTime t)
{
    if (!std::isfinite(t) || std::fabs(t) > 3.0e6)
        return {};
    return kEpoch.addDays(qint64(std::floor(t)));
}

TDateTime NowDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    return DateToDateTime(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

QString DateToStr(TDateTime t)
{
    const QDate d = DateTimeToDate(t);
    return d.isValid() ? d.toString("yyyy/MM/dd") : QString();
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
    out = (h * 3600 + mi * 60 + se) / 86400.0;
    return true;
}

QString JapaneseWeekday(TDateTime t)
{
    static const char* const names[] = {"日", "月", "火", "水", "木", "金", "土"};
    const QDate d = DateTimeToDate(t);
    if (!d.isValid())
        return {};
    return QString::fromUtf8(names[d.dayOfWeek() % 7]);
}
