#include "platform/FileLookup.h"

#include <QDir>
#include <QFileInfo>

QString FindFileNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    }
    return {};
}

QString ResolveFileName(const QString& folder, const QString& name)
{
    const QString found = FindFileNoCase(folder, name);
    if (!found.isEmpty())
        return found;
    return QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(name);
}
