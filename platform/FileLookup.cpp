#include "platform/FileLookup.h"

#include <dirent.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/Cp932.h"

namespace FileLookup {

namespace {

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

constexpr size_t kHashStep = 0x100000001b3ULL;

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
        h = (h ^ QChar::toCaseFolded(c)) * kHashStep;
    }
    return h;
}

// The same hash straight from a name's bytes as the file system holds them
// (UTF-8), so that a folder's names are matched without decoding each.
// False for bytes that are not plain UTF-8, and for a name that starts with
// a byte-order mark (which decoding drops): those are hashed as decoded.
bool FoldedHashOfBytes(const char* bytes, size_t size, size_t& hash)
{
    size_t h = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    if (size >= 3 && s[0] == 0xef && s[1] == 0xbb && s[2] == 0xbf)
        return false;
    for (size_t i = 0; i < size;) {
        char32_t c = s[i];
        size_t more = 0;
        char32_t least = 0;
        if (c < 0x80) {
            // The fold of an ASCII letter is its small letter.
            if (c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
            h = (h ^ c) * kHashStep;
            ++i;
            continue;
        }
        if ((c & 0xe0) == 0xc0) {
            more = 1, least = 0x80, c &= 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2, least = 0x800, c &= 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3, least = 0x10000, c &= 0x07;
        } else {
            return false;
        }
        if (i + more >= size)
            return false;
        for (size_t k = 1; k <= more; ++k) {
            if ((s[i + k] & 0xc0) != 0x80)
                return false;
            c = (c << 6) | (s[i + k] & 0x3f);
        }
        if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
            return false;
        h = (h ^ QChar::toCaseFolded(c)) * kHashStep;
        i += more + 1;
    }
    hash = h;
    return true;
}

size_t FoldedHashOfEntry(const char* bytes, size_t size)
{
    size_t hash = 0;
    if (FoldedHashOfBytes(bytes, size, hash))
        return hash;
    return FoldedHash(QFile::decodeName(QByteArray::fromRawData(bytes, qsizetype(size))));
}

// Calls take(name, size) for the entries of folder that FileNames gives,
// straight from the folder's listing.
template <class Take>
void EachEntry(const QString& folder, QLatin1StringView suffix, Entries which, Take&& take)
{
    DIR* dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    const bool visibleFiles = which == Entries::VisibleFiles;
    while (const dirent* entry = ::readdir(dir)) {
        const size_t size = std::strlen(entry->d_name);
        if (!suffix.isEmpty() && !EndsWithIgnoringCase(entry->d_name, size, suffix))
            continue;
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
            take(entry->d_name, size);
    }
    ::closedir(dir);
}

// A folder's file names as bytes in one block, each with the folded hash of
// its name: a listing of a large folder is made with no allocation per name,
// and only the names whose hash matches are ever decoded.
struct Listing {
    struct Name {
        size_t hash;
        qsizetype offset, size;
    };
    QByteArray bytes;
    std::vector<Name> names;

    explicit Listing(const QDir& dir)
    {
        EachEntry(dir.path(), {}, Entries::AllButFolders, [&](const char* name, size_t size) {
            names.push_back({FoldedHashOfEntry(name, size), bytes.size(), qsizetype(size)});
            bytes.append(name, qsizetype(size));
        });
    }

    // The names that may equal fileName without regard to case.
    QStringList Candidates(const QString& fileName) const
    {
        QStringList found;
        const size_t hash = FoldedHash(fileName);
        for (const Name& n : names)
            if (n.hash == hash)
                found << QFile::decodeName(bytes.mid(n.offset, n.size));
        return found;
    }
};

// The listings of the open scopes, per folder.
int scopeDepth = 0;
QHash<QString, Listing>* listings = nullptr;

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
    EachEntry(folder, suffix, which, [&](const char* name, size_t size) {
        names << QFile::decodeName(QByteArray::fromRawData(name, qsizetype(size)));
    });
    return names;
}

QStringList SortedFileNames(const QString& folder, QLatin1StringView suffix, Entries which)
{
    QStringList names = FileNames(folder, suffix, which);
    SortByCodeUnits(names);
    return names;
}

