/*
 * Returns the data folder: the stored HaigoDataPath while it names an existing folder, else
 * HaigoData under the current directory, created when absent and stored. The alias folder is
 * created on every call.
 */
#include "app/DataFolder.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/Conv.h"
#include "platform/Errors.h"

QString DataFolderPath()
{
    QString folder = ReadRegString(QStringLiteral("HaigoDataPath"));
    // A stored path whose folder no longer exists is replaced as well.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        const QString current = QDir::currentPath();
        folder = current + QStringLiteral("/HaigoData/");
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
            throw AppError(current + QString::fromUtf8("/HaigoDataフォルダを作成できませんでした"));
        WriteRegString(QStringLiteral("HaigoDataPath"), folder);
    }
    const QString alias = GetAliasPath();
    if (!QFileInfo(alias).isDir() && !QDir().mkpath(alias))
        throw AppError(alias + QString::fromUtf8("フォルダを作成できませんでした"));
    return folder;
}
