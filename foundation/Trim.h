#pragma once
#include <QString>

// Trimming as the program's texts are trimmed: leading and trailing blanks and
// control characters (codes up to 32) go; a full-width blank stays.
QString TrimBlanks(const QString& s);
