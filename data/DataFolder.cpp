/*
 * Returns the data folder once the database alias folder exists, creating the alias folder when it
 * is missing.
 */
#include "data/DataFolder.h"

#include <QDir>
#include <QFileInfo>

#include "data/Plant.h"
#include "foundation/Conv.h"
#include "platform/Errors.h"

QString DataFolderPath()
{
    const QString folder = GetHaigoDataFolder();
    const QString alias = GetAliasPath();
    // An existing alias folder skips mkpath; a failed creation throws.
    if (!QFileInfo(alias).isDir() && !QDir().mkpath(alias))
        throw AppError(alias + QString::fromUtf8("フォルダを作成できませんでした"));
    return folder;
}
