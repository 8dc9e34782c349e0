#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <QString>

#include "platform/Cp932.h"

// A fixed-capacity text of a record: one length byte, then N bytes of CP932.
// Setting a text writes the length and the characters only; the bytes after
// them keep what the file had, so loading and saving leaves a file unchanged.
#pragma pack(push, 1)
template <int N>
struct ShortString {
    static_assert(N >= 1 && N <= 255);
    static constexpr int kCapacity = N;
    uint8_t len;
    char data[N];

    int Length() const { return len > N ? N : len; }
    QByteArray Bytes() const { return QByteArray(data, Length()); }
    QString Str() const { return Cp932::Decode(data, Length()); }
    operator QString() const { return Str(); }
    bool IsEmpty() const { return len == 0; }

    // Returns false when a character had no CP932 form (it is stored as '?').
    bool Set(const QString& text)
    {
        int written = 0;
        const bool ok = Cp932::EncodeTo(text, data, N, written);
        len = uint8_t(written);
        return ok;
    }
    void SetBytes(const QByteArray& b) { SetBytes(b.constData(), int(b.size())); }
    // The first N of `size` bytes; the caller cuts at a character boundary.
    void SetBytes(const char* bytes, int size)
    {
        const int n = size > N ? N : size;
        std::memcpy(data, bytes, size_t(n));
        len = uint8_t(n);
    }
    void Clear() { len = 0; }
    ShortString& operator=(const QString& text)
    {
        Set(text);
        return *this;
    }
};
#pragma pack(pop)

// The room, in bytes, of a ShortString field or of each element of an array
// of them: kFieldBytes<decltype(Record::Values)>.
template <class Field>
inline constexpr int kFieldBytes = std::remove_all_extents_t<Field>::kCapacity;

// A text as a field of type Field (a ShortString or an array of them) keeps
// it: cut to fit, and a character without a CP932 form read back as "?".
// A record found by a typed name is found by this.
template <class Field>
QString AsStored(const QString& text)
{
    std::remove_all_extents_t<Field> field{};
    field.Set(text);
    return field.Str();
}

template <int N>
inline bool operator==(const ShortString<N>& a, const QString& b)
{
    return a.Str() == b;
}
