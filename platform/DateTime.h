#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// Dates as the records hold them: days since 1899-12-30 as a double, the
// fraction being the time of day.
using TDateTime = double;

TDateTime DateToDateTime(const QDate& d);
QDate DateTimeToDate(TDateTime t);
TDateTime NowDateTime();
// The program's short date format "yyyy/mm/dd"; an invalid date gives "".
QString DateToStr(TDateTime t);
// Accepts "yyyy/mm/dd" (also one-digit month and day, "-" or "." separators);
// returns false when the text is not a date.
bool TryStrToDate(const QString& s, TDateTime& out);
bool TryStrToTime(const QString& s, TDateTime& out);
// Japanese weekday name ("日" … "土") from a fixed table.
QString JapaneseWeekday(TDateTime t);
