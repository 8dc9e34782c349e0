#pragma once
#include <QString>

// The data folder of the master files, and file names inside it.

// Makes the data folder the current directory and returns it: the folder of
// the setting HaigoDataPath when it can be entered; otherwise the folder
// "HaigoData" under baseFolder, created when missing and written back to
// HaigoDataPath (with a trailing separator). Throws EInOutError with the text
// <baseFolder>/HaigoDataフォルダを作成できませんでした when it cannot be created.
QString MakeDataFolderCurrent(const QString& baseFolder);

// The name of the file in folder that matches name without regard to case
// (files copied from Windows keep whatever case they had); name itself when
// there is none. Only the last path component is matched.
QString FindFileNoCase(const QString& folder, const QString& name);

// Trimming as the program's texts are trimmed: leading and trailing blanks and
// control characters (codes up to 32) go; a full-width blank stays.
QString TrimBlanks(const QString& s);
