#pragma once
#include <QString>

// File names in the data folder: the program was written for a file system
// that ignores case, and the names come from the user, so a name is matched
// without regard to case and never allowed to reach outside its folder.
namespace FileLookup {

// True when name is a plain file name: not empty, no folder separator, no
// "..", no NUL.
bool IsPlainName(const QString& name);

// The path of fileName in folder, matched without regard to case (an exact
// match wins). When no such file exists, folder + "/" + fileName.
QString Resolve(const QString& folder, const QString& fileName);

}  // namespace FileLookup
