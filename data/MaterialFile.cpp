#include "data/MaterialFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <vector>

#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/MessageDlg.h"
#include "platform/NameLimit.h"
#include "platform/SaveFile.h"

QString PrintedName(const QString& printName, const QString& name)
{
    return printName.trimmed().isEmpty() ? name : printName;
}

namespace MaterialMessages {

QString BadName()
{
    return QString::fromUtf8("材料名には \\ / : の文字と \"..\" は使用できません");
}

QString BadDate(const QString& dateText)
{
    if (dateText.trimmed().isEmpty())
        return QString::fromUtf8(
            "試験日が入力されていません。\r「試験日」の欄に試験日を入力してください（例 2024/05/20）。");
    return QString::fromUtf8(
               "試験日「%1」は日付として読めません。\r"
               "「試験日」の欄に年/月/日の形で入力してください（例 2024/05/20）。")
        .arg(dateText);
}

QString DeleteQuestion(const QString& name)
{
    return QString::fromUtf8("材料名 ") + name + QString::fromUtf8(" が失われます。本当に削除しますか？");
}

}  // namespace MaterialMessages

namespace {

constexpr int kDateOffset = 0;
constexpr int kDeletedOffset = 8;

QString Shown(const QString& path)
{
    return QFileInfo(path).fileName();
}

[[noreturn]] void ThrowCannotRead(const QString& path)
{
    throw EInOutError(QString::fromUtf8("ファイル %1 を読み込めません。").arg(Shown(path)));
}

[[noreturn]] void ThrowShort(const QString& path)
{
    throw EInOutError(
        QString::fromUtf8("ファイル %1 は壊れています（ヘッダーが途中で切れています）。").arg(Shown(path)));
}

// The first bytes of a file, up to its header's size.
QByteArray ReadHeader(const QString& path, int headerSize)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        ThrowCannotRead(path);
    QByteArray header = f.read(headerSize);
    if (f.error() != QFileDevice::NoError)
        ThrowCannotRead(path);
    return header;
}

QByteArray ReadWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        ThrowCannotRead(path);
    QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError)
        ThrowCannotRead(path);
    return all;
}

// Records are matched by the day they are shown with, in saving as in
// loading: a record stamped with a time of that day is the day's record.
bool SameDay(TDateTime a, TDateTime b)
{
    return a == b || DateToStr(a) == DateToStr(b);
}

// The complete records of a file image, in file order; a partly written
// record at the end is not a record.
class Records {
public:
    Records(const QByteArray& file, const MaterialKind& kind) : file_(file), kind_(kind)
    {
        const qsizetype body = file.size() - kind.headerSize;
        count_ = body > 0 ? int(body / kind.recordSize) : 0;
    }
    int Count() const { return count_; }
    qint64 Offset(int k) const { return kind_.headerSize + qint64(k) * kind_.recordSize; }
    const char* At(int k) const { return file_.constData() + Offset(k); }
    TDateTime Date(int k) const
    {
        TDateTime d;
        std::memcpy(&d, At(k) + kDateOffset, sizeof d);
        return d;
    }
    int32_t Flag(int k) const
    {
        int32_t f;
        std::memcpy(&f, At(k) + kDeletedOffset, sizeof f);
        return f;
    }
    bool Live(int k) const { return Flag(k) == 0; }
    LiveCount CountLive(TDateTime date) const
    {
        LiveCount c;
        for (int k = 0; k < count_; ++k) {
            if (Live(k)) {
                ++c.live;
                c.hasDate = c.hasDate || SameDay(Date(k), date);
            }
        }
        return c;
    }

private:
    const QByteArray& file_;
    const MaterialKind& kind_;
    int count_ = 0;
};

// A name stays inside the data folder, and has no ":", which separates the
// name from the date in the lists of names and dates.
bool IsMaterialName(const QString& name)
{
    return FileLookup::IsPlainName(name) && !name.contains(':');
}

// storing: the name goes into the header too, so every character must have
// a CP932 form, or the header would no longer name its file. ownFile: the
// material's file is there under this very name.
bool CheckName(const QString& name, bool storing = false, bool ownFile = false)
{
    if (!IsMaterialName(name) || (storing && !FileLookup::IsStorableName(name))) {
        ShowWarning(MaterialMessages::BadName() + FileLookup::UnstorableCharactersNote(name));
        return false;
    }
    // Nor cut to fit the header: the cut name would not name its file. A
    // file saved with a longer name already carries it whole, its header
    // the start of it, so it goes on being saved that way.
    using NameField = decltype(MaterialMaster<void>::Name);
    return !storing || ownFile || NameLimit::Check(QString::fromUtf8("材料名"), name, NameField::kCapacity);
}

