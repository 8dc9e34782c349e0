#include "foundation/DataFolder.h"

#include <QDir>

#include "foundation/Conv.h"
#include "platform/Errors.h"

QString MakeDataFolderCurrent(const QString& baseFolder)
{
    const QString configured = ReadRegString("HaigoDataPath");
    if (!configured.isEmpty() && QDir::setCurrent(configured))
        return QDir::currentPath();

    const QString base = QDir(baseFolder).absolutePath();
    QDir::setCurrent(base);
    const QString folder = base + "/HaigoData/";
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        throw EInOutError(QDir::toNativeSeparators(base) + QDir::separator() +
                          QString::fromUtf8("HaigoDataフォルダを作成できませんでした"));
    WriteRegString("HaigoDataPath", QDir::toNativeSeparators(folder));
    QDir::setCurrent(folder);
    return QDir::currentPath();
}

QString FindFileNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return name;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}

QString TrimBlanks(const QString& s)
{
    qsizetype start = 0, end = s.size();
    while (start < end && s[start].unicode() <= 32)
        ++start;
    while (end > start && s[end - 1].unicode() <= 32)
        --end;
    return s.mid(start, end - start);
}
