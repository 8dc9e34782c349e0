#pragma once
#include <QString>

#include "platform/DateTime.h"

// Date-time text by a pattern in the platform's notation: yyyy/yy, m/mm (the
// month, or the minute after an hour), d/dd, h/hh, n/nn, s/ss, z/zzz,
// "/" and ":" as themselves, text in single or double quotes copied as it
// is; any other character is copied unchanged. A value outside the
// calendar's range gives "".
QString FormatDateTime(const QString& format, TDateTime t);

// FormatDateTime, then the first "lll" of the result (or, without one, the
// first "LLL") replaced by the milliseconds of t in three digits.
QString FormatDateTimeMs(const QString& format, TDateTime t);
