#pragma once
#include <QString>

// The kinds of file the program keeps in its data folder: mixtures (".Goz"),
// their settings sets (".Gs1" to ".Gs3"), materials (".Z01" to ".Z08" and the
// companion ".ZEx06"), property sets (".KSei"), the standards and plant files,
// the print settings and the database. A file named by the user for something
// else (a sample's notes) must never replace one of these.
bool IsProgramFileName(const QString& fileName);
