#include "platform/FileLookup.h"

#include <dirent.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <cstring>
#include <vector>

#include "platform/Cp932.h"

namespace FileLookup {

namespace {

// A hash of a name's case-folded characters, made without a folded copy.
size_t FoldedHash(QStringView name)
{
    size_t h = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        h = (h ^ QChar::toCaseFolded(c)) * 0x100000001b3ULL;
    }
    return h;
}

// A folder's file names, those of one folded hash chained together: a
// listing of a large folder is made with no allocation beyond its names.
struct Listing {
    QStringList names;
    QHash<size_t, qsizetype> first;  // the hash's last name listed
    std::vector<qsizetype> next;     // the name listed before it with the same hash; -1 for none

    explicit Listing(const QDir& dir) : names(FileNames(dir.path())), next(size_t(names.size()), -1)
    {
        first.reserve(names.size());
        for (qsizetype i = 0; i < names.size(); ++i) {
            const size_t hash = FoldedHash(names[i]);
            const auto it = first.find(hash);
            if (it == first.end()) {
                first.insert(hash, i);
            } else {
                next[size_t(i)] = *it;
                *it = i;
            }
        }
    }

    // The names that may equal fileName without regard to case.
    QStringList Candidates(const QString& fileName) const
    {
        QStringList found;
        for (qsizetype i = first.value(FoldedHash(fileName), -1); i >= 0; i = next[size_t(i)])
            found << names[i];
        return found;
    }
};

// The listings of the open scopes, per folder.
int scopeDepth = 0;
QHash<QString, Listing>* listings = nullptr;

bool EndsWithIgnoringCase(const char* name, size_t size, QLatin1StringView suffix)
{
    if (size < size_t(suffix.size()))
        return false;
    const char* tail = name + size - size_t(suffix.size());
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (qsizetype i = 0; i < suffix.size(); ++i)
        if (lower(tail[i]) != lower(suffix[i].toLatin1()))
            return false;
    return true;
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

QStringList FileNames(const QString& folder, QLatin1StringView suffix, Entries which)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const size_t size = std::strlen(entry->d_name);
        if (!suffix.isEmpty() && !EndsWithIgnoringCase(entry->d_name, size, suffix))
            continue;
        const bool visibleFiles = which == Entries::VisibleFiles;
        if (visibleFiles && entry->d_name[0] == '.')
            continue;
        // What a link leads to, or an entry of a file system that does not
        // tell, is asked of the file itself.
        mode_t type = DTTOIF(entry->d_type);
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            type = ::fstatat(fd, entry->d_name, &st, 0) == 0 ? st.st_mode & S_IFMT : 0;  // 0: a broken link
        }
        if (visibleFiles ? S_ISREG(type) : !S_ISDIR(type))
            names << QFile::decodeName(QByteArray::fromRawData(entry->d_name, qsizetype(size)));
    }
    ::closedir(dir);
    return names;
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
            found = listings->insert(key, Listing(dir));
        match = FirstMatch(found->Candidates(fileName), fileName);
        // A file removed since the listing is no match.
        if (!match.isEmpty() && !QFileInfo::exists(dir.filePath(match)))
            match.clear();
    } else {
        QStringList candidates;
        for (const QString& name : FileNames(dir.path()))
            if (name.compare(fileName, Qt::CaseInsensitive) == 0)
                candidates << name;
        match = FirstMatch(candidates, fileName);
    }
    return match.isEmpty() ? exact : dir.filePath(match);
}

ListingScope::ListingScope()
{
    if (scopeDepth++ == 0)
        listings = new QHash<QString, Listing>();
}

ListingScope::~ListingScope()
{
    if (--scopeDepth == 0) {
        delete listings;
        listings = nullptr;
    }
}

}  // namespace FileLookup