void SortByCodeUnits(QStringList& names)
{
    // A most-significant-digit radix sort whose digits are the bytes of the
    // code units, high byte first, with the end of a name before any byte.
    // Short runs are finished by comparing what is left of their names.
    struct Item {
        const char16_t* text;
        int size;  // a file name is a few hundred units at most
        int index;
    };
    const size_t n = size_t(names.size());
    if (n < 2)
        return;
    std::vector<Item> items(n), scratch(n);
    for (size_t i = 0; i < n; ++i) {
        const QString& name = std::as_const(names)[qsizetype(i)];
        items[i] = {reinterpret_cast<const char16_t*>(name.constData()), int(name.size()), int(i)};
    }
    const auto digit = [](const Item& item, size_t d) -> size_t {
        const qsizetype unit = qsizetype(d / 2);
        if (unit >= item.size)
            return 0;
        const char16_t c = item.text[unit];
        return size_t(d % 2 == 0 ? c >> 8 : c & 0xff) + 1;
    };
    struct Run {
        size_t begin, end, digit;
    };
    std::vector<Run> runs{{0, n, 0}};
    std::array<size_t, 258> start{};
    constexpr size_t kCompared = 24;
    while (!runs.empty()) {
        Run run = runs.back();
        runs.pop_back();
        if (run.digit % 2 == 0 && run.end - run.begin > kCompared) {
            // Names of a run often share a long start (a kind's common
            // words): it is stepped over in one pass instead of a pass a byte.
            const qsizetype unit = qsizetype(run.digit / 2);
            const Item& first = items[run.begin];
            qsizetype common = std::max<qsizetype>(first.size - unit, 0);
            for (size_t i = run.begin + 1; i < run.end && common > 0; ++i) {
                const Item& item = items[i];
                const qsizetype most = std::min(common, item.size - unit);
                qsizetype k = 0;
                while (k < most && item.text[unit + k] == first.text[unit + k])
                    ++k;
                common = std::max<qsizetype>(k, 0);
            }
            run.digit += size_t(2 * common);
        }
        if (run.end - run.begin <= kCompared) {
            // The names of a run agree before this code unit.
            const qsizetype from = qsizetype(run.digit / 2);
            std::sort(items.begin() + ptrdiff_t(run.begin), items.begin() + ptrdiff_t(run.end),
                      [from](const Item& a, const Item& b) {
                          return QStringView(a.text + from, a.size - from) < QStringView(b.text + from, b.size - from);
                      });
            continue;
        }
        start.fill(0);
        for (size_t i = run.begin; i < run.end; ++i)
            ++start[digit(items[i], run.digit) + 1];
        if (start[0 + 1] == run.end - run.begin)
            continue;  // every name of the run ends here: they are equal
        bool split = false;
        for (size_t b = 1; b < start.size(); ++b) {
            split = split || (start[b] != 0 && start[b] != run.end - run.begin);
            start[b] += start[b - 1];
        }
        if (split) {
            std::array<size_t, 258> next = start;
            for (size_t i = run.begin; i < run.end; ++i)
                scratch[run.begin + next[digit(items[i], run.digit)]++] = items[i];
            std::copy(scratch.begin() + ptrdiff_t(run.begin), scratch.begin() + ptrdiff_t(run.end),
                      items.begin() + ptrdiff_t(run.begin));
        }
        // The names that ended (bucket 0) are in place; the others go on.
        for (size_t b = 1; b < 257; ++b)
            if (start[b + 1] - start[b] > 1)
                runs.push_back({run.begin + start[b], run.begin + start[b + 1], run.digit + 1});
    }
    // The names move to their places along the permutation's cycles, in
    // the list itself.
    QString* const at = names.data();
    std::vector<bool> placed(n, false);
    for (size_t k = 0; k < n; ++k) {
        if (placed[k])
            continue;
        QString held = std::move(at[k]);
        size_t place = k;
        for (;;) {
            placed[place] = true;
            const size_t from = size_t(items[place].index);
            if (from == k) {
                at[place] = std::move(held);
                break;
            }
            at[place] = std::move(at[from]);
            place = from;
        }
    }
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
        // Only the names of the same folded hash are decoded and compared.
        const size_t hash = FoldedHash(fileName);
        QStringList candidates;
        EachEntry(dir.path(), {}, Entries::AllButFolders, [&](const char* name, size_t size) {
            if (FoldedHashOfEntry(name, size) == hash)
                candidates << QFile::decodeName(QByteArray(name, qsizetype(size)));
        });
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
