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
