/*
 * Chooses and enters the folder of the master files, remembering a newly made one in the settings,
 * and checks whether a folder takes new files.
 */
#include "foundation/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "foundation/Conv.h"
#include "platform/Errors.h"

QString MakeDataFolderCurrent(const QString& baseFolder)
{
    const QString configured = ReadRegString("HaigoDataPath");
    // When the setting's folder can no longer be entered, the code falls through to the default,
    // which then overwrites the setting.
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

QString WithTrailingSeparator(const QString& folder)
{
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

bool FolderAcceptsFiles(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath("tmp-XXXXXX.dat"));
    // The probe is removed when it goes out of scope; all six bytes must be written and flushed.
    return probe.open() && probe.write("test\r\n") == 6 && probe.flush();
}
