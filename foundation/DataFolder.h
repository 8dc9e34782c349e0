#pragma once
#include <QString>

// The data folder of the master files.

// Makes the data folder the current directory and returns it: the folder of
// the setting HaigoDataPath when it can be entered; otherwise the folder
// "HaigoData" under baseFolder, created when missing and written back to
// HaigoDataPath (with a trailing separator). Throws EInOutError with the text
// <baseFolder>/HaigoDataフォルダを作成できませんでした when it cannot be created.
QString MakeDataFolderCurrent(const QString& baseFolder);

// Appends the separator when the folder does not end with one.
QString WithTrailingSeparator(const QString& folder);

// Whether files can be written in the folder: a probe file of a name no other
// file has is written there and removed again, so nothing of the user's is
// ever replaced or deleted by the check.
bool FolderAcceptsFiles(const QString& folder);
