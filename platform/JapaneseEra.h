#pragma once
#include <QDate>
#include <QString>

#include "platform/DateTime.h"

// Japanese era dates: the era name and the year within the era, from a small
// table of the modern eras (明治 from 1868-01-01 as the system calendar counts
// it, 大正, 昭和, 平成, 令和). A date before the first era has no era.

struct JapaneseEra {
    const char* name;  // UTF-8, e.g. "平成"
    QDate start;       // first day of the era
};

// The era of a date; nullptr before 明治 or for an invalid date.
const JapaneseEra* EraOf(const QDate& date);
// The year within its era (1 in the era's first year); 0 without an era.
int EraYear(const QDate& date);

// Formats a date with the date codes of the program's era formats:
//   g       the first character of the era name ("平")
//   gg      the era name ("平成"), also ggg and longer
//   e       the era year without a leading zero ("9"); ee two digits ("09")
//   yyyy    the Christian year; yy its last two digits
//   m, mm   the month (mm with a leading zero); d, dd the day
//   "…" '…' literal text
// Any other character is copied. Without an era, g and e give nothing, so a
// date before 1868 keeps only its month and day.
QString FormatEraDateTime(const QString& format, TDateTime t);
