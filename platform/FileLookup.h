#pragma once
#include <QString>

// Files copied over from Windows keep whatever case their names had there
// ("PLANT.DAT", "plant.dat"), so a fixed file name is looked up in its folder
// without regard to case. An entry with the exact name wins over the others.

// The path of the entry of folder whose name matches name without regard to
// case, or an empty text when there is none.
QString FindFileNoCase(const QString& folder, const QString& name);

// The existing entry as above, else folder + "/" + name (where a new file goes).
QString ResolveFileName(const QString& folder, const QString& name);
