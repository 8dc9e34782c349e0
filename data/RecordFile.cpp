/*
 * Reads and writes whole record files as raw bytes, refusing any whose length is not a whole
 * number of records.
 */
#include "data/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Errors.h"
#include "platform/FileLookup.h"
#include "platform/SaveFile.h"

RecordFileBase::RecordFileBase(const QString& folder, const QString& name, int recordSize)
    : path_(FileLookup::Resolve(folder, name)), recordSize_(recordSize)
{}

bool RecordFileBase::Exists() const
{
    // A directory of that name counts as missing.
    return QFileInfo(path_).isFile();
}

QByteArray RecordFileBase::ReadBytes() const
{
    const QString shown = QDir::toNativeSeparators(path_);
    QFile f(path_);
    // Tested before opening so that a missing file gets its own message.
    if (!f.exists())
        throw EInOutError(QStringLiteral("ファイル %1 が見つかりません。").arg(shown));
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("ファイル %1 を読み込めません。").arg(shown));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("ファイル %1 を読み込めません。").arg(shown));
    // An empty file passes, since 0 is a multiple of any size, and reads as no records; with
    // 215-byte records a 430-byte file passes and a 431-byte one throws.
    if (bytes.size() % recordSize_ != 0)
        throw EInOutError(
            QStringLiteral("ファイル %1 は壊れています（大きさ %2 バイトがレコード長 %3 バイトの倍数ではありません）。")
                .arg(shown)
                .arg(bytes.size())
                .arg(recordSize_));
    return bytes;
}

void RecordFileBase::WriteBytes(const QByteArray& bytes) const
{
    SaveWholeFile(path_, bytes);
}

bool IsBlankName(const QByteArray& storedName)
{
    // Any byte above 0x20 makes the name used; an empty array is blank.
    for (const char c : storedName) {
        if (uchar(c) > 0x20)
            return false;
    }
    return true;
}
