#include "platform/FileLookup.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Cp932.h"

namespace FileLookup {

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && !name.contains('/') && !name.contains('\\') &&
           !name.contains("..") && !name.contains(QChar(0));
}

bool IsStorableName(const QString& name)
{
    return IsPlainName(name) && Cp932::Encode(name).ok;
}

QString UnstorableCharactersNote(const QString& name)
{
    const Cp932::Encoded e = Cp932::Encode(name);
    if (e.ok)
        return QString();
    return QString::fromUtf8("\n名前に使えない文字があります：%1").arg(e.unencodable);
}

QString Resolve(const QString& folder, const QString& fileName)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QString exact = dir.filePath(fileName);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& e : entries)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return exact;
}

}  // namespace FileLookup
