#pragma once
#include <QString>

// The data folder: the setting HaigoDataPath when it names an existing
// folder (returned as stored), else "HaigoData" under the current directory,
// created when missing and written back to the setting. Also makes sure the
// folder of the database alias exists. Throws AppError with the program's
// message when a folder cannot be created.
QString DataFolderPath();
