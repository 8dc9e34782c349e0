#include "data/ProgramFiles.h"

#include <QStringList>

#include "platform/Database.h"

bool IsProgramFileName(const QString& fileName)
{
    static const QStringList extensions = {".Goz", ".Gs1", ".Gs2", ".Gs3", ".Z01", ".Z02",   ".Z03",
                                           ".Z04", ".Z05", ".Z06", ".Z07", ".Z08", ".ZEx06", ".KSei"};
    // The print settings file belongs to the print window, above this layer;
    // its name is fixed by the files already written.
    static const QStringList names = {"RyudoKikaku.Dat", "KongouKikaku.Dat", "Plant.Dat", "PrintSettei.Dat",
                                      QString::fromLatin1(Database::kDatabaseFileName)};
    // Names are matched without regard to case, as the files are looked up.
    for (const QString& ext : extensions)
        if (fileName.endsWith(ext, Qt::CaseInsensitive))
            return true;
    for (const QString& name : names)
        if (fileName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