// What the lists show of a material file: its header and the dates of its
// live records. Kept per file and used again while the file is unchanged
// (same size and time of change, and that time well past when it was read,
// so a change within the file system's clock tick is never missed).
struct FileSummary {
    qint64 size = -1;
    qint64 modified = 0;  // ns since the epoch
    qint64 readAt = 0;
    quint64 serial = 0;   // tells this reading from every other
    QByteArray header;    // empty when the file is shorter than its header
    QStringList entries;  // "name:yyyy/mm/dd" of the live records, in file order
};

constexpr qint64 kSettledNs = 2'000'000'000;

// The summaries of one kind of file in one folder, by file name, and the
// list last put together from them: while the same readings are listed
// again, that list is handed out again instead of copying every entry.
struct FolderSummaries {
    QHash<QString, FileSummary> files;
    std::vector<quint64> listedSerials;
    QStringList listed;
};

FolderSummaries& SummariesOf(const QString& folder, const MaterialKind& kind)
{
    static QHash<QString, FolderSummaries> folders;
    return folders[folder + u'|' + kind.extension + u'|' + QString::number(kind.headerSize) + u'|' +
                   QString::number(kind.recordSize)];
}

// The summary of a file of the kind; nullptr when it cannot be read.
// `folderFd` is the folder that holds the file (the current folder).
// `days` keeps the texts of the days met so far: files of one laboratory
// share their test days, and a day is written out once.
const FileSummary* Summary(FolderSummaries& summaries, int folderFd, const QString& fileName, const MaterialKind& kind,
                           QHash<TDateTime, QString>& days)
{
    // The file system's own times, to the nanosecond and without time zones.
    const QByteArray encoded = QFile::encodeName(fileName);
    struct stat st;
    if (::fstatat(folderFd, encoded.constData(), &st, 0) != 0)
        return nullptr;
    const qint64 size = st.st_size;
    const qint64 modified = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    const auto known = summaries.files.constFind(fileName);
    if (known != summaries.files.constEnd() && known->size == size && known->modified == modified &&
        known->readAt - modified > kSettledNs)
        return &known.value();

    static quint64 readings = 0;
    FileSummary s;
    s.size = size;
    s.modified = modified;
    s.serial = ++readings;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    s.readAt = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    const int fd = ::openat(folderFd, encoded.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        summaries.files.remove(fileName);
        return nullptr;
    }
    // The file is read whole into one buffer kept for the run: mapping each
    // file and letting it go again costs far more, since every unmapping
    // stops all the processors.
    thread_local std::vector<char> body;
    body.resize(size_t(qMax<qint64>(size, 0)));
    qint64 bytes = 0;
    bool failed = false;
    while (size_t(bytes) < body.size()) {
        const ssize_t got = ::read(fd, body.data() + bytes, body.size() - size_t(bytes));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failed = true;
        if (got <= 0)
            break;
        bytes += got;
    }
    ::close(fd);
    if (failed) {
        summaries.files.remove(fileName);
        return nullptr;
    }
    if (bytes >= kind.headerSize) {
        // Only the header and each record's date and flag are looked at.
        s.header = QByteArray(body.data(), kind.headerSize);
        const QString name = fileName.left(fileName.size() - kind.extension.size());
        const QString prefix = name + u':';
        const qint64 count = (bytes - kind.headerSize) / kind.recordSize;
        s.entries.reserve(count);
        for (qint64 k = 0; k < count; ++k) {
            const char* at = body.data() + kind.headerSize + k * kind.recordSize;
            int32_t flag;
            std::memcpy(&flag, at + kDeletedOffset, sizeof flag);
            if (flag != 0)
                continue;
            TDateTime date;
            std::memcpy(&date, at + kDateOffset, sizeof date);
            auto day = days.constFind(date);
            if (day == days.constEnd())
                day = days.insert(date, DateToStr(date));
            s.entries << prefix + day.value();
        }
    }
    return &(summaries.files[fileName] = std::move(s));
}

}  // namespace

TMaterial::TMaterial(const MaterialKind& kind, void* header, void* record)
    : kind_(kind), header_(static_cast<char*>(header)), record_(static_cast<char*>(record))
{}

QString TMaterial::ExistingFile(const QString& name) const
{
    const QString path = FileLookup::Resolve(QStringLiteral("."), FileName(name));
    return QFileInfo(path).isFile() ? path : QString();
}

QString TMaterial::FileOf(const QString& name) const
{
    return IsMaterialName(name) ? ExistingFile(name) : QString();
}

