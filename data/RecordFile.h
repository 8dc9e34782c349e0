#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstring>
#include <type_traits>
#include <vector>

// A master file of fixed records with no header ("Plant.Dat",
// "KongouKikaku.Dat"): a record's position is its slot number. The whole file
// is read into memory and written back whole through a save file, so a failed
// write never leaves half a file behind. A file whose size is not a whole
// number of records is refused rather than guessed at, and is never rewritten.
class RecordFileBase {
public:
    // folder: the folder to look in (empty: the current directory); the file
    // name is matched without regard to case.
    RecordFileBase(const QString& folder, const QString& name, int recordSize);

    const QString& Path() const { return path_; }
    bool Exists() const;
    // Throws EInOutError when the file is missing, unreadable or damaged.
    QByteArray ReadBytes() const;
    // Creates or replaces the file; throws EInOutError when it cannot be written.
    void WriteBytes(const QByteArray& bytes) const;

private:
    QString path_;
    int recordSize_;
};

// A fixed record as the bytes a file holds, and back (the first sizeof(R)
// bytes; the caller has checked there are that many).
template <class R>
QByteArray RecordBytes(const R& r)
{
    static_assert(std::is_trivially_copyable_v<R>);
    return QByteArray(reinterpret_cast<const char*>(&r), qsizetype(sizeof r));
}

template <class R>
R RecordFromBytes(const QByteArray& bytes)
{
    static_assert(std::is_trivially_copyable_v<R>);
    R r;
    std::memcpy(&r, bytes.constData(), sizeof r);
    return r;
}

template <class R>
class RecordFile : public RecordFileBase {
    static_assert(std::is_trivially_copyable_v<R>);

public:
    RecordFile(const QString& folder, const QString& name) : RecordFileBase(folder, name, int(sizeof(R))) {}

    std::vector<R> Read() const
    {
        const QByteArray bytes = ReadBytes();
        std::vector<R> records(size_t(bytes.size()) / sizeof(R));
        if (!records.empty())
            std::memcpy(records.data(), bytes.constData(), records.size() * sizeof(R));
        return records;
    }
    void Write(const std::vector<R>& records) const
    {
        WriteBytes(QByteArray(reinterpret_cast<const char*>(records.data()), qsizetype(records.size() * sizeof(R))));
    }
};

// The first record whose stored name is exactly storedName, or -1.
template <class R>
int FindRecordByName(const std::vector<R>& records, const QByteArray& storedName)
{
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].Name.Bytes() == storedName)
            return int(i);
    }
    return -1;
}

// Writes r into slot, or appends it when slot is -1 (no slot found).
template <class R>
void PutInSlot(std::vector<R>& records, int slot, const R& r)
{
    if (slot < 0)
        records.push_back(r);
    else
        records[size_t(slot)] = r;
}

// A name is blank when nothing but control characters and half-width blanks
// remain after trimming; such a slot is free. Working on the stored bytes is
// exact: no CP932 trail byte is below 0x40.
bool IsBlankName(const QByteArray& storedName);

// The names of the records in use, untrimmed, in file order.
template <class R>
QStringList ListedNames(const std::vector<R>& records)
{
    QStringList names;
    for (const R& r : records) {
        if (!IsBlankName(r.Name.Bytes()))
            names << r.Name.Str();
    }
    return names;
}
