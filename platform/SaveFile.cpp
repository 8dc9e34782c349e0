#include "platform/SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <vector>

#include "platform/Errors.h"

namespace {

// A write that failed with this little room left failed for want of room,
// whatever the file layer called it: a write cut short by a full disk is
// often reported with no reason at all ("Unknown error").
constexpr qint64 kRoomSlack = 64 * 1024;

bool OutOfRoom(const QString& path, qint64 wanted)
{
    QStorageInfo disk(QFileInfo(path).absolutePath());
    return disk.isValid() && disk.isReady() && disk.bytesAvailable() < wanted + kRoomSlack;
}

// The reason of a failure after the file was opened.
QString WriteReason(const QSaveFile& file, qint64 wanted)
{
    if (file.error() == QFileDevice::ResourceError || OutOfRoom(file.fileName(), wanted))
        return DiskFullReason();
    return file.errorString();
}

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    throw EInOutError(WriteFailureMessage(path, reason));
}

std::unique_ptr<QSaveFile> OpenFile(const QString& path)
{
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        Fail(path, file->error() == QFileDevice::ResourceError ? DiskFullReason() : file->errorString());
    return file;
}

// Writes and flushes, so that a full disk shows here and not in the middle of
// replacing several files.
void WriteOut(QSaveFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = WriteReason(file, bytes.size());
        file.cancelWriting();
        Fail(file.fileName(), reason);
    }
}

void Commit(QSaveFile& file, qint64 wanted)
{
    if (!file.commit())
        Fail(file.fileName(), WriteReason(file, wanted));
}

}  // namespace

QString DiskFullReason()
{
    return QString::fromUtf8("ディスクの空き容量が足りません。");
}

QString WriteFailureMessage(const QString& path, const QString& reason)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    return QString::fromUtf8("ファイル %1 に書き込めません。\n%2").arg(shown, reason);
}

void SaveWholeFile(const QString& path, const QByteArray& bytes)
{
    SaveWholeFiles({{path, bytes}});
}

void SaveWholeFiles(const QList<FileContent>& files)
{
    std::vector<std::unique_ptr<QSaveFile>> open;
    for (const FileContent& f : files) {
        open.push_back(OpenFile(f.path));
        WriteOut(*open.back(), f.bytes);
    }
    // Everything is on disk; only the renames are left. The files not yet
    // committed are discarded with their save files when one of them fails.
    for (size_t i = 0; i < open.size(); ++i)
        Commit(*open[i], files[qsizetype(i)].bytes.size());
}

SaveFileStream::SaveFileStream(const QString& path) : file_(OpenFile(path)) {}

SaveFileStream::~SaveFileStream() = default;

QIODevice* SaveFileStream::Device()
{
    return file_.get();
}

void SaveFileStream::Commit()
{
    const qint64 wanted = file_->pos();
    if (!file_->flush()) {
        const QString reason = WriteReason(*file_, wanted);
        file_->cancelWriting();
        Fail(file_->fileName(), reason);
    }
    ::Commit(*file_, wanted);
}

void SaveFileStream::Cancel()
{
    file_->cancelWriting();
}