bool TMaterial::SaveReplaces(const QString& name) const
{
    QString path;
    QByteArray file;
    if (!IsMaterialName(name) || !ReadExisting(name, path, file))
        return false;
    return file.left(kind_.headerSize) != HeaderToWrite() || Records(file, kind_).CountLive(TestDate()).hasDate;
}

bool TMaterial::HasLiveTest(const QString& name) const
{
    QString path;
    QByteArray file;
    return IsMaterialName(name) && ReadExisting(name, path, file) && Records(file, kind_).CountLive(TestDate()).hasDate;
}

bool TMaterial::ReadExisting(const QString& name, QString& path, QByteArray& file) const
{
    path = ExistingFile(name);
    if (path.isEmpty())
        return false;
    file = ReadWhole(path);
    return true;
}

QStringList TMaterial::KindFiles() const
{
    // The extension in any case; ordered by the whole file name, code unit
    // by code unit, as a sorted folder listing orders them.
    const QByteArray extension = kind_.extension.toLatin1();
    return FileLookup::SortedFileNames(QStringLiteral("."), QLatin1StringView(extension),
                                       FileLookup::Entries::VisibleFiles);
}

bool TMaterial::Load(const QString& name, const QString& dateText)
{
    if (name.isEmpty() || !CheckName(name))
        return false;
    const FileLookup::ListingScope oneListing;
    QString path;
    QByteArray file;
    if (!ReadExisting(name, path, file))
        return false;
    if (file.size() < kind_.headerSize)
        ThrowShort(path);

    const Records recs(file, kind_);
    int chosen = -1;
    if (!dateText.isEmpty()) {
        // A date typed as "2004/4/5" names the record shown as "2004/04/05".
        TDateTime typed = 0;
        const QString wanted = TryStrToDate(dateText, typed) ? DateToStr(typed) : dateText;
        for (int k = 0; k < recs.Count() && chosen < 0; ++k) {
            if (recs.Live(k) && DateToStr(recs.Date(k)) == wanted)
                chosen = k;
        }
        // No live record of that day: the reading ran to the end of the file
        // and keeps its last record, whatever its date and flag (a file
        // without records leaves the test record as it was). The record
        // carries its own date, so a caller shows which test it got.
        if (chosen < 0)
            chosen = recs.Count() - 1;
    } else {
        // The latest date wins; among equal dates the first in the file.
        for (int k = 0; k < recs.Count(); ++k) {
            if (recs.Live(k) && (chosen < 0 || recs.Date(k) > recs.Date(chosen)))
                chosen = k;
        }
    }

    std::memcpy(header_, file.constData(), size_t(kind_.headerSize));
    if (chosen >= 0)
        std::memcpy(record_, recs.At(chosen), size_t(kind_.recordSize));
    else if (dateText.isEmpty())
        std::memset(record_, 0, size_t(kind_.recordSize));
    HeaderLoaded();
    return true;
}

bool TMaterial::Save(const QString& name, const QString& dateText, int mode)
{
    const std::optional<FileContent> file = PrepareSave(name, dateText, mode, false);
    if (!file)
        return false;
    SaveWholeFile(file->path, file->bytes);
    return true;
}

std::optional<FileContent> TMaterial::PrepareSave(const QString& name, const QString& dateText, int mode,
                                                  bool startAfresh)
{
    if (name.isEmpty() || (mode != 0 && mode != 1))
        return std::nullopt;
    const FileLookup::ListingScope oneListing;
    if (!CheckName(name, mode == 0, IsMaterialName(name) && !ExistingFile(name).isEmpty()))
        return std::nullopt;
    TDateTime date = 0;
    if (!TryStrToDate(dateText, date))
        throw EConvertError(MaterialMessages::BadDate(dateText));

    // The record goes to the file with the date it is filed under, so a date
    // never gets a second live record.
    QByteArray copy = RecordBytes();
    const int32_t flag = mode;
    std::memcpy(copy.data() + kDateOffset, &date, sizeof date);
    std::memcpy(copy.data() + kDeletedOffset, &flag, sizeof flag);

    QString path;
    QByteArray file;
    const bool created = !ReadExisting(name, path, file);
    if (created) {
        if (mode == 1)
            return std::nullopt;
        path = FileLookup::Resolve(QStringLiteral("."), FileName(name));
    } else if (startAfresh) {
        file.clear();
    } else if (!file.isEmpty() && file.size() < kind_.headerSize) {
        // A file cut inside its header is not overwritten: it may be all that
        // is left of a material the user still wants back.
        ThrowShort(path);
    }

    const Records recs(file, kind_);
    if (mode == 1) {
        const LiveCount c = recs.CountLive(date);
        if (c.live < 2) {
            if (c.hasDate)
                Delete(name);
            return std::nullopt;
        }
    }

    int target = -1;
    for (int k = 0; k < recs.Count() && target < 0; ++k) {
        if (recs.Live(k) && SameDay(recs.Date(k), date))
            target = k;
    }
    for (int k = 0; k < recs.Count() && target < 0; ++k) {
        if (recs.Flag(k) == 1)
            target = k;
    }
    // A new record goes after the last complete one, over any torn tail, so
    // that it lies where the readers look for it.
    const qint64 offset = recs.Offset(target >= 0 ? target : recs.Count());

    // The file as an update in place would leave it, written whole.
    const QByteArray header = HeaderToWrite();
    QByteArray bytes = file;
    if (bytes.size() < offset + copy.size())
        bytes.resize(offset + copy.size(), '\0');
    bytes.replace(0, header.size(), header);
    bytes.replace(offset, copy.size(), copy);
    return FileContent{path, bytes};
}

