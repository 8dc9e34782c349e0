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

// Why a file could not be written, in the program's words, and the system's
// own text after it in brackets. A full disk is said plainly: its system text
// is often no more than "Unknown error".
QString WriteReason(const QSaveFile& file, qint64 wanted)
{
    const QString path = file.fileName();
    if (file.error() == QFileDevice::ResourceError || OutOfRoom(path, wanted))
        return DiskFullReason();
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    QString reason;
    if (!folder.isDir())
        reason = QString::fromUtf8("保存先のフォルダが見つかりません。");
    else if (QStorageInfo(folder.absoluteFilePath()).isReadOnly())
        reason = QString::fromUtf8("ディスクが読み取り専用になっています。");
    else if (target.exists() && !target.isWritable())
        reason = QString::fromUtf8("ファイルが読み取り専用になっています。");
    else if (!folder.isWritable())
        reason = QString::fromUtf8("フォルダへの書き込みが許可されていません。");
    else
        reason = QString::fromUtf8("書き込みの途中でエラーが発生しました。");
    // The file layer's own sentence about a read-only file repeats the path
    // in English and adds nothing to the words above.
    const QString system = file.errorString();
    if (!system.isEmpty() && !system.startsWith(QStringLiteral("Existing file ")))
        reason += QString::fromUtf8("（%1）").arg(system);
    return reason;
}

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    throw EInOutError(WriteFailureMessage(path, reason));
}

std::unique_ptr<QSaveFile> OpenFile(const QString& path)
{
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        Fail(path, WriteReason(*file, 0));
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
