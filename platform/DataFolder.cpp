/*
 * Checks names typed for data-folder files, and finds or lists files in one folder, comparing
 * names without regard to case.
 */
#include "platform/DataFolder.h"

#include <QFileInfo>

namespace DataFolder {

QString InvalidNameCharacters() { return QStringLiteral("\\/:*?\"<>|"); }

bool IsValidName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QString bad = InvalidNameCharacters();
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || bad.contains(c))
            return false;
    }
    return true;
}

QString FindFile(const QString& fileName, const QDir& dir)
{
    // A name holding '/' could point into another folder, so it finds nothing.
    if (fileName.isEmpty() || fileName.contains('/'))
        return {};
    const QFileInfo exact(dir, fileName);
    // The exact spelling is tried first, so it wins over other spellings that differ only in case.
    if (exact.isFile())
        return exact.filePath();
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // Entries come sorted by name, so among several case-only matches the first by name is
    // returned.
    for (const QFileInfo& fi : entries) {
        if (fi.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return fi.filePath();
    }
    return {};
}

QStringList FilesWithExtension(const QString& extension, const QDir& dir)
{
    QStringList names;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : entries) {
        const QString n = fi.fileName();
        // The name must be longer than the extension, so a file named only ".Z01" is not listed.
        if (n.size() > extension.size() && n.endsWith(extension, Qt::CaseInsensitive))
            names << n;
    }
    return names;
}

}  // namespace DataFolder
