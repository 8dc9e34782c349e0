#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "data/RecordFile.h"

// The files of the simulation settings sets: one fixed-size record per set,
// the file named after the set with the kind's extension, in the current
// directory (the data folder), names matched without regard to case.
namespace SettingsFiles {

// The path of the set `name` with extension `ext` (".Gs1", ".Gs3").
QString PathOf(const QString& name, const QString& ext);
bool Exists(const QString& name, const QString& ext);
// The first `size` bytes of the file; EInOutError when it cannot be read
// or is shorter.
QByteArray Read(const QString& path, int size);
// Writes `record` over the start of the file; what an existing longer file
// holds after it stays. Throws EInOutError when the file cannot be written.
void Write(const QString& path, const QByteArray& record);
// The set record R from the start of the file, before anything in memory
// changes; a longer file is read in its first record only.
template <class R>
R ReadRecord(const QString& path)
{
    return RecordFromBytes<R>(Read(path, int(sizeof(R))));
}
template <class R>
void WriteRecord(const QString& path, const R& r)
{
    Write(path, RecordBytes(r));
}
// Whether a set can be saved as `name`: not without a name, nor (after the
// warning) under one that cannot name a file of the folder or is longer than
// the record's name field of `nameBytes` bytes.
bool CanSaveAs(const QString& name, int nameBytes);
// Writes `r` as the set `name`; false, with nothing written, when it cannot
// be saved under that name (CanSaveAs).
template <class R>
bool SaveRecord(const QString& name, const QString& ext, const R& r)
{
    if (!CanSaveAs(name, decltype(r.Name)::kCapacity))
        return false;
    WriteRecord(PathOf(name, ext), r);
    return true;
}
// Asks, then deletes the set's file; nothing for an empty name or a missing
// file. A name that would leave the folder is refused with a warning.
void Delete(const QString& name, const QString& ext);
// The set names (extension cut) of the folder's files with that extension.
QStringList List(const QString& ext);
// Warns that the name cannot be used (beep, message).
void RefuseName(const QString& name);

}  // namespace SettingsFiles
