#pragma once
#include <QString>

#include "platform/DateTime.h"

// Stores the grading standard "試験用規格" (range "5k_100" on sieve rows k =
// firstRanged..17) and a sieve test of `name` on `date` under it: origin
// 青梅, tester 佐藤, mean % passing 100 - 5k on rows 3..17. Needs the sieve
// test table.
void StoreSampleSieveTest(const QString& name, TDateTime date, const QString& printName, int firstRanged);
