#pragma once
#include <QString>

// The data folder of the master files.

// Makes the data folder the current directory and returns it: the folder of
// the setting HaigoDataPath when it can be entered; otherwise the folder
// "HaigoData" under baseFolder, created when missing and written back to
// HaigoDataPath (with a trailing separator). Throws EInOutError with the text
// <baseFolder>/HaigoDataフォルダを作成できませんでした when it cannot be created.
QString MakeDataFolderCurrent(const QString& baseFolder);
