#include "platform/FileLookup.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include "platform/Cp932.h"

namespace FileLookup {

namespace {

// The listings of the open scopes: per folder, its file names by their
// case-folded form.
int scopeDepth = 0;
QHash<QString, QMultiHash<QString, QString>>* listings = nullptr;

QMultiHash<QString, QString> ListFolder(const QDir& dir)
{
    QMultiHash<QString, QString> names;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        names.insert(name.toCaseFolded(), name);
    }
    return names;
}

// Of the names that match without regard to case, the first in name order,
// as a sorted listing of the folder would meet them.
QString FirstMatch(const QStringList& candidates, const QString& fileName)
{
    QString best;
    for (const QString& c : candidates)
        if (c.compare(fileName, Qt::CaseInsensitive) == 0 && (best.isEmpty() || c < best))
            best = c;
    return best;
}

}  // namespace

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
    QString match;
    if (listings) {
        const QString key = dir.absolutePath();
        auto found = listings->find(key);
        if (found == listings->end())
            found = listings->insert(key, ListFolder(dir));
        match = FirstMatch(found->values(fileName.toCaseFolded()), fileName);
        // A file removed since the listing is no match.
        if (!match.isEmpty() && !QFileInfo::exists(dir.filePath(match)))
            match.clear();
    } else {
        QStringList candidates;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            if (it.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
                candidates << it.fileName();
        }
        match = FirstMatch(candidates, fileName);
    }
    return match.isEmpty() ? exact : dir.filePath(match);
}

ListingScope::ListingScope()
{
    if (scopeDepth++ == 0)
        listings = new QHash<QString, QMultiHash<QString, QString>>();
}

ListingScope::~ListingScope()
{
    if (--scopeDepth == 0) {
        delete listings;
        listings = nullptr;
    }
}

}  // namespace FileLookup
