#pragma once
#include <QDir>
#include <QString>
#include <QStringList>

// Files of the data folder named by the user. Windows compared file names
// without regard to case, and a name typed into a window must never reach a
// file outside the folder.
namespace DataFolder {

// True when `name` can be the stem of a file in the data folder: not empty and
// free of the characters Windows refuses in file names (\ / : * ? " < > |)
// and of control characters, so it can neither leave the folder nor make a
// file the original program could not open.
bool IsValidName(const QString& name);
// The characters IsValidName refuses, for the messages that name them.
QString InvalidNameCharacters();

// The path of the existing file in `dir` whose name equals `fileName` without
// regard to case (the exact spelling wins when several match); empty when
// there is none. Folders are never returned.
QString FindFile(const QString& fileName, const QDir& dir = QDir::current());

// The names of the files in `dir` ending with `extension` (".Z01"), compared
// without regard to case, sorted by name.
QStringList FilesWithExtension(const QString& extension, const QDir& dir = QDir::current());

}  // namespace DataFolder