LiveCount TMaterial::Count(const QString& name, TDateTime date)
{
    QString path;
    QByteArray file;
    if (name.isEmpty() || !IsMaterialName(name) || !ReadExisting(name, path, file))
        return {};
    return Records(file, kind_).CountLive(date);
}

void TMaterial::ListNameDates(QStringList& list, const HeaderFilter& keep)
{
    list.clear();
    FolderSummaries& summaries = SummariesOf(QDir::currentPath(), kind_);
    const int folderFd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    // The entries are shared, not copied, until the list's size is known
    // (a summary may move as others are added).
    std::vector<QStringList> listed;
    std::vector<quint64> serials;
    qsizetype entries = 0;
    QHash<TDateTime, QString> days;
    for (const QString& fileName : KindFiles()) {
        const FileSummary* s = Summary(summaries, folderFd, fileName, kind_, days);
        if (!s)
            continue;  // one unreadable file does not hide the others
        if (keep && (s->header.isEmpty() || !keep(s->header.constData())))
            continue;
        listed.push_back(s->entries);
        serials.push_back(s->serial);
        entries += s->entries.size();
    }
    ::close(folderFd);
    if (serials == summaries.listedSerials) {
        list = summaries.listed;
        return;
    }
    list.reserve(entries);
    for (const QStringList& part : listed)
        list += part;
    summaries.listedSerials = std::move(serials);
    summaries.listed = list;
}

void TMaterial::ListNames(QStringList& list, const HeaderFilter& keep)
{
    list.clear();
    for (const QString& fileName : KindFiles()) {
        if (keep) {
            const QByteArray header = ReadHeader(fileName, kind_.headerSize);
            if (header.size() < kind_.headerSize)
                ThrowShort(fileName);
            if (!keep(header.constData()))
                continue;
        }
        list << fileName.left(fileName.size() - kind_.extension.size());
    }
}

void TMaterial::ListDates(const QString& name, QStringList& list)
{
    if (name.isEmpty())
        return;
    list.clear();
    QString path;
    QByteArray file;
    if (!IsMaterialName(name) || !ReadExisting(name, path, file))
        return;
    const Records recs(file, kind_);
    for (int k = 0; k < recs.Count(); ++k) {
        if (recs.Live(k))
            list << DateToStr(recs.Date(k));
    }
}

bool TMaterial::Delete(const QString& name)
{
    if (name.isEmpty() || !CheckName(name))
        return false;
    const FileLookup::ListingScope oneListing;
    const QString path = ExistingFile(name);
    if (path.isEmpty())
        return false;
    if (!AskBeforeErasing(MaterialMessages::DeleteQuestion(name)))
        return false;
    QFile f(path);
    if (!f.remove()) {
        ShowWarning(QString::fromUtf8("ファイル %1 を削除できません。\n%2").arg(Shown(path), f.errorString()));
        return false;
    }
    return true;
}

MaterialMaster<void> TMaterial::Names() const
{
    MaterialMaster<void> n;
    std::memcpy(&n, header_, sizeof n);
    return n;
}

void TMaterial::SetNames(const MaterialMaster<void>& names)
{
    std::memcpy(header_, &names, sizeof names);
}

TDateTime TMaterial::TestDate() const
{
    TDateTime d;
    std::memcpy(&d, record_ + kDateOffset, sizeof d);
    return d;
}

void TMaterial::SetTestDate(TDateTime date)
{
    std::memcpy(record_ + kDateOffset, &date, sizeof date);
}

void TMaterial::Clear()
{
    std::memset(header_, 0, size_t(kind_.headerSize));
    std::memset(record_, 0, size_t(kind_.recordSize));
}
